// The order-id history read from any history file and backup (the input split at its first NUL):
// loading never fails, only order ids are kept, a new id saved and the history read again give
// the ids read plus the new one, and a damaged main file never becomes the backup.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/bus/event_bus.h"
#include "economy/iap_channel.h"
#include "economy/store/order_id_history_manager.h"
#include "fuzz/fuzz_support.h"

namespace {

using namespace QuenfoldFuzz;
using Quenfold::QFIAP::OrderIDHistoryManager;

// A new process reading the files.
std::vector<std::string> Reload() {
  Quenfold::EventBus::ResetForTests();
  OrderIDHistoryManager history;
  return history.orderIDHistory.list;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Run run;
  const auto [main, backup] = MainAndBackup(Text(data, size));
  const auto mainPath = DataFolder::Path() / "orderIDHistoryPPKey.dat";
  const auto backupPath = DataFolder::Path() / "orderIDHistoryPPKey.bck";
  WriteFile(mainPath, main);
  if (backup) WriteFile(backupPath, *backup);

  std::vector<std::string> loaded;
  {
    Quenfold::EventBus::ResetForTests();
    OrderIDHistoryManager history;
    loaded = history.orderIDHistory.list;
    for (const std::string& id : loaded) Check(!id.empty(), "only order ids are kept");
    const std::string fresh = "GPA.fuzz-" + std::to_string(loaded.size());
    Quenfold::EventBus::Instance().Publish(Quenfold::IAPChannel::PurchaseEnd(
        nullptr, Quenfold::PurchaseResult::success, Quenfold::PurchaseResponse(fresh)));
    history.Flush();
    const bool known = std::find(loaded.begin(), loaded.end(), fresh) != loaded.end();
    if (!known) loaded.push_back(fresh);
  }
  Check(Reload() == loaded, "a new id saved and read again gives the ids read plus the new one");
  CheckBackupAfterSave(mainPath, backupPath, main, backup, [&] {
    std::vector<std::string> before(loaded.begin(), loaded.end() - 1);
    return Reload() == before || Reload() == loaded;
  });
  Quenfold::EventBus::ResetForTests();
  return 0;
}
