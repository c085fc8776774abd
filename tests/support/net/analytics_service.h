#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/net/loopback_server.h"

namespace qftest {

// The analytics collection service on a loopback server: every GET of its path carries one
// "data" parameter, percent-encoded standard Base64 of the JSON payload. The route reads the raw
// value the way the service does (form decoding, so a bare "+" turns into a blank, then strict
// Base64), parses the payload and records it with the status it was answered. Tests script the
// answers: the scripted replies first, then the decider's, else 200.
class AnalyticsService {
 public:
  struct Batch {
    nlohmann::ordered_json payload;
    int status = 200;
  };
  // Decides the reply of one decoded payload; none leaves it to the script.
  using Decider = std::function<std::optional<LoopbackServer::Reply>(const nlohmann::ordered_json& payload)>;

  explicit AnalyticsService(std::string path = "/collect/dev");

  LoopbackServer& Server() { return server_; }
  // The address the trackers are configured with.
  std::string Address() const { return server_.BaseUrl() + path_; }

  // Replies for the coming requests, in turn; 200 once they are used up.
  void Script(std::vector<LoopbackServer::Reply> replies);
  void Decide(Decider decider);

  // Every payload that decoded, in arrival order, with its answer.
  std::vector<Batch> Batches() const;
  // The events of the payloads answered with one of these statuses, in arrival order.
  std::vector<nlohmann::ordered_json> Events(const std::vector<int>& statuses = {200}) const;
  // Requests whose "data" did not decode, with the reason.
  std::vector<std::string> Problems() const;
  std::size_t RequestCount() const { return server_.RequestCount(); }
  // Waits on a condition (no sleeping) until the recorded batches satisfy `done`; false at the limit.
  bool WaitUntil(const std::function<bool(const std::vector<Batch>&)>& done, std::chrono::milliseconds limit);

  // The "data" value of a query as the service reads it; throws std::runtime_error with the reason.
  static nlohmann::ordered_json DecodeData(const std::string& rawQuery);

 private:
  LoopbackServer::Reply Answer(const LoopbackServer::Request& request);

  std::string path_;
  LoopbackServer server_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<LoopbackServer::Reply> script_;
  Decider decider_;
  std::vector<Batch> batches_;
  std::vector<std::string> problems_;
};

}  // namespace qftest
