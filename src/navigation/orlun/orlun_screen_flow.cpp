#include "navigation/orlun/orlun_screen_flow.h"

#include <any>
#include <string>
#include <typeinfo>
#include <utility>

#include "core/bus/event_bus.h"
#include "core/util/type_name.h"
#include "navigation/core/flow_nodes.h"
#include "navigation/core/screen_type.h"
#include "navigation/flows/basement_navigation_channel.h"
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

template <class Screen>
std::shared_ptr<QFScreen> Item(ScreenType type = ScreenType::Modal, std::any args = {}) {
  // A screen whose parameterless form is a meta-screen is queued through its typed form, as a
  // plain screen of the layer.
  if constexpr (std::is_constructible_v<Screen, ScreenType, std::any>) {
    return std::make_shared<Screen>(type, std::move(args));
  } else {
    auto screen = std::make_shared<Screen>();
    screen->screenType = type;
    screen->args = std::move(args);
    return screen;
  }
}

template <class Screen>
std::string NameOf() {
  return ShortTypeName(typeid(Screen));
}

}  // namespace

OrlunScreenFlow::OrlunScreenFlow() {
  const ScreenType S = ScreenType::Screen;
  screenFlow[NameOf<QF::ApplicationStartMetaScreen>()] = {
      Item<QF::SplashScreenLoaderScreen>(S),
      Item<QF::NaggingScreen>(S),
      Item<QF::MyAccountScreen>(S, true),
      Item<XPromoInterstitialScreen>(ScreenType::Modal, XPromoArgs{XPromoArgs::kInterstitialStartApp, true, {}}),
      Item<QF::NewLeaderboardMenuScreen>(),
      Item<BC::UpgradeScreen>(),
      Item<OC::OrlunScreen>(S)};
  screenFlow[NameOf<OC::OrlunGameMetaScreen>()] = {Item<OC::GameScreen>(S)};
  screenFlow[NameOf<QF::GameStartMetaScreen>()] = {
      Item<OC::FacebookSessionExpiredScreen>(), Item<QF::RateUsScreen>(),
      Item<OC::ReshuffleConversionScreen>(),    Item<QF::DashboardEventPopupScreen>(),
      Item<BC::TransitionPopup>(),              Item<QF::OrlunTransitionRoundStartScreen>(),
      Item<OC::TheTreasureHuntFTUEScreen>(),    Item<OC::TheTreasureHuntClaimRewardScreen>(),
      Item<OC::DetectiveMagicFTUEScreen>()};
  screenFlow[NameOf<QF::GameEndMetaScreen>()] = {
      Item<QF::WelcomeGiftScreen>(),
      Item<QF::OrlunTransitionRoundEndScreen>(),
      Item<OC::OrlunLeaderboardScreen>(),
      Item<XPromoInterstitialScreen>(ScreenType::Modal, XPromoArgs{XPromoArgs::kInterstitialAfterRound, true, {}}),
      Item<QF::NewLeaderboardMenuScreen>(),
      Item<BC::UpgradeScreen>()};
  screenFlow[NameOf<QF::MagicShopMetaScreen>()] = {Item<QF::MagicShopScreen>(), Item<QF::UpsaleShopScreen>()};
  screenFlow[NameOf<QF::DashboardEventPopupMetaScreen>()] = {Item<QF::DashboardEventPopupScreen>(),
                                                              Item<BC::TransitionPopup>()};
  screenFlow[NameOf<BC::PowerShopMetaScreen>()] = {Item<BC::PowerShopScreen>(), Item<BC::SecondPowerShopScreen>()};
  screenFlow[NameOf<QF::NewGameShopMetaScreen>()] = {Item<QF::NewGameShopScreen>()};
}

OrlunScreenFlow::~OrlunScreenFlow() = default;

