/*
 * Checks how the classic scorers turn cards arriving on foundations into points, for the standard
 * scorer and the one with the AI helper. Two seats, each with its own player, board and scorer,
 * share one bonus manager, which decides who was first with a card. A test moves cards on a seat's
 * board, the board publishes their arrival, the scorer updates the player's data, and listeners
 * record the resulting events. Points are earned only after StartGame has gone out on the master
 * bus.
 */
#include "round/score/player_score.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/model/board_channel_classic.h"
#include "classic_board/solitaire_board_model.h"
#include "round/game_channel.h"
#include "round/players/player.h"
#include "round/players/player_game_data.h"
#include "round/round_fixture.h"
#include "round/score/bonus_manager.h"
#include "round/score/player_score_bonus_cards.h"

namespace Quenfold {
namespace {

using RAVazuruzud::Card;
using RAVazuruzud::CardSuit;
using RAVazuruzud::CardValue;
using Source = BoardChannel::MoveCardSource;

// The board a scorer reads: its bus, four foundations, a tableau and a deck of 52 cards.
class ScoredBoard : public RAVazuruzud::SolitaireBoardModel {
 public:
  ScoredBoard() {
    myBus = EventBus::BusFactory();
    // The board's map holds plain pointers; foundations_ owns the piles.
    for (CardSuit suit : RAVazuruzud::kCardSuits) {
      auto& foundation = foundations_.emplace_back(std::make_unique<FoundationPileModel>());
      foundation->SuitType(suit);
      pileFoundations[suit] = foundation.get();
    }
    // Values outside, suits inside: Get depends on this order to compute its index.
    for (int v = 0; v < 13; ++v)
      for (CardSuit suit : RAVazuruzud::kCardSuits) {
        cards_.push_back(std::make_unique<Card>(suit, static_cast<CardValue>(v)));
        tableau.cards.push_back(cards_.back().get());
      }
  }
  std::vector<Card*> GetDeckCards() const override {
    std::vector<Card*> deck;
    for (const auto& card : cards_) deck.push_back(card.get());
    return deck;
  }
  int GetDeckCardsCount() const override { return 52; }
  Card* Get(CardSuit suit, CardValue value) const {
    // For value 2 and suit 1 the index is 2 * 4 + 1 = 9.
    return cards_[static_cast<std::size_t>(value) * 4 + static_cast<std::size_t>(suit)].get();
  }

  // Moves the card in the model and announces its arrival, as the board does.
  void Send(Card* card, bool home) {
    // Going home is a move by the player from tableau to foundation; the way back is published as
    // an undo. The piles change before the event goes out, so a listener that looks at the
    // foundation already sees the result.
    CardPileModel* foundation = pileFoundations.at(card->Suit());
    CardPileModel* from = home ? static_cast<CardPileModel*>(&tableau) : foundation;
    CardPileModel* to = home ? foundation : static_cast<CardPileModel*>(&tableau);
    from->RemoveCard(card);
    to->cards.push_back(card);
    myBus->Publish(BoardChannel::AfterCardsReachedDestination({card}, from, to, this,
                                                              home ? Source::PLAYER_INPUT : Source::UNDO));
  }
  void SendAll() {
    // Rank by rank, so each foundation is built from its lowest card up and the Kings come last.
    for (int v = 0; v < 13; ++v)
      for (CardSuit suit : RAVazuruzud::kCardSuits) Send(Get(suit, static_cast<CardValue>(v)), true);
  }

  CardPileModel tableau{CardPileType::Pile};

 private:
  std::vector<std::unique_ptr<FoundationPileModel>> foundations_;
  std::vector<std::unique_ptr<Card>> cards_;
};

class ClassicPlayerScoreTest : public RoundTest::RoundTest {
 protected:
  // Members are destroyed in reverse order, so the scorer goes before the board and the player it
  // works on.
  struct Seat {
    std::unique_ptr<Player> player;
    std::unique_ptr<ScoredBoard> boardHolder;
    std::unique_ptr<PlayerScore> score;
    std::vector<std::pair<std::int64_t, bool>> updates;  // new score, bonus
    int sentFirst = 0, sentAll = 0;
    PlayerGameData& data() { return *player->gameData; }
    ScoredBoard& board() { return *boardHolder; }
  };

