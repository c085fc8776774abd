/*
 * Declares a navigation node that brings up a single modal and has nothing of its own to undo when
 * it is left.
 */
#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>

#include "navigation/core/node.h"

namespace Quenfold {

// The node of the quit-app menu.
class QuitMenuNode : public Navigation::Node {
 public:
  static constexpr const char* kFeatureSlug = "QuitScreen";
  static constexpr const char* kModalResource = "QuitMenuModal";

  // The menu takes no input, so any arguments are accepted, and Attach ignores them as well.
  bool IsValid(const std::any& /*args*/) override { return true; }
  void Attach(const std::shared_ptr<QFScreen>& screen, const std::any& args) override;
  void Deattach(const std::shared_ptr<QFScreen>& /*screen*/, const std::any& /*args*/) override {}
  std::optional<NodeResources> GetResourcePaths() override;
  std::string GetFeatureSlug() override { return kFeatureSlug; }
};

}  // namespace Quenfold
