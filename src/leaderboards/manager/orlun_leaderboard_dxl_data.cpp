/*
 * Keeps one record per leaderboard kind in the cloud document's custom data: its version, the last
 * reward version viewed and the event bundle active at the time. Reads parse the current document
 * afresh; writes change or add one record and publish the whole list back through the event bus.
 * The document and event managers arrive by announcement, and until then reads give empty results.
 * A lookup that finds no record also asks for an older key to be removed.
 */
#include "leaderboards/manager/orlun_leaderboard_dxl_data.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <stdexcept>

#include "account/dxl/dxl_document.h"
#include "account/dxl_event_channel.h"
#include "account/dxl_manager.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/util/logger.h"
#include "events/dashboard_events_manager.h"

namespace Quenfold {

using Types = LeaderboardTypes::Types;

namespace {

// Folds ASCII letters to upper case before comparing, so the stored name may be in lower case. An
// unknown name throws, which ends the reading of the list.
Types KindFromName(const std::string& name) {
  std::string upper = name;
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  for (Types type : LeaderboardTypes::kAll) {
    if (LeaderboardTypes::ToString(type) == upper) return type;
  }
  throw std::invalid_argument("unknown leaderboard type \"" + name + "\"");
}

// The members are written as text; a number that is not one stops the reading.
int IntMember(const Json& element, const char* key) {
  const Json& value = element.at(key);
  if (value.is_number_integer()) return value.get<int>();
  const std::string text = value.get<std::string>();
  std::size_t used = 0;
  const int number = std::stoi(text, &used);
  // stoi stops at the first character that does not fit: "7a" gives 7 with one character used out
  // of two, and is refused here.
  if (used != text.size()) throw std::invalid_argument(std::string(key) + " is not a number");
  return number;
}

}  // namespace

OrlunLeaderboardDXLData::OrlunLeaderboardDXLData() {
  IEventBus& bus = EventBus::Instance();
  bus.AddListener<StickyChannel::ProviderRequestAsync<DXLManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<DXLManager>& e) { dxlManager = e.Instance(); });
  bus.AddListener<StickyChannel::ProviderRequestAsync<DashboardEventsManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<DashboardEventsManager>& e) {
        dashboardEventsManager = e.Instance();
      });
}

OrlunLeaderboardDXLData::~OrlunLeaderboardDXLData() = default;

// Null covers every case without usable data: no manager, no current document, or custom data that
// is not an object.
const Json* OrlunLeaderboardDXLData::CustomData() const {
  if (dxlManager == nullptr || dxlManager->currentDocument == nullptr) return nullptr;
  const Json* custom = dxlManager->currentDocument->projectCustomDataFields();
  return custom != nullptr && custom->is_object() ? custom : nullptr;
}

// Does not throw on malformed data: the error is logged and the records read before it are
// returned. If the third element is bad, the first two come back.
std::vector<OrlunLeaderboardDXLData::LeaderboardDXLData> OrlunLeaderboardDXLData::GetCurrentDataFromDXL() const {
  std::vector<LeaderboardDXLData> records;
  const Json* custom = CustomData();
  if (custom == nullptr) return records;
  try {
    const auto data = custom->find(dataKey);
    // Missing data is normal for a user without records, so it returns quietly; only data of the
    // wrong shape is logged.
    if (data == custom->end() || !data->is_object()) return records;
    const auto types = data->find(typesArrayKey);
    if (types == data->end()) return records;
    if (!types->is_array()) throw std::invalid_argument(std::string(dataKey) + "." + typesArrayKey + " is not an array");
    for (std::size_t i = 0; i < types->size(); ++i) {
      const Json& element = (*types)[i];
      try {
        LeaderboardDXLData record;
        record.type = KindFromName(element.at(typeKey).get<std::string>());
        record.version = IntMember(element, versionKey);
        record.lastRewardVersion = IntMember(element, lastRewardVersionKey);
        record.activeEvent = element.at(activeEventKey).get<std::string>();
        records.push_back(std::move(record));
      } catch (const std::exception& e) {
        // Adds the element's position to the message, so that the log shows which record could not
        // be read.
        throw std::invalid_argument(std::string(dataKey) + "." + typesArrayKey + "[" + std::to_string(i) + "]: " + e.what());
      }
    }
  } catch (const std::exception& e) {
    Logger::Error(std::string("Could not load leaderboard data from DXL : ") + e.what());
  }
  return records;
}

// Versions are written as text, the form that IntMember reads back.
Json OrlunLeaderboardDXLData::GetLeaderboardDXLDataJSON(const std::vector<LeaderboardDXLData>& records) {
  Json array = Json::array();
  for (const LeaderboardDXLData& record : records) {
    array.push_back(Json{{typeKey, LeaderboardTypes::ToString(record.type)},
                         {versionKey, std::to_string(record.version)},
                         {lastRewardVersionKey, std::to_string(record.lastRewardVersion)},
                         {activeEventKey, record.activeEvent}});
  }
  return Json{{typesArrayKey, std::move(array)}};
}

