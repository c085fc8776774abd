#include "core/storage/key_value_settings.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <variant>

#include <nlohmann/json.hpp>

#include "core/storage/durable_file.h"
#include "core/storage/file_storage_tab.h"
#include "core/storage/latest_save_writer.h"
#include "core/storage/stored_file.h"
#include "core/util/bounded_json.h"
#include "core/util/json.h"
#include "core/util/logger.h"
#include "platform/system/application.h"

namespace Quenfold {
namespace {

using Entry = std::variant<int, float, std::string>;
using Entries = std::map<std::string, Entry, std::less<>>;

// JSON has no words for these; they are stored as text and read back.
Json FloatToJson(float v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  return v;
}

float FloatFromJson(const Json& j) {
  if (j.is_number()) return j.get<float>();
  if (j.is_string()) {
    const auto& s = j.get_ref<const std::string&>();
    if (s == "NaN") return std::numeric_limits<float>::quiet_NaN();
    if (s == "Infinity") return std::numeric_limits<float>::infinity();
    if (s == "-Infinity") return -std::numeric_limits<float>::infinity();
  }
  throw std::runtime_error("float entry is not a number");
}

// The text the document of the three sections dumps to, written straight from the entries: the
// settings are saved many times a minute, and a tree of every entry, made only to be dumped and
// dropped, cost more than the writing. What needs escaping, and the floats, still go through the
// JSON library's writer.
std::string Encode(const Entries& entries) {
  std::string text;
  // A text that is not UTF-8 is written with replacement characters rather than failing the save.
  nlohmann::detail::serializer<Json> writer(nlohmann::detail::output_adapter<char, std::string>(text), ' ',
                                            Json::error_handler_t::replace);
  // Printable ASCII other than the quote and the backslash is written as it stands: most keys
  // and texts are that, and need not go through the writer.
  auto quoted = [&](const std::string& s) {
    const bool plain = std::all_of(s.begin(), s.end(), [](char c) {
      const auto b = static_cast<unsigned char>(c);
      return b >= 0x20 && b < 0x80 && c != '"' && c != '\\';
    });
    if (!plain) {
      writer.dump(Json(s), false, false, 0);
      return;
    }
    text += '"';
    text += s;
    text += '"';
  };
  bool first = true;
  auto head = [&](const std::string& key) {
    if (!first) text += ',';
    first = false;
    quoted(key);
    text += ':';
  };
  text += "{\"int\":{";
  for (const auto& [key, value] : entries) {
    if (const int* i = std::get_if<int>(&value)) {
      head(key);
      char digits[16];
      text.append(digits, std::to_chars(digits, digits + sizeof digits, *i).ptr);
    }
  }
  text += "},\"float\":{";
  first = true;
  for (const auto& [key, value] : entries) {
    if (const float* f = std::get_if<float>(&value)) {
      head(key);
      writer.dump(FloatToJson(*f), false, false, 0);
    }
  }
  text += "},\"string\":{";
  first = true;
  for (const auto& [key, value] : entries) {
    if (const std::string* str = std::get_if<std::string>(&value)) {
      head(key);
      quoted(*str);
    }
  }
  text += "}}";
  return text;
}

// Throws on anything but the file a save writes (or an older build did, without the checksum).
Entries Decode(const std::string& text) {
  Json doc = ParseBoundedJson(StoredFile::Open(text));
  if (!doc.is_object()) throw std::runtime_error("settings file is not an object");
  // Encode writes the three sections and nothing else; a file missing one, or holding another,
  // is damaged (or not ours), and taking it as good would let the next save drop the backup.
  static constexpr const char* kSections[] = {"int", "float", "string"};
  for (const auto& [name, value] : doc.items()) {
    if (std::find(std::begin(kSections), std::end(kSections), name) == std::end(kSections)) {
      throw std::runtime_error("settings file has the unknown section \"" + name + "\"");
    }
  }
  Entries out;
  auto section = [&](const char* name) -> const Json& {
    auto it = doc.find(name);
    if (it == doc.end()) throw std::runtime_error(std::string("settings section \"") + name + "\" is missing");
    if (!it->is_object()) throw std::runtime_error(std::string("settings section \"") + name + "\" is not an object");
    return *it;
  };
  const Json& ints = section("int");
  const Json& floats = section("float");
  const Json& strings = section("string");
  for (const auto& [key, value] : ints.items()) {
    if (!value.is_number_integer()) throw std::runtime_error("int entry \"" + key + "\" is not an integer");
    // Read unsigned numbers as such: above the signed range they would wrap into it.
    const bool inRange = value.is_number_unsigned()
                             ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                             : value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                   value.get<std::int64_t>() <= std::numeric_limits<int>::max();
    if (!inRange) throw std::runtime_error("int entry \"" + key + "\" is out of range");
    out[key] = value.get<int>();
  }
  // One entry per key: the writer never puts a key in two sections.
  auto add = [&out](const std::string& key, Entry entry) {
    if (!out.emplace(key, std::move(entry)).second) {
      throw std::runtime_error("settings entry \"" + key + "\" is in more than one section");
    }
  };
  for (const auto& [key, value] : floats.items()) add(key, FloatFromJson(value));
  for (const auto& [key, value] : strings.items()) {
    if (!value.is_string()) throw std::runtime_error("string entry \"" + key + "\" is not a string");
    add(key, value.get<std::string>());
  }
  return out;
}

struct Store {
  std::filesystem::path main;
  std::filesystem::path backup;
  Entries entries;
  // Whether the main file holds a good document, so a save may make it the backup.
  std::shared_ptr<std::atomic<bool>> mainGood = std::make_shared<std::atomic<bool>>(false);
  std::shared_ptr<DurableFile::BackedUpPair> pair;
  std::unique_ptr<LatestSaveWriter> writer;
  bool changedSinceSave = false;
  // Holds alive (HoldSaves), and whether a save was asked for under them.
  int holds = 0;
  bool heldSave = false;
  platform::Application::ListenerId quitListener = 0;
  platform::Application::ListenerId pauseListener = 0;

