#include "board/undo/board_state_storage.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "board/model/move_payload.h"
#include "core/storage/journal_file.h"
#include "core/storage/stored_file.h"
#include "core/util/bounded_json.h"
#include "core/util/debug_log.h"
#include "core/util/logger.h"
#include "platform/scene/frame_end.h"

namespace Quenfold {

namespace {
// Never destroyed: static objects may still save the round or reset the store while the program
// exits, after a static holder would be gone.
std::unique_ptr<BoardStateStorage>& Slot() {
  static auto* instance = new std::unique_ptr<BoardStateStorage>();
  return *instance;
}
// The journal's records: "m <index> <move>" (the move is the round's index-th and last), "n <count>"
// (the round keeps its first count moves) and "d <checksum> <e|k|?> <document>" (a whole document
// was made to be saved: its checksum, whether it holds no moves (e), some (k) or is of no shape
// known here (?), and its text without its moves).
constexpr std::string_view kPayloadListMember = ",\"movePayloadList\":[";

std::string JournalHex(std::uint32_t value) {
  char hex[9];
  std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(value));
  return std::string(hex, 8);
}

std::string JournalDocumentRecord(const std::string& text, std::uint32_t checksum) {
  std::string record = "d " + JournalHex(checksum);
  if (text == "null") return record + " e null";
  // Within a stored string a quote is escaped, so this is the member itself.
  const std::size_t at = text.find(kPayloadListMember);
  if (at == std::string::npos) return record + " ?";
  const std::size_t list = at + kPayloadListMember.size();
  record += list < text.size() && text[list] == ']' ? " e " : " k ";
  record.append(text, 0, list);
  record += "]}";
  return record;
}

// A record's number field; none when it is not one.
std::optional<std::size_t> JournalNumber(std::string_view text, int base = 10) {
  std::size_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

struct JournalDocumentFields {
  std::uint32_t checksum;
  char moves;  // 'e', 'k' or '?'
  std::string_view text;
};
std::optional<JournalDocumentFields> ReadJournalDocument(std::string_view record) {
  if (record.size() < 12 || record.substr(0, 2) != "d " || record[10] != ' ') return std::nullopt;
  const std::optional<std::size_t> checksum = JournalNumber(record.substr(2, 8), 16);
  if (!checksum) return std::nullopt;
  const char moves = record[11];
  std::string_view text = record.size() > 13 ? record.substr(13) : std::string_view();
  return JournalDocumentFields{static_cast<std::uint32_t>(*checksum), moves, text};
}

}  // namespace

BoardStateStorage::BoardStateStorage() = default;

BoardStateStorage::~BoardStateStorage() {
  platform::DropFrameEndWork(this);
  try {
    WriteHeldJournal();
    Flush();
  } catch (const std::exception& e) {
    Logger::Error(e.what());
  }
}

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
    // "null" reads back as a new, empty document; an empty file would fall back to the backup.
    std::string text = document ? Json(*document).dump() : std::string("null");
    JournalDocument(text);
    SaveFile(std::move(text));
  } catch (const std::exception& e) {
    Logger::Error(e.what());
  }
}

void BoardStateStorage::SaveBoardStateTextOnStorage(std::string text) {
  requestOwner_ = nullptr;
  try {
    JournalDocument(text);
    SaveFile(std::move(text));
  } catch (const std::exception& e) {
    Logger::Error(e.what());
  }
}

void BoardStateStorage::RequestBoardStateSave(const void* owner,
                                              std::function<const QFMoveHistory::MoveHistory*()> document) {
  requestOwner_ = owner;
  requestedText_ = nullptr;
  // The maker runs while the store lives: its destructor writes a save still waiting.
  RequestSave([this, document = std::move(document)]() -> std::optional<std::string> {
    const QFMoveHistory::MoveHistory* made = document();
    if (!made) return std::nullopt;
    std::string text = Json(*made).dump();
    JournalDocument(text);
    return text;
  });
}

