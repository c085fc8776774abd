#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/base/qf_model.h"
#include "core/util/json.h"
#include "core/util/string_dictionary.h"
#include "net/web_request_channel.h"
#include "platform/frame/routine.h"

namespace platform {
struct HttpResponse;
class HttpTransfer;
}  // namespace platform

namespace Quenfold {

// Every server call of the game. A caller makes one request object per call, fills a dictionary
// of text parameters and picks the options; the request adds the client parameters, wraps them in
// the envelope, sends them over the chosen transport, retries as asked, then calls exactly one of
// the two callbacks and publishes WebRequestChannel.WebRequestComplete once. Callbacks always run
// on the main thread, never inside Execute.
class WebRequest : public QFModel, public std::enable_shared_from_this<WebRequest> {
  struct Key {};

 public:
  static constexpr const char* webSocketEnabledPPKey = "webRequest_webSocket_enabled";
  static constexpr const char* kClientTimestamp = "client_timestamp";
  static constexpr const char* kEnvelopeField = "__zqkq";
  static constexpr const char* kTimestampField = "__zqkt";
  static constexpr const char* kLocalTimeOut = "Local Time Out";
  // The time-out of an attempt whose options set none: what every server call of the game asks.
  static constexpr int kDefaultTimeOut = 30000;
  static constexpr const char* kGetWithEncryption = "GET WebRequests does not support encryption!";
  // The debug access code of development builds is read from this environment variable, else
  // from the build setting of the same name; it is never kept in the sources.
  static constexpr const char* kDebugAccessCodeVariable = "QF_DEBUG_ACCESS_CODE";
  // Requests to one address under way at once: a newer one ends the oldest (as failed, without
  // retries), so calls behind a silent server do not pile up.
  static constexpr std::size_t kMaxPerAddress = 8;
  static constexpr const char* kDropped = "Dropped for newer requests to the same address";

  enum class RequestType { EngineRequest = 0, HttpClient = 1, WebSocket = 2 };
  enum class StatusCodes { OK = 0, NOT_MODIFIED = 1, ERROR = 2 };

  struct Options {
    Options() = default;
    explicit Options(int timeOut) : timeOut(timeOut) {}

    int timeOut = 0;  // milliseconds of one attempt on every transport; 0 or less: kDefaultTimeOut
    bool retryRequestOnFail = false;
    int maxRetries = 1;  // retries after the first attempt
    bool encryptData = true;
    bool addDefaultParams = true;
    bool usePostMethod = true;
    RequestType requestType = RequestType::EngineRequest;
  };

  struct Result {
    std::optional<std::string> response;
    std::optional<std::string> error;
    StatusCodes status = StatusCodes::ERROR;
    int statusCode = -1;  // -1 when no response was obtained

    // The response as JSON; none when it is absent, empty or not JSON (logged).
    std::optional<Json> GetResponseAsJSON() const;
  };

  struct WebRequestCallback {
    using OnSuccess = std::function<void(const Result&)>;
    using OnFail = std::function<void(const Result&)>;
    OnSuccess onSuccess;  // either may be empty, and is then skipped
    OnFail onFail;
  };

  // Requests live on their own until their last callback, so they are always shared.
  static std::shared_ptr<WebRequest> Create();
  explicit WebRequest(Key) {}

  // Starts the request. The caller's dictionary receives the client parameters (over any of the
  // caller's own) and the first attempt's "client_timestamp". A GET asking for encryption over
  // HTTP raises NotImplementedException ("GET WebRequests does not support encryption!") and
  // nothing is sent.
  void Execute(std::string url, StringDictionary& paramList, WebRequestCallback callbacks,
               std::optional<Options> options);
  // The same; after the client parameters, every fake entry is written over the dictionary.
  void Execute(std::string url, StringDictionary& paramList, WebRequestCallback callbacks,
               const StringDictionary& fakeParams, std::optional<Options> options);

  // Whether a WebSocket request goes over the persistent connection.
  static bool CanExecuteWebSocketRequests();
  // baseUrl, then "?key=value&..." with keys and values percent-encoded (RFC 3986).
  static std::string BuildUrl(std::string_view baseUrl, const StringDictionary& parameters);
  // The request URL up to and including its last "/"; "null" for an empty URL.
  static std::string BaseUrlOf(std::string_view url);

  // The attempt in progress: 1 for the first.
  int RetryAttempts() const { return retryAttempts; }

  static std::string DebugAccessCode();
  static void SetDebugAccessCodeForTests(std::optional<std::string> code);

 private:
  void Start(std::string url, StringDictionary& paramList, WebRequestCallback callbacks,
             const StringDictionary* fakeParams, std::optional<Options> options);
  void Dispatch();
  bool GetAskingForEncryption() const;
  // Milliseconds one attempt may take: the options' time-out, else the default.
  int TimeOut() const;
  // Makes the attempt's timestamp, adds "client_timestamp" when asked and answers the
  // parameters to send; none (after failing the request) when the envelope cannot be made.
  std::optional<StringDictionary> BeginAttempt(bool addTimestamp);
  void RunHttpClient();
  void RunEngineRequest();
  void RunWebSocket();
  static platform::Routine EngineRequestRoutine(std::shared_ptr<WebRequest> self,
                                                std::shared_ptr<platform::HttpTransfer> transfer);
  void OnHttpClientResponse(const platform::HttpResponse& response);
  void OnEngineResponse(const platform::HttpResponse& response);
  // An attempt cut by its time-out, on either HTTP transport: retried when allowed, else the end.
  void OnTimeOut();
  void OnSocketAnswer(bool success, const std::optional<std::string>& error, int statusCode,
                      const std::optional<std::string>& body);

  // Counts this request for its address; answers the oldest one past the bound, if any.
  std::shared_ptr<WebRequest> TrackAddress();
  void ForgetAddress();
  // Ends the request on the next frame as failed; whatever its transport answers later is dropped.
  void Drop();

  bool RetryAllowed() const;
  void Retry();
  // Publishes the completion and calls one callback: the request's end.
  void Finish(WebRequestStatus status, bool success, Result result);
  // A failure without any response (code -1). From inside Execute it is handed to the next
  // frame, so callers never see a callback before Execute returns.
  void FailWithoutResponse(std::string error);
  void SendRequestCompleteEvent(WebRequestStatus status);
  void AddClientParameters(StringDictionary& paramList) const;

  int retryAttempts = 1;
  std::string url_;
  StringDictionary params_;
  WebRequestCallback callbacks_;
  std::optional<Options> options_;
  std::int64_t attemptStartMs_ = 0;
  bool inExecute_ = false;
  bool finished_ = false;
  bool dropped_ = false;
  std::weak_ptr<platform::HttpTransfer> transfer_;
};

const char* ToString(WebRequest::StatusCodes status);

}  // namespace Quenfold
