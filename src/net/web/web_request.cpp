/*
 * Takes a server call from Execute to one Finish. Start fills the parameters, refuses unusable
 * addresses, registers the request and calls Dispatch, which picks a transport; each Run method
 * gets its data from BeginAttempt. The answer returns through an On method, which ends in Retry,
 * and so Dispatch again, or in Finish. inExecute_ turns immediate failures into posted ones,
 * finished_ blocks a second ending and dropped_ silences late answers. The address table, shared
 * by all requests under liveMutex, holds weak pointers, so pending callbacks and routines keep a
 * request alive.
 */
#include "net/web/web_request.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <exception>
#include <map>
#include <mutex>
#include <regex>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/bus/event_bus.h"
#include "core/config/config_main.h"
#include "core/config/config_manager.h"
#include "core/config/config_version.h"
#include "core/storage/device_utils.h"
#include "core/storage/qf_player_prefs.h"
#include "core/storage/qf_session_id.h"
#include "core/time/persistent_connection.h"
#include "core/util/exceptions.h"
#include "core/util/logger.h"
#include "net/persistent_connection_qf_module.h"
#include "net/web/server_reply.h"
#include "net/web/web_request_encryption.h"
#include "net/web/web_request_qf_module.h"
#include "platform/frame/clock.h"
#include "platform/net/http_client.h"
#include "platform/scene/engine.h"
#include "platform/system/application.h"

#ifndef QF_DEBUG_ACCESS_CODE
#define QF_DEBUG_ACCESS_CODE ""
#endif

namespace Quenfold {
namespace {

// Guards the override below, which DebugAccessCode reads and SetDebugAccessCodeForTests replaces.
std::mutex debugCodeMutex;
std::optional<std::string>& DebugCodeOverride() {
  static std::optional<std::string> code;
  return code;
}

// The requests under way, by address, oldest first.
std::mutex liveMutex;
// Weak pointers, so being listed does not prolong a request's life; expired entries are swept by
// TrackAddress and ForgetAddress.
std::map<std::string, std::deque<std::weak_ptr<WebRequest>>>& LiveByAddress() {
  static std::map<std::string, std::deque<std::weak_ptr<WebRequest>>> live;
  return live;
}

WebRequest::StatusCodes StatusFor(int code) {
  if (code == 200 || code == 201) return WebRequest::StatusCodes::OK;
  if (code == 304) return WebRequest::StatusCodes::NOT_MODIFIED;
  return WebRequest::StatusCodes::ERROR;
}

bool IsUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

// Works byte by byte, so a multi-byte character gives several escapes: a space becomes %20 and the
// UTF-8 bytes C3 A9 become %C3%A9. The loop variable is unsigned because a negative char would
// index outside kHex.
void PercentEncode(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (unsigned char c : text) {
    if (IsUnreserved(c)) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0x0f];
    }
  }
}

// The code in an engine status line such as "HTTP/1.1 200 OK"; -1 when it does not match.
int CodeFromStatusLine(const std::string& line) {
  static const std::regex pattern(R"(HTTP\/\d+\.\d+ (\d+))");
  std::smatch match;
  if (!std::regex_search(line, match, pattern)) return -1;
  try {
    // The pattern puts no limit on the digits, so a number too large for int throws here and ends
    // as -1.
    return std::stoi(match[1].str());
  } catch (const std::exception&) {
    return -1;
  }
}

// "scheme://host...": an empty address, or a bare path left by an empty base, has no server.
bool NamesAServer(std::string_view url) {
  const std::size_t separator = url.find("://");
  return separator != std::string_view::npos && separator > 0 && separator + 3 < url.size() &&
         url[separator + 3] != '/';
}

}  // namespace

const char* ToString(WebRequest::StatusCodes status) {
  switch (status) {
    case WebRequest::StatusCodes::OK: return "OK";
    case WebRequest::StatusCodes::NOT_MODIFIED: return "NOT_MODIFIED";
    case WebRequest::StatusCodes::ERROR: return "ERROR";
  }
  return "ERROR";
}

std::optional<Json> WebRequest::Result::GetResponseAsJSON() const {
  // An absent or empty response returns before the parser runs, so only text that cannot be read
  // is logged.
  if (!response || response->empty()) return std::nullopt;
  std::string why;
  std::optional<Json> json = ReadServerReply(*response, &why);
  if (!json) Logger::Error("WebRequest response could not be read: " + why);
  return json;
}

