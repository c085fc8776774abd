#pragma once

#include <optional>
#include <string>

#include "core/base/qf_behaviour.h"

namespace Quenfold {

// A title ribbon whose backgrounds are children named "Background" + the background's name; one
// is shown at a time.
class RibbonViewModel : public QFBehaviour {
 public:
  static constexpr const char* kMalformedMessage = "Ribbon view malformed, cannot find Background";

  // Shows that background (raises when the ribbon lacks it) and, with a text, sets "TitleText".
  void Init(const std::optional<std::string>& text, const std::string& background);
};

}  // namespace Quenfold
