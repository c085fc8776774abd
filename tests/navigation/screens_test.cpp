/*
 * Pins down how screens and navigation messages are identified and built. Screens are plain
 * objects compared by name, so the tests create them directly and need no bus, manager or scene. A
 * table fixes what the constructors set: whether a screen is a meta-screen, its layer and whether
 * it is a root. The last test reads the labels and arguments that navigation messages carry.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <type_traits>

#include "navigation/core/navigation_channel.h"
#include "navigation/flows/orlun_navigation_channel.h"
#include "navigation/flows/qf_navigation_channel.h"

namespace Quenfold {
namespace {

using Orlun::OrlunNavigationChannel;
using Orlun::SinglePlayerNavigationChannel;
using RAVazuruzud::QFNavigationChannel;
using ScreenType = QFScreen::ScreenType;

TEST(ScreensTest, AScreenIsItsShortClassName) {
  QFNavigationChannel::MainMenuScreen first;
  // This one is on another layer and still equals the first, so the layer takes no part in
  // equality.
  QFNavigationChannel::MainMenuScreen second(ScreenType::Modal);
  EXPECT_EQ(first.name(), "MainMenuScreen");
  EXPECT_EQ(first.ToString(), "MainMenuScreen");
  EXPECT_TRUE(first == second);
  EXPECT_FALSE(first != second);
  EXPECT_TRUE(first.Equals(&second));
  // Same accepts null on either side and treats two nulls as equal, whereas Equals needs an object
  // to be called on and is false for null.
  EXPECT_TRUE(QFScreen::Same(&first, &second));
  EXPECT_FALSE(QFScreen::Same(&first, nullptr));
  EXPECT_FALSE(QFScreen::Same(nullptr, &first));
  EXPECT_TRUE(QFScreen::Same(nullptr, nullptr));
  EXPECT_FALSE(first.Equals(nullptr));
  // Equals also takes objects that are not screens; a message must simply compare unequal.
  NavigationChannel::ResetStack notAScreen;
  EXPECT_FALSE(first.Equals(&notAScreen));
  QFNavigationChannel::QuitScreen other;
  EXPECT_FALSE(first == other);
}

TEST(ScreensTest, ScreensOfOneNameInTwoCataloguesAreOneScreen) {
  // Equality goes by the short name, not by the catalogue the class is nested in.
  EXPECT_TRUE(QFNavigationChannel::MyAccountScreen() == SinglePlayerNavigationChannel::MyAccountScreen());
  EXPECT_TRUE(QFNavigationChannel::AchievementScreen() == SinglePlayerNavigationChannel::AchievementScreen());
  EXPECT_TRUE(QFNavigationChannel::MyStatsScreen() == SinglePlayerNavigationChannel::MyStatsScreen());
  EXPECT_TRUE(QFNavigationChannel::SendUsFeedbackScreen() == SinglePlayerNavigationChannel::SendUsFeedbackScreen());
}

TEST(ScreensTest, ConstructorsFixTheKindAndTheLayer) {
  struct Case {
    std::shared_ptr<QFScreen> screen;
    bool meta;
    ScreenType type;
    bool root;
  };
  // The form of the constructor matters: the round start screen without parameters is a
  // meta-screen, while the round end screen given a layer and arguments is a plain one, even
  // though its std::any is empty.
  const Case cases[] = {
      {std::make_shared<QFNavigationChannel::ApplicationRoot>(), false, ScreenType::Screen, true},
      {std::make_shared<OrlunNavigationChannel::ApplicationRootScreen>(), false, ScreenType::Screen, true},
      {std::make_shared<QFNavigationChannel::GameEndMetaScreen>(), true, ScreenType::Screen, false},
      {std::make_shared<QFNavigationChannel::DashboardEventPopupMetaScreen>(ScreenType::Modal), true, ScreenType::Modal,
       false},
      {std::make_shared<QFNavigationChannel::OrlunTransitionRoundStartScreen>(), true, ScreenType::Screen, false},
      {std::make_shared<QFNavigationChannel::OrlunTransitionRoundEndScreen>(ScreenType::Modal, std::any()), false,
       ScreenType::Modal, false},
      {std::make_shared<QFNavigationChannel::KeepMultiplierShopScreen>(ScreenType::Modal), false, ScreenType::Modal,
       false},
      {std::make_shared<QFNavigationChannel::QuitScreen>(ScreenType::Popup), false, ScreenType::Popup, false},
      {std::make_shared<OrlunNavigationChannel::OrlunGameMetaScreen>(), true, ScreenType::Screen, false},
      {std::make_shared<SinglePlayerNavigationChannel::SettingsScreen>(), false, ScreenType::Screen, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.screen->IsMetaScreen, c.meta) << c.screen->name();
    EXPECT_EQ(c.screen->screenType, c.type) << c.screen->name();
    // Being a root is expressed by the base class and not by a flag, hence the dynamic_cast.
    EXPECT_EQ(dynamic_cast<RootScreen*>(c.screen.get()) != nullptr, c.root) << c.screen->name();
  }
  QFNavigationChannel::LeaderboardTournamentScreen withArgs(ScreenType::Modal, true);
  EXPECT_TRUE(std::any_cast<bool>(withArgs.args));
  // Checked at compile time: the shop screen cannot be made without arguments, and the game
  // meta-screen accepts no layer. Adding such a constructor stops this test from building.
  static_assert(!std::is_default_constructible_v<QFNavigationChannel::KeepMultiplierShopScreen>);
  static_assert(!std::is_constructible_v<OrlunNavigationChannel::OrlunGameMetaScreen, ScreenType>);
}

TEST(ScreensTest, MessagesCarryTheirLabelsAndArguments) {
  auto screen = std::make_shared<QFNavigationChannel::MainMenuScreen>();
  NavigationChannel::AutoOpen autoOpen(screen, 7);
  EXPECT_EQ(autoOpen.functionName, "AutoOpen");
  // AutoOpen and its base Open each have a functionName. Access through the base reference reaches
  // the base's own member, which still reads "Open".
  EXPECT_EQ(static_cast<NavigationChannel::Open&>(autoOpen).functionName, "Open");
  EXPECT_EQ(autoOpen.callback, nullptr);
  // any_cast needs the exact stored type, so the 7 must be kept as an int.
  EXPECT_EQ(std::any_cast<int>(autoOpen.args), 7);
  EXPECT_EQ(autoOpen.channelName, "NavChannel");
  NavigationChannel::ResetStack plain;
  EXPECT_FALSE(plain.args().has_value());
  // The pointer is converted to the base class first, because the any_cast below asks for exactly
  // shared_ptr<QFScreen>.
  NavigationChannel::ResetStack toScreen{std::shared_ptr<QFScreen>(screen)};
  EXPECT_EQ(std::any_cast<std::shared_ptr<QFScreen>>(toScreen.args()), screen);
  NavigationChannel::CloseTransitionsAndResetStack closing;
  EXPECT_FALSE(closing.args().has_value());
}

}  // namespace
}  // namespace Quenfold
