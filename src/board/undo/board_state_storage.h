#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "board/undo/qf_move_history.h"
#include "core/storage/file_storage.h"

namespace Quenfold {

// The file store of the saved round: "boardStateLocalStorageKey.dat" and its backup.
class BoardStateStorage : public FileStorage<QFMoveHistory::MoveHistory> {
 public:
  static constexpr const char* boardStateStorageKey = "boardStateLocalStorageKey";

  // Made on first use; one per process.
  static BoardStateStorage& Instance();
  // Waits for pending saves and forgets the store, as a restart of the process would.
  static void ResetForTests();

  BoardStateStorage() = default;

  // A background save; none writes an empty document, so the next read starts a new one.
  void SaveBoardStateOnStorage(const QFMoveHistory::MoveHistory* document);
  void SaveBoardStateCopyOnStorage(const QFMoveHistory::MoveHistory& document, const std::string& customFileName);
  // The stored document, a new one when there is none; none (logged) when the store failed.
  std::shared_ptr<QFMoveHistory::MoveHistory> GetBoardStateFromStorage();

  std::string GetKey() const override { return boardStateStorageKey; }
  // A round's moves take a few hundred bytes each; this holds rounds of many thousand moves.
  std::size_t MaxFileBytes() const override { return 4u << 20; }
};

}  // namespace Quenfold
