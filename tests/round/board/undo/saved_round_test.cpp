/*
 * Checks that a Klondike round survives the end of the app: moves are played, the app stops or the
 * store is reset, and the round set up again from the data folder must look the same. A round on
 * disk is a main file with the whole document, a backup, and a journal with the records that
 * follow the last whole save. One set of tests works on the files and the replay within one
 * engine, another runs whole app lives in turn on a shared temporary folder. The store is a
 * process-wide singleton, so a test that changes its files by hand resets it before the next load.
 * The last tests check journal replay without a board and the store's lifetime while a process
 * exits.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "account/dxl_event_channel.h"
#include "board/hints/hint.h"
#include "board/undo/board_state_manager.h"
#include "board/undo/board_state_storage.h"
#include "board/undo/move_history_channel.h"
#include "board/undo/qf_move_history.h"
#include "core/bus/application_channel.h"
#include "core/storage/journal_file.h"
#include "core/storage/stored_file.h"
#include "core/util/bounded_json.h"
#include "economy/currencies_channel.h"
#include "navigation/quit_screen_channel.h"
#include "platform/scene/frame_end.h"
#include "platform/system/application.h"
#include "round/board/aids/aids_fixture.h"
#include "round/board/undo/saved_round_fixture.h"

namespace Quenfold::AidsTest {
namespace {

using QFMoveHistory::MoveHistory;
using Type = MovePayload::Type;

// The steps and the pinned clock of the engine tests.
constexpr float kFrame = 1.0f / 60.0f;
constexpr std::int64_t kUnixTime = 1'700'000'000;

// Each undo step as its moves' types and first cards.
std::vector<std::vector<std::string>> UndoSteps(SolitaireBoardModel& board) {
  std::vector<std::vector<std::string>> steps;
  for (const auto& step : board.managers->GetComponent<KlondikeMoveHistory>()->Steps()) {
    steps.emplace_back();
    for (const auto& move : *step) {
      // A move without cards still gets an entry, its type name followed by a space, because
      // front() on an empty card list is undefined.
      steps.back().push_back(std::string(MovePayload::TypeName(move->moveCardType)) + " " +
                             (move->HasCards() ? move->cards.front()->ToString() : ""));
    }
  }
  return steps;
}

// Plays the strategy's proposals as the player would (taps and deck turns), one a frame (or all
// in one frame, without `tick`).
void PlayHintsOn(SolitaireBoardModel& board, int moves, platform::Engine& engine, bool tick = true) {
  // The strategy is asked again before each move, so a proposal always fits the board the last
  // move left. The fatal assertions below return from this helper alone, not from the test that
  // called it; a test that must not go on with a half-played round checks HasFatalFailure() after
  // the call.
  auto* manager = board.managers->GetComponent<BoardV2::Hint::HintManager>();
  for (int i = 0; i < moves; ++i) {
    BoardV2::Hint::Hint* hint = manager->strategy->GetAvailableHintWihtoutMagic();
    ASSERT_NE(hint, nullptr);
    // The type and the first card are copied out before ReleaseNow, since the hint is not to be
    // read once it has been given back.
    const auto type = hint->type;
    CardPtr card = hint->HasCards() ? hint->cards.front() : nullptr;
    hint->ReleaseNow();
    // A ResetDeck proposal is the one kind answered without a card. Any other kind becomes a tap
    // on its first card, and the board works out where that tap leads.
    MovePayload* move =
        type == HintPowerUp::HintType::ResetDeck ? MovePayload::ResetDrawDeck() : MovePayload::CardTap(card);
    ASSERT_TRUE(board.ProcessMovePayload(*move));
    if (tick) engine.Tick(kFrame);
  }
}

// Keeps one engine for the whole test and imitates a restart by releasing the board and resetting
// the store. SavedRoundRestartTest is the stricter variant, where engine, modules and buses are
// new as well.
class SavedRoundTest : public AidsTest {
 protected:
  // The tournament is announced before the module starts, the same order AppRun keeps by
  // publishing its tournament provider ahead of AtStartApp.
  SavedRoundTest() {
    AnnounceTournament();
    boardStateModule.AtStartApp();
  }

  SolitaireBoardModel& SetUpRound(std::int32_t dealNumber) {
    SolitaireBoardModel& board = MakeAidedBoard(dealNumber, {.autoWin = false});
    SetUpSavedRound(board, game, player);
    return board;
  }
  void PlayHints(SolitaireBoardModel& board, int moves, bool tick = true) { PlayHintsOn(board, moves, engine(), tick); }

  // The flush comes first so that a save still waiting is part of what is read back. Tests that
  // ask what a crash would leave must not use this; they use MovesOnDisk, which does not push
  // waiting saves out.
  std::shared_ptr<MoveHistory> StoredRound() {
    BoardStateStorage::Instance().Flush();
    return BoardStateStorage::Instance().GetBoardStateFromStorage();
  }

  // The text goes in as bare JSON, without the StoredFile::Seal that the store's own saves carry,
  // and the loads below accept it in that form. The temporary stream closes at the end of the
  // statement, so the file is complete when the function returns.
  void WriteStoredRound(const std::string& json) { std::ofstream(DataDir() / "boardStateLocalStorageKey.dat") << json; }

  // Saves the round with a fourth move no rule allows: tableau 0's top card onto a foundation.
  void SaveWithARefusedFourthMove(SolitaireBoardModel& board) {
    // The pause makes the board save its moves, so the stored document read next already holds
    // them. The bogus move is appended to that copy and the copy is saved over it; the live board
    // and its history stay untouched. It is the fourth move only if the caller has played three.
    EventBus::Instance().Publish(ApplicationChannel::ApplicationPaused());
    auto stored = StoredRound();
    auto bogus = std::make_shared<MovePayload>();
    bogus->moveCardSource = MovePayload::Source::PlayerInput;
    bogus->source = std::make_shared<Pile::Tableau>(0);
    bogus->destination = std::make_shared<Pile::Foundation>(Suit::Heart);
    bogus->cards.push_back(Tableau(board, 0).GetLastCard());
    stored->movePayloadList.push_back(bogus);
    BoardStateStorage::Instance().SaveBoardStateOnStorage(stored.get());
  }

  // The board is built anew and the store read again, on the same engine.
  void Restart(SolitaireBoardModel& board) {
    // The same order as in ~AppRun: release, two frames, then the store's reset. The next
    // SetUpRound reads the files through a new store. The reference passed in must not be used
    // after this call.
    board.Release();
    Step(2);
    BoardStateStorage::ResetForTests();
  }
};

// Runs of the app one after the other on one data folder, as restarts of the process.
class SavedRoundRestartTest : public ::testing::Test {
 protected:
  // mkdtemp writes the folder's name over the X's in place, hence the writable data() of a local
  // string. A failure throws because gtest's fatal assertions cannot be used in a constructor, and
  // the throw keeps the test body from running without a folder. The folder and the clock are set
  // here so that they are in place before the first AppRun is built.
  SavedRoundRestartTest() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qf-test-XXXXXX").string();
    char* made = ::mkdtemp(pattern.data());
    if (made == nullptr) throw std::runtime_error("cannot make a temporary data folder " + pattern);
    dataDir_ = made;
    platform::Application::SetPersistentDataPath(dataDir_);
    platform::Clock::SetForTests(kUnixTime);
  }
  // The process state is reset while the folder still exists, and the folder goes last. The
  // error_code overload keeps a failed removal from throwing out of the destructor.
  ~SavedRoundRestartTest() override {
    FreshProcessState::Reset();
    platform::Application::ResetForTests();
    platform::Clock::ResetForTests();
    std::error_code ignored;
    if (!dataDir_.empty()) std::filesystem::remove_all(dataDir_, ignored);
  }

  platform::LogSink::Capture logs;

 private:
  std::filesystem::path dataDir_;
};

// Three runs share one deal. The first plays 30 moves, saves and undoes one step; the second must
// show that position and the same undo steps, then undoes once more; the third must show the
// result of that second undo. State is handed on through the files alone, and the strings kept
// here are just what the boards are compared with.
TEST_F(SavedRoundRestartTest, ARoundRebuiltInAFreshEngineLooksAsItWasLeft) {
  std::vector<std::string> position, positionAfterUndo;
  std::vector<std::vector<std::string>> steps;
  int faceDown = 0;
  {
    AppRun first(12345);
    SolitaireBoardModel& board = first.SetUpRound();
    PlayHintsOn(board, 30, *first.engine);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EventBus::Instance().Publish(ApplicationChannel::ApplicationPaused());
    // An undo after the save reaches the disk with the moves: the run ends without another save.
    const std::vector<std::string> beforeUndo = Position(board);
    ASSERT_TRUE(board.ProcessMovePayload(*UndoMovePayload::Undo()));
    position = Position(board);
    ASSERT_NE(position, beforeUndo);
    steps = UndoSteps(board);
    faceDown = board.boardController->boardState->NumberOfFaceDownCards();
    // These bounds keep the comparison from passing on a trivial round. A Klondike deal has 0 + 1
    // + ... + 6 = 21 face-down tableau cards, so fewer than 21 proves that a card was turned and
    // the replay has faces to restore, not just places.
    ASSERT_GT(steps.size(), 3u);
    ASSERT_LT(faceDown, 21);
  }

  {
    AppRun second(12345);
    bool failed = false;
    // The listener has to be there before SetUpRound, because the replay runs inside it and a
    // failure is announced at that moment. It holds a reference to the local flag, so it is
    // removed before this block ends.
    EventBus::Instance().AddListener<MoveHistoryChannel::MoveFromHistoryFailed>(&second.game,
                                                                                 [&](auto&) { failed = true; });
    SolitaireBoardModel& board = second.SetUpRound();
    EXPECT_FALSE(failed);
    EXPECT_EQ(Position(board), position);
    EXPECT_EQ(UndoSteps(board), steps);
    EXPECT_EQ(board.boardController->boardState->NumberOfFaceDownCards(), faceDown);
    // Replayed moves must count as undoable: the undo button is open straight after the set-up,
    // before the player has made a move in this run.
    EXPECT_TRUE(board.managers->GetComponent<InputBlocker>()->CanClick(InputBlocker::BlockedComponent::Undo));
    ASSERT_TRUE(board.ProcessMovePayload(*UndoMovePayload::Undo()));
    positionAfterUndo = Position(board);
    ASSERT_NE(positionAfterUndo, position);
    EventBus::Instance().RemoveAllListeners(static_cast<const void*>(&second.game));
  }

  // The rebuilt round goes on being saved with every move, the replayed ones included.
  AppRun third(12345);
  SolitaireBoardModel& board = third.SetUpRound();
  EXPECT_EQ(Position(board), positionAfterUndo);
  EventBus::Instance().Publish(ApplicationChannel::ApplicationPaused());
  BoardStateStorage::Instance().Flush();
  auto stored = BoardStateStorage::Instance().GetBoardStateFromStorage();
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->shuffleId, 12345);
  EXPECT_FALSE(stored->movePayloadList.empty());
  // Card turns must not be among the stored moves. The equal positions above, which compare faces
  // too, show that the replay turns the cards without such records.
  for (const auto& move : stored->movePayloadList) {
    EXPECT_NE(move->moveCardType, Type::FaceUp);
    EXPECT_NE(move->moveCardType, Type::FaceDown);
  }
}

// A kill in the middle of writing a move's record: the round resumes with every move before it,
// and the moves the next run makes are read after the next kill.
TEST_F(SavedRoundRestartTest, AMoveCutShortByAKillIsLeftOutAndTheRoundGoesOn) {
  std::vector<std::string> beforeLast;
  {
    AppRun first(12345);
    SolitaireBoardModel& board = first.SetUpRound();
    PlayHintsOn(board, 20, *first.engine);
    // The last moves come within one frame: no save of the whole round follows them.
    PlayHintsOn(board, 2, *first.engine, false);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    beforeLast = Position(board);
    PlayHintsOn(board, 1, *first.engine, false);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
  }
  // ~AppRun has already reset the store, so asking for the path makes a new one. That one is reset
  // in turn before the file is changed by hand, so the second run reads the cut journal through a
  // store of its own.
  const std::filesystem::path journal = BoardStateStorage::Instance().JournalPath();
  BoardStateStorage::ResetForTests();
  {
    std::ifstream in(journal, std::ios::binary);
    std::string text(std::istreambuf_iterator<char>(in), {});
    ASSERT_TRUE(text.ends_with("\n"));
    // The search starts one character before the closing newline and so finds the newline that
    // ends the record before the last. For "aa\nbb\n", of size 6, it starts at 4, finds index 2
    // and gives 3, the start of "bb". With a single record rfind returns npos, and npos + 1 wraps
    // to 0, again the right start.
    const std::size_t lastLine = text.rfind('\n', text.size() - 2) + 1;
    // Nine characters stand before a record's own text in a journal line, so the kind of the
    // record is read at offset 9. Without this check the cut could hit some other record, and the
    // comparison with beforeLast would mean nothing.
    ASSERT_EQ(text.substr(lastLine + 9, 2), "m ") << "the last record is the last move's";
    // Keeps every earlier record whole and the first half of the last one. The closing newline is
    // lost with the second half, as it would be if the process died while writing.
    std::ofstream(journal, std::ios::binary | std::ios::trunc) << text.substr(0, lastLine + (text.size() - lastLine) / 2);
  }

  std::vector<std::string> afterMore;
  {
    AppRun second(12345);
    bool failed = false;
    EventBus::Instance().AddListener<MoveHistoryChannel::MoveFromHistoryFailed>(&second.game,
                                                                                 [&](auto&) { failed = true; });
    SolitaireBoardModel& board = second.SetUpRound();
    EXPECT_FALSE(failed);
    EXPECT_EQ(Position(board), beforeLast);
    EXPECT_TRUE(logs.Contains("ends in a record cut short"));
    // These two moves are recorded behind the place of the cut. Were they simply appended to the
    // half record left there, the third run could not read them, and its position would differ
    // from afterMore.
    PlayHintsOn(board, 2, *second.engine, false);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    afterMore = Position(board);
    EventBus::Instance().RemoveAllListeners(static_cast<const void*>(&second.game));
  }
  AppRun third(12345);
  EXPECT_EQ(Position(third.SetUpRound()), afterMore);
}

// The document of deal 12345 must be dropped when a round of deal 777 is set up, and replaced by
// an empty one for 777. That happens in the set-up itself: no move and no pause comes before
// StoredRound reads it back.
TEST_F(SavedRoundTest, MovesOfAnotherDealAreNeverReplayed) {
  SolitaireBoardModel& first = SetUpRound(12345);
  PlayHints(first, 5);
  EventBus::Instance().Publish(ApplicationChannel::ApplicationPaused());
  Restart(first);

  SolitaireBoardModel& second = SetUpRound(777);
  // A second board of the same deal that never goes through the saved round's set-up, used as the
  // picture of an untouched deal.
  SolitaireBoardModel& dealt = MakeAidedBoard(777, {.hintManager = false, .magic = false, .autoWin = false});
  EXPECT_EQ(Position(second), Position(dealt));
  EXPECT_EQ(History(second).Count(), 0);
  EXPECT_TRUE(logs.Contains("does not match the current deal 777"));
  auto stored = StoredRound();
  EXPECT_EQ(stored->shuffleId, 777);
  EXPECT_TRUE(stored->movePayloadList.empty());
}

// The replay is all or nothing here: three valid moves are followed by a refused one, and the
// board must go back to the deal instead of stopping after the third. The history is emptied too
// and undo stays closed, since an undo step left from the replay would refer to moves no longer on
// the board.
TEST_F(SavedRoundTest, ARefusedStoredMovePutsTheDealtBoardBack) {
  SolitaireBoardModel& first = SetUpRound(12345);
  PlayHints(first, 3);
  SaveWithARefusedFourthMove(first);
  Restart(first);

  bool failed = false;
  EventBus::Instance().AddListener<MoveHistoryChannel::MoveFromHistoryFailed>(this, [&](auto&) { failed = true; });
  SolitaireBoardModel& second = SetUpRound(12345);
  SolitaireBoardModel& dealt = MakeAidedBoard(12345, {.hintManager = false, .magic = false, .autoWin = false});
  EXPECT_TRUE(failed);
  EXPECT_EQ(Position(second), Position(dealt));
  EXPECT_EQ(History(second).Count(), 0);
  EXPECT_TRUE(History(second).RawHistory().empty());
  EXPECT_FALSE(Blocker(second)->CanClick(InputBlocker::BlockedComponent::Undo));
  // The number in the log is the move's index counted from 0, so the fourth move is 3. The move
  // was stored as PlayerInput, yet the log names MoveHistoryDealer, so the replay marks the moves
  // it plays as its own.
  EXPECT_TRUE(logs.Contains("3 MovePayload PileToPile MoveHistoryDealer"));
  EXPECT_TRUE(logs.Contains("is not valid. Stopping history dealer!"));
  EventBus::Instance().RemoveAllListeners(static_cast<const void*>(this));
}

// Uses the same stored round as the test above, three valid moves and a refused one, but the
// outcome differs: when the replay was held by a pause, the three valid moves stay on the board
// and the refused one is left out.
TEST_F(SavedRoundTest, AReplayHeldByAPausedRoundIsPlayedWhenItResumes) {
  SolitaireBoardModel& first = SetUpRound(12345);
  PlayHints(first, 3);
  const auto position = Position(first);
  SaveWithARefusedFourthMove(first);
  Restart(first);

  SolitaireBoardModel& second = MakeAidedBoard(12345, {.autoWin = false});
  // The driver pauses its board.
  game.SetPhase(RoundPhases::WithPause(game.Phase(), true));
  SetUpSavedRound(second, game, player);
  // The phase must be unpaused before the event goes out, and the held moves get two frames to
  // play. The position is compared only after both.
  game.SetPhase(RoundPhases::WithPause(game.Phase(), false));
  EventBus::Instance().Publish(GameChannel::ResumeGame());
  Step(2);
  EXPECT_EQ(Position(second), position);
  EXPECT_EQ(History(second).Count(), 3);
}

TEST_F(SavedRoundTest, ADocumentWithoutMovesOrOfAnOldVersionIsClearedInsteadOfReplayed) {
  SolitaireBoardModel& board = MakeAidedBoard(12345, {.autoWin = false});
  SetDealt(board);
  auto* dealer = board.managers->AddComponent<BoardV2::Undo::MoveHistoryDealer>(&board);
  for (std::int32_t version : {2, 3}) {
    auto document = std::make_shared<MoveHistory>();
    document->version = version;
    document->shuffleId = 12345;
    // Each document fails for one reason alone: version 2 has a move but is out of date, version 3
    // is current but has no move. Both must come out cleared, with the deal number at -1. The test
    // sees this because the history works on the very document it was given.
    if (version == 2) document->movePayloadList.push_back(std::make_shared<MovePayload>());
    History(board).SetMoveHistoryForStorage(document);
    dealer->DealCards();
    EXPECT_EQ(document->shuffleId, -1) << version;
    EXPECT_FALSE(document->HasMoveHistory()) << version;
  }
  EXPECT_TRUE(logs.Contains("No moves found in history or version mismatch!"));
}

TEST_F(SavedRoundTest, OlderDocumentsAreUpgradedWhenRead) {
  // Builds one move in the classic format. The pile types and the move source vary; the source
  // pile number 2, the suits and the single card are the same in each.
  auto move = [](int fromType, int toType, int source) {
    return "{\"originalSource\":{\"pileType\":" + std::to_string(fromType) +
           ",\"pileNumber\":2,\"pileCardsSuit\":0},\"originalDestination\":{\"pileType\":" + std::to_string(toType) +
           ",\"pileNumber\":-1,\"pileCardsSuit\":2},\"movedCards\":[{\"cardSuit\":2,\"cardValue\":11}],"
           "\"moveSource\":" +
           std::to_string(source) + "}";
  };
  WriteStoredRound("{\"version\":1,\"shuffleId\":4,\"modifiers\":[1],\"startingPlayerLevel\":9,\"list\":[" +
                   move(0, 1, 1) + "," + move(2, 3, 3) + "]}");
  // A version 1 document goes up to version 3 in one load. The classic list stays as it was and
  // each of its entries gains a payload; AIHelper is added to the modifiers, and the stored player
  // level 9 is replaced by -1.
  auto v1 = MoveHistory::LoadFromStorage();
  ASSERT_NE(v1, nullptr);
  EXPECT_EQ(v1->version, 3);
  EXPECT_EQ(v1->modifiers, (std::vector<ShuffleModifiers>{ShuffleModifiers::Puzzle_v1, ShuffleModifiers::AIHelper}));
  EXPECT_EQ(v1->list.size(), 2u);
  ASSERT_EQ(v1->movePayloadList.size(), 2u);
  EXPECT_EQ(v1->startingPlayerLevel, -1);
  // Traces move(0, 1, 1): pile type 0 with number 2 becomes Tableau 2, pile type 1 with suit 2 the
  // heart foundation, and card suit 2 with value 11 the queen of hearts.
  const MovePayload& converted = *v1->movePayloadList[0];
  EXPECT_EQ(converted.moveCardType, Type::PileToPile);
  EXPECT_EQ(converted.source->ToString(), "Tableau 2");
  EXPECT_EQ(converted.destination->ToString(), "Foundation Heart");
  EXPECT_EQ(converted.cards.front()->ToString(), "HeartQueen");
  EXPECT_TRUE(logs.Contains("Upgrading move history from v1 to v2"));

  BoardStateStorage::ResetForTests();
  WriteStoredRound("{\"version\":2,\"list\":[" + move(2, 3, 3) + "," + move(0, 1, 8) + "," + move(0, 1, 2) + "," +
                   move(2, 3, 1) + "]}");
  auto v2 = MoveHistory::LoadFromStorage();
  // The move source is looked at before the piles: 3 becomes Undo, 8 FreeMagic and 2 Magic,
  // whatever piles they name. Source 1 is an ordinary player's move, where the piles decide: from
  // type 2 to type 3 it is a deck reset, while from 0 to 1 it was PileToPile above. The first and
  // last moves name the same piles and differ by source alone.
  std::vector<Type> types;
  for (const auto& p : v2->movePayloadList) {
    types.push_back(p->moveCardType);
    EXPECT_EQ(p->moveCardSource, MovePayload::Source::MoveHistoryDealer);
  }
  EXPECT_EQ(types, (std::vector<Type>{Type::Undo, Type::FreeMagic, Type::Magic, Type::DrawDeckReset}));

  // Versions other than 1 and 2 are read as they are. The classic move gets no payload and the
  // player level stays 9, where an upgrade would have given -1.
  for (int version : {0, 3, 7}) {
    BoardStateStorage::ResetForTests();
    WriteStoredRound("{\"version\":" + std::to_string(version) + ",\"startingPlayerLevel\":9,\"list\":[" +
                     move(0, 1, 1) + "]}");
    auto unchanged = MoveHistory::LoadFromStorage();
    EXPECT_EQ(unchanged->version, version);
    EXPECT_EQ(unchanged->startingPlayerLevel, 9);
    EXPECT_TRUE(unchanged->movePayloadList.empty());
  }

}

// A damaged main file, even one that parses, is never taken for the round: the backup is read
// with one error line naming what is damaged, and the next save keeps that backup.
TEST_F(SavedRoundTest, ADamagedFileFallsBackToTheBackupAndNamesTheDamagedField) {
  const std::string payload =
      R"({"moveCardType":0,"moveCardSource":1,"_source":{"myData":{"keys":["type","index"],"values":["0","2"]}},)"
      R"("_destination":{"myData":{"keys":["type"],"values":["2"]}},"_cards":[]})";
  auto withCards = [](const std::string& cardMap) {
    return R"({"movePayloadList":[{"moveCardType":0,"moveCardSource":1,"_cards":[{"myData":)" + cardMap + "}]}]}";
  };
  struct Case {
    const char* name;
    std::string main;
    const char* field;  // what the error line names
  };
  // The cases go from the whole text to its details: a wrong top-level shape, a member of the
  // wrong kind, a number outside its range, and key and value lists of different lengths. The
  // error names the place as a path with indexes from 0, so "list[0].movedCards[0].cardValue" is
  // the first card of the first move.
  const Case cases[] = {
      {"a list", "[]", "not an object"},
      {"a number", "0", "not an object"},
      {"text", "\"text\"", "not an object"},
      {"an empty object", "{}", "none of a round's members"},
      {"another store's object", R"({"int":{},"float":{}})", "none of a round's members"},
      {"payloads not a list", R"({"movePayloadList":{}})", "\"movePayloadList\""},
      {"classic moves not a list", R"({"list":7})", "\"list\""},
      {"modifier of the wrong kind", R"({"modifiers":["AIHelper"]})", "\"modifiers[0]\""},
      {"modifier outside its values", R"({"modifiers":[6]})", "\"modifiers[0]\""},
      {"card value past king", R"({"version":1,"list":[{"movedCards":[{"cardValue":22}]}]})",
       "\"list[0].movedCards[0].cardValue\""},
      {"foundation suit past club",
       R"({"version":2,"list":[{"originalDestination":{"pileType":1,"pileNumber":-1,"pileCardsSuit":4}}]})",
       "\"list[0].originalDestination.pileCardsSuit\""},
      {"move source past free magic", R"({"version":2,"list":[{"moveSource":9}]})", "\"list[0].moveSource\""},
      // No upgraded move can go into or out of the moving pile.
      {"older round from the moving pile", R"({"version":2,"list":[{"originalSource":{"pileType":4}}]})",
       "\"list[0].originalSource.pileType\""},
      {"older round into the moving pile", R"({"version":1,"list":[{"":{},"originalDestination":{"pileType":4}}]})",
       "\"list[0].originalDestination.pileType\""},
      {"payload type outside its values", R"({"movePayloadList":[{"moveCardType":-1,"moveCardSource":1}]})",
       "\"movePayloadList[0].moveCardType\""},
      {"card map with a value short", withCards(R"({"keys":["type","suit"],"values":["PlayingCard"]})"),
       "\"movePayloadList[0]._cards[0].myData.values\""},
      {"pile map with a key short",
       R"({"movePayloadList":[{"moveCardType":0,"moveCardSource":1,"_source":{"myData":{"keys":[],"values":["0"]}}}]})",
       "\"movePayloadList[0]._source.myData.values\""},
  };
  const std::string backup = R"({"version":3,"shuffleId":42,"movePayloadList":[)" + payload + "]}";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The store is reset before the files are written, or the load could answer from what the
    // previous case left in memory. The log is cleared as well, so the single error counted below
    // belongs to this case.
    BoardStateStorage::ResetForTests();
    std::ofstream(DataDir() / "boardStateLocalStorageKey.bck") << backup;
    WriteStoredRound(c.main);
    logs.Clear();

    auto loaded = MoveHistory::LoadFromStorage();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->shuffleId, 42);
    EXPECT_EQ(loaded->movePayloadList.size(), 1u);
    const auto errors = logs.Texts(platform::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("from file storage!"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(c.field), std::string::npos) << errors[0];

    // A usual save may turn the present main file into the backup. After a damaged main file that
    // would replace the one good copy with the damaged one, so the backup is compared byte for
    // byte with the text written above.
    MoveHistory next;
    next.shuffleId = 43;
    next.SaveOnStorage();
    BoardStateStorage::Instance().Flush();
    std::ifstream kept(DataDir() / "boardStateLocalStorageKey.bck");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), backup);
  }
}

// Without a backup a damaged round reads as a new one; the stored null is a round never started.
TEST_F(SavedRoundTest, ADamagedFileWithoutBackupOrTheStoredNullReadAsANewRound) {
  for (const char* main : {R"({"version":1,"list":[{"movedCards":[{"cardValue":22}]}]})",
                           R"({"version":1,"list":[{"":{},"originalDestination":{"pileType":4}}]})", "null"}) {
    SCOPED_TRACE(main);
    BoardStateStorage::ResetForTests();
    // A backup from an earlier pass would be read instead and hide the case. remove simply returns
    // false when there is none.
    std::filesystem::remove(DataDir() / "boardStateLocalStorageKey.bck");
    WriteStoredRound(main);
    logs.Clear();
    auto loaded = MoveHistory::LoadFromStorage();
    ASSERT_NE(loaded, nullptr);
    EXPECT_FALSE(loaded->HasMoveHistory());
    EXPECT_EQ(loaded->version, MoveHistory::currentVersion);
    // The comparison goes through string_view because == between two const char* would compare
    // addresses, not text. The stored null is no damage and so logs no error.
    EXPECT_EQ(logs.Count(platform::LogLevel::Error), std::string_view(main) == "null" ? 0u : 1u);
  }
}

// The file lists the document's members, and those of its moves, in their declared order; a
// file written in another order still reads.
TEST_F(SavedRoundTest, TheFileListsTheMembersInDeclaredOrder) {
  using QFMoveHistory::MoveCardModel;
  using QFMoveHistory::MoveCardPileModel;
  using PileType = MoveCardPileModel::CardPileType;
  using ClassicSuit = MoveCardPileModel::CardSuit;
  MoveHistory document;
  document.shuffleId = 7;
  document.scenario = "s";
  document.modifiers = {ShuffleModifiers::Magnet, ShuffleModifiers::AIHelper};
  document.startingPlayerLevel = 4;
  document.list.emplace_back(MoveCardPileModel(PileType::Pile, 2, ClassicSuit::SPADE),
                             MoveCardPileModel(PileType::Foundation, -1, ClassicSuit::HEART),
                             std::vector<MoveCardModel>{{ClassicSuit::HEART, MoveCardModel::CardValue::QUEEN}},
                             BoardChannel::MoveCardSource::PLAYER_INPUT);
  auto reset = std::make_shared<MovePayload>();
  reset->moveCardType = Type::DrawDeckReset;
  reset->moveCardSource = MovePayload::Source::PlayerInput;
  reset->source = std::make_shared<Pile::DeckDiscard>();
  reset->destination = std::make_shared<Pile::DeckDraw>();
  document.movePayloadList.push_back(reset);
  BoardStateStorage::Instance().SaveBoardStateOnStorage(&document);
  BoardStateStorage::Instance().Flush();

  // Enums are stored as numbers and lists keep their order: Magnet and AIHelper give [4,0],
  // unsorted. A classic queen of hearts is suit 2, value 11. A payload's piles are key and value
  // lists of strings, so the discard pile is type "2" and the draw pile type "3".
  const std::string expected =
      R"({"version":3,"shuffleId":7,"scenario":"s","modifiers":[4,0],"startingPlayerLevel":4,)"
      R"("list":[{"originalSource":{"pileType":0,"pileNumber":2,"pileCardsSuit":0},)"
      R"("originalDestination":{"pileType":1,"pileNumber":-1,"pileCardsSuit":2},)"
      R"("movedCards":[{"cardSuit":2,"cardValue":11}],"moveSource":1}],)"
      R"("movePayloadList":[{"moveCardType":6,"moveCardSource":1,)"
      R"("_source":{"myData":{"keys":["type"],"values":["2"]}},)"
      R"("_destination":{"myData":{"keys":["type"],"values":["3"]}},"_cards":[]}]})";
  std::ifstream file(DataDir() / "boardStateLocalStorageKey.dat");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), StoredFile::Seal(expected));

  const Json stored = Json::parse(expected);
  // Json keeps members in the order they are added, as the dump below shows, so adding them from
  // the last to the first puts movePayloadList at the front and version at the end. Just the top
  // level is reversed. The version is then read last and the payloads must still be understood.
  Json reversed = Json::object();
  for (auto it = stored.rbegin(); it != stored.rend(); ++it) reversed[it.key()] = *it;
  BoardStateStorage::ResetForTests();
  WriteStoredRound(reversed.dump());
  auto loaded = MoveHistory::LoadFromStorage();
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(Json(*loaded).dump(), expected);
}

// Most deals have no scenario, so only a document whose deal number and scenario both differ
// from the round's deal belongs to another deal.
TEST_F(SavedRoundTest, OnlyADocumentOfAnotherDealAndScenarioIsReportedAtTheStart) {
  struct Case {
    const char* name;
    std::int32_t storedId;
    const char* storedScenario;
    const char* scenario;
    bool reported;
  };
  // A difference in one of the two is let pass. The last case differs in both, yet is not
  // reported, because -1 marks a document that never belonged to a deal.
  const Case cases[] = {
      {"same deal", 500, "", "", false},
      {"another number", 501, "", "", false},
      {"another scenario", 500, "s", "", false},
      {"both differ", 501, "s", "", true},
      {"never stored", -1, "s", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    logs.Clear();
    SolitaireBoardModel& board = MakeAidedBoard(500, {.autoWin = false});
    // The scenario is set after the board is made but before StartRound, which compares it with
    // the document's.
    tournamentManager.tournament.shuffle.scenario = c.scenario;
    auto document = std::make_shared<MoveHistory>();
    document->shuffleId = c.storedId;
    document->scenario = c.storedScenario;
    History(board).SetMoveHistoryForStorage(document);
    StartRound(board);
    EXPECT_EQ(logs.Contains("Started a game with a different shuffle id from move history!"), c.reported);
    // Reported or not, the document takes over the deal number and scenario of the round that
    // starts, so later saves are filed under the right deal.
    EXPECT_EQ(document->shuffleId, 500);
    EXPECT_EQ(document->scenario, c.scenario);
    Restart(board);
  }
}

// Reading with no file present yields a fresh document, and it also creates both the main file and
// the backup.
TEST_F(SavedRoundTest, WithoutAFileANewDocumentIsReadAndAnEmptyPairIsLeft) {
  auto document = MoveHistory::LoadFromStorage();
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(document->version, 3);
  EXPECT_EQ(document->shuffleId, -1);
  EXPECT_FALSE(document->HasMoveHistory());
  EXPECT_TRUE(std::filesystem::exists(DataDir() / "boardStateLocalStorageKey.dat"));
  EXPECT_TRUE(std::filesystem::exists(DataDir() / "boardStateLocalStorageKey.bck"));
}

TEST_F(SavedRoundTest, ModifierQueries) {
  MoveHistory document;
  // A new document without moves answers yes for the modifier. Once it has a move and lists just
  // AIHelper, the answer is no.
  EXPECT_TRUE(document.MoveHistoryHasModifier(ShuffleModifiers::Puzzle_v1));
  document.movePayloadList.push_back(std::make_shared<MovePayload>());
  document.modifiers = {ShuffleModifiers::AIHelper};
  const std::vector<ShuffleModifiers> none;
  const std::vector<ShuffleModifiers> aiHelper{ShuffleModifiers::AIHelper};
  EXPECT_FALSE(document.MoveHistoryMatchesModifiers(&none));
  EXPECT_FALSE(document.MoveHistoryHasModifier(ShuffleModifiers::Puzzle_v1));
  document.modifiers = {ShuffleModifiers::AIHelper, ShuffleModifiers::Puzzle_v1};
  // A match does not need equal lists: the document also has Puzzle_v1 and still matches a request
  // for AIHelper alone. An empty request does not match a document with AIHelper, and a null
  // request matches one without modifiers.
  EXPECT_TRUE(document.MoveHistoryMatchesModifiers(&aiHelper));
  document.modifiers.clear();
  EXPECT_TRUE(document.MoveHistoryMatchesModifiers(nullptr));
}

// One event and what it must leave on the disk. An empty atOnce means the event itself writes no
// whole round, so the save waits for the interval; a 0 is different and means that a round without
// moves is written.
struct TriggerCase {
  const char* name;
  void (*fire)(SolitaireBoardModel& board);
  // The moves on the disk right after the event, when it writes the round at once; the moves
  // there once a save interval has passed.
  std::optional<std::size_t> atOnce;
  std::size_t later;
};

class SavedRoundDiskTest : public SavedRoundTest {
 protected:
  // What the file holds now, as a restart would read it: saves still waiting are not written.
  std::size_t MovesOnDisk() {
    BoardStateStorage::Instance().WaitForWrites();
    // A second reader over the same files, apart from the store in use, so moves the running store
    // holds just in memory are not counted. It reads the journal along with the main file.
    auto reader = FileStorage<MoveHistory>::Create<BoardStateStorage>();
    auto stored = reader->GetBoardStateFromStorage();
    return stored ? stored->movePayloadList.size() : 0;
  }
  // The moves of the whole round the main file holds, without its journal.
  std::size_t MovesInSavedDocument() {
    BoardStateStorage::Instance().WaitForWrites();
    std::optional<std::string> text =
        StoredFile::Read(DataDir() / "boardStateLocalStorageKey.dat", BoardStateStorage::Instance().MaxFileBytes());
    // A missing or empty main file counts as no moves. Otherwise the seal is taken off by Open
    // before the text is parsed.
    if (!text || text->empty()) return 0;
    return ParseBoundedJson(StoredFile::Open(*text)).get<MoveHistory>().movePayloadList.size();
  }
};

class SavedRoundTriggerTest : public SavedRoundDiskTest, public ::testing::WithParamInterface<TriggerCase> {};

// Moves made faster than the save interval: a crash after any of them loses that move at most.
TEST_F(SavedRoundDiskTest, EveryMoveButTheLastIsOnTheDiskHoweverFastTheyCome) {
  SolitaireBoardModel& board = SetUpRound(12345);
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    // Taken before the move is made. With three moves recorded, the disk must hold at least three
    // after the fourth; whether the fourth is there already is left open, hence the "at least".
    const auto made = static_cast<std::size_t>(History(board).SavedMoveCount());
    PlayHints(board, 1);
    EXPECT_GE(MovesOnDisk(), made);
  }
}

// A sped-up frame cut into steps writes its moves once, as it ends; a load within it reads them.
TEST_F(SavedRoundDiskTest, TheMovesOfAFrameInStepsReachTheDiskAsItEnds) {
  SolitaireBoardModel& board = SetUpRound(12345);
  PlayHints(board, 1);
  const std::size_t before = MovesOnDisk();
  {
    // PlayHints ticks the engine after each move, so three ticks pass inside the scope and still
    // nothing may be written. The write comes when the scope is destroyed.
    const platform::FrameEndScope frame;
    PlayHints(board, 3);
    EXPECT_EQ(MovesOnDisk(), before) << "written before the frame ended";
  }
  EXPECT_EQ(MovesOnDisk(), before + 3);
  {
    const platform::FrameEndScope frame;
    PlayHints(board, 2);
    // The load goes through the running store, not through MovesOnDisk's separate reader, so it
    // must include the two moves this scope has not ended with: before + 3 + 2.
    auto loaded = BoardStateStorage::Instance().GetBoardStateFromStorage();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->movePayloadList.size(), before + 5);
  }
}

// Moves are saved by themselves, at most a few times a second; leaving the app writes them
// before it goes, and the end of the round starts its save at once.
TEST_P(SavedRoundTriggerTest, TheRoundIsWrittenAfterItsMovesAndAtOnceWhenTheAppGoes) {
  SolitaireBoardModel& board = SetUpRound(12345);
  PlayHints(board, 2);
  GetParam().fire(board);
  if (GetParam().atOnce) {
    EXPECT_EQ(MovesInSavedDocument(), *GetParam().atOnce);
    EXPECT_EQ(MovesOnDisk(), *GetParam().atOnce);
  } else {
    EXPECT_LT(MovesInSavedDocument(), 2u) << "the whole round waits for the end of the save interval";
    EXPECT_EQ(MovesOnDisk(), 2u) << "the journal holds each move at once";
  }
  // Turns the save interval into frames of a sixtieth of a second and adds two, so that a save due
  // right at the end has started. An interval of half a second would give 32 frames.
  Step(static_cast<int>(BoardStateStorage::kSaveInterval * 60) + 2);
  EXPECT_EQ(MovesInSavedDocument(), GetParam().later);
  EXPECT_EQ(MovesOnDisk(), GetParam().later);
}

void SpendMagic(SolitaireBoardModel&) {
  EventBus::Instance().Publish(
      CurrenciesChannel::UpdateCurrencyQuantity<Currency::Magic>(-1, CurrencyUpdateSource::InGame));
}
void GainMagic(SolitaireBoardModel&) {
  EventBus::Instance().Publish(
      CurrenciesChannel::UpdateCurrencyQuantity<Currency::Magic>(1, CurrencyUpdateSource::Shop));
}
void Pause(SolitaireBoardModel&) { EventBus::Instance().Publish(ApplicationChannel::ApplicationPaused()); }
void QuitApp(SolitaireBoardModel&) { EventBus::Instance().Publish(QuitScreenChannel::QuitAppMenuClosed(true)); }
void AppQuits(SolitaireBoardModel&) { EventBus::Instance().Publish(ApplicationChannel::ApplicationWillQuit()); }
// The flag of the menu event decides: true leaves the app and writes the round at once, false
// stays in it and changes nothing about the usual interval.
void StayInApp(SolitaireBoardModel&) { EventBus::Instance().Publish(QuitScreenChannel::QuitAppMenuClosed(false)); }
// Goes out on the board's own bus, which is why the triggers take a board. The other ones use the
// global EventBus and ignore the parameter.
void AutoWinStarts(SolitaireBoardModel& board) { board.myBus->Publish(BoardChannel::AutoWin(false)); }
void RoundEnds(SolitaireBoardModel&) { EventBus::Instance().Publish(GameChannel::BeforeStopGame()); }

// Pausing, quitting and leaving through the menu put both moves into the main file at once. The
// end of the round also writes at once, but a cleared document, hence 0 and 0. The others leave
// the two moves to the interval. The case names become parts of test names, so they must be unique
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Triggers, SavedRoundTriggerTest,
    ::testing::Values(TriggerCase{"MagicSpent", SpendMagic, std::nullopt, 2}, TriggerCase{"MagicGained", GainMagic, std::nullopt, 2},
                      TriggerCase{"AppPaused", Pause, 2, 2}, TriggerCase{"QuitMenuLeavesApp", QuitApp, 2, 2},
                      TriggerCase{"AppQuits", AppQuits, 2, 2},
                      TriggerCase{"QuitMenuClosed", StayInApp, std::nullopt, 2},
                      TriggerCase{"AutoWin", AutoWinStarts, std::nullopt, 2}, TriggerCase{"RoundEnds", RoundEnds, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A save after moves joins texts made once per move: the file holds what the whole document's
// own dump gives, also once cards turned after their moves were recorded (the deck's draws and
// its reset) and after undos.
TEST_F(SavedRoundTest, SavesAfterMovesWriteWhatTheDocumentsOwnDumpWrites) {
  SolitaireBoardModel& board = SetUpRound(12345);
  auto* history = board.managers->GetComponent<KlondikeMoveHistory>();
  for (int save = 0; save < 5; ++save) {
    PlayHints(board, 7);
    // The undo falls between the moves and their save, so a text already made for a move that was
    // taken back must not turn up in the file. Five passes repeat this on a list that saves have
    // already gone through.
    history->UndoLastMove();
    Step(static_cast<int>(BoardStateStorage::kSaveInterval * 60) + 2);
    BoardStateStorage::Instance().WaitForWrites();
    std::ifstream file(DataDir() / "boardStateLocalStorageKey.dat");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}),
              StoredFile::Seal(Json(*history->moveHistoryForStorage()).dump()))
        << "save " << save;
    // The journal numbers the next move by the count the undos left.
    EXPECT_EQ(static_cast<std::size_t>(history->SavedMoveCount()), history->moveHistoryForStorage()->movePayloadList.size())
        << "save " << save;
  }
}

TEST_F(SavedRoundTest, TheStoredRoundIsThrownAwayWhenTheRoundEndsOrTheDeviceIsReset) {
  SolitaireBoardModel& board = SetUpRound(12345);
  PlayHints(board, 2);
  Pause(board);
  // The flag tells whether the device was really reset. With false the two stored moves must stay;
  // with true, below, the document is cleared and its deal number goes back to -1.
  EventBus::Instance().Publish(DxlEventChannel::FinishedResettingDeviceFlags(false));
  EXPECT_EQ(StoredRound()->movePayloadList.size(), 2u);

  EventBus::Instance().Publish(DxlEventChannel::FinishedResettingDeviceFlags(true));
  auto reset = StoredRound();
  EXPECT_FALSE(reset->HasMoveHistory());
  EXPECT_EQ(reset->shuffleId, -1);

  // The board is still in play after the reset and goes on recording, now into the cleared
  // document: one more move gives a count of 1, not 3.
  PlayHints(board, 1);
  Pause(board);
  ASSERT_EQ(StoredRound()->movePayloadList.size(), 1u);
  EventBus::Instance().Publish(GameChannel::BeforeStopGame());
  EXPECT_FALSE(StoredRound()->HasMoveHistory());
  // Detached: a later pause writes nothing for that round.
  Pause(board);
  EXPECT_FALSE(StoredRound()->HasMoveHistory());
}

// Once a save of the whole round is on the disk, the journal keeps only what follows it.
TEST_F(SavedRoundDiskTest, TheJournalHoldsOnlyTheRecordsAfterTheLastSavedRound) {
  SolitaireBoardModel& board = SetUpRound(12345);
  for (int round = 0; round < 3; ++round) {
    PlayHints(board, 10);
    Step(static_cast<int>(BoardStateStorage::kSaveInterval * 60) + 2);
  }
  BoardStateStorage::Instance().WaitForWrites();
  // Played without a tick, so no whole save can follow and the move stays in the journal. Thirty
  // moves came before it, and a journal that was not cut back after each save would show more than
  // the one "m " record expected below.
  PlayHints(board, 1, false);
  BoardStateStorage::Instance().WaitForWrites();
  const std::vector<std::string> records =
      JournalFile::Read(BoardStateStorage::Instance().JournalPath(), BoardStateStorage::Instance().MaxFileBytes());
  ASSERT_FALSE(records.empty());
  EXPECT_TRUE(records.front().starts_with("d ")) << records.front();
  EXPECT_EQ(std::count_if(records.begin(), records.end(), [](const std::string& r) { return r.starts_with("m "); }), 1);
  // The main file and the journal together must still give the full count, so cutting the journal
  // back has lost no move.
  EXPECT_EQ(MovesOnDisk(), static_cast<std::size_t>(History(board).SavedMoveCount()));
}

// ReplayJournal is called here without files or a board. A "d" record names a document by checksum
// and carries its other members, "m" puts a move at an index, and "n" cuts the list to a count.
// The letter after the checksum matters when no document was read: "e" stands for a document
// without moves and can be started from, "k" for one whose moves are not in the record and cannot.
TEST(BoardStateJournal, RecordsApplyFromTheirDocumentOnAndStopWhereTheyDoNotFit) {
  const auto move = [](int tableau) {
    MovePayload payload;
    payload.moveCardType = Type::PileToPile;
    payload.source = std::make_shared<Pile::Tableau>(tableau);
    payload.destination = std::make_shared<Pile::Foundation>(Suit::Heart);
    return BoardV2::StoredText(payload);
  };
  MoveHistory base;
  base.shuffleId = 5;
  for (int i = 0; i < 2; ++i) {
    auto payload = std::make_shared<MovePayload>();
    ParseBoundedJson(move(i)).get_to(*payload);
    base.movePayloadList.push_back(payload);
  }
  const std::string baseText = Json(base).dump();
  const std::uint32_t checksum = StoredFile::Crc32(baseText);
  // Eight hex digits and the terminating zero; %08x pads a small checksum with zeros to the full
  // width.
  char hex[9];
  std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(checksum));
  // Cuts the text just before movePayloadList and closes it with an empty list. This works because
  // that member is the last one in the declared order.
  const std::string ofBase = std::string("d ") + hex + " k " + baseText.substr(0, baseText.find(",\"movePayloadList\"")) +
                             ",\"movePayloadList\":[]}";
  MoveHistory next;
  next.shuffleId = 9;
  const std::string ofNext = "d 00000001 e " + Json(next).dump();

  struct Case {
    const char* name;
    bool documentRead;
    std::vector<std::string> records;
    std::size_t applied;
    std::vector<int> tableaus;  // the source tableau of each move after
    std::int32_t shuffleId;
  };
  // First case: the document holds tableaus 0 and 1, "m 2" and "m 3" add 2 and 3, "n 3" cuts the
  // list to three, and the next "m 3" adds 6, which gives 0, 1, 2, 6. The count is 4, as the "d"
  // record that matches the document read is not counted; one that starts a later round is. A
  // record that does not fit ends the replay, even when the one after it would fit.
  const Case cases[] = {
      {"moves and an undo after the document",
       true, {ofBase, "m 2 " + move(2), "m 3 " + move(3), "n 3", "m 3 " + move(6)}, 4, {0, 1, 2, 6}, 5},
      {"records before the document are passed over", true, {"m 0 " + move(4), ofBase, "m 2 " + move(5)}, 1, {0, 1, 5}, 5},
      {"a journal of another document", true, {ofNext, "m 0 " + move(4)}, 0, {0, 1}, 5},
      {"a later round without moves", true, {ofBase, "m 2 " + move(2), ofNext, "m 0 " + move(3)}, 3, {3}, 9},
      {"an undo back past the document", true, {ofBase, "n 1", "m 1 " + move(6)}, 2, {0, 6}, 5},
      {"a move past the end", true, {ofBase, "m 3 " + move(3), "m 2 " + move(2)}, 0, {0, 1}, 5},
      {"a move that does not read", true, {ofBase, "m 2 {\"moveCardType\":", "m 2 " + move(2)}, 0, {0, 1}, 5},
      {"a record of no known kind", true, {ofBase, "x 1", "m 2 " + move(2)}, 0, {0, 1}, 5},
      {"no document read: from the last one without moves", false, {ofBase, ofNext, "m 0 " + move(4)}, 2, {4}, 9},
      {"no document read and none without moves", false, {ofBase, "m 2 " + move(2)}, 0, {}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MoveHistory document = c.documentRead ? base : MoveHistory();
    // An empty checksum tells ReplayJournal that no main file could be read, so it must find its
    // starting document in the journal.
    const std::optional<std::uint32_t> read = c.documentRead ? std::optional<std::uint32_t>(checksum) : std::nullopt;
    EXPECT_EQ(BoardStateStorage::ReplayJournal(document, read, c.records), c.applied);
    std::vector<std::string> sources, expected;
    for (const auto& payload : document.movePayloadList) sources.push_back(payload->source ? payload->source->ToString() : "");
    for (int tableau : c.tableaus) expected.push_back("Tableau " + std::to_string(tableau));
    EXPECT_EQ(sources, expected);
    EXPECT_EQ(document.shuffleId, c.shuffleId);
  }
}

// A static object may save the round or reset its store while the program exits, after a static
// holder of the store would be gone: the store made first is still the one in use then. (A new
// one would take the data folder set last.)
TEST(BoardStateStorageAtExit, TheStoreMadeFirstServesWhileTheProgramExits) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process, where nothing made the store yet
  // The child's exit code tells what went wrong: 2 for no folders, 3 for a different store at
  // exit, 4 for a save that did not reach the first folder. The variables are static because
  // atexit takes a plain function, so its lambda can capture nothing. madeFirst is constructed
  // before the handler is registered and is therefore destroyed after it has run.
  EXPECT_EXIT(
      {
        static char first[] = "/tmp/qf-exit-round-XXXXXX";
        static char later[] = "/tmp/qf-exit-round-XXXXXX";
        if (::mkdtemp(first) == nullptr || ::mkdtemp(later) == nullptr) std::_Exit(2);
        static std::string madeFirst;
        platform::Application::SetPersistentDataPath(first);
        // Registered before the store exists, so it runs after a static made with the store is gone.
        std::atexit([] {
          BoardStateStorage& store = BoardStateStorage::Instance();
          const bool same = store.FilePath() == madeFirst;
          // Even a save of null must leave a file at the first path. The reset follows so that a
          // waiting save is written out before the file is looked for.
          store.SaveBoardStateOnStorage(nullptr);
          BoardStateStorage::ResetForTests();
          const bool saved = std::filesystem::exists(madeFirst);
          std::error_code ignored;
          std::filesystem::remove_all(first, ignored);
          std::filesystem::remove_all(later, ignored);
          // Both folders are already removed by now, so a failing run leaves nothing behind. _Exit
          // is used because calling exit again from an exit handler is undefined; on success the
          // handler returns and the exit code stays 0.
          if (!same) std::_Exit(3);
          if (!saved) std::_Exit(4);
        });
        madeFirst = BoardStateStorage::Instance().FilePath();
        platform::Application::SetPersistentDataPath(later);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace Quenfold::AidsTest
