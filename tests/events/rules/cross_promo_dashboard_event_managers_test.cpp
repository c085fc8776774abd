/*
 * Plays rounds against the two cross-promotion challenges and checks their win count, their
 * transition flags, their stored values and the link to the other app. Start puts one event on the
 * service, lets the events manager make the rules, and EndRound then reaches those rules over the
 * bus. Progress and flags live in player prefs, which outlast the manager, so a test that loops
 * drops the manager first, then prepares the prefs, then starts again. Rules, Event and Seen look
 * everything up anew on each call, since the manager may replace its rules.
 */
#include "events/rules/cross_promo_dashboard_event_managers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "account/dxl_event_channel.h"
#include "core/config/config_main.h"
#include "core/config/config_manager.h"
#include "core/config/config_store.h"
#include "core/storage/qf_player_prefs.h"
#include "events/events_manager_fixture.h"
#include "platform/system/package_manager.h"
#include "platform/system/url_opener.h"
#include "round/game_channel.h"
#include "round/iend_game_result.h"
#include "support/test_module_manager.h"

namespace Quenfold::EventsTest {
namespace {

using DashboardEvents::CrossPromoDashboardEventManagerBase;
using DashboardEvents::CrossPromoDashboardEventManagerCRV;
using DashboardEvents::CrossPromoDashboardEventManagerORL;
using Placement = CrossPromoDashboardEventManagerBase::Placement;
constexpr std::int64_t kXpromoHour = 3600;

// Carries only the result type; the win and lose answers are derived from it, so Won4K is judged
// by the same IsWin as Won.
class XpromoResult : public IEndGameResult {
 public:
  explicit XpromoResult(ResultType r) : result(r) {}
  ResultType GetResult() const override { return result; }
  std::int64_t GetLocalUserScore() const override { return 0; }
  std::int32_t GetLocalUserCardsSent() const override { return 0; }
  std::int32_t GetLocalUserCardsSentFirst() const override { return 0; }
  bool IsAnyWin() const override { return IsWin(result); }
  bool IsAnyLose() const override { return IsLose(result); }
  ResultType result;
};

// The order matters for the brace lists in the tests: started, way in, pre-transition out, way
// out. The pre flag stands before the from flag because it is set first.
struct Flags {
  bool started, to, pre, from;
  bool operator==(const Flags&) const = default;
};
// Lets gtest print both sides of a failed comparison by name instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const Flags& f) {
  return out << "started " << f.started << " to " << f.to << " pre " << f.pre << " from " << f.from;
}

// A cross-promotion challenge on the loopback list, its rules made by the events manager.
class CrossPromoTest : public EventsManagerTest {
 protected:
  CrossPromoTest() {
    modules.Add(&module);
    // The default build lists neither challenge.
    module.supported_events.OverwriteValue("xpromo_challenge_crv_orl,xpromo_challenge_orl_crv");
    CrossPromoDashboardEventManagerCRV::Register();
    CrossPromoDashboardEventManagerORL::Register();
    // Prefs outlast a test, so the five keys under each of the two prefixes are removed to give
    // every test an empty store.
    for (const char* prefix : {"theOrlun", "theCravel"}) {
      const std::string p = prefix;
      for (const char* key : {"EventWinsKey", "EventSlugKey", "ToEventTransitionKey", "FromEventTransitionKey",
                              "FromEventPreTransitionKey"}) {
        QFPlayerPrefs::DeletePref(p + key);
      }
    }
    // The package and link records are static, so they are cleared both before and after each
    // test.
    platform::PackageManager::ResetForTests();
    platform::UrlOpener::ResetForTests();
  }
  ~CrossPromoTest() override {
    platform::PackageManager::ResetForTests();
    platform::UrlOpener::ResetForTests();
  }
  void Start(const std::string& bundle = CrossPromoDashboardEventManagerORL::kFunctionalityBundle,
             const std::string& slug = "xpromo_1") {
    // Rules looks up by this name, so it is stored before the final check below calls it.
    bundle_ = bundle;
    auto event = Running(slug, bundle, -60, 2 * kXpromoHour);
    event.hasCompleted = true;
    event.challenge = true;
    // Leaves a window of two hours after the end, in which EnterPostWindow lands 10 seconds deep.
    event.postHours = 2;
    service.SetEvents({event});
    Make();
    Announce();
    // A failed ASSERT leaves only Start, not the test that called it.
    ASSERT_TRUE(Settle());
    ASSERT_NE(Rules(), nullptr);
  }
  // Asks the manager each time instead of keeping the pointer, because the post window makes new
  // rules. The cast gives null when the bundle has no rules or rules of another kind.
  CrossPromoDashboardEventManagerBase* Rules() {
    return dynamic_cast<CrossPromoDashboardEventManagerBase*>(manager->GetEventInternalManager(bundle_));
  }
  static void EndRound(ResultType result, int times = 1) {
    for (int i = 0; i < times; ++i) {
      EventBus::Instance().Publish(GameChannel::BeforeStopGame(std::make_shared<XpromoResult>(result)));
    }
  }
  // Needs a finished Start: the service lists a single event, and this takes the first entry
  // unchecked.
  DashboardEvent& Event() { return *manager->allDashboardEvents.list[0]; }
  Flags Seen() {
    CrossPromoDashboardEventManagerBase* rules = Rules();
    return {Event().eventStartedByUser, rules->GetHasSeenTransitionToEvent(), rules->GetHasSeenPreTransitionFromEvent(),
            rules->GetHasSeenTransitionFromEvent()};
  }
  // A challenge stays shown after its end only for a player who saw it running.
  void EnterPostWindow() {
    // Has to come before the jump, since afterwards the event is no longer running and would not
    // be kept for its post window.
    Event().SetUserHasSeenActive(true);
    JumpTo(Event().endDateTime + 10);
    ASSERT_TRUE(manager->IsEventInPost(bundle_));
    ASSERT_NE(Rules(), nullptr) << "the post window makes the rules again";
  }

