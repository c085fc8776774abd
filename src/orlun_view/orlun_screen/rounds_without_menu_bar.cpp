/*
 * Stands in for the menu bar between rounds: it opens the next round and answers the end-of-round
 * transition while the navigation has no valid menu bar node. Both paths ask Active at the moment
 * they run, so neither acts while a valid menu bar is there. The end path goes from the transition
 * message, through a brief request for the tournament manager, to the curtain message that carries
 * the game result.
 */
#include "orlun_view/orlun_screen/rounds_without_menu_bar.h"

#include <memory>

#include "core/bus/event_bus.h"
#include "core/bus/listener_owner.h"
#include "core/bus/sticky_channel.h"
#include "navigation/core/manager.h"
#include "navigation/core/nav_stack.h"
#include "navigation/core/qf_screen.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/core/node.h"
#include "navigation/flows/orlun_navigation_channel.h"
#include "orlun/orlun_channel.h"
#include "tournaments/base_tournament_manager.h"

namespace Quenfold {

namespace {
constexpr const char* kMenuBarScreen = "MenuBarScreen";
// Must stay equal to OrlunNode::kScreenName, since the node is looked up by this text.
constexpr const char* kOrlunScreen = "OrlunScreen";

// The Orlun screen is the front screen: nothing (a round, its menus) is open above it.
bool OrlunScreenInFront(const Navigation::Manager& manager) {
  Navigation::Node* orlun = manager.GetNode(kOrlunScreen);
  const Navigation::NavObject* top = manager.GetNavStack().Last();
  // An Orlun node that has no screen yet, or an empty stack, counts as not in front. The screens
  // are compared by value, not by address.
  return orlun != nullptr && orlun->screen() != nullptr && top != nullptr && *top->navScreen == *orlun->screen();
}
}  // namespace

// Without a navigation manager the answer is false, which also lets OpenNextRound dereference the
// manager once Active has returned true.
bool RoundsWithoutMenuBar::Active() {
  Navigation::Manager* manager = Navigation::Manager::InstanceOrNull();
  if (manager == nullptr) return false;
  Navigation::Node* menuBar = manager->GetNode(kMenuBarScreen);
  return menuBar == nullptr || !menuBar->IsValid({});
}

void RoundsWithoutMenuBar::OpenNextRound() {
  // Shown again and resumed both come here; only the first opens the round.
  if (!Active() || !OrlunScreenInFront(*Navigation::Manager::InstanceOrNull())) return;
  EventBus::Instance().Publish(NavigationChannel::Open(std::make_shared<Orlun::OrlunNavigationChannel::OrlunGameMetaScreen>()));
}

void RoundsWithoutMenuBar::Listen(ListenerOwner* owner, IEventBus& bus) {
  bus.AddListener<OrlunChannel::StartTournamentEndTransition>(owner, [&bus](OrlunChannel::StartTournamentEndTransition&) {
    if (!Active()) return;
    auto curtain = std::make_shared<OrlunChannel::OrlunCourtainEndGameAnimationFinished>();
    ListenerOwner asking;
    // An answer has to arrive while AddListener runs, because the listener is removed right after.
    // It must be removed here: it refers to two locals, its owner and the curtain. With no manager
    // provided, the curtain still goes out, with gameResult as constructed.
    bus.AddListener<StickyChannel::ProviderRequestAsync<BaseTournamentManager>>(
        &asking, [&curtain](StickyChannel::ProviderRequestAsync<BaseTournamentManager>& e) {
          if (e.Instance() != nullptr) curtain->gameResult = e.Instance()->GetGameResult();
        });
    bus.RemoveAllListeners(&asking);
    bus.Publish(curtain);
  });
}

}  // namespace Quenfold
