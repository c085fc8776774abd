/*
 * Checks what the player sees of the countdown, first the formatting function alone and then two
 * displays. EndGameTimerViewModel follows the EndGameTimer on a board, while
 * RAVazuruzud::EndGameTimerManager keeps its own count and publishes on the bus it is handed. Both
 * get the text objects made by Part, and the tests read them back through Shown as one string. The
 * fixture installs a text binder that writes the localization key, so the expected unit words
 * depend on no translation.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/model/board_channel.h"
#include "core/bus/event_bus.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/text.h"
#include "round/end_game/end_game_timer.h"
#include "round/end_game/end_game_timer_qf_module.h"
#include "round/end_game_views/end_game_timer_manager.h"
#include "round/end_game_views/end_game_timer_text.h"
#include "round/end_game_views/end_game_timer_view_model.h"
#include "round/game_channel.h"
#include "round/multiple_boards_fixture.h"
#include "services/localization/localized_string.h"
#include "ui/widgets/ui_text_extension.h"

namespace Quenfold::AidsTest {
namespace {

// A countdown's view: the time text and the unit text, which shows the key of its word.
class EndGameTimerViewsTest : public MultipleBoardsTest {
 protected:
  EndGameTimerViewsTest() {
    modules.Add(&timerModule);
    // The binder is static and shared by all texts, so the destructor takes it out again and later
    // tests do not inherit it.
    UITextExtension::SetBinder([](platform::Text& text, const LocalizedString& value) {
      text.SetText(value.GetString(true));
    });
  }
  ~EndGameTimerViewsTest() override { UITextExtension::SetBinder(nullptr); }

  // The countdown's scene part: a container holding the two texts.
  platform::SceneObject* Part(const char* name) {
    // Points container, time and unit at the newest part. Shown reads through them, so it needs a
    // call to this first.
    platform::SceneObject* object = platform::SceneObject::Create(name, &engine().Root());
    container = platform::SceneObject::Create("TimerContainer", object);
    time = platform::SceneObject::Create("Time", container)->AddComponent<platform::Text>();
    unit = platform::SceneObject::Create("Unit", container)->AddComponent<platform::Text>();
    return object;
  }
  std::string Shown() const { return time->GetText() + " " + unit->GetText(); }

  EndGameTimerQFModule timerModule;
  platform::SceneObject* container = nullptr;
  platform::Text* time = nullptr;
  platform::Text* unit = nullptr;
};

TEST_F(EndGameTimerViewsTest, MinutesAndSecondsWithTheirUnitWord) {
  struct Case {
    int seconds;
    const char* shown;
  };
  // The unit changes between 60 and 59 seconds. Minutes are not padded and seconds always have two
  // digits: 605 is 10 × 60 + 5 and gives 10:05.
  const Case cases[] = {{180, "3:00 <END_GAME_TIMER_MINUTES>"}, {160, "2:40 <END_GAME_TIMER_MINUTES>"},
                        {60, "1:00 <END_GAME_TIMER_MINUTES>"},  {59, "0:59 <END_GAME_TIMER_SECONDS>"},
                        {5, "0:05 <END_GAME_TIMER_SECONDS>"},   {0, "0:00 <END_GAME_TIMER_SECONDS>"},
                        {605, "10:05 <END_GAME_TIMER_MINUTES>"}};
  Part("EndGameTimer");
  for (const Case& c : cases) {
    ShowEndGameTimer(c.seconds, time, unit);
    EXPECT_EQ(Shown(), c.shown);
  }
  // Without a unit text only the time shows.
  ShowEndGameTimer(59, time, nullptr);
  EXPECT_EQ(time->GetText(), "0:59");
}

TEST_F(EndGameTimerViewsTest, TheBoardsViewAppearsWithTheCountdownAndFollowsIt) {
  SolitaireBoardModel& user = User();
  // The countdown is added before the view's Init, which looks for it on the board and logs an
  // error when there is none.
  auto* timer = user.managers->AddComponent<EndGameTimer>(&user);
  auto* view = Part("EndGameTimer")->AddComponent<EndGameTimerViewModel>();
  view->timerContainer = container;
  view->endGameTimerText = time;
  view->endGameTimerUnitText = unit;
  view->Init(&user);
  // Init hides the container, and the start message shows it again.
  EXPECT_FALSE(container->ActiveSelf());

  const float t0 = Now();
  BoardChannel::StartEndGameTimer start(user.player);
  user.myBus->Publish(start);
  EXPECT_TRUE(container->ActiveSelf());
  EXPECT_EQ(Shown(), "3:00 <END_GAME_TIMER_MINUTES>");
  // The first value stays for half a second, so 120.5 s after the start 180 - 120 = 60 seconds are
  // left. One second later it is 59, and the unit word changes with it.
  RunUntil(t0 + 0.5f + 120.0f);
  EXPECT_EQ(Shown(), "1:00 <END_GAME_TIMER_MINUTES>");
  RunUntil(t0 + 0.5f + 121.0f);
  EXPECT_EQ(Shown(), "0:59 <END_GAME_TIMER_SECONDS>");

  // Back in its pool the view follows nothing.
  view->ReleaseObject();
  RunUntil(t0 + 0.5f + 125.0f);
  EXPECT_EQ(Shown(), "0:59 <END_GAME_TIMER_SECONDS>");
  // Only the view has stopped. The countdown itself went on to 180 - 125 = 55 while the text
  // stayed at 0:59.
  EXPECT_EQ(timer->remainingSeconds, 55);
}

TEST_F(EndGameTimerViewsTest, AViewOfABoardWithoutCountdownSaysSo) {
  SolitaireBoardModel& user = User();
  auto* view = Part("EndGameTimer")->AddComponent<EndGameTimerViewModel>();
  // The container is set even here, because Init has to hide it also when it finds no countdown.
  view->timerContainer = container;
  view->Init(&user);
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, EndGameTimerViewModel::kMissingTimerError));
  EXPECT_FALSE(container->ActiveSelf());
}

// The classic countdown on its own scene part, publishing on the round's end-of-round bus.
class ClassicCountdownTest : public EndGameTimerViewsTest {
 protected:
  // Wires the texts and the bus before the first Step, so the manager's first frame finds them in
  // place. The table test calls it once per case, each time with a new scene part but the same
  // endBus.
  void Make() {
    platform::SceneObject* object = Part("EndGameTimer");
    manager = object->AddComponent<RAVazuruzud::EndGameTimerManager>();
    manager->endGameTimerText = time;
    manager->timeUnitText = unit;
    manager->endManagerBus = endBus;
    // t0 is read when the message arrives, not when the listener is added, so a test has to set it
    // right before it starts the countdown.
    endBus->AddListener<BoardChannel::Elapsed20SecondsTimer>(this, [this](auto&) { firstPhaseAt.push_back(Now() - t0); });
    endBus->AddListener<BoardChannel::ElapsedEndGameTimer>(this, [this](auto&) { endAt.push_back(Now() - t0); });
    Step();
  }
  // This display hides its whole scene object, where the board's view hides only the container.
  bool Visible() const { return manager->GetSceneObject()->ActiveSelf(); }

  std::shared_ptr<IEventBus> endBus = EventBus::BusFactory();
  RAVazuruzud::EndGameTimerManager* manager = nullptr;
  std::vector<float> firstPhaseAt;
  std::vector<float> endAt;
  float t0 = 0.0f;
};

TEST_F(ClassicCountdownTest, TheClassicCountdownsTable) {
  struct Case {
    const char* name;
    const char* endGameSoon;
    bool fromNarrowLoss;
    int minutes;  // added before the start, after a countdown that ran out
    const char* shownAtStart;
    std::vector<float> firstPhase;
    float end;
  };
  // Bought time joins a total that the elapsed countdown has already set to zero: 0 + 2 × 60 = 120
  // s, shown as 2:00 and over at 120.5 s. With the early end switched off the first-phase message
  // is missing, but the end stays at 180.5 s.
  const Case cases[] = {
      {"a stuck player", "true", false, 0, "3:00 <END_GAME_TIMER_MINUTES>", {20.5f}, 180.5f},
      {"without the early end", "false", false, 0, "3:00 <END_GAME_TIMER_MINUTES>", {}, 180.5f},
      // The elapsed step zeroed the total: bought time counts alone.
      {"two bought minutes after the end", "true", true, 2, "2:00 <END_GAME_TIMER_MINUTES>", {}, 120.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set before Make creates the manager, so the countdown runs with this case's value from the
    // beginning.
    timerModule.end_game_soon.OverwriteValue(c.endGameSoon);
    Make();
    if (c.minutes > 0) {
      manager->StartTimer(false);
      // 181 s is just past the end at 180.5 s. That run leaves its own entries in both lists, so
      // they are cleared and t0 moves to the moment of the purchase.
      RunUntil(Now() + 181.0f);
      ASSERT_FALSE(Visible());
      firstPhaseAt.clear();
      endAt.clear();
      t0 = Now();
      // Adding minutes starts the countdown by itself; no StartTimer follows.
      manager->AddMinutesToCounter(c.minutes, c.fromNarrowLoss);
    } else {
      t0 = Now();
      manager->StartTimer(c.fromNarrowLoss);
    }
    EXPECT_TRUE(Visible());
    EXPECT_EQ(Shown(), c.shownAtStart);
    RunUntil(t0 + 200.0f);
    ASSERT_EQ(firstPhaseAt.size(), c.firstPhase.size());
    for (std::size_t i = 0; i < c.firstPhase.size(); ++i) EXPECT_NEAR(firstPhaseAt[i], c.firstPhase[i], 2 * kFrame);
    ASSERT_EQ(endAt.size(), 1u);
    EXPECT_NEAR(endAt[0], c.end, 2 * kFrame);
    EXPECT_FALSE(Visible());
    EXPECT_EQ(manager->totalTime, 0);
    // The next Make subscribes again on the same bus. With the old handlers still there, each
    // message would be noted twice and the check for a single end would fail.
    endBus->RemoveAllListeners(static_cast<const void*>(this));
    firstPhaseAt.clear();
    endAt.clear();
  }
}

TEST_F(ClassicCountdownTest, PausesHoldItAndTheRoundsClosingEndsIt) {
  Make();
  t0 = Now();
  manager->StartTimer(false);
  RunUntil(t0 + 10.0f);
  EventBus::Instance().Publish(GameChannel::PauseGame());
  RunUntil(t0 + 14.0f);
  EventBus::Instance().Publish(GameChannel::ResumeGame());
  RunUntil(t0 + 30.0f);
  ASSERT_EQ(firstPhaseAt.size(), 1u);
  // The pause from 10 to 14 s adds its four seconds to the usual 20.5.
  EXPECT_NEAR(firstPhaseAt[0], 24.5f, 2 * kFrame);

  // The closing hides the display and zeroes the count within the publish, with no frame stepped.
  EventBus::Instance().Publish(GameChannel::BeforeStopGame());
  EXPECT_FALSE(Visible());
  EXPECT_EQ(manager->remainingSeconds, 0);
  // It no longer listens: a resume starts nothing.
  EventBus::Instance().Publish(GameChannel::ResumeGame());
  // Without the closing the end would have come at 180.5 + 4 = 184.5 s, inside this wait.
  RunUntil(t0 + 200.0f);
  EXPECT_TRUE(endAt.empty());
}

}  // namespace
}  // namespace Quenfold::AidsTest
