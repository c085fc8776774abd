#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/net/loopback_server.h"

namespace qftest {

// The live-events calls of the game API on a loopback server: "GetEvents" answers the scripted
// list (times are Unix seconds the test computes from its clock) and "UpdateEvent" moves the
// named event's supply counter by one, or by the quotient step with "type" "quotient", and
// answers the entry with its new counter. Tests script faults for coming "GetEvents" requests.
class EventsService {
 public:
  enum class Fault { Status500, EmptyBody, MalformedEntry };

  struct Event {
    std::string slug;
    std::string bundle;
    std::int64_t start = 0;
    std::int64_t end = 0;
    int preHours = 0;
    int postHours = 0;
    int durationHours = 48;
    bool hasCompleted = false;
    bool challenge = false;
    bool individual = true;
    bool rewardNotification = false;
    bool activePopup = true;
    bool hasFTUE = false;
    bool repeatFTUE = false;
    // Without a value the entry has no supply counter.
    std::optional<int> counter;
    int supplyStart = 0;
    int supplyEnd = 0;
  };

  explicit EventsService(const std::string& project);

  LoopbackServer& Server() { return server_; }
  // Serves the same calls on another server too (the local services' one).
  void AlsoServeOn(LoopbackServer& host);
  std::string BaseUrl() const { return server_.BaseUrl(); }
  std::string GetEventsPath() const { return "/" + project_ + "/v1/GetEvents"; }
  std::string UpdateEventPath() const { return "/" + project_ + "/v1/UpdateEvent"; }

  void SetEvents(std::vector<Event> events);
  // The next "GetEvents" request (after `after` others) meets this fault.
  void ScriptFault(Fault fault, std::size_t after = 0);
  // The step a "quotient" update moves the counter by.
  void SetQuotientStep(int step);
  // The entry of one event as the list carries it.
  static nlohmann::ordered_json Entry(const Event& event);

  std::size_t GetEventsRequests() const;
  // The "type" of every "UpdateEvent" request in order ("" without one).
  std::vector<std::string> UpdateTypes() const;
  int Counter(const std::string& slug) const;

 private:
  LoopbackServer::Reply AnswerList();
  LoopbackServer::Reply AnswerUpdate(const LoopbackServer::Request& request);

  std::string project_;
  LoopbackServer server_;
  mutable std::mutex mutex_;
  std::vector<Event> events_;
  std::map<std::size_t, Fault> faults_;
  std::size_t listRequests_ = 0;
  int quotientStep_ = 10;
  std::vector<std::string> updateTypes_;
};

}  // namespace qftest
