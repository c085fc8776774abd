// The saved round read from any main file and backup (split at the first NUL), as the game reads
// it: loaded and upgraded from whatever version it holds, every move described as the log does,
// saved and read back unchanged, then replayed onto a board dealt from its deal, where a stored
// move the rules refuse puts the dealt board back.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include <nlohmann/json.hpp>

#include "board/undo/move_history_channel.h"
#include "board/undo/qf_move_history.h"
#include "core/storage/stored_file.h"
#include "fuzz/fuzz_support.h"
#include "round/board/undo/saved_round_fixture.h"

namespace {

using namespace Quenfold;
using namespace Quenfold::AidsTest;
using namespace QuenfoldFuzz;
using QFMoveHistory::MoveHistory;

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

// One start of the app on a board dealt from the stored deal, where the round is set up from
// the stored file.
void Replay(const std::string& stored, std::int32_t deal, const std::string& scenario) {
  AppRun run(deal, scenario);
  SolitaireBoardModel& board = run.DealBoard();
  const auto dealt = Position(board);
  bool failed = false;
  EventBus::Instance().AddListener<MoveHistoryChannel::MoveFromHistoryFailed>(&run.game, [&](auto&) { failed = true; });
  WriteFile(DataFolder::Path() / "boardStateLocalStorageKey.dat", stored);
  SetUpSavedRound(board, run.game, run.player);
  run.Step();
  if (failed) Check(Position(board) == dealt, "a refused replay puts the dealt board back");
  EventBus::Instance().RemoveAllListeners(static_cast<const void*>(&run.game));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Run run;
  FreshProcessState::Reset();
  const auto mainPath = DataFolder::Path() / "boardStateLocalStorageKey.dat";
  // The journal of the inputs before would be replayed after a document of the same text.
  std::error_code noJournal;
  std::filesystem::remove(DataFolder::Path() / "boardStateLocalStorageKey.jnl", noJournal);
  auto [main, backup] = MainAndBackup(Text(data, size));
  WriteFile(mainPath, main);
  if (backup) WriteFile(DataFolder::Path() / "boardStateLocalStorageKey.bck", *backup);

  std::shared_ptr<MoveHistory> document;
  try {
    document = MoveHistory::LoadFromStorage();
  } catch (const std::exception& e) {
    Broken(std::string("a stored round, however damaged, loads: ") + e.what());
  }
  Check(document != nullptr, "the JSON store always yields a document");
  Describe(*document);
  const std::string loaded = Json(*document).dump();

  // What is saved reads back as it was; a second save writes the same file.
  document->SaveOnStorage();
  BoardStateStorage::Instance().Flush();
  const std::string savedFile = ReadFile(mainPath).value_or("");
  std::string saved;
  try {
    saved = std::string(StoredFile::Open(savedFile));
  } catch (const std::exception& e) {
    Broken(std::string("a saved round carries its checksum: ") + e.what());
  }
  BoardStateStorage::ResetForTests();
  std::shared_ptr<MoveHistory> reloaded;
  try {
    reloaded = MoveHistory::LoadFromStorage();
  } catch (const std::exception& e) {
    Broken(std::string("a saved round reads back: ") + e.what());
  }
  Check(reloaded != nullptr && Json(*reloaded).dump() == saved, "a saved round reads back unchanged");
  BoardStateStorage::ResetForTests();
  CheckBackupAfterSave(mainPath, DataFolder::Path() / "boardStateLocalStorageKey.bck", main, backup, [&] {
    std::shared_ptr<MoveHistory> fromBackup = MoveHistory::LoadFromStorage();
    BoardStateStorage::ResetForTests();
    return fromBackup && Json(*fromBackup).dump() == loaded;
  });

  if (reloaded->version >= 3 && !reloaded->movePayloadList.empty()) {
    Replay(savedFile, reloaded->shuffleId, reloaded->scenario);
  }
  FreshProcessState::Reset();
  return 0;
}
