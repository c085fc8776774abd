#include "analytics/manager/tracking_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "account/dxl/dxl_document.h"
#include "account/facebook/facebook_qf_module.h"
#include "account/dxl_event_channel.h"
#include "account/dxl_manager.h"
#include "account/stats/stats_manager.h"
#include "account/user_manager.h"
#include "board/model/board_channel.h"
#include "board/model/board_v2_channel.h"
#include "classic_board/hint_type.h"
#include "analytics/itracking_provider.h"
#include "analytics/manager/sdk_forwarders.h"
#include "analytics/quests/quest_events_tracking_manager.h"
#include "analytics/manager/tracking_manager_qf_module.h"
#include "analytics/manager/tracking_manager_orlun.h"
#include "core/base/model_animator.h"
#include "core/base/qf_behaviour.h"
#include "core/bus/sticky_channel.h"
#include "core/time/timestamp_manager.h"
#include "core/util/kind_registry.h"
#include "crosspromo/interstitial/xpromo_interstitial_node.h"
#include "crosspromo/views/xpromo_slot.h"
#include "crosspromo/xpromo_channel.h"
#include "economy/converters/currency_converter.h"
#include "economy/diamonds/diamonds_manager.h"
#include "economy/diamonds/diamonds_qf_module.h"
#include "economy/magic/magic_manager.h"
#include "economy/magic/magic_qf_module.h"
#include "economy/piggy_bank/piggy_bank_manager.h"
#include "economy/piggy_bank/piggy_bank_player_prefs.h"
#include "economy/piggy_bank/piggy_bank_qf_module.h"
#include "economy/shop/shop_modal.h"
#include "economy/shop/shop_model.h"
#include "core/config/config_main.h"
#include "core/config/config_manager.h"
#include "crosspromo/rewarded_ad_channel.h"
#include "crosspromo/xpromo_channel.h"
#include "core/bus/application_channel.h"
#include "events/dashboard_events_channel.h"
#include "navigation/core/imodal_event_listener.h"
#include "navigation/core/modal_view_model.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/core/slot_channel.h"
#include "navigation/flows/qf_navigation_channel.h"
#include "navigation/screens/splash_screen_loader_channel.h"
#include "economy/currencies_channel.h"
#include "economy/iap_channel.h"
#include "economy/ishop_manager.h"
#include "economy/packages/packages.h"
#include "economy/shop_channel.h"
#include "leaderboards/leaderboard_channel.h"
#include "quests/quest_channel.h"
#include "ui/ftue_qf_module.h"
#include "economy/shop_type.h"
#include "events/dashboard_event.h"
#include "events/dashboard_events_manager.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "platform/system/application.h"
#include "quests/manager/quest_manager.h"
#include "quests/manager/quest_qf_module.h"
#include "round/players/player.h"
#include "round/results/round_result_base.h"
#include "support/fake_ftue_storage.h"
#include "support/storage_fixture.h"
#include "support/test_module_manager.h"
#include "tournaments/itournament.h"
#include "tournaments/manager/tournament_manager.h"
#include "tournaments/manager/tournament_tracking.h"
#include "ui/ftue_storage.h"
#include "ui/tutorial/ftue_storage_default_mobile.h"

namespace Quenfold {
namespace {

// The template argument decides which sticky event is published, so it must be the type the
// listener asks for. A test that passes a subclass names the base itself, as in
// AnnounceForTracking<DXLManager>(&cloud); deduction from a Cloud* would publish a request for
// Cloud instead. The event is built from a plain pointer, so the announced object has to live as
// long as a manager may use it.
template <class T>
void AnnounceForTracking(T* instance) {
  EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<T>>(instance));
}

// A tournament whose round and end are plain fields, so that a test can move it to another round
// without playing. Round 0 stands for practice in the label tests, while the default of 1 is a
// real first round.
class RoundOfTournament : public ITournament {
 public:
  ShuffleModel GetCurrentShuffle() const override { return {}; }
  bool IsFinishedWithFinalePlayed() const override { return finished; }
  int GetRoundNumber() const override { return round; }
  int round = 1;
  bool finished = false;
};

// Active event, status and failure are read at the time of the call, so changing a field after the
// manager was made affects the next logged event. With fails set, GetActiveEvent throws from
// inside the building of an event's extras, which is how the failure test gets an exception into
// that step.
class ScriptedEvents : public DashboardEventsManager {
 public:
  IDashboardEventInternalManager* GetEventInternalManager(std::string_view) override { return nullptr; }
  const DashboardEvent* GetActiveEvent() const override {
    if (fails) throw Exception("events unreadable");
    return active;
  }
  DashboardEvent::Status GetActiveEventStatus() const override { return status; }
  const DashboardEvent* active = nullptr;
  DashboardEvent::Status status = DashboardEvent::Status::Active;
  bool fails = false;
};

// A result reduced to its type and the point difference of a loss. The difference is a member of
// the base class, so it is set in the constructor's body: a derived class cannot name it in its
// initialiser list. Win and loss follow from the type through IsWin and IsLose, and the card
// counts are 0 unless a subclass overrides them.
class ScoredResult : public RoundResultBase {
 public:
  ScoredResult(ResultType type, std::int64_t lossDifference) : type(type) { lossPointsDifference = lossDifference; }
  ResultType GetResult() const override { return type; }
  std::int64_t GetLocalUserScore() const override { return 0; }
  std::int32_t GetLocalUserCardsSent() const override { return 0; }
  std::int32_t GetLocalUserCardsSentFirst() const override { return 0; }
  bool IsAnyWin() const override { return IsWin(type); }
  bool IsAnyLose() const override { return IsLose(type); }
  ResultType type;
};

// A copy of one logged event in plain strings. The handler receives the event by reference and its
// extras and currencies through pointers, so the texts are copied out to be compared after the
// publishing call has returned.
struct SeenEvent {
  std::string text;  // category|action|label=value
  std::vector<std::string> extras;  // "name:text" in order
  std::int32_t level = 0;
  // Short currency name followed directly by the quantity: a piggy bank holding 40 reads "pb40".
  std::vector<std::string> currencies;
};

// The order of the members matters. The modules are declared before the keepers built from them,
// so they are constructed earlier and destroyed later. The record of events is declared last and
// is therefore the first member to go, which is why the destructor's body has to take down the
// manager and the listener before any member is destroyed.
class TrackingManagerTest : public StorageTest {
 protected:
  TrackingManagerTest() : magic(magicModule), diamonds(&diamondsModule), piggyBank(&piggyBankModule) {
    UserManager::SetInstance(&users);
    // Level 7 can be told from the 0 that is logged when there is no user manager, so the level
    // checks cannot pass by accident.
    UserPlayerOf(users)->SetLevel(7, false);
    // The first read hands out the starting magic; done here so that it is not counted in every test.
    magic.GetAvailableCurrency();
    // Registered in the constructor, thus before any Make, so the session start of a new manager
    // lands in events too. A test that counts events afterwards has to clear them after Make.
    EventBus::Instance().AddListener<TrackingChannel::LogEvent>(this, [this](TrackingChannel::LogEvent& e) {
      // The four main parts are joined into one text so that a whole sequence can be compared as a
      // list of strings: category Session, action Start, label "No FB Connect" and value 0 give
      // "Session|Start|No FB Connect=0".
      SeenEvent seen{e.category + "|" + e.action + "|" + e.label + "=" + std::to_string(e.value), {}, e.ai_level, {}};
      // An event may come without extras or currencies; the lists then stay empty. The order of
      // the entries is kept, since several tests check that the caller's extras stand before the
      // defaults.
      if (e.extras) {
        for (const auto& [key, text] : e.extras->Entries()) seen.extras.push_back(ToString(key) + ":" + text);
      }
      if (e.currencies) {
        for (const auto& [name, quantity] : e.currencies->Entries()) {
          seen.currencies.push_back(TrackingChannel::LogEvent::GetCurrencyNameSimpleString(name) + std::to_string(quantity));
        }
      }
      events.push_back(seen);
    });
  }
  ~TrackingManagerTest() override {
    // The tracking manager goes first, while the user manager, the keepers and the record still
    // exist. Then the fixture's listeners are taken off the global bus, which outlives the test
    // and would otherwise call a lambda holding a dead fixture. The global user manager is cleared
    // last, because the member it points to is about to be destroyed.
    manager.reset();
    EventBus::Instance().RemoveAllListeners(this);
    UserManager::SetInstance(nullptr);
  }

  // Builds a manager from whatever has been announced up to now and logs a session start as part
  // of it. On a second call the new manager is fully constructed before the assignment destroys
  // the old one, so both exist for a moment; a test that cannot have that resets manager first.
  TrackingManager& Make() {
    manager = std::make_unique<TrackingManager>();
    return *manager;
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const SeenEvent& e : events) out.push_back(e.text);
    return out;
  }
  // Needs at least one recorded event, since back() on an empty vector is undefined. Tests use it
  // right after Make or after a call that must have logged.
  const SeenEvent& Last() const { return events.back(); }

  TestModuleManager modules;
  // The time source for tests that place events or stored timestamps around the present; they read
  // it with GetServerTimestamp and derive their values from that.
  LocalTimestampManager clock{nullptr};
  MagicQFModule magicModule;
  DiamondsQFModule diamondsModule;
  PiggyBankQFModule piggyBankModule;
  MagicManager magic;
  DiamondsManager diamonds;
  PiggyBankManager piggyBank;
  UserManager users;
  // Empty until Make is called, so a test can first announce or withdraw managers.
  std::unique_ptr<TrackingManager> manager;
  std::vector<SeenEvent> events;
};

// With just the fixture's own managers announced there is no cloud document and no tournament, so
// the extras are the paying status and "es:none", without a "dxl" or "rn" entry.
TEST_F(TrackingManagerTest, TheSessionStartCarriesBalancesLevelAndDefaultExtras) {
  Make();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(Last().text, "Session|Start|No FB Connect=0");
  EXPECT_EQ(Last().level, 7);
  EXPECT_EQ(Last().currencies.size(), 3u);
  // Compares the name prefixes and not the amounts, which come from the modules' starting values.
  // The order magic, diamonds, piggy bank is part of the check.
  EXPECT_EQ(Last().currencies[0].substr(0, 1), "m");
  EXPECT_EQ(Last().currencies[1].substr(0, 1), "d");
  EXPECT_EQ(Last().currencies[2].substr(0, 2), "pb");
  EXPECT_EQ(Last().extras, (std::vector<std::string>{"ps:nonPayer", "es:none"}));
  EXPECT_NE(manager->GetQuestEventTracking(), nullptr) << "all four managers were known";
}

