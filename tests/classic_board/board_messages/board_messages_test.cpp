/*
 * Covers the short messages shown on the user's board, on two levels. Some tests call the
 * condition set directly with made-up arrivals and scores; others publish events on the buses and
 * let the manager decide, with its pauses, delays and round state. Chance is taken out by a random
 * source that returns a value chosen by the test. The conditions keep state between calls, such as
 * recorded cards and whether the user was behind, so Init and Clear frame each piece of play.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "classic_board/board_messages/board_message_conditions.h"
#include "classic_board/board_messages/board_messages_manager.h"
#include "classic_board/board_messages/board_messages_qf_module.h"
#include "classic_board/board_messages_channel.h"
#include "classic_board/model/classic_board_fixture.h"
#include "core/base/model_animator.h"
#include "platform/scene/scene_object.h"
#include "round/game_channel.h"
#include "round/players/player.h"
#include "round/solitaire_channel.h"
#include "support/test_module_manager.h"

namespace Quenfold::RAVazuruzud {
namespace {

// The user's board and an opponent's, the module with its condition set and a random source the
// test sets: 0 passes every draw and picks each condition's first message, 100 passes only the
// conditions of chance 100.
class BoardMessagesTest : public ClassicBoardTest {
 protected:
  void SetUp() override {
    // Holds the animator under the name that QFModel expects for its routine host, and is created
    // before the boards and the manager.
    platform::SceneObject::Create(QFModel::kRoutineHostName)->AddComponent<ModelAnimator>();
    you.isLocalPlayer = true;
    yours = MakeBoard(31);
    theirs = MakeBoard(32);
    yours->player = &you;
    theirs->player = &rival;
    you.gameData->board = yours.get();
    rival.gameData->board = theirs.get();
    module.conditions = std::make_unique<DefaultBoardMessagesConditions>(false);
    // One draw serves both the chance and the choice of message, and the cap at max - 1 keeps it a
    // valid index. With three messages to choose from, a draw of 100 becomes 2 and picks the last,
    // a draw of 0 the first.
    Set().random = [this](std::int32_t, std::int32_t max) { return std::min(draw, max - 1); };
    modules.Add(&module);
    yours->myBus->AddListener<BoardMessagesChannel::ShowMessage>(&recorder, [this](BoardMessagesChannel::ShowMessage& e) {
      // The image is appended after an @ only when the message has one, so a single string can be
      // compared for both.
      shown.push_back(e.messageId + (e.imageId ? "@" + *e.imageId : ""));
    });
  }
  // The manager goes first, while the board, the bus and the module it works with still exist. The
  // module is a member of the fixture, so the module manager must let go of it before the fixture
  // ends.
  void TearDown() override {
    manager.reset();
    yours->myBus->RemoveAllListeners(&recorder);
    modules.Clear();
  }
  // The cast holds because SetUp puts exactly this type into the module. A test that installs
  // another set must not use it.
  DefaultBoardMessagesConditions& Set() { return static_cast<DefaultBoardMessagesConditions&>(*module.conditions); }
  // The opponent's board is announced before the round starts, so both boards are known when
  // StartGame names the two players.
  void Begin() {
    manager = std::make_unique<BoardMessagesManager>(yours.get());
    EventBus::Instance().Publish(SolitaireChannel::BoardReadyAfterInitPlayer(theirs.get()));
    EventBus::Instance().Publish(GameChannel::StartGame({&you, &rival}, yours->myBus, nullptr));
  }
  Card* Find(SolitaireBoardModel& board, CardSuit suit, CardValue value) { return board.GetCardBySuitAndValue(suit, value); }
  // Only describes an arrival: no pile changes, and the source is tableau pile 0 wherever the card
  // really lies. The same ace can therefore arrive again and again. The foundation is looked up
  // first because the card list is moved into the event afterwards; the list must not be empty.
  BoardChannel::AfterCardsReachedDestination Arrival(SolitaireBoardModel& board, std::vector<Card*> cards) {
    CardPileModel* home = board.pileFoundations.at(cards.front()->Suit());
    return BoardChannel::AfterCardsReachedDestination(std::move(cards), board.pilesTableau[0], home, &board, Source::PLAYER_INPUT);
  }
  void Arrive(SolitaireBoardModel& board, std::vector<Card*> cards) {
    BoardChannel::AfterCardsReachedDestination e = Arrival(board, std::move(cards));
    board.myBus->Publish(e);
  }
  void Scores(std::int64_t own, std::int64_t other) {
    you.gameData->SetPlayerScore(own);
    rival.gameData->SetPlayerScore(other);
  }
  void RivalScored() { theirs->myBus->Publish(BoardChannel::ScoreUpdateEvent(rival.gameData->GetPlayerScore(), 0, &rival, {}, false)); }
  void RunSeconds(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }

  Player you;
  Player rival;
  std::unique_ptr<SolitaireBoardModelKlondike> yours;
  std::unique_ptr<SolitaireBoardModelKlondike> theirs;
  TestModuleManager modules;
  BoardMessagesQFModule module;
  std::unique_ptr<BoardMessagesManager> manager;
  std::int32_t draw = 0;
  std::vector<std::string> shown;
};

TEST_F(BoardMessagesTest, TheDefaultSetListsEachConditionsMessagesInTableOrder) {
  // The numbers have gaps, so a message's position in the list cannot be worked out from its id.
  EXPECT_EQ(Set().GetMessagesForCondition(1), (std::vector<std::string>{"BOARD_MESSAGE_1", "BOARD_MESSAGE_2", "BOARD_MESSAGE_3",
                                                                         "BOARD_MESSAGE_5", "BOARD_MESSAGE_7", "BOARD_MESSAGE_9"}));
  EXPECT_EQ(Set().GetMessagesForCondition(7),
            (std::vector<std::string>{"BOARD_MESSAGE_11", "BOARD_MESSAGE_12", "BOARD_MESSAGE_13"}));
  EXPECT_EQ(Set().Condition(4).name, "fourCardsInLessThan3Seconds");
  EXPECT_FLOAT_EQ(Set().Condition(3).chance, 5.0f);
}

TEST_F(BoardMessagesTest, ArrivalsOnTheUsersBoardByCardAndLead) {
  struct Case {
    const char* name;
    bool ace;
    std::int64_t own, other;
    std::int32_t draw;
    const char* shown;
    bool recorded;
  };
  // An ace speaks whatever the score, while another card needs the lead. The last row has a draw
  // of 0, so its silence comes from the score and not from chance. A card that speaks is not
  // recorded; a silent one is.
  const Case cases[] = {
      {"an ace with equal scores leads", true, 5, 5, 0, "BOARD_MESSAGE_1@BOARD_MESSAGE_IMAGE_1", false},
      {"an ace while behind", true, 4, 5, 0, "BOARD_MESSAGE_1@BOARD_MESSAGE_IMAGE_1", false},
      {"an ace, the draw failing", true, 5, 5, 100, nullptr, true},
      {"another card in the lead", false, 9, 5, 0, "BOARD_MESSAGE_1@BOARD_MESSAGE_IMAGE_1", false},
      {"another card while behind", false, 1, 5, 0, nullptr, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row starts from a fresh Init and ends with Clear, so a count of 1 can only be the card
    // of that row.
    Set().Init({yours.get(), theirs.get()});
    Scores(c.own, c.other);
    draw = c.draw;
    Card* card = Find(*yours, CardSuit::HEART, c.ace ? CardValue::ACE : CardValue::SEVEN);
    BoardMessageEvent message = Set().CheckCardsReachedDestination(Arrival(*yours, {card}));
    EXPECT_EQ(message.has_value(), c.shown != nullptr);
    // The expectation above does not stop the test when it fails, so both sides are tested again
    // before they are used.
    if (message && c.shown) {
      EXPECT_EQ(message->messageId + "@" + *message->imageId, c.shown);
    }
    EXPECT_EQ(Set().lastCardsSentToFoundation.Count(), c.recorded ? 1 : 0);
    Set().Clear();
  }
  // Two cards at once: nothing, and nothing recorded.
  Set().Init({yours.get(), theirs.get()});
  Card* a = Find(*yours, CardSuit::HEART, CardValue::ACE);
  Card* b = Find(*yours, CardSuit::HEART, CardValue::TWO);
  EXPECT_FALSE(Set().CheckCardsReachedDestination(Arrival(*yours, {a, b})));
  EXPECT_EQ(Set().lastCardsSentToFoundation.Count(), 0);
}

TEST_F(BoardMessagesTest, TheOpponentsArrivalSpeaksOnlyWhenTheUserIsSixBehind) {
  Set().Init({yours.get(), theirs.get()});
  Card* card = Find(*theirs, CardSuit::SPADE, CardValue::FOUR);
  // Five behind is silent, six behind speaks. The draw is 0 both times, so the gap alone makes the
  // difference.
  Scores(10, 15);
  EXPECT_FALSE(Set().CheckCardsReachedDestination(Arrival(*theirs, {card})));
  Scores(10, 16);
  BoardMessageEvent message = Set().CheckCardsReachedDestination(Arrival(*theirs, {card}));
  ASSERT_TRUE(message);
  EXPECT_EQ(message->messageId, "BOARD_MESSAGE_11");
  EXPECT_EQ(*message->imageId, "BOARD_MESSAGE_IMAGE_2");
}

TEST_F(BoardMessagesTest, ConditionSevenOnlyAtFortyFiveToFifty) {
  struct Case {
    std::int64_t own, other;
    bool speaks;
  };
  // In the rows that speak, the rival's score lies between 45 and 50 and the gap is 25, in either
  // direction: 20 to 45 as well as 70 to 45. 26 to 50 is in range but has a gap of 24; 51 and 44
  // miss the range by one although their gaps are large enough.
  const Case cases[] = {{20, 45, true}, {25, 50, true}, {26, 50, false}, {10, 51, false}, {70, 45, true}, {0, 44, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.own) + " to " + std::to_string(c.other));
    Set().Init({yours.get(), theirs.get()});
    // CheckScore sets this flag when the user is behind, and the rows are not separated by Clear.
    // Left set, it could make the row where the user leads count as taking the lead.
    Set().localPlayerWasBehind = false;
    Scores(c.own, c.other);
    draw = 100;  // only the conditions of chance 100
    BoardMessageEvent message = Set().CheckScore();
    EXPECT_EQ(message.has_value(), c.speaks);
    if (message) {
      EXPECT_EQ(message->messageId, "BOARD_MESSAGE_13");
    }
  }
}

TEST_F(BoardMessagesTest, TakingTheLeadAfterANonAce) {
  Set().Init({yours.get(), theirs.get()});
  Scores(1, 5);
  // Being behind says nothing even with a draw of 0; the call is needed because it sets the flag
  // on which the later message depends.
  EXPECT_FALSE(Set().CheckScore());
  EXPECT_TRUE(Set().localPlayerWasBehind);
  draw = 100;
  // The result does not matter here. The call makes a six the latest card, so that the change of
  // lead follows a card that is not an ace.
  Set().CheckCardsReachedDestination(Arrival(*yours, {Find(*yours, CardSuit::HEART, CardValue::SIX)}));
  draw = 0;
  Scores(6, 5);
  BoardMessageEvent message = Set().CheckScore();
  ASSERT_TRUE(message);
  EXPECT_EQ(message->messageId, "BOARD_MESSAGE_2");
  // Behind at the end of a round is forgotten by the next.
  Scores(1, 5);
  Set().CheckScore();
  EXPECT_TRUE(Set().localPlayerWasBehind);
  // Clear stands for the end of the round; without it the next round could open with a lead that
  // was never taken.
  Set().Clear();
  EXPECT_FALSE(Set().localPlayerWasBehind);
}

TEST_F(BoardMessagesTest, FourQuickCardsSpeakHalfASecondAfterTheFourth) {
  Begin();
  Scores(0, 30);  // behind: the single cards are recorded, not spoken
  draw = 100;
  const CardValue values[] = {CardValue::THREE, CardValue::FOUR, CardValue::FIVE, CardValue::SIX, CardValue::SEVEN};
  // The cards arrive at 0, 0.4, 0.8 and 1.2 s, well within three seconds. The loop ends at 1.6 s,
  // and 0.15 s more passes the fourth card's check at 1.7 s.
  for (int i = 0; i < 4; ++i) {
    Arrive(*yours, {Find(*yours, CardSuit::CLUB, values[i])});
    RunSeconds(0.4f);
  }
  // The fourth arrived 0.4 s ago; its own check, 0.1 s from now, finds the newest 0.5 s old.
  EXPECT_TRUE(shown.empty());
  RunSeconds(0.15f);
  ASSERT_EQ(shown.size(), 1u);
  // Only the prefix is compared, as the point is that a message comes and not which one.
  EXPECT_EQ(shown[0].rfind("BOARD_MESSAGE_", 0), 0u);

  // Again, with a fifth card 0.3 s before the fourth's check: suppressed there.
  manager.reset();
  Set().Clear();
  shown.clear();
  // Four seconds outlast both the wait between two messages and the three-second window, so
  // nothing from the first half can explain the silence below.
  RunSeconds(4.0f);
  Begin();
  Scores(0, 30);
  for (int i = 0; i < 4; ++i) {
    Arrive(*yours, {Find(*yours, CardSuit::DIAMOND, values[i])});
    RunSeconds(0.05f);
  }
  RunSeconds(0.15f);
  // The quick cards arrive at 0, 0.05, 0.10 and 0.15 s, this one at 0.35 s. The fourth's check at
  // 0.65 s finds it only 0.3 s old. The test ends at about 0.67 s, before this card's own check at
  // 0.85 s could speak.
  Arrive(*yours, {Find(*yours, CardSuit::DIAMOND, values[4])});
  RunSeconds(0.32f);
  EXPECT_TRUE(shown.empty()) << "the newest card is too fresh at the fourth's check";
}

TEST_F(BoardMessagesTest, TheManagerThrottlesAndSpeaksOnlyWhileTheRoundRuns) {
  Card* ace = Find(*yours, CardSuit::SPADE, CardValue::ACE);
  // Built without Begin, so that an arrival can be tried before the round has started.
  manager = std::make_unique<BoardMessagesManager>(yours.get());
  ASSERT_TRUE(manager->isValid());
  Arrive(*yours, {ace});
  EXPECT_TRUE(shown.empty()) << "before the start";
  EventBus::Instance().Publish(GameChannel::StartGame({&you, &rival}, yours->myBus, nullptr));
  Arrive(*yours, {ace});
  EXPECT_EQ(shown.size(), 1u) << "at once after the start";
  RunSeconds(2.9f);
  // This refused arrival must not restart the wait: 0.2 s later the next one speaks, measured from
  // the last message shown.
  Arrive(*yours, {ace});
  EXPECT_EQ(shown.size(), 1u) << "2.9 s after the last";
  RunSeconds(0.2f);
  Arrive(*yours, {ace});
  EXPECT_EQ(shown.size(), 2u) << "3.1 s after the last";
  // Waits out the throttle first, so only the pause can keep the next arrival silent. The same is
  // done before the finish below.
  RunSeconds(4.0f);
  EventBus::Instance().Publish(GameChannel::PauseGame());
  Arrive(*yours, {ace});
  EXPECT_EQ(shown.size(), 2u) << "paused";
  EventBus::Instance().Publish(GameChannel::ResumeGame());
  Arrive(*yours, {ace});
  EXPECT_EQ(shown.size(), 3u);
  RunSeconds(4.0f);
  EventBus::Instance().Publish(GameChannel::TheGameHasFinished(nullptr));
  Arrive(*yours, {ace});
  // The extra second gives a delayed check time to speak, should one have survived the end of the
  // round.
  RunSeconds(1.0f);
  EXPECT_EQ(shown.size(), 3u) << "after the finish";
  // The condition set has let go of the player too and does not hold on to it after the finish.
  EXPECT_EQ(Set().localPlayer, nullptr);
}

TEST_F(BoardMessagesTest, WithoutTheModuleTheManagerIsInvalid) {
  // Removed before the manager is built, since the manager looks for the module when it is
  // created.
  modules.Clear();
  manager = std::make_unique<BoardMessagesManager>(yours.get());
  EXPECT_FALSE(manager->isValid());
  EXPECT_TRUE(logs.Contains(BoardMessagesManager::kNoModuleMessage));
  modules.Add(&module);
  BoardMessagesQFModule other;
  for (QFModuleProperty* property : other.GetAllProperties())
    if (property->Name() == "conditions_set_name") property->OverwriteValue("fancy");
  // An unknown set name stops the start with an exception, so the module never runs without
  // conditions.
  EXPECT_THROW(other.AtStartApp(), Exception);
}

}  // namespace
}  // namespace Quenfold::RAVazuruzud
