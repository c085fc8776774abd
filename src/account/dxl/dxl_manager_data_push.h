#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/base/qf_model.h"
#include "core/util/json.h"
#include "economy/currencies_channel.h"

namespace Quenfold {

// After each accepted document the service may hold currency grants for the player: fetched at
// most once every ten minutes and handed to the currency keepers.
class DXLManagerDataPush : public QFModel {
 public:
  static constexpr std::int64_t kCooldownSeconds = 600;
  static constexpr const char* kCrashTab = "webrequest";

  DXLManagerDataPush();
  ~DXLManagerDataPush() override;
  DXLManagerDataPush(const DXLManagerDataPush&) = delete;
  DXLManagerDataPush& operator=(const DXLManagerDataPush&) = delete;

  void CheckServer(const std::string& dxlId);
  // API base + "/" + the project code in lower case + "/v1/DataPush".
  static std::string GetUrl();
  // The totals per currency of a reply, several entries of one currency summed; a name that is
  // no currency ends the reading with the totals gathered before it.
  static std::map<CurrencyName, int> ReadGrants(const std::optional<Json>& reply);

  bool requestRunning = false;
  std::int64_t lastRequestResponseTime = 0;

 private:
  void GiveGrants(const std::optional<Json>& reply);
  // Answers that arrive after the data push is gone are dropped.
  std::shared_ptr<DXLManagerDataPush*> self_ = std::make_shared<DXLManagerDataPush*>(this);
};

}  // namespace Quenfold