void BoardStateStorage::RequestBoardStateTextSave(const void* owner, std::function<std::optional<std::string>()> text) {
  requestOwner_ = owner;
  // The maker waits here and the request carries only the store: asked for after every move,
  // a request holding the maker itself was made on the heap each time.
  requestedText_ = std::move(text);
  RequestSave([this]() -> std::optional<std::string> {
    std::function<std::optional<std::string>()> text = std::move(requestedText_);
    requestedText_ = nullptr;
    if (!text) return std::nullopt;
    std::optional<std::string> made = text();
    if (made) JournalDocument(*made);
    return made;
  });
}

std::string BoardStateStorage::JournalPath() {
  return std::filesystem::path(FilePath()).replace_extension(".jnl").string();
}

void BoardStateStorage::JournalMove(std::size_t index, const std::string& moveText) {
  std::string record;
  record.reserve(24 + moveText.size());
  record += "m ";
  record += std::to_string(index);
  record += ' ';
  record += moveText;
  AppendToJournal(std::move(record), std::nullopt);
}

void BoardStateStorage::JournalMoveCount(std::size_t count) { AppendToJournal("n " + std::to_string(count), std::nullopt); }

void BoardStateStorage::JournalDocument(const std::string& text) {
  const std::uint32_t checksum = StoredFile::Crc32(text);
  AppendToJournal(JournalDocumentRecord(text, checksum), checksum);
}

void BoardStateStorage::AppendToJournal(std::string record, std::optional<std::uint32_t> documentChecksum) {
  try {
    if (!journal_) {
      journal_ = std::make_unique<JournalFile>(JournalPath(), MaxFileBytes());
      records_ = journal_->Open();
      documents_.clear();
      for (std::size_t i = 0; i < records_.size(); ++i) {
        if (auto fields = ReadJournalDocument(records_[i])) documents_.push_back({fields->checksum, i});
      }
      seenSaves_ = LastSaved().saves;
    }
    ShortenJournal();
    journal_->Hold(record);
    if (documentChecksum) {
      documents_.push_back({*documentChecksum, records_.size()});
    } else {
      heldMoves_ = true;
    }
    records_.push_back(std::move(record));
  } catch (const std::exception& e) {
    JournalFailed(e, !documentChecksum);
    return;
  }
  // The moves of one frame (an auto-win makes many) go to the file in one write as it ends: a
  // crash of the game after that frame loses none of them.
  platform::AtFrameEnd(this, [this] { WriteHeldJournal(); });
}

void BoardStateStorage::WriteHeldJournal() {
  if (!journal_) return;
  const bool moves = std::exchange(heldMoves_, false);
  try {
    journal_->WriteHeld();
    journalFailing_ = false;
  } catch (const std::exception& e) {
    JournalFailed(e, moves);
  }
}

void BoardStateStorage::JournalFailed(const std::exception& e, bool moveLost) {
  // The records held go with the file; opened again with the next record, from what it holds then.
  const bool movesLost = moveLost || heldMoves_;
  journal_.reset();
  heldMoves_ = false;
  if (!journalFailing_) Logger::Error(std::string("Could not write the round's journal: ") + e.what());
  journalFailing_ = true;
  // Without it the moves so far go to the main file now, as the journal would have kept them.
  if (movesLost) FlushQuickly();
}

void BoardStateStorage::ShortenJournal() {
  const SavedMark saved = LastSaved();
  if (saved.saves == seenSaves_) return;
  seenSaves_ = saved.saves;
  // Any document of that text: the round stood the same at each.
  for (auto it = documents_.rbegin(); it != documents_.rend(); ++it) {
    if (it->checksum != saved.checksum) continue;
    const std::size_t first = it->record;
    if (first == 0) return;
    records_.erase(records_.begin(), records_.begin() + static_cast<std::ptrdiff_t>(first));
    std::vector<JournalledDocument> kept;
    for (const JournalledDocument& document : documents_) {
      if (document.record >= first) kept.push_back({document.checksum, document.record - first});
    }
    documents_ = std::move(kept);
    // Mostly the saved document is the last record (a round saved whole at its end): the
    // main file holds it already, so losing it to a crash costs nothing and the file can be
    // emptied where it is instead of written again beside it.
    if (records_.size() == 1) {
      journal_->StartWith(records_.front());
    } else {
      journal_->Replace(records_);
    }
    return;
  }
}

