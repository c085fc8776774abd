#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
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
  // The same with the document's stored text made already.
  void SaveBoardStateTextOnStorage(std::string text);
  // A save after a move: `document` runs on the main thread when the save is due (at most a few
  // times a second) and answers the document to write, or none. `owner` discards its request
  // before it goes.
  void RequestBoardStateSave(const void* owner, std::function<const QFMoveHistory::MoveHistory*()> document);
  // The same with `text` answering the document's stored text, or none.
  void RequestBoardStateTextSave(const void* owner, std::function<std::optional<std::string>()> text);
  // Drops the owner's request still waiting, if the store exists and the request is its own.
  static void DiscardBoardStateSave(const void* owner);
  void SaveBoardStateCopyOnStorage(const QFMoveHistory::MoveHistory& document, const std::string& customFileName);
  // The stored document, a new one when there is none; none (logged) when the store failed.
  std::shared_ptr<QFMoveHistory::MoveHistory> GetBoardStateFromStorage();

  std::string GetKey() const override { return boardStateStorageKey; }
  // A round's moves take a few hundred bytes each; this holds rounds of many thousand moves.
  std::size_t MaxFileBytes() const override { return 4u << 20; }
  // A round is saved after its moves, at most this often; the move history makes a move durable
  // before it takes the next.
  static constexpr double kSaveInterval = 0.25;
  double SaveInterval() const override { return kSaveInterval; }

 private:
  const void* requestOwner_ = nullptr;
};

}  // namespace Quenfold
