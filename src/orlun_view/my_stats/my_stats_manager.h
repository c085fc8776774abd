#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base/qf_model.h"
#include "core/modules/qf_module.h"

namespace Quenfold {

class PlayerDaysPlayedBase;
class PlayerStorageOrlunBase;
class MyStatsManager;

// The statistics screen's module: entries per page, and the one manager it makes at start.
class MyStatsQFModule : public QFModule {
 public:
  MyStatsQFModule();
  ~MyStatsQFModule() override;
  void AtStartApp() override;
  std::vector<ModuleClass> GetDependencies() const override;

  QFModuleProperty stats_per_page{this, "stats_per_page", "6"};
  QFModuleProperty my_stats_version{this, "my_stats_version", "1"};
  std::unique_ptr<MyStatsManager> manager;
};

// One entry of the screen: its label key and its value, 32 or 64 bits wide.
class MyStatsDataObject : public QFModel {
 public:
  MyStatsDataObject(std::string label, std::int64_t value, bool wide) : label(std::move(label)), value(value), wide(wide) {}
  std::string ToString() const;
  // The short form ("1.23 mil", "1.5k", "999"), or "-" for the ends of its range.
  std::string ValueText() const;

  std::string label;
  std::int64_t value;
  bool wide;
};

// "1.23 mil", "1.5k", "999", "4.2 bil": at most two decimals, in the invariant culture.
std::string ShortNumber(std::int64_t value);

// The statistics of the screen, read from the Orlun storage and the days-played counter at
// every page request. Announced with StickyChannel::ProviderRequestAsync<MyStatsManager>.
class MyStatsManager : public QFModel {
 public:
  explicit MyStatsManager(int statsPerPage);
  // The entries of that zero-based page; fewer on the last, none beyond it.
  std::vector<std::shared_ptr<MyStatsDataObject>> GetStatsForPage(int page);
  int GetNumberOfPages() const;
  // Whether the entries were ever built (both services known once).
  bool HasEntries() const { return built_; }

  PlayerStorageOrlunBase* storage = nullptr;
  PlayerDaysPlayedBase* daysPlayedManager = nullptr;
  std::vector<std::shared_ptr<MyStatsDataObject>> statsData;
  int numberOfStatsPerPage;

 private:
  void Rebuild();
  bool built_ = false;
};

}  // namespace Quenfold
