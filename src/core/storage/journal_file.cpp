/*
 * Keeps records as lines of an append-only file, each led by its own checksum, so a reader can
 * tell where a cut-off write begins. Opening collects the good records from the start and rewrites
 * the file when something after them is damaged, so new lines follow a whole one. New records
 * gather in memory and go out together through one write loop. A failed write closes the
 * descriptor, which makes the next record reopen the file and so repair it first.
 */
#include "core/storage/journal_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "core/storage/durable_file.h"
#include "core/storage/stored_file.h"

namespace Quenfold {

namespace {

constexpr std::size_t kJournalCrcSize = 8;

// Digits, a space, the record and a line break: a 5-byte record takes 8 + 2 + 5 = 15 bytes.
std::size_t JournalLineSize(std::string_view record) { return kJournalCrcSize + 2 + record.size(); }

// The record's checksum as eight lower-case hex digits (a line is written for every move).
void JournalCrcDigits(std::string_view record, char (&digits)[kJournalCrcSize]) {
  std::uint32_t crc = StoredFile::Crc32(record);
  // Fills from the last digit back, four low bits at a time, so 0x1a2b becomes "00001a2b" with its
  // leading zeros kept.
  for (std::size_t i = kJournalCrcSize; i-- > 0; crc >>= 4) digits[i] = "0123456789abcdef"[crc & 0xF];
}

void AppendJournalLine(std::string& out, std::string_view record) {
  char crc[kJournalCrcSize];
  JournalCrcDigits(record, crc);
  out.reserve(out.size() + JournalLineSize(record));
  out.append(crc, kJournalCrcSize);
  out += ' ';
  out += record;
  out += '\n';
}

// The record of one whole line (without its line break), or none when the line is damaged.
std::optional<std::string_view> JournalRecordOf(std::string_view line) {
  // Nine characters are enough, as an empty record is valid; testing the size first keeps the
  // index in range.
  if (line.size() < kJournalCrcSize + 1 || line[kJournalCrcSize] != ' ') return std::nullopt;
  const std::string_view record = line.substr(kJournalCrcSize + 1);
  char crc[kJournalCrcSize];
  JournalCrcDigits(record, crc);
  if (line.substr(0, kJournalCrcSize) != std::string_view(crc, kJournalCrcSize)) return std::nullopt;
  return record;
}

}  // namespace

JournalFile::JournalFile(std::filesystem::path path, std::size_t maxBytes) : path_(std::move(path)), maxBytes_(maxBytes) {}

JournalFile::~JournalFile() { Close(); }

void JournalFile::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

std::vector<std::string> JournalFile::Read(const std::filesystem::path& path, std::size_t maxBytes, bool* torn) {
  if (torn) *torn = false;
  std::vector<std::string> records;
  const std::optional<std::string> text = StoredFile::Read(path, maxBytes);
  if (!text) return records;
  std::size_t at = 0;
  while (at < text->size()) {
    const std::size_t end = text->find('\n', at);
    std::optional<std::string_view> record;
    // A last line without its line break counts as torn even if its checksum would match.
    if (end != std::string::npos) record = JournalRecordOf(std::string_view(*text).substr(at, end - at));
    if (!record) {
      if (torn) *torn = true;
      // Reading stops at the first bad line, so good lines after it are dropped too.
      break;
    }
    records.emplace_back(*record);
    at = end + 1;
  }
  return records;
}

std::vector<std::string> JournalFile::Open() {
  Close();
  std::vector<std::string> records;
  bool torn = false;
  try {
    records = Read(path_, maxBytes_, &torn);
  } catch (const StoredFile::DamagedFileError&) {
    // The assignment never happened, so the records are still empty and the journal starts anew.
    torn = true;
  }
  if (torn) {
    // Appending after a torn line would join the next record to it.
    Replace(records);
    return records;
  }
  fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd_ < 0) throw std::system_error(errno, std::generic_category(), "Could not open " + path_.string());
  size_ = 0;
  for (const std::string& record : records) size_ += kJournalCrcSize + 2 + record.size();
  return records;
}

void JournalFile::Append(std::string_view record) {
  Hold(record);
  // Also sends any lines held earlier, ahead of this one.
  WriteLine();
}

void JournalFile::Hold(std::string_view record) {
  if (record.find('\n') != std::string_view::npos) throw std::invalid_argument("a journal record holds a line break");
  if (fd_ < 0) Open();
  // Held lines count as well: with 70 bytes written, 15 held and a limit of 100, a 5-byte record
  // just fits. A refused record leaves the held ones in place.
  if (size_ + line_.size() + JournalLineSize(record) > maxBytes_) {
    throw std::length_error("the journal " + path_.string() + " would pass its " + std::to_string(maxBytes_) + " bytes");
  }
  AppendJournalLine(line_, record);
}

void JournalFile::WriteHeld() {
  if (!line_.empty()) WriteLine();
}

void JournalFile::WriteLine() {
  const char* p = line_.data();
  std::size_t left = line_.size();
  while (left > 0) {
    const ssize_t n = ::write(fd_, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      // Saved before closing, which may change errno.
      const int error = errno;
      // What reached the file may be a torn line: the next append opens it again first.
      Close();
      line_.clear();
      throw std::system_error(error, std::generic_category(), "Could not write " + path_.string());
    }
    // A write may take only part of the bytes; the loop goes on with the rest.
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  size_ += line_.size();
  line_.clear();
}

void JournalFile::StartWith(std::string_view record) {
  if (record.find('\n') != std::string_view::npos) throw std::invalid_argument("a journal record holds a line break");
  if (JournalLineSize(record) > maxBytes_) {
    throw std::length_error("the journal " + path_.string() + " would pass its " + std::to_string(maxBytes_) + " bytes");
  }
  if (fd_ < 0) {
    Replace({std::string(record)});
    return;
  }
  // Held lines are dropped, and the new line is built before the file is emptied. In append mode
  // the next write then lands at offset 0.
  line_.clear();
  AppendJournalLine(line_, record);
  if (::ftruncate(fd_, 0) != 0) {
    const int error = errno;
    Close();
    line_.clear();
    throw std::system_error(error, std::generic_category(), "Could not empty " + path_.string());
  }
  size_ = 0;
  WriteLine();
}

void JournalFile::Replace(const std::vector<std::string>& records) {
  // A descriptor kept across the rewrite could still point at the replaced file.
  Close();
  line_.clear();
  std::string text;
  for (const std::string& record : records) AppendJournalLine(text, record);
  DurableFile::WriteUnsynced(path_, text);
  fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC);
  if (fd_ < 0) throw std::system_error(errno, std::generic_category(), "Could not open " + path_.string());
  size_ = text.size();
}

}  // namespace Quenfold
