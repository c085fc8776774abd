/*
 * Plays 200 complete two-player rounds and checks how each one closes. Two auto controllers make
 * the moves, the end game manager hears the boards through its bus, and a real countdown component
 * is started from the user's board bus. Each pass of the loop builds its own seats, scores,
 * manager and countdown, while the master event bus is shared by all passes, so each pass must
 * take its listeners off again. The results carried by the two closing events are compared with
 * one worked out independently from the final scores and the cards sent.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/model/board_channel.h"
#include "platform/scene/scene_object.h"
#include "round/classic_end_game/end_game_manager.h"
#include "round/end_game/end_game_timer_qf_module.h"
#include "round/end_game_views/end_game_timer_manager.h"
#include "round/game_channel.h"
#include "round/opponents/classic_opponent_fixture.h"
#include "round/opponents/player_auto_controller.h"
#include "round/opponents/player_auto_controller_hint_strategy.h"
#include "round/players/player_ai_level_helper.h"
#include "round/score/bonus_manager.h"
#include "round/score/player_score.h"
#include "support/test_module_manager.h"

namespace Quenfold::OpponentTest {
namespace {

// Supplies the countdown module with shortened durations and the helper that removes the
// controllers' waiting times.
class ClassicRoundSoakTest : public OpponentTestBase {
 protected:
  ClassicRoundSoakTest() {
    // A short countdown keeps the rounds that end by it short.
    for (QFModuleProperty* property : timerModule.GetAllProperties()) {
      // Properties are matched by name and written as text, and this happens before the module is
      // added below. A name that matches nothing is passed over without an error, so a renamed
      // property would leave its normal duration in force.
      if (property->Name() == "end_game_timer_duration") property->OverwriteValue("20");
      if (property->Name() == "end_game_soon_duration") property->OverwriteValue("10");
    }
    modules.Add(&timerModule);
  }
  static void Quick(PlayerAutoController& hands) {
    // The cast is unchecked, so the controller passed in must hold a hint strategy.
    auto& strategy = static_cast<PlayerAutoControllerHintStrategy&>(*hands.controller);
    strategy.minMaxTimings["min_stuck_seconds"] = 0.0f;
    strategy.minMaxTimings["extra_fake_operations"] = 0.0f;
  }

  TestModuleManager modules;
  EndGameTimerQFModule timerModule;
};

// Equal scores are a draw even when both sides sent all their cards. The 4K results are not
// symmetric: at 120 to 100 with both sides done the user gets Won4K, but at 100 to 120 with both
// done the result is plain Lost, because Lost4K also needs the user to have cards left.
ResultType Expected(std::int64_t yours, std::int64_t theirs, bool youSentAll, bool theySentAll) {
  if (yours == theirs) return ResultType::Draw;
  if (yours > theirs) return youSentAll ? ResultType::Won4K : ResultType::Won;
  return theySentAll && !youSentAll ? ResultType::Lost4K : ResultType::Lost;
}

// Whole rounds on the stepped clock: the user plays the hints the engine finds, the opponent plays
// at its level, the boards report their ends and the countdown runs; each round closes once, with
// a result that fits the scores, and no card is lost.
TEST_F(ClassicRoundSoakTest, TwoHundredRoundsCloseOnceWithResultsThatFitTheScores) {
  int won = 0, lost = 0, drawn = 0;
  for (int round = 0; round < 200; ++round) {
    // Rounds 0, 1 and 2 give levels 1, 17 and 50, and then the cycle repeats. The user's delay
    // alternates with a period of two, so six consecutive rounds cover every pairing of level and
    // delay.
    const std::int32_t level = round % 3 == 0 ? 1 : (round % 3 == 1 ? 17 : 50);
    SCOPED_TRACE("round " + std::to_string(round) + " level " + std::to_string(level));
    Seat you(3000 + round, 30);
    you.player.isLocalPlayer = true;
    Seat rival(3000 + round, level);
    // Every other round the user plays slower, and loses more often.
    you.player.aiHelper->fixedDelayHintStrategy = round % 2 == 0 ? 0.0f : 0.1f;
    rival.player.aiHelper->fixedDelayHintStrategy = 0.0f;
    PlayerAutoController yourHands(&you.player, true);
    PlayerAutoController rivalHands(&rival.player, true);
    Quick(yourHands);
    Quick(rivalHands);
    rival.player.managers->playerAutoController = &rivalHands;
    BonusManager bonus;
    bonus.Init({&you.player, &rival.player});
    PlayerScore yourScore(&you.player, &bonus);
    PlayerScore rivalScore(&rival.player, &bonus);
    auto manager = std::make_unique<RAVazuruzud::EndGameManager>(std::vector<Player*>{&you.player, &rival.player});

    // The board view's part: the countdown starts on the user's board bus.
    platform::SceneObject* timerObject = platform::SceneObject::Create("EndGameTimer", &engine().Root());
    auto* countdown = timerObject->AddComponent<RAVazuruzud::EndGameTimerManager>();
    countdown->endManagerBus = manager->bus;
    ListenerOwner ear;
    // The lambda keeps a bare pointer to the countdown, so this listener has to go before the
    // timer object is destroyed.
    you.bus_().AddListener<BoardChannel::StartEndGameTimer>(&ear, [countdown](auto&) { countdown->StartTimer(false); });
    int beforeStops = 0, finishes = 0;
    // Shared pointers keep both results readable after the events that carried them are gone.
    std::shared_ptr<IEndGameResult> beforeResult, finalResult;
    IEventBus& master = EventBus::Instance();
    master.AddListener<GameChannel::BeforeStopGame>(&ear, [&](GameChannel::BeforeStopGame& e) {
      ++beforeStops;
      beforeResult = e.gameResult;
    });
    master.AddListener<GameChannel::TheGameHasFinished>(&ear, [&](GameChannel::TheGameHasFinished& e) {
      ++finishes;
      finalResult = e.gameResult;
    });
    Step();
    master.Publish(GameChannel::StartGame({&you.player, &rival.player}, you.board->myBus, manager->bus));
    int frames = 0;
    // The frame limit turns a round that never ends into a failed assertion instead of an endless
    // loop.
    while (finishes == 0 && frames < 60000) {
      Step();
      ++frames;
    }
    ASSERT_EQ(finishes, 1) << "the round did not end";
    // Stepping on after the finish gives a second closing event the chance to show up in the
    // counters checked next.
    Step(180);
    EXPECT_EQ(beforeStops, 1);
    EXPECT_EQ(finishes, 1);
    ASSERT_TRUE(beforeResult);
    ASSERT_TRUE(finalResult);
    const PlayerGameData& yours = *you.player.gameData;
    const PlayerGameData& theirs = *rival.player.gameData;
    // Sending all cards means a count of exactly 52.
    const ResultType expected = Expected(yours.GetPlayerScore(), theirs.GetPlayerScore(), yours.CardsSent == 52,
                                         theirs.CardsSent == 52);
    EXPECT_EQ(finalResult->GetResult(), expected)
        << yours.GetPlayerScore() << " to " << theirs.GetPlayerScore();
    EXPECT_EQ(beforeResult->GetResult(), expected);
    ExpectMapExact(*you.board);
    ExpectMapExact(*rival.board);
    (expected == ResultType::Draw ? drawn : finalResult->IsAnyWin() ? won : lost) += 1;

    // The lambdas refer to locals of this loop pass, and the master bus outlives them. A listener
    // left behind would write to dead variables in the next round.
    master.RemoveAllListeners(&ear);
    you.bus_().RemoveAllListeners(&ear);
    manager->bus->RemoveAllListeners(&ear);
    // Locals die in reverse order, so rivalHands goes before rival. Clearing the pointer keeps the
    // seat from holding a dead controller.
    rival.player.managers->playerAutoController = nullptr;
    manager.reset();
    platform::SceneObject::Destroy(timerObject);
    Step();
  }
  EXPECT_EQ(won + lost + drawn, 200);
  // Both outcomes must occur at least once, or the run would say nothing about one side of the
  // result rules. Draws are only recorded, since none is required.
  EXPECT_GT(won, 0);
  EXPECT_GT(lost, 0);
  RecordProperty("won", won);
  RecordProperty("lost", lost);
  RecordProperty("drawn", drawn);
}

}  // namespace
}  // namespace Quenfold::OpponentTest
