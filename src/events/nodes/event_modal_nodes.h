#pragma once

#include <any>
#include <memory>
#include <string>

#include "navigation/core/node.h"

namespace Quenfold::DashboardEvents {

// A modal of one live event in the "DashboardEvents" feature; it holds no state.
class DashboardEventModalNode : public Navigation::Node {
 public:
  static constexpr const char* kFeatureSlug = "DashboardEvents";

  explicit DashboardEventModalNode(std::string modalResource) : modalResource_(std::move(modalResource)) {}
  void Attach(const std::shared_ptr<QFScreen>& screen, const std::any& args) override;
  void Deattach(const std::shared_ptr<QFScreen>& /*screen*/, const std::any& /*args*/) override {}
  std::string GetFeatureSlug() override { return kFeatureSlug; }
  const std::string& modalResource() const { return modalResource_; }

 private:
  std::string modalResource_;
};

class TheTreasureHuntFTUENode : public DashboardEventModalNode {
 public:
  static constexpr const char* kScreenName = "TheTreasureHuntFTUEScreen";
  TheTreasureHuntFTUENode() : DashboardEventModalNode("treasure_hunt_ftue_modal") {}
  bool IsValid(const std::any& args) override;
};

class TheTreasureHuntClaimRewardNode : public DashboardEventModalNode {
 public:
  static constexpr const char* kScreenName = "TheTreasureHuntClaimRewardScreen";
  TheTreasureHuntClaimRewardNode() : DashboardEventModalNode("treasure_hunt_claim_reward_modal") {}
  bool IsValid(const std::any& args) override;
};

class DetectiveMagicFTUENode : public DashboardEventModalNode {
 public:
  static constexpr const char* kScreenName = "DetectiveMagicFTUEScreen";
  DetectiveMagicFTUENode() : DashboardEventModalNode("detective_magic_ftue_modal") {}
  bool IsValid(const std::any& args) override;
};

// The card choice of the detective-magic event, opened by the magic button while it runs.
class DetectiveMagicNode : public DashboardEventModalNode {
 public:
  static constexpr const char* kScreenName = "DetectiveMagicScreen";
  DetectiveMagicNode() : DashboardEventModalNode("detective_magic_modal") {}
  bool IsValid(const std::any& /*args*/) override { return true; }
};

// False in the pass right after the player logged in again from the session-expired prompt,
// when the build has the social login; true otherwise.
bool ReloginRuleHolds();

}  // namespace Quenfold::DashboardEvents
