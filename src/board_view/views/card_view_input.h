#pragma once

#include "board_view/views/board_smarter_drag_and_touch.h"

namespace platform {
struct PointerEventData;
}

namespace Quenfold {

class CardView;

namespace BoardV2 {

// The input of a card view: taps, drag starts and drag ends become payloads of the card's board,
// and the card view follows the pointer while the board accepts the drag, held where it was
// grabbed.
class CardViewInput : public SmarterDragAndTouch {
 public:
  void Start() override;

  CardView* cardView = nullptr;
  bool isDragValid = false;
  // From the pointer's press to the card's place, in screen units, fixed when the drag begins.
  platform::Vector2 grabOffset;

 protected:
  void AtTouch(platform::PointerEventData& eventData) override;
  void AtBeginDrag(platform::PointerEventData& eventData) override;
  void AtDrag(platform::PointerEventData& eventData) override;
  void AtEndDrag(platform::PointerEventData& eventData) override;

 private:
  bool Send(class MovePayload* payload);
  CardView* View();
  void FollowPointer(platform::Vector2 screenPoint);
};

}  // namespace BoardV2
}  // namespace Quenfold
