#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/model/board_channel.h"
#include "classic_board/card_enums.h"
#include "core/base/qf_behaviour.h"
#include "core/bus/private_channel.h"
#include "platform/scene/handle.h"
#include "platform/tween/tween.h"
#include "ui/i_pool_release.h"

namespace platform {
class CanvasGroup;
class Image;
class SceneObject;
class Text;
}  // namespace platform

namespace Quenfold {

class CardPileViewModel;

namespace RAVazuruzud {
class Card;
class CardViewAttributes;
}  // namespace RAVazuruzud

// The view of one classic card: face or back, value text and colour, highlight, stars trail and
// the not-interactable mark. Model changes only mark it dirty; it redraws once in its next frame.
// It flips when the card turns over and grows when it lands on a foundation.
class CardViewModel : public QFBehaviour, public IPoolRelease {
 public:
  // Binds the card (unbinding the previous one), finds the parts and redraws at once.
  void AttachModel(RAVazuruzud::Card* newCard);
  RAVazuruzud::Card* GetCard() const { return card; }
  // The pile view among the view's parents, or nullptr.
  CardPileViewModel* GetCardPileParentView() const;
  void SetInteractibility(bool newValue);

  // Finds the children "Image", "Text", "Highlight" and "CardTrailStars"; a missing one raises.
  virtual void Init();
  virtual void AtCardFaceChanged(PrivateChannel::PropertyUpdateForView<RAVazuruzud::CardFace>& e);
  virtual void UpdateUINow();
  // Called by the board view for every moved card: draws and deck turns flip, foundation landings grow.
  virtual void AtMoveCardsFromPileToPileStart(const BoardChannel::MoveCardsFromPileToPileStart& e);
  // Redraws at the next update.
  void UpdateUI() { uiDirty = true; }
  // Completes its tweens (their callbacks run), unbinds the card and hands the view to the pool.
  void ReleaseObject() override;

  // A half turn about y over `duration`: the face block is frozen for the first 45%, then
  // `step1Callback` runs and the card turns back.
  void DoFlipAnimation(float duration, std::function<void()> step1Callback);
  void DoGrowAnimation(float duration);

  RAVazuruzud::Card* card = nullptr;
  // The bus of the card listened to: a card that went first must not be touched to unsubscribe.
  std::weak_ptr<IEventBus> cardBus_;
  platform::Handle<RAVazuruzud::CardViewAttributes> attributes;
  platform::Handle<platform::Image> ui_img;
  platform::Handle<platform::Text> ui_txt;
  platform::Handle<platform::SceneObject> ui_highlight;
  platform::Handle<platform::SceneObject> ui_card_stars_trail;
  platform::Handle<platform::CanvasGroup> ui_canvas_group;
  platform::Handle<platform::SceneObject> container;
  platform::Handle<platform::SceneObject> notInteractable;
  float flipDuration = 0.3f;
  bool flipAnimationInprogress = false;
  float growAnimationMaxSize = 1.5f;
  bool uiDirty = false;
  std::vector<platform::Tween> runningAnimations;
  // The input's tutorial switch: false makes the card neither draggable nor tappable.
  bool canDragAndTouchDuringTutorial = true;

 protected:
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  void AttachListeners();
  void DetachListeners();

 private:
  void Track(platform::Tween tween);
  void Untrack(const platform::Tween& tween);
};


}  // namespace Quenfold
