#include "core/storage/file_storage.h"

#include <charconv>
#include <filesystem>
#include <map>
#include <system_error>
#include <typeindex>
#include <typeinfo>

#include "core/storage/device_facts.h"
#include "core/storage/durable_file.h"
#include "core/storage/file_storage_tab.h"
#include "core/storage/latest_save_writer.h"
#include "core/storage/qf_player_prefs.h"
#include "core/storage/storage_path.h"
#include "core/storage/stored_file.h"
#include "core/util/exceptions.h"
#include "core/util/type_name.h"

namespace Quenfold {
namespace fs = std::filesystem;

const char* EncodingName(Encoding encoding) {
  switch (encoding) {
    case Encoding::Json:
      return "Json";
    case Encoding::Binary:
      return "Binary";
  }
  return "Unknown";
}

std::string FindDownloadsFolder() {
  try {
    return fs::absolute(DeviceFacts::Current().PublicDownloadsFolder()).string();
  } catch (const std::exception& e) {
    Logger::Error(e.what());
    return {};
  }
}

namespace {
std::map<std::type_index, std::string>& ExternalPathCaches() {
  static std::map<std::type_index, std::string> caches;
  return caches;
}
}  // namespace

std::string& ExternalPathCacheOf(const std::type_info& documentType) { return ExternalPathCaches()[documentType]; }

void ResetExternalPathCachesForTests() { ExternalPathCaches().clear(); }

FileStorageBase::FileStorageBase(Encoding encoding_)
    : encoding(encoding_),
      mainFile_(std::make_shared<std::atomic<MainFile>>(MainFile::Unknown)),
      saved_(std::make_shared<std::atomic<std::uint64_t>>(0)) {}

FileStorageBase::SavedMark FileStorageBase::LastSaved() const {
  const std::uint64_t word = saved_->load(std::memory_order_acquire);
  return SavedMark{static_cast<std::uint32_t>(word >> 32), static_cast<std::uint32_t>(word)};
}

FileStorageBase::~FileStorageBase() {
  if (writer_) writer_->Flush();
}

void FileStorageBase::EnsureInitialized() {
  if (initialized_) return;
  typeName_ = FullTypeName(typeid(*this));
  SetFilePaths();

  std::string threadName = "SaveFile_" + GetKey();
  writer_ = std::make_unique<LatestSaveWriter>(
      threadName,
      [pair = std::make_shared<DurableFile::BackedUpPair>(filePath, backupFilePath), main = filePath,
       backup = backupFilePath, state = mainFile_,
       saved = saved_](const std::string& document, const LatestSaveWriter::PostFn& toMainThread) {
        // A backup that cannot be made is reported; the save itself goes on.
        auto onBackupError = [&](const std::exception& e) {
          ReportToFileStorageTab(e.what(), main, backup);
          toMainThread([] { Logger::Error("Could not create backUp!"); });
        };
        // The main file becomes the backup only when it holds a whole document of the store's
        // type; the store settled that on the main thread before the first save.
        const bool rotate = state->load() == MainFile::Good;
        // The writer carries the bare document: its checksum is worked out here, off the main thread.
        const std::string sealed = StoredFile::Seal(document);
        pair->Write(sealed, rotate, onBackupError);
        state->store(MainFile::Good);
        // The checksum is the seal's: its eight hex digits follow the prefix.
        std::uint32_t checksum = 0;
        const char* digits = sealed.data() + StoredFile::kChecksumPrefix.size();
        std::from_chars(digits, digits + 8, checksum, 16);
        const std::uint64_t saves = (saved->load(std::memory_order_relaxed) >> 32) + 1;
        saved->store((saves & 0xffffffffu) << 32 | checksum, std::memory_order_release);
      },
      [path = filePath, typeName = typeName_](const std::string& error) {
        ReportToFileStorageTab(error, path);
        Logger::Error("Could not save " + typeName + " to file storage!");
      },
      SaveInterval());
  // A quick write replaces the main file whole but leaves the backup and the wait for the disk
  // to the durable save that follows.
  writer_->SetQuickWrite([main = filePath, state = mainFile_](const std::string& document, const LatestSaveWriter::PostFn&) {
    DurableFile::WriteUnsynced(main, StoredFile::Seal(document));
    state->store(MainFile::Good);
  });
  initialized_ = true;
  Migrate();
}

void FileStorageBase::SetFilePaths() {
  std::string key = GetKey();
  if (!DurableFile::IsPlainFileName(key + ".dat")) {
    throw ArgumentException("File storage key \"" + key + "\" is not a plain file name");
  }
  fs::path folder = StoragePath::persistentDataPath();
  filePath = (folder / (key + ".dat")).string();
  backupFilePath = (folder / (key + ".bck")).string();
}

const std::string& FileStorageBase::FilePath() {
  EnsureInitialized();
  return filePath;
}

const std::string& FileStorageBase::BackupFilePath() {
  EnsureInitialized();
  return backupFilePath;
}

const std::string& FileStorageBase::TypeName() { return typeName_; }

void FileStorageBase::ThrowIfUnsupportedEncoding() const {
  if (encoding != Encoding::Json) throw InvalidOperationException(std::string(EncodingName(encoding)) + " encoding not supported!");
}

void FileStorageBase::SaveFile(std::string encodedText) {
  EnsureInitialized();
  SubmitEncoded(std::move(encodedText));
}

namespace {
// The document, for the writer to seal; none (reported) when its file would not fit the store's
// limit. The checksum line is of fixed length, so the file's size is known before it is sealed.
std::optional<std::string> WithinLimit(std::string document, std::size_t maxBytes, const std::string& path,
                                       const std::string& typeName) {
  const std::size_t fileBytes = StoredFile::kChecksumLineSize + document.size();
  // The next load would take such a file for damage: the last good one stays instead.
  if (fileBytes > maxBytes) {
    const std::string error = "the document takes " + std::to_string(fileBytes) + " bytes, more than the " +
                              std::to_string(maxBytes) + " its file may hold";
    ReportToFileStorageTab(error, path);
    Logger::Error("Could not save " + typeName + " to file storage! " + error);
    return std::nullopt;
  }
  return document;
}
}  // namespace

void FileStorageBase::SettleMainFile() {
  if (mainFile_->load() != MainFile::Unknown) return;
  // No save of this process is in flight yet, so the file is the one an earlier process left.
  MainFile known = MainFile::Bad;
  try {
    std::optional<std::string> text = StoredFile::Read(filePath, MaxFileBytes());
    if (text && !text->empty()) {
      const std::string_view document = StoredFile::Open(*text);
      if (!document.empty() && ReadsAsDocument(document)) known = MainFile::Good;
    }
  } catch (const StoredFile::DamagedFileError&) {
  } catch (const std::exception& e) {
    ReportToFileStorageTab(e.what(), filePath, backupFilePath);
    Logger::Error("Could not create backUp!");
  }
  mainFile_->store(known);
}

void FileStorageBase::SubmitEncoded(std::string document) {
  SettleMainFile();
  try {
    std::optional<std::string> text = WithinLimit(std::move(document), MaxFileBytes(), filePath, typeName_);
    if (text) writer_->Submit(std::move(*text));
  } catch (const std::exception& e) {
    Logger::Exception(e);
  }
}

void FileStorageBase::RequestSave(std::function<std::optional<std::string>()> document) {
  EnsureInitialized();
  SettleMainFile();
  requested_.document = std::move(document);
  requested_.maxBytes = MaxFileBytes();
  if (requested_.path.empty()) {
    requested_.path = filePath;
    requested_.typeName = typeName_;
  }
  // The maker runs only while the writer lives, so at the latest as the store goes, before its
  // members do; it reads the store's fields and nothing of the subclass.
  writer_->Request([requested = &requested_]() -> std::optional<std::string> {
    // Taken, so a maker kept by its owner is let go once it has run, as the request is.
    std::function<std::optional<std::string>()> document = std::move(requested->document);
    requested->document = nullptr;
    if (!document) return std::nullopt;
    try {
      std::optional<std::string> text = document();
      if (!text) return std::nullopt;
      return WithinLimit(std::move(*text), requested->maxBytes, requested->path, requested->typeName);
    } catch (const std::exception& e) {
      Logger::Exception(e);
      return std::nullopt;
    }
  });
}

void FileStorageBase::StartRequestedSave() {
  if (writer_) writer_->StartNow();
}

void FileStorageBase::DiscardRequestedSave() {
  requested_.document = nullptr;
  if (writer_) writer_->Discard();
}

void FileStorageBase::Flush() {
  if (writer_) writer_->Flush();
}

void FileStorageBase::FlushQuickly() {
  if (writer_) writer_->FlushQuickly();
}

void FileStorageBase::WaitForWrites() {
  if (writer_) writer_->WaitForWrites();
}

bool FileStorageBase::Migrate() {
  std::string key = GetKey();
  std::string legacy = QFPlayerPrefs::GetPref(key, std::string());
  if (legacy.empty()) return false;
  ThrowIfUnsupportedEncoding();
  if (!SaveFileMainThread(legacy)) return false;
  QFPlayerPrefs::DeletePref(key);
  QFPlayerPrefs::Save(false);
  return true;
}

bool FileStorageBase::SaveFileMainThread(const std::string& encodedText) {
  EnsureInitialized();
  Flush();
  try {
    std::error_code ignored;
    fs::create_directories(fs::path(filePath).parent_path(), ignored);
    DurableFile::Write(filePath, StoredFile::Seal(encodedText));
    mainFile_->store(MainFile::Good);
    return true;
  } catch (const std::exception& e) {
    ReportToFileStorageTab(e.what(), filePath);
    Logger::Error("Could not save " + typeName_ + " to file storage!");
    return false;
  }
}

bool FileStorageBase::LoadWith(const std::function<void(std::string_view document)>& decode) {
  EnsureInitialized();
  Flush();
  std::error_code ec;
  bool mainExists = fs::exists(filePath, ec);
  bool backupExists = fs::exists(backupFilePath, ec);

  if (!mainExists && !backupExists) {
    // First start: leave an empty pair behind, as a later look at the folder expects. An empty
    // file reads as none, so losing it to a crash loses nothing: it need not reach the disk now.
    try {
      fs::create_directories(fs::path(filePath).parent_path(), ec);
      DurableFile::WriteUnsynced(filePath, "");
      DurableFile::WriteUnsynced(backupFilePath, "");
    } catch (const std::exception& e) {
      Logger::Warn(std::string("Could not create the empty storage files: ") + e.what());
    }
    return false;
  }

  // The document of a file; none for an empty file, as the first start leaves.
  const auto read = [this](const std::string& path) -> std::optional<std::string> {
    std::optional<std::string> text = StoredFile::Read(path, MaxFileBytes());
    if (!text || text->empty()) return std::nullopt;
    const std::string_view document = StoredFile::Open(*text);
    if (document.empty()) return std::nullopt;
    return std::string(document);
  };

  // The backup is read only when the main file fails, which is too late to learn that it is
  // damaged too: it is looked at beside a main file that read well. It stays as it is (a load
  // never changes the backup); the next save replaces it with the main file. Once this process
  // knows the main file, the backup is one it looked at already or one its saves made from a
  // main file that read well: looking again each load (each round, for the round's store) would
  // parse the same document for nothing.
  const bool backupUnseen = mainFile_->load() == MainFile::Unknown;
  const auto lookAtBackup = [&] {
    try {
      std::optional<std::string> document = read(backupFilePath);
      if (document && !ReadsAsDocument(*document)) {
        Logger::Warn("The backup " + backupFilePath + " is damaged: it does not read as " + typeName_);
      }
    } catch (const std::system_error& e) {
      Logger::Warn("The backup " + backupFilePath + " cannot be read: " + e.what());
    } catch (const std::exception& e) {
      Logger::Warn("The backup " + backupFilePath + " is damaged: " + e.what());
    }
  };

  if (mainExists) {
    try {
      if (std::optional<std::string> document = read(filePath)) {
        decode(*document);
        mainFile_->store(MainFile::Good);
        if (backupExists && backupUnseen) lookAtBackup();
        return true;
      }
    } catch (const std::exception& e) {
      // A broken main file must never replace the backup.
      mainFile_->store(MainFile::Bad);
      ReportToFileStorageTab(e.what(), filePath);
      // The reason goes on the line too: it names what is damaged. A damaged file is kept aside;
      // one that could not be read stays, as it may read next time.
      const bool unreadable = dynamic_cast<const std::system_error*>(&e) != nullptr;
      Logger::Error("Could not load " + typeName_ + " from file storage! " + e.what() +
                    (unreadable ? std::string() : StoredFile::KeepAsideNote(filePath)));
    }
  }

  // The main file is missing, empty or broken: the backup holds the document before it.
  try {
    std::optional<std::string> document = read(backupFilePath);
    if (!document) return false;
    decode(*document);
    return true;
  } catch (const std::exception& e) {
    ReportToFileStorageTab(e.what(), filePath);
    Logger::Error("Could not load " + typeName_ + " backup from file storage! " + e.what());
    return false;
  }
}

bool FileStorageBase::LoadBackupWith(const std::function<void(std::string_view document)>& decode) {
  EnsureInitialized();
  Flush();
  try {
    std::optional<std::string> text = StoredFile::Read(backupFilePath, MaxFileBytes());
    if (!text || text->empty()) return false;
    const std::string_view document = StoredFile::Open(*text);
    if (document.empty()) return false;
    decode(document);
    return true;
  } catch (const std::exception& e) {
    ReportToFileStorageTab(e.what(), backupFilePath);
    Logger::Error("Could not load " + typeName_ + " backup from file storage! " + e.what());
    return false;
  }
}

void FileStorageBase::KeepBackup() {
  EnsureInitialized();
  mainFile_->store(MainFile::Bad);
}

void FileStorageBase::ClearFiles() {
  EnsureInitialized();
  Flush();
  try {
    QFPlayerPrefs::DeletePref(GetKey());
    if (!backupFilePath.empty() && fs::exists(backupFilePath)) fs::remove(backupFilePath);
    if (!filePath.empty() && fs::exists(filePath)) fs::remove(filePath);
    mainFile_->store(MainFile::Unknown);
  } catch (const std::exception& e) {
    ReportToFileStorageTab(e.what(), filePath, backupFilePath);
    Logger::Error("Could not clear files!");
  }
}

void FileStorageBase::WriteExternalCopy(const std::string& encodedText, const std::string& name,
                                        const std::string& folder) {
  fs::path target;
  try {
    if (!DurableFile::IsPlainFileName(name + ".dat")) throw ArgumentException("\"" + name + "\" is not a plain file name");
    Flush();
    target = fs::path(folder) / (name + ".dat");
    if (fs::exists(target)) target = fs::path(folder) / (name + "_old.dat");
    fs::create_directories(folder);
    DurableFile::Write(target, encodedText);
  } catch (const std::exception& e) {
    ReportToFileStorageTab(e.what(), target.empty() ? (fs::path(folder) / name).string() : target.string());
    Logger::Error("Could not save " + typeName_ + " to file storage!");
  }
}

void FileStorageBase::MoveToExternal(const std::string& name, const std::string& folder) {
  if (!DurableFile::IsPlainFileName(name + ".dat")) {
    Logger::Error("CopyOldErrorFile : \"" + name + "\" is not a plain file name");
    return;
  }
  fs::path source = fs::path(StoragePath::persistentDataPath()) / (name + ".dat");
  std::error_code ec;
  if (!fs::exists(source, ec)) {
    Logger::Info("CopyOldErrorFile : old file not found!");
    return;
  }
  if (folder.empty()) {
    Logger::Info("CopyOldErrorFile : external path is emtpy!");
    return;
  }
  fs::path target = fs::path(folder) / (name + ".dat");
  try {
    fs::create_directories(folder);
    fs::rename(source, target, ec);
    if (ec) {
      // Another file system: copy, then remove the source.
      fs::copy_file(source, target, fs::copy_options::overwrite_existing);
      fs::remove(source);
    }
    Logger::Info("CopyOldErrorFile : moved from \"" + source.string() + "\" to \"" + target.string() + "\"");
  } catch (const std::exception& e) {
    Logger::Info("CopyOldErrorFile : could not copy from \"" + source.string() + "\" to \"" + target.string() +
                 "\". Error " + e.what());
  }
}

}  // namespace Quenfold
