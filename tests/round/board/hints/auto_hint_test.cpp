/*
 * Checks at which moments an idle player is shown a hint and what delays, restarts or ends that
 * timeline. IdleBoard prepares a board with a known move, attaches the auto-hint component and
 * records both the hint payloads and the AutoHintActionEvents. The tests start the round, advance
 * the game clock with RunUntil, which takes an absolute time and not a duration, and compare the
 * rounded times. The end times lie slightly past the last expected hint, as in 36.2 for a hint at
 * 36.
 */
#include "board/hints/auto_hint.h"

#include <gtest/gtest.h>

#include <vector>

#include "board/hints/auto_hint_channel.h"
#include "net/split_tests/split_tests_manager.h"
#include "round/board/hints/hints_fixture.h"
#include "ui/widgets/user_profile_settings.h"
#include "ui/widgets/user_profile_settings_channel.h"

namespace Quenfold::AidsTest {
namespace {

using Source = MovePayload::Source;

class AutoHintTest : public HintsTest {
 protected:
  // The template parameter lets the same board carry AutoHintWithSettings; cardMove decides
  // whether a card can be moved or just a draw is left.
  template <class AutoHintKind = BoardV2::Hint::AutoHint>
  SolitaireBoardModel& IdleBoard(bool cardMove) {
    SolitaireBoardModel& board = InertBoard(false, 3, 0, false);
    // A black Four on the discard pile fits the red Five of the last tableau pile.
    if (cardMove) Place(board, Suit::Club, Value::Four, State(board).GetDiscardPile(), Card::Face::Up);
    board.managers->AddComponent<AutoHintKind>(&board);
    log = &AddPayloadLog(board);
    board.myBus->AddListener<BoardChannel::AutoHintActionEvent>(this, [this](auto&) { announced.push_back(Now()); });
    return board;
  }
  // When the idle hints came, in whole seconds of game time.
  std::vector<int> HintTimes() const {
    std::vector<int> times;
    // Adding 0.5 before the cast rounds to the nearest second, so a hint that falls on a frame at
    // 6.02 still counts as 6.
    for (const auto& e : log->From(Source::Hint)) times.push_back(static_cast<int>(e.time + 0.5f));
    return times;
  }
  std::vector<int> Announced() const {
    std::vector<int> times;
    for (float t : announced) times.push_back(static_cast<int>(t + 0.5f));
    return times;
  }

