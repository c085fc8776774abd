/*
 * Keeps the device's advertising id in the player's cloud document. The constructor reads the
 * module's switch and then waits for a DXLManager to be announced; its current document goes to
 * CheckAdvertisingIdentifier. That asks the device for the id, and the answer arrives in a
 * callback, which merges it with the stored entries and publishes the new list as a custom data
 * update. The document itself is not written here.
 */
#include "analytics/common/advertising_id_manager.h"

#include "account/dxl/dxl_document.h"
#include "account/dxl_event_channel.h"
#include "account/dxl_manager.h"
#include "account/user/user_manager_qf_module.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/config/config_main.h"
#include "core/config/config_manager.h"
#include "core/storage/device_utils.h"
#include "core/util/exceptions.h"
#include "core/util/logger.h"

namespace Quenfold {

AdvertisingIdManager::AdvertisingIdManager() {
  UserManagerQFModule* module = nullptr;
  try {
    enabled = QFModel::TryGetQFModule(module) && module != nullptr && module->save_ad_id.AsBool();
  } catch (const InvalidOperationException&) {
    enabled = false;  // no module manager runs
  }
  EventBus::Instance().AddListener<StickyChannel::ProviderRequestAsync<DXLManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<DXLManager>& e) {
        if (e.Instance() != nullptr && e.Instance()->currentDocument != nullptr) {
          CheckAdvertisingIdentifier(e.Instance()->currentDocument);
        }
      });
}

// The listener captures this, so it must not outlive the object.
AdvertisingIdManager::~AdvertisingIdManager() { EventBus::Instance().RemoveAllListeners(this); }

std::string AdvertisingIdManager::GetPlatform() {
  const std::int32_t platform = ConfigManager::ConfigMain().projectRuntimePlatform;
  if (platform == ConfigMain::kIPhonePlayer) return "ios";
  if (platform == ConfigMain::kAndroid) return "android";
  throw NotImplementedException(std::to_string(platform) + " platform not supoorted");
}

void AdvertisingIdManager::CheckAdvertisingIdentifier(const DXLDocument* document) {
  if (document == nullptr || !enabled) return;
  if (!document->success) {
    Logger::Error("AdvertisingIdManager received invalid dxl document!");
    return;
  }
  Json stored = Json::array();
  // A document without custom data or without the key leaves the empty array, and the list then
  // starts with this device's entry.
  if (const Json* custom = document->projectCustomDataFields(); custom != nullptr && custom->is_object() && custom->contains(kKey)) {
    stored = (*custom)[kKey];
  }
  // The callback holds its own copy of the stored entries, so it needs neither the document nor
  // this object when the answer comes.
  const bool supported = DeviceUtils::GetAdvertisingIdentifierAsync([stored](const std::string& id, bool trackingEnabled) {
    const std::string platform = GetPlatform();
    Logger::Info("Recevied adid:" + id + ", enabled:" + (trackingEnabled ? "True" : "False"));
    Json entries = Json::array();
    if (stored.is_array()) {
      for (const Json& entry : stored) {
        // Entries of the current platform are dropped because a fresh one is appended below. On
        // "ios", a list with one "ios" and one "android" entry keeps the "android" one and gets a
        // new "ios" one, so it does not grow with each run.
        if (!entry.is_object() || !entry.contains("p") || entry["p"] == platform) continue;
        entries.push_back(Json::object({{"id", entry.value("id", std::string())},
                                        {"e", entry.contains("e") && entry["e"].is_boolean() && entry["e"].get<bool>()},
                                        {"p", entry["p"]}}));
      }
    }
    Logger::Info("Adding adId to dxl :" + id + ", enabled:" + (trackingEnabled ? "True" : "False") + ", platform:" + platform);
    entries.push_back(Json::object({{"id", id}, {"e", trackingEnabled}, {"p", platform}}));
    EventBus::Instance().Publish(DxlEventChannel::CustomDataUpdated(kKey, entries, false));
  });
  if (!supported) Logger::Error("Do not call DeviceUtils.GetAdvertisingIdentifierAsync on platforms that do not support it!");
}

}  // namespace Quenfold
