/*
 * Serves a list of live events and counts their limited supply up or down on request. Events are
 * kept as plain structs and turned into the JSON entry anew for each answer, so a counter moved by
 * an update shows in the next list. Scripted faults apply to list requests by their number,
 * counted from 0. A mutex guards the events, faults and counts, since route handlers and the test
 * both use them.
 */
#include "support/net/events_service.h"

#include <utility>

namespace qftest {

using OJson = nlohmann::ordered_json;

EventsService::EventsService(const std::string& project) : project_(project) { AlsoServeOn(server_); }

// The handlers capture this object, so a host given here shares its events and counts, and must
// not call them once it is gone.
void EventsService::AlsoServeOn(LoopbackServer& host) {
  host.Route(GetEventsPath(), [this](const LoopbackServer::Request&, int) { return AnswerList(); });
  host.Route(UpdateEventPath(), [this](const LoopbackServer::Request& request, int) { return AnswerUpdate(request); });
}

void EventsService::SetEvents(std::vector<Event> events) {
  std::lock_guard lock(mutex_);
  events_ = std::move(events);
}

void EventsService::ScriptFault(Fault fault, std::size_t after) {
  std::lock_guard lock(mutex_);
  // A second fault for the same request number replaces the first.
  faults_[listRequests_ + after] = fault;
}

void EventsService::SetQuotientStep(int step) {
  std::lock_guard lock(mutex_);
  quotientStep_ = step;
}

OJson EventsService::Entry(const Event& e) {
  OJson options = {{"start_datetime", e.start},
                   {"end_datetime", e.end},
                   {"duration", e.durationHours},
                   {"preevent_duration", e.preHours},
                   {"postevent_duration", e.postHours},
                   {"functionality_bundle", e.bundle},
                   {"eligible_payer_status", "non-payer+"},
                   {"eligible_leaderboard", "all"},
                   {"eligible_platforms", {"android", "ios", "editor", "canvas"}},
                   {"has_event_completed", e.hasCompleted},
                   {"preevent_popup", true},
                   {"activeevent_popup", e.activePopup},
                   {"postevent_popup", false},
                   {"event_title_label", true},
                   {"challenge_label", e.challenge},
                   {"challenge_type", e.individual},
                   {"reward_notification", e.rewardNotification},
                   {"has_ftue", e.hasFTUE},
                   {"repeatable_ftue", e.repeatFTUE}};
  // An event without a counter has no limited supply, so the bounds are left out along with the
  // counter itself.
  if (e.counter) {
    options["limited_items_start"] = e.supplyStart;
    options["limited_items_end"] = e.supplyEnd;
  }
  OJson entry = {{"name", e.slug}, {"slug", e.slug}, {"active", true}};
  if (e.counter) entry["limited_items_counter"] = *e.counter;
  entry["options"] = std::move(options);
  return entry;
}

LoopbackServer::Reply EventsService::AnswerList() {
  std::lock_guard lock(mutex_);
  const std::size_t index = listRequests_++;
  OJson data = OJson::array();
  for (const Event& event : events_) data.push_back(Entry(event));
  auto fault = faults_.find(index);
  if (fault != faults_.end()) {
    switch (fault->second) {
      case Fault::Status500: return LoopbackServer::Reply::Status(500, "down");
      case Fault::EmptyBody: return LoopbackServer::Reply::Ok("");
      case Fault::MalformedEntry: {
        Event fallback;
        fallback.slug = "bad";
        fallback.bundle = "special_sale";
        // The valid entries stay and a spoilt one is added at the end: events A and B give A, B
        // and a copy of B that differs in one option. With no events the fallback is spoilt
        // instead, so the list always holds a bad entry.
        OJson bad = data.empty() ? Entry(fallback) : data.back();
        bad["options"]["eligible_leaderboard"] = "weekly";
        data.push_back(std::move(bad));
        break;
      }
    }
  }
  return LoopbackServer::Reply::Ok(OJson{{"data", data}}.dump());
}

LoopbackServer::Reply EventsService::AnswerUpdate(const LoopbackServer::Request& request) {
  std::lock_guard lock(mutex_);
  const std::string* slug = request.Parameter("slug");
  const std::string* type = request.Parameter("type");
  // Recorded before the event is looked up, so updates answered with 404 are listed too; a missing
  // type is kept as an empty string.
  updateTypes_.push_back(type != nullptr ? *type : "");
  for (Event& event : events_) {
    if (slug == nullptr || event.slug != *slug || !event.counter) continue;
    // The supply runs from start towards end. With start 100, end 0 and a quotient step of 5, a
    // counter of 60 goes to 55 for "quotient" and to 59 for another type; with start below end it
    // goes up instead.
    const int step = type != nullptr && *type == "quotient" ? quotientStep_ : 1;
    *event.counter += event.supplyStart > event.supplyEnd ? -step : step;
    return LoopbackServer::Reply::Ok(OJson{{"data", Entry(event)}}.dump());
  }
  return LoopbackServer::Reply::Status(404, "no such event");
}

std::size_t EventsService::GetEventsRequests() const {
  std::lock_guard lock(mutex_);
  return listRequests_;
}

std::vector<std::string> EventsService::UpdateTypes() const {
  std::lock_guard lock(mutex_);
  return updateTypes_;
}

// An unknown slug and an event without a counter both give 0, the same as a counter that stands at
// 0.
int EventsService::Counter(const std::string& slug) const {
  std::lock_guard lock(mutex_);
  for (const Event& event : events_) {
    if (event.slug == slug && event.counter) return *event.counter;
  }
  return 0;
}

}  // namespace qftest
