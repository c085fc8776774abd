/*
 * Registers the nodes of two special events and decides when their modals may open. The IsValid
 * methods fetch the event's rule manager by bundle through the announced events manager, ask it
 * one question, and then apply ReloginRuleHolds, which the event popup node uses too. A missing
 * manager makes a node invalid rather than raising an error.
 */
#include "events/nodes/event_modal_nodes.h"

#include <string>
#include <typeinfo>

#include "account/facebook/facebook_qf_module.h"
#include "account/facebook_session_expired_manager.h"
#include "core/base/qf_model.h"
#include "core/bus/announced_provider.h"
#include "core/util/exceptions.h"
#include "core/util/type_name.h"
#include "events/dashboard_events_manager.h"
#include "events/detective_magic_event_manager.h"
#include "events/the_treasure_hunt_event_manager.h"
#include "navigation/core/node_factory.h"

namespace Quenfold::DashboardEvents {

namespace {

const Navigation::NodeRegistration<TheTreasureHuntFTUENode> treasureHuntFtue{TheTreasureHuntFTUENode::kScreenName};
const Navigation::NodeRegistration<TheTreasureHuntClaimRewardNode> treasureHuntClaim{
    TheTreasureHuntClaimRewardNode::kScreenName};
const Navigation::NodeRegistration<DetectiveMagicFTUENode> detectiveMagicFtue{DetectiveMagicFTUENode::kScreenName};
const Navigation::NodeRegistration<DetectiveMagicNode> detectiveMagic{DetectiveMagicNode::kScreenName};

// The event's own manager under its bundle, or none; another type under that bundle is a fault.
template <class T>
T* InternalManager(const char* bundle) {
  DashboardEventsManager* events = AnnouncedProvider<DashboardEventsManager>();
  if (events == nullptr) return nullptr;
  IDashboardEventInternalManager* internal = events->GetEventInternalManager(bundle);
  if (internal == nullptr) return nullptr;
  // The lookup returns the interface, so the concrete type is checked at run time; a mismatch
  // raises instead of passing for an absent manager.
  T* typed = dynamic_cast<T*>(internal);
  if (typed == nullptr) {
    // typeid on the dereferenced pointer names the object's real type, not the interface.
    throw InvalidCastException("Specified cast is not valid: " + ShortTypeName(typeid(*internal)) + " is no " +
                               ShortTypeName(typeid(T)));
  }
  return typed;
}

}  // namespace

bool ReloginRuleHolds() {
  FacebookQFModule* socialLogin = nullptr;
  // Without the Facebook module the rule holds at once and the session manager is not consulted.
  if (!QFModel::TryGetQFModule(socialLogin)) return true;
  return !FacebookSessionExpiredManager::Instance().userLoggedInFromSessionExpired;
}

void DashboardEventModalNode::Attach(const std::shared_ptr<QFScreen>& screen, const std::any& /*args*/) {
  // The resource name comes from the node object, so nodes on this base can share one Attach and
  // differ in modalResource_.
  AttachModalWithCallback(GetResourceSlug(modalResource_), screen);
}

bool TheTreasureHuntFTUENode::IsValid(const std::any& /*args*/) {
  auto* manager = InternalManager<TheTreasureHuntEventManager>(TheTreasureHuntEventManager::kFunctionalityBundle);
  // The null test must stay first: && stops there, so an absent manager is not dereferenced.
  return manager != nullptr && manager->CanShowFTUEToUser() && ReloginRuleHolds();
}

bool TheTreasureHuntClaimRewardNode::IsValid(const std::any& /*args*/) {
  auto* manager = InternalManager<TheTreasureHuntEventManager>(TheTreasureHuntEventManager::kFunctionalityBundle);
  // Uses the same manager as the FTUE node but depends on HasRewardForUser, so the two can be
  // valid independently.
  return manager != nullptr && manager->HasRewardForUser() && ReloginRuleHolds();
}

bool DetectiveMagicFTUENode::IsValid(const std::any& /*args*/) {
  auto* manager = InternalManager<DetectiveMagicEventManager>(DetectiveMagicEventManager::kFunctionalityBundle);
  return manager != nullptr && manager->CanShowFTUEToUser() && ReloginRuleHolds();
}

}  // namespace Quenfold::DashboardEvents
