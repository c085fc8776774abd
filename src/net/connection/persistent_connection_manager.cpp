/*
 * Keeps one Socket.IO client open and runs API calls, connection tests, room joins and the
 * lost-connection popup over it. Bus events, socket events and timers drive the work, and most of
 * it passes through Guarded, so an exception ends in the log. A call goes out at once on an open
 * socket or waits in a queue that a repeating pump empties; while it runs it sits in a list, and
 * leaving that list decides who answers it. Connection tests measure the answer time, bring the
 * server time and settle the first load result. A failed test or a disconnect leads to an outside
 * reachability check, whose result picks the popup's text.
 */
#include "net/connection/persistent_connection_manager.h"

#include <exception>
#include <utility>

#include "core/app/qf_module_manager_async.h"
#include "core/bus/application_channel.h"
#include "core/bus/event_bus.h"
#include "core/config/config_base_urls.h"
#include "core/config/config_main.h"
#include "core/config/config_manager.h"
#include "core/config/config_urls.h"
#include "core/util/invariant_text.h"
#include "core/util/logger.h"
#include "navigation/core/slot_channel.h"
#include "navigation/screens/screen_templates.h"
#include "navigation/screens/splash_screen_loader_channel.h"
#include "net/connection/lost_connection_modal_with_background.h"
#include "net/connection/socket_answer.h"
#include "net/persistent_connection_channel.h"
#include "net/persistent_connection_qf_module.h"
#include "platform/frame/clock.h"
#include "platform/net/http_client.h"
#include "platform/net/socket_io_client.h"
#include "platform/scene/scene_object.h"