  Store() {
    std::filesystem::path folder = platform::Application::PersistentDataPath();
    main = folder / KeyValueSettings::kFileName;
    backup = folder / KeyValueSettings::kBackupFileName;
    Load();
    pair = std::make_shared<DurableFile::BackedUpPair>(main, backup);
    writer = std::make_unique<LatestSaveWriter>(
        "SaveSettings",
        [pair = pair, main = main, backup = backup, good = mainGood](
            const std::string& text, const LatestSaveWriter::PostFn& toMainThread) {
          // A backup that cannot be made must not stop the save itself.
          auto onBackupError = [&](const std::exception& e) {
            toMainThread([error = std::string(e.what()), path = main.string(), backupPath = backup.string()] {
              ReportToFileStorageTab(error, path, backupPath);
              Logger::Error("Could not create backUp!");
            });
          };
          // The writer carries the bare entries' text: its checksum is worked out here, off the main thread.
          pair->Write(StoredFile::Seal(text), good->load(), onBackupError);
          good->store(true);
        },
        [path = main.string()](const std::string& error) {
          ReportToFileStorageTab(error, path);
          Logger::Error("Could not save settings to " + path + ": " + error);
        },
        KeyValueSettings::kSaveInterval);
    // Changes not yet saved are written when the app quits, so a quit loses nothing.
    quitListener = platform::Application::OnQuit([this] {
      if (changedSinceSave) SaveNow();
      writer->Flush();
    });
    // A paused app may be ended without another word: a save still waiting goes to the disk first.
    pauseListener = platform::Application::OnPause([this](bool paused) {
      if (paused) writer->Flush();
    });
  }

