#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>

#include "navigation/core/node.h"

namespace Quenfold {

// The Orlun screen: the player's floors under the menu bar. After the end-of-round curtain of a
// lost round or of a hall-of-fame reset it closes, and the start of the game runs again.
class OrlunNode : public Navigation::Node {
 public:
  static constexpr const char* kScreenName = "OrlunScreen";

  bool IsValid(const std::any& /*args*/) override { return true; }
  void Attach(const std::shared_ptr<QFScreen>& screen, const std::any& args) override;
  void Deattach(const std::shared_ptr<QFScreen>& screen, const std::any& args) override;
  std::string GetFeatureSlug() override;
  // The floors' item containers and box popups, pooled by the splash. The build has no separate
  // lists of layouts, unlock animations or collection templates to warm up: the floors draw them.
  std::optional<NodeResources> GetResourcePaths() override;
};

}  // namespace Quenfold