// shared_from_this and weak_from_this, used throughout the class, need an object owned by a
// shared_ptr. The constructor is public so that make_shared can reach it, with the private Key
// marking it as reserved for this call.
std::shared_ptr<WebRequest> WebRequest::Create() { return std::make_shared<WebRequest>(Key{}); }

// The override wins, then the environment variable, then the build setting. The override is copied
// while the lock is held, so a concurrent change cannot disturb the returned text.
std::string WebRequest::DebugAccessCode() {
  {
    std::lock_guard lock(debugCodeMutex);
    if (DebugCodeOverride()) return *DebugCodeOverride();
  }
  if (const char* fromEnvironment = std::getenv(kDebugAccessCodeVariable)) return fromEnvironment;
  return QF_DEBUG_ACCESS_CODE;
}

void WebRequest::SetDebugAccessCodeForTests(std::optional<std::string> code) {
  std::lock_guard lock(debugCodeMutex);
  DebugCodeOverride() = std::move(code);
}

// The base is copied unchanged and a "?" is always added when there are parameters, so it has to
// come without a query of its own. An entry q = "a&b" gives "?q=a%26b", which keeps the value from
// splitting into two parameters.
std::string WebRequest::BuildUrl(std::string_view baseUrl, const StringDictionary& parameters) {
  std::string url(baseUrl);
  if (parameters.Empty()) return url;
  url += '?';
  bool first = true;
  for (const auto& [key, value] : parameters) {
    if (!first) url += '&';
    first = false;
    PercentEncode(url, key);
    url += '=';
    PercentEncode(url, value);
  }
  return url;
}

std::string WebRequest::BaseUrlOf(std::string_view url) {
  if (url.empty()) return "null";
  const std::size_t slash = url.rfind('/');
  return slash == std::string_view::npos ? std::string() : std::string(url.substr(0, slash + 1));
}

// The connection module and the request module must both be present and enabled before the
// property is looked at. Dispatch asks again on each attempt, so a retry can take another route
// than the attempt before it.
bool WebRequest::CanExecuteWebSocketRequests() {
  if (platform::Application::IsDebugBuild()) return false;
  PersistentConnectionQFModule* connection = nullptr;
  WebRequestQFModule* module = nullptr;
  try {
    TryGetQFModule(connection);
    TryGetQFModule(module);
  } catch (const InvalidOperationException&) {
    return false;  // no module manager at all: no module either
  }
  if (connection == nullptr || !connection->enabled.AsBool()) return false;
  if (module == nullptr || !module->IsModuleEnabled()) return false;
  const QFModuleProperty& allowed = module->web_socket_requests_enabled;
  // A value other than the default is stored in the preferences before it is used. While the
  // property is at its default, the last stored value decides, and the property itself counts only
  // if nothing was ever stored.
  if (!allowed.IsDefaultValue()) {
    const bool value = allowed.AsBool();
    QFPlayerPrefs::SetPref(webSocketEnabledPPKey, value);
    return value;
  }
  if (QFPlayerPrefs::HasKey(webSocketEnabledPPKey)) return QFPlayerPrefs::GetPref(webSocketEnabledPPKey, true);
  return allowed.AsBool();
}

void WebRequest::AddClientParameters(StringDictionary& paramList) const {
  paramList.Set("client_identifier", ConfigManager::ConfigMain().GetProjectAndPlatform());
  paramList.Set("client_version", ConfigManager::ConfigVersion().GetFullVersion());
  paramList.Set("client_session", QFSessionID::Get());
  paramList.Set("client_device", QFDeviceID::deviceUniqueIdentifier());
  if (platform::Application::IsDebugBuild()) {
    // Sent only when the build or the environment provides one.
    const std::string code = DebugAccessCode();
    if (!code.empty()) paramList.Set("debug", code);
  }
}

void WebRequest::Execute(std::string url, StringDictionary& paramList, WebRequestCallback callbacks,
                         std::optional<Options> options) {
  Start(std::move(url), paramList, std::move(callbacks), nullptr, std::move(options));
}

void WebRequest::Execute(std::string url, StringDictionary& paramList, WebRequestCallback callbacks,
                         const StringDictionary& fakeParams, std::optional<Options> options) {
  Start(std::move(url), paramList, std::move(callbacks), &fakeParams, std::move(options));
}

