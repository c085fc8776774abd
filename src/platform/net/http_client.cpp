/*
 * Sends HTTP requests on one worker thread through a curl multi handle and posts their callbacks
 * to the dispatcher of the engine that sent them. Send queues a transfer under mutex_ and starts
 * or wakes the worker; Run takes the queue, Begin sets up each easy handle, and Finish ends every
 * transfer the worker took. active_ and the easy handles belong to the worker while it runs, so
 * other threads ask for a cancel through flags and a wake-up. The worker leaves when nothing is
 * queued or active, and a later Send starts another.
 */
#include "platform/net/http_client.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "platform/frame/clock.h"
#include "platform/frame/dispatcher.h"
#include "platform/net/curl_library.h"
#include "platform/scene/engine.h"
#include "platform/system/log_sink.h"
#include "platform/scene/worker.h"

namespace platform {

// The worker's side of a transfer: the easy handle and what its callbacks collect.
struct HttpTransfer::Native {
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  char errorBuffer[CURL_ERROR_SIZE] = {};
  // Set by Begin and moved on by received headers, received body and upload progress; Run measures
  // the read time-out from it.
  std::chrono::steady_clock::time_point lastActivity;
  std::size_t maxBytes = 0;
  std::size_t maxTotalBytes = 0;
  long readTimeoutMs = 0;
  long timeLimitMs = 0;
  curl_off_t uploaded = 0;
  // Both size limits stop curl with the same write error, so these two flags tell Run which
  // message to give.
  bool tooLarge = false;
  bool tooLargeTogether = false;

  // The easy handle goes first because curl does not copy the header list and may use it as long
  // as the handle lives.
  ~Native() {
    if (easy) Curl().easy_cleanup(easy);
    if (headers) Curl().slist_free_all(headers);
  }
};

namespace {

using SteadyClock = std::chrono::steady_clock;

// If global_init fails, the static stays unset, so the exception reaches the caller and a later
// call tries again.
void InitCurlOnce() {
  static const bool ready = [] {
    if (Curl().global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) throw std::runtime_error("curl_global_init failed");
    return true;
  }();
  (void)ready;
}

std::int64_t MillisecondsBetween(SteadyClock::time_point from, SteadyClock::time_point to) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(to - from).count();
}

// For a header line this also removes the closing CR and LF.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

// Joins the pairs in their given order, duplicates included: {"a", "x y"} and {"b", "1&2"} become
// a=x%20y&b=1%262.
std::string UrlEncoded(CURL* easy, const std::vector<std::pair<std::string, std::string>>& form) {
  std::string out;
  auto append = [&](const std::string& text) {
    char* escaped = Curl().easy_escape(easy, text.data(), static_cast<int>(text.size()));
    if (!escaped) throw std::bad_alloc();
    out += escaped;
    Curl().free(escaped);
  };
  for (const auto& [key, value] : form) {
    if (!out.empty()) out += '&';
    append(key);
    out += '=';
    append(value);
  }
  return out;
}

}  // namespace

// Friends of the transfer, so the curl callbacks can reach its private parts.
struct HttpCallbacks {
  // Takes a chunk whole or refuses it whole: with maxBytes 100 and 90 bytes held, a chunk of 20
  // ends the transfer. Any return other than n makes curl fail it.
  static std::size_t Body(char* data, std::size_t size, std::size_t count, void* user) {
    auto& t = *static_cast<HttpTransfer*>(user);
    const std::size_t n = size * count;
    t.native_->lastActivity = SteadyClock::now();
    if (t.response_.body.size() + n > t.native_->maxBytes) {
      t.native_->tooLarge = true;
      return 0;  // makes curl stop with a write error
    }
    std::atomic<std::size_t>& held = t.client_->heldBytes_;
    // Reserves the bytes before comparing, so the sum tested includes what others added meanwhile;
    // a refused chunk gives its share back at once.
    if (held.fetch_add(n, std::memory_order_acq_rel) + n > t.native_->maxTotalBytes) {
      held.fetch_sub(n, std::memory_order_acq_rel);
      t.native_->tooLargeTogether = true;
      return 0;
    }
    // The transfer's own share of the total, which Release later gives back.
    t.heldBytes_.fetch_add(n, std::memory_order_acq_rel);
    t.response_.body.append(data, n);
    return n;
  }

