/*
 * Compares the device's reachability with the last stored value about once a second and publishes
 * a message when it crosses between offline and online. Connect and Reconnect requests open
 * nothing: they are answered from the stored status after a delay. The timers and bus listeners
 * capture this object, so the destructor removes them all.
 */
#include "net/connection/device_persistent_connection_manager.h"

#include "core/bus/event_bus.h"
#include "core/util/exceptions.h"
#include "net/persistent_connection_channel.h"
#include "platform/system/application.h"

namespace Quenfold {

namespace {
using Channel = PersistentConnectionChannel;
using Type = DeviceUtils::NetworkConnectionType;

bool Reachable(Type type) { return type == Type::mobile_internet || type == Type::wifi; }
}  // namespace

// Returns a reference to the one shared function, so assigning to it changes the source for the
// constructor and for later polls.
std::function<Type()>& DevicePersistentConnectionManager::ReachabilitySource() {
  static std::function<Type()> source = [] { return DeviceUtils::GetNetworkConnectionType(); };
  return source;
}

// The first reading is only the baseline: being offline at start publishes nothing, and
// GetCurrentStatus reports it.
DevicePersistentConnectionManager::DevicePersistentConnectionManager() : currentStatus(ReachabilitySource()()) {
  PollDeviceStatus();
  auto&& bus = EventBus::Instance();
  bus.AddListener<Channel::Connect>(this, [this](auto&) { Connect(); });
  bus.AddListener<Channel::Reconnect>(this, [this](auto&) { Connect(); });
}

DevicePersistentConnectionManager::~DevicePersistentConnectionManager() {
  EventBus::Instance().RemoveAllListeners(this);
  StopPolling();
  if (connectFakeDelay.IsActive()) connectFakeDelay.Kill();
}

PersistentConnectionStatus DevicePersistentConnectionManager::GetCurrentStatus() const {
  return currentStatus == Type::no_internet ? PersistentConnectionStatus::Disconnected : PersistentConnectionStatus::Connected;
}

void DevicePersistentConnectionManager::StopPolling() {
  if (pollDeviceStatusTimer.IsActive()) pollDeviceStatusTimer.Kill();
}

void DevicePersistentConnectionManager::PollDeviceStatus() {
  // Keeps a single timer running, however often polling is started.
  StopPolling();
  pollDeviceStatusTimer = DelayedCall(1.0f, [this] {
    // Cleared before rescheduling, so that StopPolling does not kill the tween whose callback is
    // still running.
    pollDeviceStatusTimer = {};
    PollDeviceStatus();  // the next cycle first: a step that throws does not end the polling
    PollStep();
  });
}

void DevicePersistentConnectionManager::PollStep() {
  const Type now = ReachabilitySource()();
  if (now == currentStatus) return;
  const Type before = currentStatus;
  // Stored before any message goes out, so listeners that ask for the status get the new one. It
  // also makes an unexpected value throw once, not at every poll.
  currentStatus = now;
  if (Reachable(now)) {
    // A switch from wi-fi to mobile updates the status silently; only coming from no_internet
    // counts as a connect.
    if (before == Type::no_internet) OnConnected();
  } else if (now == Type::no_internet) {
    if (Reachable(before)) OnDisconnected();
  } else {
    throw Exception("Unknwon NetworkConnectionType recevied!");
  }
}

void DevicePersistentConnectionManager::Connect() {
  connectFakeDelay = DelayedCall(2.0f, [this] {
    connectFakeDelay = {};
    // Uses the status at the end of the two seconds, not the one at the request.
    EventBus::Instance().Publish(Channel::OnConnectRequestFinished(Reachable(currentStatus), false));
  });
}

void DevicePersistentConnectionManager::OnConnected() {
  // This message already answers a waiting request, so the delayed answer is dropped to avoid a
  // second one.
  if (connectFakeDelay.IsActive()) connectFakeDelay.Kill();
  EventBus::Instance().Publish(Channel::OnConnectRequestFinished(true, false));
}

void DevicePersistentConnectionManager::OnDisconnected() {
  if (connectFakeDelay.IsActive()) connectFakeDelay.Kill();
  EventBus::Instance().Publish(Channel::OnDisconnected());
}

void DevicePersistentConnectionManager::ForceSetCurrentStatus(PersistentConnectionStatus status) {
  if (!platform::Application::IsDebugBuild()) return;
  currentStatus = status == PersistentConnectionStatus::Disconnected ? Type::no_internet : Type::wifi;
}

}  // namespace Quenfold
