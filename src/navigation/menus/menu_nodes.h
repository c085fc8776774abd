#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>

#include "navigation/core/node.h"

namespace Quenfold {
class IFtueStorage;
}

namespace Quenfold::RAVazuruzud {

// The main menu's screen: it opens only once the main tutorial flow is finished.
class MainMenuNode : public Navigation::Node {
 public:
  static constexpr const char* kScreenName = "MainMenuScreen";
  static constexpr const char* kFeatureSlug = "MainMenuModal";
  static constexpr const char* kModalResource = "MainMenuPrefab";
  static constexpr const char* kMainFlow = "main";

  // Hears the tutorial storage's announcement once, here; every validity test reads it afresh.
  MainMenuNode();
  ~MainMenuNode() override;

  bool IsValid(const std::any& args) override;
  void Attach(const std::shared_ptr<QFScreen>& screen, const std::any& args) override;
  void Deattach(const std::shared_ptr<QFScreen>& /*screen*/, const std::any& /*args*/) override {}
  std::optional<NodeResources> GetResourcePaths() override;
  std::string GetFeatureSlug() override { return kFeatureSlug; }

 private:
  IFtueStorage* ftueStorage = nullptr;
};

}  // namespace Quenfold::RAVazuruzud
