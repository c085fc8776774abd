#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>

#include "navigation/core/node.h"

namespace Quenfold::Navigation {

// The round screen of the endless Orlun mode: shows the game modal, and when the round ends opens
// the game-end sequence and closes itself.
class GameOrlunNode : public Node {
 public:
  static constexpr const char* kFeatureSlug = "GameModal";

  bool IsValid(const std::any& /*args*/) override { return true; }
  void Attach(const std::shared_ptr<QFScreen>& screen, const std::any& args) override;
  void Deattach(const std::shared_ptr<QFScreen>& screen, const std::any& args) override;
  std::string GetFeatureSlug() override { return kFeatureSlug; }
  std::optional<NodeResources> GetResourcePaths() override;
  virtual std::string GetGameModal() { return "GameModal"; }
};

// The round screen of the detective-magic test scene: the debug game modal with the debug cards.
class DebugGameOrlunNode : public GameOrlunNode {
 public:
  static constexpr const char* kGameModal = "DebugGameModal";

  std::string GetFeatureSlug() override { return kFeatureSlug; }
  std::optional<NodeResources> GetResourcePaths() override;
  std::string GetGameModal() override { return kGameModal; }
};

// The results screen after a round; skipped after a forfeit.
class GameResultsNode : public Node {
 public:
  static constexpr const char* kFeatureSlug = "GameResults";

  bool IsValid(const std::any& args) override;
  void Attach(const std::shared_ptr<QFScreen>& screen, const std::any& args) override;
  void Deattach(const std::shared_ptr<QFScreen>& /*screen*/, const std::any& /*args*/) override {}
  std::string GetFeatureSlug() override { return kFeatureSlug; }
  std::optional<NodeResources> GetResourcePaths() override;
};

// The start ribbon shown before a tournament round.
class GameStartNode : public Node {
 public:
  static constexpr const char* kFeatureSlug = "StartGameModal";
  static constexpr const char* kModalResource = "StartRibbon";

  bool IsValid(const std::any& /*args*/) override { return true; }
  void Attach(const std::shared_ptr<QFScreen>& screen, const std::any& args) override;
  void Deattach(const std::shared_ptr<QFScreen>& /*screen*/, const std::any& /*args*/) override {}
  std::string GetFeatureSlug() override { return kFeatureSlug; }
  std::optional<NodeResources> GetResourcePaths() override;
};

}  // namespace Quenfold::Navigation