// Shared body of both Execute overloads; fakeParams is null for the one without fake entries. It
// resets the attempt count and the end flags, then changes the caller's dictionary before copying
// it.
void WebRequest::Start(std::string url, StringDictionary& paramList, WebRequestCallback callbacks,
                       const StringDictionary* fakeParams, std::optional<Options> options) {
  retryAttempts = 1;
  finished_ = false;
  dropped_ = false;
  if (!options || options->addDefaultParams) AddClientParameters(paramList);
  if (fakeParams) {
    for (const auto& [key, value] : *fakeParams) paramList.Set(key, value);
  }
  url_ = std::move(url);
  // Copied after all entries are in place. Attempts and retries work on this copy, because the
  // caller's dictionary may be gone by the time a retry runs.
  params_ = paramList;
  callbacks_ = std::move(callbacks);
  options_ = std::move(options);
  attemptStartMs_ = platform::Clock::UnixNowMilliseconds();

  // Marks the time spent inside Execute. The destructor clears the flag on early returns and on
  // exceptions too; if it stayed set, later failures would be posted and later exceptions rethrown
  // as if a caller were still waiting.
  struct InExecute {
    bool& flag;
    explicit InExecute(bool& f) : flag(f) { flag = true; }
    ~InExecute() { flag = false; }
  } inExecute(inExecute_);

  // An address without a server (no base address configured) could only fail: it fails before
  // the envelope is sealed, so neither the random generator nor the transfer library starts.
  if (!NamesAServer(url_)) {
    Logger::Warn("WebRequest " + url_ + " got no response: the address names no server");
    FailWithoutResponse("The address names no server");
    return;
  }
  // The game's traffic is protected by TLS alone, so release builds speak nothing else.
  if (!platform::Application::IsDebugBuild() && !url_.starts_with("https://")) {
    // Only the part up to the last slash is logged, which leaves the final path segment out.
    Logger::Error("WebRequest refused, the address is not https: " + BaseUrlOf(url_));
    FailWithoutResponse("Only https addresses are allowed");
    return;
  }
  // Refused addresses have returned by now and are not counted. TrackAddress has released
  // liveMutex before Drop runs, so the cancellation happens outside the lock.
  if (std::shared_ptr<WebRequest> oldest = TrackAddress()) oldest->Drop();
  Dispatch();
  // Dispatch has to come first, since the first attempt is what puts the timestamp into params_.
  // When Dispatch throws, the caller's dictionary does not get it.
  if (const std::string* ts = params_.Find(kClientTimestamp)) paramList.TryAdd(kClientTimestamp, *ts);
}

// Sweeps the expired entries of every address first, so that abandoned requests neither count
// against the bound nor leave empty queues behind. With eight requests alive at one address, the
// ninth takes the front one out and joins at the back, so the queue stays at eight. The caller has
// to drop the request it gets back.
std::shared_ptr<WebRequest> WebRequest::TrackAddress() {
  std::lock_guard lock(liveMutex);
  auto& live = LiveByAddress();
  for (auto it = live.begin(); it != live.end();) {
    std::erase_if(it->second, [](const std::weak_ptr<WebRequest>& held) { return held.expired(); });
    it = it->second.empty() ? live.erase(it) : std::next(it);
  }
  std::deque<std::weak_ptr<WebRequest>>& queue = live[url_];
  std::shared_ptr<WebRequest> oldest;
  if (queue.size() >= kMaxPerAddress) {
    // May come out null if the last owner let go after the sweep; Start checks for that.
    oldest = queue.front().lock();
    queue.pop_front();
  }
  queue.push_back(weak_from_this());
  return oldest;
}

void WebRequest::ForgetAddress() {
  std::lock_guard lock(liveMutex);
  auto it = LiveByAddress().find(url_);
  // Normal for a request that was refused before it was tracked, because Finish calls this for
  // those as well.
  if (it == LiveByAddress().end()) return;
  std::erase_if(it->second, [this](const std::weak_ptr<WebRequest>& held) {
    std::shared_ptr<WebRequest> request = held.lock();
    return !request || request.get() == this;
  });
  if (it->second.empty()) LiveByAddress().erase(it);
}

void WebRequest::Drop() {
  if (finished_ || dropped_) return;
  // Set before Cancel, so that an answer set off by the cancellation is ignored by the On methods
  // instead of starting a retry.
  dropped_ = true;
  if (std::shared_ptr<platform::HttpTransfer> transfer = transfer_.lock()) transfer->Cancel();
  Logger::Warn("WebRequest " + url_ + " got no response: " + kDropped);
  // Posted because Drop runs inside the Execute of a newer request, whose caller must not see this
  // request's callback there. The captured pointer keeps the request alive until then.
  platform::Engine::Current().Dispatcher().Post([self = shared_from_this()] {
    self->Finish(WebRequestStatus::Failed, false, Result{std::nullopt, std::string(kDropped), StatusCodes::ERROR, -1});
  });
}