std::size_t BoardStateStorage::ReplayJournal(QFMoveHistory::MoveHistory& document,
                                             std::optional<std::uint32_t> documentChecksum,
                                             const std::vector<std::string>& records) {
  // Where the records that follow the document start.
  std::optional<std::size_t> start;
  for (std::size_t i = 0; i < records.size(); ++i) {
    const std::optional<JournalDocumentFields> fields = ReadJournalDocument(records[i]);
    if (!fields) continue;
    if (documentChecksum ? fields->checksum == *documentChecksum : fields->moves == 'e') {
      start = documentChecksum ? i + 1 : i;
    }
  }
  if (!start) return 0;
  std::size_t applied = 0;
  auto& moves = document.movePayloadList;
  for (std::size_t i = *start; i < records.size(); ++i) {
    const std::string_view record = records[i];
    try {
      if (record.starts_with("m ")) {
        const std::size_t space = record.find(' ', 2);
        const std::optional<std::size_t> index =
            space == std::string_view::npos ? std::nullopt : JournalNumber(record.substr(2, space - 2));
        if (!index || *index > moves.size()) break;
        auto payload = std::make_shared<BoardV2::MovePayload>();
        ParseBoundedJson(record.substr(space + 1)).get_to(*payload);
        moves.resize(*index);
        moves.push_back(std::move(payload));
      } else if (record.starts_with("n ")) {
        const std::optional<std::size_t> count = JournalNumber(record.substr(2));
        if (!count || *count > moves.size()) break;
        moves.resize(*count);
      } else if (const std::optional<JournalDocumentFields> fields = ReadJournalDocument(record)) {
        if (fields->moves != 'e' && fields->moves != 'k') break;
        QFMoveHistory::MoveHistory made = ParseBoundedJson(fields->text).get<QFMoveHistory::MoveHistory>();
        if (fields->moves == 'k') made.movePayloadList = std::move(moves);
        document = std::move(made);
      } else {
        break;
      }
    } catch (const std::exception& e) {
      Logger::Warn("The round's journal stops at a record that does not read: " + std::string(e.what()));
      break;
    }
    ++applied;
  }
  return applied;
}

void BoardStateStorage::DiscardBoardStateSave(const void* owner) {
  BoardStateStorage* store = Slot().get();
  if (!store || owner == nullptr || owner != store->requestOwner_) return;
  store->requestOwner_ = nullptr;
  store->requestedText_ = nullptr;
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
  std::shared_ptr<QFMoveHistory::MoveHistory> document;
  std::optional<std::uint32_t> checksum;
  try {
    ThrowIfUnsupportedEncoding();
    LoadWith([&](std::string_view text) {
      auto read = std::make_shared<QFMoveHistory::MoveHistory>(ParseBoundedJson(text).get<QFMoveHistory::MoveHistory>());
      document = std::move(read);
      checksum = StoredFile::Crc32(text);
    });
  } catch (const std::exception& e) {
    Logger::Error(e.what());
    return nullptr;
  }
  if (!document) document = std::make_shared<QFMoveHistory::MoveHistory>();
  // The moves made after the document was saved, the ones of this frame too.
  WriteHeldJournal();
  try {
    // The journal this store has open holds what its file holds, the round just written (a round
    // start reads what the last one's end wrote): only the first load of a process reads the file.
    std::vector<std::string> read;
    if (!journal_) {
      bool torn = false;
      read = JournalFile::Read(JournalPath(), MaxFileBytes(), &torn);
      if (torn) Logger::Info("The round's journal ends in a record cut short: it is left out");
    }
    const std::vector<std::string>& records = journal_ ? records_ : read;
    if (const std::size_t applied = ReplayJournal(*document, checksum, records)) {
      DebugLog::Text("Read " + std::to_string(applied) + " records of the round's journal");
    }
  } catch (const std::exception& e) {
    Logger::Warn("The round's journal " + JournalPath() + " is left out: " + e.what());
  }
  return document;
}

}  // namespace Quenfold
