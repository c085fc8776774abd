// Storage costs, each time per operation: a 100 kB document saved to and loaded from its file
// store, one key set or read among 10,000 settings keys, and the whole settings file of 400,
// 4,000 and 40,000 keys of each kind saved and loaded (which must grow linearly: see the BigO
// lines; 40,000 is about 3.4 MB, under the file's 4 MiB limit). At 100,000 keys (8.5 MB) the save
// is refused: its benchmark times the refusal and says so, and there is no file to load.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/storage/file_storage.h"
#include "core/storage/key_value_settings.h"
#include "core/storage/qf_player_prefs.h"
#include "platform/system/application.h"
#include "platform/system/log_sink.h"

namespace {

struct Document {
  std::vector<std::string> lines;
};
void to_json(Quenfold::Json& j, const Document& d) { j = {{"lines", d.lines}}; }
void from_json(const Quenfold::Json& j, Document& d) { j.at("lines").get_to(d.lines); }

class DocumentStorage : public Quenfold::FileStorage<Document> {
 protected:
  std::string GetKey() const override { return "benchDocument"; }
};

// About 100 kB of JSON.
Document MakeDocument() {
  Document d;
  for (int i = 0; d.lines.size() < 3700; ++i) d.lines.push_back("line " + std::to_string(i) + " of the document");
  return d;
}

// A fresh data folder for the whole run, removed at the end.
struct DataFolder {
  DataFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qf-bench-XXXXXX").string();
    path = ::mkdtemp(pattern.data());
    platform::Application::SetPersistentDataPath(path);
  }
  ~DataFolder() {
    Quenfold::KeyValueSettings::ResetForTests();
    std::filesystem::remove_all(path);
  }
  std::filesystem::path path;
};
DataFolder& Folder() {
  static DataFolder folder;
  return folder;
}

std::vector<std::string> Keys() {
  std::vector<std::string> keys;
  for (int i = 0; i < 10'000; ++i) keys.push_back("settingKey" + std::to_string(i));
  return keys;
}

// Encoding on the caller's thread and the durable write (temporary file, flush, rename, backup).
void BM_SaveDocument100kB(benchmark::State& state) {
  Folder();
  DocumentStorage store;
  Document doc = MakeDocument();
  state.counters["bytes"] = static_cast<double>(Quenfold::Json(doc).dump().size());
  for (auto _ : state) {
    store.SaveFile(doc);
    store.Flush();
  }
}
BENCHMARK(BM_SaveDocument100kB)->Unit(benchmark::kMicrosecond);

void BM_LoadDocument100kB(benchmark::State& state) {
  Folder();
  DocumentStorage store;
  store.SaveFile(MakeDocument());
  store.Flush();
  for (auto _ : state) benchmark::DoNotOptimize(store.LoadFile());
}
BENCHMARK(BM_LoadDocument100kB)->Unit(benchmark::kMicrosecond);

void BM_SetSettings10k(benchmark::State& state) {
  Folder();
  std::vector<std::string> keys = Keys();
  for (const std::string& key : keys) Quenfold::QFPlayerPrefs::SetPref(key, 0);
  std::size_t i = 0;
  int value = 0;
  for (auto _ : state) {
    Quenfold::QFPlayerPrefs::SetPref(keys[i], ++value);
    if (++i == keys.size()) i = 0;
  }
}
BENCHMARK(BM_SetSettings10k)->Unit(benchmark::kMicrosecond);

void BM_GetSettings10k(benchmark::State& state) {
  Folder();
  std::vector<std::string> keys = Keys();
  for (const std::string& key : keys) Quenfold::QFPlayerPrefs::SetPref(key, 1);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Quenfold::QFPlayerPrefs::GetPref(keys[i], 0));
    if (++i == keys.size()) i = 0;
  }
}
BENCHMARK(BM_GetSettings10k)->Unit(benchmark::kMicrosecond);

// The settings with n keys of each kind (int, float, string), as a long-played game has them.
void FillSettings(std::int64_t n) {
  Quenfold::KeyValueSettings::DeleteAll();
  for (std::int64_t i = 0; i < n; ++i) {
    const std::string key = "settingKey" + std::to_string(i);
    Quenfold::KeyValueSettings::SetInt(key + "i", static_cast<int>(i));
    Quenfold::KeyValueSettings::SetFloat(key + "f", static_cast<float>(i) / 4.0f);
    Quenfold::KeyValueSettings::SetString(key + "s", "value " + std::to_string(i));
  }
}

// Whether the settings file on disk holds the n keys of each kind FillSettings wrote.
bool SavedAll(std::int64_t n) {
  Quenfold::KeyValueSettings::ResetForTests();
  return Quenfold::KeyValueSettings::Count() == static_cast<std::size_t>(3 * n);
}

constexpr std::int64_t kPastTheLimit = 100'000;

// Writing all keys out: taking the entries and the durable write of the file.
void BM_SaveSettings(benchmark::State& state) {
  Folder();
  const std::int64_t n = state.range(0);
  FillSettings(n);
  for (auto _ : state) {
    Quenfold::KeyValueSettings::Save();
    Quenfold::KeyValueSettings::Flush();
  }
  if (!SavedAll(n)) state.SkipWithError("the settings file was not saved");
  state.SetComplexityN(n);
}
BENCHMARK(BM_SaveSettings)->Arg(400)->Arg(4000)->Arg(40000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// Past the limit: the time a refused save costs (its entries are taken and measured, then the save
// logs its error and writes nothing).
void BM_SaveSettingsPastTheLimit(benchmark::State& state) {
  Folder();
  FillSettings(kPastTheLimit);
  platform::LogSink::Capture refusals;
  for (auto _ : state) {
    Quenfold::KeyValueSettings::Save();
    Quenfold::KeyValueSettings::Flush();
  }
  const bool refused = refusals.Count(platform::LogLevel::Error) > 0 && !SavedAll(kPastTheLimit);
  if (refused) {
    state.SetLabel("refused: over the file limit, as it should be");
  } else {
    state.SkipWithError("a save past the file limit was not refused");
  }
}
BENCHMARK(BM_SaveSettingsPastTheLimit)->Unit(benchmark::kMillisecond);

// Reading the file back at start: parsing and filling the entries.
void BM_LoadSettings(benchmark::State& state) {
  Folder();
  const std::int64_t n = state.range(0);
  FillSettings(n);
  Quenfold::KeyValueSettings::Save();
  Quenfold::KeyValueSettings::Flush();
  if (!SavedAll(n)) {
    state.SkipWithError("the settings file was not saved, so there is nothing to load");
    return;
  }
  for (auto _ : state) {
    Quenfold::KeyValueSettings::ResetForTests();
    benchmark::DoNotOptimize(Quenfold::KeyValueSettings::Count());
  }
  state.SetComplexityN(n);
}
BENCHMARK(BM_LoadSettings)->Arg(400)->Arg(4000)->Arg(40000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace
