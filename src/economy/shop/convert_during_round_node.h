#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>

#include "navigation/core/node.h"

namespace Quenfold {

// The screen of the in-round offer: attaches ConvertDuringRoundModal, always.
class ConvertDuringRoundNode : public Navigation::Node {
 public:
  static constexpr const char* kScreenName = "ConvertDuringRoundScreen";

  bool IsValid(const std::any& /*args*/) override { return true; }
  void Attach(const std::shared_ptr<QFScreen>& screen, const std::any& args) override;
  void Deattach(const std::shared_ptr<QFScreen>& /*screen*/, const std::any& /*args*/) override {}
  std::optional<NodeResources> GetResourcePaths() override;
  std::string GetFeatureSlug() override;
};

}  // namespace Quenfold
