#pragma once

#include <cstdint>

#include "core/modules/qf_module.h"
#include "core/util/exceptions.h"

namespace Quenfold {

enum class PersistentConnectionStatus { Disconnected, Connected };

// What the time source reads of the persistent server connection. The time source sits below
// the networking layer, so it declares the face it needs here; the connection manager implements
// it and installs itself as the instance.
class IPersistentConnectionManager {
 public:
  virtual ~IPersistentConnectionManager() {
    if (instance_ == this) instance_ = nullptr;
  }

  // Raises "Wait for module init!" before a manager exists.
  static IPersistentConnectionManager& Instance() {
    if (instance_ == nullptr) throw Exception("Wait for module init!");
    return *instance_;
  }
  static void SetInstance(IPersistentConnectionManager* manager) { instance_ = manager; }

  virtual PersistentConnectionStatus GetCurrentStatus() const = 0;
  // Device time minus server time, in seconds, as the connection last measured it.
  virtual std::int64_t GetServerTimestampOffset() const = 0;

 private:
  static inline IPersistentConnectionManager* instance_ = nullptr;
};

// The module of the persistent connection, declared here for the same reason: the time-source
// module names it as the module it starts after.
class PersistentConnectionQFModule : public QFModule {};

}  // namespace Quenfold
