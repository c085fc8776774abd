/*
 * Gives each screen its own type, so that flows can name screens in templates: FlowNodes::Register
 * ties a type to a node, QueueItem and QueueMeta build queue entries, and ScreenName derives the
 * key of a queue. The base decides the kind: RootScreen, MetaScreen for an entry that stands for a
 * queue of its own, PlainScreen for a screen shown as itself, or QFScreen where the struct passes
 * the meta flag on its own. The constructors matter as much, because QueueItem tests them at
 * compile time to choose how it builds a screen.
 */
#pragma once

#include <any>
#include <utility>

#include "core/bus/game_event.h"
#include "navigation/core/qf_screen.h"
#include "navigation/flows/catalogue_screen.h"

namespace Quenfold::RAVazuruzud {

// The main screen catalogue: one class a screen. A class names its screen, says whether it is a
// meta-screen and which layer it opens on; screens carry no behaviour.
struct QFNavigationChannel : GameEvent {
  // The nested types are only declared here and stay incomplete until their definitions below.
  // Adding a screen takes both parts.
  struct ApplicationRoot;
  struct ApplicationStartMetaScreen;
  struct TournamentBeforeMetaScreen;
  struct XpromoMetaScreen;
  struct TournamentMetaScreen;
  struct TournamentWinMetaScreen;
  struct TournamentLoseMetaScreen;
  struct MagicShopMetaScreen;
  struct GameStartMetaScreen;
  struct GameEndMetaScreen;
  struct TournamentNoTreeMetaScreen;
  struct MainMenuMetaScreen;
  struct AfterWinTournamentMetaScreen;
  struct AfterLoseTournamentMetaScreen;
  struct AfterMenuLeaderboardMetaScreen;
  struct DashboardEventPopupMetaScreen;
  struct NewGameShopMetaScreen;
  // From here on come the screens that flows queue as plain ones. OrlunTransitionRoundEndScreen
  // and OrlunTransitionRoundStartScreen have a meta form too, chosen by the constructor.
  struct TournamentStartScreen;
  struct TournamentRoundScreen;
  struct GameStartScreen;
  struct GameResultsScreen;
  struct TournamentCooldownScreen;
  struct TournamentTreeScreen;
  struct TournamentTreeEndTransitionScreen;
  struct MagicShopScreen;
  struct NarrowLossShopScreen;
  struct TournamentWinScreen;
  struct TournamentWinTransitionScreen;
  struct LeaderboardWinScreen;
  struct LeaderboardLoseScreen;
  struct FacebookExampleScreen;
  struct MainMenuScreen;
  struct NaggingScreen;
  struct LeaderboardRewardScreen;
  struct RateUsScreen;
  struct FTUEScreen;
  struct PracticeGameScreen;
  struct AfterPracticeScreen;
  struct FTUEScreenAfterFTUE;
  struct SplashScreenLoaderScreen;
  struct FourKingsAnimationScreen;
  struct QuestsScreen;
  struct DebugModalScreen;
  struct QuitScreen;
  struct QuitMenuScreen;
  struct ConvertDuringRoundScreen;
  struct QuestsV2Screen;
  struct AchievementScreen;
  struct MyStatsScreen;
  struct SendUsFeedbackScreen;
  struct NewGameShopScreen;
  struct UpsaleShopScreen;
  struct NewGameMenuScreen;
  struct NewLeaderboardMenuScreen;
  struct MenuBarScreen;
  struct ReshuffleShopScreen;
  struct SecondNewGameShopScreen;
  struct DashboardEventPopupScreen;
  struct LeaderboardTournamentScreen;
  struct LostConnectionScreen;
  struct MyAccountScreen;
  struct UniqueActiveSessionScreen;
  struct GiftScreen;
  struct WelcomeGiftScreen;
  struct OrlunTransitionRoundEndScreen;
  struct OrlunTransitionRoundStartScreen;
  struct KeepMultiplierShopScreen;
};

// The root screen of the tournament flows.
struct QFNavigationChannel::ApplicationRoot : RootScreen {};

// These meta-screens do not inherit MetaScreen's constructors, so they are built without a layer
// or arguments, which is how QueueMeta builds them.
struct QFNavigationChannel::ApplicationStartMetaScreen : MetaScreen {};
struct QFNavigationChannel::TournamentBeforeMetaScreen : MetaScreen {};
struct QFNavigationChannel::XpromoMetaScreen : MetaScreen {};
struct QFNavigationChannel::TournamentMetaScreen : MetaScreen {};
struct QFNavigationChannel::TournamentWinMetaScreen : MetaScreen {};
struct QFNavigationChannel::TournamentLoseMetaScreen : MetaScreen {};
// SceneMagicShop registers this with void in place of a node type and keys its queue by the
// literal "MagicShopMetaScreen". ScreenName follows a renamed struct, but that string would not,
// so change the two together.
struct QFNavigationChannel::MagicShopMetaScreen : MetaScreen {};
struct QFNavigationChannel::GameStartMetaScreen : MetaScreen {};
struct QFNavigationChannel::GameEndMetaScreen : MetaScreen {};
// ManagerStarter opens this for start value 6, TournamentNoTree.
struct QFNavigationChannel::TournamentNoTreeMetaScreen : MetaScreen {};
struct QFNavigationChannel::MainMenuMetaScreen : MetaScreen {};
struct QFNavigationChannel::AfterWinTournamentMetaScreen : MetaScreen {};
struct QFNavigationChannel::AfterLoseTournamentMetaScreen : MetaScreen {};
struct QFNavigationChannel::AfterMenuLeaderboardMetaScreen : MetaScreen {};
// A meta-screen on whatever layer it is opened on.
struct QFNavigationChannel::DashboardEventPopupMetaScreen : MetaScreen {
  using MetaScreen::MetaScreen;
};
struct QFNavigationChannel::NewGameShopMetaScreen : MetaScreen {};

// The inherited constructors allow both a screen without a layer and one with it, for example
// TournamentWinScreen(ScreenType::Modal). The same holds for the PlainScreen structs that follow.
struct QFNavigationChannel::TournamentStartScreen : PlainScreen {
  using PlainScreen::PlainScreen;
};
struct QFNavigationChannel::TournamentRoundScreen : PlainScreen {
  using PlainScreen::PlainScreen;
};
struct QFNavigationChannel::GameStartScreen : PlainScreen {
  using PlainScreen::PlainScreen;
};
struct QFNavigationChannel::GameResultsScreen : PlainScreen {
  using PlainScreen::PlainScreen;
};
// ManagerStarter builds this one without a layer, although its start value is named
// TournamentCooldownModal, and publishes the cooldown's start time just before opening it.
struct QFNavigationChannel::TournamentCooldownScreen : PlainScreen {
  using PlainScreen::PlainScreen;
};
struct QFNavigationChannel::TournamentTreeScreen : PlainScreen {
  using PlainScreen::PlainScreen;
};
struct QFNavigationChannel::TournamentTreeEndTransitionScreen : PlainScreen {
  using PlainScreen::PlainScreen;
};
// The shop itself, as opposed to MagicShopMetaScreen. SceneMagicShop queues it as a Modal, as the
// sole entry of that meta-screen.
struct QFNavigationChannel::MagicShopScreen : PlainScreen {
  using PlainScreen::PlainScreen;
};
struct QFNavigationChannel::NarrowLossShopScreen : PlainScreen {
  using PlainScreen::PlainScreen;
};
struct QFNavigationChannel::TournamentWinScreen : PlainScreen {
  using PlainScreen::PlainScreen;
};
struct QFNavigationChannel::TournamentWinTransitionScreen : PlainScreen {
  using PlainScreen::PlainScreen;
};
struct QFNavigationChannel::LeaderboardWinScreen : PlainScreen {
  using PlainScreen::PlainScreen;
};
struct QFNavigationChannel::LeaderboardLoseScreen : PlainScreen {
  using PlainScreen::PlainScreen;
};
struct QFNavigationChannel::FacebookExampleScreen : PlainScreen {
  using PlainScreen::PlainScreen;
};
// The main menu scene opens this without a layer and registers MainMenuNode for it.
struct QFNavigationChannel::MainMenuScreen : PlainScreen {
  using PlainScreen::PlainScreen;
};
struct QFNavigationChannel::NaggingScreen : PlainScreen {
  using PlainScreen::PlainScreen;
};
struct QFNavigationChannel::LeaderboardRewardScreen : PlainScreen {
  using PlainScreen::PlainScreen;
};
struct QFNavigationChannel::RateUsScreen : PlainScreen {
  using PlainScreen::PlainScreen;
};
struct QFNavigationChannel::FTUEScreen : PlainScreen {
  using PlainScreen::PlainScreen;
};
// Opened directly by ManagerStarter for start value 7, with no layer given.
struct QFNavigationChannel::PracticeGameScreen : PlainScreen {
  using PlainScreen::PlainScreen;
};
struct QFNavigationChannel::AfterPracticeScreen : PlainScreen {
  using PlainScreen::PlainScreen;
};
struct QFNavigationChannel::FTUEScreenAfterFTUE : PlainScreen {
  using PlainScreen::PlainScreen;
};
struct QFNavigationChannel::SplashScreenLoaderScreen : PlainScreen {
  using PlainScreen::PlainScreen;
};
struct QFNavigationChannel::FourKingsAnimationScreen : PlainScreen {
  using PlainScreen::PlainScreen;
};
struct QFNavigationChannel::QuestsScreen : PlainScreen {
  using PlainScreen::PlainScreen;
};
struct QFNavigationChannel::DebugModalScreen : PlainScreen {
  using PlainScreen::PlainScreen;
};
struct QFNavigationChannel::QuitScreen : PlainScreen {
  using PlainScreen::PlainScreen;
};
// Has a type of its own beside QuitScreen; the main menu scene ties QuitMenuNode to this one.
struct QFNavigationChannel::QuitMenuScreen : PlainScreen {
  using PlainScreen::PlainScreen;
};
struct QFNavigationChannel::ConvertDuringRoundScreen : PlainScreen {
  using PlainScreen::PlainScreen;
};
struct QFNavigationChannel::QuestsV2Screen : PlainScreen {
  using PlainScreen::PlainScreen;
};
// This and the next two share their names with screens of SinglePlayerNavigationChannel but are
// separate types, so qualify the name where both channels are in use.
struct QFNavigationChannel::AchievementScreen : PlainScreen {
  using PlainScreen::PlainScreen;
};
struct QFNavigationChannel::MyStatsScreen : PlainScreen {
  using PlainScreen::PlainScreen;
};
struct QFNavigationChannel::SendUsFeedbackScreen : PlainScreen {
  using PlainScreen::PlainScreen;
};
struct QFNavigationChannel::NewGameShopScreen : PlainScreen {
  using PlainScreen::PlainScreen;
};
struct QFNavigationChannel::UpsaleShopScreen : PlainScreen {
  using PlainScreen::PlainScreen;
};
struct QFNavigationChannel::NewGameMenuScreen : PlainScreen {
  using PlainScreen::PlainScreen;
};
struct QFNavigationChannel::NewLeaderboardMenuScreen : PlainScreen {
  using PlainScreen::PlainScreen;
};
struct QFNavigationChannel::MenuBarScreen : PlainScreen {
  using PlainScreen::PlainScreen;
};
struct QFNavigationChannel::ReshuffleShopScreen : PlainScreen {
  using PlainScreen::PlainScreen;
};
struct QFNavigationChannel::SecondNewGameShopScreen : PlainScreen {
  using PlainScreen::PlainScreen;
};
struct QFNavigationChannel::DashboardEventPopupScreen : PlainScreen {
  using PlainScreen::PlainScreen;
};

// Its argument, a boxed boolean when present, makes the node valid only when true.
struct QFNavigationChannel::LeaderboardTournamentScreen : PlainScreen {
  using PlainScreen::PlainScreen;
};
struct QFNavigationChannel::LostConnectionScreen : QFScreen {
  // The false marks a plain screen. This form leaves the layer and the arguments at QFScreen's
  // defaults.
  LostConnectionScreen() : QFScreen(false) {}
  // QueueItem's first test looks for exactly this signature, so the layer and arguments go in at
  // construction instead of being assigned afterwards. The arguments arrive by value and are moved
  // on, which spares a second copy.
  LostConnectionScreen(ScreenType type, std::any arguments) : QFScreen(false, type, std::move(arguments)) {}
};
// Its argument, a boxed boolean, tells whether it was opened from the navigation flow.
struct QFNavigationChannel::MyAccountScreen : QFScreen {
  MyAccountScreen() : QFScreen(false) {}
  // std::any remembers the exact type put into it. Box true or false here, not 1 or 0: an any
  // holding an int cannot be cast to bool.
  MyAccountScreen(ScreenType type, std::any arguments) : QFScreen(false, type, std::move(arguments)) {}
};
struct QFNavigationChannel::UniqueActiveSessionScreen : QFScreen {
  // The same two forms as LostConnectionScreen: plain either way, with or without a layer.
  UniqueActiveSessionScreen() : QFScreen(false) {}
  UniqueActiveSessionScreen(ScreenType type, std::any arguments) : QFScreen(false, type, std::move(arguments)) {}
};
struct QFNavigationChannel::GiftScreen : QFScreen {
  GiftScreen() : QFScreen(false) {}
  GiftScreen(ScreenType type, std::any arguments) : QFScreen(false, type, std::move(arguments)) {}
};
// Its argument, when present, is where the gift was asked for.
struct QFNavigationChannel::WelcomeGiftScreen : QFScreen {
  WelcomeGiftScreen() : QFScreen(false) {}
  // An empty std::any means that no argument is present, and it is what QueueItem passes by
  // default.
  WelcomeGiftScreen(ScreenType type, std::any arguments) : QFScreen(false, type, std::move(arguments)) {}
};
// A meta-screen when built without a layer; the flows build it as a plain Modal screen.
struct QFNavigationChannel::OrlunTransitionRoundEndScreen : QFScreen {
  // The true sets the meta flag. QueueMeta ends up here, since it constructs without arguments.
  OrlunTransitionRoundEndScreen() : QFScreen(true) {}
  // QueueItem<OrlunTransitionRoundEndScreen>() matches this form in its first test and passes
  // Modal with empty arguments, giving a plain screen. If this constructor were removed, QueueItem
  // would fall through to its last branch, use the default constructor and queue a meta-screen
  // instead.
  OrlunTransitionRoundEndScreen(ScreenType type, std::any arguments) : QFScreen(false, type, std::move(arguments)) {}
};
// A meta-screen when built without a layer; the flows build it as a plain Modal screen.
struct QFNavigationChannel::OrlunTransitionRoundStartScreen : QFScreen {
  OrlunTransitionRoundStartScreen() : QFScreen(true) {}
  // The flag is false here and true in the default form, so the choice of constructor alone
  // decides the kind. Keep both parameters, as QueueItem's first test depends on them.
  OrlunTransitionRoundStartScreen(ScreenType type, std::any arguments) : QFScreen(false, type, std::move(arguments)) {}
};
// Only with a layer.
struct QFNavigationChannel::KeepMultiplierShopScreen : QFScreen {
  // With neither a default constructor nor one that takes arguments, this type goes through
  // QueueItem's middle branch, which builds it with the layer and then assigns args. QueueMeta
  // does not compile for it.
  explicit KeepMultiplierShopScreen(ScreenType type) : QFScreen(false, type) {}
};

}  // namespace Quenfold::RAVazuruzud
