#pragma once

#include <any>
#include <memory>
#include <string>

#include "navigation/core/node.h"

namespace Quenfold {

class RuntimeFeatureBundle;

// A test node of the menus: it always opens and shows a plain end-of-round popup. No flow lists
// it; a test flow registers it under its screen.
class MenuNavNode : public Navigation::Node {
 public:
  static constexpr const char* kScreenName = "MenuNavScreen";
  static constexpr const char* kFeatureSlug = "menu_nav";
  static constexpr const char* kModalResource = "tests/EndGamePopup";

  bool IsValid(const std::any& /*args*/) override { return true; }
  void Attach(const std::shared_ptr<QFScreen>& screen, const std::any& args) override;
  void Deattach(const std::shared_ptr<QFScreen>& /*screen*/, const std::any& /*args*/) override {}
  std::string GetFeatureSlug() override { return kFeatureSlug; }

  // The popup's template, in the build's bundle from start-up.
  static void RegisterTemplates(RuntimeFeatureBundle& bundle);
};

}  // namespace Quenfold
