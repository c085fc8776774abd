#pragma once

#include <any>
#include <memory>
#include <string>

#include "navigation/core/node.h"

namespace Quenfold::Navigation {

// The hand-over into a round: its modal tells the game screen the round may begin, then goes.
class TournamentStartTransitionNode : public Node {
 public:
  static constexpr const char* kFeatureSlug = "TournamentStartTransition";
  static constexpr const char* kModalResource = "TournamentStartTransition";

  bool IsValid(const std::any& /*args*/) override { return true; }
  void Attach(const std::shared_ptr<QFScreen>& screen, const std::any& args) override;
  void Deattach(const std::shared_ptr<QFScreen>& /*screen*/, const std::any& /*args*/) override {}
  std::string GetFeatureSlug() override { return kFeatureSlug; }
};

// The hand-over out of a round: its modal stays while the end-of-round curtain plays.
class TournamentEndTransitionNode : public Node {
 public:
  static constexpr const char* kFeatureSlug = "TournamentEndTransition";
  static constexpr const char* kModalResource = "TournamentEndTransition";

  bool IsValid(const std::any& /*args*/) override { return true; }
  void Attach(const std::shared_ptr<QFScreen>& screen, const std::any& args) override;
  void Deattach(const std::shared_ptr<QFScreen>& /*screen*/, const std::any& /*args*/) override {}
  std::string GetFeatureSlug() override { return kFeatureSlug; }
};

}  // namespace Quenfold::Navigation