void OrlunScreenFlow::Setup(Manager& /*nav*/, IEventBus& bus) {
  nodes.Clear();
  nodes.Register<OC::ApplicationRootScreen, OrlunRootNode>(bus, FlowNodes::Factory::First);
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
  nodes.Register<OC::GameScreen, GameOrlunNode>(bus, FlowNodes::Factory::First);
  nodes.Register<QF::GameResultsScreen, GameResultsNode>(bus, FlowNodes::Factory::First);
  // The rate-us prompt comes with the Orlun view's node; without it the screen declines.
  nodes.Register<QF::RateUsScreen, DecliningNode>(bus, FlowNodes::Factory::First);
  // The intro slides come with the tutorial; without it the screen declines.
  nodes.Register<QF::FTUEScreen, DecliningNode>(bus, FlowNodes::Factory::First);
  nodes.Register<QF::NaggingScreen, NaggingScreenNode>(bus, FlowNodes::Factory::First);
  nodes.Register<QF::NewLeaderboardMenuScreen, NewLeaderboardMenuNode>(bus, FlowNodes::Factory::First);
  nodes.Register<OC::DetectiveMagicScreen, DecliningNode>(bus, FlowNodes::Factory::First);
  nodes.Register<OC::TheTreasureHuntClaimRewardScreen, DecliningNode>(bus, FlowNodes::Factory::First);
  nodes.Register<OC::ReshuffleConversionScreen, ReshuffleConversionNode>(bus, FlowNodes::Factory::First);
  nodes.Register<OC::TheTreasureHuntFTUEScreen, DecliningNode>(bus, FlowNodes::Factory::First);
  nodes.Register<OC::DetectiveMagicFTUEScreen, DecliningNode>(bus, FlowNodes::Factory::First);
  nodes.Register<OC::OrlunLeaderboardScreen, OrlunLeaderboardNode>(bus, FlowNodes::Factory::First);
  nodes.Register<QF::QuitMenuScreen, QuitMenuNode>(bus, FlowNodes::Factory::First);
  // The magic shop: the shops register its node.
  nodes.Register<QF::MagicShopScreen, DecliningNode>(bus, FlowNodes::Factory::First);
  nodes.Register<QF::NewGameShopScreen, NewGameShopNode>(bus, FlowNodes::Factory::First);
  nodes.Register<QF::UpsaleShopScreen, UpsaleShopNode>(bus, FlowNodes::Factory::First);
  // The in-round offer: the shops register its node (a development build opens it from the debug menu).
  nodes.Register<QF::ConvertDuringRoundScreen, DecliningNode>(bus, FlowNodes::Factory::First);
  nodes.Register<SP::AchievementScreen, AchievementNode>(bus, FlowNodes::Factory::First);
  nodes.Register<SP::MyAccountScreen, MyAccountNode>(bus, FlowNodes::Factory::First);
  nodes.Register<QF::LostConnectionScreen, LostConnectionNode>(bus, FlowNodes::Factory::First);
  nodes.Register<QF::UniqueActiveSessionScreen, UniqueActiveSessionNode>(bus, FlowNodes::Factory::First);
  nodes.Register<SP::MyStatsScreen, MyStatsNode>(bus, FlowNodes::Factory::First);
  nodes.Register<SP::SendUsFeedbackScreen, SendUsFeedbackNode>(bus, FlowNodes::Factory::First);
  nodes.Register<QF::GiftScreen, GiftModalNode>(bus, FlowNodes::Factory::First);
  nodes.Register<QF::WelcomeGiftScreen, WelcomeGiftModalNode>(bus, FlowNodes::Factory::First);
  nodes.Register<QF::OrlunTransitionRoundStartScreen, TournamentStartTransitionNode>(bus, FlowNodes::Factory::First);
  nodes.Register<QF::OrlunTransitionRoundEndScreen, TournamentEndTransitionNode>(bus, FlowNodes::Factory::First);
  nodes.Register<OC::ExtendedMenuScreen, ExtendedMenuNode>(bus, FlowNodes::Factory::First);
  nodes.Register<QF::DashboardEventPopupScreen, DecliningNode>(bus, FlowNodes::Factory::First);
  nodes.Register<OC::WelcomePackageScreen, WelcomePackageNode>(bus, FlowNodes::Factory::First);
  nodes.Register<BC::InventoryScreen, BasementInventoryNode>(bus, FlowNodes::Factory::First);
  nodes.Register<BC::InventoryPopupScreen, BasementInventoryPopupNode>(bus, FlowNodes::Factory::First);
  nodes.Register<BC::ScrapsInfoPopupScreen, ScrapsInfoPopupNode>(bus, FlowNodes::Factory::First);
  nodes.Register<BC::UpgradeScreen, BasementUpgradeNode>(bus, FlowNodes::Factory::First);
  nodes.Register<OC::ExtendedSettingsScreen, ExtendedSettingsNode>(bus, FlowNodes::Factory::First);
  nodes.Register<BC::TransitionPopup, BasementTransitionPopupNode>(bus, FlowNodes::Factory::First);
  nodes.Register<BC::RewardScreen, BasementRewardNode>(bus, FlowNodes::Factory::First);
  nodes.Register<BC::PowerShopScreen, PowerShopNode>(bus, FlowNodes::Factory::First);
  nodes.Register<BC::SecondPowerShopScreen, SecondPowerShopNode>(bus, FlowNodes::Factory::First);
  nodes.Register<BC::TutorialPopup, BasementTutorialPopupNode>(bus, FlowNodes::Factory::First);
  nodes.Register<OC::FacebookSessionExpiredScreen, DecliningNode>(bus, FlowNodes::Factory::First);
  // Until the cross-promotion client registers the interstitial, the queues pass it by.
  nodes.Register<XPromoInterstitialScreen, XPromoInterstitialNode>(bus, FlowNodes::Factory::First);
}

}  // namespace Quenfold::Orlun
