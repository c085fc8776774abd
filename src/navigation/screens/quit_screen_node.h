#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>

#include "navigation/core/node.h"

namespace Quenfold {

// The behaviour of the quit-round confirmation's object that takes the node's argument before
// the modal's attach notice. The confirmation itself comes with the round, which this layer
// cannot see.
class IQuitScreenTarget {
 public:
  virtual ~IQuitScreenTarget() = default;
  virtual void SetInTree(bool inTree) = 0;
};

// The node of the quit-round confirmation. Its argument, when a boolean, says whether it was
// opened from the tournament tree (give up the tournament) rather than from a round.
class QuitScreenNode : public Navigation::Node {
 public:
  static constexpr const char* kFeatureSlug = "QuitScreen";
  static constexpr const char* kModalResource = "QuitScreenModal";

  bool IsValid(const std::any& /*args*/) override { return true; }
  void Attach(const std::shared_ptr<QFScreen>& screen, const std::any& args) override;
  void Deattach(const std::shared_ptr<QFScreen>& /*screen*/, const std::any& /*args*/) override {}
  void CustomModalSetup(platform::SceneObject* content) override;
  std::optional<NodeResources> GetResourcePaths() override;
  std::string GetFeatureSlug() override { return kFeatureSlug; }

  std::optional<bool> isInTree;
};

}  // namespace Quenfold