  // Rebuilds both seats, so one test can run through both kinds of scorer. The old scorer is
  // dropped first, while its board and player still exist. The new board is linked to the player's
  // data before the new scorer is made from that player.
  void Seat2(bool helper) {
    for (Seat* seat : {&a, &b}) {
      seat->score.reset();
      seat->updates.clear();
      seat->sentFirst = seat->sentAll = 0;
      seat->boardHolder = std::make_unique<ScoredBoard>();
      seat->player = std::make_unique<Player>(seat == &a ? "A" : "B");
      seat->player->gameData->board = &seat->board();
      seat->score = helper ? std::make_unique<PlayerScoreWithAiHelper>(seat->player.get(), nullptr)
                           : std::make_unique<PlayerScore>(seat->player.get(), nullptr);
      seat->board().myBus->AddListener<BoardChannel::ScoreUpdateEvent>(
          this, [seat](BoardChannel::ScoreUpdateEvent& e) { seat->updates.emplace_back(e.score, e.isBonus); });
      seat->board().myBus->AddListener<BoardChannel::AtCardSendFirst>(this, [seat](auto&) { ++seat->sentFirst; });
      seat->board().myBus->AddListener<BoardChannel::PlayerSentAllCards>(this, [seat](auto&) { ++seat->sentAll; });
    }
    // By now both old scorers are gone, so nothing uses the manager being replaced. The new one
    // learns both players before a scorer receives it.
    bonus = helper ? std::make_unique<BonusManagerWithAiHelper>() : std::make_unique<BonusManager>();
    bonus->Init({a.player.get(), b.player.get()});
    a.score->SetBonusManager(bonus.get());
    b.score->SetBonusManager(bonus.get());
  }
  // Goes over the master bus, so one call starts both seats.
  void Start() { EventBus::Instance().Publish(GameChannel::StartGame({}, nullptr, nullptr)); }

