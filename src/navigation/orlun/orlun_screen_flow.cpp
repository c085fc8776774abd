#include "navigation/orlun/orlun_screen_flow.h"

#include <any>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/util/type_name.h"
#include "navigation/core/screen_type.h"
#include "navigation/flows/basement_navigation_channel.h"
#include "navigation/flows/orlun_navigation_channel.h"
#include "navigation/core/node_factory.h"
#include "navigation/flows/qf_navigation_channel.h"
#include "navigation/orlun/orlun_root_node.h"
#include "navigation/flows/xpromo_interstitial_screen.h"
#include "navigation/nodes/feature_nodes.h"
#include "navigation/nodes/extended_menu_nodes.h"
#include "navigation/nodes/game_orlun_node.h"
#include "navigation/nodes/tournament_transition_nodes.h"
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
  auto registerNode = [&]<class Screen, class NodeType>() {
    Node* node = nullptr;
    if constexpr (!std::is_same_v<NodeType, void>) {
      // A node built by a later subsystem takes the place of the one named here.
      std::unique_ptr<Node> made = NodeFactory::Create(NameOf<Screen>());
      if (!made) made = std::make_unique<NodeType>();
      node = nodes.emplace_back(std::move(made)).get();
    }
    bus.Publish(std::make_shared<StickyChannel::RegisterNode>(NameOf<Screen>(), node));
  };
  nodes.clear();
  registerNode.operator()<OC::ApplicationRootScreen, OrlunRootNode>();
  registerNode.operator()<QF::ApplicationStartMetaScreen, void>();
  registerNode.operator()<OC::OrlunGameMetaScreen, void>();
  registerNode.operator()<QF::MagicShopMetaScreen, void>();
  registerNode.operator()<QF::GameStartMetaScreen, void>();
  registerNode.operator()<QF::GameEndMetaScreen, void>();
  registerNode.operator()<QF::DashboardEventPopupMetaScreen, void>();
  registerNode.operator()<BC::PowerShopMetaScreen, void>();
  registerNode.operator()<QF::NewGameShopMetaScreen, void>();
  registerNode.operator()<QF::SplashScreenLoaderScreen, SplashScreenLoaderNode>();
  // The Orlun screen's and the menu bar's nodes come with the Orlun view; without them the screens decline.
  registerNode.operator()<OC::OrlunScreen, DecliningNode>();
  registerNode.operator()<QF::MenuBarScreen, DecliningNode>();
  registerNode.operator()<OC::GameScreen, GameOrlunNode>();
  registerNode.operator()<QF::GameResultsScreen, GameResultsNode>();
  // The rate-us prompt comes with the Orlun view's node; without it the screen declines.
  registerNode.operator()<QF::RateUsScreen, DecliningNode>();
  registerNode.operator()<QF::FTUEScreen, FTUENode>();
  registerNode.operator()<QF::NaggingScreen, NaggingScreenNode>();
  registerNode.operator()<QF::NewLeaderboardMenuScreen, NewLeaderboardMenuNode>();
  registerNode.operator()<OC::DetectiveMagicScreen, DetectiveMagicNode>();
  registerNode.operator()<OC::TheTreasureHuntClaimRewardScreen, TheTreasureHuntClaimRewardNode>();
  registerNode.operator()<OC::ReshuffleConversionScreen, ReshuffleConversionNode>();
  registerNode.operator()<OC::TheTreasureHuntFTUEScreen, TheTreasureHuntFTUENode>();
  registerNode.operator()<OC::DetectiveMagicFTUEScreen, DetectiveMagicFTUENode>();
  registerNode.operator()<OC::OrlunLeaderboardScreen, OrlunLeaderboardNode>();
  registerNode.operator()<QF::QuitMenuScreen, QuitMenuNode>();
  registerNode.operator()<QF::MagicShopScreen, MagicShopNode>();
  registerNode.operator()<QF::NewGameShopScreen, NewGameShopNode>();
  registerNode.operator()<QF::UpsaleShopScreen, UpsaleShopNode>();
  registerNode.operator()<SP::AchievementScreen, AchievementNode>();
  registerNode.operator()<SP::MyAccountScreen, MyAccountNode>();
  registerNode.operator()<QF::LostConnectionScreen, LostConnectionNode>();
  registerNode.operator()<QF::UniqueActiveSessionScreen, UniqueActiveSessionNode>();
  registerNode.operator()<SP::MyStatsScreen, MyStatsNode>();
  registerNode.operator()<SP::SendUsFeedbackScreen, SendUsFeedbackNode>();
  registerNode.operator()<QF::GiftScreen, GiftModalNode>();
  registerNode.operator()<QF::WelcomeGiftScreen, WelcomeGiftModalNode>();
  registerNode.operator()<QF::OrlunTransitionRoundStartScreen, TournamentStartTransitionNode>();
  registerNode.operator()<QF::OrlunTransitionRoundEndScreen, TournamentEndTransitionNode>();
  registerNode.operator()<OC::ExtendedMenuScreen, ExtendedMenuNode>();
  registerNode.operator()<QF::DashboardEventPopupScreen, DashboardEventPopupNode>();
  registerNode.operator()<OC::WelcomePackageScreen, WelcomePackageNode>();
  registerNode.operator()<BC::InventoryScreen, BasementInventoryNode>();
  registerNode.operator()<BC::InventoryPopupScreen, BasementInventoryPopupNode>();
  registerNode.operator()<BC::ScrapsInfoPopupScreen, ScrapsInfoPopupNode>();
  registerNode.operator()<BC::UpgradeScreen, BasementUpgradeNode>();
  registerNode.operator()<OC::ExtendedSettingsScreen, ExtendedSettingsNode>();
  registerNode.operator()<BC::TransitionPopup, BasementTransitionPopupNode>();
  registerNode.operator()<BC::RewardScreen, BasementRewardNode>();
  registerNode.operator()<BC::PowerShopScreen, PowerShopNode>();
  registerNode.operator()<BC::SecondPowerShopScreen, SecondPowerShopNode>();
  registerNode.operator()<BC::TutorialPopup, BasementTutorialPopupNode>();
  registerNode.operator()<OC::FacebookSessionExpiredScreen, FacebookSessionExpiredNode>();
  // Until the cross-promotion client registers the interstitial, the queues pass it by.
  registerNode.operator()<XPromoInterstitialScreen, XPromoInterstitialNode>();
}

}  // namespace Quenfold::Orlun
