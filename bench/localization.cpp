// Localized text lookups: 100,000 keys looked up per iteration, each with two replacements, so
// the time per lookup is the iteration time over 100,000 (reported as per_lookup). Beside it the
// same through a LocalizedString recipe, a plain lookup, and the floor: a hash map probe and the
// same two replacements done by hand.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/config/config_manager.h"
#include "platform/system/resources.h"
#include "services/localization/language.h"
#include "services/localization/localized_string.h"
#include "qf_build_paths.h"

namespace {

using namespace Quenfold;

constexpr int kKeys = 1000;
constexpr int kLookups = 100000;

std::string Key(int i) { return "KEY_" + std::to_string(i); }
std::string Text(int i) { return "You won ##quantity## coins on day ##day##, round " + std::to_string(i) + "!"; }

// A resources folder of its own: the build's configuration and one language of kKeys texts.
struct Sheets {
  Sheets() {
    root = std::filesystem::temp_directory_path() / "qf-bench-localization";
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "localization");
    std::filesystem::copy(std::filesystem::path(QF_RESOURCES_DIR) / "config", root / "config",
                          std::filesystem::copy_options::recursive);
    std::ofstream sheet(root / "localization" / "EN.lang");
    sheet << "[Game]\n";
    for (int i = 0; i < kKeys; ++i) sheet << Key(i) << " = " << Text(i) << "\n";
    sheet.close();
    std::ofstream(root / "localization" / "settings.json")
        << R"({"languages": ["EN"], "sheets": ["Game", "ORL1"], "useDeviceLanguage": false, "defaultLanguage": "EN"})";
    platform::Resources::SetRoot(root);
    ConfigManager::ResetForTests();
    Language::ResetForTests();
    language = &Language::Create<Language>();
    for (int i = 0; i < kKeys; ++i) keys.push_back(Key(i));
  }
  ~Sheets() {
    Language::ResetForTests();
    platform::Resources::ResetForTests();
    std::filesystem::remove_all(root);
  }
  std::filesystem::path root;
  Language* language = nullptr;
  std::vector<std::string> keys;
  const LocalizationDictionary replacements{{"quantity", "250"}, {"day", "3"}};
};

Sheets& Shared() {
  static Sheets sheets;
  return sheets;
}

void ReportPerLookup(benchmark::State& state) {
  state.SetItemsProcessed(state.iterations() * kLookups);
  // Seconds per lookup, printed with its prefix ("212n" is 212 ns).
  state.counters["per_lookup"] = benchmark::Counter(static_cast<double>(kLookups),
                                                    benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_LookupWithReplacements(benchmark::State& state) {
  Sheets& s = Shared();
  for (auto _ : state) {
    for (int i = 0; i < kLookups; ++i) benchmark::DoNotOptimize(s.language->Get(s.keys[i % kKeys], s.replacements));
  }
  ReportPerLookup(state);
}
BENCHMARK(BM_LookupWithReplacements)->Unit(benchmark::kMillisecond);

void BM_RecipeWithReplacements(benchmark::State& state) {
  Sheets& s = Shared();
  std::vector<LocalizedString> recipes;
  for (int i = 0; i < kKeys; ++i) recipes.push_back(LocalizedString::Get(s.keys[i], s.replacements));
  for (auto _ : state) {
    for (int i = 0; i < kLookups; ++i) benchmark::DoNotOptimize(recipes[i % kKeys].ToString());
  }
  ReportPerLookup(state);
}
BENCHMARK(BM_RecipeWithReplacements)->Unit(benchmark::kMillisecond);

void BM_PlainLookup(benchmark::State& state) {
  Sheets& s = Shared();
  for (auto _ : state) {
    for (int i = 0; i < kLookups; ++i) benchmark::DoNotOptimize(s.language->Get(s.keys[i % kKeys]));
  }
  ReportPerLookup(state);
}
BENCHMARK(BM_PlainLookup)->Unit(benchmark::kMillisecond);

// The floor: one hash probe and the two replacements with std::string::replace.
void BM_ReferenceHashMapAndReplace(benchmark::State& state) {
  std::unordered_map<std::string, std::string> map;
  std::vector<std::string> keys;
  for (int i = 0; i < kKeys; ++i) {
    map.emplace(Key(i), Text(i));
    keys.push_back(Key(i));
  }
  const std::pair<std::string, std::string> replacements[] = {{"##quantity##", "250"}, {"##day##", "3"}};
  for (auto _ : state) {
    for (int i = 0; i < kLookups; ++i) {
      std::string text = map.find(keys[i % kKeys])->second;
      for (const auto& [marker, value] : replacements) {
        for (std::size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + value.size()))
          text.replace(at, marker.size(), value);
      }
      benchmark::DoNotOptimize(text);
    }
  }
  ReportPerLookup(state);
}
BENCHMARK(BM_ReferenceHashMapAndReplace)->Unit(benchmark::kMillisecond);

}  // namespace
