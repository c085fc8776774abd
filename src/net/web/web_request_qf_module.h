#pragma once

#include "core/modules/qf_module.h"

namespace Quenfold {

// The switch for server calls over the persistent socket connection.
class WebRequestQFModule : public QFModule {
 public:
  bool IsModuleEnabled() const { return enabled.AsBool(); }

  QFModuleProperty web_socket_requests_enabled{this, "web_socket_requests_enabled", true};
};

}  // namespace Quenfold
