/*
 * Gives out the server's time through one active manager, either as the plain device clock or as
 * that clock minus a measured offset. Both constructors install the manager before reporting that
 * init is finished, so the receiver of the report can already use Instance. The server variant
 * takes its first offset from the connection and renews it with each timestamp event.
 */
#include "core/time/timestamp_manager.h"

#include <cstdlib>

#include "core/bus/event_bus.h"
#include "core/time/date_time_util.h"
#include "core/time/persistent_connection.h"
#include "core/util/exceptions.h"
#include "net/persistent_connection_channel.h"

namespace Quenfold {
namespace {

// A function-local static is ready on first use, whatever the order of static initialisation.
TimestampManager*& Active() {
  static TimestampManager* active = nullptr;
  return active;
}

}  // namespace

TimestampManager::~TimestampManager() {
  // A manager that has been replaced must not clear its successor.
  if (Active() == this) Active() = nullptr;
}

TimestampManager& TimestampManager::Instance() {
  if (Active() == nullptr) throw Exception("Wait for module init!");
  return *Active();
}

void TimestampManager::SetInstance(TimestampManager* manager) { Active() = manager; }
bool TimestampManager::HasInstance() { return Active() != nullptr; }

void TimestampManager::FireInitFinished() {
  if (!initFinished) return;
  InitCallback callback = std::move(initFinished);
  // Emptied before the call, so a nested FireInitFinished finds nothing to report.
  initFinished = nullptr;
  callback(true);
}

LocalTimestampManager::LocalTimestampManager(InitCallback initCallback) {
  initFinished = std::move(initCallback);
  SetInstance(this);
  FireInitFinished();
}

std::int64_t LocalTimestampManager::GetServerTimestamp() { return DateTimeUtil::GetUnixTimestampUtc(); }

ServerTimestampManager::ServerTimestampManager(InitCallback initCallback) {
  initFinished = std::move(initCallback);
  SetInstance(this);
  // Throws if no connection manager is installed yet. Read before the report, so its receiver gets
  // corrected time.
  timeOffset = IPersistentConnectionManager::Instance().GetServerTimestampOffset();
  FireInitFinished();
  IEventBus& bus = EventBus::Instance();
  bus.AddListener<PersistentConnectionChannel::ReceivedServerTimeStamp>(
      this, [this](PersistentConnectionChannel::ReceivedServerTimeStamp& e) { AtServerTimestamp(e.serverTimestamp); });
  bus.AddListener<PersistentConnectionChannel::OnDisconnected>(
      this, [this](PersistentConnectionChannel::OnDisconnected&) { disconnectedBetweenCalls = true; });
  // A finished connect request sets the flag as a disconnect does, so the next timestamp is
  // announced even if the offset stayed the same.
  bus.AddListener<PersistentConnectionChannel::OnConnectRequestFinished>(
      this, [this](PersistentConnectionChannel::OnConnectRequestFinished&) { disconnectedBetweenCalls = true; });
}

// The listeners hold this and must go before the object does.
ServerTimestampManager::~ServerTimestampManager() { RemoveListenersFromAllBuses(); }

bool ServerTimestampManager::HasValidTimestamp() {
  return IPersistentConnectionManager::Instance().GetCurrentStatus() == PersistentConnectionStatus::Connected;
}

std::int64_t ServerTimestampManager::GetServerTimestamp() { return DateTimeUtil::GetUnixTimestampUtc() - timeOffset; }

void ServerTimestampManager::AtServerTimestamp(std::int64_t serverTimestamp) {
  std::int64_t previous = timeOffset;
  timeOffset = DateTimeUtil::GetUnixTimestampUtc() - serverTimestamp;
  // The new offset is stored in any case, but differences of up to 2 seconds stay quiet. With a
  // previous offset of 4, device time 1000 and server time 995 give 5 and no event; server time
  // 990 gives 10 and an event.
  if (std::llabs(timeOffset - previous) > 2 || disconnectedBetweenCalls) {
    disconnectedBetweenCalls = false;
    EventBus::Instance().Publish(PersistentConnectionChannel::TimestampOffsetRecalculated{});
  }
}

}  // namespace Quenfold
