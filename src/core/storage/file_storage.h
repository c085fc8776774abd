#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/base/qf_model.h"
#include "core/util/bounded_json.h"
#include "core/util/json.h"
#include "core/util/logger.h"

namespace Quenfold {

class LatestSaveWriter;

// How a store writes its document. Only the JSON form is built; a store asking for another
// fails with "<name> encoding not supported!".
enum class Encoding { Json = 0, Binary = 1 };
const char* EncodingName(Encoding encoding);

// The cached downloads folder of one document type (main thread only).
std::string& ExternalPathCacheOf(const std::type_info& documentType);
// Forgets every cached downloads folder, as a new process would.
void ResetExternalPathCachesForTests();

// The part of a file store that does not depend on the document type: the two files
// "<key>.dat" and "<key>.bck" in the persistent data folder, the background writer, the move of
// the legacy settings entry, and the failure reports. Each file carries a checksum of the
// document it holds (files of older builds, without one, still load); a main file that is
// damaged is kept aside and the backup read.
class FileStorageBase : public QFModel {
 public:
  // What a store may hold unless it says otherwise: the game's documents take a few KiB.
  static constexpr std::size_t kDefaultMaxFileBytes = 1u << 20;

  ~FileStorageBase() override;  // waits for a save in flight
  FileStorageBase(const FileStorageBase&) = delete;
  FileStorageBase& operator=(const FileStorageBase&) = delete;

  // Writes the given text as the main file's document, unchanged, on the worker, whatever the
  // encoding.
  void SaveFile(std::string encodedText);
  // Asks for a save whose document is made only when it is due, on the main thread: at once
  // after a quiet spell, else at the end of the store's save interval, the newest request
  // winning. `document` answers the document's text, or none when there is nothing to save.
  void RequestSave(std::function<std::optional<std::string>()> document);
  // Starts a requested save now rather than at the end of the interval (a round's end).
  void StartRequestedSave();
  // Forgets a requested save not yet started (the owner of its maker goes away).
  void DiscardRequestedSave();
  // Writes what is asked for and waits until every save is on the disk.
  void Flush();
  // Writes what is asked for to the main file at once without waiting for the disk, so it
  // outlives a crash of the game; the durable save with its backup follows at the interval.
  void FlushQuickly();
  // Waits for the saves already started; one waiting for the end of its interval stays.
  void WaitForWrites();

  const std::string& FilePath();
  const std::string& BackupFilePath();

  // Says that the main file as read holds no real data (what the store keeps fell back to its
  // defaults there): the next save must not make that file the backup.
  void KeepBackup();

  // The last durable save that went through: how many there were (0 before the first, counting
  // on from there and wrapping) and the checksum (StoredFile::Crc32) of the document it wrote.
  struct SavedMark {
    std::uint32_t saves = 0;
    std::uint32_t checksum = 0;
  };
  SavedMark LastSaved() const;

 protected:
  explicit FileStorageBase(Encoding encoding = Encoding::Json);

  // The store's key: names its files and its legacy settings entry. A constant text.
  virtual std::string GetKey() const = 0;
  // Whether a document's text decodes as what the store keeps; throws nothing.
  virtual bool ReadsAsDocument(std::string_view document) const = 0;
  // The largest file the store writes or reads; a larger file is damage, a larger save refused.
  virtual std::size_t MaxFileBytes() const { return kDefaultMaxFileBytes; }
  // Saves start at most once per this many seconds of the engine's real clock; 0 starts each at once.
  virtual double SaveInterval() const { return 0.0; }

  // The paths and the migration need the subclass's key, so they run on first use.
  void EnsureInitialized();
  void SetFilePaths();
  // Moves the legacy form out of the settings; true when it did.
  bool Migrate();
  void ClearFiles();

  // Hands the document's text to the worker.
  void SubmitEncoded(std::string document);
  // Reads the main file, falling back to the backup. `decode` parses a document's text and
  // throws on failure; it is not called when there is no document. Answers whether one was
  // decoded.
  bool LoadWith(const std::function<void(std::string_view document)>& decode);
  // The same for the backup alone; a failure is logged.
  bool LoadBackupWith(const std::function<void(std::string_view document)>& decode);
  // Writes the main file on this thread, without backup; reports failures.
  bool SaveFileMainThread(const std::string& encodedText);
  // The copy in the downloads folder: "<name>.dat", or "<name>_old.dat" when that exists.
  void WriteExternalCopy(const std::string& encodedText, const std::string& name, const std::string& folder);
  void MoveToExternal(const std::string& name, const std::string& folder);
  void ThrowIfUnsupportedEncoding() const;
  const std::string& TypeName();

