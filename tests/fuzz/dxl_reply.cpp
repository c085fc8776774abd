// A reply of the document service and a stored "dxl_backup" of any bytes, through the document
// manager's checks: the backup is restored or refused and deleted, the reply is taken or refused,
// nothing throws, and a refused document never stays in force.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "account/dxl/dxl_backup_file.h"
#include "account/dxl/dxl_document.h"
#include "account/dxl/plain_dxl_manager.h"
#include "account/dxl_qf_module.h"
#include "account/idxl_provider.h"
#include "account/user_manager.h"
#include "core/app/qf_module_manager_mockup.h"
#include "core/bus/event_bus.h"
#include "core/storage/device_utils.h"
#include "fuzz/fuzz_support.h"
#include "net/web/server_reply.h"
#include "platform/scene/engine.h"

namespace {

using namespace Quenfold;

// Nothing goes out: the target reads replies, it does not send.
class NoTransport : public IDXLProvider {
 public:
  void UpdateDocumentToServer(int, const std::string&, Json&, const StringDictionary&, OnSuccess, OnFailed, bool,
                              std::function<void()> updateFailedBeforeRequest) override {
    if (updateFailedBeforeRequest) updateFailedBeforeRequest();
  }
  bool DidNotExceedMaxRetries() const override { return true; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  QuenfoldFuzz::Run run;
  const auto [replyText, backup] = QuenfoldFuzz::MainAndBackup(QuenfoldFuzz::Text(data, size));
  if (backup) QuenfoldFuzz::Check(DXLBackupFile::Write(*backup).empty(), "the backup is written");

  EventBus::ResetForTests();
  auto engine = std::make_unique<platform::Engine>();
  UserManager users;
  UserManager::SetInstance(&users);
  {
    QFModuleManagerMockup modules;
    // The module without its factory, so the manager below is the target's own.
    DXLQFModule::ManagerFactory factory = std::exchange(DXLQFModule::Factory(), nullptr);
    auto module = std::make_unique<DXLQFModule>();
    module->facebook_connection.OverwriteValue("false");
    modules.AddFakeModule(std::move(module));
    DXLQFModule::Factory() = std::move(factory);

    PlainDXLManager manager(nullptr, std::make_unique<NoTransport>());
    if (backup && manager.currentDocument == nullptr) {
      QuenfoldFuzz::Check(!DXLBackupFile::Read().has_value(), "a refused backup is deleted");
    }
    QuenfoldFuzz::Check(!manager.HasData() || manager.currentDocument->success, "a document in force is a parsed one");
    const std::string before = manager.currentDocument != nullptr ? manager.currentDocument->dxlID : std::string();

    std::string why;
    if (std::optional<Json> reply = ReadServerReply(replyText, &why)) {
      manager.UpdateDocumentToServerSuccessResponse(*reply, false);
      if (!manager.isActive) {
        // Refused: the document before it (if any) is in force again.
        const std::string after = manager.currentDocument != nullptr ? manager.currentDocument->dxlID : std::string();
        QuenfoldFuzz::Check(after == before, "a refused reply never stays in force");
      } else if (manager.currentDocument != nullptr) {
        QuenfoldFuzz::Check(manager.currentDocument->success, "an accepted reply is a parsed one");
        QuenfoldFuzz::Check(manager.currentDocument->IsGuest() == false ||
                                manager.currentDocument->ContainsDeviceId(DeviceUtils::GetDeviceID()),
                            "an accepted guest document is this device's");
      }
      manager.UpdateDocumentToServerFailedResponse(reply, *reply, false);
    }
    modules.Destroy();
  }
  UserManager::SetInstance(nullptr);
  engine.reset();
  EventBus::ResetForTests();
  return 0;
}