  PayloadLog* log = nullptr;
  // Unrounded times of the announcements, kept apart from the payload log because repeated hints
  // are not announced again.
  std::vector<float> announced;
};

TEST_F(AutoHintTest, AnIdlePlayerSeesACardMoveAfterSixSecondsThenEveryTen) {
  SolitaireBoardModel& board = IdleBoard(true);
  StartRound(board);
  RunUntil(36.2f);
  EXPECT_EQ(HintTimes(), (std::vector<int>{6, 16, 26, 36}));
  EXPECT_EQ(Announced(), (std::vector<int>{6}));
  EXPECT_EQ(log->From(Source::Hint).front().type, MovePayload::Type::CardTap);
}

TEST_F(AutoHintTest, WithOnlyADrawTheFirstHintComesAtTenSeconds) {
  // Without a card move the first hint takes as long as the repeats, so 10, 20 and 30 are evenly
  // spaced.
  SolitaireBoardModel& board = IdleBoard(false);
  StartRound(board);
  RunUntil(30.2f);
  EXPECT_EQ(HintTimes(), (std::vector<int>{10, 20, 30}));
  EXPECT_EQ(Announced(), (std::vector<int>{10}));
}

TEST_F(AutoHintTest, NoHintComesDuringADragAndTheDropRestartsTheTimeline) {
  SolitaireBoardModel& board = IdleBoard(true);
  StartRound(board);
  RunUntil(3.0f);
  CardPtr four = FindCard(board, Suit::Club, Value::Four);
  ASSERT_TRUE(board.ProcessMovePayload(*MovePayload::BeginDrag(four)));
  // Well past the sixth second, when the hint would have come without the drag.
  RunUntil(12.0f);
  EXPECT_TRUE(HintTimes().empty());
  // Dropped nowhere: the card goes back, and the idle time counts from the drop.
  EXPECT_FALSE(board.ProcessMovePayload(*MovePayload::EndDrag(four)));
  // The drop came at 12, so the next hint is due at 12 + 6 = 18.
  RunUntil(18.2f);
  EXPECT_EQ(HintTimes(), (std::vector<int>{18}));
}

TEST_F(AutoHintTest, PausesHoldTheIdleHintAndTheEndOfTheRoundReleasesIt) {
  SolitaireBoardModel& board = IdleBoard(true);
  StartRound(board);
  RunUntil(4.0f);
  EventBus::Instance().Publish(GameChannel::PauseGame());
  SetPaused(board, true);
  RunUntil(20.0f);
  EXPECT_TRUE(HintTimes().empty());
  SetPaused(board, false);
  EventBus::Instance().Publish(GameChannel::ResumeGame());
  // The pause began at 4 and ended at 20. The full six seconds count again from the resume, giving
  // 26; carrying on with the two seconds left would give 22.
  RunUntil(26.2f);
  EXPECT_EQ(HintTimes(), (std::vector<int>{26}));

  board.myBus->Publish(AutoHintChannel::PauseAutoHint());
  // The hint due at 36 falls into this pause and is dropped. After the resume at 40 the wait
  // starts over, hence 46.
  RunUntil(40.0f);
  board.myBus->Publish(AutoHintChannel::ResumeAutoHint());
  RunUntil(46.2f);
  EXPECT_EQ(HintTimes(), (std::vector<int>{26, 46}));

  board.myBus->Publish(BoardChannel::AutoWin(false));
  // Hints at 56 and 66 would follow if the timer had survived the auto-win.
  RunUntil(70.0f);
  EXPECT_EQ(HintTimes(), (std::vector<int>{26, 46}));
}

TEST_F(AutoHintTest, WithTheSettingOffNoTimerRunsAndSwitchingItOnHintsAtOnce) {
  RAVazuruzud::UserProfileSettings::SetAutoHintSetting(false);
  SolitaireBoardModel& board = IdleBoard<BoardV2::Hint::AutoHintWithSettings>(true);
  StartRound(board);
  // A player's move normally sets the idle time running; with the setting off it must not do so.
  ASSERT_TRUE(Tap(board, State(board).GetDrawPile().GetLastCard()));
  RunUntil(30.0f);
  EXPECT_TRUE(HintTimes().empty());

  RAVazuruzud::UserProfileSettings::SetAutoHintSetting(true);
  EventBus::Instance().Publish(UserProfileSettingsChannel::AutoHint(true));
  // Checked without advancing the clock, so the hint is sent while the event is being published.
  // The repeat then counts from it: 30 + 10 = 40.
  EXPECT_EQ(HintTimes(), (std::vector<int>{30}));
  EXPECT_EQ(Announced(), (std::vector<int>{30}));
  RunUntil(40.2f);
  EXPECT_EQ(HintTimes(), (std::vector<int>{30, 40}));
}

TEST_F(AutoHintTest, SwitchingTheSettingOffKeepsTheLoopButLeavesOnlyMagicHints) {
  RAVazuruzud::UserProfileSettings::SetAutoHintSetting(true);
  SolitaireBoardModel& board = IdleBoard<BoardV2::Hint::AutoHintWithSettings>(false);
  StartRound(board);
  RunUntil(21.0f);
  ASSERT_EQ(HintTimes(), (std::vector<int>{10, 20}));

  RAVazuruzud::UserProfileSettings::SetAutoHintSetting(false);
  // Switched off at 21, between the hints at 20 and 30, so the running loop is what gets tested.
  EventBus::Instance().Publish(UserProfileSettingsChannel::AutoHint(false));
  RunUntil(31.0f);
  EXPECT_EQ(HintTimes(), (std::vector<int>{10, 20}));  // a draw is no magic hint
  // Makes magic the move to hint at, which is still shown with the setting off. The turn at 30
  // passed silently but kept the rhythm, so the hint comes at 40.
  Get<BoardV2::PlayerGameDataBoardV2>(board)->deckResetCountSinceLastFoundationMove = 2;
  RunUntil(40.2f);
  EXPECT_EQ(HintTimes(), (std::vector<int>{10, 20, 40}));
  EXPECT_EQ(log->From(Source::Hint).back().type, MovePayload::Type::Magic);
}

TEST_F(AutoHintTest, SplitTestValuesKnownBeforeTheBoardSetTheTimeline) {
  auto* splitTests = platform::SceneObject::Create("SplitTests")->AddComponent<SplitTests::SplitTestsManager>();
  splitTests->featureEnabled = false;
  splitTests->abTestData = std::make_shared<SplitTestServerData>();
  // The values are strings and replace both waits: the first hint comes at 2, the repeats at 2 + 5
  // = 7 and 7 + 5 = 12.
  splitTests->abTestData->SetValue(BoardV2::Hint::AutoHint::kAvailableMovesKey, "2");
  splitTests->abTestData->SetValue(BoardV2::Hint::AutoHint::kRepeatKey, "5");
  EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<SplitTests::SplitTestsManager>>(splitTests));
  SolitaireBoardModel& board = IdleBoard(true);
  StartRound(board);
  RunUntil(12.2f);
  EXPECT_EQ(HintTimes(), (std::vector<int>{2, 7, 12}));
  // A sticky event outlives the test, so leaving it would pass this manager and its timings on to
  // boards of later tests.
  EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<SplitTests::SplitTestsManager>>();
}

}  // namespace
}  // namespace Quenfold::AidsTest
