/*
 * Sets the order of the tournament variant's screens and the node behind each of them. The
 * constructor fills screenFlow, which maps a meta-screen's name to a queue: a QueueItem stands for
 * a screen, a QueueMeta for another meta-screen with its own queue. Setup registers the nodes on
 * the bus, through a static method that takes the node set and the variant, so a different flow
 * can reuse the list. A screen added to a queue needs a registration there as well.
 */
#include "navigation/tournament/qf_screen_flow.h"

#include <memory>

#include "core/bus/event_bus.h"
#include "navigation/core/flow_nodes.h"
#include "navigation/core/manager.h"
#include "navigation/core/screen_type.h"
#include "navigation/flows/application_root_node.h"
#include "navigation/flows/flow_queue.h"
#include "navigation/flows/orlun_navigation_channel.h"
#include "navigation/flows/qf_navigation_channel.h"
#include "navigation/flows/xpromo_interstitial_screen.h"
#include "navigation/nodes/feature_nodes.h"
#include "navigation/nodes/game_node.h"
#include "navigation/nodes/game_orlun_node.h"
#include "navigation/nodes/menu_feature_nodes.h"
#include "navigation/screens/quit_menu_node.h"
#include "navigation/screens/quit_screen_node.h"
#include "navigation/screens/splash_screen_loader_node.h"