// Chooses the transport for the first attempt and for each retry. Without options it logs an error
// and still sends, as an engine request. A WebSocket request falls back to the HTTP client when
// the persistent connection cannot be used.
void WebRequest::Dispatch() {
  try {
    if (!options_) {
      Logger::Error("WebRequest options null for: " + url_);
      RunEngineRequest();
      return;
    }
    switch (options_->requestType) {
      case RequestType::WebSocket:
        if (CanExecuteWebSocketRequests()) {
          RunWebSocket();
        } else {
          RunHttpClient();
        }
        return;
      case RequestType::HttpClient:
        RunHttpClient();
        return;
      case RequestType::EngineRequest:
        RunEngineRequest();
        return;
    }
    // Reached only when requestType holds a value outside the enumeration.
    Logger::Error("RequestType not implemented in WebRequest!");
    FailWithoutResponse("RequestType not implemented in WebRequest!");
  } catch (const std::exception& e) {
    // Execute's caller hears of it; a retry has nobody to throw to, so it ends as a failure.
    if (inExecute_) throw;
    Logger::Exception(e);
    FailWithoutResponse(e.what());
  }
}

bool WebRequest::GetAskingForEncryption() const {
  return options_ && !options_->usePostMethod && options_->encryptData;
}

int WebRequest::TimeOut() const { return options_ && options_->timeOut >= 1 ? options_->timeOut : kDefaultTimeOut; }

// Runs once per attempt, so a retry gets a new timestamp and a newly made envelope. An empty
// result means the failure has already been reported: callers just return, as failing again would
// answer twice.
std::optional<StringDictionary> WebRequest::BeginAttempt(bool addTimestamp) {
  const std::string ts = std::to_string(platform::Clock::UnixNow());
  // Restarted on each attempt, so the duration published at the end covers the last attempt and
  // not the whole call.
  attemptStartMs_ = platform::Clock::UnixNowMilliseconds();
  if (addTimestamp) params_.TryAdd(kClientTimestamp, ts);
  if (!options_ || !options_->encryptData) return params_;
  try {
    const std::string passphrase = ts.size() > 3 ? ts.substr(ts.size() - 3) : ts;
    std::string envelope = WebRequestEncryption::OpenSSLEncrypt(params_, passphrase);
    if (envelope.empty()) throw std::runtime_error("the envelope came out empty");
    return StringDictionary{{kEnvelopeField, std::move(envelope)}, {kTimestampField, ts}};
  } catch (const std::exception& e) {
    // Never sent in the clear instead: the request fails.
    const std::string message = std::string("Could not encode webrequest data! ") + e.what();
    Logger::Error(message);
    FailWithoutResponse(message);
    return std::nullopt;
  }
}

void WebRequest::RunHttpClient() {
  // Checked before BeginAttempt, so nothing has been prepared or sent when it throws.
  if (GetAskingForEncryption()) throw NotImplementedException(kGetWithEncryption);
  // The timestamp follows addDefaultParams on this transport, while the other two always ask for
  // it.
  std::optional<StringDictionary> wire = BeginAttempt(!options_ || options_->addDefaultParams);
  if (!wire) return;
  platform::HttpRequest request;
  if (!options_ || options_->usePostMethod) {
    request.method = platform::HttpRequest::Method::Post;
    request.url = url_;
    if (!params_.Empty()) request.form = wire->Entries();
  } else {
    request.method = platform::HttpRequest::Method::Get;
    // A GET asking for encryption was refused above, so the plain parameters are what is meant to
    // be sent.
    request.url = BuildUrl(url_, params_);
  }
  request.keepAlive = true;
  request.timeoutMs = TimeOut();
  // The callback owns the request until the response arrives. transfer_ is only a weak handle,
  // kept so that Drop can cancel.
  transfer_ = platform::HttpClient::Instance().Send(std::move(request), [self = shared_from_this()](const platform::HttpResponse& r) {
    self->OnHttpClientResponse(r);
  });
}

