#pragma once

#include "board_view/views/event_card_view.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

namespace Quenfold {

namespace BoardV2 {
class TreasureHuntCard;
}

// The face of a treasure-hunt card: a chest or a key, with its text.
class TreasureHuntCardViewAttributes : public EventCardFace {
 public:
  static constexpr int numHuntBaseTypes = 2;

  void SetText() override;
  void SetImages() override;
  void ResetCardFace() override;
  // A copy of the object to fly away.
  platform::SceneObject* GetTreasureHuntObjectToAnimate() const;

  platform::Text* cardText = nullptr;
  platform::Image* cardFace = nullptr;

 private:
  const BoardV2::TreasureHuntCard* Card() const;
};

class TreasureHuntCardView : public EventCardView {
 public:
  static constexpr const char* kFaceTemplate = "Card/TreasureHuntCardFace";
  TreasureHuntCardViewAttributes* cardFace() const;

 protected:
  std::string ObjectName(const BoardV2::Card& card) const override;
  std::string FaceSlotLabel(const BoardV2::Card& card) const override;
  const char* FaceTemplate() const override { return kFaceTemplate; }
};

}  // namespace Quenfold
