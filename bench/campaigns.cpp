// The campaign document of 200 banners read as the campaign client reads it (pictures not fetched):
// milliseconds per reading. Then 10,000 zone queries over what was read, alternately whether a zone
// has an interstitial and three weighted picks of banners: microseconds per query.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "core/config/config_version.h"
#include "crosspromo/xpromo/banner_manager.h"
#include "crosspromo/xpromo/validator_data.h"
#include "platform/net/http_client.h"
#include "platform/scene/engine.h"
#include "platform/system/application.h"

namespace {

using namespace Quenfold;
using Zone = QFxPromo::PlacementZone;

// Builds the same text for the same count, so runs can be compared. Types, zones and chances cycle
// with the index: banner 5 is a MOBILE_SALE with chance 6 (1 + 5 % 7), placed in zones 1 and 2 of
// the list. Of 200 banners 50 are interstitials, and those name both the main menu and the
// after-round zone, the two that the query benchmark asks for.
std::string CampaignDocument(int banners) {
  const char* types[] = {"MOBILE_INTERSTITIAL", "MOBILE_SALE", "MOBILE_BANNER", "MOBILE_DIRECT_BUTTON"};
  const char* zones[] = {"MOBILE_INTERSTITIAL_MAIN_MENU", "MOBILE_INTERSTITIAL_AFTER_ROUND",
                         "MOBILE_BANNER_MAIN_MENU", "MOBILE_INTERSTITIAL_AFTER_SHOP_CLOSED"};
  nlohmann::json list = nlohmann::json::array();
  for (int i = 0; i < banners; ++i) {
    nlohmann::json zone = {{"name", "cta"},     {"position", {{"top", "10,5"}, {"left", 5}}},
                           {"size", {{"width", 80}, {"height", 12}}}, {"type", "button"},
                           {"image_normal", "/img/b" + std::to_string(i) + "_n.png"},
                           {"text", "Play now"}, {"clickable", 1}};
    nlohmann::json version = {{"image", {{"short", "/img/b" + std::to_string(i) + ".png"},
                                         {"size", {{"width", 600}, {"height", 400}}}}},
                              {"slug", "v" + std::to_string(i)},
                              {"zones", {zone}}};
    // nlohmann::json turns a braced list into an object only if every element is a pair starting
    // with a string, and into an array otherwise. So {version} is an array of one, and the two
    // placeholders form an array of strings.
    list.push_back({{"type", types[i % 4]},
                    {"chance", 1 + i % 7},
                    {"slug", "b" + std::to_string(i)},
                    {"url", "https://store/app" + std::to_string(i)},
                    {"placeholders", {zones[i % 4], zones[(i + 1) % 4]}},
                    {"conditions", {{"AND", {{{"param", "lifetime"}, {"op", ">="}, {"val", "1"}},
                                             {{"param", "app_version"}, {"op", "<"}, {"val", "9.0"}}}}}},
                    {"versions", {version}}});
  }
  return nlohmann::json{{"data", {{"banners", list}, {"baseUrls", {"//cdn.example"}}}}, {"hash", "h"}}.dump();
}

// A data folder of the benchmark's own, and no picture request going out.
struct CampaignBench {
  // The process id in the folder name keeps two runs at the same time apart.
  CampaignBench() {
    folder = std::filesystem::temp_directory_path() / ("qf-bench-campaigns-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    platform::Application::SetPersistentDataPath(folder);
    platform::HttpClient::Instance().Close();
    // These values satisfy both conditions written into every banner: lifetime 3 >= 1 and version
    // 3.12.845 < 9.0.
    ValidatorData::GetInstance().Set(QFxPromo::Param::lifetime, std::int32_t{3});
    ValidatorData::GetInstance().Set(QFxPromo::Param::app_version, VersionNumber{3, 12, 845});
  }
  // The error_code overload reports a failed removal without throwing, since an exception leaving
  // a destructor would end the process.
  ~CampaignBench() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  platform::Engine engine;
  std::filesystem::path folder;
};

// The document is built once outside the loop, so only the reading is timed. One manager reads the
// same text again and again, and the label gives the length of its list after the last reading.
void BM_ReadCampaignDocument(benchmark::State& state) {
  CampaignBench bench;
  const std::string text = CampaignDocument(200);
  BannerManager manager;
  for (auto _ : state) {
    benchmark::DoNotOptimize(manager.LoadContent(text, false));
  }
  state.SetLabel(std::to_string(manager.bannerList.size()) + " banners");
}
BENCHMARK(BM_ReadCampaignDocument)->Unit(benchmark::kMillisecond);

void BM_CampaignZoneQueries(benchmark::State& state) {
  // Declared before the manager, so the data path and the closed client are in place when the
  // manager is built, and the folder is removed only after the manager is gone.
  CampaignBench bench;
  BannerManager manager;
  manager.LoadContentAndInit(CampaignDocument(200), false);
  // As if every picture had come.
  for (const auto& banner : manager.bannerList) {
    // The cast gives null for a banner of another class, which is then left as loaded.
    if (auto* qfBanner = dynamic_cast<QFBanner*>(banner.get())) {
      for (const auto& version : qfBanner->bannerVersions) {
        version->downloaded = true;
        for (const auto& zone : version->zones) zone->downloaded_normal = zone->downloaded_pressed = true;
      }
    }
  }
  manager.orientationForTests = QFBannerVersion::Orientation::PORTRAIT;
  std::size_t found = 0;
  int query = 0;
  for (auto _ : state) {
    // The count is raised before the test, so the first query is a weighted pick and the second an
    // interstitial check. Both add to one sum, a bool as 0 or 1 and a pick as its number of
    // banners, which keeps the results in use.
    if (++query % 2 == 0) {
      found += manager.HasAnyValidInterstitial(Zone::INTERSTITIAL_MAIN_MENU);
    } else {
      found += manager.GetRandomBanners(3, QFxPromo::Type::INTERSTITIAL, Zone::INTERSTITIAL_AFTER_ROUND).size();
    }
  }
  benchmark::DoNotOptimize(found);
}
// The fixed, even count gives 5,000 queries of each kind, so the reported time is an equal mix of
// the two.
BENCHMARK(BM_CampaignZoneQueries)->Iterations(10'000)->Unit(benchmark::kMicrosecond);

}  // namespace