void WebRequest::OnHttpClientResponse(const platform::HttpResponse& r) {
  if (dropped_) return;
  const bool responded = r.Completed() && r.statusCode > 0;
  const int code = responded ? r.statusCode : -1;
  // Accepts the whole 200-299 range and 304, whereas OnEngineResponse accepts just 200, 201 and
  // 304. A 204 therefore succeeds here and counts as a failed attempt there.
  if (responded && ((code >= 200 && code <= 299) || code == 304)) {
    Finish(WebRequestStatus::Success, true, Result{r.body, std::nullopt, StatusFor(code), code});
    return;
  }
  if (r.timeLimitPassed) {
    OnTimeOut();
    return;
  }
  if (!responded) Logger::Warn("WebRequest " + url_ + " got no response: " + r.error);
  // An aborted request is not tried again, but it still ends with its one failure.
  if (!r.aborted && RetryAllowed()) {
    Retry();
    return;
  }
  // Without a response both texts stay unset and the code is -1; the transport's message went to
  // the log only.
  Result result;
  if (responded) {
    result.response = r.body;
    result.error = r.reason;
  }
  result.status = StatusCodes::ERROR;
  result.statusCode = code;
  Finish(WebRequestStatus::Failed, false, std::move(result));
}

void WebRequest::RunEngineRequest() {
  // The clear parameters would land in the address; a request asking for encryption never does.
  if (GetAskingForEncryption()) throw NotImplementedException(kGetWithEncryption);
  std::optional<StringDictionary> wire = BeginAttempt(true);
  if (!wire) return;
  platform::HttpRequest request;
  if (!options_ || options_->usePostMethod) {
    request.method = platform::HttpRequest::Method::Post;
    request.url = url_;
    request.form = wire->Entries();
  } else {
    request.method = platform::HttpRequest::Method::Get;
    request.url = BuildUrl(url_, params_);
  }
  // The routine watches the time-out on the frames; the transfer's own limit ends it even when
  // the routine is gone.
  request.timeoutMs = TimeOut();
  std::shared_ptr<platform::HttpTransfer> transfer = platform::HttpClient::Instance().Send(std::move(request));
  transfer_ = transfer;
  try {
    // If the routine cannot start, nobody would watch the transfer, so it is cancelled before the
    // exception goes on to Dispatch.
    StartRoutine(EngineRequestRoutine(shared_from_this(), transfer));
  } catch (...) {
    transfer->Cancel();
    throw;
  }
}

// Static, with both pointers taken by value: a coroutine copies its parameters into its own frame,
// which keeps the request and the transfer alive between frames.
platform::Routine WebRequest::EngineRequestRoutine(std::shared_ptr<WebRequest> self,
                                                   std::shared_ptr<platform::HttpTransfer> transfer) {
  const int timeOut = self->TimeOut();
  const std::int64_t sent = platform::Clock::UnixNowMilliseconds();
  while (!transfer->Done()) {
    // Checked once a frame, so the attempt ends on the first frame past the limit, not at the
    // exact millisecond.
    if (platform::Clock::UnixNowMilliseconds() - sent > timeOut) {
      transfer->Cancel();
      self->OnTimeOut();
      // OnTimeOut may have started a new attempt with its own transfer and routine, so this one
      // has to stop here.
      co_return;
    }
    co_await platform::NextFrame();
  }
  self->OnEngineResponse(transfer->Response());
}

void WebRequest::OnEngineResponse(const platform::HttpResponse& r) {
  if (dropped_) return;
  if (r.timeLimitPassed) {
    OnTimeOut();
    return;
  }
  int code = -1;
  // A transfer that broke off has no trustworthy status, whatever its first line said.
  if (r.Completed()) {
    auto status = std::find_if(r.headers.begin(), r.headers.end(), [](const auto& h) { return h.first == "STATUS"; });
    // A "STATUS" header takes precedence over statusCode: "HTTP/1.1 404 Not Found" gives 404, and
    // a line that does not match gives -1. statusCode is used only when that header is absent.
    code = status != r.headers.end() ? CodeFromStatusLine(status->second) : (r.statusCode > 0 ? r.statusCode : -1);
  }
  if (code == 200 || code == 201 || code == 304) {
    Finish(WebRequestStatus::Success, true, Result{r.body, std::nullopt, StatusFor(code), code});
    return;
  }
  if (!r.aborted && RetryAllowed()) {
    Retry();
    return;
  }
  Result result;
  if (r.Completed()) result.response = r.body;
  // An HTTP failure such as a 404 may carry no transport error, in which case the status line
  // serves as the error text.
  result.error = r.error.empty() ? r.statusLine : r.error;
  result.status = StatusCodes::ERROR;
  result.statusCode = code;
  Finish(WebRequestStatus::Failed, false, std::move(result));
}

