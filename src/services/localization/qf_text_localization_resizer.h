#pragma once

#include <string>

#include "core/base/qf_behaviour.h"

namespace platform {
class Text;
}

namespace Quenfold {

// Gives its text a fixed font size in the languages it lists (a long German word, say), once,
// in the language current when it wakes.
class QFTextLocalizationResizer : public QFBehaviour {
 public:
  platform::Text* textComponent = nullptr;
  std::string language;  // codes separated by `separator`: "DE,FR"
  int overrideFontSize = 0;
  char separator = ',';
  bool shouldResize = true;

 protected:
  void Awake() override;
  void Start() override;
};

}  // namespace Quenfold
