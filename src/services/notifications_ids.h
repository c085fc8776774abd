/*
 * Builds one table of notification entries on first use and answers lookups from it by id, by type
 * or by event bundle. The four plain entries take the fixed ids 1 to 4, and each event kind then
 * takes two consecutive ids, one for its start and one for its end. The ids of the events follow
 * from their position in the list inside Build(), so the order of that list is part of the data.
 */
#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Quenfold::Notifications {

// The fixed id of every local notification the game schedules. The platform keys notifications
// by them and the pending record stores them, so they never change.
class NotificationsIDs {
 public:
  // The virtual destructor makes the type polymorphic, which the dynamic casts in the lookups
  // below rely on to tell event entries from plain ones.
  class NotificationIDData {
   public:
    enum class Label { None = 0, LeaderboardReset = 1, EventStarted = 2, EventEndingSoon = 3 };

    NotificationIDData(int id, std::string name, Label label) : id(id), name(std::move(name)), label(label) {}
    virtual ~NotificationIDData() = default;
    operator int() const { return id; }  // NOLINT: entries stand where ids are expected

    int id;
    std::string name;
    Label label;
  };

  // One entry can serve several bundles: BASEMENT lists eight, and all of them share its one start
  // id and one end id.
  class DashboardEventNotificationIDData : public NotificationIDData {
   public:
    DashboardEventNotificationIDData(int id, std::string name, Label label, std::vector<std::string> bundles)
        : NotificationIDData(id, std::move(name), label), eventFunctionalityBundle(std::move(bundles)) {}

    // Compares whole names, case included: "basement_1_flash" matches the BASEMENT entries,
    // "basement_1" matches none.
    bool MatchesFunctionalityBundle(const std::string& functionalityBundle) const {
      return std::find(eventFunctionalityBundle.begin(), eventFunctionalityBundle.end(), functionalityBundle) !=
             eventFunctionalityBundle.end();
    }

    std::vector<std::string> eventFunctionalityBundle;
  };

  // The leaderboard's debug notification; not an entry of the table.
  static constexpr int DEBUG = 100;
  static constexpr int COOLDOWN = 1;
  static constexpr int FTUE = 2;
  static constexpr int DAILY_FREE = 3;
  // Event ids are counted from this value plus one, so changing it would move all of them.
  static constexpr int LEADERBOARD_RESET = 4;

  // Every entry by id, ascending.
  static const std::map<int, std::shared_ptr<NotificationIDData>>& Cache() {
    // The map is const, but its pointers lead to mutable entries shared by all callers; a change
    // to one would show in every later lookup.
    static const std::map<int, std::shared_ptr<NotificationIDData>> cache = Build();
    return cache;
  }

  // The 34 dashboard-event entries, ids 5 to 38.
  static std::vector<std::shared_ptr<DashboardEventNotificationIDData>> GetAllDashboardEventsNotificationIds() {
    std::vector<std::shared_ptr<DashboardEventNotificationIDData>> entries;
    // The map iterates by ascending id, so each event's start entry comes just before its end
    // entry. Plain entries fail the cast and are left out.
    for (const auto& [id, entry] : Cache()) {
      if (auto dashboard = std::dynamic_pointer_cast<DashboardEventNotificationIDData>(entry)) entries.push_back(dashboard);
    }
    return entries;
  }

  // For analytics; empty for an entry without a label and for an unknown id.
  static std::string GetLabelForNotificationID(int id) {
    const auto it = Cache().find(id);
    if (it == Cache().end()) return {};
    switch (it->second->label) {
      case NotificationIDData::Label::LeaderboardReset: return "Leaderboard reset";
      case NotificationIDData::Label::EventStarted: return "Event started";
      case NotificationIDData::Label::EventEndingSoon: return "Event ending soon";
      case NotificationIDData::Label::None: break;
    }
    return {};
  }

  // For log lines: the entry's name, or the id in decimal.
  static std::string GetNotification(int id) {
    const auto it = Cache().find(id);
    return it == Cache().end() ? std::to_string(id) : it->second->name;
  }