  Seat a, b;
  std::unique_ptr<BonusManager> bonus;
};

TEST_F(ClassicPlayerScoreTest, FirstAndLaterSender) {
  for (bool helper : {false, true}) {
    SCOPED_TRACE(helper ? "helper" : "standard");
    Seat2(helper);
    Start();
    a.board().Send(a.board().Get(CardSuit::SPADE, CardValue::ACE), true);
    b.board().Send(b.board().Get(CardSuit::SPADE, CardValue::ACE), true);
    // The first sender gets one base point and one extra, 2 in all; the later sender gets the base
    // point alone.
    EXPECT_EQ(a.data().GetPlayerScore(), 2);
    EXPECT_EQ(a.data().CardsSentFirst, 1);
    EXPECT_EQ(a.sentFirst, 1);
    EXPECT_EQ(b.data().GetPlayerScore(), 1);
    EXPECT_EQ(b.data().CardsSentFirst, 0);
    EXPECT_EQ(b.sentFirst, 0);
    EXPECT_EQ(b.data().CardsSent, 1);
    EXPECT_EQ(a.updates, (std::vector<std::pair<std::int64_t, bool>>{{2, false}}));
    EventBus::Instance().Publish(GameChannel::StopGame());
  }
}

TEST_F(ClassicPlayerScoreTest, StandardManagerReadsTheOtherFoundation) {
  Seat2(false);
  Start();
  // B's spade foundation already tops at the two: A's two earns only the base point.
  b.board().pileFoundations.at(CardSuit::SPADE)->cards = {b.board().Get(CardSuit::SPADE, CardValue::ACE),
                                                        b.board().Get(CardSuit::SPADE, CardValue::TWO)};
  // B's pile was filled directly, without an event, so the manager can know of those cards only by
  // looking at the pile. Ace and two earn 1 each, the three earns 2 because B has not reached it:
  // 4 in total.
  a.board().Send(a.board().Get(CardSuit::SPADE, CardValue::ACE), true);
  a.board().Send(a.board().Get(CardSuit::SPADE, CardValue::TWO), true);
  a.board().Send(a.board().Get(CardSuit::SPADE, CardValue::THREE), true);
  EXPECT_EQ(a.data().GetPlayerScore(), 1 + 1 + 2);
}

TEST_F(ClassicPlayerScoreTest, UndoGivesPointsBackOnlyInTheStandardScorer) {
  struct Case {
    bool helper;
    std::int64_t afterUndo, afterResend;
    int sentAfterUndo;
  };
  // The standard scorer goes 2, 0, 2. The helper's scorer keeps its 2 on the undo and pays nothing
  // for the same card again. The count of sent cards goes 1, 0, 1 in both.
  for (const Case& c : {Case{false, 0, 2, 0}, Case{true, 2, 2, 0}}) {
    SCOPED_TRACE(c.helper ? "helper" : "standard");
    Seat2(c.helper);
    Start();
    Card* ace = a.board().Get(CardSuit::HEART, CardValue::ACE);
    a.board().Send(ace, true);
    a.board().Send(ace, false);
    EXPECT_EQ(a.data().GetPlayerScore(), c.afterUndo);
    EXPECT_EQ(a.data().CardsSent, c.sentAfterUndo);
    a.board().Send(ace, true);
    EXPECT_EQ(a.data().GetPlayerScore(), c.afterResend);
    EXPECT_EQ(a.data().CardsSent, 1);
    EventBus::Instance().Publish(GameChannel::StopGame());
  }
}

TEST_F(ClassicPlayerScoreTest, CardsBeforeTheStartCountButEarnNothing) {
  for (bool helper : {false, true}) {
    SCOPED_TRACE(helper ? "helper" : "standard");
    Seat2(helper);
    // No StartGame yet: the card is counted as sent, also under the AI helper, but brings no
    // points.
    a.board().Send(a.board().Get(CardSuit::CLUB, CardValue::ACE), true);
    EXPECT_EQ(a.data().CardsSent, 1);
    EXPECT_EQ(a.data().CardsSentByAiHelper, 1);
    EXPECT_EQ(a.data().GetPlayerScore(), 0);
    // Only the helper tracks the card; either manager sees that A sent it first.
    Start();
    b.board().Send(b.board().Get(CardSuit::CLUB, CardValue::ACE), true);
    EXPECT_EQ(a.data().trackPoints.size(), helper ? 1u : 0u);
    EXPECT_EQ(b.data().GetPlayerScore(), 1);
    EventBus::Instance().Publish(GameChannel::StopGame());
  }
}

TEST_F(ClassicPlayerScoreTest, TheWholeDeckPaysOnceAndTheSecondSenderSendsNoNotice) {
  for (bool helper : {false, true}) {
    SCOPED_TRACE(helper ? "helper" : "standard");
    Seat2(helper);
    Start();
    a.board().SendAll();
    // First with all 52 cards: 104 points, plus 50 for the complete deck, makes 154.
    EXPECT_EQ(a.data().GetPlayerScore(), 52 * 2 + 50);
    ASSERT_GE(a.updates.size(), 2u);
    // The bonus comes as an update of its own, after the last card's plain one at 104.
    EXPECT_EQ(a.updates.back(), std::make_pair(std::int64_t{154}, true));
    EXPECT_EQ(a.updates[a.updates.size() - 2], std::make_pair(std::int64_t{104}, false));
    EXPECT_EQ(a.data().KingsBonus, 50);
    EXPECT_EQ(a.sentAll, 1);
    // Taking the King back and sending it again pays no second bonus.
    Card* king = a.board().Get(CardSuit::CLUB, CardValue::KING);
    // The standard scorer takes the King's points back and pays them again, the helper's does
    // neither; both end at 154.
    a.board().Send(king, false);
    a.board().Send(king, true);
    EXPECT_EQ(a.data().GetPlayerScore(), 154);
    EXPECT_EQ(a.data().KingsBonus, 50);
    EXPECT_EQ(a.sentAll, 1);

    b.board().SendAll();
    // Second with every card: 52 base points and still the full bonus of 50, but no
    // PlayerSentAllCards.
    EXPECT_EQ(b.data().GetPlayerScore(), 52 + 50);
    EXPECT_EQ(b.sentAll, 0);
    EventBus::Instance().Publish(GameChannel::StopGame());
  }
}

TEST_F(ClassicPlayerScoreTest, BonusCardsArePaidOncePerCard) {
  ScoredBoard board;
  // Placed before the bonus cards are built, so this card counts as already sent: 52 - 1 = 51
  // remain. It still lies in the tableau too, which does not matter to the count.
  board.pileFoundations.at(CardSuit::SPADE)->cards.push_back(board.Get(CardSuit::SPADE, CardValue::ACE));
  PlayerScoreBonusCards cards(&board);
  EXPECT_EQ(cards.GetremainingCardsCount(), 51);
  EXPECT_FALSE(cards.GetOneTimeBonusFor(board.Get(CardSuit::SPADE, CardValue::ACE)));
  // The first request uses up the card's bonus, so the same request right after is refused.
  EXPECT_TRUE(cards.GetOneTimeBonusFor(board.Get(CardSuit::HEART, CardValue::ACE)));
  EXPECT_FALSE(cards.GetOneTimeBonusFor(board.Get(CardSuit::HEART, CardValue::ACE)));
  cards.Release();
  EXPECT_EQ(cards.GetremainingCardsCount(), 0);
}

}  // namespace
}  // namespace Quenfold
