/*
 * Plays the quest backend in memory: requests arrive on server threads, change a player's quest
 * states and are answered in a common JSON envelope. Every route leads to one function that first
 * applies the fault set for the call, then works on the catalogue and the player's states. One
 * mutex guards catalogue, clock, faults and states, since the test thread sets and reads them
 * while requests run. A quest moves from accepted through progress to finished, and a claim or
 * reset puts it back to the start.
 */
#include "support/net/quest_service.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace qftest {

namespace {

std::string QuestParam(const LoopbackServer::Request& request, const std::string& key) {
  const std::string* value = request.Parameter(key);
  return value != nullptr ? *value : std::string();
}

// Makes event names comparable: "  Win " becomes "win". The lambdas take unsigned char because
// isspace and tolower are undefined for negative char values.
std::string QuestLowerTrimmed(std::string text) {
  auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
  text.erase(text.begin(), std::find_if_not(text.begin(), text.end(), blank));
  text.erase(std::find_if_not(text.rbegin(), text.rend(), blank).base(), text.end());
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

}  // namespace

QuestService::QuestService() : now_([] { return std::int64_t{1'800'000'000}; }) { AlsoServeOn(server_); }

// The handlers capture this service, so it must outlive any request the host still serves.
// Requests to another host share the players and faults here, but RequestsOf, RequestCount and
// ReleaseSlow look at the own server alone.
void QuestService::AlsoServeOn(LoopbackServer& host) {
  for (int version : {1, 2}) {
    for (const char* call : {"Get", "Update", "Accept", "Claim", "Reset"}) {
      const std::string name = call;
      host.Route("/quests/v" + std::to_string(version) + "/" + name,
                 [this, name](const LoopbackServer::Request& request, int) { return Answer(request, name); });
    }
  }
}

// Held replies are let go first so that stopping need not wait on them. The stop must be explicit:
// server_ is declared first and so destroyed last, and a late handler would use a mutex and maps
// already gone.
QuestService::~QuestService() {
  server_.Release();
  server_.Stop();
}

void QuestService::SetCatalogue(std::vector<nlohmann::ordered_json> quests) {
  std::lock_guard lock(mutex_);
  catalogue_ = std::move(quests);
}

void QuestService::UseClock(std::function<std::int64_t()> now) {
  std::lock_guard lock(mutex_);
  now_ = std::move(now);
}

void QuestService::SetFault(const std::string& call, Fault fault) {
  std::lock_guard lock(mutex_);
  faults_[call] = fault;
}

void QuestService::ReleaseSlow() { server_.Release(); }

// Uses find rather than indexing, so asking about an unknown player or quest adds nothing and
// gives the default state.
QuestService::State QuestService::StateOf(const std::string& dxlId, const std::string& questId) const {
  std::lock_guard lock(mutex_);
  auto player = players_.find(dxlId);
  if (player == players_.end()) return {};
  auto quest = player->second.find(questId);
  return quest == player->second.end() ? State{} : quest->second;
}

std::vector<LoopbackServer::Request> QuestService::RequestsOf(const std::string& call) const {
  std::vector<LoopbackServer::Request> matching;
  for (const auto& request : server_.Requests()) {
    // The leading slash makes the whole last path segment match, and v1 and v2 requests are both
    // counted.
    const std::string suffix = "/" + call;
    if (request.path.size() >= suffix.size() &&
        request.path.compare(request.path.size() - suffix.size(), suffix.size(), suffix) == 0) {
      matching.push_back(request);
    }
  }
  return matching;
}

// Reads now_ without locking, so the caller must hold mutex_.
nlohmann::ordered_json QuestService::Envelope(nlohmann::ordered_json data) const {
  return nlohmann::ordered_json{{"status", 200}, {"time", now_()}, {"data", std::move(data)}};
}

QuestService::Reply QuestService::Answer(const LoopbackServer::Request& request, const std::string& call) {
  // Held until the reply is built, so each request sees and changes the states as one step. The
  // clock runs under this lock and must not call back into the service. A slow reply is only
  // described here and waits after the lock is gone.
  std::unique_lock lock(mutex_);
  const Fault fault = faults_.count(call) ? faults_[call] : Fault::None;
  switch (fault) {
    case Fault::Status500: return Reply::Status(500, R"({"status":500})");
    case Fault::MalformedData: return Reply::Ok(R"({"status":200,"time":)" + std::to_string(now_()) + R"(,"data":"oops"})");
    case Fault::Slow: return Reply::Of(Reply::Kind::Hang);
    case Fault::Dropped: return Reply::Of(Reply::Kind::CutShort, 64);
    // UnknownEventType also lands here: it changes only what Get reports, and other calls proceed
    // normally.
    default: break;
  }
  const std::string player = QuestParam(request, "dxl_id");
  auto& states = players_[player];
  const std::int64_t now = now_();
  auto required = [&](const std::string& id) {
    for (const auto& quest : catalogue_) {
      if (quest.value("id", "") == id) return quest.value("required_value", 0);
    }
    return 0;
  };
  if (call == "Get") {
    nlohmann::ordered_json data = nlohmann::ordered_json::array();
    // Copied on purpose, as the player's fields are written into the quest and the catalogue must
    // stay as the test set it.
    for (auto quest : catalogue_) {
      const State state = states[quest.value("id", "")];
      if (fault == Fault::UnknownEventType) quest["event_type"] = "jump_twice";
      quest["accepted_at"] = state.acceptedAt;
      quest["progress"] = state.progress;
      quest["finished"] = state.finished;
      quest["finished_at"] = state.finishedAt;
      // A claim wipes the quest's state, so there is no claimed state to report.
      quest["claimed"] = false;
      data.push_back(std::move(quest));
    }
    return Reply::Ok(Envelope(std::move(data)).dump());
  }
  if (call == "Update") {
    nlohmann::ordered_json data = nlohmann::ordered_json::array();
    // With exceptions off, bad JSON gives a discarded value, which is no array and so ends in the
    // 400 below. The expected form is a list of name and count pairs, such as [["win",2]].
    const auto events = nlohmann::ordered_json::parse(QuestParam(request, "events"), nullptr, false);
    if (!events.is_array()) return Reply::Status(400, R"({"status":400})");
    for (const auto& pair : events) {
      const std::string event = QuestLowerTrimmed(pair.at(0).get<std::string>());
      const int count = pair.at(1).get<int>();
      for (const auto& quest : catalogue_) {
        const std::string id = quest.value("id", "");
        State& state = states[id];
        if (QuestLowerTrimmed(quest.value("event_type", "")) != event || state.acceptedAt <= 0 || state.finished) continue;
        state.progress += count;
        // Progress is capped: with 3 required, 2 done and a count of 2, the sum 4 becomes 3 and
        // the quest finishes. Later pairs in the same request then skip it.
        if (state.progress >= required(id)) {
          state.progress = required(id);
          state.finished = true;
          state.finishedAt = now;
        }
        data.push_back({{"id", id},
                        {"updated_at", now},
                        {"progress", state.progress},
                        {"finished", state.finished},
                        {"finished_at", state.finishedAt}});
      }
    }
    return Reply::Ok(Envelope(std::move(data)).dump());
  }
  if (call == "Accept") {
    const auto ids = nlohmann::ordered_json::parse(QuestParam(request, "quests"), nullptr, false);
    if (!ids.is_array()) return Reply::Status(400, R"({"status":400})");
    // Only the time is set, so accepting again keeps the progress. The clock must give a positive
    // time, because Update takes zero or less as not accepted.
    for (const auto& id : ids) states[id.get<std::string>()].acceptedAt = now;
    return Reply::Ok(Envelope(nlohmann::ordered_json::object()).dump());
  }
  if (call == "Claim") {
    nlohmann::ordered_json data = nlohmann::ordered_json::array();
    for (const auto& quest : catalogue_) {
      const std::string id = quest.value("id", "");
      // Claims all finished quests of the player at once, whatever the request names.
      if (!states[id].finished) continue;
      states[id] = State{};
      data.push_back(id);
    }
    return Reply::Ok(Envelope(std::move(data)).dump());
  }
  // Reset
  states[QuestParam(request, "quest_id")] = State{};
  return Reply::Ok(Envelope(nlohmann::ordered_json::object()).dump());
}

}  // namespace qftest
