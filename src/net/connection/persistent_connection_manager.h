#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/base/qf_model.h"
#include "core/time/persistent_connection.h"
#include "net/web_request_channel.h"
#include "platform/scene/handle.h"
#include "platform/tween/tween.h"

namespace platform {
class HttpTransfer;
class SocketIoClient;
}  // namespace platform

namespace Quenfold {

class PersistentConnectionQFModule;
namespace LostConnection {
class LostConnectionModalWithBackground;
}

// The one Socket.IO connection of the run: API calls with their queue and local time-outs, the
// server time from connection tests, rooms and the kick, and when the lost-connection popup shows
// and whether it says the servers or the internet are down.
class PersistentConnectionManager : public IPersistentConnectionManager, public QFModel {
 public:
  using WebRequestResponse = IPersistentConnectionManager::WebRequestResponse;
  struct WebRequestData {
    std::string url;  // the request path
    nlohmann::json emitParams;
    WebRequestResponse onSuccess;
    WebRequestResponse onFail;
    float timeout = 0;  // milliseconds; 0 or less: no local limit
    platform::Tween timeoutSequence;
    std::string ToString() const { return "WebRequest " + url; }
  };

  explicit PersistentConnectionManager(PersistentConnectionQFModule& module);
  ~PersistentConnectionManager() override;

  PersistentConnectionStatus GetCurrentStatus() const override;
  std::int64_t GetServerTimestampOffset() const override { return serverTimestampOffset; }
  void Connect() override;
  void OnConnected() override;
  void OnDisconnected() override;
  void JoinRoom(const std::string& roomId, std::function<void(bool joined)> callback) override;
  void LeaveRoom(const std::string& roomId) override;
  void WebRequest(const std::string& url, const StringDictionary& parameters, WebRequestResponse onSuccess,
                  WebRequestResponse onFail, float timeout) override;
  void Destroy() override;

  void Reconnect();
  void Disconnect();
  void TestSocketConnectionEvent(const std::string& eventName);
  void ShowLostConnectionModal(bool serversDown);
  void HideLostConnectionModal();

  // "wss://<socket_io_url>[:443]/socket.io/?game=<bundle>&thread=<room>".
  std::string SocketUrl() const;
  bool LostConnectionModalShowing() const { return lostConnectionModalShowing; }
  LostConnection::LostConnectionModalWithBackground* LostConnectionPopup() const;

  // The outside address whose empty success says the internet is reachable; a deployment setting.
  static std::string& ConnectivityCheckUrl();

 private:
  void CreateClient();
  void DropClient();
  void AtConnectionTestAck(const nlohmann::json& args);
  void SendConnectionTestCompleteEvent(WebRequestStatus status);
  void Ping3rdPartyServer(std::function<void(const std::optional<std::string>& answer)> then);
  void Send(const std::shared_ptr<WebRequestData>& call);
  void AtAnswer(const std::shared_ptr<WebRequestData>& call, const nlohmann::json& args);
  void CheckQueuedEvents();
  void StartQueuePump();
  void AtSocketError(const nlohmann::json& args);
  void AtReconnectFailed();
  void ShowLostConnectionAtResume();
  void AtSplashFinished();
  void AtServerUpdate(const nlohmann::json& args);
  void TestSocketConnectionAtJoinRoom(std::function<void(bool)> callback, const std::string& roomId);
  void ReportLoad(bool success);
  // Runs work from a socket event, answer, timer or the pump; what it raises is logged.
  void Guarded(const char* where, const std::function<void()>& work);
  static void Fail(const std::shared_ptr<WebRequestData>& call, const std::optional<std::string>& error, int status,
                   const std::optional<std::string>& body);
  bool SocketOpen() const;
  bool ModuleEnabled() const;
  float ResponseSeconds() const;

  PersistentConnectionQFModule* module;
  int roomId = 1;
  std::unique_ptr<platform::SocketIoClient> socket;
  platform::Tween connectionTestTimer;
  platform::Tween disconnectAtResumeTimer;
  platform::Tween splashTimer;
  platform::Tween joinRoomTestTimer;
  platform::Tween queuePump;
  platform::Tween loadTimer;
  bool eventReceived = false;
  bool joinRoomEventReceived = false;
  bool lostConnectionModalShowing = false;
  bool applicationResumed = false;
  bool disconnectingBecauseLeavingRoom = false;
  bool loadReported = false;
  std::int64_t connectionTestStartTime = 0;  // Unix milliseconds
  std::int64_t serverTimestampOffset = 0;
  platform::Handle<LostConnection::LostConnectionModalWithBackground> lostConnectionPopup;
  std::list<std::shared_ptr<WebRequestData>> webRequestQueue;
  std::list<std::shared_ptr<WebRequestData>> runningWebRequests;
  std::vector<std::weak_ptr<platform::HttpTransfer>> reachabilityChecks;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Quenfold
