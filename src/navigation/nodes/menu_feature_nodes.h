#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>

#include "navigation/core/node.h"

namespace Quenfold::Navigation {

// The new-game menu; no flow registers it.
class NewGameMenuNode : public Node {
 public:
  static constexpr const char* kFeatureSlug = "NewGameMenu";
  static constexpr const char* kModalResource = "NewGameMenuModal";

  bool IsValid(const std::any&) override { return true; }
  void Attach(const std::shared_ptr<QFScreen>& screen, const std::any& args) override;
  void Deattach(const std::shared_ptr<QFScreen>&, const std::any&) override {}
  std::optional<NodeResources> GetResourcePaths() override;
  std::string GetFeatureSlug() override { return kFeatureSlug; }
};

// The head-to-head game's settings menu.
class SettingsMenuNode : public Node {
 public:
  static constexpr const char* kFeatureSlug = "SettingsMenu";
  static constexpr const char* kModalResource = "SettingsModal";

  bool IsValid(const std::any&) override { return true; }
  void Attach(const std::shared_ptr<QFScreen>& screen, const std::any& args) override;
  void Deattach(const std::shared_ptr<QFScreen>&, const std::any&) override {}
  std::optional<NodeResources> GetResourcePaths() override;
  std::string GetFeatureSlug() override { return kFeatureSlug; }
};

// The developer menu, which opens in development builds only.
class DebugModalNode : public Node {
 public:
  static constexpr const char* kFeatureSlug = "DebugModal";
  static constexpr const char* kModalResource = "Modal";

  bool IsValid(const std::any& args) override;
  void Attach(const std::shared_ptr<QFScreen>& screen, const std::any& args) override;
  void Deattach(const std::shared_ptr<QFScreen>& screen, const std::any& args) override;
  std::string GetFeatureSlug() override { return kFeatureSlug; }

  // The screen of the open developer menu, none while it is closed.
  static std::shared_ptr<QFScreen> isOpen;
};

}  // namespace Quenfold::Navigation
