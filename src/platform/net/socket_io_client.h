#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include <nlohmann/json.hpp>

namespace platform {

class MainThreadDispatcher;

// A Socket.IO client (protocol 5, Engine.IO 4, WebSocket transport only) on its own thread. Every
// event, acknowledgement and state change reaches the main thread through the dispatcher of the
// engine current at creation; handlers run there and nowhere else. TLS peers and host names are
// always verified. Events emitted before the connect are sent once it is made.
//
// Lifecycle events, each with its arguments: "connect" [], "disconnect" [reason], "error"
// [message] (a connect attempt failed), "reconnect_attempt" [n], "reconnect" [n],
// "reconnect_failed" [] (the attempts are used up; Open starts again).
class SocketIoClient {
 public:
  struct Options {
    // "ws://" or "wss://", host, optional port, path ("/socket.io/" when none), optional query.
    std::string url;
    bool autoConnect = true;
    bool reconnection = true;
    int reconnectionAttempts = 5;
    int reconnectionDelayMs = 1000;
    int reconnectionDelayMaxMs = 5000;
    // Limit of one connect attempt, from the first byte to the namespace's acknowledgement.
    int timeoutMs = 20'000;
    // Extra certificate authorities (PEM file); the system's store when empty.
    std::string caFile;
  };
  using Handler = std::function<void(const nlohmann::json& args)>;

  // Throws std::invalid_argument for a URL it cannot speak to.
  explicit SocketIoClient(Options options);
  ~SocketIoClient();  // closes without a "disconnect" event and joins the thread
  SocketIoClient(const SocketIoClient&) = delete;
  SocketIoClient& operator=(const SocketIoClient&) = delete;

  void On(const std::string& event, Handler handler);
  void Open();
  // Leaves the server; a connected client hears "disconnect" ["io client disconnect"] at once.
  void Close();
  // args is an array (anything else goes as its only element). With an acknowledgement handler the
  // server's answer reaches it once; answers outstanding when the connection drops never come.
  void Emit(const std::string& event, const nlohmann::json& args, Handler ack = {});

  // As the main thread has heard it.
  bool IsOpen() const;
  // Reconnection attempts made since the last connect.
  int ReconnectionAttempts() const;

  struct Shared;
  struct Worker;

 private:
  std::shared_ptr<Shared> shared_;
  std::unique_ptr<Worker> worker_;
};

}  // namespace platform