  // Gets one header line per call. "HTTP/1.1 404 Not Found" gives status code 404 and reason "Not
  // Found"; other lines are split at their first colon, so a value may hold colons itself. The
  // blank line that ends the headers matches neither case.
  static std::size_t Header(char* data, std::size_t size, std::size_t count, void* user) {
    auto& t = *static_cast<HttpTransfer*>(user);
    const std::size_t n = size * count;
    t.native_->lastActivity = SteadyClock::now();
    std::string_view line = Trim(std::string_view(data, n));
    if (line.starts_with("HTTP/")) {
      // A new status line (after "100 Continue", say) starts the headers afresh.
      HttpResponse& r = t.response_;
      r.headers.clear();
      r.statusLine = std::string(line);
      r.headers.emplace_back("STATUS", r.statusLine);
      r.statusCode = 0;
      r.reason.clear();
      const std::size_t first = line.find(' ');
      if (first != std::string_view::npos) {
        std::string_view rest = line.substr(first + 1);
        const std::size_t second = rest.find(' ');
        std::string_view code = rest.substr(0, second);
        int value = 0;
        // A code that is empty, longer than three characters or not all digits leaves statusCode
        // at 0.
        bool digits = !code.empty() && code.size() <= 3;
        for (char c : code) {
          if (c < '0' || c > '9') digits = false;
          else value = value * 10 + (c - '0');
        }
        if (digits) r.statusCode = value;
        if (second != std::string_view::npos) r.reason = std::string(Trim(rest.substr(second + 1)));
      }
    } else if (const std::size_t colon = line.find(':'); colon != std::string_view::npos) {
      t.response_.headers.emplace_back(std::string(Trim(line.substr(0, colon))),
                                       std::string(Trim(line.substr(colon + 1))));
    }
    return n;
  }

  // Curl calls this regularly during a transfer, even with no data moving, so a cancel is noticed
  // here; returning 1 ends the transfer with CURLE_ABORTED_BY_CALLBACK. Only upload progress is
  // noted, since Body and Header note what arrives.
  static int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t ulnow) {
    auto& t = *static_cast<HttpTransfer*>(user);
    if (ulnow != t.native_->uploaded) {
      t.native_->uploaded = ulnow;
      t.native_->lastActivity = SteadyClock::now();
    }
    return t.cancelRequested_.load(std::memory_order_acquire) ? 1 : 0;
  }
};

// A successful body counts towards the shared total until the last owner drops the transfer, so
// responses kept for long leave less room for new ones.
HttpTransfer::~HttpTransfer() {
  if (client_) client_->Release(*this);
}

// Only asks: the worker ends the transfer, and the callback still runs, with aborted set. A
// transfer that completes before the worker sees the flag ends as it would have.
void HttpTransfer::Cancel() {
  if (Done()) return;
  cancelRequested_.store(true, std::memory_order_release);
  if (client_) client_->Wake();
}

HttpClient& HttpClient::Instance() {
  static HttpClient client;
  return client;
}

// curl (and the TLS library under it, which reads its configuration and sets up its providers)
// starts with the first transfer: a game that names no server never pays for it.
HttpClient::HttpClient() = default;

HttpClient::~HttpClient() {
  // The engine has joined the worker by now; transfers left are dropped without callbacks.
  for (auto& t : active_) {
    // A handle must leave the multi handle before it is cleaned up, and the multi handle is
    // cleaned up last.
    if (t->native_ && t->native_->easy) Curl().multi_remove_handle(static_cast<CURLM*>(multi_), t->native_->easy);
    t->native_.reset();
  }
  active_.clear();
  if (multi_) Curl().multi_cleanup(static_cast<CURLM*>(multi_));
}

// Begin copies the settings for each transfer, so a change reaches those begun later and not those
// already running.
void HttpClient::SetSettings(Settings settings) {
  std::lock_guard lock(mutex_);
  settings_ = std::move(settings);
}

HttpClient::Settings HttpClient::GetSettings() const {
  std::lock_guard lock(mutex_);
  return settings_;
}

// Lifts an earlier Close as well, so requests can be sent again.
void HttpClient::ResetForTests() {
  HttpClient& client = Instance();
  client.CancelAll();
  {
    std::lock_guard lock(client.mutex_);
    client.closed_ = false;
  }
  client.SetSettings(Settings{});
}

