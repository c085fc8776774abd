#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/net/loopback_server.h"

namespace qftest {

// The quest service on a loopback server: "Get", "Update", "Accept", "Claim" and "Reset" under
// /quests/v1/ and /quests/v2/. The test sets the catalogue; each player (by "dxl_id") has its
// own acceptance, progress and finish per quest. Reported counts advance the player's accepted,
// unfinished quests of that event; a claim returns every finished quest to the catalogue. "time"
// comes from the clock the test gives. Faults last until cleared.
class QuestService {
 public:
  using Reply = LoopbackServer::Reply;
  enum class Fault { None, Status500, MalformedData, UnknownEventType, Slow, Dropped };

  QuestService();
  ~QuestService();

  LoopbackServer& Server() { return server_; }
  std::string BaseUrl() const { return server_.BaseUrl(); }
  // The same routes on another service's server too, for one address serving both.
  void AlsoServeOn(LoopbackServer& host);

  // Quests in the server's form ("id", "event_type", "difficulty", "required_value", ...).
  void SetCatalogue(std::vector<nlohmann::ordered_json> quests);
  void UseClock(std::function<std::int64_t()> now);
  // Every request of that call ("Get", "Update", ...) meets the fault until cleared.
  void SetFault(const std::string& call, Fault fault);
  // Lets the held slow replies go.
  void ReleaseSlow();

  struct State {
    std::int64_t acceptedAt = 0;
    int progress = 0;
    bool finished = false;
    std::int64_t finishedAt = 0;
  };
  State StateOf(const std::string& dxlId, const std::string& questId) const;
  // The requests of one call, in order, and of all calls.
  std::vector<LoopbackServer::Request> RequestsOf(const std::string& call) const;
  std::size_t RequestCount() const { return server_.RequestCount(); }

 private:
  Reply Answer(const LoopbackServer::Request& request, const std::string& call);
  nlohmann::ordered_json Envelope(nlohmann::ordered_json data) const;

  LoopbackServer server_;
  mutable std::mutex mutex_;
  std::vector<nlohmann::ordered_json> catalogue_;
  std::function<std::int64_t()> now_;
  std::map<std::string, Fault> faults_;
  std::map<std::string, std::map<std::string, State>> players_;
};

}  // namespace qftest