std::string OrlunLeaderboardDXLData::GetActiveDashboardEvent() const {
  if (dashboardEventsManager == nullptr) return {};
  const DashboardEvent* event = dashboardEventsManager->GetActiveEvent();
  // An event that is current but does not have the status Active counts as none.
  if (event == nullptr || dashboardEventsManager->GetActiveEventStatus() != DashboardEvent::Status::Active) return {};
  return event->functionalityBundle;
}

// Replaces everything under the data key, so `records` must hold the other kinds too, not just the
// one that changed.
void OrlunLeaderboardDXLData::Publish(const std::vector<LeaderboardDXLData>& records, bool triggerSendUpdate) {
  EventBus::Instance().Publish(
      DxlEventChannel::CustomDataUpdated(dataKey, GetLeaderboardDXLDataJSON(records), triggerSendUpdate));
}

bool OrlunLeaderboardDXLData::IsLdbTypeInDXLData(const std::vector<LeaderboardDXLData>& records, Types type) const {
  return std::any_of(records.begin(), records.end(), [type](const LeaderboardDXLData& r) { return r.type == type; });
}

void OrlunLeaderboardDXLData::SaveCurrentDataInDXL(Types type, int version, bool triggerSendUpdate) {
  const std::string bundle = GetActiveDashboardEvent();
  std::vector<LeaderboardDXLData> records = GetCurrentDataFromDXL();
  auto found = std::find_if(records.begin(), records.end(), [type](const LeaderboardDXLData& r) { return r.type == type; });
  if (found != records.end()) {
    // The last viewed reward version is left alone: a record at version 5 with reward 4 viewed
    // becomes version 6, still with 4, so the reward for 5 can still be noticed.
    found->version = version;
    found->activeEvent = bundle;
  } else {
    // A new record starts with -1, the same value that GetLdbLastRewardVersionViewed returns when
    // there is no record.
    records.push_back(LeaderboardDXLData{type, version, -1, bundle});
  }
  Publish(records, triggerSendUpdate);
}

void OrlunLeaderboardDXLData::SetLdbLastRewardVersionViewed(Types type, int newVersion) {
  Logger::Info("SetLdbLastRewardVersionViewed: " + std::to_string(newVersion));
  std::vector<LeaderboardDXLData> records = GetCurrentDataFromDXL();
  auto found = std::find_if(records.begin(), records.end(), [type](const LeaderboardDXLData& r) { return r.type == type; });
  if (found != records.end()) {
    found->lastRewardVersion = newVersion;
  } else {
    // With no record to take a version from, the viewed version also serves as the current one
    // until SaveCurrentDataInDXL sets it.
    records.push_back(LeaderboardDXLData{type, newVersion, newVersion, GetActiveDashboardEvent()});
  }
  // Unlike SaveCurrentDataInDXL, which leaves the choice to its caller, this always asks for the
  // update to be sent.
  Publish(records, true);
}

std::string OrlunLeaderboardDXLData::GetLastActiveEventBundleFromDXL(Types type) {
  try {
    const std::vector<LeaderboardDXLData> records = GetCurrentDataFromDXL();
    for (const LeaderboardDXLData& record : records) {
      if (record.type == type) return record.activeEvent;
    }
    // Reached only when the kind has no record in the list; the older key is then dropped and the
    // caller gets an empty bundle.
    RemoveOldLeaderboardDataFromDXL(kOldCurrentDataKey);
  } catch (const std::exception& e) {
    Logger::Error(std::string("GetLastActiveEventBundleFromDXL: ") + e.what());
  }
  return {};
}

int OrlunLeaderboardDXLData::GetLdbLastRewardVersionViewed(Types type) {
  try {
    const std::vector<LeaderboardDXLData> records = GetCurrentDataFromDXL();
    for (const LeaderboardDXLData& record : records) {
      if (record.type == type) return record.lastRewardVersion;
    }
    // The same fallback as for the bundle, but with the older key for viewed versions; the caller
    // then gets -1.
    RemoveOldLeaderboardDataFromDXL(kOldVersionViewedKey);
  } catch (const std::exception& e) {
    Logger::Error(std::string("GetLdbLastRewardVersionViewed: ") + e.what());
  }
  return -1;
}

void OrlunLeaderboardDXLData::RemoveOldLeaderboardDataFromDXL(const std::string& key) {
  const Json* custom = CustomData();
  // Checked first so that repeated lookups do not publish a removal for a key that is already
  // gone.
  if (custom == nullptr || !custom->contains(key)) return;
  EventBus::Instance().Publish(DxlEventChannel::RemoveCustomData(key, false));
}

}  // namespace Quenfold
