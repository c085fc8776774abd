/*
 * Describes the variant's navigation in two halves: the constructor fills the table that maps a
 * meta-screen's name to its queue of screens, and Setup binds screen types to the nodes that run
 * them. The table is therefore ready as soon as the flow exists, while the nodes need the bus and
 * come later. A screen added to a queue normally wants a matching row in Setup as well.
 */
#include "navigation/cravel/cravel_screen_flow.h"

#include "core/bus/event_bus.h"
#include "navigation/core/flow_nodes.h"
#include "navigation/core/screen_type.h"
#include "navigation/flows/flow_queue.h"
#include "navigation/flows/orlun_navigation_channel.h"
#include "navigation/flows/qf_navigation_channel.h"
#include "navigation/flows/xpromo_interstitial_screen.h"
#include "navigation/nodes/extended_menu_nodes.h"
#include "navigation/nodes/feature_nodes.h"
#include "navigation/nodes/game_orlun_node.h"
#include "navigation/nodes/tournament_transition_nodes.h"
#include "navigation/orlun/orlun_root_node.h"
#include "navigation/screens/quit_menu_node.h"
#include "navigation/screens/splash_screen_loader_node.h"

namespace Quenfold::Cravel {

namespace {

using namespace Navigation;
using QF = RAVazuruzud::QFNavigationChannel;
using OC = Orlun::OrlunNavigationChannel;
using SP = Orlun::SinglePlayerNavigationChannel;
// Passed with the rows that have a node type, so that a node from the factory takes precedence and
// the type named in the row serves as the fallback.
constexpr FlowNodes::Factory kFactory = FlowNodes::Factory::First;

}  // namespace

CravelScreenFlow::CravelScreenFlow() {
  const ScreenType S = ScreenType::Screen;
  // The start queue runs from the splash loader to the main Orlun screen, so anything meant to
  // appear before the main screen belongs above the last entry.
  screenFlow[ScreenName<QF::ApplicationStartMetaScreen>()] = {
      QueueItem<QF::SplashScreenLoaderScreen>(S),
      QueueItem<QF::NaggingScreen>(S),
      QueueItem<QF::MyAccountScreen>(S, true),
      QueueItem<XPromoInterstitialScreen>(ScreenType::Modal, XPromoArgs{XPromoArgs::kInterstitialStartApp, true, {}}),
      QueueItem<QF::NewLeaderboardMenuScreen>(),
      QueueItem<OC::OrlunScreen>(S)};
  // The game is a queue of one, so the round's opening and closing screens are kept in the two
  // separate queues below.
  screenFlow[ScreenName<OC::OrlunGameMetaScreen>()] = {QueueItem<OC::GameScreen>(S)};
  // Five of these six screens have DecliningNode as their fallback. With no nodes from the
  // factory, the round-start transition is the one entry left with a working node.
  screenFlow[ScreenName<QF::GameStartMetaScreen>()] = {
      QueueItem<OC::FacebookSessionExpiredScreen>(),    QueueItem<QF::RateUsScreen>(),
      QueueItem<QF::DashboardEventPopupScreen>(),       QueueItem<QF::OrlunTransitionRoundStartScreen>(),
      QueueItem<OC::TheTreasureHuntFTUEScreen>(),       QueueItem<OC::TheTreasureHuntClaimRewardScreen>()};
  // The round-end transition is the entry here with a node type of its own in Setup. The promotion
  // differs from the one in the start queue by its placement constant, which marks it as shown
  // after a round.
  screenFlow[ScreenName<QF::GameEndMetaScreen>()] = {
      QueueItem<QF::WelcomeGiftScreen>(),
      QueueItem<QF::OrlunTransitionRoundEndScreen>(),
      QueueItem<OC::OrlunLeaderboardScreen>(),
      QueueItem<XPromoInterstitialScreen>(ScreenType::Modal, XPromoArgs{XPromoArgs::kInterstitialAfterRound, true, {}}),
      QueueItem<QF::NewLeaderboardMenuScreen>()};
  // Both shop screens fall back to DecliningNode, so this queue depends on the factory to show
  // anything.
  screenFlow[ScreenName<QF::MagicShopMetaScreen>()] = {QueueItem<QF::MagicShopScreen>(), QueueItem<QF::UpsaleShopScreen>()};
  // The same popup is also part of the game start queue; this entry lets it be opened by itself.
  screenFlow[ScreenName<QF::DashboardEventPopupMetaScreen>()] = {QueueItem<QF::DashboardEventPopupScreen>()};
  screenFlow[ScreenName<QF::NewGameShopMetaScreen>()] = {QueueItem<QF::NewGameShopScreen>()};
}

CravelScreenFlow::~CravelScreenFlow() = default;

void CravelScreenFlow::Setup(Manager& /*nav*/, IEventBus& bus) {
  // Clearing first means that a repeated Setup starts from an empty registry instead of adding to
  // the rows of the previous one.
  nodes.Clear();
  nodes.Register<OC::ApplicationRootScreen, Orlun::OrlunRootNode>(bus, kFactory);
  // Meta-screens are registered with void and without the factory flag, since they have no node of
  // their own and stand for the queues built in the constructor. Each of the seven keys of that
  // table has such a row.
  nodes.Register<QF::ApplicationStartMetaScreen, void>(bus);
  nodes.Register<OC::OrlunGameMetaScreen, void>(bus);
  nodes.Register<QF::MagicShopMetaScreen, void>(bus);
  nodes.Register<QF::GameStartMetaScreen, void>(bus);
  nodes.Register<QF::GameEndMetaScreen, void>(bus);
  nodes.Register<QF::DashboardEventPopupMetaScreen, void>(bus);
  nodes.Register<QF::NewGameShopMetaScreen, void>(bus);
  nodes.Register<QF::SplashScreenLoaderScreen, SplashScreenLoaderNode>(bus, kFactory);
  // The nodes of later layers come from the node factory; without them their screens decline.
  nodes.Register<OC::OrlunScreen, DecliningNode>(bus, kFactory);
  // This row and several others, such as those for QuitMenuScreen and GiftScreen, cover screens
  // that appear in none of the queues above.
  nodes.Register<QF::MenuBarScreen, DecliningNode>(bus, kFactory);
  nodes.Register<OC::GameScreen, GameOrlunNode>(bus, kFactory);
  nodes.Register<QF::GameResultsScreen, GameResultsNode>(bus, kFactory);
  nodes.Register<QF::RateUsScreen, DecliningNode>(bus, kFactory);
  nodes.Register<QF::FTUEScreen, DecliningNode>(bus, kFactory);
  nodes.Register<QF::NaggingScreen, DecliningNode>(bus, kFactory);
  nodes.Register<OC::TheTreasureHuntClaimRewardScreen, DecliningNode>(bus, kFactory);
  nodes.Register<OC::TheTreasureHuntFTUEScreen, DecliningNode>(bus, kFactory);
  nodes.Register<QF::NewLeaderboardMenuScreen, DecliningNode>(bus, kFactory);
  nodes.Register<OC::OrlunLeaderboardScreen, DecliningNode>(bus, kFactory);
  nodes.Register<QF::QuitMenuScreen, QuitMenuNode>(bus, kFactory);
  nodes.Register<QF::MagicShopScreen, DecliningNode>(bus, kFactory);
  nodes.Register<QF::NewGameShopScreen, DecliningNode>(bus, kFactory);
  nodes.Register<QF::UpsaleShopScreen, DecliningNode>(bus, kFactory);
  nodes.Register<SP::AchievementScreen, DecliningNode>(bus, kFactory);
  nodes.Register<SP::MyAccountScreen, DecliningNode>(bus, kFactory);
  nodes.Register<QF::LostConnectionScreen, DecliningNode>(bus, kFactory);
  nodes.Register<QF::UniqueActiveSessionScreen, DecliningNode>(bus, kFactory);
  nodes.Register<SP::MyStatsScreen, DecliningNode>(bus, kFactory);
  nodes.Register<SP::SendUsFeedbackScreen, SendUsFeedbackNode>(bus, kFactory);
  nodes.Register<QF::GiftScreen, DecliningNode>(bus, kFactory);
  nodes.Register<QF::WelcomeGiftScreen, DecliningNode>(bus, kFactory);
  nodes.Register<QF::OrlunTransitionRoundStartScreen, TournamentStartTransitionNode>(bus, kFactory);
  nodes.Register<QF::OrlunTransitionRoundEndScreen, TournamentEndTransitionNode>(bus, kFactory);
  nodes.Register<OC::ExtendedMenuScreen, ExtendedMenuNode>(bus, kFactory);
  nodes.Register<QF::DashboardEventPopupScreen, DecliningNode>(bus, kFactory);
  nodes.Register<OC::WelcomePackageScreen, DecliningNode>(bus, kFactory);
  nodes.Register<OC::ExtendedSettingsScreen, ExtendedSettingsNode>(bus, kFactory);
  nodes.Register<OC::FacebookSessionExpiredScreen, DecliningNode>(bus, kFactory);
}

}  // namespace Quenfold::Cravel
