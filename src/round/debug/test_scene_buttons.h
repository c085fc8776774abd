#pragma once

#include "platform/frame/routine.h"
#include "platform/scene/component.h"

// Controls of the stand-alone board test scene; they act on the user's board of its driver.
namespace Quenfold::BoardV2::Test::Magic {

class MagicButton : public platform::Component {
 public:
  // A magic payload straight into the board's pipeline, without the request path.
  void Magic();
};

}  // namespace Quenfold::BoardV2::Test::Magic

namespace Quenfold::BoardV2::Test::Undo {

class UndoButton : public platform::Component {
 public:
  // One undo, when the board's Undo input allows it.
  void Undo();
  // Two undos two frames apart, the first without asking the input blocker.
  platform::Routine TestDoubleUndo();
};

}  // namespace Quenfold::BoardV2::Test::Undo
