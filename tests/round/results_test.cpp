/*
 * Runs one table of rounds through both ways of deciding a result: from the players' own round
 * data on the classic board, and from the data on each player's BoardV2 board. Each test turns a
 * row into players and scores, builds the result object, applies a forfeit if asked, and hands the
 * outcome to a shared check. As both tests loop over the same rows, a changed row changes what
 * both kinds of rounds must give. The remaining tests cover a round without a driver and the win
 * and loss flags of each type.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board/cards/shuffler.h"
#include "board/model/board_controller.h"
#include "board/model/solitaire_board_managers.h"
#include "board/model/solitaire_board_model.h"
#include "board/rules/klondike_card_rules.h"
#include "classic_board/solitaire_board_model.h"
#include "platform/system/log_sink.h"
#include "round/players/player.h"
#include "round/results/end_game_result.h"
#include "round/results/end_game_result_board_v2.h"
#include "round/round_fixture.h"

namespace Quenfold::RoundTest {
namespace {

// One player of a row. With hasData false the player takes part but its round data or board is
// missing.
struct Entry {
  std::int64_t score = 0;
  std::int32_t cardsSent = 0;
  bool local = false;
  bool hasData = true;
};

struct Case {
  const char* name;
  std::vector<Entry> players;
  ResultType expected;
  // The margin of a loss; wins, draws, forfeits and rounds that could not be decided expect 0.
  std::int64_t lossPoints = 0;
  bool forfeit = false;
  bool logsNotLoaded = false;
};

const std::vector<Case>& Cases() {
  // A loss is measured from the lowest opponent: 40 against 60 and 200 gives 60 - 40 = 20, and 100
  // against 200 and 300 would give 100 but is capped at 54. The card count matters at the full
  // deck: 52 turns a win into Won4K, 51 does not. Rows with a local player put it first, which the
  // tests below rely on.
  static const std::vector<Case> cases{
      {"both at nothing is a draw", {{0, 0, true}, {0, 0}}, ResultType::Draw},
      {"a tie comes before a higher third", {{10, 0, true}, {10, 0}, {30, 0}}, ResultType::Draw},
      {"the leader with every card", {{30, 52, true}, {20, 0}, {10, 0}}, ResultType::Won4K},
      {"the leader one card short", {{30, 51, true}, {20, 0}, {10, 0}}, ResultType::Won},
      {"an opponent with every card", {{20, 10, true}, {35, 52}}, ResultType::Lost4K, 15},
      {"tied opponents lead in list order", {{20, 0, true}, {50, 0}, {50, 0}}, ResultType::Lost, 30},
      {"the margin counts from the lowest opponent", {{40, 0, true}, {60, 0}, {200, 0}}, ResultType::Lost, 20},
      {"the margin is capped", {{100, 0, true}, {200, 0}, {300, 0}}, ResultType::Lost, 54},
      {"a lone player who scored nothing", {{0, 0, true}}, ResultType::Lost, 154},
      {"a forfeited win", {{30, 0, true}, {10, 0}}, ResultType::Forfeit, 0, true},
      {"a player without round data", {{30, 0, true}, {10, 0, false, false}}, ResultType::Lost, 0, false, true},
      {"a round without a local player", {{30, 0}, {10, 0}}, ResultType::Lost, 0, false, true},
  };
  return cases;
}

class ResultsTest : public RoundTest {
 protected:
  // Players are held by pointer, so their addresses stay put while the list grows, and index i
  // here matches row entry i.
  void MakePlayers(const Case& c) {
    for (const Entry& e : c.players) {
      players.push_back(std::make_unique<Player>());
      players.back()->isLocalPlayer = e.local;
    }
  }
  // Borrowed pointers in row order, good until the list is cleared for the next case.
  std::vector<Player*> Raw() const {
    std::vector<Player*> out;
    for (const auto& p : players) out.push_back(p.get());
    return out;
  }

  std::vector<std::unique_ptr<Player>> players;
};

void ExpectResult(const Case& c, ResultType result, std::int64_t lossPoints, const IEndGameResult& view) {
  EXPECT_EQ(result, c.expected);
  EXPECT_EQ(lossPoints, c.lossPoints);
  EXPECT_EQ(view.IsAnyWin(), c.expected == ResultType::Won || c.expected == ResultType::Won4K);
  // A draw must fail both checks, and a forfeit counts as a loss.
  EXPECT_EQ(view.IsAnyLose(), c.expected == ResultType::Lost || c.expected == ResultType::Lost4K ||
                                  c.expected == ResultType::Forfeit);
}

TEST_F(ResultsTest, ClassicRoundsAreDecidedFromThePlayersRoundData) {
  RAVazuruzud::SolitaireBoardModel classicBoard;
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    players.clear();
    platform::LogSink::Capture caseLogs;
    MakePlayers(c);
    for (std::size_t i = 0; i < c.players.size(); ++i) {
      Player& p = *players[i];
      if (!c.players[i].hasData) {
        // Taking the round data away makes the result log its error and fall back to Lost,
        // although the local player would lead 30 to 0.
        p.gameData.reset();
        continue;
      }
      p.gameData->SetPlayerScore(c.players[i].score);
      p.gameData->CardsSent = c.players[i].cardsSent;
      p.gameData->board = &classicBoard;
    }
    RAVazuruzud::EndGameResult result(Raw(), false, true, 3);
    // Applied after the scores were compared, so it has to override a result that was already a
    // win.
    if (c.forfeit) result.SetResultForfeit();
    ExpectResult(c, result.GetResult(), result.GetLossPointDifference(), result);
    EXPECT_EQ(caseLogs.Contains(platform::LogLevel::Error, RAVazuruzud::EndGameResult::kNotLoadedMessage),
              c.logsNotLoaded);
    EXPECT_TRUE(result.HasFaceDownCards());
    EXPECT_EQ(result.GetNumberOfFaceDownCards(), 3);
    // The local score stays readable even when the round could not be decided: with an opponent's
    // data missing it still reads 30. Without a local player it reads 0.
    if (Player* local = result.GetLocalUser(); local && c.players.front().hasData) {
      EXPECT_EQ(result.GetLocalUserScore(), c.players.front().score);
      EXPECT_EQ(result.GetLocalUserCardsSent(), c.players.front().cardsSent);
    } else {
      EXPECT_EQ(result.GetLocalUserScore(), 0);
    }
  }
}

TEST_F(ResultsTest, BoardRoundsAreDecidedFromTheRoundDataOfEachPlayersBoard) {
  // The result below is given players but no game, so it has to find the boards through this
  // running one.
  TestGame game;
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    players.clear();
    game.playerBoards.clear();
    platform::LogSink::Capture caseLogs;
    MakePlayers(c);
    std::vector<std::unique_ptr<SolitaireBoardModel>> boards;
    for (std::size_t i = 0; i < c.players.size(); ++i) {
      // The player stays in the list but gets no entry in playerBoards, which is how missing data
      // looks for this kind of round.
      if (!c.players[i].hasData) continue;
      auto board = SolitaireBoardModel::Create(SolitaireBoardModel::AnimatorType::Teleport);
      board->player = players[i].get();
      board->boardController->cardRules = std::make_unique<BoardV2::KlondikeCardRules>();
      Shuffler<BoardV2::CardPtr> shuffler(1);
      // A real deck is put on the board in a fixed shuffle; the rules are set before the cards
      // arrive.
      board->boardController->boardState->AddCards(board->CreateCards(), BoardV2::Pile::Type::Initial, &shuffler);
      board->managers = std::make_unique<BoardV2::SolitaireBoardManagers>();
      auto* data = board->managers->AddComponent<BoardV2::PlayerGameDataBoardV2>(board.get());
      data->SetScore(c.players[i].score);
      data->CardsSent = c.players[i].cardsSent;
      // The game only borrows the board, and the local list owns it. That is why the map is
      // cleared at the start of the next case, after the boards of this one are gone.
      game.playerBoards[players[i].get()] = board.get();
      boards.push_back(std::move(board));
    }
    BoardV2::EndGameResultBoardV2 result(Raw(), true);
    if (c.forfeit) result.SetResultForfeit();
    ExpectResult(c, result.GetResult(), result.GetLossPointDifference(), result);
    EXPECT_EQ(caseLogs.Contains(platform::LogLevel::Error, BoardV2::EndGameResultBoardV2::kNotLoadedMessage),
              c.logsNotLoaded);
    EXPECT_TRUE(result.GetWasFullTimeElapsed());
    if (result.GetLocalUser()) {
      EXPECT_EQ(result.GetLocalUserScore(), c.players.front().score);
    }
    // Released last, since the result reads scores from the boards when asked.
    for (auto& board : boards) board->Release();
  }
}

TEST_F(ResultsTest, WithoutARunningDriverABoardRoundIsALossThatReadsZero) {
  Player user;
  user.isLocalPlayer = true;
  // No game exists in this test, so the user has no board to read: the result logs its error,
  // counts as a loss and gives zeros.
  BoardV2::EndGameResultBoardV2 result({&user}, false);
  EXPECT_EQ(result.GetResult(), ResultType::Lost);
  EXPECT_EQ(result.GetLocalUserScore(), 0);
  EXPECT_EQ(result.GetLocalUserCardsSent(), 0);
  EXPECT_FALSE(result.HasFaceDownCards());
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, BoardV2::EndGameResultBoardV2::kNotLoadedMessage));
}

TEST_F(ResultsTest, OnlyWinsAndLossesCountAsSuch) {
  struct Kind {
    ResultType type;
    bool win;
    bool lose;
  };
  // Draw and LosePower are neither a win nor a loss, so code that wants every round not won has to
  // ask for the absence of a win, not for a loss.
  for (const Kind& k : {Kind{ResultType::Won, true, false}, Kind{ResultType::Won4K, true, false},
                        Kind{ResultType::Draw, false, false}, Kind{ResultType::Lost, false, true},
                        Kind{ResultType::Lost4K, false, true}, Kind{ResultType::Abandon, false, true},
                        Kind{ResultType::Forfeit, false, true}, Kind{ResultType::LosePower, false, false}}) {
    SCOPED_TRACE(static_cast<int>(k.type));
    RAVazuruzud::EndGameResult result;
    result.result = k.type;
    EXPECT_EQ(result.IsAnyWin(), k.win);
    EXPECT_EQ(result.IsAnyLose(), k.lose);
  }
}

}  // namespace
}  // namespace Quenfold::RoundTest
