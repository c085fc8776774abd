/*
 * Decides which screens the Orlun variant shows, in what order, and which node serves each. The
 * constructor fills screenFlow, where the name of a meta screen leads to a queue of screens; Setup
 * then registers the names on the bus. A queue only orders its screens: whether one appears is up
 * to its node, and a node that declines is passed by. Many screens are registered with
 * DecliningNode as a fallback, so the queues keep working whichever features supply their own
 * nodes.
 */
#include "navigation/orlun/orlun_screen_flow.h"

#include <any>
#include <string>
#include <utility>

#include "core/bus/event_bus.h"
#include "navigation/core/flow_nodes.h"
#include "navigation/core/screen_type.h"
#include "navigation/flows/basement_navigation_channel.h"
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

namespace Quenfold::Orlun {

namespace {

using namespace Navigation;
using QF = RAVazuruzud::QFNavigationChannel;
using OC = OrlunNavigationChannel;
using SP = SinglePlayerNavigationChannel;
using BC = BasementNavigationChannel;

}  // namespace

OrlunScreenFlow::OrlunScreenFlow() {
  const ScreenType S = ScreenType::Screen;
  // The order is the order of showing. OrlunScreen comes last because it leads into play:
  // OrlunNode opens the round queue as soon as it is attached, so anything placed after it would
  // have to wait behind the rounds.
  screenFlow[ScreenName<QF::ApplicationStartMetaScreen>()] = {
      QueueItem<QF::SplashScreenLoaderScreen>(S),
      QueueItem<QF::NaggingScreen>(S),
      QueueItem<QF::MyAccountScreen>(S, true),
      QueueItem<XPromoInterstitialScreen>(ScreenType::Modal, XPromoArgs{XPromoArgs::kInterstitialStartApp, true, {}}),
      QueueItem<QF::NewLeaderboardMenuScreen>(),
      QueueItem<BC::UpgradeScreen>(),
      QueueItem<OC::OrlunScreen>(S)};
  // One entry is enough for round after round, since OrlunNode opens this queue on attach and
  // again on each resume.
  screenFlow[ScreenName<OC::OrlunGameMetaScreen>()] = {QueueItem<OC::GameScreen>(S)};
  // OrlunTransitionRoundStartScreen is sixth of nine: the five prompts before it are dealt with
  // ahead of the hand-over into the round, and the treasure-hunt and detective-magic screens
  // follow it. Moving an entry across it changes on which side of the hand-over the entry appears.
  screenFlow[ScreenName<QF::GameStartMetaScreen>()] = {
      QueueItem<OC::FacebookSessionExpiredScreen>(), QueueItem<QF::RateUsScreen>(),
      QueueItem<OC::ReshuffleConversionScreen>(),    QueueItem<QF::DashboardEventPopupScreen>(),
      QueueItem<BC::TransitionPopup>(),              QueueItem<QF::OrlunTransitionRoundStartScreen>(),
      QueueItem<OC::TheTreasureHuntFTUEScreen>(),    QueueItem<OC::TheTreasureHuntClaimRewardScreen>(),
      QueueItem<OC::DetectiveMagicFTUEScreen>()};
  // GameOrlunNode opens this queue when the round ends. The welcome gift goes ahead of the
  // end-of-round transition and the leaderboard after it. The interstitial carries
  // kInterstitialAfterRound here, against kInterstitialStartApp in the start queue, so the two
  // occasions stay distinct.
  screenFlow[ScreenName<QF::GameEndMetaScreen>()] = {
      QueueItem<QF::WelcomeGiftScreen>(),
      QueueItem<QF::OrlunTransitionRoundEndScreen>(),
      QueueItem<OC::OrlunLeaderboardScreen>(),
      QueueItem<XPromoInterstitialScreen>(ScreenType::Modal, XPromoArgs{XPromoArgs::kInterstitialAfterRound, true, {}}),
      QueueItem<QF::NewLeaderboardMenuScreen>(),
      QueueItem<BC::UpgradeScreen>()};
  // The upsale gets its turn after the magic shop; if both nodes decline, the queue shows nothing.
  screenFlow[ScreenName<QF::MagicShopMetaScreen>()] = {QueueItem<QF::MagicShopScreen>(), QueueItem<QF::UpsaleShopScreen>()};
  // The same pair, in the same order, as in the middle of the game-start queue, so these popups
  // can also be requested apart from a round start.
  screenFlow[ScreenName<QF::DashboardEventPopupMetaScreen>()] = {QueueItem<QF::DashboardEventPopupScreen>(),
                                                              QueueItem<BC::TransitionPopup>()};
  screenFlow[ScreenName<BC::PowerShopMetaScreen>()] = {QueueItem<BC::PowerShopScreen>(), QueueItem<BC::SecondPowerShopScreen>()};
  // A queue of one, so that this shop is opened through a meta screen like the other shops.
  screenFlow[ScreenName<QF::NewGameShopMetaScreen>()] = {QueueItem<QF::NewGameShopScreen>()};
}

OrlunScreenFlow::~OrlunScreenFlow() = default;

void OrlunScreenFlow::Setup(Manager& /*nav*/, IEventBus& bus) {
  // Setup may run again on the same flow; clearing first keeps nodes of an earlier run from piling
  // up beside the new ones.
  nodes.Clear();
  // Factory::First, used for every registration here, lets a node supplied through the factory
  // take the screen; the class named in the line is the fallback.
  nodes.Register<OC::ApplicationRootScreen, OrlunRootNode>(bus, FlowNodes::Factory::First);
  // With void the name stands for a queue and has no node class. The eight void registrations from
  // here on match the eight queues of the constructor, so a new queue needs a line in both places.
  nodes.Register<QF::ApplicationStartMetaScreen, void>(bus, FlowNodes::Factory::First);
  nodes.Register<OC::OrlunGameMetaScreen, void>(bus, FlowNodes::Factory::First);
  nodes.Register<QF::MagicShopMetaScreen, void>(bus, FlowNodes::Factory::First);
  nodes.Register<QF::GameStartMetaScreen, void>(bus, FlowNodes::Factory::First);
  nodes.Register<QF::GameEndMetaScreen, void>(bus, FlowNodes::Factory::First);
  nodes.Register<QF::DashboardEventPopupMetaScreen, void>(bus, FlowNodes::Factory::First);
  nodes.Register<BC::PowerShopMetaScreen, void>(bus, FlowNodes::Factory::First);
  nodes.Register<QF::NewGameShopMetaScreen, void>(bus, FlowNodes::Factory::First);
  nodes.Register<QF::SplashScreenLoaderScreen, SplashScreenLoaderNode>(bus, FlowNodes::Factory::First);
  // The Orlun screen's and the menu bar's nodes come with the Orlun view; without them the screens decline.
  nodes.Register<OC::OrlunScreen, DecliningNode>(bus, FlowNodes::Factory::First);
  nodes.Register<QF::MenuBarScreen, DecliningNode>(bus, FlowNodes::Factory::First);
  // The detective-magic flow binds this same screen to DebugGameOrlunNode; the screen type stays
  // the same and only the node differs.
  nodes.Register<OC::GameScreen, GameOrlunNode>(bus, FlowNodes::Factory::First);
  // No condition is needed here, as the node's own IsValid turns the screen down after a forfeit.
  nodes.Register<QF::GameResultsScreen, GameResultsNode>(bus, FlowNodes::Factory::First);
  // The rate-us prompt comes with the Orlun view's node; without it the screen declines.
  nodes.Register<QF::RateUsScreen, DecliningNode>(bus, FlowNodes::Factory::First);
  // The intro slides come with the tutorial; without it the screen declines.
  nodes.Register<QF::FTUEScreen, DecliningNode>(bus, FlowNodes::Factory::First);
  // The new-version prompt comes with the app services, the leaderboards' screens with the leaderboards
  // and the Orlun, the events' screens with the events; without them the screens decline.
  nodes.Register<QF::NaggingScreen, DecliningNode>(bus, FlowNodes::Factory::First);
  nodes.Register<QF::NewLeaderboardMenuScreen, DecliningNode>(bus, FlowNodes::Factory::First);
  nodes.Register<OC::DetectiveMagicScreen, DecliningNode>(bus, FlowNodes::Factory::First);
  nodes.Register<OC::TheTreasureHuntClaimRewardScreen, DecliningNode>(bus, FlowNodes::Factory::First);
  nodes.Register<OC::ReshuffleConversionScreen, DecliningNode>(bus, FlowNodes::Factory::First);
  nodes.Register<OC::TheTreasureHuntFTUEScreen, DecliningNode>(bus, FlowNodes::Factory::First);
  // Last entry of the game-start queue, so declining it simply ends that queue.
  nodes.Register<OC::DetectiveMagicFTUEScreen, DecliningNode>(bus, FlowNodes::Factory::First);
  nodes.Register<OC::OrlunLeaderboardScreen, DecliningNode>(bus, FlowNodes::Factory::First);
  nodes.Register<QF::QuitMenuScreen, QuitMenuNode>(bus, FlowNodes::Factory::First);
  // The magic shop: the shops register its node.
  nodes.Register<QF::MagicShopScreen, DecliningNode>(bus, FlowNodes::Factory::First);
  nodes.Register<QF::NewGameShopScreen, DecliningNode>(bus, FlowNodes::Factory::First);
  nodes.Register<QF::UpsaleShopScreen, DecliningNode>(bus, FlowNodes::Factory::First);
  // The narrow-loss offer belongs to head-to-head rounds; a development build opens it from the debug menu.
  nodes.Register<QF::NarrowLossShopScreen, DecliningNode>(bus, FlowNodes::Factory::First);
  // The in-round offer: the shops register its node (a development build opens it from the debug menu).
  nodes.Register<QF::ConvertDuringRoundScreen, DecliningNode>(bus, FlowNodes::Factory::First);
  // The achievements come with the quests; without them the screen declines.
  nodes.Register<SP::AchievementScreen, DecliningNode>(bus, FlowNodes::Factory::First);
  nodes.Register<SP::MyAccountScreen, DecliningNode>(bus, FlowNodes::Factory::First);
  // Registered with a declining fallback instead of being left out: a name without a registration
  // is refused as unregistered, while a declining node is an ordinary answer.
  nodes.Register<QF::LostConnectionScreen, DecliningNode>(bus, FlowNodes::Factory::First);
  nodes.Register<QF::UniqueActiveSessionScreen, DecliningNode>(bus, FlowNodes::Factory::First);
  nodes.Register<SP::MyStatsScreen, DecliningNode>(bus, FlowNodes::Factory::First);
  nodes.Register<SP::SendUsFeedbackScreen, SendUsFeedbackNode>(bus, FlowNodes::Factory::First);
  nodes.Register<QF::GiftScreen, DecliningNode>(bus, FlowNodes::Factory::First);
  // First in the game-end queue; when it declines, the end-of-round transition is next.
  nodes.Register<QF::WelcomeGiftScreen, DecliningNode>(bus, FlowNodes::Factory::First);
  // One of the two game-start entries with a fallback that does not simply decline. With no
  // factory nodes, the queue passes the first four entries, asks BasementTransitionPopupNode, then
  // comes here, and passes the last three.
  nodes.Register<QF::OrlunTransitionRoundStartScreen, TournamentStartTransitionNode>(bus, FlowNodes::Factory::First);
  // With no factory nodes, this is the first entry of the game-end queue to be shown, since the
  // welcome gift before it declines.
  nodes.Register<QF::OrlunTransitionRoundEndScreen, TournamentEndTransitionNode>(bus, FlowNodes::Factory::First);
  nodes.Register<OC::ExtendedMenuScreen, ExtendedMenuNode>(bus, FlowNodes::Factory::First);
  // One registration serves both queues that list this popup, because nodes are found by screen
  // name and not by queue.
  nodes.Register<QF::DashboardEventPopupScreen, DecliningNode>(bus, FlowNodes::Factory::First);
  nodes.Register<OC::WelcomePackageScreen, DecliningNode>(bus, FlowNodes::Factory::First);
  nodes.Register<BC::InventoryScreen, BasementInventoryNode>(bus, FlowNodes::Factory::First);
  nodes.Register<BC::InventoryPopupScreen, BasementInventoryPopupNode>(bus, FlowNodes::Factory::First);
  nodes.Register<BC::ScrapsInfoPopupScreen, ScrapsInfoPopupNode>(bus, FlowNodes::Factory::First);
  // Also shared by two queues: it ends the game-end queue and stands just before OrlunScreen in
  // the start queue.
  nodes.Register<BC::UpgradeScreen, BasementUpgradeNode>(bus, FlowNodes::Factory::First);
  nodes.Register<OC::ExtendedSettingsScreen, ExtendedSettingsNode>(bus, FlowNodes::Factory::First);
  nodes.Register<BC::TransitionPopup, BasementTransitionPopupNode>(bus, FlowNodes::Factory::First);
  nodes.Register<BC::RewardScreen, BasementRewardNode>(bus, FlowNodes::Factory::First);
  nodes.Register<BC::PowerShopScreen, PowerShopNode>(bus, FlowNodes::Factory::First);
  // A screen type and node of its own, which lets the power-shop queue list the two shops one
  // after the other.
  nodes.Register<BC::SecondPowerShopScreen, SecondPowerShopNode>(bus, FlowNodes::Factory::First);
  nodes.Register<BC::TutorialPopup, BasementTutorialPopupNode>(bus, FlowNodes::Factory::First);
  // Heads the game-start queue, so with the fallback every round start moves straight on to the
  // rate-us entry.
  nodes.Register<OC::FacebookSessionExpiredScreen, DecliningNode>(bus, FlowNodes::Factory::First);
  // Until the cross-promotion client registers the interstitial, the queues pass it by.
  nodes.Register<XPromoInterstitialScreen, XPromoInterstitialNode>(bus, FlowNodes::Factory::First);
}

}  // namespace Quenfold::Orlun
