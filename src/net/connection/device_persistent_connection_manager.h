#pragma once

#include <functional>

#include "core/base/qf_model.h"
#include "core/storage/device_utils.h"
#include "core/time/persistent_connection.h"
#include "platform/tween/tween.h"

namespace Quenfold {

// The connection judged by the device's reachability alone, polled once a second; it turns the
// changes into the messages the socket manager publishes. No server time, rooms or socket calls.
class DevicePersistentConnectionManager : public IPersistentConnectionManager, public QFModel {
 public:
  using NetworkConnectionType = DeviceUtils::NetworkConnectionType;

  DevicePersistentConnectionManager();
  ~DevicePersistentConnectionManager() override;

  PersistentConnectionStatus GetCurrentStatus() const override;
  std::int64_t GetServerTimestampOffset() const override { return 0; }
  void Connect() override;
  void OnConnected() override;
  void OnDisconnected() override;

  void PollDeviceStatus();
  void StopPolling();
  // Development builds only: Disconnected reads as no internet, Connected as wi-fi.
  void ForceSetCurrentStatus(PersistentConnectionStatus status);
  NetworkConnectionType CurrentStatus() const { return currentStatus; }

  // Where the reachability comes from; the device's by default.
  static std::function<NetworkConnectionType()>& ReachabilitySource();

 private:
  void PollStep();

  NetworkConnectionType currentStatus;
  platform::Tween pollDeviceStatusTimer;
  platform::Tween connectFakeDelay;
};

}  // namespace Quenfold
