#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>

#include "navigation/core/node.h"

namespace Quenfold {

// The refill shop's first offer: always valid; opened while power is left it is the plain shop.
class PowerShopNode : public Navigation::Node {
 public:
  static constexpr const char* kScreenName = "PowerShopScreen";

  PowerShopNode();
  bool IsValid(const std::any& /*args*/) override { return true; }
  void Attach(const std::shared_ptr<QFScreen>& screen, const std::any& args) override;
  void Deattach(const std::shared_ptr<QFScreen>& /*screen*/, const std::any& /*args*/) override {}
  void CustomModalSetup(platform::SceneObject* content) override;
  std::optional<NodeResources> GetResourcePaths() override;
  std::string GetFeatureSlug() override;

 protected:
  virtual bool SecondOffer() const { return false; }
};

// The second offer after a give-up at zero power, while the run has something close to show.
class SecondPowerShopNode : public PowerShopNode {
 public:
  static constexpr const char* kScreenName = "SecondPowerShopScreen";

  bool IsValid(const std::any& args) override;

 protected:
  bool SecondOffer() const override { return true; }
};

}  // namespace Quenfold
