/*
 * Adds debug commands that suit the connection manager active at the time of the call: polling and
 * faked changes for the device manager, a test event and the modals for the socket manager. Each
 * command goes out over the event bus as a name and a function, and finds its manager again when
 * it runs.
 */
#include "net/connection/debug_persistent_connection.h"

#include <functional>
#include <string>

#include "core/bus/debug_channel.h"
#include "core/bus/event_bus.h"
#include "net/connection/device_persistent_connection_manager.h"
#include "net/connection/persistent_connection_manager.h"
#include "net/persistent_connection_qf_module.h"
#include "platform/system/application.h"

namespace Quenfold {

namespace {

void Add(const char* name, std::function<void()> command) {
  EventBus::Instance().Publish(DebugChannel::AddDebugFunction(name, std::move(command)));
}

// The commands look the manager up when they run: it may have been replaced meanwhile.
template <class Manager>
void With(const std::function<void(Manager&)>& action) {
  // The cast gives null both when there is no manager and when it is of the other kind, so a
  // command left over from a replaced manager does nothing.
  if (auto* manager = dynamic_cast<Manager*>(IPersistentConnectionManager::InstanceOrNull())) action(*manager);
}

}  // namespace

void AddPersistentConnectionDebugCommands(PersistentConnectionQFModule* module) {
  // The null test has to stand before the read of module->enabled.
  if (!platform::Application::IsDebugBuild() || module == nullptr || !module->enabled.AsBool()) return;
  using Device = DevicePersistentConnectionManager;
  using Socket = PersistentConnectionManager;
  // The manager is looked at once to choose the set; a later change of kind does not add the other
  // commands.
  IPersistentConnectionManager* active = IPersistentConnectionManager::InstanceOrNull();
  if (dynamic_cast<Device*>(active)) {
    Add("PersistentConnection/Disable auto-check", [] { With<Device>([](Device& m) { m.StopPolling(); }); });
    Add("PersistentConnection/Enable auto-check", [] { With<Device>([](Device& m) { m.PollDeviceStatus(); }); });
    // Forcing the status only stores it, so the message has to be sent by a separate call.
    Add("PersistentConnection/Fake Connect", [] {
      With<Device>([](Device& m) {
        m.ForceSetCurrentStatus(PersistentConnectionStatus::Connected);
        m.OnConnected();
      });
    });
    // While the auto-check runs, the fake lasts until the next poll: on wi-fi, that poll finds
    // no_internet stored, sees a change and reports a connect. Disable the auto-check first to
    // keep it.
    Add("PersistentConnection/Fake Disconnect", [] {
      With<Device>([](Device& m) {
        m.ForceSetCurrentStatus(PersistentConnectionStatus::Disconnected);
        m.OnDisconnected();
      });
    });
  } else if (dynamic_cast<Socket*>(active)) {
    Add("PersistentConnection/Send TEST event", [] { With<Socket>([](Socket& m) { m.TestSocketConnectionEvent("Debug"); }); });
    Add("PersistentConnection/Show Modal No Connection", [] { With<Socket>([](Socket& m) { m.ShowLostConnectionModal(false); }); });
    Add("PersistentConnection/Show Modal Maintenance", [] { With<Socket>([](Socket& m) { m.ShowLostConnectionModal(true); }); });
    Add("PersistentConnection/Hide Modal", [] { With<Socket>([](Socket& m) { m.HideLostConnectionModal(); }); });
  }
}

}  // namespace Quenfold