// The tracker needs several keepers, and they may be announced in any order relative to the
// manager's construction. Diamonds alone is not enough here, the piggy bank completes the set, and
// a repeated announcement must not build a second tracker, because others may already hold the
// pointer to the first.
TEST_F(TrackingManagerTest, TheQuestTrackerIsMadeOnceTheLastManagerIsAnnounced) {
  // The keepers announce themselves when made; here two come later.
  EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<DiamondsManager>>();
  // Sticky announcements are handed to listeners that come later, so they have to be withdrawn
  // before Make; otherwise the new manager would know the keepers at once and the tracker would
  // exist from the start.
  EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<PiggyBankManager>>();
  Make();
  EXPECT_EQ(manager->GetQuestEventTracking(), nullptr);
  AnnounceForTracking(&diamonds);
  EXPECT_EQ(manager->GetQuestEventTracking(), nullptr);
  AnnounceForTracking(&piggyBank);
  QuestEventsTrackingManager* made = manager->GetQuestEventTracking();
  ASSERT_NE(made, nullptr);
  AnnounceForTracking(&diamonds);
  EXPECT_EQ(manager->GetQuestEventTracking(), made) << "made once";
}

// The level and the paying status both come from the user manager. Without it the level falls back
// to 0 and the "ps" extra is left out altogether, while "es:none" stays.
TEST_F(TrackingManagerTest, WithoutAUserManagerTheLevelIsZero) {
  UserManager::SetInstance(nullptr);
  Make();
  EXPECT_EQ(Last().level, 0);
  EXPECT_EQ(Last().extras, (std::vector<std::string>{"es:none"})) << "no paying status without the user manager";
}

// The caller's extras first and kept, then the defaults that apply, in their order.
TEST_F(TrackingManagerTest, ExtrasComeInOrderAndTheCallersOwnAreKept) {
  DashboardEvent live;
  live.slug = "harvest";
  ScriptedEvents dashboard;
  // A local subclass gives the test a DXLManager of its own to put a document into. It is
  // announced under the base type, which is the one the tracking manager listens for.
  class Cloud : public DXLManager {} cloud;
  Json game = Json::object({{"game_id", "quenfold"}, {"custom_data", Json::object()}});
  // The id given here comes back as the extra "dxl:dxl-1" in each case below.
  Json data = Json::object({{"globals", Json::object()}, {"games", Json::array({game})}, {"now", 1700000000},
                            {"new_user", false}, {"dxlId", "dxl-1"}});
  DXLDocument document(Json::object({{"data", data}}), "quenfold");
  cloud.currentDocument = &document;
  BaseTournamentManager tournaments;
  RoundOfTournament running;
  running.round = 2;
  tournaments.tournamentModel = &running;
  // With the tournament marked as started, its round supplies the default "rn:2".
  tournaments.tournamentStarted = true;
  AnnounceForTracking<DXLManager>(&cloud);
  AnnounceForTracking<DashboardEventsManager>(&dashboard);
  AnnounceForTracking(&tournaments);
  Make();

  struct Case {
    const char* name;
    const DashboardEvent* active;
    DashboardEvent::Status status;
    TrackingBase::ExtrasList callers;
    std::vector<std::string> expected;
  };
  // No active event gives "es:none", but an event that has not started yet gives no "es" entry at
  // all. In the last case the caller's slug and round replace the defaults: "es:mine" and "rn:9"
  // stay in the caller's order, and just "ps" and "dxl" are appended. An extra without a value is
  // kept with an empty text, as "bn:".
  const std::vector<Case> cases = {
      {"no active event", nullptr, DashboardEvent::Status::Active, {}, {"ps:nonPayer", "dxl:dxl-1", "es:none", "rn:2"}},
      {"an active event", &live, DashboardEvent::Status::Active, {}, {"ps:nonPayer", "dxl:dxl-1", "es:harvest", "rn:2"}},
      {"an event before its start", &live, DashboardEvent::Status::PreEvent, {}, {"ps:nonPayer", "dxl:dxl-1", "rn:2"}},
      {"the caller's own",
       &live,
       DashboardEvent::Status::Active,
       {{&TrackingBase::Extras::ZONE, "z1"}, {&TrackingBase::Extras::EVENT_SLUG, "mine"},
        {&TrackingBase::Extras::ROUND_NUMBER, "9"}, {&TrackingBase::Extras::BANNER, std::nullopt}},
       {"zo:z1", "es:mine", "rn:9", "bn:", "ps:nonPayer", "dxl:dxl-1"}},
  };
  for (const Case& c : cases) {
    // The manager was made once before the loop, so these assignments show that it asks the
    // dashboard anew for each event and does not keep the answer from construction.
    dashboard.active = c.active;
    dashboard.status = c.status;
    manager->LogEvent("Cat", "Act", "Lab", 3, &c.callers);
    EXPECT_EQ(Last().text, "Cat|Act|Lab=3") << c.name;
    EXPECT_EQ(Last().extras, c.expected) << c.name;
  }
}

// Tracking must not disturb the game: an exception thrown while an event is put together is caught
// inside LogEvent, its text is written to the log, and the event is not published at all, not even
// without its extras.
TEST_F(TrackingManagerTest, AFailureWhileBuildingDropsTheEventAndNeverReachesTheCaller) {
  ScriptedEvents dashboard;
  AnnounceForTracking<DashboardEventsManager>(&dashboard);
  Make();
  events.clear();
  // Switched on after Make, so the session start is still built normally and the failure hits just
  // the event logged next.
  dashboard.fails = true;
  EXPECT_NO_THROW(manager->LogEvent("Cat", "Act", "Lab"));
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(logs.Contains("events unreadable"));
}

// The magic balance goes out once between two 17:00 UTC resets, counted on the document's copy.
TEST_F(TrackingManagerTest, TheMagicBalanceGoesOutOncePerDay) {
  const std::int64_t now = clock.GetServerTimestamp();
  // 2023-11-14 22:13:20 UTC: the next reset is 2023-11-15 17:00 UTC.
  const std::int64_t nextReset = 1'700'067'600;
  struct Case {
    const char* name;
    std::optional<Json> stored;  // none: no document
    bool sent;
  };
  // The document holds the time from which the balance may be sent again. It goes out if that time
  // lies before now, so a value equal to now still holds it back and now - 1 lets it through. A
  // number stored as text counts like a number, and a missing document, a missing member or 0
  // means that nothing holds it back.
  const std::vector<Case> cases = {
      {"no document", std::nullopt, true},
      {"no member", Json(), true},
      {"stored now", Json(now), false},
      {"stored later", Json(now + 60), false},
      {"stored as text, later", Json(std::to_string(now + 60)), false},
      {"stored before now", Json(now - 1), true},
      {"stored 0", Json(0), true},
  };
  for (const Case& c : cases) {
    class Cloud : public DXLManager {} cloud;
    std::unique_ptr<DXLDocument> document;
    // Without a stored value no document is built and the cloud manager has none to offer. The
    // cloud object receives a plain pointer, so the unique_ptr outside this block keeps the
    // document alive for the rest of the case.
    if (c.stored) {
      Json custom = Json::object();
      // A null Json means that the member is left out of the custom data, not that a null is
      // stored in it.
      if (!c.stored->is_null()) custom["mb_asap"] = *c.stored;
      Json game = Json::object({{"game_id", "quenfold"}, {"custom_data", custom}});
      Json data = Json::object({{"globals", Json::object()}, {"games", Json::array({game})}, {"now", now},
                                {"new_user", false}, {"dxlId", "dxl-1"}});
      document = std::make_unique<DXLDocument>(Json::object({{"data", data}}), "quenfold");
      cloud.currentDocument = document.get();
    }
    std::vector<std::string> storedUpdates;
    // The lambda refers to storedUpdates, which belongs to this pass of the loop, so the listener
    // must be removed before the pass ends. If it stayed, the next case's update would also be
    // written into a vector that no longer exists.
    EventBus::Instance().AddListener<DxlEventChannel::CustomDataUpdated>(this, [&](DxlEventChannel::CustomDataUpdated& e) {
      // The reset time has to be written as text, since the data is read as a string here. A
      // request to send the document at once would show up as " send"; the expected text has none,
      // so the update must not ask for it.
      storedUpdates.push_back(e.key + "=" + e.data.get<std::string>() + (e.triggerSendUpdate ? " send" : ""));
    });
    AnnounceForTracking<DXLManager>(&cloud);
    Make();
    events.clear();
    manager->SendMagicBalanceAtSessionStart();
    if (c.sent) {
      EXPECT_EQ(Texts(), (std::vector<std::string>{"Login|Magic|Magic balance=" + std::to_string(magic.GetAvailableCurrency())}))
          << c.name;
      // A balance that was sent stores the next reset, which holds back further sends until then.
      // When nothing is sent, nothing is stored either, so the earlier time is not moved.
      EXPECT_EQ(storedUpdates, (std::vector<std::string>{"mb_asap=" + std::to_string(nextReset)})) << c.name;
    } else {
      EXPECT_TRUE(events.empty()) << c.name;
      EXPECT_TRUE(storedUpdates.empty()) << c.name;
    }
    // Destroyed inside the pass because the cloud manager and the document it was told about go
    // out of scope right after it.
    manager.reset();
    EventBus::Instance().RemoveAllListeners<DxlEventChannel::CustomDataUpdated>(this);
  }
}