  Encoding encoding;
  std::string filePath;
  std::string backupFilePath;

 private:
  // What this process knows of the main file, so a save knows whether it may become the backup.
  // Unknown (not read yet) is settled before the first save by reading the file: it may become
  // the backup only when it decodes as the store's document. Bad: it failed to load.
  enum class MainFile { Unknown, Good, Bad };

  // Reads an unknown main file and settles it, on the calling (main) thread.
  void SettleMainFile();

  bool initialized_ = false;
  std::string typeName_;
  std::shared_ptr<std::atomic<MainFile>> mainFile_;
  // SavedMark's two halves in one word, set by the writer.
  std::shared_ptr<std::atomic<std::uint64_t>> saved_;
  // The document maker asked for last and what sealing its text needs of the store. The writer's
  // waiting request points here, so asking again costs no allocation; declared before the writer,
  // which runs a request still waiting as it goes.
  struct RequestedSave {
    std::function<std::optional<std::string>()> document;
    std::size_t maxBytes = 0;
    std::string path;
    std::string typeName;
  };
  RequestedSave requested_;
  std::unique_ptr<LatestSaveWriter> writer_;
};

// Keeps one document of the plain record type T (with to_json/from_json) in its own file, with
// the previous version as backup. Loading is synchronous; saving takes the document's text on
// the calling thread and writes it on a worker thread, newest save last.
template <class T>
class FileStorage : public FileStorageBase {
 public:
  using FileStorageBase::SaveFile;

  // Makes a store and runs its set-up (paths and migration) at once.
  template <class Store, class... Args>
  static std::unique_ptr<Store> Create(Args&&... args) {
    auto store = std::make_unique<Store>(std::forward<Args>(args)...);
    store->EnsureInitialized();
    return store;
  }

  void SaveFile(const T& document) {
    EnsureInitialized();
    std::string bytes;
    try {
      ThrowIfUnsupportedEncoding();
      bytes = Json(document).dump();
    } catch (const std::exception& e) {
      Logger::Exception(e);
      return;
    }
    SubmitEncoded(std::move(bytes));
  }

  // The stored document; none when there is none (or neither file holds a readable one).
  std::optional<T> LoadFile() {
    EnsureInitialized();
    ThrowIfUnsupportedEncoding();
    std::optional<T> result;
    LoadWith([&result](std::string_view text) { result = ParseBoundedJson(text).template get<T>(); });
    return result;
  }

  // The backup's document alone, for a store whose main file held nothing real; none when the
  // backup holds none.
  std::optional<T> LoadBackupFile() {
    EnsureInitialized();
    ThrowIfUnsupportedEncoding();
    std::optional<T> result;
    LoadBackupWith([&result](std::string_view text) { result = ParseBoundedJson(text).template get<T>(); });
    return result;
  }

  // A copy of the document in the device's downloads folder; nothing when it cannot be found.
  void SaveFileWithoutBackup(const T& document, const std::string& name) {
    EnsureInitialized();
    std::string folder = GetAndroidExternalStoragePath();
    if (folder.empty()) return;
    WriteExternalCopy(Json(document).dump(), name, folder);
  }

  // Moves "<name>.dat" from the data folder into the downloads folder.
  void CopyOldErrorFile(const std::string& name) {
    EnsureInitialized();
    MoveToExternal(name, GetAndroidExternalStoragePath());
  }

  // The downloads folder, asked once per document type and kept; empty (asked again next
  // time) when it cannot be found.
  static std::string GetAndroidExternalStoragePath();

 protected:
  using FileStorageBase::FileStorageBase;

  bool ReadsAsDocument(std::string_view document) const override {
    try {
      static_cast<void>(ParseBoundedJson(document).template get<T>());
      return true;
    } catch (const std::exception&) {
      return false;
    }
  }

  bool SaveFileMainThread(const T& document) {
    return FileStorageBase::SaveFileMainThread(Json(document).dump());
  }
  using FileStorageBase::SaveFileMainThread;

 private:
  static std::string& ExternalPathCache() { return ExternalPathCacheOf(typeid(T)); }
};

// Looks the downloads folder up; empty with the error logged when it cannot.
std::string FindDownloadsFolder();

template <class T>
std::string FileStorage<T>::GetAndroidExternalStoragePath() {
  std::string& cache = ExternalPathCache();
  if (cache.empty()) cache = FindDownloadsFolder();
  return cache;
}

}  // namespace Quenfold
