#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/modules/qf_module.h"
#include "core/modules/qf_module_property.h"
#include "core/time/persistent_connection.h"

namespace Quenfold {

// The module of the persistent connection. Header-only, so the time-source module below the net
// layer can name it as the module it starts after; the connection code of the net layer sets the
// factories that build its managers. A build without them reports its load at once.
class PersistentConnectionQFModule : public QFModule {
 public:
  using ManagerFactory = std::function<std::unique_ptr<IPersistentConnectionManager>(PersistentConnectionQFModule&)>;
  using SessionRuleFactory = std::function<std::shared_ptr<void>(PersistentConnectionQFModule&)>;
  static ManagerFactory& Factory() {
    static ManagerFactory factory;
    return factory;
  }
  static SessionRuleFactory& SessionFactory() {
    static SessionRuleFactory factory;
    return factory;
  }
  // A development build's socket server ("host[:port]"), over whatever the configuration and the
  // remote values say.
  static std::optional<std::string>& SocketServerOverride() {
    static std::optional<std::string> host;
    return host;
  }
  std::string SocketHost() const { return SocketServerOverride().value_or(socket_io_url.AsString()); }

  void AtStartApp() override {
    if (!Factory()) {
      ModuleLoaded(true);
      return;
    }
    manager = Factory()(*this);
    if (unique_active_session.AsBool() && SessionFactory()) uniqueActiveSessionManager = SessionFactory()(*this);
  }
  void AtCloseApp() override {
    uniqueActiveSessionManager.reset();
    if (manager) manager->Destroy();
    manager.reset();
  }

  QFModuleProperty manager_type{this, "manager_type", "socket"};
  QFModuleProperty socket_max_reconnection_attempts{this, "socket_max_reconnection_attempts", 5};
  QFModuleProperty socket_auto_connect{this, "socket_auto_connect", false};
  QFModuleProperty socket_reconnection{this, "socket_reconnection", true};
  QFModuleProperty socket_reconnection_delay{this, "socket_reconnection_delay", 1000};
  QFModuleProperty socket_reconnection_delay_max{this, "socket_reconnection_delay_max", 5000};
  QFModuleProperty socket_timeout{this, "socket_timeout", 10000};
  // Seconds to wait for a connection test's answer, and the grace after a disconnect at resume.
  QFModuleProperty socket_event_max_response_time{this, "socket_event_max_response_time", 5};
  // The same remote key on purpose: seconds after the splash screen before checking the connection.
  QFModuleProperty socket_event_max_response_time_after_splash{this, "socket_event_max_response_time", 2};
  QFModuleProperty unique_active_session{this, "unique_active_session", true};
  // The socket server's host, with a port when not 443. Empty in the shipped build: it plays offline.
  QFModuleProperty socket_io_url{this, "socket_io_url", ""};
  QFModuleProperty popup_enabled{this, "popup_enabled", true};
  QFModuleProperty appendProjectCodeToRoomId{this, "appendProjectCodeToRoomId", false};

  std::unique_ptr<IPersistentConnectionManager> manager;
  std::shared_ptr<void> uniqueActiveSessionManager;
};

}  // namespace Quenfold