// Round labels: a manager that is no knockout manager plays practice only.
TEST_F(TrackingManagerTest, RoundEndsAreLabelledByTheirRoundAndNarrowLossesCounted) {
  // Announced under its base type, yet it is the derived manager whose rounds are labelled by
  // number. The test with a plain BaseTournamentManager below gets "Practice" for the same kind of
  // event.
  TournamentManager tournaments;
  RoundOfTournament running;
  running.round = 2;
  tournaments.tournamentModel = &running;
  AnnounceForTracking<BaseTournamentManager>(&tournaments);
  Make();
  struct Case {
    const char* name;
    ResultType type;
    std::int64_t lossDifference;
    int roundNumber;
    std::vector<std::string> expected;
  };
  // A loss by 1 to 5 points adds a narrow-loss event between the sum and the round's own event; 0
  // and 6 lie just outside that range. A draw is neither a win nor a loss and has no sum event.
  // The type picks the wording, so Lost4K by 5 points gives "Narrow loss|5 points" followed by
  // "Lose 4k|Round 2".
  const std::vector<Case> cases = {
      {"won", ResultType::Won4K, 0, 3, {"Sum|Game|Win=0", "Game|Win 4k|Round 3=0"}},
      {"narrow 1", ResultType::Lost, 1, 2, {"Sum|Game|Lose=0", "Game|Narrow loss|1 points=0", "Game|Lose points|Round 2=0"}},
      {"narrow 5", ResultType::Lost4K, 5, 2, {"Sum|Game|Lose=0", "Game|Narrow loss|5 points=0", "Game|Lose 4k|Round 2=0"}},
      {"loss by 6", ResultType::Lost, 6, 2, {"Sum|Game|Lose=0", "Game|Lose points|Round 2=0"}},
      {"loss by 0", ResultType::Lost, 0, 2, {"Sum|Game|Lose=0", "Game|Lose points|Round 2=0"}},
      {"draw", ResultType::Draw, 0, 1, {"Game|Draw|Round 1=0"}},
  };
  for (const Case& c : cases) {
    events.clear();
    // The tournament itself stays in round 2 during the loop, while the event carries round 3, 2
    // or 1. The expected labels follow the event's number, because the tournament may already have
    // moved on when a round's end is reported.
    EventBus::Instance().Publish(NavigationChannelTournament::TournamentRoundEnd(
        std::make_shared<ScoredResult>(c.type, c.lossDifference), c.roundNumber, &running));
    EXPECT_EQ(Texts(), c.expected) << c.name;
    for (const SeenEvent& e : events) {
      // The round stands first among the extras, ahead of the paying status, so it was passed in
      // by the handler and not added as a default. This holds for the sum and narrow-loss events
      // as well.
      EXPECT_EQ(e.extras.front(), "rn:" + std::to_string(c.roundNumber)) << c.name << " " << e.text;
    }
  }

  // Round 0 is labelled "Practice" even with a manager that does number its rounds.
  running.round = 0;
  events.clear();
  EventBus::Instance().Publish(
      NavigationChannelTournament::TournamentRoundEnd(std::make_shared<ScoredResult>(ResultType::Won, 0), 0, &running));
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Sum|Game|Win=0", "Game|Win points|Practice=0"}));
}

TEST_F(TrackingManagerTest, ARoundEndWithAnotherKindOfTournamentManagerIsPractice) {
  // The tournament is in round 4 and the event says 4 as well, yet the label is "Practice": the
  // kind of the announced manager decides, not the round number.
  BaseTournamentManager climb;
  RoundOfTournament running;
  running.round = 4;
  climb.tournamentModel = &running;
  AnnounceForTracking(&climb);
  Make();
  events.clear();
  EventBus::Instance().Publish(
      NavigationChannelTournament::TournamentRoundEnd(std::make_shared<ScoredResult>(ResultType::Won, 0), 4, &running));
  EXPECT_EQ(Texts().back(), "Game|Win points|Practice=0");
}

TEST_F(TrackingManagerTest, TournamentStartsNameTheirOrigin) {
  Make();
  // Clears the record before publishing, so after each call events holds what this one start
  // produced.
  const auto start = [this](TournamentType type) {
    events.clear();
    EventBus::Instance().Publish(TournamentChannel::TournamentStarted(type));
  };
  // No origin has been announced yet. The start is then not logged as an event, but the
  // tournament's tracking object is created all the same, so later rounds have somewhere to go.
  start(TournamentType::Normal);
  EXPECT_TRUE(events.empty()) << "an unknown origin logs an error only";
  EXPECT_TRUE(logs.Contains("Tracking - tournament started from unknown origin!"));
  EXPECT_NE(manager->GetTournamentTracking(), nullptr);

  EventBus::Instance().Publish(TournamentChannel::TournamentOriginChanged(TournamentStartOrigin::MainMenu));
  // The second change replaces the first, so the start is logged as "Cooldown" and not under the
  // main menu. The compared prefix "Tournament start|Cooldown|" is 26 characters long, which
  // leaves the label open.
  EventBus::Instance().Publish(TournamentChannel::TournamentOriginChanged(TournamentStartOrigin::TournamentCooldownAfterLoss));
  start(TournamentType::Normal);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].text.substr(0, 26), "Tournament start|Cooldown|");

  // Remembered to show that a practice start neither logs an event nor replaces the tracking
  // object of the tournament that is under way.
  TournamentTracking* list = manager->GetTournamentTracking();
  start(TournamentType::Practice);
  EXPECT_TRUE(events.empty()) << "a practice match is no tournament";
  EXPECT_EQ(manager->GetTournamentTracking(), list);
}

// The event and ftueLastSlideTracked count slides from 0, the label from 1. Slide 0 is logged as
// "Slide 1" while the field keeps 0; the background event later adds the 1 again from the stored
// index.
TEST_F(TrackingManagerTest, IntroSlidesCountFromOne) {
  Make();
  events.clear();
  EventBus::Instance().Publish(NavigationChannelTournament::FTUETracking(0));
  EXPECT_EQ(Texts(), (std::vector<std::string>{"FTUE|Tutorial|Slide 1=0"}));
  EXPECT_EQ(manager->ftueLastSlideTracked, 0);
}

TEST_F(TrackingManagerTest, LabelsOfResultsOriginsAndStatuses) {
  // These label functions are static and need no manager. A value they have no label for gives an
  // empty text and a log line instead of an exception, so callers have to expect an empty action.
  EXPECT_EQ(TrackingManager::GetGameResultAction(ResultType::Abandon), "");
  EXPECT_TRUE(logs.Contains("Abandon not implemented in GetGameResultAction"));
  // This function words the cooldown origin as "Tournament lost", while the start event for the
  // same origin uses the action "Cooldown". They are two separate labels, and changing one does
  // not change the other.
  EXPECT_EQ(TrackingManager::GetTournamentOriginAction(TournamentStartOrigin::TournamentCooldownAfterLoss), "Tournament lost");
  EXPECT_EQ(TrackingManager::GetTournamentOriginAction(TournamentStartOrigin::None), "");
  EXPECT_EQ(TrackingManager::GetUserPayingStatus(PayingStatus::nonPayer), "non-payer");
  EXPECT_EQ(TrackingManager::GetUserPayingStatus(PayingStatus::any), "");
  EXPECT_TRUE(logs.Contains("any not implemented in GetUserPayingStatus"));
  EXPECT_EQ(TrackingManager::GetReachZeroCurrencyAction(CurrencyName::Magic), "Reach 0 magic");
  EXPECT_EQ(TrackingManager::GetConversionActionLabel("20", CurrencyName::Diamonds), "Convert 20 diamonds");
  Make();
  // Unlike the static label functions, this one raises when it lacks what it needs: no tournament
  // manager was announced before Make.
  EXPECT_THROW(manager->GetTournamentTrackingLabel(0, false), Exception) << "no tournament manager";
}

// A tournament round through the tracking manager: the quests count its own events and the
// quest tracker's conditions.
TEST_F(TrackingManagerTest, TheQuestManagerCountsWhatARoundLogs) {
  QuestQFModule module;
  QuestManager quests(&module);
  // One open, accepted quest for each event that is to be counted, with the event's name as its
  // id. The quests are in place before the round, so nothing that it logs is missed.
  for (QuestEvent event : {QuestEvent::round_won, QuestEvent::win_4k, QuestEvent::win_4k_round_3,
                           QuestEvent::cards_sent_to_foundation, QuestEvent::first_undo_in_round}) {
    QuestModel q;
    q.id = ToString(event);
    q.questEvent = event;
    q.acceptedAtTimestamp = 10;
    q.status = QuestStatus::Open;
    quests.questList.push_back(q);
  }
  TournamentManager tournaments;
  RoundOfTournament running;
  running.round = 3;
  tournaments.tournamentModel = &running;
  AnnounceForTracking<BaseTournamentManager>(&tournaments);
  Make();
  // The origin has to come before the start, which would otherwise log an error and no event.
  EventBus::Instance().Publish(TournamentChannel::TournamentOriginChanged(TournamentStartOrigin::MainMenu));
  EventBus::Instance().Publish(TournamentChannel::TournamentStarted(TournamentType::Normal));
  EventBus::Instance().Publish(NavigationChannelTournament::TournamentRoundStart());
  std::shared_ptr<IEventBus> board = EventBus::BusFactory();
  EventBus::Instance().Publish(GameChannel::StartGame({}, board, nullptr));
  // Two valid undos in the same round; the count for first_undo_in_round must still be 1.
  board->Publish(BoardChannel::UndoActionEventValid());
  board->Publish(BoardChannel::UndoActionEventValid());
  // Overrides the number of cards sent so that one event carries a quantity:
  // cards_sent_to_foundation has to grow by 40 and not by one for the event.
  class FortyCards : public ScoredResult {
   public:
    FortyCards() : ScoredResult(ResultType::Won4K, 0) {}
    std::int32_t GetLocalUserCardsSent() const override { return 40; }
  };
  EventBus::Instance().Publish(
      NavigationChannelTournament::TournamentRoundEnd(std::make_shared<FortyCards>(), 3, &running));
  EXPECT_EQ(quests.GetQuestEvents(),
            (QuestEventCounts{{QuestEvent::first_undo_in_round, 1}, {QuestEvent::win_4k, 1}, {QuestEvent::win_4k_round_3, 1},
                              {QuestEvent::round_won, 1}, {QuestEvent::cards_sent_to_foundation, 40}}))
      << "the manager's own round events come before the quest tracker's";
}

