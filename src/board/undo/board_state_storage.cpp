#include "board/undo/board_state_storage.h"

#include <cstdlib>
#include <exception>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/util/logger.h"

namespace Quenfold {

namespace {
// Never destroyed: static objects may still save the round or reset the store while the program
// exits, after a static holder would be gone.
std::unique_ptr<BoardStateStorage>& Slot() {
  static auto* instance = new std::unique_ptr<BoardStateStorage>();
  return *instance;
}
}  // namespace

BoardStateStorage& BoardStateStorage::Instance() {
  auto& slot = Slot();
  if (!slot) {
    slot = FileStorage::Create<BoardStateStorage>();
    // A save still being written when the program exits reaches the disk; the store stays.
    [[maybe_unused]] static const bool flushesAtExit = [] {
      std::atexit([] {
        try {
          if (auto& store = Slot()) store->Flush();
        } catch (const std::exception&) {
          // Nothing is left to report to while the program exits.
        }
      });
      return true;
    }();
  }
  return *slot;
}

void BoardStateStorage::ResetForTests() {
  auto& slot = Slot();
  if (slot) slot->Flush();
  slot.reset();
}

void BoardStateStorage::SaveBoardStateOnStorage(const QFMoveHistory::MoveHistory* document) {
  // This save replaces any request waiting, whoever made it.
  requestOwner_ = nullptr;
  try {
    if (document) {
      SaveFile(*document);
    } else {
      // "null" reads back as a new, empty document; an empty file would fall back to the backup.
      SaveFile(std::string("null"));
    }
  } catch (const std::exception& e) {
    Logger::Error(e.what());
  }
}

void BoardStateStorage::SaveBoardStateTextOnStorage(std::string text) {
  requestOwner_ = nullptr;
  try {
    SaveFile(std::move(text));
  } catch (const std::exception& e) {
    Logger::Error(e.what());
  }
}

void BoardStateStorage::RequestBoardStateSave(const void* owner,
                                              std::function<const QFMoveHistory::MoveHistory*()> document) {
  requestOwner_ = owner;
  RequestSave([document = std::move(document)]() -> std::optional<std::string> {
    const QFMoveHistory::MoveHistory* made = document();
    if (!made) return std::nullopt;
    return Json(*made).dump();
  });
}

void BoardStateStorage::RequestBoardStateTextSave(const void* owner, std::function<std::optional<std::string>()> text) {
  requestOwner_ = owner;
  RequestSave(std::move(text));
}

void BoardStateStorage::DiscardBoardStateSave(const void* owner) {
  BoardStateStorage* store = Slot().get();
  if (!store || owner == nullptr || owner != store->requestOwner_) return;
  store->requestOwner_ = nullptr;
  store->DiscardRequestedSave();
}

void BoardStateStorage::SaveBoardStateCopyOnStorage(const QFMoveHistory::MoveHistory& document,
                                                    const std::string& customFileName) {
  try {
    SaveFileWithoutBackup(document, customFileName);
  } catch (const std::exception& e) {
    Logger::Error(e.what());
  }
}

std::shared_ptr<QFMoveHistory::MoveHistory> BoardStateStorage::GetBoardStateFromStorage() {
  try {
    std::optional<QFMoveHistory::MoveHistory> stored = LoadFile();
    if (!stored) return std::make_shared<QFMoveHistory::MoveHistory>();
    return std::make_shared<QFMoveHistory::MoveHistory>(std::move(*stored));
  } catch (const std::exception& e) {
    Logger::Error(e.what());
    return nullptr;
  }
}

}  // namespace Quenfold
