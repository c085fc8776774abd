#pragma once

#include "board_view/views/board_templates.h"
#include "platform/maths/vector.h"
#include <cstdint>

#include "platform/scene/component.h"

namespace Quenfold {

// Keeps a board laid out at its design width and scales it to fit its parent, top centred and as
// tall as the parent: on a portrait phone at its design size, on a wider screen larger, as far as
// `MaxWidth` (the panel under the board) and the tableau's least room allow, and smaller where the
// parent is narrower than the design. Fitted again at the end of a frame in which the scene or the
// screen changed, or the width allowed, so the board follows a resize of the window; a steady one
// costs the frame nothing.
class BoardViewFit : public platform::Component {
 public:
  BoardViewFit() { RunOnlyWhenWatchedObjectsChange(); }
  // The scale of the board in a parent of that size.
  static float ScaleFor(platform::Vector2 parentSize, float maxWidth, float minHeight = BoardLayout::kMinBoardHeight);

  void Fit();
  float Scale() const;

  float MaxWidth() const { return maxWidth_; }
  void SetMaxWidth(float width) {
    maxWidth_ = width;
    RunNextCallsAnyway();
  }
  // The least height the board's rows need: a board whose bars lie outside it needs less.
  void SetMinHeight(float height) {
    minHeight_ = height;
    RunNextCallsAnyway();
  }

 protected:
  void OnEnable() override;
  void LateUpdate() override { Fit(); }

 private:
  float maxWidth_ = BoardLayout::kReferenceWidth;
  float minHeight_ = BoardLayout::kMinBoardHeight;
  std::uint64_t wayWatchedAt_ = 0;  // the tree's count when the rectangles above were watched
};

}  // namespace Quenfold
