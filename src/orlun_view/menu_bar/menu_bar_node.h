#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>

#include "navigation/core/node.h"
#include "platform/scene/handle.h"

namespace Quenfold {

class MenuBarOrlun;

// The menu bar above the board of the Orlun game screen. It hands every resume of its screen to
// the menu bar, and closes its screen once the curtain has come down on a lost round or a
// hall-of-fame reset.
class MenuBarNode : public Navigation::Node {
 public:
  static constexpr const char* kScreenName = "MenuBarScreen";
  static constexpr const char* kFeatureSlug = "MenuBar";
  static constexpr const char* kModalResource = "MenuBar";

  bool IsValid(const std::any& /*args*/) override { return true; }
  void Attach(const std::shared_ptr<QFScreen>& screen, const std::any& args) override;
  void Deattach(const std::shared_ptr<QFScreen>& screen, const std::any& args) override;
  void CustomModalSetup(platform::SceneObject* content) override;
  void Resume(const std::any& args) override;
  std::optional<NodeResources> GetResourcePaths() override;
  std::string GetFeatureSlug() override { return kFeatureSlug; }
  std::string GetMenuBarSlug() const { return kModalResource; }

  // The attached menu bar, or none.
  MenuBarOrlun* menuBarOrlun() const { return menuBarOrlun_.Get(); }

 private:
  platform::Handle<MenuBarOrlun> menuBarOrlun_;
};

}  // namespace Quenfold
