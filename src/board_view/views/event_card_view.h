#pragma once

#include <memory>
#include <string>
#include <vector>

#include "board_view/views/card_view.h"
#include "platform/maths/vector.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace platform {
class SceneObject;
}

namespace Quenfold {

class EventCardView;

// The face of an event card: its texts and the picture of the object it stands for, one picture per
// card type, of which the card's own is shown. The face is made at a larger size and shrunk onto the
// card, so it can rise over the board at full size.
class EventCardFace : public platform::Component {
 public:
  // One picture per card type, by the type's number; `templateName` builds a copy of it.
  struct ObjectImage {
    int type = 0;
    platform::Handle<platform::SceneObject> image;
    std::string templateName;
  };

  void InitAtStart(EventCardView& view);
  // Texts, then pictures.
  void UpdateCardFace();
  virtual void SetText() = 0;
  virtual void SetImages() = 0;
  // Clears the texts and hides the object to animate.
  virtual void ResetCardFace();
  platform::SceneObject* GetImageFor(int type) const;

  std::vector<ObjectImage> images;
  platform::Vector3 defaultCardScale{0.24f, 0.24f, 0.24f};
  EventCardView* cardView = nullptr;

 protected:
  // A copy of the shown object, over it, under the same parent, at scale 1; none (with the error
  // logged) while the card is not initialised.
  platform::SceneObject* CopyObjectToAnimate(bool cardInitialized) const;
  platform::Handle<platform::SceneObject> objectToAnimate_;
  int objectType_ = -1;
};

// A card of a board event: a card back, and a face made fresh for each card it shows.
class EventCardView : public CardView {
 public:
  void Init() override;
  void AttachCard(std::shared_ptr<BoardV2::Card> card) override;
  // Texts and pictures of the face, and the side the card shows.
  void UpdateUI() override;
  void ForceUIFace(Face face) override;
  void ReleaseObject() override;

  platform::SceneObject* GetCardFaceGO() const;
  EventCardFace* GetCardFace() const { return face_.Get(); }

  platform::Handle<platform::SceneObject> cardBack;
  // Where the face goes.
  platform::Handle<platform::SceneObject> slot;

 protected:
  virtual std::string ObjectName(const BoardV2::Card& card) const = 0;
  virtual std::string FaceSlotLabel(const BoardV2::Card& card) const = 0;
  virtual const char* FaceTemplate() const = 0;
  // Empties the slot and puts a new face from the template in it.
  void AttachCardFace();
  virtual void FaceAttached(platform::SceneObject& face);

  // The animators take the face away and destroy it.
  platform::Handle<EventCardFace> face_;
};

}  // namespace Quenfold
