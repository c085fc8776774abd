/*
 * Keeps one text in a private file under the persistent data path, sealed with a checksum. Write
 * builds the sealed text in a temporary file, flushes it and renames it over the target, so a
 * reader meets either the old text or the new one. Read checks the seal and turns damage and read
 * errors into a log line and an empty result.
 */
#include "account/dxl/dxl_backup_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>

#include "core/storage/stored_file.h"
#include "core/util/logger.h"
#include "platform/system/application.h"
#include "platform/system/file_write.h"

namespace Quenfold::DXLBackupFile {
namespace {

std::filesystem::path Path() { return platform::Application::PersistentDataPath() / kName; }

}  // namespace

std::optional<std::string> Read() {
  try {
    // Write limits the bare text, so the checksum line is allowed on top; a text of exactly
    // kMaxBytes can still be read back.
    std::optional<std::string> stored = StoredFile::Read(Path(), kMaxBytes + StoredFile::kChecksumLineSize);
    if (!stored) return std::nullopt;
    return std::string(StoredFile::Open(*stored));
  } catch (const StoredFile::DamagedFileError& e) {
    Logger::Warn("The document backup " + Path().string() + " is damaged: " + e.what() + StoredFile::KeepAsideNote(Path()));
    return std::nullopt;
  } catch (const std::exception& e) {
    // Not damage: the file may read next time, and stays.
    Logger::Error(std::string("The document backup cannot be read: ") + e.what());
    return std::nullopt;
  }
}

void LookAt() { (void)Read(); }

std::string Write(std::string_view text) {
  if (text.size() > kMaxBytes) return "the document is too large to keep";
  const std::filesystem::path target = Path();
  std::filesystem::path temporary;
  const int fd = platform::FileWrite::CreateTemporary(target, &temporary);
  if (fd < 0) return std::string("no file can be made (") + std::strerror(errno) + ")";
  // Private before a byte is written, so the text is never readable by others.
  std::string problem;
  if (::fchmod(fd, 0600) != 0) problem = std::string("its mode cannot be set (") + std::strerror(errno) + ")";
  const std::string sealed = StoredFile::Seal(text);
  // A write may take only part of the data: after 3,000 of 5,000 bytes the next call starts at
  // 3,000 with 2,000 left. An interrupted call is repeated, and an earlier problem skips the loop.
  for (std::size_t done = 0; problem.empty() && done < sealed.size();) {
    const ssize_t wrote = ::write(fd, sealed.data() + done, sealed.size() - done);
    if (wrote < 0) {
      if (errno == EINTR) continue;
      problem = std::string("it cannot be written (") + std::strerror(errno) + ")";
    } else {
      done += static_cast<std::size_t>(wrote);
    }
  }
  // Flushed before the rename, or a crash could leave the final name on a file whose data never
  // reached the disk.
  if (problem.empty() && ::fsync(fd) != 0) problem = std::string("it cannot be flushed (") + std::strerror(errno) + ")";
  ::close(fd);
  if (problem.empty() && std::rename(temporary.c_str(), target.c_str()) != 0) {
    problem = std::string("it cannot be put in place (") + std::strerror(errno) + ")";
  }
  // The target still holds the previous text here; only the temporary file is removed.
  if (!problem.empty()) {
    ::unlink(temporary.c_str());
    return problem;
  }
  // The rename is a change to the folder, so the folder is synced too.
  platform::FileWrite::SyncFolder(target.parent_path());
  return {};
}

void Delete() {
  std::error_code ignored;
  // With the error code overload a missing file is no error and a failure does not throw.
  std::filesystem::remove(Path(), ignored);
}

}  // namespace Quenfold::DXLBackupFile
