#pragma once

#include <cstdint>

#include "core/modules/qf_module.h"

namespace Quenfold {

enum class PersistentConnectionStatus { Disconnected, Connected };

// What the time source needs of the persistent server connection; the networking layer
// implements it and installs itself as the instance.
class IPersistentConnectionManager {
 public:
  virtual ~IPersistentConnectionManager();

  // Raises "Wait for module init!" before a manager exists.
  static IPersistentConnectionManager& Instance();
  static void SetInstance(IPersistentConnectionManager* manager);

  virtual PersistentConnectionStatus GetCurrentStatus() const = 0;
  // Device time minus server time, in seconds, as the connection last measured it.
  virtual std::int64_t GetServerTimestampOffset() const = 0;
};

// The module of the persistent connection; the time-source module starts after it.
class PersistentConnectionQFModule : public QFModule {};

}  // namespace Quenfold
