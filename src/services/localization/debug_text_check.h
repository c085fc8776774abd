#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/base/qf_behaviour.h"

namespace platform {
class Renderer;
class SceneObject;
}  // namespace platform

namespace Quenfold {

// What a translated screen must not show: a text left as the English sheet has it where the
// language has its own, and a text its box cuts off (lines dropped, or a word wider than the box).
class TextCheck {
 public:
  struct Finding {
    std::string path;  // names from the root down to the text's object
    std::string text;
    bool english = false;  // else cut off
  };

  // Every shown text under the root: active, and neither it nor its groups see-through.
  static std::vector<Finding> Find(platform::SceneObject& root, const std::vector<std::string>& englishTexts,
                                   platform::Renderer& metrics);
  // Whether a label shows that sheet text: letter case, blanks and line breaks, a closing colon
  // and the "##name##" places the game fills in do not count.
  static bool Shows(std::string_view shown, std::string_view sheetText);
};

// A development command for headless runs, "Language/Check texts when shown=PATH": once the object
// at PATH (as "UI/Tap when shown" names it) has been up a second, every shown text is checked,
// with one error line a finding and "Text check: PATH ok" when there is none.
class DebugTextCheck : public QFBehaviour {
 public:
  static constexpr const char* kCommand = "Language/Check texts when shown";
  static constexpr int kSettleFrames = 60;

  void Watch(const std::string& path);
  // Checks the screen as it stands; answers the number of findings.
  static std::size_t CheckNow(const std::string& what);

 protected:
  void Start() override;
  void Update() override;

 private:
  struct Watched {
    std::string path;
    int shownFrames = 0;
    bool checked = false;
  };
  std::vector<Watched> watched_;
};

}  // namespace Quenfold
