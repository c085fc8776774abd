/*
 * Holds two things for the navigation manager: a table from the name of each meta-screen to its
 * ordered queue, and the nodes behind the screens. The constructor fills the table, and a
 * QueueMeta entry in one queue points to another queue by name, so longer sequences are chained
 * from shorter ones. Setup fills the nodes, first with the registrations shared with QFScreenFlow
 * and then with this variant's own.
 */
#include "navigation/tournament/sdr1_screen_flow.h"

#include "core/bus/event_bus.h"
#include "navigation/core/flow_nodes.h"
#include "navigation/core/screen_type.h"
#include "navigation/flows/flow_queue.h"
#include "navigation/flows/orlun_navigation_channel.h"
#include "navigation/flows/qf_navigation_channel.h"
#include "navigation/flows/xpromo_interstitial_screen.h"
#include "navigation/nodes/feature_nodes.h"
#include "navigation/tournament/qf_screen_flow.h"

namespace Quenfold::RAVazuruzud {
namespace {

using namespace Navigation;
using QF = QFNavigationChannel;
using SP = Orlun::SinglePlayerNavigationChannel;
// Used by all seven registrations made directly in Setup, so changing it here moves them together.
constexpr FlowNodes::Factory kSedrinFactory = FlowNodes::Factory::First;

}  // namespace

SDR1ScreenFlow::SDR1ScreenFlow() {
  // S is passed for the splash, the practice game, the tournament round and the main menu; the
  // other items either name Modal or leave the type to QueueItem's default.
  const ScreenType S = ScreenType::Screen;
  // With the nested queues unfolded, the order from start-up is splash, the interstitial to the
  // practice game, then tournament start, shop, tree and round.
  screenFlow[ScreenName<QF::ApplicationStartMetaScreen>()] = {
      QueueItem<QF::SplashScreenLoaderScreen>(S), QueueMeta<QF::TournamentBeforeMetaScreen>(),
      QueueMeta<QF::TournamentMetaScreen>()};
  // The main menu's queue sits in the middle of this one, so the quests, FTUE and practice screens
  // come after the menu and not before it.
  screenFlow[ScreenName<QF::TournamentBeforeMetaScreen>()] = {
      QueueItem<XPromoInterstitialScreen>(ScreenType::Modal, XPromoArgs{XPromoArgs::kInterstitialBeforeNagging, true, {}}),
      QueueItem<QF::NaggingScreen>(),
      QueueItem<QF::LeaderboardRewardScreen>(),
      QueueMeta<QF::MainMenuMetaScreen>(),
      QueueItem<QF::QuestsScreen>(),
      QueueItem<QF::FTUEScreen>(),
      QueueItem<QF::PracticeGameScreen>(S)};
  screenFlow[ScreenName<QF::AfterWinTournamentMetaScreen>()] = {QueueMeta<QF::TournamentMetaScreen>()};
  screenFlow[ScreenName<QF::AfterLoseTournamentMetaScreen>()] = {
      QueueItem<QF::WelcomeGiftScreen>(), QueueItem<QF::RateUsScreen>(), QueueItem<QF::LeaderboardRewardScreen>(),
      QueueItem<QF::LeaderboardTournamentScreen>(), QueueMeta<QF::TournamentMetaScreen>()};
  // The main menu's leaderboard button: the tournament leaderboard without its rank-up animation.
  screenFlow[ScreenName<QF::AfterMenuLeaderboardMetaScreen>()] = {
      QueueItem<QF::LeaderboardRewardScreen>(), QueueItem<QF::LeaderboardTournamentScreen>(ScreenType::Modal, true),
      QueueMeta<QF::TournamentMetaScreen>()};
  // Five queues end by pointing here, and this one holds plain items only, so each chain ends. A
  // QueueMeta back to one of those queues would turn the table into a loop.
  screenFlow[ScreenName<QF::TournamentMetaScreen>()] = {
      QueueItem<QF::TournamentStartScreen>(), QueueItem<QF::KeepMultiplierShopScreen>(),
      QueueItem<QF::TournamentTreeScreen>(), QueueItem<QF::TournamentRoundScreen>(S)};
  screenFlow[ScreenName<QF::TournamentWinMetaScreen>()] = {
      QueueItem<QF::TournamentTreeEndTransitionScreen>(), QueueItem<QF::TournamentWinTransitionScreen>(),
      QueueItem<QF::LeaderboardRewardScreen>(), QueueItem<QF::LeaderboardTournamentScreen>(),
      QueueMeta<QF::TournamentMetaScreen>()};
  // Unlike the win queue, this one does not lead on to TournamentMetaScreen; after a loss,
  // AfterLoseTournamentMetaScreen is the queue that does.
  screenFlow[ScreenName<QF::TournamentLoseMetaScreen>()] = {QueueItem<QF::LeaderboardTournamentScreen>()};
  screenFlow[ScreenName<QF::MagicShopMetaScreen>()] = {QueueItem<QF::MagicShopScreen>()};
  screenFlow[ScreenName<QF::GameStartMetaScreen>()] = {QueueItem<QF::GameStartScreen>()};
  screenFlow[ScreenName<QF::GameEndMetaScreen>()] = {
      QueueItem<QF::FourKingsAnimationScreen>(), QueueItem<QF::GameResultsScreen>(), QueueItem<QF::WelcomeGiftScreen>(),
      QueueItem<QF::RateUsScreen>(), QueueItem<QF::AfterPracticeScreen>()};
  // The last step of TournamentMetaScreen on its own, without the start, shop and tree screens.
  screenFlow[ScreenName<QF::TournamentNoTreeMetaScreen>()] = {QueueItem<QF::TournamentRoundScreen>(S)};
  screenFlow[ScreenName<QF::MainMenuMetaScreen>()] = {QueueItem<QF::WelcomeGiftScreen>(),
                                                     QueueItem<QF::MainMenuScreen>(S)};
}

SDR1ScreenFlow::~SDR1ScreenFlow() = default;

void SDR1ScreenFlow::Setup(Manager& /*nav*/, IEventBus& bus) {
  // Emptied first, so a repeated Setup does not register on top of the earlier nodes.
  nodes.Clear();
  QFScreenFlow::RegisterTournamentScreens(nodes, bus, QFScreenFlow::Variant::Sedrin);
  // The menus, the shops and the leaderboards register their nodes with the node factory.
  nodes.Register<SP::SettingsScreen, DecliningNode>(bus, kSedrinFactory);
  // One registration serves three queues: after a lost tournament, at the end of a game and ahead
  // of the main menu.
  nodes.Register<QF::WelcomeGiftScreen, DecliningNode>(bus, kSedrinFactory);
  nodes.Register<QF::LeaderboardTournamentScreen, DecliningNode>(bus, kSedrinFactory);
  // No queue in the constructor holds this screen; like the settings, feedback and dashboard popup
  // screens, it has only a node here.
  nodes.Register<Orlun::OrlunNavigationChannel::WelcomePackageScreen, DecliningNode>(bus, kSedrinFactory);
  nodes.Register<QF::KeepMultiplierShopScreen, DecliningNode>(bus, kSedrinFactory);
  nodes.Register<SP::SendUsFeedbackScreen, SendUsFeedbackNode>(bus, kSedrinFactory);
  nodes.Register<QF::DashboardEventPopupScreen, DecliningNode>(bus, kSedrinFactory);
}

}  // namespace Quenfold::RAVazuruzud
