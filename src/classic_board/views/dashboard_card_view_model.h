#pragma once

#include "classic_board/views/card_view_model.h"
#include "platform/scene/handle.h"

namespace platform {
class Image;
}

namespace Quenfold {

// A classic card view that the controller's focus can select: its value shows in a corner image
// of its own ("TopText"), and selecting or leaving it redraws it.
class DashboardCardViewModel : public CardViewModel {
 public:
  static constexpr const char* kCenterContainer = "CenterContainer";

  // The parts under "CenterContainer" (else the first child): "Image", "Highlight",
  // "CardTrailStars" and "TopText"; the canvas group and the attributes from the card's object.
  // A missing part raises.
  void Init() override;
  void UpdateUINow() override;
  // Bound by templates to the button's select and deselect events.
  void OnSelect() { UpdateUI(); }
  void OnDeselect() { UpdateUI(); }
  // Puts the card's state graphic back to normal before the view goes back to its pool.
  void ReleaseObject() override;

  platform::Handle<platform::Image> topText;
};

}  // namespace Quenfold
