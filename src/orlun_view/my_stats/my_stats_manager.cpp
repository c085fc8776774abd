/*
 * Builds the statistics entries and serves them page by page. The module creates the manager at
 * app start when enabled. The manager then listens for the Orlun storage and the days-played
 * counter, which may arrive in either order, and announces itself on the bus. Entries exist only
 * once both services are known. Page requests build the list anew, while the page count uses the
 * list as last built.
 */
#include "orlun_view/my_stats/my_stats_manager.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

#include "account/player_days_played_base.h"
#include "account/stats/player_days_played_qf_module.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/modules/module_registry.h"
#include "orlun/run/orlun_tournament_manager_qf_module.h"
#include "orlun/storage/player_storage_orlun_base.h"

namespace Quenfold {

namespace {
const ModuleRegistration<MyStatsQFModule> myStatsManagerRegistration;

// Two decimals at most, trailing zeros dropped.
std::string Scaled(std::int64_t value, double by, const char* unit) {
  // Rounded to hundredths before formatting: 1234567 by 1e6 gives 1.23, and 1500 by 1e3 gives
  // "1.50", trimmed to "1.5".
  std::string text = fmt::format("{:.2f}", std::round(static_cast<double>(value) / by * 100.0) / 100.0);
  while (text.back() == '0') text.pop_back();
  // A whole result ends in its point once the zeros are gone: "2.00" becomes "2." and then "2".
  // The point also stops the loop above, so the zeros of "10.00" before it stay.
  if (text.back() == '.') text.pop_back();
  return text + unit;
}
}  // namespace

MyStatsQFModule::MyStatsQFModule() = default;
MyStatsQFModule::~MyStatsQFModule() = default;

std::vector<ModuleClass> MyStatsQFModule::GetDependencies() const {
  return {ModuleClassOf<OrlunTournamentManagerQFModule>(), ModuleClassOf<PlayerDaysPlayedQFModule>()};
}

// Loading is reported as done even when the module is disabled; manager then stays null.
void MyStatsQFModule::AtStartApp() {
  // A switched-off screen never gets its data.
  if (enabled.AsBool()) manager = std::make_unique<MyStatsManager>(stats_per_page.AsInt());
  ModuleLoaded(true);
}

std::string ShortNumber(std::int64_t value) {
  if (value >= 1'000'000'000) return Scaled(value, 1e9, " bil");
  if (value >= 1'000'000) return Scaled(value, 1e6, " mil");
  if (value >= 1'000) return Scaled(value, 1e3, "k");
  return std::to_string(value);
}

// The limits tested follow wide, not the stored type: 2147483647 reads "-" in a narrow entry but
// "2.15 bil" in a wide one.
std::string MyStatsDataObject::ValueText() const {
  const bool atEnd = wide ? (value == std::numeric_limits<std::int64_t>::max() || value == std::numeric_limits<std::int64_t>::min())
                          : (value == std::numeric_limits<std::int32_t>::max() || value == std::numeric_limits<std::int32_t>::min());
  return atEnd ? "-" : ShortNumber(value);
}

std::string MyStatsDataObject::ToString() const { return "MyStatsDataObject: " + label + " = " + std::to_string(value); }

// A page size of zero or less becomes 6, which also keeps the division in GetNumberOfPages away
// from zero.
MyStatsManager::MyStatsManager(int statsPerPage) : numberOfStatsPerPage(statsPerPage > 0 ? statsPerPage : 6) {
  IEventBus& bus = EventBus::Instance();
  bus.AddListener<StickyChannel::ProviderRequestAsync<PlayerStorageOrlunBase>>(
      this, [this](StickyChannel::ProviderRequestAsync<PlayerStorageOrlunBase>& e) {
        storage = e.Instance();
        Rebuild();
      });
  bus.AddListener<StickyChannel::ProviderRequestAsync<PlayerDaysPlayedBase>>(
      this, [this](StickyChannel::ProviderRequestAsync<PlayerDaysPlayedBase>& e) {
        daysPlayedManager = e.Instance();
        Rebuild();
      });
  bus.Publish(std::make_shared<StickyChannel::ProviderRequestAsync<MyStatsManager>>(this));
}

// Does nothing until both services are there. After that it replaces every entry with a new
// object, so a page still holding old ones keeps their old values. The list order is the order on
// screen.
void MyStatsManager::Rebuild() {
  if (storage == nullptr || daysPlayedManager == nullptr) return;
  PlayerStorageOrlunBase& s = *storage;
  auto entry = [](const char* key, std::int64_t value, bool wide = false) {
    return std::make_shared<MyStatsDataObject>(key, value, wide);
  };
  statsData = {entry("LIFETIME_SCORE_LABEL", s.ScoreLifetimeSumMemory(), true),
               entry("HIGHEST_DAILY_SCORE_LABEL", s.ScoreAllTimeHigh(), true),
               entry("HIGHEST_DAILY_RANK_LABEL", s.RankAllTimeHigh()),
               entry("DAYS_PLAYED", daysPlayedManager->GetDaysPlayed()),
               entry("TOTAL_FLOORS", s.TotalFloors()),
               entry("HIGHEST_LEVEL_LABEL", s.RoundAllTimeHigh()),
               entry("ROUNDS_PLAYED", s.TotalRoundsPlayed()),
               entry("HIGHEST_MULTIPLIER", s.MaxScoreMultiplier()),
               entry("MAGIC_USED", s.TotalMagicUsed()),
               entry("UNDO_USED", s.TotalUndoUsed()),
               entry("GIVEN_UP", s.TotalGaveUp()),
               entry("UNLOCKED_ITEMS", s.TotalUnlockedItems())};
  built_ = true;
}

// Division rounded up: 12 entries at 6 per page make 2 pages, at 5 per page 3.
int MyStatsManager::GetNumberOfPages() const {
  if (!built_) return 0;
  const int n = static_cast<int>(statsData.size());
  return (n + numberOfStatsPerPage - 1) / numberOfStatsPerPage;
}

std::vector<std::shared_ptr<MyStatsDataObject>> MyStatsManager::GetStatsForPage(int page) {
  Rebuild();
  std::vector<std::shared_ptr<MyStatsDataObject>> entries;
  // Must come before the cast to an unsigned type, which would turn a negative page into a huge
  // index. With 6 per page, page 1 covers entries 6 to 11 and page 2 starts at 12, past the end,
  // so it comes back empty.
  if (page < 0) return entries;
  const std::size_t first = static_cast<std::size_t>(page) * static_cast<std::size_t>(numberOfStatsPerPage);
  for (std::size_t i = first; i < statsData.size() && i < first + static_cast<std::size_t>(numberOfStatsPerPage); ++i) {
    entries.push_back(statsData[i]);
  }
  return entries;
}

}  // namespace Quenfold
