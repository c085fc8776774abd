#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/undo/qf_move_history.h"
#include "core/storage/file_storage.h"

namespace Quenfold {

class JournalFile;

// The file store of the saved round: "boardStateLocalStorageKey.dat" and its backup, and beside
// them the journal "boardStateLocalStorageKey.jnl". Each move goes into the journal as it is made,
// a cheap append written as its frame ends; the whole document is saved at the store's interval. A load reads the document
// and replays the journal's records made after it; the records before a document on the disk
// are dropped at the next append.
class BoardStateStorage : public FileStorage<QFMoveHistory::MoveHistory> {
 public:
  static constexpr const char* boardStateStorageKey = "boardStateLocalStorageKey";

  // Made on first use; one per process.
  static BoardStateStorage& Instance();
  // Waits for pending saves and forgets the store, as a restart of the process would.
  static void ResetForTests();

  BoardStateStorage();
  ~BoardStateStorage() override;  // writes the save waiting while the journal is still here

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

  // Records that the round's move with this stored text is now its `index`th (0 the first) and
  // last one, on the disk as the frame ends (at once outside a frame): a crash after that frame
  // loses nothing of it.
  void JournalMove(std::size_t index, const std::string& moveText);
  // Records that the round now keeps its first `count` moves (an undo).
  void JournalMoveCount(std::size_t count);
  // Applies to a document read from a file whose text has the checksum `documentChecksum` the
  // records written after that text was made (with no document read, none: the records after the
  // last document without moves). Answers how many applied; stops at a record that does not fit.
  static std::size_t ReplayJournal(QFMoveHistory::MoveHistory& document, std::optional<std::uint32_t> documentChecksum,
                                   const std::vector<std::string>& records);
  std::string JournalPath();

  std::string GetKey() const override { return boardStateStorageKey; }
  // A round's moves take a few hundred bytes each; this holds rounds of many thousand moves.
  std::size_t MaxFileBytes() const override { return 4u << 20; }
  // A round is saved whole after its moves, at most this often; each move reaches the journal as
  // it is made.
  static constexpr double kSaveInterval = 0.25;
  double SaveInterval() const override { return kSaveInterval; }

 private:
  // Notes the text of a whole document about to be saved: the records after it follow it.
  void JournalDocument(const std::string& text);
  void AppendToJournal(std::string record, std::optional<std::uint32_t> documentChecksum);
  void WriteHeldJournal();
  void JournalFailed(const std::exception& e, bool movesLost);
  // Drops the records before the last document saved to the disk.
  void ShortenJournal();

  const void* requestOwner_ = nullptr;
  // The text maker of the request waiting, taken when the save runs.
  std::function<std::optional<std::string>()> requestedText_;
  std::unique_ptr<JournalFile> journal_;
  // The journal's records, oldest first, and where each document's record stands among them.
  std::vector<std::string> records_;
  struct JournalledDocument {
    std::uint32_t checksum;
    std::size_t record;
  };
  std::vector<JournalledDocument> documents_;
  std::uint32_t seenSaves_ = 0;
  bool journalFailing_ = false;
  // Whether a move is among the records not yet written.
  bool heldMoves_ = false;
};

}  // namespace Quenfold
