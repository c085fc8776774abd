/*
 * Drives three scene components through the test engine: a made-up count of online users, a watch
 * that tells when the user falls behind the opponent, and a debug component that stops the
 * opponents' automatic play. Components are added to scene objects and given a frame to start,
 * then fed through settings, the clock and bus messages. Module settings therefore have to be
 * overwritten before the component is made. The event bus is shared by the whole process, so the
 * tests take their listeners and sticky announcements off again.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "board/model/board_channel.h"
#include "classic_board/solitaire_board_model.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/time/date_time_util.h"
#include "platform/scene/scene_object.h"
#include "round/game_channel.h"
#include "round/players/player.h"
#include "round/solitaire_channel.h"
#include "tournaments/manager/being_behind_qf_module.h"
#include "round/i_player_auto_controller.h"
#include "round/players/player_managers.h"
#include "tournaments/manager/auto_stop_opponent.h"
#include "tournaments/manager/being_behind_view_model.h"
#include "tournaments/manager/online_users_manager.h"
#include "tournaments/manager/online_users_qf_module.h"
#include "tournaments/manager/tournaments_fixture.h"

namespace Quenfold::TournamentsTest {
namespace {

// A Unix time of the given local hour within the day after `around`.
std::int64_t AtLocalHour(std::int64_t around, int hour) {
  // Drops to the full hour at or before `around`, then walks on in whole hours until the local
  // hour matches. A time of 7300, for example, starts the walk at 7200.
  std::int64_t t = around - around % 3600;
  while (DateTimeUtil::UnixTimeStampToDateTime(static_cast<double>(t)).Hour() != hour) t += 3600;
  return t;
}

class OnlineUsersTest : public TournamentsTest {
 protected:
  OnlineUsersTest() { modules.Add(&onlineModule); }
  ~OnlineUsersTest() override {
    // A sticky announcement stays on the shared bus and is handed to later listeners, so the next
    // test could otherwise receive this test's manager.
    EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<OnlineUsersManager>>();
  }
  // Adds a new manager on its own scene object and runs one frame so that it starts. The pointer
  // is borrowed: it is good until that scene object is destroyed.
  OnlineUsersManager* Make() {
    auto* manager = platform::SceneObject::Create("OnlineUsers", &engine().Root())->AddComponent<OnlineUsersManager>();
    Step();
    return manager;
  }
  OnlineUsersQFModule onlineModule;
};

TEST_F(OnlineUsersTest, TheFigureFollowsTheBandOfTheLocalHourAndVariesByTheSpread) {
  struct Case {
    int hour;
    int baseLow;
    int baseHigh;  // included
  };
  // The bands are parts of the range 1300 to 2400, which is 1100 wide. Hour 9 gets the middle
  // third, from 1300 + 1100 / 3 = 1666 to 1300 + 2200 / 3 = 2033; hours 18 and 23 get the upper
  // half from 1850, and hour 3 the lower half up to 1849.
  const Case cases[] = {{9, 1666, 2033}, {18, 1850, 2399}, {23, 1850, 2399}, {3, 1300, 1849}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hour);
    SetUnixTime(AtLocalHour(kDefaultUnixTime, c.hour));
    // Both start outside the possible figures, so the first draw replaces them.
    int lowest = 1 << 30;
    int highest = 0;
    // The base is drawn once per manager, so seeing its spread takes a new manager for every
    // sample.
    for (int round = 0; round < 150; ++round) {
      OnlineUsersManager* manager = Make();
      const int first = manager->GetOnlineUsers();
      const int base = manager->numberOfUsersBasedOnLocalTime;
      EXPECT_GE(base, c.baseLow);
      EXPECT_LE(base, c.baseHigh);
      lowest = std::min(lowest, base);
      highest = std::max(highest, base);
      // Readings vary around the fixed base by up to 70 but stay inside the whole range: a base of
      // 1300 may not show 1230.
      for (int reading : {first, manager->GetOnlineUsers(), manager->GetOnlineUsers()}) {
        EXPECT_LE(std::abs(reading - base), 70);
        EXPECT_GE(reading, 1300);
        EXPECT_LE(reading, 2400);
      }
      // Drawn once per life.
      EXPECT_EQ(manager->numberOfUsersBasedOnLocalTime, base);
      // Without this, 600 managers would pile up in the scene over the four cases.
      platform::SceneObject::Destroy(manager->GetSceneObject());
      Step();
    }
    // The draws spread over the band.
    EXPECT_LT(lowest, c.baseLow + 100);
    // Chance is no worry here: in a band of 550 values, 150 even draws all miss the top 100 with a
    // probability of (450 / 550)^150, far below one in a billion.
    EXPECT_GT(highest, c.baseHigh - 100);
  }
}

TEST_F(OnlineUsersTest, AZeroDrawShowsTheMaximumAndAnEmptyRangeTheDefaults) {
  SetUnixTime(AtLocalHour(kDefaultUnixTime, 9));
  // A range from 0 to 1 gives a base of 0 and a modifier of 0 adds nothing to it. That zero is
  // logged as an error and the maximum, 1, is shown in its place.
  onlineModule.min_users.OverwriteValue("0");
  onlineModule.max_users.OverwriteValue("1");
  onlineModule.round_modifer.OverwriteValue("0");
  OnlineUsersManager* zero = Make();
  EXPECT_EQ(zero->GetOnlineUsers(), 1);
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, OnlineUsersManager::kZeroDrawError));

  // Equal limits leave nothing to draw from, so the default range is used. The modifier is still 0
  // from above, which is why the reading can be held to the morning band without the 70 either
  // way.
  onlineModule.min_users.OverwriteValue("2400");
  onlineModule.max_users.OverwriteValue("2400");
  OnlineUsersManager* empty = Make();
  const int shown = empty->GetOnlineUsers();
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, OnlineUsersManager::kBadRangeError));
  EXPECT_GE(shown, 1666);
  EXPECT_LT(shown, 2033);
}

TEST_F(OnlineUsersTest, TheModuleMakesTheManagerWhichAnnouncesItself) {
  onlineModule.AtStartApp();
  Step();
  OnlineUsersManager* announced = nullptr;
  // The listener comes after the announcement and still hears it, because a sticky event is
  // delivered on subscribing.
  EventBus::Instance().AddListener<StickyChannel::ProviderRequestAsync<OnlineUsersManager>>(
      this, [&announced](auto& e) { announced = e.Instance(); });
  // The lambda holds a reference to a local variable, so it must be off the bus before the test
  // returns.
  EventBus::Instance().RemoveAllListeners(static_cast<const void*>(this));
  ASSERT_NE(announced, nullptr);
  EXPECT_TRUE(announced->onlineUsersManagerAlreadyInit);
  EXPECT_EQ(announced->morningStart, 9);
  // Gone with its scene object, it is announced no more.
  platform::SceneObject::Destroy(announced->GetSceneObject());
  Step();
  // Cleared first, or the pointer from the first announcement would remain and the last check
  // could not tell whether a new one came.
  announced = nullptr;
  EventBus::Instance().AddListener<StickyChannel::ProviderRequestAsync<OnlineUsersManager>>(
      this, [&announced](auto& e) { announced = e.Instance(); });
  EventBus::Instance().RemoveAllListeners(static_cast<const void*>(this));
  EXPECT_EQ(announced, nullptr);
}

TEST_F(OnlineUsersTest, ASwitchedOffModuleSwitchesTheManagerOffUnannounced) {
  // Set before Make, because the manager reads the switch as it starts.
  onlineModule.enabled.OverwriteValue("false");
  OnlineUsersManager* manager = Make();
  EXPECT_FALSE(manager->GetSceneObject()->ActiveSelf());
  OnlineUsersManager* announced = nullptr;
  EventBus::Instance().AddListener<StickyChannel::ProviderRequestAsync<OnlineUsersManager>>(
      this, [&announced](auto& e) { announced = e.Instance(); });
  EXPECT_EQ(announced, nullptr);
  EventBus::Instance().RemoveAllListeners(static_cast<const void*>(this));
}

// The plain tournament game's two classic boards, their scores sent on their own buses.
class BeingBehindTest : public TournamentsTest {
 protected:
  // Each board gets a bus of its own for its scores, and isLocalPlayer on the one player tells
  // which board is the user's.
  BeingBehindTest() {
    modules.Add(&behindModule);
    user.isLocalPlayer = true;
    userBoard.myBus = EventBus::BusFactory();
    userBoard.player = &user;
    oppBoard.myBus = EventBus::BusFactory();
    oppBoard.player = &opponent;
  }
  // The view model gets its frame before the boards are announced, so that it is listening by
  // then. The listener for the flags is in place as well, so no change goes unrecorded.
  void Make() {
    vm = platform::SceneObject::Create("Game", &engine().Root())->AddComponent<BeingBehindViewModel>();
    Step();
    EventBus::Instance().AddListener<BoardChannel::AnimateBeingBehind>(
        this, [this](BoardChannel::AnimateBeingBehind& e) { flags.push_back(e.shouldAnimate); });
    for (RAVazuruzud::SolitaireBoardModel* board : {&userBoard, &oppBoard}) {
      EventBus::Instance().Publish(SolitaireChannel::BoardReadyAfterInitPlayer(board));
    }
  }
  void TearDown() override {
    EventBus::Instance().RemoveAllListeners(static_cast<const void*>(this));
    TournamentsTest::TearDown();
  }
  // `score` is the board's new total, not the points just gained.
  void Score(bool ofOpponent, std::int64_t score) {
    RAVazuruzud::SolitaireBoardModel& board = ofOpponent ? oppBoard : userBoard;
    BoardChannel::ScoreUpdateEvent update(score, 0, board.player, {}, false);
    board.myBus->Publish(update);
  }
  // Steps by the engine's clock. The half frame of tolerance keeps a rounding error in the float
  // times from adding an extra frame.
  void Wait(float seconds) {
    const float until = engine().GetTime().TimeSinceStart() + seconds;
    while (engine().GetTime().TimeSinceStart() + kFrame / 2 < until) Step();
  }

  BeingBehindQFModule behindModule;
  // The players are declared before the boards that point to them and so outlive them.
  Player user{"U"};
  Player opponent{"O"};
  RAVazuruzud::SolitaireBoardModel userBoard;
  RAVazuruzud::SolitaireBoardModel oppBoard;
  BeingBehindViewModel* vm = nullptr;
  // What AnimateBeingBehind said, in order of arrival; an entry stands for a change of state, not
  // for a score.
  std::vector<bool> flags;
};

TEST_F(BeingBehindTest, ALeadOfSixIsBeingBehindAndOpponentPointsGlowOncePerCooldown) {
  Make();
  // The rows below show a cooldown of more than 3 and at most 6 s, so after 10 s the start of the
  // clock cannot hold back the first glow.
  Wait(10.0f);
  struct Row {
    const char* what;
    float after;
    bool opponentScores;
    std::int64_t score;
    // The whole history so far, not what this row adds.
    std::vector<bool> flags;
    bool glows;
  };
  // The rows build on each other. With the opponent at 8, the user's 3 makes the gap 5 and sends
  // false; the opponent's 9 makes it 6 and sends true, but the last glow was 2 s ago, so nothing
  // glows.
  const Row rows[] = {
      {"a lead of 5 is not behind", 0.0f, true, 5, {}, false},
      {"a lead of 6 is", 0.0f, true, 6, {true}, true},
      {"3 s later, behind still: no glow", 3.0f, true, 7, {true}, false},
      {"6 s after the glow: glows again", 3.0f, true, 8, {true}, true},
      {"the user's points leave the user behind: nothing", 1.0f, false, 1, {true}, false},
      {"the user catches up to 5 behind", 0.0f, false, 3, {true, false}, false},
      {"behind again, within the cooldown", 1.0f, true, 9, {true, false, true}, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Wait(r.after);
    const float lastGlow = vm->timeSinceLastAnimation;
    Score(r.opponentScores, r.score);
    EXPECT_EQ(flags, r.flags);
    // A glow is recognised by its new time stamp.
    EXPECT_EQ(vm->timeSinceLastAnimation != lastGlow, r.glows);
  }
}

TEST_F(BeingBehindTest, TheRoundsStopEndsTheWatch) {
  Make();
  Wait(10.0f);
  EventBus::Instance().Publish(GameChannel::StopGame());
  // A lead of 20 would count as behind if the watch still ran.
  Score(true, 20);
  EXPECT_TRUE(flags.empty());
  EXPECT_EQ(vm->oppBoard, nullptr);
}

TEST_F(BeingBehindTest, ASwitchedOffModuleWatchesNothing) {
  behindModule.enabled.OverwriteValue("false");
  Make();
  Score(true, 20);
  EXPECT_TRUE(flags.empty());
}

// Counts the stops; the hands do nothing.
class CountingController : public IPlayerAutoController {
 public:
  // The interface demands all these methods, but Stop is the one the test looks at.
  void Enable() override {}
  void Disable() override {}
  void Start() override {}
  void Stop() override { ++stops; }
  Player* GetPlayer() const override { return nullptr; }
  std::int32_t GetCardsSentToFoundation() const override { return 0; }
  std::int32_t GetMagicUsed() const override { return 0; }
  void MoveCards(const CardList&, CardPileModel*, CardPileModel*, Done) override {}
  void MoveCards(std::int32_t, const CardList&, CardPileModel*, CardPileModel*, Done) override {}
  void SetStuck(bool, Done) override {}
  void ResetDeck(bool, Done) override {}
  void UseMagicAtChance(std::int32_t, DoneWithResult) override {}
  void DrawCard(Done) override {}
  const std::vector<std::int32_t>& GetMoveMagicUsage() const override { return usage_; }
  void AddMagicUsedAtMove(std::int32_t) override {}
  int stops = 0;

 private:
  std::vector<std::int32_t> usage_;
};

TEST_F(TournamentsTest, TheAutoStopComponentStopsEveryOpponentOnceTheRoundHasStarted) {
  // U is the user at index 0; A and B are the opponents who are to be stopped.
  auto players = MakePlayers("UAB", 0);
  std::vector<CountingController> controllers(3);
  // The players keep addresses of vector elements, so `controllers` must not grow after this.
  for (std::size_t i = 0; i < players.size(); ++i) players[i]->managers->playerAutoController = &controllers[i];
  platform::SceneObject::Create("Debug", &engine().Root())->AddComponent<AutoStopOpponent>();
  Step();
  GameChannel::StartGame start({players[0].get(), players[1].get(), players[2].get()}, nullptr, nullptr);
  EventBus::Instance().Publish(start);
  // The engines hear the same message, some after this component: the stop comes a frame later.
  EXPECT_EQ(controllers[1].stops, 0);
  // Two frames cover the delayed stop, and a count of exactly 1 afterwards shows that it is not
  // repeated every frame.
  Step(2);
  EXPECT_EQ(controllers[0].stops, 0);
  EXPECT_EQ(controllers[1].stops, 1);
  EXPECT_EQ(controllers[2].stops, 1);
}

}  // namespace
}  // namespace Quenfold::TournamentsTest