// The round's board subscriptions live from its start to its stop; a first tutorial game counts
// itself as the first game played.
TEST_F(TrackingManagerTest, ARoundsBoardEventsAreTrackedFromItsStartToItsStop) {
  // The played-games count comes from this component. The Step after it lets a frame pass before
  // the count is used.
  StatsManager* stats = platform::SceneObject::Create("Stats")->AddComponent<StatsManager>();
  Step();
  FtueStorageDefaultMobile tutorial;
  AnnounceForTracking<IFtueStorage>(&tutorial);
  // Plain base manager, so the round's labels below read "Practice".
  BaseTournamentManager practiceOnly;
  AnnounceForTracking(&practiceOnly);
  Make();
  // Asserted because the "First Game" label depends on it: with a game already counted, the
  // expected list below would not apply.
  ASSERT_EQ(stats->GetNumPlayedGames(), 0);
  std::shared_ptr<IEventBus> board = EventBus::BusFactory();
  events.clear();
  EventBus::Instance().Publish(GameChannel::StartGame({}, board, nullptr));
  // The tutorial's event comes first, then the game's own and then the sum. Starting the game also
  // raises the played-games count from 0 to 1, so the first-game check has to be made against the
  // count from before that.
  EXPECT_EQ(Texts(), (std::vector<std::string>{"FTUE|Play|First Game=0", "Game|Play|Practice=0", "Sum|Game|Play=0"}));
  EXPECT_EQ(stats->GetNumPlayedGames(), 1);
  EXPECT_TRUE(manager->isGameRunning);

  events.clear();
  // Stuck and hint events travel on the board's own bus that came with StartGame, whereas the
  // magic-chance event further down is published on the global bus. The manager has to listen on
  // both while a round runs. The card-move hint logs nothing, but it ends the state left by the
  // magic hint before it.
  board->Publish(BoardChannel::UserGotStuck(nullptr));
  board->Publish(BoardChannel::HintAnimationStart(HintPowerUp::HintType::Magic, nullptr));
  board->Publish(BoardChannel::HintAnimationStart(HintPowerUp::HintType::CardMove, nullptr));
  EventBus::Instance().Publish(BoardChannel::MagicAtChanceActionEvent(30));
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Game|Stuck|AI press new game=0", "Magic|Magic hint|Practice=0",
                                               "Game|AI magic 30|Practice=0"}));
  EXPECT_FALSE(manager->afterMagicHint) << "cleared by the next hint animation";

  // The tutorial's foundation event comes once a round.
  events.clear();
  // Published twice on purpose; one event in the record shows that the second is ignored within
  // the same round.
  board->Publish(BoardV2Channel::FirstCardSentToFoundation());
  board->Publish(BoardV2Channel::FirstCardSentToFoundation());
  EXPECT_EQ(Texts(), (std::vector<std::string>{"FTUE|Send to foundation|First Game=0"}));

  // Stopped before the record is cleared, so whatever the stop itself logs does not count. The
  // manager must then be off the board's bus, and must also ignore the magic-chance event on the
  // global bus, which it heard during the round.
  EventBus::Instance().Publish(GameChannel::StopGame());
  events.clear();
  board->Publish(BoardChannel::UserGotStuck(nullptr));
  board->Publish(BoardChannel::UndoActionEventValid());
  EventBus::Instance().Publish(BoardChannel::MagicAtChanceActionEvent(30));
  EXPECT_TRUE(events.empty()) << "the stopped round's board is no longer heard";
  EXPECT_FALSE(manager->isGameRunning);
}

// Development builds write each event with its extras while logging is on; release builds never.
TEST_F(TrackingManagerTest, TheDebugLineShowsTheFormattedEventAndItsExtras) {
  struct Case {
    bool debugBuild;
    bool enabled;
    bool written;
  };
  // Both conditions are needed: a development build with logging on writes the line, either one
  // alone does not. The build kind is set before Make, and each case gets a fresh manager.
  for (const Case& c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}}) {
    platform::Application::SetDebugBuildForTests(c.debugBuild);
    Make();
    manager->enabledLogging = c.enabled;
    // Removes the lines of earlier cases; the first case writes the very text that the other two
    // must not contain.
    logs.Clear();
    const TrackingBase::ExtrasList extras{{&TrackingBase::Extras::ZONE, "Top Bar"}};
    manager->LogEvent("Game", "Win 4k", "Round 2", &extras);
    // The line shows category, action and label in lower case with underscores for spaces: "Win
    // 4k" becomes "win_4k" and "Round 2" becomes "round_2". The extras are not rewritten, so "Top
    // Bar" keeps its capitals and its space.
    EXPECT_EQ(logs.Contains("LogEvent category: game | action: win_4k | label: round_2 | value: 0 extras: {"), c.written)
        << c.debugBuild << c.enabled;
    EXPECT_EQ(logs.Contains("\"zo\":\"Top Bar\""), c.written) << "extras as they are";
  }
}

// The opponent's board bus outlives its round; a later round on it is heard once.
TEST_F(TrackingManagerTest, AnOpponentBoardKeptForTheNextRoundIsHeardOnce) {
  BaseTournamentManager practiceOnly;
  AnnounceForTracking(&practiceOnly);
  Make();
  std::shared_ptr<IEventBus> opponent = EventBus::BusFactory();
  // Set by hand before the round starts, so that the start finds an opponent board to subscribe
  // to.
  manager->opponentSolitaireBoardBus = opponent;
  for (int round = 0; round < 2; ++round) {
    // The player's own board is new in each round while the opponent's bus stays the same. If the
    // stop left a subscription on it, the second pass would record the stuck event twice.
    EventBus::Instance().Publish(GameChannel::StartGame({}, EventBus::BusFactory(), nullptr));
    events.clear();
    opponent->Publish(BoardChannel::UserGotStuck(nullptr));
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Game|Stuck|AI press new game=0"})) << "round " << round;
    EventBus::Instance().Publish(GameChannel::StopGame());
  }
}

// Shop categories by kind and currency, then by the fixed shop types; any other raises.
TEST_F(TrackingManagerTest, ShopCategoriesFollowTheShopType) {
  using ShopType = QFIAP::ShopType;
  Make();
  struct Case {
    ShopType type;
    bool missOut;
    const char* category;  // none: raises
  };
  // Kind and currency count together: the plain sale has a category, but a sale paid in diamonds
  // raises, and the default diamonds shop is known while the default shop is not. The missOut flag
  // tells the two sale categories apart, "Sale main" without it and "Sale missout" with it.
  const std::vector<Case> cases = {
      {ShopType::welcomeShop(), false, "Welcome shop"},
      {ShopType::welcomeDiamondsShop(), false, "Welcome shop"},
      {ShopType::zeroDiamondsShop(), false, "0 diamonds shop"},
      {ShopType::defaultDiamondsShop(), false, "Default diamonds shop"},
      {ShopType::keepMultiplierShop(), false, "Multiplier shop"},
      {ShopType::sale(), false, "Sale main"},
      {ShopType::upsell(), true, "Sale missout"},
      {ShopType::narrowLoss(), false, "Narrow loss shop"},
      {ShopType::convertDuringRound(), false, "Convert diamonds during round"},
      {ShopType::menuShop(), false, "Menu shop"},
      {ShopType::leaderboardRewardShop(), false, "Reset leaderboard"},
      {ShopType::specialSaleEventZeroShop(), false, "Sale shop"},
      {ShopType::diamondsPiggyBankCurrencyInfoShop(), false, "Info bubble shop"},
      {ShopType::defaultShop(), false, nullptr},
      {ShopType::zeroShop(), false, nullptr},
      {ShopType(ShopType::Type::sale, CurrencyName::Diamonds), false, nullptr},
      {ShopType::newGameShop(), false, nullptr},
  };
  for (const Case& c : cases) {
    QFIAP::ShopModel shop(c.type);
    if (c.category == nullptr) {
      EXPECT_THROW(manager->GetShopCategory(&shop, c.missOut), Exception) << c.type.ToString();
    } else {
      EXPECT_EQ(manager->GetShopCategory(&shop, c.missOut), c.category) << c.type.ToString();
    }
  }
  // A missing shop raises like an unknown one, so the callers have to handle the exception or
  // check first.
  EXPECT_THROW(manager->GetShopCategory(nullptr, false), Exception);
}

// Answers with whatever shop the test has put into the field, or null for "no shop was opened";
// the remaining answers are fixed. The field can be exchanged between events, because the manager
// asks for the last shop when it needs it.
class LastOpenedShop : public RAVazuruzud::IShopManager {
 public:
  std::shared_ptr<QFIAP::ShopModel> GetLastOpenedShop() override { return shop; }
  QFIAP::ShopType GetValidShopToOpen() override { return QFIAP::ShopType::defaultShop(); }
  bool CanOpenConvertShopDuringRound() override { return false; }
  QFIAP::ShopType GetShopForType(QFIAP::ShopType::Type) override { return QFIAP::ShopType::defaultShop(); }
  std::shared_ptr<QFIAP::ShopModel> shop;
};

// Makes a magic package from its sku. As the labels below show, "100_magic_4.99_extratime_5" holds
// two products, 100 magic and 5 of extra time, at a price of 4.99. The store flag is passed on
// inverted.
std::unique_ptr<CurrencyPackage> PackageForTracking(const std::string& sku, bool store = true) {
  const std::vector<PayingStatus> everyone{PayingStatus::regular};
  const std::vector<QFIAP::ShopType> shops{QFIAP::ShopType::defaultShop()};
  auto package = CurrencyPackage::Create<MagicPackage>(sku, everyone, OfferType::none, shops, !store, std::nullopt);
  return package;
}