namespace Quenfold::RAVazuruzud {
namespace {

using namespace Navigation;
using QF = QFNavigationChannel;
// Passed for screens whose node may come from the node factory; the class named in the
// registration then serves as the fallback.
constexpr FlowNodes::Factory kFactory = FlowNodes::Factory::First;

// The flow a manager is built with when no starter built one.
[[maybe_unused]] const bool qfScreenFlowRegistered = [] {
  // Runs during static initialisation and hands over only a function, so no flow is built until
  // that function is called.
  Manager::SetDefaultFlow([] { return std::make_shared<QFScreenFlow>(); });
  return true;
}();

}  // namespace

QFScreenFlow::QFScreenFlow() {
  const ScreenType S = ScreenType::Screen;
  // Start-up traced through the queues: the splash, then the queue of TournamentBeforeMetaScreen
  // with the main menu's queue inside it, then the tournament's start, tree and round. Queues name
  // each other by screen type, so they can be filled in any order, as here, where the tournament's
  // own queue comes later.
  screenFlow[ScreenName<QF::ApplicationStartMetaScreen>()] = {
      QueueItem<QF::SplashScreenLoaderScreen>(S), QueueMeta<QF::TournamentBeforeMetaScreen>(),
      QueueMeta<QF::TournamentMetaScreen>()};
  // The position of the main menu matters: the promotion, the nagging and the reward stand ahead
  // of it, while the quests, the tutorial, the practice game and the lost leaderboard follow it.
  screenFlow[ScreenName<QF::TournamentBeforeMetaScreen>()] = {
      QueueItem<XPromoInterstitialScreen>(ScreenType::Modal, XPromoArgs{XPromoArgs::kInterstitialBeforeNagging, true, {}}),
      QueueItem<QF::NaggingScreen>(),
      QueueItem<QF::LeaderboardRewardScreen>(),
      QueueMeta<QF::MainMenuMetaScreen>(),
      QueueItem<QF::QuestsScreen>(),
      QueueItem<QF::FTUEScreen>(),
      QueueItem<QF::PracticeGameScreen>(S),
      QueueItem<QF::LeaderboardLoseScreen>()};
  // A win and a loss both end in the tournament's queue, so the flow leads round to its start
  // screen again; only the screen shown before that differs.
  screenFlow[ScreenName<QF::AfterWinTournamentMetaScreen>()] = {QueueItem<QF::RateUsScreen>(),
                                                               QueueMeta<QF::TournamentMetaScreen>()};
  screenFlow[ScreenName<QF::AfterLoseTournamentMetaScreen>()] = {QueueItem<QF::LeaderboardLoseScreen>(),
                                                                QueueMeta<QF::TournamentMetaScreen>()};
  // The main menu's leaderboard button: the weekly board without its rank-up animation, whose
  // start button goes on to the tournament and whose close goes back to the menu.
  screenFlow[ScreenName<QF::AfterMenuLeaderboardMetaScreen>()] = {
      QueueItem<QF::LeaderboardRewardScreen>(), QueueItem<QF::LeaderboardTournamentScreen>(ScreenType::Modal, true),
      QueueMeta<QF::TournamentMetaScreen>()};
  // Four queues above end in this one: application start, after a win, after a loss and the menu's
  // leaderboard. A change here shows in all of them.
  screenFlow[ScreenName<QF::TournamentMetaScreen>()] = {
      QueueItem<QF::TournamentStartScreen>(), QueueItem<QF::TournamentTreeScreen>(),
      QueueItem<QF::TournamentRoundScreen>(S)};
  // Both transitions stand before the leaderboard, the tree's own ending first.
  screenFlow[ScreenName<QF::TournamentWinMetaScreen>()] = {QueueItem<QF::TournamentTreeEndTransitionScreen>(),
                                                          QueueItem<QF::TournamentWinTransitionScreen>(),
                                                          QueueItem<QF::LeaderboardWinScreen>()};
  screenFlow[ScreenName<QF::TournamentLoseMetaScreen>()] = {QueueItem<QF::LeaderboardLoseScreen>()};
  screenFlow[ScreenName<QF::MagicShopMetaScreen>()] = {QueueItem<QF::MagicShopScreen>()};
  screenFlow[ScreenName<QF::GameStartMetaScreen>()] = {QueueItem<QF::GameStartScreen>()};
  screenFlow[ScreenName<QF::GameEndMetaScreen>()] = {QueueItem<QF::FourKingsAnimationScreen>(),
                                                    QueueItem<QF::GameResultsScreen>(),
                                                    QueueItem<QF::AfterPracticeScreen>()};
  // The round alone, without the start screen and the tree that precede it in the tournament's
  // queue.
  screenFlow[ScreenName<QF::TournamentNoTreeMetaScreen>()] = {QueueItem<QF::TournamentRoundScreen>(S)};
  screenFlow[ScreenName<QF::MainMenuMetaScreen>()] = {QueueItem<QF::MainMenuScreen>(S)};
}

QFScreenFlow::~QFScreenFlow() = default;

void QFScreenFlow::Setup(Manager& /*nav*/, IEventBus& bus) {
  // Emptied first, so that a repeated Setup does not add to the registrations of the one before.
  nodes.Clear();
  RegisterTournamentScreens(nodes, bus, Variant::Tournament);
}

// The variants differ in two places: which of the reward and rate-us nodes is registered under a
// name of its own, and the last three screens, which Sedrin leaves out. The caller provides the
// node set and the bus, and this method does not clear the set.
void QFScreenFlow::RegisterTournamentScreens(FlowNodes& nodes, IEventBus& bus, Variant variant) {
  const bool sedrin = variant == Variant::Sedrin;
  nodes.Register<QF::ApplicationRoot, ApplicationRootNode>(bus);
  // With void a meta-screen is registered without a node of its own; what it shows comes from its
  // queue in screenFlow.
  nodes.Register<QF::ApplicationStartMetaScreen, void>(bus);
  nodes.Register<QF::TournamentBeforeMetaScreen, void>(bus);
  nodes.Register<QF::TournamentWinMetaScreen, void>(bus);
  nodes.Register<QF::TournamentLoseMetaScreen, void>(bus);
  nodes.Register<QF::TournamentMetaScreen, void>(bus);
  nodes.Register<QF::MagicShopMetaScreen, void>(bus);
  nodes.Register<QF::GameStartMetaScreen, void>(bus);
  nodes.Register<QF::GameEndMetaScreen, void>(bus);
  // The only meta-screen with a node: it runs only when its node accepts.
  nodes.Register<QF::TournamentNoTreeMetaScreen, TournamentMetaScreenNode>(bus, kFactory);
  nodes.Register<QF::MainMenuMetaScreen, void>(bus);
  nodes.Register<QF::AfterWinTournamentMetaScreen, void>(bus);
  nodes.Register<QF::AfterLoseTournamentMetaScreen, void>(bus);
  nodes.Register<QF::AfterMenuLeaderboardMetaScreen, void>(bus);
  // Registered without kFactory, unlike the screens whose node another feature may supply.
  nodes.Register<QF::TournamentRoundScreen, GameNode>(bus);
  nodes.Register<QF::TournamentTreeScreen, TournamentTreeNode>(bus);
  nodes.Register<QF::TournamentStartScreen, TournamentStartScreenNode>(bus, kFactory);
  // The same node class as the tree screen above, but made here because its constructor needs the
  // argument true, which the form naming only a class does not pass.
  nodes.Register<QF::TournamentTreeEndTransitionScreen>(bus, std::make_unique<TournamentTreeNode>(true));
  nodes.Register<QF::TournamentWinTransitionScreen, TournamentWinTransitionNode>(bus, kFactory);
  nodes.Register<QF::LeaderboardWinScreen, DecliningNode>(bus, kFactory);
  nodes.Register<QF::LeaderboardLoseScreen, DecliningNode>(bus, kFactory);
  // The leaderboards, the shops, the menus, the app services, the tutorial and the quests register
  // their nodes with the node factory; without them their screens decline.
  nodes.Register<QF::MagicShopScreen, DecliningNode>(bus, kFactory);
  // Stands in none of the queues above, so this flow does not reach it by itself; something has to
  // ask for the screen.
  nodes.Register<QF::NarrowLossShopScreen, DecliningNode>(bus, kFactory);
  nodes.Register<QF::GameStartScreen, GameStartNode>(bus);
  nodes.Register<QF::GameResultsScreen, GameResultsNode>(bus);
  nodes.Register<QF::MainMenuScreen, DecliningNode>(bus, kFactory);
  nodes.Register<QF::NaggingScreen, DecliningNode>(bus, kFactory);
  // Each variant has its own node for the reward and the rate-us prompt, so neither takes the one
  // another variant registered under the screen's name.
  if (sedrin) {
    // Sedrin gives the reward node its own name and leaves rate-us under the screen's; the other
    // branch does the reverse, so the two variants do not share a name for either screen.
    nodes.RegisterNamed<QF::LeaderboardRewardScreen, DecliningNode>(bus, "LeaderboardTournamentRewardNode");
    nodes.Register<QF::RateUsScreen, DecliningNode>(bus, kFactory);
  } else {
    nodes.Register<QF::LeaderboardRewardScreen, DecliningNode>(bus, kFactory);
    nodes.RegisterNamed<QF::RateUsScreen, DecliningNode>(bus, "RateUsNode");
  }
  nodes.Register<QF::FTUEScreen, DecliningNode>(bus, kFactory);
  nodes.Register<QF::FTUEScreenAfterFTUE, DecliningNode>(bus, kFactory);
  nodes.Register<QF::PracticeGameScreen, DecliningNode>(bus, kFactory);
  nodes.Register<QF::AfterPracticeScreen, DecliningNode>(bus, kFactory);
  nodes.Register<QF::SplashScreenLoaderScreen, SplashScreenLoaderNode>(bus);
  nodes.Register<QF::FourKingsAnimationScreen, FourKingsAnimationNode>(bus);
  nodes.Register<QF::QuestsScreen, DecliningNode>(bus, kFactory);
  // The debug modal and the two quit screens below are also outside the queues and are opened on
  // request.
  nodes.Register<QF::DebugModalScreen, DebugModalNode>(bus);
  nodes.Register<QF::QuitScreen, QuitScreenNode>(bus);
  nodes.Register<QF::QuitMenuScreen, QuitMenuNode>(bus);
  nodes.Register<QF::ConvertDuringRoundScreen, DecliningNode>(bus, kFactory);
  nodes.Register<QF::QuestsV2Screen, DecliningNode>(bus, kFactory);
  // Screens registered below this line exist for the tournament variant only, so one meant for
  // both has to go above it.
  if (sedrin) return;
  nodes.Register<QF::LeaderboardTournamentScreen, DecliningNode>(bus, kFactory);
  // The main menu's gear opens the settings, and their feedback entry its form.
  nodes.Register<Orlun::SinglePlayerNavigationChannel::SettingsScreen, DecliningNode>(bus, kFactory);
  nodes.Register<Orlun::SinglePlayerNavigationChannel::SendUsFeedbackScreen, SendUsFeedbackNode>(bus, kFactory);
}

}  // namespace Quenfold::RAVazuruzud
