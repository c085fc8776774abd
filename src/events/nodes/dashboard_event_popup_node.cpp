/*
 * Decides whether the active event's popup may open and attaches its modal. IsValid reads the
 * event and its status from the announced events manager, matches them against the seen and
 * completed flags, and then applies the relogin rule shared with other event nodes. The flags are
 * only read here; nothing in these methods marks a popup as seen.
 */
#include "events/nodes/dashboard_event_popup_node.h"

#include <string>

#include "basement/basement_qf_module.h"
#include "basement/basement_transition_manager.h"
#include "core/bus/announced_provider.h"
#include "events/dashboard_events_manager.h"
#include "events/nodes/event_modal_nodes.h"
#include "navigation/core/node_factory.h"

namespace Quenfold::DashboardEvents {

namespace {

const Navigation::NodeRegistration<DashboardEventPopupNode> dashboardEventPopupNodeRegistration{DashboardEventPopupNode::kScreenName};

// std::any_cast matches the exact stored type, so a std::string and a literal held as const char*
// need separate tries; text held as another type gives false.
bool IsDebugArgument(const std::any& args) {
  if (const auto* text = std::any_cast<std::string>(&args)) return *text == DashboardEventPopupNode::kDebugArgument;
  if (const auto* text = std::any_cast<const char*>(&args)) {
    return *text != nullptr && std::string(*text) == DashboardEventPopupNode::kDebugArgument;
  }
  return false;
}

}  // namespace

bool DashboardEventPopupNode::IgnoreUserHasSeenPostPopup(bool ignoreUserHasSeenPopup) {
  if (ignoreUserHasSeenPopup) return true;
  BasementQFModule* basement = nullptr;
  // Without an enabled basement the answer is false, and the caller falls back to the event's own
  // seen flag.
  if (TryGetQFModule(basement) && basement->enabled.AsBool()) {
    return BasementTransitionManager::HasInstance() &&
           BasementTransitionManager::Instance()->IsTransitionToBasementComplete();
  }
  return false;
}

bool DashboardEventPopupNode::IsValid(const std::any& args) {
  const bool debug = args.has_value() && IsDebugArgument(args);
  // The pointer form of any_cast gives null for empty or differently typed arguments instead of
  // throwing, so only a stored true forces.
  const bool* forced = std::any_cast<bool>(&args);
  const bool ignoreUserHasSeenPopup = forced != nullptr && *forced;
  bool shows = debug;
  DashboardEventsManager* events = AnnouncedProvider<DashboardEventsManager>();
  if (events != nullptr && !shows) {
    if (const DashboardEvent* event = events->GetActiveEvent()) {
      using Status = DashboardEvent::Status;
      // Asked only once an active event is found, since this call raises without one.
      const Status status = events->GetActiveEventStatus();
      const bool preEvent = status == Status::PreEvent && !event->UserHasSeenPreEvent() && event->preEventPopup;
      const bool active = status == Status::Active && (ignoreUserHasSeenPopup || !event->activeSeen) &&
                          event->activeEventPopup && !event->eventCompletedByUser;
      // Forcing skips the seen check but not activeSeen: in PostEvent with postEventPopup true and
      // activeSeen false, an argument of true still leaves postEvent false.
      const bool postEvent = status == Status::PostEvent &&
                             (IgnoreUserHasSeenPostPopup(ignoreUserHasSeenPopup) || !event->UserHasSeenPostEvent()) &&
                             event->postEventPopup && event->activeSeen;
      const bool completed = (status == Status::Active || status == Status::PostEvent) &&
                             (ignoreUserHasSeenPopup || !event->completeSeen) && event->completeEventPopup &&
                             event->eventCompletedByUser;
      shows = preEvent || active || postEvent || completed;
    }
  }
  // The debug argument skips the event checks above, but not this rule.
  return shows && ReloginRuleHolds();
}

void DashboardEventPopupNode::Attach(const std::shared_ptr<QFScreen>& screen, const std::any& /*args*/) {
  AttachModalWithCallback(GetResourceSlug(kModalResource), screen);
}

std::optional<NodeResources> DashboardEventPopupNode::GetResourcePaths() {
  return NodeResources({ResourceOptions(GetResourceSlug(kModalResource), ResourceType::Required, 1)});
}

}  // namespace Quenfold::DashboardEvents