namespace Quenfold {

namespace {

using IoJson = nlohmann::json;
using Channel = PersistentConnectionChannel;

// The host of a URL ("https://api.example:8443/x" gives "api.example:8443").
std::string HostOf(const std::string& url) {
  std::size_t start = url.find("://");
  // Text without "://" is read from its first character, so "api.example/x" still gives
  // "api.example".
  start = start == std::string::npos ? 0 : start + 3;
  const std::size_t end = url.find_first_of("/?#", start);
  return url.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// The path and query of a URL, without leading and trailing "/".
std::string PathOf(const std::string& url) {
  std::size_t start = url.find("://");
  start = start == std::string::npos ? 0 : start + 3;
  const std::size_t slash = url.find_first_of("/?", start);
  std::string path = slash == std::string::npos ? std::string() : url.substr(slash);
  const std::size_t first = path.find_first_not_of('/');
  if (first == std::string::npos) return {};
  const std::size_t last = path.find_last_not_of('/');
  return path.substr(first, last - first + 1);
}

}  // namespace

// Handed out by reference, so assigning to it changes the address for later checks; each check
// reads it when it sends.
std::string& PersistentConnectionManager::ConnectivityCheckUrl() {
  static std::string url = "https://connectivitycheck.gstatic.com/generate_204";
  return url;
}

// The listeners capture this and are registered under it as key, which lets the destructor remove
// them in one call.
PersistentConnectionManager::PersistentConnectionManager(PersistentConnectionQFModule& module) : module(&module) {
  auto&& bus = EventBus::Instance();
  bus.AddListener<Channel::Reconnect>(this, [this](Channel::Reconnect&) { Guarded("Reconnect", [this] { Reconnect(); }); });
  bus.AddListener<Channel::Connect>(this, [this](Channel::Connect&) { Guarded("Connect", [this] { Connect(); }); });
  bus.AddListener<Channel::Disconnect>(this, [this](Channel::Disconnect&) { Guarded("Disconnect", [this] { Disconnect(); }); });
  bus.AddListener<Channel::SendWWWRequestEvent>(this, [this](Channel::SendWWWRequestEvent& e) {
    Guarded("SendWWWRequestEvent", [this, name = e.eventName] { TestSocketConnectionEvent(name); });
  });
  bus.AddListener<SplashScreenLoaderChannel::SplashScreenLoaderFinished>(
      this, [this](auto&) { Guarded("SplashScreenLoaderFinished", [this] { AtSplashFinished(); }); });
  bus.AddListener<ApplicationChannel::ApplicationResumed>(this, [this](auto&) {
    Guarded("ApplicationResumed", [this] {
      // If a test is already running, the call below returns early and this true lets that test
      // end as passed. Otherwise the new test sets it back to false and has to earn it.
      eventReceived = true;
      applicationResumed = true;
      TestSocketConnectionEvent("ApplicationResumed");
    });
  });
}

PersistentConnectionManager::~PersistentConnectionManager() {
  // Listeners, timers and socket handlers hold a bare this, so they are all taken down here before
  // the members go.
  EventBus::Instance().RemoveAllListeners(this);
  for (platform::Tween* timer :
       {&connectionTestTimer, &disconnectAtResumeTimer, &splashTimer, &joinRoomTestTimer, &queuePump, &loadTimer}) {
    if (timer->IsActive()) timer->Kill();
  }
  socket.reset();
  for (const auto& weak : reachabilityChecks) {
    if (auto transfer = weak.lock()) transfer->Cancel();
  }
}

// Runs work before it returns, which is why callers may capture arguments and locals by reference.
// Exceptions not derived from std::exception pass through.
void PersistentConnectionManager::Guarded(const char* where, const std::function<void()>& work) {
  try {
    work();
  } catch (const std::exception& e) {
    Logger::Error(std::string("PersistentConnectionManager ") + where + ": " + e.what());
  }
}

bool PersistentConnectionManager::ModuleEnabled() const { return module != nullptr && module->enabled.AsBool(); }

// This setting is in seconds and goes to DelayedCall unscaled, unlike the socket_timeout and
// reconnection delay settings, which are in milliseconds and divided by 1000 where a timer needs
// them.
float PersistentConnectionManager::ResponseSeconds() const {
  return static_cast<float>(module->socket_event_max_response_time.AsInt());
}

bool PersistentConnectionManager::SocketOpen() const { return socket && socket->IsOpen(); }

PersistentConnectionStatus PersistentConnectionManager::GetCurrentStatus() const {
  return SocketOpen() ? PersistentConnectionStatus::Connected : PersistentConnectionStatus::Disconnected;
}

std::string PersistentConnectionManager::SocketUrl() const {
  std::string host = module->SocketHost();
  // A host that brings its own port keeps it: "io.example:8443" stays as it is, "io.example"
  // becomes "io.example:443".
  if (host.find(':') == std::string::npos) host += ":443";
  return "wss://" + host + "/socket.io/?game=" + InvariantText::ToLower(ConfigManager::ConfigMain().configBundle()) +
         "&thread=" + std::to_string(roomId);
}

// The first result wins and later ones are dropped, so reconnects and later tests can report
// freely without changing how the start ended.
void PersistentConnectionManager::ReportLoad(bool success) {
  if (loadReported) return;
  loadReported = true;
  if (loadTimer.IsActive()) loadTimer.Kill();
  FireInitFinished(success);
}

// --- connection

void PersistentConnectionManager::CreateClient() {
  // Address and options are read once per client. Changed settings take effect after DropClient,
  // when the next Connect builds a new one.
  platform::SocketIoClient::Options options;
  options.url = SocketUrl();
  options.autoConnect = module->socket_auto_connect.AsBool();
  options.reconnection = module->socket_reconnection.AsBool();
  options.reconnectionAttempts = module->socket_max_reconnection_attempts.AsInt();
  options.reconnectionDelayMs = module->socket_reconnection_delay.AsInt();
  options.reconnectionDelayMaxMs = module->socket_reconnection_delay_max.AsInt();
  options.timeoutMs = module->socket_timeout.AsInt();
  // The socket uses the same certificate file as the HTTP client, so both are set up in one place.
  options.caFile = platform::HttpClient::Instance().GetSettings().caFile;
  socket = std::make_unique<platform::SocketIoClient>(options);
  socket->On("connect", [this](const IoJson&) { Guarded("connect", [this] { OnConnected(); }); });
  socket->On("disconnect", [this](const IoJson&) { Guarded("disconnect", [this] { OnDisconnected(); }); });
  socket->On("error", [this](const IoJson& args) { Guarded("error", [this, &args] { AtSocketError(args); }); });
  socket->On("reconnect_failed", [this](const IoJson&) { Guarded("reconnect_failed", [this] { AtReconnectFailed(); }); });
  socket->On("server_update", [this](const IoJson& args) { Guarded("server_update", [this, &args] { AtServerUpdate(args); }); });
}

void PersistentConnectionManager::DropClient() {
  if (!socket) return;
  // Close may report the disconnect, whose handling must still see the client.
  socket->Close();
  // With the pointer null, SocketOpen is false and the next Connect creates a client instead of
  // reopening this one.
  socket.reset();
}

void PersistentConnectionManager::Connect() {
  if (!ModuleEnabled()) {
    Logger::Info("PersistentConnection module is null or disabled!");
    return;
  }
  if (module->SocketHost().empty()) {
    // No socket server in this build: the game plays offline.
    ReportLoad(true);
    return;
  }
  // A closed client is kept and reopened; a new one is made only when there is none.
  if (!socket) CreateClient();
  if (socket->IsOpen()) return;
  socket->Open();
  if (!loadReported && !loadTimer.IsActive()) {
    // The first connect may never answer; the start waits for it only so long.
    const float limit = module->socket_timeout.AsInt() / 1000.0f + ResponseSeconds();
    // With a socket_timeout of 20000 and a response time of 5, the limit is 20 + 5 = 25 seconds:
    // time to connect, then time for the first test's answer. ReportLoad kills this timer when a
    // result comes earlier.
    loadTimer = DelayedCall(limit, [this] { Guarded("load", [this] { ReportLoad(false); }); });
  }
}

void PersistentConnectionManager::Reconnect() {
  if (!ModuleEnabled()) {
    Logger::Info("PersistentConnection module is null or disabled!");
    return;
  }
  // A client that has used up its attempts is replaced. With a maximum of 5, one that has made 3
  // is kept and just opened again.
  if (socket && socket->ReconnectionAttempts() >= module->socket_max_reconnection_attempts.AsInt()) DropClient();
  Connect();
}

void PersistentConnectionManager::Disconnect() {
  // With no client there is nothing to close that could report a disconnect, so the handling is
  // called directly; waiting calls are still failed and the event still goes out.
  if (!socket) {
    OnDisconnected();
    return;
  }
  DropClient();
}

// Leaves by dropping the whole connection and opening a new one. The flag must be set before the
// drop, because OnDisconnected reads it to skip the popup; pending calls are cancelled all the
// same.
void PersistentConnectionManager::LeaveRoom(const std::string&) {
  disconnectingBecauseLeavingRoom = true;
  DropClient();
  Connect();
}

void PersistentConnectionManager::Destroy() {
  Logger::Info("PersistentConnectionManager deconstructor!");
  if (socket) socket.reset();  // no disconnect handling while the app closes
  // A different manager that has become the instance meanwhile is left in place.
  if (InstanceOrNull() == this) SetInstance(nullptr);
}

void PersistentConnectionManager::OnConnected() {
  // The connection is back, so the resume and leaving-room states end here, and the two timers
  // that would have led to a popup are stopped below.
  applicationResumed = false;
  EventBus::Instance().Publish(Channel::OnConnectRequestFinished(true, false));
  disconnectingBecauseLeavingRoom = false;
  if (disconnectAtResumeTimer.IsActive()) disconnectAtResumeTimer.Kill();
  if (splashTimer.IsActive()) splashTimer.Kill();
  if (SocketOpen()) {
    connectionTestStartTime = platform::Clock::UnixNowMilliseconds();
    // This first test has no timer of its own; during the start, loadTimer bounds the wait. Its
    // answer brings the server time and reports the load.
    socket->Emit("connection_test", IoJson::array(), [this](const IoJson& args) {
      Guarded("connection_test", [this, &args] { AtConnectionTestAck(args); });
    });
  } else {
    Logger::Info("Received an OnConnected with disconnected socket!");
  }
  StartQueuePump();
}

// Handles the answer to both kinds of test, the one sent on connecting and the one with a
// deadline.
void PersistentConnectionManager::AtConnectionTestAck(const IoJson& args) {
  eventReceived = true;
  if (connectionTestTimer.IsActive()) {
    // Completing the timer runs its callback early, and with eventReceived already true the test
    // counts as passed. The member is cleared first, so whatever that callback sets off can start
    // a new test.
    platform::Tween timer = connectionTestTimer;
    connectionTestTimer = {};
    timer.Complete();
  }
  // An empty answer proves the connection works but carries no time: the offset stays and no
  // result is published.
  if (args.empty()) return;
  std::int64_t serverTime = 0;
  if (args[0].is_number_integer()) {
    serverTime = args[0].get<std::int64_t>();
  } else if (args[0].is_number_float() || args[0].is_string()) {
    try {
      // A string is read up to its first non-digit, so "1700000000.5" gives 1700000000, while
      // "abc" throws and fails the load. A float loses its fraction.
      serverTime = args[0].is_string() ? std::stoll(args[0].get<std::string>()) : static_cast<std::int64_t>(args[0].get<double>());
    } catch (const std::exception& e) {
      Logger::Error(std::string("Connection test answer: ") + e.what());
      ReportLoad(false);
      return;
    }
  } else {
    Logger::Error("Connection test answer is not a time: " + args[0].dump());
    ReportLoad(false);
    return;
  }
  // Local minus server time: a device at 1010 with the server at 1000 gives 10, which a reader
  // subtracts from the device time.
  serverTimestampOffset = platform::Clock::UnixNow() - serverTime;
  EventBus::Instance().Publish(Channel::ReceivedServerTimeStamp(serverTime));
  SendConnectionTestCompleteEvent(WebRequestStatus::Success);
}

// The duration runs from the latest sent test, since both senders set connectionTestStartTime:
// sent at 1000 and ended at 1085 gives 85 ms.
void PersistentConnectionManager::SendConnectionTestCompleteEvent(WebRequestStatus status) {
  EventBus::Instance().Publish(WebRequestChannel::WebRequestComplete(
      platform::Clock::UnixNowMilliseconds() - connectionTestStartTime, SocketUrl(), status));
  ReportLoad(status == WebRequestStatus::Success);
}

// Checks that the connection still answers within ResponseSeconds. The timer doubles as the marker
// of a running test, so a second request during one is ignored. The client has to exist but need
// not be open.
void PersistentConnectionManager::TestSocketConnectionEvent(const std::string&) {
  if (!socket || !ModuleEnabled() || connectionTestTimer.IsActive()) return;
  eventReceived = false;
  connectionTestStartTime = platform::Clock::UnixNowMilliseconds();
  socket->Emit("connection_test", IoJson::array(), [this](const IoJson& args) {
    Guarded("connection_test", [this, &args] { AtConnectionTestAck(args); });
  });
  connectionTestTimer = DelayedCall(ResponseSeconds(), [this] {
    Guarded("connection test timer", [this] {
      // Cleared before the outcome is handled, so that the steps below may start another test.
      connectionTestTimer = {};
      if (eventReceived) {
        eventReceived = false;
        if (lostConnectionModalShowing) {
          Logger::Info("HideLostConnectionModal since connection OK after TEST");
          HideLostConnectionModal();
        }
        return;
      }
      Ping3rdPartyServer([this](const std::optional<std::string>& answer) {
        // The order matters: closing may run OnDisconnected, which reads applicationResumed, and
        // ShowLostConnectionAtResume clears that flag. Connect comes last and builds a new client
        // whether or not the outside address answered.
        DropClient();
        ShowLostConnectionAtResume();
        Connect();
        if (!answer) Logger::Info("TestSocketConnectionEvent connection 3rdParty FAIL!");
      });
      // The time-out is published, and the load reported as failed, without waiting for the
      // reachability check.
      SendConnectionTestCompleteEvent(WebRequestStatus::TimeOut);
    });
  });
}

// Passes "200" to then for a 2xx status and nullopt for another status, an error or the time
// limit, so a 204 counts as reachable and a 302 does not. The request and the limit timer race,
// and the first to finish gives the one answer.
void PersistentConnectionManager::Ping3rdPartyServer(std::function<void(const std::optional<std::string>&)> then) {
  struct Check {
    std::shared_ptr<platform::HttpTransfer> transfer;
    platform::Tween limit;
    bool answered = false;
  };
  auto check = std::make_shared<Check>();
  // The HTTP answer may come after the manager is gone.
  auto answer = [this, alive = std::weak_ptr<int>(alive_), check, then](const std::optional<std::string>& result) {
    // The alive token is tested before this is touched below; it expires together with the
    // manager.
    if (check->answered || alive.expired()) return;
    // Set before the cancel, so a callback that Cancel triggers finds the check already answered
    // and stops.
    check->answered = true;
    if (check->limit.IsActive()) check->limit.Kill();
    if (check->transfer) check->transfer->Cancel();
    Guarded("reachability", [&] { then(result); });
  };
  platform::HttpRequest request;
  request.method = platform::HttpRequest::Method::Get;
  request.url = ConnectivityCheckUrl();
  check->transfer = platform::HttpClient::Instance().Send(request, [answer](const platform::HttpResponse& response) {
    if (!response.Completed() || response.statusCode < 200 || response.statusCode >= 300) {
      if (!response.aborted) Logger::Info("3rd party request error = " + (response.error.empty() ? std::to_string(response.statusCode) : response.error));
      answer(std::nullopt);
      return;
    }
    answer(std::string("200"));
  });
  // Weak entries keep no transfer alive; they let the destructor cancel the ones still under way.
  // Finished ones are swept out with each new check.
  reachabilityChecks.push_back(check->transfer);
  std::erase_if(reachabilityChecks, [](const auto& weak) { return weak.expired(); });
  check->limit = DelayedCall(module->socket_reconnection_delay_max.AsInt() / 1000.0f, [answer] { answer(std::nullopt); });
}

// --- API calls

void PersistentConnectionManager::WebRequest(const std::string& url, const StringDictionary& parameters,
                                             WebRequestResponse onSuccess, WebRequestResponse onFail, float timeout) {
  const std::string apiHost = HostOf(ConfigManager::ConfigUrls().Qfapi_base());
  // Hosts are compared as text with their port, so "api.example" and "api.example:443" do not
  // match. The exception goes to the caller, and onFail is not called.
  if (apiHost.empty() || HostOf(url) != apiHost) throw Exception("WebSocket calls only support sapi endpoints! " + url);
  auto call = std::make_shared<WebRequestData>();
  call->url = PathOf(url);
  IoJson data = IoJson::object();
  for (const auto& [key, value] : parameters) data[key] = value;
  call->emitParams = IoJson{{"request", call->url}, {"data", std::move(data)}};
  call->onSuccess = std::move(onSuccess);
  call->onFail = std::move(onFail);
  call->timeout = timeout;
  if (SocketOpen()) {
    Send(call);
  } else {
    Logger::Info("Trying to make a call before socket is open! Adding " + url + " to queue!");
    // The local time-out starts in Send, so time spent in the queue does not count towards it.
    webRequestQueue.push_back(std::move(call));
  }
}

// Picks the event name from the configured environment, taking staging when no base URLs are set.
// An unsupported type throws before the call is registered; for a queued call CheckQueuedEvents
// turns that into a failure answer.
void PersistentConnectionManager::Send(const std::shared_ptr<WebRequestData>& call) {
  ConfigBaseUrls* urls = ConfigManager::ConfigUrls().configBaseUrls();
  const ConfigUrlsType type = urls ? urls->configType : ConfigUrlsType::Staging;
  std::string event;
  switch (type) {
    case ConfigUrlsType::Production: event = "api/request"; break;
    case ConfigUrlsType::Staging: event = "staging-api/request"; break;
    default: throw NotImplementedException();
  }
  if (call->timeout > 0) {
    // The timer is stored inside the call, so a strong pointer here would make the call keep
    // itself alive. A timeout of 1500 becomes 1.5 seconds.
    std::weak_ptr<WebRequestData> weak = call;
    call->timeoutSequence = DelayedCall(call->timeout / 1000.0f, [this, weak] {
      auto timed = weak.lock();
      if (!timed) return;
      Guarded("time-out", [&] {
        timed->timeoutSequence = {};
        // Removed before the failure is handed out, so a late socket answer or a disconnect finds
        // nothing left to answer.
        runningWebRequests.remove(timed);
        Fail(timed, "Request time out after " + std::to_string(static_cast<long long>(timed->timeout)) + "ms", 408,
             std::string("Local Time Out"));
      });
    });
  }
  // Registered before the emit, because AtAnswer accepts only calls it finds in this list.
  runningWebRequests.push_back(call);
  socket->Emit(event, IoJson::array({call->emitParams, "empty"}), [this, call](const IoJson& args) {
    Guarded("api answer", [&] { AtAnswer(call, args); });
  });
}

void PersistentConnectionManager::Fail(const std::shared_ptr<WebRequestData>& call, const std::optional<std::string>& error,
                                       int status, const std::optional<std::string>& body) {
  if (call->onFail) call->onFail(error, status, body);
}

void PersistentConnectionManager::AtAnswer(const std::shared_ptr<WebRequestData>& call, const IoJson& args) {
  auto running = std::find(runningWebRequests.begin(), runningWebRequests.end(), call);
  // The call was already answered by its time-out or by a disconnect, so this late answer is only
  // logged.
  if (running == runningWebRequests.end()) {
    Logger::Info(call->url + " Request timed out!");
    return;
  }
  if (call->timeoutSequence.IsActive()) call->timeoutSequence.Kill();
  // Taken off the list before the callbacks run; a disconnect set off by one of them cannot fail
  // this call a second time.
  runningWebRequests.erase(running);
  const SocketAnswer answer = ReadSocketAnswer(args);
  if (answer.missing) {
    Logger::Info("Missing response from websocket server!");
    Fail(call, std::string("Missing response from websocket server!"), 500, std::nullopt);
    return;
  }
  if (answer.Succeeded()) {
    if (call->onSuccess) call->onSuccess(answer.error, answer.statusCode, answer.body);
  } else {
    Fail(call, answer.error, answer.statusCode, answer.body);
  }
}

void PersistentConnectionManager::StartQueuePump() {
  // One of the two chained timers is normally active, so calls from OnConnected and OnDisconnected
  // do not restart the pump or hurry it.
  if (queuePump.IsActive()) return;
  // At once (next frame), then every second, for the manager's life.
  queuePump = DelayedCall(0.0f, [this] {
    queuePump = {};
    CheckQueuedEvents();
    queuePump = DelayedCall(1.0f, [this] {
      queuePump = {};
      StartQueuePump();
    });
  });
}

void PersistentConnectionManager::CheckQueuedEvents() {
  auto queued = std::move(webRequestQueue);
  // The waiting calls were moved out first, so a request made from a callback lands in the emptied
  // queue and is handled in the next round.
  webRequestQueue.clear();
  for (const auto& call : queued) {
    Guarded("queue", [&] {
      // Asked anew for each call, since a callback may have closed the socket. Calls are not held
      // back for a later connection: once the pump runs, a closed socket fails them with 408.
      if (!SocketOpen()) {
        Fail(call, std::string("Request cancelled"), 408, std::string("Socket not connected"));
        return;
      }
      try {
        Send(call);
      } catch (const std::exception& e) {
        // A call that cannot go out still gets its one answer.
        runningWebRequests.remove(call);
        // Send may throw after starting the time-out, which would otherwise answer the call a
        // second time.
        if (call->timeoutSequence.IsActive()) call->timeoutSequence.Kill();
        Fail(call, std::string(e.what()), 500, std::nullopt);
      }
    });
  }
}

// --- losing the connection

void PersistentConnectionManager::OnDisconnected() {
  if (!disconnectingBecauseLeavingRoom) {
    if (applicationResumed) {
      Logger::Info("Application disconnected at resume");
      if (!disconnectAtResumeTimer.IsActive()) {
        // After a resume the connection gets ResponseSeconds to come back before the reachability
        // check starts. OnConnected kills this timer.
        disconnectAtResumeTimer = DelayedCall(ResponseSeconds(), [this] {
          Guarded("disconnect at resume", [this] {
            disconnectAtResumeTimer = {};
            if (SocketOpen()) return;
            Ping3rdPartyServer([this](const std::optional<std::string>& answer) {
              // Asked again because the socket may have reconnected while the check was under way.
              if (!SocketOpen()) ShowLostConnectionModal(answer.has_value());
            });
          });
        });
      }
    } else {
      Ping3rdPartyServer([this](const std::optional<std::string>& answer) { ShowLostConnectionModal(answer.has_value()); });
    }
  }
  EventBus::Instance().Publish(Channel::OnDisconnected());
  // Both lists are emptied before any callback runs, so requests made from onFail go into fresh
  // lists and are not cancelled in this pass.
  auto running = std::move(runningWebRequests);
  runningWebRequests.clear();
  auto queued = std::move(webRequestQueue);
  webRequestQueue.clear();
  for (auto* list : {&running, &queued}) {
    for (const auto& call : *list) {
      if (call->timeoutSequence.IsActive()) call->timeoutSequence.Kill();
      Guarded("disconnect", [&] { Fail(call, std::string("Request cancelled"), 408, std::string("Socket disconnected")); });
    }
  }
  // Keeps the pump going while offline, so calls made from now on also get an answer.
  StartQueuePump();
}

void PersistentConnectionManager::AtSocketError(const IoJson& args) {
  std::string text = "Socket error: ";
  for (const IoJson& arg : args) text += (arg.is_string() ? arg.get<std::string>() : arg.dump()) + " ";
  Logger::Info(text);
  // Errors on an open socket are only logged.
  if (!socket || socket->IsOpen()) return;
  // The added 1 counts the attempt that is failing now: with a maximum of 5, giving up starts when
  // 4 are on record.
  if (socket->ReconnectionAttempts() + 1 >= module->socket_max_reconnection_attempts.AsInt()) {
    // Cleared so that OnDisconnected checks reachability at once instead of granting the wait
    // after a resume.
    applicationResumed = false;
    ReportLoad(false);
    OnDisconnected();
  }
}

void PersistentConnectionManager::AtReconnectFailed() {
  EventBus::Instance().Publish(Channel::OnConnectRequestFinished(false, false));
  ReportLoad(false);
  ShowLostConnectionAtResume();
  // Leaving a room ends here too when the new connection never came; otherwise later disconnects
  // would stay without a popup.
  disconnectingBecauseLeavingRoom = false;
}

void PersistentConnectionManager::ShowLostConnectionAtResume() {
  if (!applicationResumed) return;
  // Clearing the flag limits this to once per resume, and it must happen before the check answers,
  // because ShowLostConnectionModal returns while the flag is set.
  applicationResumed = false;
  Ping3rdPartyServer([this](const std::optional<std::string>& answer) { ShowLostConnectionModal(answer.has_value()); });
}

void PersistentConnectionManager::AtSplashFinished() {
  bool anyFailed = false;
  // Only the asynchronous module manager can tell of failed loads; with another kind anyFailed
  // stays false and the socket alone decides.
  if (auto* async = dynamic_cast<QFModuleManagerAsync*>(&ModuleManager())) anyFailed = async->DidFailAnyModuleLoad();
  if (SocketOpen() && !anyFailed) return;
  if (module->SocketHost().empty()) return;  // offline by design: nothing was lost
  if (splashTimer.IsActive()) splashTimer.Kill();
  splashTimer = DelayedCall(static_cast<float>(module->socket_event_max_response_time_after_splash.AsInt()), [this, anyFailed] {
    Guarded("splash", [this, anyFailed] {
      splashTimer = {};
      Ping3rdPartyServer([this, anyFailed](const std::optional<std::string>& answer) {
        // A failed module load shows the popup even with an open socket; a missing connection is
        // judged again after the wait.
        if (!SocketOpen() || anyFailed) ShowLostConnectionModal(answer.has_value());
      });
    });
  });
}

// --- the popup

LostConnection::LostConnectionModalWithBackground* PersistentConnectionManager::LostConnectionPopup() const {
  return lostConnectionPopup.Get();
}

// serversDown is true when the outside address answered: the internet works, so the fault is on
// the server side.
void PersistentConnectionManager::ShowLostConnectionModal(bool serversDown) {
  if (!module->popup_enabled.AsBool()) return;
  if (lostConnectionModalShowing) {
    // A popup already on screen is not shown again; the result of a new check is published for
    // listeners instead.
    Ping3rdPartyServer([](const std::optional<std::string>& answer) {
      EventBus::Instance().Publish(Channel::OnConnectRequestFinished(false, answer.has_value()));
    });
    return;
  }
  if (applicationResumed) return;
  // Set before the popup exists, so another call made while it is being attached takes the branch
  // above.
  lostConnectionModalShowing = true;
  Logger::Info(std::string("Lost connection popup shown: ") + (serversDown ? "servers down" : "no connection"));
  if (LostConnection::LostConnectionModalWithBackground* popup = lostConnectionPopup.Get()) {
    popup->GetSceneObject()->SetAsLastSibling();
    popup->ShowModalWithServerStatus(serversDown);
  } else {
    EventBus::Instance().Publish(SlotChannel::ForceAttachGameObject(
        "lost_connection", Navigation::ScreenType::Popup, LostConnection::LostConnectionModalWithBackground::kFeatureSlug,
        LostConnection::LostConnectionModalWithBackground::kResourceSlug, [this, serversDown](platform::SceneObject* made) {
          ScreenTemplates::ResetPlacement(made);
          made->SetAsLastSibling();
          lostConnectionPopup = made->GetComponent<LostConnection::LostConnectionModalWithBackground>();
          LostConnection::LostConnectionModalWithBackground* popup = lostConnectionPopup.Get();
          if (popup == nullptr) return;
          // Set once when the popup is made and kept when it is shown again. Closing through it is
          // what clears the showing flag.
          popup->atModalExit = [this] {
            lostConnectionModalShowing = false;
            Logger::Info("Lost connection popup closed");
            EventBus::Instance().Publish(Channel::OnCloseLostConnectionPopup());
          };
          popup->ShowModalWithServerStatus(serversDown);
        }));
  }
  EventBus::Instance().Publish(Channel::OnShowLostConnectionPopup());
}

void PersistentConnectionManager::HideLostConnectionModal() {
  // Asks the popup to finish and leaves lostConnectionModalShowing alone; that is the exit
  // handler's task.
  if (LostConnection::LostConnectionModalWithBackground* popup = lostConnectionPopup.Get()) popup->Finish();
}

// --- rooms

void PersistentConnectionManager::AtServerUpdate(const IoJson& args) {
  if (!args.is_array() || args.size() != 1) {
    Logger::Info("ServerUpdate got invalid data , null , incorrect length or not string!");
    return;
  }
  const IoJson& update = args[0];
  if (!update.is_object()) return;
  try {
    // The update {"from":"server","action":"device_join","data":{"type":"connect"}} counts as a
    // kick. A missing key makes at() throw, which is caught below and only logged, so updates of
    // another shape are passed over.
    if (update.at("from") == "server" && update.at("action") == "device_join" && update.at("data").at("type") == "connect")
      EventBus::Instance().Publish(Channel::KickedFromRoom());
  } catch (const IoJson::exception& e) {
    Logger::DebugException(e);
  }
}

// A join needs an open socket and then a passed connection test; without the socket the callback
// gets false at once.
void PersistentConnectionManager::JoinRoom(const std::string& roomId, std::function<void(bool)> callback) {
  if (!SocketOpen()) {
    if (callback) callback(false);
    return;
  }
  TestSocketConnectionAtJoinRoom(std::move(callback), roomId);
}

void PersistentConnectionManager::TestSocketConnectionAtJoinRoom(std::function<void(bool)> callback,
                                                                 const std::string& roomId) {
  if (!ModuleEnabled() || !socket) {
    if (callback) callback(false);
    return;
  }
  if (joinRoomTestTimer.IsActive()) return;
  joinRoomEventReceived = false;
  socket->Emit("connection_test", IoJson::array(), [this](const IoJson&) {
    joinRoomEventReceived = true;
    // An answer ends the wait early, and the timer's callback then does the join.
    if (joinRoomTestTimer.IsActive()) joinRoomTestTimer.Complete();
  });
  joinRoomTestTimer = DelayedCall(ResponseSeconds(), [this, callback = std::move(callback), roomId] {
    Guarded("join test", [&] {
      const bool joined = joinRoomEventReceived;
      joinRoomEventReceived = false;
      // State is reset before the callback runs, so the callback may ask for another join.
      joinRoomTestTimer = {};
      if (joined && socket) socket->Emit("device_join", IoJson::array({roomId}));
      // True means the test was answered and the join request sent; no reply to device_join is
      // awaited.
      if (callback) callback(joined);
      // The failed join test is followed by the general one, which replaces the client if it fails
      // as well.
      if (!joined) TestSocketConnectionEvent("JoinRoom");
    });
  });
}

}  // namespace Quenfold
