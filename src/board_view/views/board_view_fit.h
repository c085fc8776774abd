#pragma once

#include <cstdint>

#include "board_view/views/board_templates.h"
#include "platform/maths/vector.h"
#include "platform/scene/component.h"

namespace Quenfold {

// Keeps a board laid out at its design width and scales it to fit its parent, top centred and as
// tall as the parent: on a portrait phone at its design size, on a wider screen larger, as far as
// `maxWidth` (the panel under the board) and the tableau's least room allow, and smaller where the
// parent is narrower than the design. Fitted again at the end of a frame in which the scene or the
// screen changed, so the board follows a resize of the window.
class BoardViewFit : public platform::Component {
 public:
  // The scale of the board in a parent of that size.
  static float ScaleFor(platform::Vector2 parentSize, float maxWidth, float minHeight = BoardLayout::kMinBoardHeight);

  void Fit();
  float Scale() const;

  float maxWidth = BoardLayout::kReferenceWidth;

 protected:
  void OnEnable() override { Fit(); }
  void LateUpdate() override;

 private:
  // What the last fit saw: the scene's change count and the width allowed.
  std::uint64_t fittedAt_ = 0;
  float fittedMaxWidth_ = 0.0f;
};

}  // namespace Quenfold