// The exchange leaves 0 behind, so Finish and the destructor can both call this and the bytes are
// subtracted once.
void HttpClient::Release(HttpTransfer& transfer) {
  heldBytes_.fetch_sub(transfer.heldBytes_.exchange(0, std::memory_order_acq_rel), std::memory_order_acq_rel);
}

// multi_wakeup may be called from any thread; it ends the worker's multi_poll early, or makes the
// next one return at once.
void HttpClient::Wake() {
  if (multi_) Curl().multi_wakeup(static_cast<CURLM*>(multi_));
}

// Returns before the transfer has begun. Failures met by the worker reach the callback through the
// response; failing to set up curl or to start the worker throws instead.
std::shared_ptr<HttpTransfer> HttpClient::Send(HttpRequest request, Callback onDone) {
  Engine& engine = Engine::Current();
  auto transfer = std::make_shared<HttpTransfer>();
  transfer->request_ = std::move(request);
  transfer->onDone_ = std::move(onDone);
  transfer->dispatcher_ = &engine.Dispatcher();
  transfer->client_ = this;
  transfer->sentUnixMs_ = Clock::UnixNowMilliseconds();
  transfer->sentSteady_ = SteadyClock::now();
  bool startWorker = false;
  bool closed = false;
  {
    std::lock_guard lock(mutex_);
    closed = closed_;
  }
  // Handled outside the lock because EndUnsent takes mutex_ itself.
  if (closed) {
    EndUnsent(transfer);
    return transfer;
  }
  {
    std::lock_guard lock(mutex_);
    if (!multi_) {
      InitCurlOnce();
      multi_ = Curl().multi_init();
      if (!multi_) throw std::runtime_error("curl_multi_init failed");
    }
    pending_.push_back(transfer);
    // Ordinals count up from 0 in the order of sending; underWay_ holds this one until Finish
    // removes it.
    transfer->ordinal_ = sent_.fetch_add(1, std::memory_order_acq_rel);
    underWay_.insert(transfer->ordinal_);
    // Decided under the same lock as the worker's decision to leave, so a request is either seen
    // by the running worker or starts a new one.
    if (!workerRunning_) {
      workerRunning_ = true;
      startWorker = true;
    }
  }
  if (startWorker) {
    try {
      StartWorker("http", [this] { Run(); });
    } catch (...) {
      // Takes back what was queued and counted above, so the next Send tries to start a worker
      // again.
      std::lock_guard lock(mutex_);
      workerRunning_ = false;
      std::erase(pending_, transfer);
      underWay_.erase(transfer->ordinal_);
      sent_.fetch_sub(1, std::memory_order_acq_rel);
      throw;
    }
  } else {
    // The running worker may be asleep in multi_poll for up to a second.
    Wake();
  }
  return transfer;
}

// Counts the request as both sent and completed, so the two totals still agree, but never enters
// it in underWay_. The callback is posted, not called from inside Send.
void HttpClient::EndUnsent(const std::shared_ptr<HttpTransfer>& transfer) {
  sent_.fetch_add(1, std::memory_order_acq_rel);
  HttpResponse& r = transfer->response_;
  r.error = "Request aborted";
  r.aborted = true;
  transfer->done_.store(true, std::memory_order_release);
  if (transfer->onDone_ && transfer->dispatcher_) {
    transfer->dispatcher_->Post([transfer] {
      // Moving the callback out frees it after its one run, which also breaks the cycle when it
      // holds the transfer itself.
      auto onDone = std::move(transfer->onDone_);
      onDone(transfer->response_);
    });
  }
  {
    std::lock_guard lock(mutex_);
    completed_.fetch_add(1, std::memory_order_acq_rel);
  }
  completedChanged_.notify_all();
}

void HttpClient::Close() {
  {
    std::lock_guard lock(mutex_);
    // Set before the cancel, so a Send that starts afterwards ends at once instead of joining the
    // queue.
    closed_ = true;
  }
  CancelAll();
}

void HttpClient::CancelAll() {
  {
    std::lock_guard lock(mutex_);
    // Queued transfers are flagged one by one, while active_ belongs to the worker and is reached
    // through cancelAll_. Without a worker nothing is active, so there is nobody to wake.
    for (auto& t : pending_) t->cancelRequested_.store(true, std::memory_order_release);
    if (!workerRunning_) return;
    // The running ones are older than anything sent after this call.
    cancelAll_ = true;
  }
  Wake();
}

