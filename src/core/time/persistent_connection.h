#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/util/exceptions.h"
#include "core/util/string_dictionary.h"

namespace Quenfold {

enum class PersistentConnectionStatus { Disconnected, Connected };

// What the time source and the server calls use of the persistent server connection. The time
// source sits below the networking layer, so the core declares what it needs here and the
// connection manager of the net layer implements it and installs itself as the instance.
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
  static IPersistentConnectionManager* InstanceOrNull() { return instance_; }
  static void SetInstance(IPersistentConnectionManager* manager) { instance_ = manager; }

  virtual PersistentConnectionStatus GetCurrentStatus() const = 0;
  virtual void Connect() {}
  virtual void OnConnected() {}
  virtual void OnDisconnected() {}
  // Answers whether the room was joined. Managers without rooms raise NotImplementedException.
  virtual void JoinRoom(const std::string& /*roomId*/, std::function<void(bool joined)> /*callback*/) {
    throw NotImplementedException();
  }
  virtual void LeaveRoom(const std::string& /*roomId*/) { throw NotImplementedException(); }
  virtual void Destroy() {}
  // Device time minus server time, in seconds, as the connection last measured it.
  virtual std::int64_t GetServerTimestampOffset() const = 0;

  // An API call over the socket: exactly one of the two answers comes, with (error text, status
  // code, body). A timeout of 0 or less waits without a local limit. Managers that cannot carry
  // calls raise NotImplementedException.
  using WebRequestResponse =
      std::function<void(const std::optional<std::string>& error, int statusCode, const std::optional<std::string>& body)>;
  virtual void WebRequest(const std::string& /*url*/, const StringDictionary& /*parameters*/,
                          WebRequestResponse /*onSuccess*/, WebRequestResponse /*onFail*/, float /*timeout*/) {
    throw NotImplementedException();
  }

  // The module's "loaded" report; FireInitFinished sends it once.
  std::function<void(bool success)> initFinished;
  void FireInitFinished(bool success = true) {
    if (!initFinished) return;
    auto report = std::move(initFinished);
    initFinished = nullptr;
    report(success);
  }

 private:
  static inline IPersistentConnectionManager* instance_ = nullptr;
};

}  // namespace Quenfold