// The purchase end by its result, the platform and the order id; without a last shop only the sums.
TEST_F(TrackingManagerTest, APurchaseEndLogsItsShopTheSumAndTheOrder) {
  LastOpenedShop shops;
  AnnounceForTracking<RAVazuruzud::IShopManager>(&shops);
  Make();
  auto package = PackageForTracking("100_magic_4.99_extratime_5");
  ConfigMain& config = ConfigManager::ConfigMain();
  // The configuration is shared by the whole test program, so the platform is remembered here and
  // put back after the loop.
  const std::int32_t platformBefore = config.projectRuntimePlatform;
  struct Case {
    const char* name;
    PurchaseResult result;
    bool android;
    std::optional<std::string> orderId;
    bool lastShop;
    std::vector<std::string> expected;
  };
  const std::string shop = "Default diamonds shop|";
  // The sum event's value is the price cut to a whole number, 4 for 4.99. The order id is logged
  // after a success on Android, or after a failed validation on any platform if it is not empty; a
  // canceled purchase logs none even on Android. Without a last shop the shop's own event is
  // missing, but the sum and the order still go out.
  const std::vector<Case> cases = {
      {"success on Android", PurchaseResult::success, true, "o-1", true,
       {shop + "Purchase|regular 100 5=0", "Sum|Purchase|Purchase=4", "Purchase|Order|o-1=0"}},
      {"success elsewhere", PurchaseResult::success, false, "o-1", true,
       {shop + "Purchase|regular 100 5=0", "Sum|Purchase|Purchase=4"}},
      {"canceled on Android", PurchaseResult::canceled, true, "o-1", true,
       {shop + "Purchase fail|regular 100 5=0", "Sum|Purchase|Purchase fail=4"}},
      {"skipped", PurchaseResult::skippedFlow, false, std::nullopt, true,
       {shop + "Purchase fail|regular 100 5=0", "Sum|Purchase|Purchase fail=4"}},
      {"not valid with an order", PurchaseResult::notValid, false, "o-2", true,
       {shop + "Purchase validation fail|regular 100 5=0", "Sum|Purchase|Purchase validation fail=4",
        "Purchase|Order|o-2=0"}},
      {"not valid without an order", PurchaseResult::notValid, false, "", true,
       {shop + "Purchase validation fail|regular 100 5=0", "Sum|Purchase|Purchase validation fail=4"}},
      {"no last shop", PurchaseResult::success, true, "o-3", false, {"Sum|Purchase|Purchase=4", "Purchase|Order|o-3=0"}},
  };
  for (const Case& c : cases) {
    events.clear();
    config.projectRuntimePlatform = c.android ? ConfigMain::kAndroid : ConfigMain::kIPhonePlayer;
    shops.shop = c.lastShop ? std::make_shared<QFIAP::ShopModel>(QFIAP::ShopType::defaultDiamondsShop()) : nullptr;
    // The status is the one from the start of the purchase. No start is published in this test, so
    // it is set by hand for each case.
    manager->userStatusAtStartPurchase = PayingStatus::regular;
    std::optional<PurchaseResponse> response;
    // No order id means no response at all, which differs from a response with an empty id; both
    // occur in the cases.
    if (c.orderId) response.emplace(*c.orderId);
    EventBus::Instance().Publish(IAPChannel::PurchaseEnd(package.get(), c.result, response));
    EXPECT_EQ(Texts(), c.expected) << c.name;
  }
  config.projectRuntimePlatform = platformBefore;
}

TEST_F(TrackingManagerTest, PurchaseLabelsByTheStatusAtTheStartAndTheProducts) {
  Make();
  auto one = PackageForTracking("20_magic_3");
  auto two = PackageForTracking("100_magic_4.99_extratime_5");
  QFIAP::ShopModel plain(QFIAP::ShopType::defaultShop());
  QFIAP::ShopModel narrow(QFIAP::ShopType::narrowLoss());
  struct Case {
    PayingStatus status;
    const QFIAP::ShopModel* shop;
    const CurrencyPackage* package;
    const char* label;
  };
  // The label is the status followed by the quantity of each product, so "whale 100 5" has both.
  // In the narrow-loss shop the second quantity is dropped, giving "dolphin 100" for the same
  // package. A status without a label empties the whole text, not just its first part.
  const std::vector<Case> cases = {
      {PayingStatus::nonPayer, &plain, one.get(), "non-payer 20"},
      {PayingStatus::whale, &plain, two.get(), "whale 100 5"},
      {PayingStatus::dolphin, &narrow, two.get(), "dolphin 100"},
      {PayingStatus::any, &plain, one.get(), ""},
  };
  for (const Case& c : cases) {
    manager->userStatusAtStartPurchase = c.status;
    EXPECT_EQ(manager->GetUserLabelInfoAtPurchasePackage(*c.shop, *c.package, PurchaseResult::success), c.label) << c.label;
  }
}

// After a conversion the diamonds left either still buy a magic or do not.
TEST_F(TrackingManagerTest, ADiamondsConversionSaysWhetherTheDiamondsLeftStillConvert) {
  LastOpenedShop shops;
  shops.shop = std::make_shared<QFIAP::ShopModel>(QFIAP::ShopType::defaultDiamondsShop());
  AnnounceForTracking<RAVazuruzud::IShopManager>(&shops);
  Make();
  // At a rate of 0.1, ten diamonds buy one magic.
  CurrencyConverter<Currency::Diamonds, Currency::Magic> converter(0.1f);
  struct Case {
    int balance;
    int converted;
    const char* last;
  };
  // After converting 10 of 25 there are 15 diamonds left, enough for another magic, so the
  // conversion is incomplete. Of 19 there remain 9, which buy nothing, and this counts as having
  // reached 0 just like a balance that really is 0.
  const Case cases[] = {{25, 10, "Incomplete convert"}, {19, 10, "Reach 0 diamonds"}, {10, 10, "Reach 0 diamonds"}};
  for (const Case& c : cases) {
    // Sets the balance before the record is cleared, so the event caused by setting it is not
    // counted.
    diamonds.SetCurrencyQuantityAndTimestamp(0, c.balance, 0, CurrencyUpdateSource::StartingAmount);
    events.clear();
    ASSERT_TRUE(converter.Convert(c.converted)) << c.balance;
    std::vector<std::string> shopEvents;
    for (const std::string& text : Texts()) {
      // Keeps the shop's events and cuts off their label. "Default diamonds shop|" is 22
      // characters long, so the search from 22 finds the bar that ends the action.
      if (text.rfind("Default diamonds shop|", 0) == 0) shopEvents.push_back(text.substr(0, text.find('|', 22)));
    }
    EXPECT_EQ(shopEvents, (std::vector<std::string>{"Default diamonds shop|Convert 1 magic",
                                                    std::string("Default diamonds shop|") + c.last}))
        << c.balance;
  }
}

// Piggy-bank purchases are labelled by their tier, counting a failed one as made.
TEST_F(TrackingManagerTest, PiggyBankPurchaseLabelsByTier) {
  PiggyBankPlayerPrefs storage(&piggyBankModule);
  // The stored amount of 40 is what the labels of the failed and canceled cases show as their last
  // number.
  storage.SetPiggyBankQuantity(40);
  Make();
  const std::vector<PayingStatus> everyone{PayingStatus::regular};
  const std::vector<QFIAP::ShopType> shopTypes{QFIAP::ShopType::defaultShop()};
  auto package = CurrencyPackage::Create<PiggyBankPackage>("3_piggybank_10", everyone, OfferType::none, shopTypes, false,
                                                           std::nullopt);
  QFIAP::ShopModel plain(QFIAP::ShopType::defaultShop());
  QFIAP::ShopModel reward(QFIAP::ShopType::leaderboardRewardShop());
  struct Case {
    int earlier;
    PurchaseResult result;
    const QFIAP::ShopModel* shop;
    const char* label;
  };
  // A failed, canceled or skipped purchase is counted as if made: 2 earlier ones give "3-4", 4
  // give "5+" and 1 gives "Tier 2". A success or a failed validation uses the stored count as it
  // is, 2 and 0, and its last number is 0 instead of 40. In the leaderboard reward shop the label
  // is the tier alone, without status or amount.
  const std::vector<Case> cases = {
      // The stored count only grows: the cases go up.
      {0, PurchaseResult::notValid, &plain, "regular 0 0"},
      {1, PurchaseResult::skippedFlow, &reward, "Tier 2"},
      {2, PurchaseResult::failed, &plain, "regular 3-4 40"},
      {2, PurchaseResult::success, &plain, "regular 2 0"},
      {4, PurchaseResult::canceled, &plain, "regular 5+ 40"},
  };
  manager->userStatusAtStartPurchase = PayingStatus::regular;
  for (const Case& c : cases) {
    storage.SetPiggyBankPurchaseNumber(c.earlier);
    EXPECT_EQ(manager->GetUserLabelInfoAtPurchasePackage(*c.shop, *package, c.result), c.label) << c.label;
  }
}

// Spending the last magic in a tournament round; a balance from the cloud document is no change of the player's.
TEST_F(TrackingManagerTest, MagicBalanceChangesBySource) {
  TournamentManager tournaments;
  RoundOfTournament running;
  running.round = 2;
  tournaments.tournamentModel = &running;
  AnnounceForTracking<BaseTournamentManager>(&tournaments);
  Make();
  using Source = CurrencyUpdateSource;
  // Empties the real balance as well, so that the keeper agrees with the change from 1 to 0 that
  // is published by hand next. Its own events are cleared.
  magic.AddCurrency(-magic.GetAvailableCurrency(), Source::InGame);
  events.clear();
  using Update = CurrenciesChannel::CurrencyQuantityHasBeenUpdated<Currency::Magic>;
  // Spending the last magic is logged twice over: as sums for the game, and in the magic category
  // under the round's label. A change that does not end at 0 would not be a "Reach 0" event.
  EventBus::Instance().Publish(Update(1, 0, Source::InGame));
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Sum|Game|Reach 0 magic=0", "Sum|Game|Magic=0", "Magic|Magic|Round 2=0",
                                               "Magic|Reach 0 magic|Round 2=0"}));
  events.clear();
  // The same kind of changes, one up and one down to 0, but with the cloud document as their
  // source: neither may log anything, as the player did nothing.
  EventBus::Instance().Publish(Update(0, 3, Source::DXL));
  EventBus::Instance().Publish(Update(3, 0, Source::DXL));
  EXPECT_TRUE(events.empty()) << "the cloud document's balance";

  magic.AddCurrency(5, Source::Debug);
  FtueQFModule ftue;
  // Makes the module reachable through the module manager, whose ftue_v2_enabled setting decides
  // whether the tutorial's reward is logged. It is switched between two updates without making a
  // new tracking manager, so the setting is read when the update arrives.
  modules.Add(&ftue);
  for (bool enabled : {true, false}) {
    ftue.ftue_v2_enabled.OverwriteValue(enabled ? "true" : "false");
    events.clear();
    EventBus::Instance().Publish(Update(0, 2, Source::FTUEReward));
    EXPECT_EQ(Texts(), enabled ? std::vector<std::string>{"Magic in|FTUE|2 magic=0"} : std::vector<std::string>{})
        << enabled;
  }
}