// Returns the total of completed transfers, to be passed as seen next time. With seen 3 and 5
// completed it returns 5 at once; when the limit runs out it returns the unchanged total.
std::uint64_t HttpClient::WaitForCompletion(std::uint64_t seen, std::chrono::milliseconds limit) {
  std::unique_lock lock(mutex_);
  completedChanged_.wait_for(lock, limit, [&] { return completed_.load(std::memory_order_acquire) > seen; });
  return completed_.load(std::memory_order_acquire);
}

// With 2, 5 and 9 under way, from 3 gives 5 and from 10 gives none.
std::optional<std::uint64_t> HttpClient::OldestUnderWay(std::uint64_t from) const {
  std::lock_guard lock(mutex_);
  const auto oldest = underWay_.lower_bound(from);
  if (oldest == underWay_.end()) return std::nullopt;
  return *oldest;
}

// True once the ordinal is no longer under way, which holds at once for one already finished or
// never given out; false when the limit runs out first.
bool HttpClient::WaitForTransfer(std::uint64_t ordinal, std::chrono::milliseconds limit) {
  std::unique_lock lock(mutex_);
  return completedChanged_.wait_for(lock, limit, [&] { return !underWay_.contains(ordinal); });
}

// Runs on the worker. Each failure ends through Finish, so the callback is told and waiters are
// released.
void HttpClient::Begin(const std::shared_ptr<HttpTransfer>& transfer) {
  Settings settings = GetSettings();
  auto native = std::make_shared<HttpTransfer::Native>();
  transfer->native_ = native;
  // The request's own limit replaces the one from the settings, even when it is larger.
  native->maxBytes =
      transfer->request_.maxResponseBytes > 0 ? transfer->request_.maxResponseBytes : settings.maxResponseBytes;
  native->maxTotalBytes = settings.maxTotalResponseBytes;
  native->readTimeoutMs = settings.readTimeoutMs;
  native->timeLimitMs = transfer->request_.timeoutMs > 0 ? transfer->request_.timeoutMs : settings.transferTimeoutMs;
  native->lastActivity = SteadyClock::now();
  CURL* easy = Curl().easy_init();
  if (!easy) {
    Finish(transfer, "Could not create a transfer");
    return;
  }
  native->easy = easy;
  const HttpRequest& request = transfer->request_;
  HttpTransfer* raw = transfer.get();
  // Lets Run get from a curl message back to its transfer. The raw pointer stays good because
  // active_ keeps the transfer alive until Finish has removed the handle.
  Curl().easy_setopt(easy, CURLOPT_PRIVATE, raw);
  Curl().easy_setopt(easy, CURLOPT_URL, request.url.c_str());
  Curl().easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  // A redirect comes back as an ordinary response, and the sender decides whether to follow it, as
  // DownloadCache does.
  Curl().easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
  // Curl must not use signals for its time-outs, as it runs on a worker thread here.
  Curl().easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  Curl().easy_setopt(easy, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
  Curl().easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  Curl().easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!settings.caFile.empty()) Curl().easy_setopt(easy, CURLOPT_CAINFO, settings.caFile.c_str());
  // An empty proxy also keeps curl from taking one from the environment.
  Curl().easy_setopt(easy, CURLOPT_PROXY, settings.proxy.c_str());
  // Plain http also goes through a CONNECT tunnel, not only https.
  if (!settings.proxy.empty()) Curl().easy_setopt(easy, CURLOPT_HTTPPROXYTUNNEL, 1L);
  Curl().easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, settings.connectTimeoutMs);
  Curl().easy_setopt(easy, CURLOPT_ERRORBUFFER, native->errorBuffer);
  Curl().easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpCallbacks::Body);
  Curl().easy_setopt(easy, CURLOPT_WRITEDATA, raw);
  Curl().easy_setopt(easy, CURLOPT_HEADERFUNCTION, &HttpCallbacks::Header);
  Curl().easy_setopt(easy, CURLOPT_HEADERDATA, raw);
  Curl().easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
  Curl().easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &HttpCallbacks::Progress);
  Curl().easy_setopt(easy, CURLOPT_XFERINFODATA, raw);
  if (!request.keepAlive) Curl().easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
  // No "Expect: 100-continue" round trip before a larger form.
  native->headers = Curl().slist_append(native->headers, "Expect:");
  if (request.method == HttpRequest::Method::Post && !request.contentType.empty()) {
    native->headers = Curl().slist_append(native->headers, ("Content-Type: " + request.contentType).c_str());
  }
  Curl().easy_setopt(easy, CURLOPT_HTTPHEADER, native->headers);
  try {
    if (request.method == HttpRequest::Method::Post) {
      // An empty content type means the form is encoded and sent; otherwise body goes out as it
      // stands.
      const std::string body = request.contentType.empty() ? UrlEncoded(easy, request.form) : request.body;
      Curl().easy_setopt(easy, CURLOPT_POST, 1L);
      // The size must be set before COPYPOSTFIELDS, which copies that many bytes; without it the
      // copy would stop at the first zero byte. The copy is needed because body ends with this
      // block.
      Curl().easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
      Curl().easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, body.c_str());
    } else {
      Curl().easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }
  } catch (const std::exception& e) {
    Finish(transfer, std::string("Could not build the request: ") + e.what());
    return;
  }
  if (Curl().multi_add_handle(static_cast<CURLM*>(multi_), easy) != CURLM_OK) {
    Finish(transfer, "Could not start the transfer");
    return;
  }
  active_.push_back(transfer);
}