  // The start (or end) id of the dashboard event that serves this bundle; throws
  // std::logic_error "not implemented" for a bundle no entry serves.
  static int GetDashboardEventNotificationId(const std::string& functionalityBundle, bool start) {
    // If two kinds listed the same bundle, the one with the lower ids would win, as the scan runs
    // upwards and stops at the first match.
    for (const auto& [id, entry] : Cache()) {
      const auto* dashboard = dynamic_cast<const DashboardEventNotificationIDData*>(entry.get());
      if (dashboard == nullptr || !dashboard->MatchesFunctionalityBundle(functionalityBundle)) continue;
      // True when the entry's side is the side asked for. For "multiboost" with start false, id 17
      // is a start entry and is passed over, and id 18 is returned.
      if ((dashboard->label == NotificationIDData::Label::EventStarted) == start) return id;
    }
    throw std::logic_error("not implemented: no notification id for the bundle \"" + functionalityBundle + "\"");
  }

 private:
  static std::map<int, std::shared_ptr<NotificationIDData>> Build() {
    using Label = NotificationIDData::Label;
    std::map<int, std::shared_ptr<NotificationIDData>> cache;
    const auto add = [&cache](std::shared_ptr<NotificationIDData> entry) {
      // emplace keeps an existing entry and reports false, so a clash throws instead of dropping
      // an entry silently. The exception leaves Cache() with its static uninitialised, and the
      // next call runs Build() again.
      if (!cache.emplace(entry->id, entry).second) throw std::logic_error("duplicate notification id " + std::to_string(entry->id));
    };
    add(std::make_shared<NotificationIDData>(COOLDOWN, "COOLDOWN", Label::None));
    add(std::make_shared<NotificationIDData>(FTUE, "FTUE", Label::None));
    add(std::make_shared<NotificationIDData>(DAILY_FREE, "DAILY_FREE", Label::None));
    add(std::make_shared<NotificationIDData>(LEADERBOARD_RESET, "LEADERBOARD_RESET", Label::LeaderboardReset));
    struct Kind {
      const char* name;
      std::vector<std::string> bundles;
    };
    // Position decides the ids: the kind at index n, counted from 0, gets 5 + 2n and 6 + 2n.
    // BASEMENT at index 11 has 27 and 28. Inserting, removing or reordering a kind shifts the ids
    // of those after it; a new kind at the end leaves the others as they are.
    const std::vector<Kind> kinds = {
        {"MIGHY_MULTIPLIER", {"mighty_multiplier"}},
        {"SPECIAL_SALE", {"special_sale"}},
        {"MAGIC_ALMIGHTY", {"magic_almighty"}},
        {"SPECIAL_SALE_LIMITED", {"special_sale_limited"}},
        {"THE_ELEVATOR", {"the_elevator"}},
        {"MAKE_YOUR_FAME", {"make_your_fame"}},
        {"MULTIBOOST", {"multiboost"}},
        {"WINTER_HOLIDAYS", {"winter_holidays"}},
        {"ZENITH_ORLUN", {"zenith_orlun"}},
        {"SPEED_CLIMBER", {"speed_climber"}},
        {"WIN_STREAK", {"win_streak"}},
        {"BASEMENT",
         {"basement_1_flash", "basement_1_quick", "basement_1_regular", "basement_1_slow", "basement_2_flash",
          "basement_2_quick", "basement_2_regular", "basement_2_slow"}},
        {"THE_ORLUN", {"xpromo_challenge_crv_orl"}},
        {"THE_CRAVEL", {"xpromo_challenge_orl_crv"}},
        {"TRICK_OR_TREAT", {"trick_or_treat_flash", "trick_or_treat_quick", "trick_or_treat_regular", "trick_or_treat_slow"}},
        {"MAGIC_DISCOVER", {"magic_discover"}},
        {"THE_TREASURE_HUNT", {"the_treasure_hunt"}},
    };
    int id = LEADERBOARD_RESET + 1;
    for (const Kind& kind : kinds) {
      // The start entry must be added first: it takes the odd id, and the end entry the even id
      // after it.
      add(std::make_shared<DashboardEventNotificationIDData>(id++, std::string("EVENT_START_") + kind.name,
                                                             Label::EventStarted, kind.bundles));
      add(std::make_shared<DashboardEventNotificationIDData>(id++, std::string("EVENT_END_") + kind.name,
                                                             Label::EventEndingSoon, kind.bundles));
    }
    return cache;
  }
};

}  // namespace Quenfold::Notifications