TEST_F(TrackingManagerTest, ShopOpenAndCloseByKind) {
  Make();
  struct Case {
    QFIAP::ShopType type;
    bool loadFailed;
    std::vector<std::string> open;
    std::vector<std::string> close;
  };
  // The menu shop adds to the sum but has no open event of its own, and the leaderboard reward
  // shop logs nothing here. A failed load changes the wording of open and close, yet the opening
  // still counts in the sum. Closing has no sum event.
  const std::vector<Case> cases = {
      {QFIAP::ShopType::menuShop(), false, {"Sum|Shop|Open=0"}, {}},
      {QFIAP::ShopType::leaderboardRewardShop(), false, {}, {}},
      {QFIAP::ShopType::defaultDiamondsShop(), false, {"Default diamonds shop|Open|regular=0", "Sum|Shop|Open=0"},
       {"Default diamonds shop|Close|regular=0"}},
      {QFIAP::ShopType::defaultDiamondsShop(), true,
       {"Default diamonds shop|Shop load failed|regular=0", "Sum|Shop|Open=0"},
       {"Default diamonds shop|Shop load failed closed|regular=0"}},
      // No category: the handler ends before its sum.
      {QFIAP::ShopType::defaultShop(), false, {}, {}},
  };
  for (const Case& c : cases) {
    // The shop is given the status regular while the fixture's user is a non-payer. The expected
    // labels say "regular", so they are taken from the shop and not from the user.
    auto shop = std::make_shared<QFIAP::ShopModel>(c.type, OfferType::none, PayingStatus::regular,
                                                   std::vector<CurrencyPackage*>{}, false);
    events.clear();
    EventBus::Instance().Publish(ShopChannel::ShopModalOpened(shop, nullptr, c.loadFailed));
    EXPECT_EQ(Texts(), c.open) << c.type.ToString();
    events.clear();
    EventBus::Instance().Publish(ShopChannel::ShopModalFinished(shop, false, c.loadFailed));
    EXPECT_EQ(Texts(), c.close) << c.type.ToString();
  }
}

TEST_F(TrackingManagerTest, GiftsWelcomeOffersAndRewardedAds) {
  LastOpenedShop shops;
  // The last opened shop names the category of the rewarded-ad event below, "Menu shop".
  shops.shop = std::make_shared<QFIAP::ShopModel>(QFIAP::ShopType::menuShop());
  AnnounceForTracking<RAVazuruzud::IShopManager>(&shops);
  Make();
  events.clear();
  using Gift = ShopChannel::GiftModalClaimed::GiftType;
  using Source = ShopChannel::WelcomeGiftModalOpened::Source;
  IEventBus& bus = EventBus::Instance();
  // Opening the welcome gift this way logs nothing; its opening is tracked through
  // WelcomeGiftModalOpened, which also carries the source. The update gift does log its opening
  // here, so the list below begins with it.
  bus.Publish(ShopChannel::GiftModalOpened(Gift::Welcome));
  bus.Publish(ShopChannel::GiftModalOpened(Gift::Update));
  bus.Publish(ShopChannel::GiftModalClaimed(Gift::Welcome, CurrencyName::Magic, 3));
  bus.Publish(ShopChannel::WelcomeGiftModalOpened(Source::GiveUp));
  bus.Publish(ShopChannel::WelcomePackageAvailable());
  bus.Publish(RewardedAdChannel::RewardedAdLimitReached(RewardedAdLimitType::Daily, CurrencyName::Magic));
  bus.Publish(LeaderboardChannel::LeaderboardRewardClosed());
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Settings|Update gift|Open=0", "FTUE|Welcome gift|Claim=0",
                                               "FTUE|Welcome gift|Open give up=0", "Welcome shop|Available|non-payer=0",
                                               "Menu shop|Incentivized ad daily limit|non-payer=0",
                                               "Reset leaderboard|Close|non-payer=0"}));
}

// Dashboard events by their phase now: seen, details, popups and labels.
TEST_F(TrackingManagerTest, DashboardEventsByTheirPhase) {
  Make();
  const std::int64_t now = clock.GetServerTimestamp();
  DashboardEvent event;
  event.slug = "harvest";
  event.preEventDurationInHours = 1;
  event.postEventDurationInHours = 1;
  using Action = DashboardEventsChannel::DashboardEventPopupAction::ActionType;
  struct Case {
    const char* phase;
    std::int64_t start;
    std::int64_t end;
    std::vector<std::string> expected;
  };
  // Both lead-in and aftermath last one hour. A start in 60 seconds is inside the lead-in, an end
  // 60 seconds ago is inside the aftermath, and an end 86000 seconds ago is long past its 3600.
  // Details are logged in each phase, the menu notification and the closed popup just before and
  // during the event, and the action just during it.
  const std::vector<Case> cases = {
      {"pre", now + 60, now + 7200,
       {"Settings|harvest|Pre menu notification=0", "Settings|harvest|Pre details=0", "Settings|harvest|Close pre popup=0"}},
      {"active", now - 60, now + 60,
       {"Settings|harvest|Active menu notification=0", "Settings|harvest|Active details=0",
        "Settings|harvest|Active action=0", "Settings|harvest|Close active popup=0"}},
      {"post", now - 7200, now - 60, {"Settings|harvest|Post details=0"}},
      {"finished", now - 90000, now - 86000, {"Settings|harvest|Complete details=0"}},
  };
  for (const Case& c : cases) {
    event.startDateTime = c.start;
    event.endDateTime = c.end;
    // The same event object is moved from phase to phase. Its status is cached, so without this
    // reset it would keep reporting the phase of an earlier case.
    event.statusCache.reset();
    events.clear();
    EventBus::Instance().Publish(DashboardEventsChannel::DashboardEventSeen(&event));
    EventBus::Instance().Publish(DashboardEventsChannel::DashboardEventDetailsOpened(&event));
    EventBus::Instance().Publish(DashboardEventsChannel::DashboardActiveEventAction(&event));
    EventBus::Instance().Publish(DashboardEventsChannel::DashboardEventPopupAction(&event, Action::Close));
    EXPECT_EQ(Texts(), c.expected) << c.phase;
    // The slug is the first extra, so it was passed in by the handler for this very event; the
    // default, which follows the dashboard manager's active event, does not replace it.
    for (const SeenEvent& seen : events) EXPECT_EQ(seen.extras.front(), "es:harvest") << c.phase;
  }
  events.clear();
  // The event is still in its finished phase from the last case. Being a challenge changes the
  // wording of the label and completion events.
  event.isChallenge = true;
  EventBus::Instance().Publish(DashboardEventsChannel::EventLabelPressed(&event));
  EventBus::Instance().Publish(DashboardEventsChannel::EventCompletedByUser(nullptr, &event));
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Settings|harvest|Challenge label=0", "Settings|harvest|Challenge finished=0"}));
}

TEST_F(TrackingManagerTest, CrossPromotionEventsByType) {
  Make();
  const QFxPromo::PlacementZone* zone = QFxPromo::PlacementZone::All().front();
  struct Case {
    const EventType* type;
    const QFxPromo::PlacementZone* placement;
    const ZoneTextPressed* pressed;
    const char* expected;  // none: nothing logged
    std::vector<std::string> extraNames;
  };
  const std::string label = zone->Name();
  // A click is named by the text that was pressed, or "null" if there was none, and a missing
  // placement zone also becomes "null" in the label. The zone extra "zo" comes with clicks and
  // installs but not with views and closes. A failure is not tracked at all.
  const std::vector<Case> cases = {
      {&EventType::VIEW, zone, nullptr, "Open", {"s_app", "t_app", "bn", "bv"}},
      {&EventType::CLOSE, zone, nullptr, "Close", {"s_app", "t_app", "bn", "bv"}},
      {&EventType::CLICK, zone, nullptr, "null", {"s_app", "t_app", "bn", "bv", "zo"}},
      {&EventType::CLICK, zone, &ZoneTextPressed::FIRST_TEXT, nullptr, {"s_app", "t_app", "bn", "bv", "zo"}},
      {&EventType::INSTALL, nullptr, nullptr, "Install", {"s_app", "t_app", "bn", "bv", "zo"}},
      {&EventType::FAIL, zone, nullptr, nullptr, {}},
  };
  for (const Case& c : cases) {
    events.clear();
    XPromoChannel::LogEvent e;
    e.eventType = c.type;
    e.placementZone = c.placement;
    e.zoneTextPressed = c.pressed;
    e.source = "other.app";
    e.target = "target.app";
    e.zone = "z";
    EventBus::Instance().Publish(e);
    if (c.type == &EventType::FAIL) {
      EXPECT_TRUE(events.empty());
      continue;
    }
    ASSERT_EQ(events.size(), 1u) << c.type->Name();
    // A row without an expected action takes it from the pressed text. The failure row has neither
    // and must not get this far, which is why the loop leaves it above.
    const std::string action = c.expected != nullptr ? c.expected : c.pressed->Name();
    EXPECT_EQ(Last().text, "XPromo|" + action + "|" + (c.placement ? label : "null") + "=0") << c.type->Name();
    std::vector<std::string> names;
    // Looks at just the leading extras and cuts each at its first colon; the defaults that follow
    // them are not part of this check.
    for (std::size_t i = 0; i < c.extraNames.size(); ++i) names.push_back(Last().extras[i].substr(0, Last().extras[i].find(':')));
    EXPECT_EQ(names, c.extraNames) << c.type->Name();
    if (c.type == &EventType::INSTALL) {
      EXPECT_EQ(Last().extras[0], "s_app:other.app") << "the install names its source";
    }
  }
}

