#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/net/http_request.h"

namespace platform {

class HttpClient;
class MainThreadDispatcher;

// One request in flight. The caller may poll it from the main thread (Done, then Response) or
// cancel it; the HTTP worker fills it in.
class HttpTransfer {
 public:
  ~HttpTransfer();
  bool Done() const { return done_.load(std::memory_order_acquire); }
  // Valid once Done() is true.
  const HttpResponse& Response() const { return response_; }
  // Asks the worker to drop the transfer; it then completes as aborted. No effect once done.
  void Cancel();

 private:
  friend class HttpClient;
  friend struct HttpCallbacks;
  struct Native;

  HttpRequest request_;
  HttpResponse response_;
  std::function<void(const HttpResponse&)> onDone_;
  MainThreadDispatcher* dispatcher_ = nullptr;
  std::atomic<bool> done_{false};
  std::atomic<bool> cancelRequested_{false};
  // Body bytes counted against the client's total until the transfer fails or goes away.
  std::atomic<std::size_t> heldBytes_{0};
  std::shared_ptr<Native> native_;  // the worker's side, touched by the worker only
  // When Send was called, on the game's clock and on the steady one.
  std::int64_t sentUnixMs_ = 0;
  std::chrono::steady_clock::time_point sentSteady_;
  std::uint64_t ordinal_ = 0;  // its place among the client's transfers, in the order sent
  HttpClient* client_ = nullptr;
};

// The game's HTTP client over libcurl. Transfers run together on one worker thread of the
// current engine, which keeps connections alive between requests; results are handed to the
// main thread through that engine's dispatcher. TLS peers and host names are always verified.
// Proxies come only from SetSettings (never from the environment), and only http and https are
// spoken; redirects are not followed. Every transfer ends: it fails when it is silent too long,
// takes longer than its whole time limit or its reply grows past the size limit, alone or with
// the replies of the other transfers. Once closed (the game quits) nothing goes out.
class HttpClient {
 public:
  struct Settings {
    long connectTimeoutMs = 10'000;
    // A transfer that receives nothing for this long fails as timed out.
    long readTimeoutMs = 30'000;
    // The whole time limit of a transfer that sets none of its own.
    long transferTimeoutMs = 120'000;
    // A reply body past this size fails the transfer; the game's replies are small.
    std::size_t maxResponseBytes = 16u * 1024u * 1024u;
    // Extra certificate authorities (PEM file); the system's store when empty.
    std::string caFile;
    // "http://host:port", or empty for none.
    std::string proxy;
    // Connections open at once; further transfers wait their turn.
    long maxConnections = 16;
    // The reply bodies of all transfers together; a transfer that would pass it fails as a reply
    // past its own limit does.
    std::size_t maxTotalResponseBytes = 32u * 1024u * 1024u;
  };
  using Callback = std::function<void(const HttpResponse&)>;

  static HttpClient& Instance();

  HttpClient();
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Starts the transfer; callable from any thread while an engine is live (throws otherwise).
  // A callback runs on the main thread, through the dispatcher of the engine current now.
  std::shared_ptr<HttpTransfer> Send(HttpRequest request, Callback onDone = {});
  void CancelAll();
  // Cancels everything under way, and every later transfer ends as aborted without going out.
  void Close();

  void SetSettings(Settings settings);
  Settings GetSettings() const;

  // Transfers completed so far, and a wait on a condition (not a sleep) until that count passes
  // `seen` or the limit runs out; answers the count.
  std::uint64_t CompletedCount() const { return completed_.load(std::memory_order_acquire); }
  std::uint64_t WaitForCompletion(std::uint64_t seen, std::chrono::milliseconds limit);
  // Transfers sent and not completed yet (their callbacks may still wait for the next frame).
  std::uint64_t InFlightCount() const {
    const std::uint64_t completed = completed_.load(std::memory_order_acquire);  // first: never past sent_
    return sent_.load(std::memory_order_acquire) - completed;
  }

  // Transfers are numbered from 0 in the order sent; SentCount is the number the next one gets.
  std::uint64_t SentCount() const { return sent_.load(std::memory_order_acquire); }
  // The number of the oldest transfer from `from` on that is still under way, or none.
  std::optional<std::uint64_t> OldestUnderWay(std::uint64_t from = 0) const;
  // A wait on a condition (not a sleep) until transfer `ordinal` is done or the limit runs out;
  // answers whether it is done.
  bool WaitForTransfer(std::uint64_t ordinal, std::chrono::milliseconds limit);

  // Body bytes the transfers hold now.
  std::size_t HeldResponseBytes() const { return heldBytes_.load(std::memory_order_acquire); }

  // Default settings, open again; cancels whatever still runs.
  static void ResetForTests();

 private:
  friend class HttpTransfer;
  friend struct HttpCallbacks;
  void Run();
  void Wake();
  void Begin(const std::shared_ptr<HttpTransfer>& transfer);
  enum class Ending { Normal, Aborted, TimedOut, TimeLimitPassed };
  void Finish(const std::shared_ptr<HttpTransfer>& transfer, std::string error, Ending ending = Ending::Normal);
  // A transfer sent after Close: it ends at once, on the caller's thread.
  void EndUnsent(const std::shared_ptr<HttpTransfer>& transfer);
  void Release(HttpTransfer& transfer);

  void* multi_ = nullptr;  // CURLM*, made by the first Send; used by the worker only (and woken from anywhere)
  mutable std::mutex mutex_;
  std::condition_variable completedChanged_;
  Settings settings_;
  std::vector<std::shared_ptr<HttpTransfer>> pending_;
  std::vector<std::shared_ptr<HttpTransfer>> active_;  // worker only
  std::set<std::uint64_t> underWay_;  // the numbers of the transfers sent and not done
  bool workerRunning_ = false;
  bool cancelAll_ = false;
  bool closed_ = false;
  std::atomic<std::size_t> heldBytes_{0};
  std::atomic<std::uint64_t> completed_{0};
  std::atomic<std::uint64_t> sent_{0};
};

}  // namespace platform
