/*
 * Declares the screen types of the Orlun game and of the single-player menus. The two channel
 * structs serve as scopes for the names: the screens are nested in them but derive from
 * RootScreen, MetaScreen or PlainScreen, not from the channel. Flows register a node for such a
 * type, and an instance is opened by publishing it in NavigationChannel::Open.
 */
#pragma once

#include "core/bus/game_event.h"
#include "navigation/core/qf_screen.h"
#include "navigation/flows/catalogue_screen.h"

namespace Quenfold::Orlun {

// The screens of the Orlun game, its events, menus and offers.
struct OrlunNavigationChannel : GameEvent {
  // A new screen needs a line here as well as a definition below, since C++ accepts an
  // out-of-class definition only for a nested type that is already declared.
  struct ApplicationRootScreen;
  struct OrlunGameMetaScreen;
  struct OrlunScreen;
  struct GameScreen;
  struct ProfileMenuScreen;
  struct DetectiveMagicScreen;
  struct DetectiveMagicFTUEScreen;
  struct TheTreasureHuntFTUEScreen;
  struct TheTreasureHuntClaimRewardScreen;
  struct OrlunLeaderboardScreen;
  struct ExtendedMenuScreen;
  struct ExtendedSettingsScreen;
  struct WelcomePackageScreen;
  struct FacebookSessionExpiredScreen;
  struct ReshuffleConversionScreen;
};

// The root screen of the Orlun, Cravel and detective-magic flows.
struct OrlunNavigationChannel::ApplicationRootScreen : RootScreen {};
// Always a meta-screen: a round of the Orlun game.
struct OrlunNavigationChannel::OrlunGameMetaScreen : MetaScreen {
  // MetaScreen's other constructors are not inherited, so no layer can be passed here, unlike with
  // DashboardEventPopupMetaScreen in the main catalogue.
  OrlunGameMetaScreen() = default;
};
// Inheriting the base's constructors lets the caller choose the layer, as in
// SettingsScreen(ScreenType::Modal). Without the using line only the implicit default form would
// be left. The plain screens below follow the same pattern.
struct OrlunNavigationChannel::OrlunScreen : PlainScreen {
  using PlainScreen::PlainScreen;
};
struct OrlunNavigationChannel::GameScreen : PlainScreen {
  using PlainScreen::PlainScreen;
};
struct OrlunNavigationChannel::ProfileMenuScreen : PlainScreen {
  using PlainScreen::PlainScreen;
};
struct OrlunNavigationChannel::DetectiveMagicScreen : PlainScreen {
  using PlainScreen::PlainScreen;
};
struct OrlunNavigationChannel::DetectiveMagicFTUEScreen : PlainScreen {
  using PlainScreen::PlainScreen;
};
struct OrlunNavigationChannel::TheTreasureHuntFTUEScreen : PlainScreen {
  using PlainScreen::PlainScreen;
};
struct OrlunNavigationChannel::TheTreasureHuntClaimRewardScreen : PlainScreen {
  using PlainScreen::PlainScreen;
};
struct OrlunNavigationChannel::OrlunLeaderboardScreen : PlainScreen {
  using PlainScreen::PlainScreen;
};
struct OrlunNavigationChannel::ExtendedMenuScreen : PlainScreen {
  using PlainScreen::PlainScreen;
};
struct OrlunNavigationChannel::ExtendedSettingsScreen : PlainScreen {
  using PlainScreen::PlainScreen;
};
struct OrlunNavigationChannel::WelcomePackageScreen : PlainScreen {
  using PlainScreen::PlainScreen;
};
struct OrlunNavigationChannel::FacebookSessionExpiredScreen : PlainScreen {
  using PlainScreen::PlainScreen;
};
struct OrlunNavigationChannel::ReshuffleConversionScreen : PlainScreen {
  using PlainScreen::PlainScreen;
};

// Settings, achievements, account, statistics and feedback. Four of these share their names with
// screens of the main catalogue, and each such pair is one screen.
struct SinglePlayerNavigationChannel : GameEvent {
  // The one name of these five that the main catalogue does not have.
  struct SettingsScreen;
  struct AchievementScreen;
  struct MyAccountScreen;
  struct MyStatsScreen;
  struct SendUsFeedbackScreen;
};

// The main menu scene registers DecliningNode for this type and opens it as a Modal over the menu
// when launched with floor 2.
struct SinglePlayerNavigationChannel::SettingsScreen : PlainScreen {
  using PlainScreen::PlainScreen;
};
struct SinglePlayerNavigationChannel::AchievementScreen : PlainScreen {
  using PlainScreen::PlainScreen;
};
// A separate C++ type from QFNavigationChannel::MyAccountScreen, which derives from QFScreen
// directly and spells out its constructors. Templates such as FlowNodes::Register see two types,
// even though the short names match.
struct SinglePlayerNavigationChannel::MyAccountScreen : PlainScreen {
  using PlainScreen::PlainScreen;
};
struct SinglePlayerNavigationChannel::MyStatsScreen : PlainScreen {
  using PlainScreen::PlainScreen;
};
struct SinglePlayerNavigationChannel::SendUsFeedbackScreen : PlainScreen {
  using PlainScreen::PlainScreen;
};

}  // namespace Quenfold::Orlun
