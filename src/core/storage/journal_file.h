#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Quenfold {

// An append-only file of records beside a store's document, one a line:
// "<CRC-32 of the record, eight lower-case hex digits> <record>\n". An append is one write to a
// descriptor kept open (no new file, no rename), so a change can be recorded the moment it is
// made while the whole document is saved less often. A crash in the middle of a write leaves a
// torn last line: reading stops at the first line that is not whole or fails its checksum, and
// the first append of a new process writes the file again without it.
class JournalFile {
 public:
  JournalFile(std::filesystem::path path, std::size_t maxBytes);
  ~JournalFile();
  JournalFile(const JournalFile&) = delete;
  JournalFile& operator=(const JournalFile&) = delete;

  // The whole records at the start of the file, oldest first; none without a file. `torn` says
  // whether bytes follow them. A link or a file past the limit is damage
  // (StoredFile::DamagedFileError); a file that cannot be read throws std::system_error.
  static std::vector<std::string> Read(const std::filesystem::path& path, std::size_t maxBytes,
                                       bool* torn = nullptr);

  // Opens the file for appending and answers its whole records; a torn or damaged file is written
  // again first with the records that read (none for damage). Throws std::system_error.
  std::vector<std::string> Open();
  // Adds a record (a line break in it is refused), opening the file first if needed. Throws
  // std::system_error when the write fails, std::length_error past the limit; a record partly
  // written is dropped by the next append's opening.
  void Append(std::string_view record);
  // The same, but the record waits to go with the next Append or WriteHeld, in one write: records
  // made close together cost one write. Throws as Append does, but for the write itself.
  void Hold(std::string_view record);
  // Writes the records held, if any. Throws as Append does; on a failure the held records are gone.
  void WriteHeld();
  bool HasHeld() const { return !line_.empty(); }
  // Puts these records in place of the file's (the held ones with them), without waiting for the
  // disk.
  void Replace(const std::vector<std::string>& records);
  // Empties the file where it is and writes this one record: no new file and no rename, so much
  // cheaper than Replace, but a crash in between may leave the file empty. Only for a record a
  // crash may lose, one that repeats what the disk holds already. The held records are dropped.
  // Throws as Append does.
  void StartWith(std::string_view record);

  const std::filesystem::path& Path() const { return path_; }

 private:
  void Close();
  // Writes the held lines whole to the open file, closing it on a failure.
  void WriteLine();

  std::filesystem::path path_;
  std::size_t maxBytes_;
  int fd_ = -1;
  std::size_t size_ = 0;
  // The lines held, not yet written.
  std::string line_;
};

}  // namespace Quenfold
