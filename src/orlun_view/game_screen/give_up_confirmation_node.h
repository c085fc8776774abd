#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>

#include "navigation/core/node.h"

namespace Quenfold {

// The screen the new-game button opens: until the game has its shops, it asks the give-up
// question alone (GiveUpConfirmationModal), and only while a round runs.
class GiveUpConfirmationNode : public Navigation::Node {
 public:
  static constexpr const char* kScreenName = "NewGameShopScreen";

  bool IsValid(const std::any& args) override;
  void Attach(const std::shared_ptr<QFScreen>& screen, const std::any& args) override;
  void Deattach(const std::shared_ptr<QFScreen>& /*screen*/, const std::any& /*args*/) override {}
  std::optional<NodeResources> GetResourcePaths() override;
  std::string GetFeatureSlug() override;
};

}  // namespace Quenfold
