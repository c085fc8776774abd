#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>

#include "navigation/core/node.h"

namespace Quenfold::Navigation {

// The extended menu that the menu bar's menu button opens.
class ExtendedMenuNode : public Node {
 public:
  static constexpr const char* kFeatureSlug = "MenuModal";
  static constexpr const char* kModalResource = "MenuModal";

  bool IsValid(const std::any& /*args*/) override { return true; }
  void Attach(const std::shared_ptr<QFScreen>& screen, const std::any& args) override;
  void Deattach(const std::shared_ptr<QFScreen>& /*screen*/, const std::any& /*args*/) override {}
  std::string GetFeatureSlug() override { return kFeatureSlug; }
};

// The settings modal of the extended menu; it preloads the language selector's pooled pieces.
class ExtendedSettingsNode : public Node {
 public:
  static constexpr const char* kFeatureSlug = "SettingsMenu";
  static constexpr const char* kModalResource = "SettingsModal";
  // Named, as the head-to-head settings share the feature and the resource's name.
  static constexpr const char* kSkin = "default";

  bool IsValid(const std::any& /*args*/) override { return true; }
  void Attach(const std::shared_ptr<QFScreen>& screen, const std::any& args) override;
  void Deattach(const std::shared_ptr<QFScreen>& /*screen*/, const std::any& /*args*/) override {}
  std::optional<NodeResources> GetResourcePaths() override;
  std::string GetFeatureSlug() override { return kFeatureSlug; }
};

}  // namespace Quenfold::Navigation