void WebRequest::OnTimeOut() {
  if (dropped_) return;
  if (RetryAllowed()) {
    Retry();
    return;
  }
  // The 408 and the response text are made up locally; no server sent them. This is the only
  // ending reported as WebRequestStatus::TimeOut.
  Finish(WebRequestStatus::TimeOut, false,
         Result{std::string(kLocalTimeOut), "Request time out after " + std::to_string(TimeOut()) + "ms",
                StatusCodes::ERROR, 408});
}

void WebRequest::RunWebSocket() {
  std::optional<StringDictionary> wire = BeginAttempt(true);
  if (!wire) return;
  // Builds the success and the failure callback from one body. Each holds the request, so it lives
  // as long as the manager keeps either of them.
  auto answer = [self = shared_from_this()](bool success) {
    return [self, success](const std::optional<std::string>& error, int code, const std::optional<std::string>& body) {
      self->OnSocketAnswer(success, error, code, body);
    };
  };
  IPersistentConnectionManager::Instance().WebRequest(url_, *wire, answer(true), answer(false),
                                                      static_cast<float>(TimeOut()));
}

void WebRequest::OnSocketAnswer(bool success, const std::optional<std::string>& error, int statusCode,
                                const std::optional<std::string>& body) {
  if (dropped_) return;
  if (inExecute_) {
    // A manager that answers at once still answers after Execute.
    platform::Engine::Current().Dispatcher().Post([self = shared_from_this(), success, error, statusCode, body] {
      self->OnSocketAnswer(success, error, statusCode, body);
    });
    return;
  }
  if (success) {
    Finish(WebRequestStatus::Success, true, Result{body, error, StatusFor(statusCode), statusCode});
    return;
  }
  if (RetryAllowed()) {
    Retry();
    return;
  }
  Finish(WebRequestStatus::Failed, false, Result{body, error, StatusCodes::ERROR, statusCode});
}

// retryAttempts counts the attempt in progress. With maxRetries 1, the first failure passes (1 <=
// 1) and the second does not (2 <= 1), giving two attempts in all. Missing options mean no retry,
// which is why Retry can read options_ without a check.
bool WebRequest::RetryAllowed() const {
  return options_ && options_->retryRequestOnFail && retryAttempts <= options_->maxRetries;
}

// Starts the next attempt at once, without a pause. The log line comes before the increment, so
// the first retry reads "1 of 1" when one is allowed.
void WebRequest::Retry() {
  LogThreadSafe(url_ + " Failed retry " + std::to_string(retryAttempts) + " of " + std::to_string(options_->maxRetries));
  ++retryAttempts;
  Dispatch();
}

// Ends the request without consulting RetryAllowed: a refused address or an envelope that cannot
// be made is not tried again.
void WebRequest::FailWithoutResponse(std::string error) {
  Result result{std::nullopt, std::move(error), StatusCodes::ERROR, -1};
  if (inExecute_) {
    platform::Engine::Current().Dispatcher().Post([self = shared_from_this(), result = std::move(result)]() mutable {
      self->Finish(WebRequestStatus::Failed, false, std::move(result));
    });
    return;
  }
  Finish(WebRequestStatus::Failed, false, std::move(result));
}

void WebRequest::Finish(WebRequestStatus status, bool success, Result result) {
  if (finished_) {
    // A dropped request may also have failed on its own meanwhile.
    if (!dropped_) Logger::Error("WebRequest " + url_ + " answered twice; the second answer is dropped");
    return;
  }
  // Set before the event and the callback, so that anything they trigger finds the request already
  // ended.
  finished_ = true;
  // Done before the callback, so that a new request sent from it to the same address does not
  // count this one.
  ForgetAddress();
  // Listeners of the completion event hear of the end before the request's own callback does.
  SendRequestCompleteEvent(status);
  if (success) {
    if (callbacks_.onSuccess) callbacks_.onSuccess(result);
  } else if (callbacks_.onFail) {
    callbacks_.onFail(result);
  }
}

void WebRequest::SendRequestCompleteEvent(WebRequestStatus status) {
  // Always on the main thread here: every transport hands its answer over before this runs.
  const std::int64_t duration = platform::Clock::UnixNowMilliseconds() - attemptStartMs_;
  EventBus::Instance().Publish(WebRequestChannel::WebRequestComplete(duration, BaseUrlOf(url_), status));
}

}  // namespace Quenfold