  TestModuleManager modules;
  std::string bundle_;
};

TEST_F(CrossPromoTest, TheTwentiethWinCompletesAndPaysWhileLaterWinsCountNothing) {
  struct Case {
    const char* bundle;
    const char* winsKey;
  };
  for (const Case& c : {Case{CrossPromoDashboardEventManagerCRV::kFunctionalityBundle, "theOrlunEventWinsKey"},
                        Case{CrossPromoDashboardEventManagerORL::kFunctionalityBundle, "theCravelEventWinsKey"}}) {
    // The old manager goes first, so that its rules neither hear the next rounds nor write to the
    // prefs being cleared.
    manager.reset();
    paid.clear();
    // The prefixes are crossed: the CRV challenge stores under theOrlun and the ORL challenge
    // under theCravel.
    QFPlayerPrefs::DeletePref(c.winsKey);
    Start(c.bundle, std::string("slug_") + c.bundle);
    EXPECT_EQ(Rules()->GetRequiredProgress(), 20);
    EXPECT_EQ(Rules()->GetRewardAmount(), 10);
    EndRound(ResultType::Lost, 3);
    EndRound(ResultType::Won, 19);
    // The fallback of -1 tells a missing key from a stored 0. Three losses and 19 wins give 19, so
    // losses neither add nor subtract.
    EXPECT_EQ(QFPlayerPrefs::GetPref(c.winsKey, -1), 19) << c.bundle;
    EXPECT_FALSE(Event().eventCompletedByUser);
    EndRound(ResultType::Won4K);
    EXPECT_TRUE(Event().eventCompletedByUser) << c.bundle;
    EXPECT_EQ(paid.size(), 1u);
    EXPECT_EQ(QFPlayerPrefs::GetPref(c.winsKey, -1), 19) << "the completing win is not stored";
    EndRound(ResultType::Won, 2);
    // The count in memory reached 20 with the completing win while the stored one stayed at 19;
    // the two wins after it change neither.
    EXPECT_EQ(Rules()->GetCurrentProgress(), 20) << "a completed event counts nothing";
    EXPECT_EQ(paid.size(), 1u);
  }
}

TEST_F(CrossPromoTest, EachRoundEndAdvancesOneFlagWonOrLost) {
  for (const ResultType result : {ResultType::Won, ResultType::Lost}) {
    manager.reset();
    QFPlayerPrefs::DeletePref("theCravelEventWinsKey");
    QFPlayerPrefs::DeletePref("theCravelEventSlugKey");
    // The new slug makes the second pass begin with all flags false, although the first pass left
    // them set in the prefs.
    Start(CrossPromoDashboardEventManagerORL::kFunctionalityBundle,
          result == ResultType::Won ? "xpromo_won" : "xpromo_lost");
    const bool won = result == ResultType::Won;
    EXPECT_EQ(Seen(), (Flags{false, false, false, false}));
    EndRound(result);
    EXPECT_EQ(Seen(), (Flags{true, false, false, false})) << "the first round end only starts the event";
    EndRound(result);
    EXPECT_EQ(Seen(), (Flags{true, true, false, false}));
    EndRound(result);
    EXPECT_EQ(Seen(), (Flags{true, true, false, false})) << "not done: the leaving flags wait";
    // All three rounds counted as wins, including the one that only started the event.
    EXPECT_EQ(Rules()->GetCurrentProgress(), won ? 3 : 0);

    // Tops the count up to 19, by 16 after three wins or by 19 after three losses, so that the
    // next win completes in both passes.
    Rules()->DebugDoPoogress(19 - Rules()->GetCurrentProgress());
    EndRound(ResultType::Won);
    ASSERT_TRUE(Event().eventCompletedByUser);
    EXPECT_EQ(Seen(), (Flags{true, true, false, false})) << "the completing round is not a round after it";
    // From here wins and losses act alike again: one round end sets pre, the next sets from, and a
    // third finds nothing left to set.
    EndRound(result);
    EXPECT_EQ(Seen(), (Flags{true, true, true, false}));
    EndRound(result);
    EXPECT_EQ(Seen(), (Flags{true, true, true, true}));
    EndRound(result);
    EXPECT_EQ(Seen(), (Flags{true, true, true, true}));
    EnterPostWindow();
    EXPECT_EQ(Seen(), (Flags{true, true, true, true})) << "the rules made in the post window keep the flags";
  }
}

TEST_F(CrossPromoTest, ThePostWindowSetsTheWayInAndThenTheWayOutWithoutCounting) {
  for (const ResultType result : {ResultType::Won, ResultType::Lost}) {
    manager.reset();
    QFPlayerPrefs::DeletePref("theCravelEventWinsKey");
    Start(CrossPromoDashboardEventManagerORL::kFunctionalityBundle,
          result == ResultType::Won ? "post_won" : "post_lost");
    EnterPostWindow();
    EndRound(result);
    // Here one round end sets two flags at once, the way in and the pre-transition, while started
    // stays false because the event is no longer Active.
    EXPECT_EQ(Seen(), (Flags{false, true, true, false}));
    EndRound(result);
    EXPECT_EQ(Seen(), (Flags{false, true, true, true}));
    EXPECT_EQ(Rules()->GetCurrentProgress(), 0) << "wins count only while the event is Active";
    EXPECT_FALSE(Event().eventCompletedByUser);
  }
}

TEST_F(CrossPromoTest, AnotherSlugOrAnIdentitySwitchClearsTheStoredValues) {
  struct Case {
    const char* storedSlug;
    bool cleared;
  };
  // The case that keeps its values comes last on purpose: the check of the rules alone, after the
  // loop, starts from the 7 it leaves in the prefs.
  for (const Case& c : {Case{"xpromo_old", true}, Case{"", true}, Case{"xpromo_1", false}}) {
    manager.reset();
    // Seeded before Start, because the rules compare slugs and load their values when they are
    // made.
    QFPlayerPrefs::SetPref("theCravelEventWinsKey", 7);
    QFPlayerPrefs::SetPref("theCravelEventSlugKey", c.storedSlug);
    for (const char* flag : {"theCravelToEventTransitionKey", "theCravelFromEventTransitionKey",
                             "theCravelFromEventPreTransitionKey"}) {
      QFPlayerPrefs::SetPref(flag, true);
    }
    Start();
    const bool flagsKept = !c.cleared;
    EXPECT_EQ(Rules()->GetCurrentProgress(), c.cleared ? 0 : 7) << c.storedSlug;
    // Clearing writes a 0 and does not delete the key, or the fallback of -1 would come back.
    EXPECT_EQ(QFPlayerPrefs::GetPref("theCravelEventWinsKey", -1), c.cleared ? 0 : 7);
    EXPECT_EQ(Seen(), (Flags{false, flagsKept, flagsKept, flagsKept})) << c.storedSlug;
    EXPECT_EQ(QFPlayerPrefs::GetPref("theCravelEventSlugKey", "?"), "xpromo_1") << "the rules keep their event's slug";
  }
  // With the manager gone, alone is the only set of rules that hears the switch.
  manager.reset();
  // The rules alone, as they hear a switch the registry does not drop them for.
  CrossPromoDashboardEventManagerORL alone;
  alone.AddListeners();
  ASSERT_EQ(alone.GetCurrentProgress(), 7);
  // The last argument marks an identity switch; without it the count stays at 7.
  EventBus::Instance().Publish(DxlEventChannel::ResetDeviceFlags(nullptr, nullptr, nullptr, false));
  EXPECT_EQ(alone.GetCurrentProgress(), 7) << "only an identity switch resets";
  EventBus::Instance().Publish(DxlEventChannel::ResetDeviceFlags(nullptr, nullptr, nullptr, true));
  EXPECT_EQ(alone.GetCurrentProgress(), 0);
  EXPECT_EQ(QFPlayerPrefs::GetPref("theCravelEventWinsKey", -1), 0);
  EXPECT_FALSE(alone.GetHasSeenTransitionToEvent() || alone.GetHasSeenPreTransitionFromEvent() ||
               alone.GetHasSeenTransitionFromEvent());
  EXPECT_EQ(QFPlayerPrefs::GetPref("theCravelEventSlugKey", "?"), "");
  // Takes the rules off the bus while the local object still exists.
  alone.RemoveListeners();
}

TEST_F(CrossPromoTest, TheLinkStartsAnInstalledAppOrOpensItsStorePageWithTheEscapedReferral) {
  // The referral is escaped as a whole: %3D stands for an equals sign and %26 for an ampersand, so
  // its inner pairs stay inside the one referrer parameter.
  const std::string referral = "utm_campaign%3DXPROMO_EVENT_LAYOUT%26utm_source%3D" +
                               ConfigManager::ConfigMain().Bundle_identifier();
  // The expected string joins the bundle id unescaped, which holds only while the id is made of
  // characters that escaping leaves alone.
  ASSERT_EQ(ConfigManager::ConfigMain().Bundle_identifier().find_first_not_of(
                "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-_~"),
            std::string::npos)
      << "the bundle id escapes to itself";
  EXPECT_EQ(CrossPromoDashboardEventManagerBase::GetRefferal(Placement::XPROMO_EVENT_LAYOUT), referral);
  // 38 is the length of the expected text: 12 for utm_campaign, 3 for the escaped equals sign and
  // 23 for the placement.
  EXPECT_EQ(CrossPromoDashboardEventManagerBase::GetRefferal(Placement::XPROMO_EVENT_POPUP_LOSE).substr(0, 38),
            "utm_campaign%3DXPROMO_EVENT_POPUP_LOSE");

  struct Case {
    const char* bundle;
    const char* package;
  };
  for (const Case& c : {Case{CrossPromoDashboardEventManagerCRV::kFunctionalityBundle, CrossPromoDashboardEventManagerCRV::kPackageId},
                        Case{CrossPromoDashboardEventManagerORL::kFunctionalityBundle, CrossPromoDashboardEventManagerORL::kPackageId}}) {
    manager.reset();
    // Clears what the previous challenge installed and opened, so the lists below hold this
    // challenge's entries only.
    platform::PackageManager::ResetForTests();
    platform::UrlOpener::ResetForTests();
    Start(c.bundle);
    CrossPromoDashboardEventManagerBase* rules = CrossPromoDashboardEventManagerBase::OfActiveEvent(manager.get());
    ASSERT_EQ(rules, Rules());
    rules->OpenApp(Placement::XPROMO_EVENT_LAYOUT);
    EXPECT_TRUE(platform::PackageManager::Started().empty()) << "nothing is installed";
    EXPECT_EQ(platform::UrlOpener::Opened(),
              std::vector<std::string>{ConfigManager::ConfigStore().Store_url_base() + c.package + "&referrer=" + referral});
    platform::PackageManager::SetInstalled({c.package});
    rules->OpenApp(Placement::XPROMO_EVENT_MENU_WIN);
    EXPECT_EQ(platform::PackageManager::Started(), std::vector<std::string>{c.package});
    EXPECT_EQ(platform::UrlOpener::Opened().size(), 1u) << "an installed app opens without its store page";
  }
}

TEST_F(CrossPromoTest, DebugCompletionClearsTheValuesAndCompletesOnce) {
  Start();
  EndRound(ResultType::Won, 4);
  Rules()->DebugDoPoogress(5);
  // Four played wins and five added ones make 9, and the debug step stores its result just as a
  // round does.
  EXPECT_EQ(QFPlayerPrefs::GetPref("theCravelEventWinsKey", -1), 9);
  Rules()->DebugCompleteEventByUser();
  EXPECT_TRUE(Event().eventCompletedByUser);
  // Unlike completion by a twentieth win, which leaves the count at 20, the debug way sets it back
  // to 0.
  EXPECT_EQ(Rules()->GetCurrentProgress(), 0);
  EXPECT_EQ(paid.size(), 1u);
  Rules()->DebugCompleteEventByUser();
  EXPECT_EQ(paid.size(), 1u) << "a completed event is not completed again";
}

}  // namespace
}  // namespace Quenfold::EventsTest