  // The entries are encoded when the save is due, as they are then: saves asked for within one
  // interval cost one encoding and one write.
  void SaveNow() {
    if (holds > 0) {
      heldSave = true;
      return;
    }
    changedSinceSave = false;
    writer->Request([this]() -> std::optional<std::string> { return EncodeWithinLimit(); });
  }

  // The next start would take a file past the limit for damage: the last good one stays instead.
  // The checksum line in front is of fixed length.
  std::optional<std::string> EncodeWithinLimit() {
    std::string text = Encode(entries);
    const std::size_t fileBytes = StoredFile::kChecksumLineSize + text.size();
    if (fileBytes > KeyValueSettings::kMaxFileBytes) {
      const std::string error = "the settings take " + std::to_string(fileBytes) + " bytes, more than the " +
                                std::to_string(KeyValueSettings::kMaxFileBytes) + " a settings file may hold";
      ReportToFileStorageTab(error, main.string());
      Logger::Error("Could not save settings to " + main.string() + ": " + error);
      return std::nullopt;
    }
    return text;
  }

  // The entries as they are now, written on this thread after the saves already started.
  bool SaveDurably() {
    changedSinceSave = false;
    heldSave = false;
    writer->Discard();
    std::optional<std::string> text = EncodeWithinLimit();
    if (!text) return false;
    writer->WaitForWrites();
    try {
      pair->Write(StoredFile::Seal(*text), mainGood->load(), [this](const std::exception& e) {
        ReportToFileStorageTab(e.what(), main.string(), backup.string());
        Logger::Error("Could not create backUp!");
      });
      mainGood->store(true);
      return true;
    } catch (const std::exception& e) {
      // The entries stay changed: the next save tries again.
      changedSinceSave = true;
      ReportToFileStorageTab(e.what(), main.string());
      Logger::Error("Could not save settings to " + main.string() + ": " + e.what());
      return false;
    }
  }

  // Reads one file; none when it is missing or empty. Throws when it cannot be read or parsed.
  static std::optional<Entries> ReadFile(const std::filesystem::path& path) {
    std::optional<std::string> text = StoredFile::Read(path, KeyValueSettings::kMaxFileBytes);
    if (!text || text->empty()) return std::nullopt;
    return Decode(*text);
  }

  // The backup is read only when the main file fails, which is too late to learn that it is
  // damaged too: it is looked at beside a main file that read well. It stays as it is (a load
  // never changes the backup); the next save replaces it with the main file.
  void LookAtBackup() const {
    try {
      (void)ReadFile(backup);
    } catch (const std::system_error& e) {
      Logger::Warn("The settings backup " + backup.string() + " cannot be read: " + e.what());
    } catch (const std::exception& e) {
      Logger::Warn("The settings backup " + backup.string() + " is damaged: " + e.what());
    }
  }

