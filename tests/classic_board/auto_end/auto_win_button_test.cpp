/*
 * Drives the auto-win button with real event buses: face-down checks and card arrivals go in on
 * the board's own bus, the start and end of the round on the global one, and the button answers
 * with AutoWin on the board's bus. The fixture counts those answers, and the tests compare the
 * count with what is visible. A test picks its mode through Attach, which has to run before any
 * board event, since it connects the button and starts the round.
 */
#include "classic_board/auto_end/auto_win_button.h"

#include <gtest/gtest.h>

#include "board/model/board_channel_classic.h"
#include "classic_board/solitaire_board_model.h"
#include "platform/input/pointer_event_data.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "round/board/aids/aids_fixture.h"
#include "round/game_channel.h"
#include "round/players/player_game_data.h"
#include "ui/widgets/user_profile_settings.h"

namespace Quenfold::AidsTest {
namespace {

using Settings = RAVazuruzud::UserProfileSettings;

// The button of a classic board, connected to that board's bus, in a round of the local player.
class AutoWinButtonTest : public AidsTest {
 protected:
  AutoWinButtonTest() {
    classic.myBus = EventBus::BusFactory();
    classic.myBus->AddListener<BoardChannel::AutoWin>(this, [this](BoardChannel::AutoWin& e) {
      EXPECT_FALSE(e.searchFaceDownCards);
      ++autoWins;
    });
    // The background and message objects take their names from the button's own constants and
    // already hang under its object when AutoWinButton is added.
    platform::SceneObject* object = platform::CreateUiObject("AutoWin");
    background = platform::CreateUiObject(AutoWinButton::kBackgroundName, object);
    userMessage = platform::CreateUiObject(AutoWinButton::kUserMessageName, object);
    control = object->AddComponent<platform::Button>();
    button = object->AddComponent<AutoWinButton>();
    player.Init();
    player.isLocalPlayer = true;
    player.gameData->board = &classic;
  }
  // The setting outlives a test, so it goes back to on; otherwise the test that turns it off would
  // change the start of the next one.
  ~AutoWinButtonTest() override { Settings::SetAutoWinSetting(true); }

  void Attach(bool toggleMode) {
    // The mode is written before the button attaches and the round starts, so both steps already
    // see it.
    autoWinModule.has_auto_win_toggle_setting.OverwriteValue(toggleMode ? "true" : "false");
    Step(40);  // well past the throttle of a button made now
    button->AttachToBoard(classic.myBus);
    EventBus::Instance().Publish(GameChannel::StartGame({&player}, classic.myBus, nullptr, nullptr));
  }
  // The count follows the flag, 3 with cards face down and 0 without, so the two never contradict
  // each other.
  void FaceDown(bool left) { classic.myBus->Publish(BoardChannel::CheckFaceDownCards(left, left ? 3 : 0, 0)); }
  void CardsArrived() {
    classic.myBus->Publish(BoardChannel::AfterCardsReachedDestination({}, nullptr, nullptr, &classic, BoardChannel::MoveCardSource::PLAYER_INPUT));
  }
  void Click() {
    platform::PointerEventData data;
    button->OnPointerClick(data);
  }
  bool Shown() const { return button->GetSceneObject()->ActiveSelf(); }

  RAVazuruzud::SolitaireBoardModel classic;
  AutoWinButton* button = nullptr;
  platform::Button* control = nullptr;
  platform::SceneObject* background = nullptr;
  platform::SceneObject* userMessage = nullptr;
  int autoWins = 0;
};

TEST_F(AutoWinButtonTest, ItShowsOnceNoCardIsFaceDownAndOneTapAnnouncesAutoWinOnce) {
  Attach(false);
  EXPECT_FALSE(Shown());
  EXPECT_FALSE(userMessage->ActiveSelf());
  FaceDown(true);
  EXPECT_FALSE(Shown());
  FaceDown(false);
  EXPECT_TRUE(Shown());
  EXPECT_EQ(autoWins, 0);  // without toggle mode only a tap starts it
  Click();
  Click();  // inside the half second
  EXPECT_EQ(autoWins, 1);
  EXPECT_FALSE(Shown());
  // Detached for the rest of the round: hidden, nothing brings it back to be tapped.
  FaceDown(false);
  EXPECT_FALSE(Shown());
}

TEST_F(AutoWinButtonTest, InToggleModeThePlayersSettingStartsItWithoutATap) {
  Settings::SetAutoWinSetting(true);
  Attach(true);
  FaceDown(false);
  EXPECT_EQ(autoWins, 1);
  EXPECT_TRUE(Shown());
  EXPECT_FALSE(background->ActiveSelf());
  EXPECT_TRUE(userMessage->ActiveSelf());
  EXPECT_FALSE(control->Interactable());
  Click();  // running: taps do nothing
  FaceDown(false);
  EXPECT_EQ(autoWins, 1);
}

TEST_F(AutoWinButtonTest, InToggleModeWithTheSettingOffItWaitsForTheSettingAndTheNextArrival) {
  // Off before attaching: the check without face-down cards and the first arrival must both leave
  // the count at 0. Only the arrival after the switch to on brings it to 1.
  Settings::SetAutoWinSetting(false);
  Attach(true);
  FaceDown(false);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(autoWins, 0);
  CardsArrived();
  EXPECT_EQ(autoWins, 0);
  Settings::SetAutoWinSetting(true);
  CardsArrived();
  EXPECT_EQ(autoWins, 1);
  EXPECT_TRUE(Shown());
  EXPECT_TRUE(userMessage->ActiveSelf());
}

TEST_F(AutoWinButtonTest, TheEndOfTheRoundHidesAndDetachesIt) {
  Attach(false);
  FaceDown(false);
  EventBus::Instance().Publish(GameChannel::BeforeStopGame(nullptr));
  EXPECT_FALSE(Shown());
  FaceDown(false);
  EXPECT_FALSE(Shown());
  // Being hidden is not proof enough, as a button still listening could come back. A count of 0
  // shows that the subscription itself is gone.
  EXPECT_EQ(classic.myBus->GetNumberOfListeners<BoardChannel::CheckFaceDownCards>(), 0);
}

}  // namespace
}  // namespace Quenfold::AidsTest