// Also ends transfers that never began, which have no native part and are not in active_. Callers
// pass a shared_ptr of their own, not an element of active_, since the erase below would change
// that element under the reference.
void HttpClient::Finish(const std::shared_ptr<HttpTransfer>& transfer, std::string error, Ending ending) {
  if (transfer->native_ && transfer->native_->easy) {
    // Comes before the reset below, which cleans up the easy handle.
    Curl().multi_remove_handle(static_cast<CURLM*>(multi_), transfer->native_->easy);
  }
  transfer->native_.reset();
  std::erase(active_, transfer);
  HttpResponse& r = transfer->response_;
  r.error = std::move(error);
  r.aborted = ending == Ending::Aborted;
  r.timedOut = ending == Ending::TimedOut;
  r.timeLimitPassed = ending == Ending::TimeLimitPassed;
  // A failed transfer's partial body is of no use to anyone.
  if (!r.error.empty()) {
    r.body.clear();
    Release(*transfer);
  }
  // Stored after the response is complete, so a thread that sees done_ set can read the response.
  transfer->done_.store(true, std::memory_order_release);
  if (transfer->onDone_ && transfer->dispatcher_) {
    transfer->dispatcher_->Post([transfer] {
      auto onDone = std::move(transfer->onDone_);
      onDone(transfer->response_);
    });
  }
  {
    // Changed under the lock so that a waiter cannot test its condition, miss this and then sleep.
    // It follows the Post, so whoever waited finds the callback already queued.
    std::lock_guard lock(mutex_);
    underWay_.erase(transfer->ordinal_);
    completed_.fetch_add(1, std::memory_order_acq_rel);
  }
  completedChanged_.notify_all();
}

