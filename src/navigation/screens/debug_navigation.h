#pragma once

#include <string>

#include "core/base/qf_behaviour.h"
#include "platform/frame/routine.h"
#include "platform/maths/vector.h"
#include "platform/scene/handle.h"

namespace platform {
class SceneObject;
}

namespace Quenfold::Navigation {

// Development builds: draws the navigation stack it is sent as boxes, one row a stack entry
// with its queued screens to the right. Other builds leave it idle.
class DebugNavigation : public QFBehaviour {
 public:
  static constexpr const char* kBuiltinFont = "DejaVuSans";
  static constexpr platform::Vector2 kVerticalStep{0.0f, -60.0f};
  static constexpr platform::Vector2 kHorizontalStep{105.0f, 0.0f};

  // Destroys the drawing.
  void Clear();
  platform::SceneObject* CreateEmpty(platform::SceneObject* parent, bool hasText);
  // A box named `name` after the parent's last child, below it or to its right.
  platform::SceneObject* AddChild(const std::string& name, platform::SceneObject* parent, bool vertical);
  // "QuestsV2Screen" reads "Quests V2 Screen".
  static std::string SplitCamelCase(const std::string& text);

  // Nothing reads these; they stay for the editor's sake.
  std::string listSeparator = "|";
  std::string titleSeparator = ":";
  int verticalSpacing = 10;
  int horizontalSpacing = 5;
  platform::Vector2 cellSize{100.0f, 50.0f};
  std::string font;
  platform::Handle<platform::SceneObject> root;

 protected:
  void Start() override;

 private:
  platform::Routine Draw(std::string fullNavStack);

  platform::RoutineId drawing_ = 0;
};

}  // namespace Quenfold::Navigation
