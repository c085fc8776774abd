#pragma once

#include "board_view/views/event_card_view.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

namespace Quenfold {

namespace BoardV2 {
class LightCard;
}

class LightCardView;

// The face of a light card: its type and power, a regular or special frame, and its object.
class LightCardViewAttributes : public EventCardFace {
 public:
  static constexpr int numLightBaseTypes = 4;
  // The power mark the light texts end with.
  static constexpr const char* powerSymbol = "\u2154";

  void SetText() override;
  void SetImages() override;
  void ResetCardFace() override;
  void SetCardFace(bool special);
  // A copy of the object to fly away.
  platform::SceneObject* GetLightObjectToAnimate() const;

  platform::Text* lightTypeName = nullptr;
  platform::Text* simpleLightValue = nullptr;
  platform::Image* cardFaceRegular = nullptr;
  platform::Image* cardFaceSpecial = nullptr;

 private:
  const BoardV2::LightCard* Card() const;
};

class LightCardView : public EventCardView {
 public:
  static constexpr const char* kFaceTemplate = "Card/LightCardFace";
  LightCardViewAttributes* cardFace() const;

 protected:
  std::string ObjectName(const BoardV2::Card& card) const override;
  std::string FaceSlotLabel(const BoardV2::Card& card) const override;
  const char* FaceTemplate() const override { return kFaceTemplate; }
};

}  // namespace Quenfold