// Each round takes new work, cancels, begins, lets curl move data, finishes what ended, checks the
// limits and then sleeps.
void HttpClient::Run() {
  CURLM* multi = static_cast<CURLM*>(multi_);
  // Read once per worker, so a changed maxConnections takes effect when the next worker starts.
  Curl().multi_setopt(multi, CURLMOPT_MAX_TOTAL_CONNECTIONS, GetSettings().maxConnections);
  for (;;) {
    std::vector<std::shared_ptr<HttpTransfer>> starting;
    bool cancelAll = false;
    {
      std::lock_guard lock(mutex_);
      // Only the swap is done under the lock, because Begin and Finish take mutex_ themselves.
      starting.swap(pending_);
      cancelAll = cancelAll_;
      cancelAll_ = false;
    }
    if (cancelAll) {
      // Runs over a copy, as Finish erases from active_. It comes before the new transfers begin,
      // so a request sent after CancelAll is not caught by it.
      for (auto& t : std::vector(active_)) Finish(t, "Request aborted", Ending::Aborted);
    }
    for (auto& t : starting) {
      if (t->cancelRequested_.load(std::memory_order_acquire)) {
        Finish(t, "Request aborted", Ending::Aborted);
      } else {
        Begin(t);
      }
    }

    int running = 0;
    // Moves data without blocking; the Body, Header and Progress callbacks run inside this call,
    // on this thread.
    Curl().multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* message = Curl().multi_info_read(multi, &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      HttpTransfer* raw = nullptr;
      Curl().easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &raw);
      auto it = std::find_if(active_.begin(), active_.end(), [&](const auto& t) { return t.get() == raw; });
      if (it == active_.end()) continue;
      std::shared_ptr<HttpTransfer> t = *it;
      // Read before Finish, because removing the handle from the multi handle makes the message
      // invalid.
      const CURLcode code = message->data.result;
      // Success here means a whole response arrived; a 404 or 500 also ends without an error text.
      if (code == CURLE_OK) {
        Finish(t, {});
      } else if (code == CURLE_ABORTED_BY_CALLBACK) {
        Finish(t, "Request aborted", Ending::Aborted);
      } else if (t->native_->tooLarge) {
        Finish(t, "Response larger than " + std::to_string(t->native_->maxBytes) + " bytes");
      } else if (t->native_->tooLargeTogether) {
        Finish(t, "Responses under way together larger than " + std::to_string(t->native_->maxTotalBytes) + " bytes");
      } else {
        // Copied into a string first, since Finish frees the error buffer.
        std::string text = t->native_->errorBuffer[0] ? t->native_->errorBuffer : Curl().easy_strerror(code);
        Finish(t, std::move(text), code == CURLE_OPERATION_TIMEDOUT ? Ending::TimedOut : Ending::Normal);
      }
    }

    // Cancels, whole time limits and read time-outs; the wait below lasts until the nearest
    // time-out at most.
    const auto now = SteadyClock::now();
    const std::int64_t unixNow = Clock::UnixNowMilliseconds();
    long waitMs = 1000;
    for (auto& t : std::vector(active_)) {
      if (t->cancelRequested_.load(std::memory_order_acquire)) {
        Finish(t, "Request aborted", Ending::Aborted);
        continue;
      }
      // Measured as the game's clock counts, so tests move it by hand, and as the steady clock
      // counts, so a system clock set back never stretches it.
      const long timeLimit = t->native_->timeLimitMs;
      // The larger of the two times counts: with a limit of 1000 ms, 1200 by the game's clock and
      // 900 by the steady one ends the transfer.
      const std::int64_t taken =
          std::max<std::int64_t>(unixNow - t->sentUnixMs_, MillisecondsBetween(t->sentSteady_, now));
      if (timeLimit > 0 && taken > timeLimit) {
        Finish(t, "Request took longer than " + std::to_string(timeLimit) + " ms", Ending::TimeLimitPassed);
        continue;
      }
      // The extra millisecond matches the strict comparison above: at 400 of 1000 ms the wait is
      // 601, and 1001 is past the limit.
      if (timeLimit > 0) waitMs = std::min(waitMs, static_cast<long>(timeLimit - taken + 1));
      const std::int64_t idle = MillisecondsBetween(t->native_->lastActivity, now);
      const long limit = t->native_->readTimeoutMs;
      // Idle time runs from Begin, so a server that never answers is caught too. With a limit of
      // 300 and 100 ms idle, the next look is due in 200.
      if (limit > 0 && idle >= limit) {
        Finish(t, "No data received for " + std::to_string(limit) + " ms", Ending::TimedOut);
      } else if (limit > 0) {
        waitMs = std::min(waitMs, static_cast<long>(limit - idle));
      }
    }

    if (active_.empty()) {
      std::lock_guard lock(mutex_);
      // Checked again under the lock, as a callerless moment may have passed since the swap: a
      // Send meanwhile saw workerRunning_ set and started no worker.
      if (pending_.empty() && !cancelAll_) {
        workerRunning_ = false;
        return;
      }
      continue;
    }
    // Returns early on socket activity, on curl's own timers or on Wake, so the limits checked
    // above are what need the computed wait.
    Curl().multi_poll(multi, nullptr, 0, static_cast<int>(std::max(1L, waitMs)), nullptr);
  }
}

}  // namespace platform