TEST_F(TrackingManagerTest, DocumentUpdatesCountConversions) {
  Make();
  // Builds a document with two games, this one and another, each marked as paying or not.
  // Comparing the document before with the one after tells where the first payment was made.
  auto document = [](bool here, bool elsewhere) {
    Json game = Json::object({{"game_id", "quenfold"}, {"custom_data", Json::object()}, {"is_payer", here ? 1 : 0}});
    Json other = Json::object({{"game_id", "other"}, {"is_payer", elsewhere ? 1 : 0}});
    Json data = Json::object({{"globals", Json::object()}, {"games", Json::array({game, other})}, {"now", 1700000000},
                              {"new_user", false}, {"dxlId", "dxl-1"}});
    return std::make_unique<DXLDocument>(Json::object({{"data", data}}), "quenfold");
  };
  class Cloud : public DXLManager {} cloud;
  struct Case {
    const char* name;
    std::optional<std::pair<bool, bool>> before;  // payer here, elsewhere
    std::pair<bool, bool> after;
    std::vector<std::string> expected;
  };
  // Becoming a payer here counts locally, and globally too if no other game had a payment before.
  // A payment that appears just in the other game counts as "via DXL". Without a previous document
  // a payer here logs nothing, since it cannot be told from one who had paid long ago, while a
  // payer elsewhere is still reported.
  const std::vector<Case> cases = {
      {"first payer anywhere", std::make_pair(false, false), {true, false},
       {"Sum|Conversion|Global=0", "Sum|Conversion|Local=0"}},
      {"payer elsewhere first", std::make_pair(false, true), {true, true}, {"Sum|Conversion|Local=0"}},
      {"became a payer elsewhere", std::make_pair(false, false), {false, true}, {"Sum|Conversion|via DXL=0"}},
      {"no change", std::make_pair(true, false), {true, false}, {}},
      {"no previous, payer elsewhere", std::nullopt, {false, true}, {"Sum|Conversion|via DXL=0"}},
      {"no previous, payer here", std::nullopt, {true, true}, {}},
  };
  for (const Case& c : cases) {
    events.clear();
    std::unique_ptr<DXLDocument> previous = c.before ? document(c.before->first, c.before->second) : nullptr;
    // The previous document is read from the cloud manager that the event carries, so it must be
    // set before the update is published. That manager is never announced in this test.
    cloud.previousDocument = previous.get();
    auto next = document(c.after.first, c.after.second);
    EventBus::Instance().Publish(DxlEventChannel::DocumentUpdate(&cloud, next.get()));
    EXPECT_EQ(Texts(), c.expected) << c.name;
  }
  // The last case's document was destroyed with its pass of the loop, so the pointer to it is
  // taken back.
  cloud.previousDocument = nullptr;
}

// Stand-ins for the modals of later layers, registered under those modals' kinds; the last
// derives from the first-place reward modal, as the real reward modal does.
template <int N>
class KindOfModal : public QFBehaviour, public Modals::IModalEventListener {};
// A kind that is also another registered kind: an object of this class answers to the first-place
// modal's kind through its base as well as to its own.
class RewardModalOfKind : public KindOfModal<7> {};
// These objects register their names at program start, before the tests run. Each number of the
// template gives a distinct type, so the kinds can be told apart although their classes are empty.
const KindRegistration<QFBehaviour, KindOfModal<0>> kLoseKind{"LeaderboardLoseModal"};
const KindRegistration<QFBehaviour, KindOfModal<1>> kLoseWithQuestsKind{"LeaderboardLoseModalWithQuests"};
const KindRegistration<QFBehaviour, KindOfModal<2>> kQuestsKind{"QuestsV2ViewModal"};
const KindRegistration<QFBehaviour, KindOfModal<3>> kTournamentWonKind{"TournamentWinTransitionModalWithQuests"};
const KindRegistration<QFBehaviour, KindOfModal<4>> kTreeKind{"TreeViewModel"};
const KindRegistration<QFBehaviour, KindOfModal<5>> kWelcomeGiftKind{"WelcomeGiftModal"};
const KindRegistration<QFBehaviour, KindOfModal<6>> kLeaderboardKind{"LeaderboardTournamentModal"};
const KindRegistration<QFBehaviour, KindOfModal<7>> kFirstPlaceKind{"LeaderboardTournamentRewardModalFirstPlace"};
const KindRegistration<QFBehaviour, KindOfModal<8>> kTreeWithQuestsKind{"TreeViewModelPiggyBankAndQuests"};
const KindRegistration<QFBehaviour, KindOfModal<9>> kWelcomePackageKind{"WelcomePackageModal"};
const KindRegistration<QFBehaviour, RewardModalOfKind> kRewardKind{"LeaderboardTournamentRewardModal"};

// Creates a scene object for each call and returns the modal on it, so no two cases share a host.
template <class M>
M* ModalOfKind() {
  return platform::SceneObject::Create("modal")->AddComponent<M>();
}

TEST_F(TrackingManagerTest, InfoBubblesAreNamedByTheirShopOrTheModalThatHostsThem) {
  Make();
  const auto shop = std::make_shared<QFIAP::ShopModel>(QFIAP::ShopType::defaultDiamondsShop());
  struct Case {
    const char* name;
    std::shared_ptr<QFIAP::ShopModel> shop;
    const QFBehaviour* host;
    CurrencyName currency;
    std::vector<std::string> expected;
  };
  // An unknown host and a currency without a bubble log an error and no event, whereas a bubble
  // with neither shop nor host expects no event. The derived reward modal has to be named "Reset
  // leaderboard". The modals of a lost round are "Leaderboard with cooldown", apart from the plain
  // "Leaderboard".
  const std::vector<Case> cases = {
      {"in a shop", shop, nullptr, CurrencyName::Magic, {"Default diamonds shop|Help bubble|Magic=0"}},
      {"nowhere", nullptr, nullptr, CurrencyName::Magic, {}},
      {"lost round", nullptr, ModalOfKind<KindOfModal<0>>(), CurrencyName::Diamonds,
       {"Leaderboard with cooldown|Help bubble|Diamonds=0"}},
      {"lost round with quests", nullptr, ModalOfKind<KindOfModal<1>>(), CurrencyName::PiggyBank,
       {"Leaderboard with cooldown|Help bubble|Piggy bank=0"}},
      {"quests", nullptr, ModalOfKind<KindOfModal<2>>(), CurrencyName::Magic, {"Quest|Help bubble|Magic=0"}},
      {"tournament won", nullptr, ModalOfKind<KindOfModal<3>>(), CurrencyName::Magic, {"Tournament won|Help bubble|Magic=0"}},
      {"tree", nullptr, ModalOfKind<KindOfModal<4>>(), CurrencyName::Magic, {"Tournament tree|Help bubble|Magic=0"}},
      {"welcome gift", nullptr, ModalOfKind<KindOfModal<5>>(), CurrencyName::Magic, {"Welcome gift|Help bubble|Magic=0"}},
      {"leaderboard", nullptr, ModalOfKind<KindOfModal<6>>(), CurrencyName::Magic, {"Leaderboard|Help bubble|Magic=0"}},
      {"reward, derived", nullptr, ModalOfKind<RewardModalOfKind>(), CurrencyName::Magic,
       {"Reset leaderboard|Help bubble|Magic=0"}},
      {"unknown modal", nullptr, ModalOfKind<KindOfModal<9>>(), CurrencyName::Magic, {}},
      {"a currency without a bubble", shop, nullptr, CurrencyName::Scraps, {}},
  };
  for (const Case& c : cases) {
    events.clear();
    EventBus::Instance().Publish(ShopChannel::CurrencyInfoBubbleOpened(c.shop, c.currency, c.host));
    EXPECT_EQ(Texts(), c.expected) << c.name;
  }
  // Checked after the loop, because the log gathers the lines of the cases. The messages are
  // matched letter by letter, so their spelling here has to stay equal to the one in the manager.
  EXPECT_TRUE(logs.Contains("Info Bubble Opened in unknown modal: KindOfModal"));
  EXPECT_TRUE(logs.Contains("Currency Scraps not found in TranckingManager!"));
}

TEST_F(TrackingManagerTest, QuestModalsAreNamedByTheirOpener) {
  Make();
  struct Case {
    const QFBehaviour* modal;
    const char* label;
  };
  // The names differ from those of the info bubbles: a lost round with quests is plain
  // "Leaderboard" here, and the tree modal without quests is "Unknown" although a bubble in it is
  // named. An unknown or missing opener still logs its event, with an error line besides.
  const Case cases[] = {
      {ModalOfKind<KindOfModal<1>>(), "Leaderboard"},     {ModalOfKind<KindOfModal<6>>(), "Leaderboard"},
      {ModalOfKind<KindOfModal<3>>(), "Tournament won"},  {ModalOfKind<KindOfModal<8>>(), "Tournament tree"},
      {ModalOfKind<KindOfModal<2>>(), "Modal"},           {ModalOfKind<KindOfModal<4>>(), "Unknown"},
      {nullptr, "Unknown"},
  };
  for (const Case& c : cases) {
    events.clear();
    EventBus::Instance().Publish(QuestChannel::QuestModalOpened(c.modal));
    EventBus::Instance().Publish(QuestChannel::QuestModalClosed(c.modal));
    EXPECT_EQ(Texts(), (std::vector<std::string>{std::string("Quest|Open|") + c.label + "=0",
                                                 std::string("Quest|Close|") + c.label + "=0"}))
        << c.label;
  }
  EXPECT_TRUE(logs.Contains("AtQuestV2ModalOpened from uknown modal!"));
  EXPECT_TRUE(logs.Contains("AtQuestV2ModalClosed from uknown modal!"));
}

// Gives the modal a shop to show without opening it through the shop's own flow.
class ShopModalWithModel : public ShopModal {
 public:
  void Hold(std::shared_ptr<QFIAP::ShopModel> shown) { model = std::move(shown); }
};