  void Load() {
    try {
      if (std::optional<Entries> loaded = ReadFile(main)) {
        entries = std::move(*loaded);
        mainGood->store(true);
        LookAtBackup();
        return;
      }
    } catch (const std::system_error& e) {
      // A file that cannot be read now may read next time: it stays where it is.
      ReportToFileStorageTab(e.what(), main.string());
      Logger::Error("Could not load settings from " + main.string() + ", trying the backup: " + e.what());
    } catch (const std::exception& e) {
      ReportToFileStorageTab(e.what(), main.string());
      Logger::Error("Could not load settings from " + main.string() + ", trying the backup: " + e.what() +
                    StoredFile::KeepAsideNote(main));
    }
    try {
      if (std::optional<Entries> loaded = ReadFile(backup)) entries = std::move(*loaded);
    } catch (const std::exception& e) {
      ReportToFileStorageTab(e.what(), main.string(), backup.string());
      Logger::Error("Could not load the settings backup " + backup.string() + ", starting empty: " + e.what());
    }
  }
};

// Never destroyed: static objects may still use or reset the settings while the program exits.
std::unique_ptr<Store>& StoreSlot() {
  static auto* store = new std::unique_ptr<Store>();
  return *store;
}

Store& TheStore() {
  std::unique_ptr<Store>& slot = StoreSlot();
  if (!slot) slot = std::make_unique<Store>();
  return *slot;
}

template <class T>
const T* Find(std::string_view key) {
  Entries& entries = TheStore().entries;
  auto it = entries.find(key);
  if (it == entries.end()) return nullptr;
  return std::get_if<T>(&it->second);
}

template <class T>
void Set(std::string_view key, T value) {
  TheStore().changedSinceSave = true;
  Entries& entries = TheStore().entries;
  auto it = entries.find(key);
  if (it == entries.end()) {
    entries.emplace(std::string(key), std::move(value));
  } else {
    it->second = std::move(value);
  }
}

}  // namespace

void KeyValueSettings::SetInt(std::string_view key, int value) { Set(key, value); }
void KeyValueSettings::SetFloat(std::string_view key, float value) { Set(key, value); }
void KeyValueSettings::SetString(std::string_view key, std::string value) { Set(key, std::move(value)); }

int KeyValueSettings::GetInt(std::string_view key, int defaultValue) {
  const int* v = Find<int>(key);
  return v ? *v : defaultValue;
}

float KeyValueSettings::GetFloat(std::string_view key, float defaultValue) {
  const float* v = Find<float>(key);
  return v ? *v : defaultValue;
}

std::string KeyValueSettings::GetString(std::string_view key, std::string_view defaultValue) {
  const std::string* v = Find<std::string>(key);
  return v ? *v : std::string(defaultValue);
}

std::optional<std::string> KeyValueSettings::GetBackupString(std::string_view key) {
  Store& store = TheStore();
  try {
    std::optional<Entries> backup = Store::ReadFile(store.backup);
    if (!backup) return std::nullopt;
    auto it = backup->find(key);
    if (it == backup->end()) return std::nullopt;
    if (const std::string* text = std::get_if<std::string>(&it->second)) return *text;
  } catch (const std::exception& e) {
    Logger::Error("Could not read the settings backup " + store.backup.string() + ": " + e.what());
  }
  return std::nullopt;
}

void KeyValueSettings::KeepBackup() { TheStore().mainGood->store(false); }

bool KeyValueSettings::HasKey(std::string_view key) {
  Entries& entries = TheStore().entries;
  return entries.find(key) != entries.end();
}

void KeyValueSettings::DeleteKey(std::string_view key) {
  TheStore().changedSinceSave = true;
  Entries& entries = TheStore().entries;
  auto it = entries.find(key);
  if (it != entries.end()) entries.erase(it);
}

void KeyValueSettings::DeleteAll() {
  TheStore().changedSinceSave = true;
  TheStore().entries.clear();
}

std::vector<std::string> KeyValueSettings::AllKeys() {
  std::vector<std::string> keys;
  const Entries& entries = TheStore().entries;
  keys.reserve(entries.size());
  for (const auto& [key, value] : entries) keys.push_back(key);
  return keys;
}

std::size_t KeyValueSettings::Count() { return TheStore().entries.size(); }

void KeyValueSettings::Save() { TheStore().SaveNow(); }

void KeyValueSettings::Flush() {
  if (StoreSlot()) StoreSlot()->writer->Flush();
}

bool KeyValueSettings::SaveDurably() { return TheStore().SaveDurably(); }

KeyValueSettings::HoldSaves::HoldSaves() { ++TheStore().holds; }

KeyValueSettings::HoldSaves::~HoldSaves() {
  Store& store = TheStore();
  if (--store.holds > 0 || !store.heldSave) return;
  store.heldSave = false;
  store.SaveNow();
}

void KeyValueSettings::ResetForTests() {
  std::unique_ptr<Store>& slot = StoreSlot();
  if (slot) {
    platform::Application::RemoveListener(slot->quitListener);
    platform::Application::RemoveListener(slot->pauseListener);
  }
  slot.reset();
}

}  // namespace Quenfold
