// The saved round read from any main file and backup (split at the first NUL), as the game reads
// it: loaded and upgraded from whatever version it holds, every move described as the log does,
// saved and read back unchanged, then replayed onto a board dealt from its deal, where a stored
// move the rules refuse puts the dealt board back.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "board/aids/aids_fixture.h"
#include "board/undo/move_history_channel.h"
#include "board/undo/qf_move_history.h"
#include "fuzz/fuzz_support.h"

namespace {

using namespace Quenfold;
using namespace Quenfold::AidsTest;
using namespace QuenfoldFuzz;
using QFMoveHistory::MoveHistory;

// Everything the board shows: each pile's cards and faces.
std::string Position(SolitaireBoardModel& board) {
  std::string out;
  for (const auto& [type, piles] : board.boardController->boardState->Piles()) {
    for (const PilePtr& pile : piles) {
      out += pile->ToString() + ":";
      for (const CardPtr& card : pile->cards) out += " " + card->ToString() + (card->face == Card::Face::Up ? "+" : "-");
      out += "\n";
    }
  }
  return out;
}

// Each text form a log line may print.
void Describe(const MoveHistory& document) {
  std::string text;
  for (const auto& move : document.list) {
    text += move.ToString();
    if (move.movedCards) {
      for (const auto& card : *move.movedCards) text += card.ToString();
    }
  }
  for (const auto& payload : document.movePayloadList) {
    if (!payload) continue;
    text += payload->ToString();
    for (const CardPtr& card : payload->cards) text += card->ToString();
  }
}

// One start of the Orlun round on a board dealt from the stored deal.
struct Round : FreshProcessState {
  Round(std::int32_t deal, const std::string& scenario) {
    modules.Add(&rulesModule);
    modules.Add(&boardStateModule);
    boardStateModule.use_board_v2.OverwriteValue("true");
    player.isLocalPlayer = true;
    tournamentManager.tournament.shuffle.value = deal;
    tournamentManager.tournament.shuffle.scenario = scenario;
    EventBus::Instance().Publish(
        std::make_shared<StickyChannel::ProviderRequestAsync<BaseTournamentManager>>(&tournamentManager));
    boardStateModule.AtStartApp();
    board = BuildAidedBoard(deal, {.autoWin = false}, engine->Root(), game, player);
  }
  ~Round() {
    board->Release();
    engine->Tick(1.0f / 60.0f);
    engine->Tick(1.0f / 60.0f);
    board.reset();
    BoardStateStorage::ResetForTests();
    engine.reset();
  }

  std::unique_ptr<platform::Engine> engine = std::make_unique<platform::Engine>();
  TestModuleManager modules;
  KlondikeCardRulesQFModule rulesModule;
  BoardStateQFModule boardStateModule;
  FakeGame game;
  Player player;
  TestTournamentManager tournamentManager;
  MagicManager magicKeeper{3};
  std::unique_ptr<SolitaireBoardModel> board;
};

void Replay(const std::string& stored, std::int32_t deal, const std::string& scenario) {
  Round round(deal, scenario);
  SolitaireBoardModel& board = *round.board;
  const std::string dealt = Position(board);
  bool failed = false;
  EventBus::Instance().AddListener<MoveHistoryChannel::MoveFromHistoryFailed>(&round.game, [&](auto&) { failed = true; });
  WriteFile(DataFolder::Path() / "boardStateLocalStorageKey.dat", stored);
  round.game.dealt = true;
  auto* dealer = board.managers->AddComponent<BoardV2::Undo::MoveHistoryDealer>(&board);
  dealer->LoadHistory();
  dealer->DealCards();
  round.engine->Tick(1.0f / 60.0f);
  if (failed) Check(Position(board) == dealt, "a refused replay puts the dealt board back");
  EventBus::Instance().RemoveAllListeners(static_cast<const void*>(&round.game));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Run run;
  FreshProcessState::Reset();
  const auto mainPath = DataFolder::Path() / "boardStateLocalStorageKey.dat";
  auto [main, backup] = MainAndBackup(Text(data, size));
  WriteFile(mainPath, main);
  if (backup) WriteFile(DataFolder::Path() / "boardStateLocalStorageKey.bck", *backup);

  std::shared_ptr<MoveHistory> document;
  try {
    document = MoveHistory::LoadFromStorage();
  } catch (const Exception&) {
    return 0;  // a classic move from the moving pile cannot be upgraded; the caller hears of it
  }
  Check(document != nullptr, "the JSON store always yields a document");
  Describe(*document);

  // What is saved reads back as it was; a second save writes the same file.
  document->SaveOnStorage();
  BoardStateStorage::Instance().Flush();
  const std::string saved = ReadFile(mainPath).value_or("");
  BoardStateStorage::ResetForTests();
  std::shared_ptr<MoveHistory> reloaded;
  try {
    reloaded = MoveHistory::LoadFromStorage();
  } catch (const std::exception& e) {
    Broken(std::string("a saved round reads back: ") + e.what());
  }
  Check(reloaded != nullptr && Json(*reloaded).dump() == saved, "a saved round reads back unchanged");
  BoardStateStorage::ResetForTests();

  if (reloaded->version >= 3 && !reloaded->movePayloadList.empty()) {
    Replay(saved, reloaded->shuffleId, reloaded->scenario);
  }
  FreshProcessState::Reset();
  return 0;
}
