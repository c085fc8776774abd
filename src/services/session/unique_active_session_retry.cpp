#include "services/session/unique_active_session_retry.h"

#include <utility>

#include "account/dxl_event_channel.h"
#include "core/bus/event_bus.h"
#include "net/persistent_connection_channel.h"

namespace Quenfold::UniqueActiveSession {

SessionRetry::SessionRetry(Hooks hooks) : hooks_(std::move(hooks)) {}

SessionRetry::~SessionRetry() {
  Kill();
  StopListening();
}

void SessionRetry::Listen() {
  if (listening_) return;
  listening_ = true;
  auto&& bus = EventBus::Instance();
  bus.AddListener<DxlEventChannel::FinishedResettingDeviceFlags>(this, [this](DxlEventChannel::FinishedResettingDeviceFlags& e) {
    if (e.dataChanged) localDeviceFlagGotReset = true;
  });
  bus.AddListener<DxlEventChannel::DocumentUpdate>(this, [this](auto&) {
    if (!requestedToJoinRoom) return;
    if (localDeviceFlagGotReset) {
      localDeviceFlagGotReset = false;
      // The document changed on the other device: the game takes the cloud state.
      EventBus::Instance().Publish(DxlEventChannel::IdentitySwitchFinished(false));
    }
    hooks_.close();
  });
  bus.AddListener<DxlEventChannel::IdentitySwitchFinished>(this, [this](DxlEventChannel::IdentitySwitchFinished& e) {
    if (!e.localIdentitySelected) hooks_.close();
  });
}

void SessionRetry::StopListening() {
  EventBus::Instance().RemoveAllListeners(this);
  listening_ = false;
}

void SessionRetry::Kill() {
  if (retrySequence.IsActive()) retrySequence.Kill();
}

void SessionRetry::Start(std::function<bool()> joined) {
  Kill();
  retrySequence = platform::CreateSequence();
  retrySequence.AppendCallback([] { EventBus::Instance().Publish(PersistentConnectionChannel::BeforeJoinRoom()); });
  retrySequence.AppendInterval(minLoaderDuration);
  retrySequence.AppendCallback([this, joined = std::move(joined)] {
    if (joined()) {
      if (localDeviceFlagGotReset) {
        localDeviceFlagGotReset = false;
        EventBus::Instance().Publish(DxlEventChannel::IdentitySwitchFinished(false));  // its listener closes
      } else {
        hooks_.close();
      }
      return;
    }
    requestedToJoinRoom = true;
    localDeviceFlagGotReset = false;
    EventBus::Instance().Publish(PersistentConnectionChannel::JoinRoom());
  });
  retrySequence.AppendInterval(retryTimeout);
  retrySequence.AppendCallback([this] {
    requestedToJoinRoom = false;
    localDeviceFlagGotReset = false;
    hooks_.idle();
  });
  retrySequence.SetTarget(this);
}

}  // namespace Quenfold::UniqueActiveSession
