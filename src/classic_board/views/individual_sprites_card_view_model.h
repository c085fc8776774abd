#pragma once

#include "classic_board/views/card_view_model.h"
#include "platform/scene/handle.h"

namespace platform {
class Image;
}

namespace Quenfold {

class IndividualSpritesCardViewAttributes;

// A classic card view whose value shows as sprites in two corner images, "TopText" and
// "BottomText", drawn in the card's colour.
class IndividualSpritesCardViewModel : public CardViewModel {
 public:
  // Nothing when the parts are known. The children "Image", "Highlight" and "CardTrailStars" must
  // exist (a missing one raises); the corner images are taken when there.
  void Init() override;
  void UpdateUINow() override;

  platform::Handle<platform::Image> topText;
  platform::Handle<platform::Image> bottomText;
  platform::Handle<IndividualSpritesCardViewAttributes> spriteAttributes;
};

}  // namespace Quenfold
