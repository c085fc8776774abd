/*
 * Solves real deals and plays each winning line on classic boards, to show that the solver and the
 * board's rules agree on what is legal. ReadList supplies deal numbers, DealSolver a line of
 * moves, and LinePlayer turns each move into an animated request on the board's bus and completes
 * it before the next one. Two seats play the same line one after the other, so the scores also
 * show what finishing first is worth. Players, boards and scores must be wired up before StartGame
 * is published.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "classic_board/model/card_rules_klondike.h"
#include "classic_board/model/classic_board_fixture.h"
#include "round/game_channel.h"
#include "round/players/player.h"
#include "round/players/player_game_data.h"
#include "round/round_fixture.h"
#include "round/score/bonus_manager.h"
#include "round/score/player_score.h"
#include "shuffle_lists/deal_lists.h"
#include "shuffle_lists/deal_solver.h"
#include "qf_build_paths.h"

namespace Quenfold::RAVazuruzud {
namespace {

using ShuffleLists::Move;
using Source = BoardChannel::MoveCardSource;

// Reads the number in front of the first comma of each line, so "123,x" gives 123. A line without
// a comma is read whole, because find then returns npos. A file that cannot be opened gives an
// empty list.
std::vector<std::int32_t> ReadList(const std::string& name) {
  std::ifstream file(std::string(QF_RESOURCES_DIR) + "/shuffle/" + name);
  std::vector<std::int32_t> numbers;
  for (std::string line; std::getline(file, line);)
    if (!line.empty()) numbers.push_back(std::stoi(line.substr(0, line.find(','))));
  return numbers;
}

// Plays a solver's winning line on a classic board through the board's own bus: every card
// move as an animated request under the rules, deck cards reached by draws and resets.
class LinePlayer {
 public:
  explicit LinePlayer(SolitaireBoardModelKlondike& board) : board_(board) {}

  void Play(const std::vector<Move>& line) {
    for (const Move& move : line) {
      SCOPED_TRACE(static_cast<int>(move.kind));
      switch (move.kind) {
        case Move::Kind::TableauToFoundation: {
          CardPileModel* from = board_.pilesTableau[static_cast<std::size_t>(move.from)];
          // The solver's index is not needed here, since a card can leave for a foundation just
          // from the top of its column.
          Send(from->GetLastCard(), from, Foundation(move.card));
          break;
        }
        case Move::Kind::DeckToFoundation: Send(Reach(move.card), board_.pileDiscard, Foundation(move.card)); break;
        case Move::Kind::TableauToTableau: {
          CardPileModel* from = board_.pilesTableau[static_cast<std::size_t>(move.from)];
          // move.index counts from the bottom of the column. The bound is asserted because the
          // vector access below does not check it.
          ASSERT_LT(move.index, from->GetCardsCount());
          Send(from->cards[static_cast<std::size_t>(move.index)], from, Tableau(move.to));
          break;
        }
        case Move::Kind::DeckToTableau: Send(Reach(move.card), board_.pileDiscard, Tableau(move.to)); break;
        case Move::Kind::FoundationToTableau: {
          CardPileModel* from = Foundation(move.card);
          Send(from->GetLastCard(), from, Tableau(move.to));
          break;
        }
      }
      // A failed ASSERT in Send or Reach leaves just that helper. Without this check the rest of
      // the line would run on a board that no longer matches it and bury the first failure.
      if (::testing::Test::HasFailure()) return;
    }
  }

 private:
  static int CodeOf(const Card* card) { return static_cast<int>(card->Value()) * 4 + static_cast<int>(card->Suit()); }
  // Undoes the suit part of value * 4 + suit: code 11 gives 11 % 4 = 3.
  CardPileModel* Foundation(int code) { return board_.pileFoundations.at(static_cast<CardSuit>(code % 4)); }
  CardPileModel* Tableau(int index) { return board_.pilesTableau[static_cast<std::size_t>(index)]; }

  void Send(Card* card, CardPileModel* from, CardPileModel* to) {
    ASSERT_NE(card, nullptr);
    bool accepted = false;
    // The callback writes to the local accepted, which starts as false, so a request that is never
    // answered counts as refused.
    BoardChannel::MoveCardsFromPileToPileWithAnimation e(card, from, to, Source::PLAYER_INPUT,
                                                         [&accepted](bool ok) { accepted = ok; }, true);
    board_.myBus->Publish(e);
    // Completes the queued animations, so that the card lies in its new pile before the answer is
    // read and the next move looks at the piles.
    board_.CompleteAnimationQueue();
    EXPECT_TRUE(accepted) << card->ToString() << " to " << to->ToString();
  }
  // Draws, turning the discard back when the draw pile runs out, until the card tops the discard.
  Card* Reach(int code) {
    // Each pass draws one card or resets the deck. A full cycle of 24 cards costs at most 24 + 1 =
    // 25 passes, so 200 passes allow eight cycles, and a card that is not in the deck ends in a
    // failure instead of an endless loop.
    for (int guard = 0; guard < 200; ++guard) {
      Card* top = board_.pileDiscard->GetLastCard();
      if (top != nullptr && CodeOf(top) == code) return top;
      if (board_.pileDraw->cards.empty()) {
        // The discard goes back top card first: a, b, c from the bottom up becomes c, b, a, which
        // puts a on top again and keeps the drawing order of the first pass.
        std::vector<Card*> back(board_.pileDiscard->cards.rbegin(), board_.pileDiscard->cards.rend());
        board_.myBus->Publish(BoardChannel::MoveCardsFromPileToPile(back, board_.pileDiscard, board_.pileDraw,
                                                                    Source::PLAYER_INPUT, false, false, false));
        for (Card* card : back) card->TurnFaceDown();
        // Runs after the cards are turned down, because which card may be taken has to be worked
        // out from the final faces.
        board_.cardRules->UpdateCardsInteractableProperty(board_.pileDraw, Source::PLAYER_INPUT);
        // The message keeps the board's count of deck resets in step; moving the cards is not a
        // reset by itself.
        board_.myBus->Publish(BoardChannel::DeckReset(Source::PLAYER_INPUT));
        continue;
      }
      // Kept in a variable, because after the move the last card of the draw pile is a different
      // one.
      Card* drawn = board_.pileDraw->GetLastCard();
      Send(drawn, board_.pileDraw, board_.pileDiscard);
      drawn->TurnFaceUp(false);
    }
    ADD_FAILURE() << "deck card " << code << " never came up";
    return nullptr;
  }

  SolitaireBoardModelKlondike& board_;
};

class SolverLineTest : public RoundTest::RoundTest {
 protected:
  // Members are destroyed in reverse order, so score and board go before the player they point to.
  struct Seat {
    std::unique_ptr<Player> player;
    std::unique_ptr<SolitaireBoardModelKlondike> board;
    std::unique_ptr<PlayerScore> score;
    int sentAll = 0;
  };
  void Sit(Seat& seat, std::int32_t deal, bool openFoundations, const char* name) {
    seat.player = std::make_unique<Player>(name);
    seat.board = std::make_unique<SolitaireBoardModelKlondike>(deal, seat.player.get(), nullptr,
                                                               std::make_shared<CardRulesKlondike>(openFoundations), 8);
    // PlayerScore is given just the player, so the board is hung on the player's data before the
    // score is built.
    seat.player->gameData->board = seat.board.get();
    seat.board->StartDeal();
    seat.score = std::make_unique<PlayerScore>(seat.player.get(), nullptr);
    // The listener holds seat by reference and uses its address as owner, so a Seat must stay
    // where it is after Sit.
    seat.board->myBus->AddListener<BoardChannel::PlayerSentAllCards>(&seat, [&seat](auto&) { ++seat.sentAll; });
  }
};

TEST_F(SolverLineTest, EveryWinningLinePlaysOnTheClassicBoard) {
  std::vector<std::int32_t> deals = ReadList("fourk");
  // The first list is played in full, the four graded ones at every tenth number.
  for (const char* list : {"solvable_easy", "solvable_medium", "solvable_hard", "solvable_very_hard"}) {
    const auto numbers = ReadList(list);
    for (std::size_t i = 0; i < numbers.size(); i += 10) deals.push_back(numbers[i]);
  }
  ASSERT_GT(deals.size(), 500u);
  ShuffleLists::DealSolver solver;
  for (std::int32_t deal : deals) {
    SCOPED_TRACE(deal);
    const auto verdict = solver.Solve(ShuffleLists::DealLayout(deal), ShuffleLists::kNodeBudget);
    ASSERT_EQ(verdict.outcome, ShuffleLists::Verdict::Outcome::Won);
    const std::vector<Move>& line = solver.WinningLine();
    // One-way foundations would refuse a card on its way back to the tableau, so the open rules
    // are used just for lines that contain such a move.
    bool takesBack = false;
    for (const Move& move : line) takesBack = takesBack || move.kind == Move::Kind::FoundationToTableau;

    Seat first, second;
    Sit(first, deal, takesBack, "first");
    Sit(second, deal, takesBack, "second");
    BonusManager bonus;
    bonus.Init({first.player.get(), second.player.get()});
    first.score->SetBonusManager(&bonus);
    second.score->SetBonusManager(&bonus);
    // Published once both seats have their bonus manager, so that the round starts with the
    // scoring complete.
    EventBus::Instance().Publish(GameChannel::StartGame({}, nullptr, nullptr));
    for (Seat* seat : {&first, &second}) {
      LinePlayer(*seat->board).Play(line);
      if (HasFailure()) return;
      int home = 0;
      for (const auto& [suit, foundation] : seat->board->pileFoundations) home += foundation->GetCardsCount();
      EXPECT_EQ(home, 52);
    }
    // Both seats make the same moves, but the first has finished before the second begins. The gap
    // of 154 - 102 = 52 points and the single PlayerSentAllCards come from that order.
    EXPECT_EQ(first.player->gameData->GetPlayerScore(), 154);
    EXPECT_EQ(first.sentAll, 1);
    EXPECT_EQ(second.player->gameData->GetPlayerScore(), 102);
    EXPECT_EQ(second.sentAll, 0);
    // This bus is shared by the whole process, so the round is ended while its seats still exist
    // and before the next deal seats new ones.
    EventBus::Instance().Publish(GameChannel::StopGame());
    if (HasFailure()) return;
  }
}

}  // namespace
}  // namespace Quenfold::RAVazuruzud