// Going to the background over a modal names what the modal shows: its shop, the cross-promotion
// sale or banner, the reward or an offer; a shop that cannot be named ends only its own step.
TEST_F(TrackingManagerTest, TheBackgroundOverATopModalNamesWhatItShows) {
  LastOpenedShop shops;
  AnnounceForTracking<RAVazuruzud::IShopManager>(&shops);
  Make();
  XPromoInterstitialNode interstitial;
  struct Case {
    const char* name;
    std::function<void(platform::SceneObject* content)> fill;
    bool interstitialNode;
    std::vector<std::string> expected;
  };
  // Returns a function that adds a slot with this type and zone to a modal. It captures the two
  // pointers and not the text behind them, so the strings passed in must outlive the cases; sale
  // and missout are named variables for that reason.
  const auto slot = [](const char* type, const char* zone) {
    return [type, zone](platform::SceneObject* content) {
      auto* made = platform::SceneObject::Create("slot", content)->AddComponent<XPromoSlot>();
      made->typeString = type;
      made->placementZoneString = zone;
    };
  };
  const std::string sale = QFxPromo::Type::MOBILE_SALE.Name();
  const std::string missout = QFxPromo::PlacementZone::INTERSTITIAL_AFTER_MAIN_SALE_CLOSED.Name();
  // A sale slot is named by its zone, "Sale missout" after the main sale was closed and "Sale
  // main" otherwise, and any other type of slot is a banner labelled by its zone. A slot counts
  // just when the modal's node is the interstitial one. The sale in diamonds has no category, so
  // GetShopCategory raises; the handler then writes the error that is checked after the loop.
  const std::vector<Case> cases = {
      {"a shop",
       [](platform::SceneObject* content) {
         platform::SceneObject::Create("shop", content)->AddComponent<ShopModalWithModel>()->Hold(
             std::make_shared<QFIAP::ShopModel>(QFIAP::ShopType::defaultDiamondsShop()));
       },
       false, {"Default diamonds shop|Send to background|non-payer=0"}},
      {"a shop of no category",
       [](platform::SceneObject* content) {
         platform::SceneObject::Create("shop", content)->AddComponent<ShopModalWithModel>()->Hold(
             std::make_shared<QFIAP::ShopModel>(QFIAP::ShopType(QFIAP::ShopType::Type::sale, CurrencyName::Diamonds)));
       },
       false, {}},
      {"the missed sale", slot(sale.c_str(), missout.c_str()), true, {"Sale missout|Send to background|non-payer=0"}},
      {"the sale", slot(sale.c_str(), "zone"), true, {"Sale main|Send to background|non-payer=0"}},
      {"a banner", slot("other", "start_app"), true, {"XPromo|Send to background|start_app=0"}},
      {"a slot outside the interstitial", slot("other", "start_app"), false, {}},
      {"the reward",
       [](platform::SceneObject* content) { platform::SceneObject::Create("reward", content)->AddComponent<RewardModalOfKind>(); },
       false, {"Reset leaderboard|Send to background|non-payer=0"}},
      {"the welcome package",
       [](platform::SceneObject* content) { platform::SceneObject::Create("offer", content)->AddComponent<KindOfModal<9>>(); },
       false, {"Welcome shop|Send to background|non-payer=0"}},
      {"another modal",
       [](platform::SceneObject* content) { platform::SceneObject::Create("other", content)->AddComponent<KindOfModal<4>>(); },
       false, {}},
  };
  for (const Case& c : cases) {
    platform::SceneObject* holder = platform::SceneObject::Create("modal");
    auto* modal = holder->AddComponent<Modals::ModalViewModel>();
    c.fill(holder);
    if (c.interstitialNode) modal->SetNode(&interstitial);
    // Set directly to keep the case to the pause itself; the way through the slot channel is used
    // further down.
    manager->topModal = modal;
    events.clear();
    EventBus::Instance().Publish(ApplicationChannel::ApplicationPaused());
    EXPECT_EQ(Texts(), c.expected) << c.name;
    // Taken back before the holder is destroyed, so that the manager is not left with a pointer to
    // a modal that is gone.
    manager->topModal = nullptr;
    platform::SceneObject::Destroy(holder);
  }
  EXPECT_TRUE(logs.Contains("Failed to log shop sent to background "));

  // A top modal destroyed before the slots report the next one is not read.
  platform::SceneObject* gone = platform::SceneObject::Create("modal");
  EventBus::Instance().Publish(SlotChannel::CurrentModalChanged(gone->AddComponent<Modals::ModalViewModel>()));
  // The reward is added so that a manager still reading the destroyed modal would give itself away
  // with a "Reset leaderboard" event. The Step afterwards lets a frame pass before the pause.
  platform::SceneObject::Create("reward", gone)->AddComponent<RewardModalOfKind>();
  platform::SceneObject::Destroy(gone);
  Step();
  events.clear();
  EventBus::Instance().Publish(ApplicationChannel::ApplicationPaused());
  EXPECT_EQ(Texts(), std::vector<std::string>{});
}

TEST_F(TrackingManagerTest, SplashScreensAndTheBackground) {
  FtueStorageDefaultMobile tutorial;
  AnnounceForTracking<IFtueStorage>(&tutorial);
  BaseTournamentManager practiceOnly;
  AnnounceForTracking(&practiceOnly);
  Make();
  events.clear();
  // The duration is cut to whole seconds, so 2.9 becomes the value 2. Only the first event is
  // compared, which leaves room for others logged at the same moment.
  EventBus::Instance().Publish(SplashScreenLoaderChannel::SplashScreenLoaderFinished(2.9f));
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.front().text, "Session|Splash screen|Splash screen=2");

  events.clear();
  EventBus::Instance().Publish(NavigationChannel::AutoOpen(std::make_shared<RAVazuruzud::QFNavigationChannel::QuestsScreen>()));
  EventBus::Instance().Publish(NavigationChannel::AutoClose(std::make_shared<RAVazuruzud::QFNavigationChannel::QuestsScreen>()));
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Quest|Open|Modal=0", "Quest|Close|Modal=0"}));

  events.clear();
  // Index 2 is reported as "Slide 3", while -1 means that no slide was shown and logs nothing. The
  // two pauses together therefore leave a single event.
  manager->ftueLastSlideTracked = 2;
  EventBus::Instance().Publish(ApplicationChannel::ApplicationPaused());
  manager->ftueLastSlideTracked = -1;
  EventBus::Instance().Publish(ApplicationChannel::ApplicationPaused());
  EXPECT_EQ(Texts(), (std::vector<std::string>{"FTUE|Send to background|Slide 3=0"}));

  // With a round running, the pause is logged for the game under the round's label, which is
  // "Practice" with the plain base manager.
  EventBus::Instance().Publish(GameChannel::StartGame({}, EventBus::BusFactory(), nullptr));
  events.clear();
  EventBus::Instance().Publish(ApplicationChannel::ApplicationPaused());
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Game|Send to background|Practice=0"})) << "a round, not the slides";
  EventBus::Instance().Publish(GameChannel::StopGame());
}

// The manager works with one particular kind of tutorial storage. Another kind is reported in the
// log and ftueManager stays null, so the code that uses it has to allow for null; construction
// goes on and the session start is logged as usual.
TEST_F(TrackingManagerTest, ATutorialStorageOfAnotherKindIsRefused) {
  FakeFtueStorage other;
  AnnounceForTracking<IFtueStorage>(&other);
  EXPECT_NO_THROW(Make());
  EXPECT_EQ(manager->ftueManager, nullptr);
  EXPECT_TRUE(logs.Contains("The tutorial storage is no FtueStorageDefaultMobile"));
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Session|Start|No FB Connect=0"})) << "the manager still starts";
}

// A scene component that is also a tracking provider. Its Init writes its name into a list owned
// by the test, which shows both that it was initialised and in which order.
class RecordingProvider : public platform::Component, public ITrackingProvider {
 public:
  explicit RecordingProvider(std::vector<std::string>* log, std::string name) : log(log), name(std::move(name)) {}
  void Init() override { log->push_back(name); }
  std::vector<std::string>* log;
  std::string name;
};

// The manager the module makes: the retired types and any other spelling raise.
TEST_F(TrackingManagerTest, TheModuleMakesTheManagerOfItsTypeAndInitialisesItsProviders) {
  struct Case {
    const char* type;
    const char* error;  // none: made
  };
  const std::vector<Case> cases = {
      {"default", nullptr},
      {"orlun", nullptr},
      {"versus", "versus manager no longer supported!"},
      {"single_player", "single_player manager no longer supported!"},
      {"instant", "instant manager no longer supported!"},
      {"Default", "Tracking Manager QFModule at start, unknown tracking manager type!"},
      {"", "Tracking Manager QFModule at start, unknown tracking manager type!"},
  };
  platform::SceneObject::Create(QFModel::kRoutineHostName)->AddComponent<ModelAnimator>();
  std::vector<std::string> initialised;
  // The name links this object to the module: providers are looked for on it and on its children.
  platform::SceneObject* holder = platform::SceneObject::Create(TrackingManagerQFModule::kProvidersObjectName);
  holder->AddComponent<RecordingProvider>(&initialised, "own");
  platform::SceneObject* child = platform::SceneObject::Create("Forwarder", holder);
  child->AddComponent<RecordingProvider>(&initialised, "forwarder");
  // The forwarder is switched off on purpose; it must be initialised all the same.
  child->SetActive(false);
  for (const Case& c : cases) {
    TrackingManagerQFModule module;
    module.tracking_manager_type.OverwriteValue(c.type);
    std::vector<std::string> loaded;
    // Records a result instead of a flag, so that a second call or a failure would show in the
    // list as well.
    module.OnReady = [&](bool success) { loaded.push_back(success ? "loaded" : "failed"); };
    initialised.clear();
    if (c.error != nullptr) {
      // Written out instead of EXPECT_THROW because the message itself is compared. The match is
      // exact and the type is case sensitive: "Default" is as unknown as an empty text.
      try {
        module.AtStartApp();
        ADD_FAILURE() << c.type << " made a manager";
      } catch (const Exception& e) {
        EXPECT_EQ(std::string(e.what()), c.error) << c.type;
      }
      EXPECT_EQ(module.GetTrackingManager(), nullptr) << c.type;
      // A successful start reports after one frame, so two frames are enough to show that a
      // refused one stays silent and initialises no provider.
      Step(2);
      EXPECT_TRUE(initialised.empty()) << c.type;
      EXPECT_TRUE(loaded.empty()) << c.type;
      continue;
    }
    module.AtStartApp();
    ASSERT_NE(module.GetTrackingManager(), nullptr);
    // The "orlun" type gives the derived manager and "default" must not, so the cast is checked in
    // both directions.
    EXPECT_EQ(dynamic_cast<TrackingManagerOrlun*>(module.GetTrackingManager()) != nullptr, std::string(c.type) == "orlun");
    EXPECT_EQ(initialised, (std::vector<std::string>{"own", "forwarder"})) << "in scene order, inactive ones too";
    EXPECT_TRUE(loaded.empty()) << "loaded one frame later";
    Step();
    EXPECT_EQ(loaded, (std::vector<std::string>{"loaded"}));
  }
}

// The social network's app events get a forwarder only when the social-login module sends them.
TEST_F(TrackingManagerTest, TheModuleForwardsToAppEventsOnlyWhenTheSocialModuleSendsThem) {
  platform::SceneObject::Create(QFModel::kRoutineHostName)->AddComponent<ModelAnimator>();
  FacebookQFModule facebook;
  modules.Add(&facebook);
  for (bool send : {false, true}) {
    SCOPED_TRACE(send);
    // Set before the module starts, since the start is where the forwarder is made or left out.
    facebook.send_app_events.OverwriteValue(send ? "true" : "false");
    TrackingManagerQFModule module;
    module.AtStartApp();
    EXPECT_EQ(module.GetAppEventManager() != nullptr, send);
    // Closes each module before the next pass builds another one.
    module.AtCloseApp();
  }
}

}  // namespace
}  // namespace Quenfold
