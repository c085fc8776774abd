/*
 * Runs the cross-promotion manager, its slots, the more-games button and the self-refreshing
 * random banner inside a navigation scene. A typical test readies the client, places campaigns in
 * a zone and creates the manager, then publishes events or presses buttons, steps the scene and
 * reads the outcome from child objects, stored parameters and logs. The order counts: the manager
 * must exist before an event is published, or nobody is there to react. The event bus, the
 * parameter store and the cross-promotion instance are global, so the fixtures and tests set the
 * state they rely on. Timed checks count 60 steps as one second.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "account/player_properties_channel.h"
#include "account/stats/stats_manager.h"
#include "account/user_manager.h"
#include "core/base/model_animator.h"
#include "core/bus/announced_provider.h"
#include "core/bus/sticky_channel.h"
#include "economy/currencies_channel.h"
#include "core/storage/qf_player_prefs.h"
#include "core/time/throttle_callback.h"
#include "crosspromo/manager/qf_cross_promo_manager.h"
#include "crosspromo/manager/random_banner_vm.h"
#include "crosspromo/manager/referral_tracker.h"
#include "crosspromo/views/more_games_button.h"
#include "crosspromo/views/xpromo_banner_in_round_manager.h"
#include "crosspromo/views/xpromo_slot.h"
#include "crosspromo/xpromo_scene.h"
#include "economy/paying_status.h"
#include "navigation/core/insertable.h"
#include "navigation/core/resource_loader.h"
#include "navigation/core/slot_channel.h"
#include "navigation/core/slot_manager.h"
#include "round/game_channel.h"
#include "ui/toasts/toast_notifications_channel.h"
#include "platform/system/package_manager.h"
#include "platform/ui/button.h"
#include "tournaments/base_tournament_manager.h"
#include "tournaments/itournament.h"

namespace Quenfold::Testing {
namespace {

using PZ = QFxPromo::PlacementZone;
using T = QFxPromo::Type;
using Param = QFxPromo::Param;
using platform::LogLevel;

// A parameter that was never set comes back as an empty value, so callers can tell it from one set
// to zero.
std::any ParamOf(const Param& param) {
  const std::any* value = ValidatorData::GetInstance().Get(param);
  return value ? *value : std::any();
}
int IntOf(const Param& param) {
  // -999 marks a missing parameter, which keeps it apart from a real 0. The cast demands exactly a
  // 32-bit integer: a value stored under another type throws and fails the test.
  const std::any value = ParamOf(param);
  return value.has_value() ? std::any_cast<std::int32_t>(value) : -999;
}

// Shared scene for the manager tests. The manager is not created here, because each test first
// decides what state the client is in when the manager starts.
class XPromoManagerTest : public XPromoSceneTest {
 protected:
  XPromoManagerTest() {
    // The scene has to be built first, since the screens object is looked up under its root.
    BuildNavigationScene();
    platform::SceneObject::Create(QFModel::kRoutineHostName)->AddComponent<ModelAnimator>();
    screens = root->Find("CanvasScaledHolder/CanvasScreen");
  }
  ~XPromoManagerTest() override {
    // The manager goes before the user instance is cleared, so it is not left running without one.
    // Clearing the instance matters because a test may register a UserManager that is only a local
    // variable and would otherwise leave its address behind for the next test.
    crossPromo.reset();
    UserManager::SetInstance(nullptr);
  }

  // A view with cross-promotion slots of these types in the zone, attached as the slot service does.
  platform::SceneObject* AttachView(const std::vector<std::pair<const T*, const PZ*>>& kinds, bool disableSecond = false) {
    // Child i of the view is built from kinds[i], which is what lets Filled address a slot by its
    // index.
    platform::SceneObject* view = platform::CreateUiObject("View", screens);
    std::vector<Slot*> slots;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
      platform::SceneObject* place = platform::CreateUiObject("Place" + std::to_string(i), view);
      auto* slot = place->AddComponent<XPromoSlot>();
      slot->Set(*kinds[i].first, *kinds[i].second);
      if (disableSecond && i == 1) slot->SetEnabled(false);
      slots.push_back(&slot->GetSlot());
    }
    // Publishing the attach event is what triggers the filling; nothing here calls the manager
    // directly. The step afterwards gives the filling a frame to run before the caller counts
    // children.
    EventBus::Instance().Publish(SlotChannel::AfterAttach(view, "view", slots));
    Step();
    return view;
  }
  static int Filled(platform::SceneObject* view, std::size_t index) {
    // Zero means that nothing was inserted into the place; a filled slot holds one child, the
    // banner view.
    return static_cast<int>(view->Child(index)->ChildCount());
  }

  // Owned by the scene and not by the fixture.
  platform::SceneObject* screens = nullptr;
  std::unique_ptr<QFCrossPromoManager> crossPromo;
};

TEST_F(XPromoManagerTest, StartingSetsTheIdentifierAndTheDeviceParameters) {
  // The client is made ready before the manager is constructed, because the parameters below are
  // expected right after construction, without a step.
  ReadyClient();
  crossPromo = std::make_unique<QFCrossPromoManager>();
  EXPECT_TRUE(QFCrossPromo::enabled);
  // Only the last four characters are checked. A shorter APP_TYPE would wrap the unsigned
  // subtraction and make substr throw.
  EXPECT_EQ(QFCrossPromo::APP_TYPE.substr(QFCrossPromo::APP_TYPE.size() - 4), "_and");
  EXPECT_EQ(std::any_cast<std::string>(ParamOf(Param::sdk_version)), "2.7");
  EXPECT_EQ(IntOf(Param::megasale_on), 0);
  for (const Param* param : {&Param::is_quenfold, &Param::lifetime, &Param::device_type, &Param::dp_units, &Param::os,
                             &Param::device_model, &Param::platform, &Param::app_version}) {
    EXPECT_TRUE(ValidatorData::GetInstance().Has(*param)) << param->Name();
  }
  // Constructing the manager is enough for others to find it through the bus; the test registers
  // nothing.
  QFCrossPromoManager* announced = AnnouncedProvider<QFCrossPromoManager>();
  EXPECT_EQ(announced, crossPromo.get());
  // Any feature sets a parameter through the channel.
  EventBus::Instance().Publish(XPromoChannel::UpdateParam(&Param::ai_level, std::int32_t{7}));
  EXPECT_EQ(IntOf(Param::ai_level), 7);
}

// The manager ignores player property events until the statistics service has been announced. The
// same paying status event is therefore sent twice: the first leaves the parameter at 0, the
// second sets it to 3.
TEST_F(XPromoManagerTest, PlayerPropertiesCountOnlyOnceEveryServiceHasCome) {
  ReadyClient();
  UserManager users;
  UserManager::SetInstance(&users);
  crossPromo = std::make_unique<QFCrossPromoManager>();
  EXPECT_EQ(IntOf(Param::paying_status), 0);
  EXPECT_EQ(IntOf(Param::has_facebook), 0);

  IEventBus& bus = EventBus::Instance();
  bus.Publish(PlayerPropertiesChannel::PayingStatusPropertyUpdate(PayingStatus::nonPayer, PayingStatus::whale));
  EXPECT_EQ(IntOf(Param::paying_status), 0) << "still waiting for the statistics";
  EXPECT_FALSE(crossPromo->Complete());

  // Resets the stored win count before the StatsManager is added, so wins kept from an earlier run
  // cannot enter the sums below.
  QFPlayerPrefs::SetPref(std::string("0") + StatsManager::kTournamentWinsSuffix, 0);
  auto* stats = platform::SceneObject::Create("Stats")->AddComponent<StatsManager>();
  Step();
  stats->SetTournamentsPlayed(5, false);
  stats->SetTournamentWins(2, false);
  // Announcing the service completes the manager. It reads the figures already in the service at
  // that moment: 5 played less 2 won gives 3 lost.
  bus.Publish(std::make_shared<StickyChannel::ProviderRequestAsync<StatsManager>>(stats));
  ASSERT_TRUE(crossPromo->Complete());
  EXPECT_EQ(IntOf(Param::tournaments_played), 5);
  EXPECT_EQ(IntOf(Param::tournaments_lost), 3);

  struct Case {
    std::function<void()> send;
    const Param* param;
    int value;
  };
  // The rows run in order on one manager and build on each other. Facebook goes to 1 and back to
  // 0, since an identifier of "0" counts as no account. Currency events carry the old and the new
  // quantity, and the new one is stored. The last row raises the played count to 8 while the 2
  // wins stay, giving 6 lost.
  for (const Case& c : std::vector<Case>{
           {[&] { bus.Publish(PlayerPropertiesChannel::PayingStatusPropertyUpdate(PayingStatus::nonPayer, PayingStatus::whale)); },
            &Param::paying_status, 3},
           {[&] { bus.Publish(PlayerPropertiesChannel::FacebookIdPropertyUpdate("1234")); }, &Param::has_facebook, 1},
           {[&] { bus.Publish(PlayerPropertiesChannel::FacebookIdPropertyUpdate("0")); }, &Param::has_facebook, 0},
           {[&] { bus.Publish(PlayerPropertiesChannel::AiLevelPropertyUpdate(12)); }, &Param::ai_level, 12},
           {[&] { bus.Publish(PlayerPropertiesChannel::UserLifetimePropertyUpdate(40)); }, &Param::lifetime, 40},
           {[&] { bus.Publish(CurrenciesChannel::CurrencyQuantityHasBeenUpdated<Currency::Magic>(1, 9, CurrencyUpdateSource::Shop)); },
            &Param::magic, 9},
           {[&] {
              bus.Publish(CurrenciesChannel::CurrencyQuantityHasBeenUpdated<Currency::Diamonds>(1, 30, CurrencyUpdateSource::Shop));
            },
            &Param::diamond, 30},
           {[&] { stats->SetTournamentsPlayed(8, false); }, &Param::tournaments_lost, 6}}) {
    // No step follows the send, so the parameter has to change during the call itself.
    c.send();
    EXPECT_EQ(IntOf(*c.param), c.value) << c.param->Name();
  }
  EXPECT_TRUE(logs.Contains(LogLevel::Info, "CrossPromoUpdateParams: updated payingStatus 3"));
}

TEST_F(XPromoManagerTest, EveryCrossPromotionSlotOfAnAttachedViewIsFilledInItsOwnGuard) {
  ReadyClient();
  crossPromo = std::make_unique<QFCrossPromoManager>();
  std::vector<std::shared_ptr<Banner>> campaigns;
  for (const char* slug : {"a", "b", "c", "d"}) campaigns.push_back(Showable(T::TRIPPLE_INTERSTITIAL, slug, 200, 300));
  // The empty campaign is there so that the first slot does find something to draw. The failure
  // then comes from showing that type and not from a lack of campaigns.
  auto empty = std::make_shared<QFEmptyBanner>();
  empty->type = &T::EMPTY_SLOT;
  empty->chance = 1;
  campaigns.push_back(empty);
  Place(PZ::INTERSTITIAL_MAIN_MENU, campaigns);
  Place(PZ::INTERSTITIAL_AFTER_SHOP_CLOSED, {Showable(T::TRIPPLE_INTERSTITIAL, "e", 200, 300)});

  // An empty slot has no view and raises; the slots after it are still filled.
  platform::SceneObject* view = AttachView({{&T::EMPTY_SLOT, &PZ::INTERSTITIAL_MAIN_MENU},
                                            {&T::TRIPPLE_INTERSTITIAL, &PZ::INTERSTITIAL_MAIN_MENU},
                                            {&T::TRIPPLE_INTERSTITIAL, &PZ::INTERSTITIAL_AFTER_SHOP_CLOSED}});
  EXPECT_TRUE(logs.Contains(LogLevel::Exception, "Unknown xpromo type - Show MOBILE_EMPTY_SLOT"));
  EXPECT_EQ(Filled(view, 0), 0);
  // Asserted, because the next check walks into this child and would dereference null if the slot
  // were empty.
  ASSERT_EQ(Filled(view, 1), 1);
  // Three drawn without replacement.
  EXPECT_EQ(view->Child(1)->Child(0)->Find("XPromoBannerGroup")->ChildCount(), 3u);
  // One campaign is enough here, although the slot type shows up to three.
  EXPECT_EQ(Filled(view, 2), 1);

  // Without clearing, the checks below could be met by messages from the first view.
  logs.Clear();
  // The disabled slot points at a zone that does have a campaign, so its emptiness can only come
  // from being disabled.
  platform::SceneObject* disabled = AttachView(
      {{&T::TRIPPLE_INTERSTITIAL, &PZ::INTERSTITIAL_AFTER_ROUND}, {&T::TRIPPLE_INTERSTITIAL, &PZ::INTERSTITIAL_AFTER_SHOP_CLOSED}}, true);
  EXPECT_EQ(Filled(disabled, 1), 0);
  EXPECT_TRUE(logs.Contains(LogLevel::Warning, "Ignoring Place1 because slot component is disabled"));

  // No campaign was placed for this zone. That is an ordinary outcome, logged as information and
  // not as an error.
  platform::SceneObject* none = AttachView({{&T::INTERSTITIAL, &PZ::INTERSTITIAL_AFTER_ROUND}});
  EXPECT_EQ(Filled(none, 0), 0);
  EXPECT_TRUE(logs.Contains(LogLevel::Info, "No random banners for MOBILE_INTERSTITIAL/MOBILE_INTERSTITIAL_AFTER_ROUND"));
}

TEST_F(XPromoManagerTest, ABannerSlotWaitsForTheCampaignsAndTheCallbackGetsTheView) {
  XPromoClient& client = ReadyClient();
  crossPromo = std::make_unique<QFCrossPromoManager>();
  Place(PZ::BANNER_MAIN_MENU, {Showable(T::BANNER, "strip", 600, 100)});
  // Holds the campaigns back after they are placed, so the request below has to wait instead of
  // being served at once.
  client.bannerManager.finishedLoading = false;
  platform::SceneObject* place = platform::CreateUiObject("Strip", screens);
  auto* slot = place->AddComponent<XPromoSlot>();
  slot->Set(T::BANNER, PZ::BANNER_MAIN_MENU);
  int calls = 0;
  bool gotView = false;
  // The callback owns the attacher, which is destroyed when the lambda returns. Only the fact that
  // one arrived is kept, as the pointer must not be used later.
  crossPromo->FillXpromoSlot(place, slot, [&](std::unique_ptr<IBannerAttacher> attacher) {
    ++calls;
    gotView = attacher != nullptr;
  });
  Step(3);
  EXPECT_EQ(calls, 0);
  client.bannerManager.finishedLoading = true;
  // The waiting request notices the flag by itself within these steps; nobody asks again. The
  // count of 1 also shows that it answers once and not on each frame.
  Step(10);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(gotView);

  // The guards: no slot, no parent; neither calls back.
  crossPromo->FillXpromoSlot(place, nullptr, [&](auto) { ++calls; });
  crossPromo->FillXpromoSlot(nullptr, slot, [&](auto) { ++calls; });
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(logs.Contains(LogLevel::Error, "FillXpromoSlot but slot is null"));
  EXPECT_TRUE(logs.Contains(LogLevel::Error, "FillXpromoSlot but parentBannerGO is null"));
}

// A tournament manager whose current round the test sets.
class RoundTournament : public ITournament {
 public:
  // Only the round number matters to the slot, so the shuffle stays at its defaults.
  ShuffleModel GetCurrentShuffle() const override { return {}; }
  int GetRoundNumber() const override { return round; }
  int round = 1;
};

TEST_F(XPromoManagerTest, TheRoundSlotTakesTheZoneOfTheTournamentRound) {
  platform::SceneObject* place = platform::CreateUiObject(XPromoBannerInRoundManager::kTemplateName, screens);
  auto* slot = place->AddComponent<XPromoBannerInRoundManager>();
  // The request made here stays open. When the tournament manager is announced later, the slot
  // picks its zone without a second SetupBanner.
  slot->SetupBanner();
  EXPECT_EQ(slot->placementZoneString, "") << "no tournament manager yet";

  BaseTournamentManager tournaments;
  RoundTournament tournament;
  EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<BaseTournamentManager>>(&tournaments));
  // The tournament manager has no tournament model at this point, and the slot then falls back to
  // the first round's zone.
  EXPECT_EQ(slot->placementZoneString, PZ::BANNER_IN_GAME_ROUND_1.Name());
  struct Case {
    int round;
    const PZ* zone;
  };
  tournaments.tournamentModel = &tournament;
  // Round 1 comes after 3 to show that the zone really changes back. Round 7 has no zone of its
  // own and takes the one for round 1.
  for (const Case& c : {Case{2, &PZ::BANNER_IN_GAME_ROUND_2}, Case{3, &PZ::BANNER_IN_GAME_ROUND_3}, Case{1, &PZ::BANNER_IN_GAME_ROUND_1},
                        Case{7, &PZ::BANNER_IN_GAME_ROUND_1}}) {
    tournament.round = c.round;
    // The round is a plain field that notifies nobody, so the manager is announced again to make
    // the slot read it.
    EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<BaseTournamentManager>>(&tournaments));
    EXPECT_EQ(slot->placementZoneString, c.zone->Name());
    EXPECT_EQ(slot->typeString, T::BANNER.Name());
    EXPECT_EQ(slot->FirstLabel(), T::BANNER.Name() + "__" + c.zone->Name());
  }
  EXPECT_FALSE(slot->IsSale());
  // A missout sale needs both the sale type and the zone after the main sale was closed. The same
  // type in the main menu zone is a sale but not a missout one.
  slot->Set(T::MOBILE_SALE, PZ::INTERSTITIAL_AFTER_MAIN_SALE_CLOSED);
  EXPECT_TRUE(slot->IsSale());
  EXPECT_TRUE(slot->IsMissoutSale());
  slot->Set(T::MOBILE_SALE, PZ::INTERSTITIAL_MAIN_MENU);
  EXPECT_FALSE(slot->IsMissoutSale());
}

TEST_F(XPromoManagerTest, TwoMoreGamesTapsWithinASecondOpenOneInterstitial) {
  QFCrossPromo& face = QFCrossPromo::GetInstance();
  face.readyInterstitialZones = {"INTERSTITIAL_MORE_GAMES_BUTTON"};
  face.interstitialsOpen = true;
  // The game's own button, as the menus' slot takes it.
  auto prefab = ResourceLoader::LoadPrefab(std::string(MoreGamesButtonAttacher::kFeatureSlug),
                                           std::string(MoreGamesButtonAttacher::kResourceSlug));
  ASSERT_NE(prefab, nullptr);
  platform::SceneObject* made = prefab->Instantiate(screens);
  // The prefab's label must equal the slot name the attacher looks for, otherwise the button would
  // not be matched to its slot.
  EXPECT_EQ(made->GetComponent<Insertable>()->labels, (std::vector<std::string>{MoreGamesButtonAttacher().slotName}));
  auto* button = made->Find(MoreGamesButtonViewModel::kButtonPath)->GetComponent<platform::Button>();
  ASSERT_NE(button, nullptr);
  Step();
  button->OnClick().Invoke();
  // Half a second after the first tap, so the next one is swallowed.
  Step(30);
  button->OnClick().Invoke();
  EXPECT_EQ(face.shownInterstitialZones, (std::vector<std::string>{"INTERSTITIAL_MORE_GAMES_BUTTON"}));
  // Now 70 steps after the first tap but only 40 after the swallowed one. The tap gets through,
  // which shows that a swallowed tap does not restart the one-second window.
  Step(40);
  button->OnClick().Invoke();
  EXPECT_EQ(face.shownInterstitialZones.size(), 2u);
  face.readyInterstitialZones.clear();
  // Waits out the window first, so that the missing interstitial is explained by the cleared zone
  // and not by the throttle.
  Step(70);
  button->OnClick().Invoke();
  EXPECT_EQ(face.shownInterstitialZones.size(), 2u) << "no valid interstitial, nothing happens";
}


// Adds a random banner to the manager scene. Its slot object and zone are filled in before the
// first step, so the component never runs a frame without them. Campaigns are left to the tests,
// which call Init themselves.
class RandomBannerTest : public XPromoManagerTest {
 protected:
  RandomBannerTest() {
    ReadyClient();
    crossPromo = std::make_unique<QFCrossPromoManager>();
    strip = platform::CreateUiObject("Strip", screens);
    banner = strip->AddComponent<RandomBannerVM>();
    banner->dummySlotGO = platform::CreateUiObject("dummySlot", strip);
    banner->placementZoneString = PZ::BANNER_MAIN_MENU.Name();
    Step();
  }
  // The banner's slot object, as the slot service put it.
  platform::SceneObject* Shown() const {
    // Looks the slot up on each call, because a rebuild replaces the slot object and a kept
    // pointer would go stale. Returns null while nothing has been inserted.
    platform::SceneObject* slot = banner->dummySlotGO.Get();
    return slot && slot->ChildCount() > 0 ? slot->Child(0) : nullptr;
  }

  platform::SceneObject* strip = nullptr;
  RandomBannerVM* banner = nullptr;
};

TEST_F(RandomBannerTest, ANewBannerWaitsHiddenUntilAShowRequest) {
  Place(PZ::BANNER_MAIN_MENU, {Showable(T::BANNER, "strip", 600, 100)});
  // 1.5 seconds are 90 steps: after 60 the banner is still hidden, after 100 it is visible. Hiding
  // has no such delay and is checked without a step.
  banner->showDelay = 1.5f;
  banner->Init();
  Step(20);
  ASSERT_NE(banner->bannerAttacher, nullptr);
  ASSERT_NE(Shown(), nullptr);
  EXPECT_FALSE(Shown()->ActiveSelf());
  banner->Show();
  Step(60);
  EXPECT_FALSE(Shown()->ActiveSelf()) << "a second later";
  Step(40);
  EXPECT_TRUE(Shown()->ActiveSelf());
  banner->Hide();
  EXPECT_FALSE(Shown()->ActiveSelf());

  // A new paying status rebuilds the banner 0.1 s later; the same status does nothing.
  platform::SceneObject* first = banner->dummySlotGO.Get();
  // Old and new status are equal, so the slot object must still be the same one after 20 steps,
  // well past the 0.1 second delay.
  EventBus::Instance().Publish(PlayerPropertiesChannel::PayingStatusPropertyUpdate(PayingStatus::regular, PayingStatus::regular));
  Step(20);
  EXPECT_EQ(banner->dummySlotGO.Get(), first);
  EventBus::Instance().Publish(PlayerPropertiesChannel::PayingStatusPropertyUpdate(PayingStatus::regular, PayingStatus::whale));
  Step(20);
  // The earlier slot is compared by address only. It may already be gone after the rebuild and
  // must not be dereferenced.
  EXPECT_NE(banner->dummySlotGO.Get(), first);
  EXPECT_EQ(banner->dummySlotGO->Name(), RandomBannerVM::kNewSlotName);
  ASSERT_NE(Shown(), nullptr);

  banner->Release();
  EXPECT_EQ(banner->bannerAttacher, nullptr);
  // A show request may still arrive after the release; it has to pass without an attacher and
  // leave the banner marked as destroyed.
  banner->Show();
  EXPECT_TRUE(banner->destroyed);
}

TEST_F(RandomBannerTest, WithoutACampaignItTriesAgainEveryTwentySeconds) {
  banner->Init();
  Step(20);
  EXPECT_EQ(banner->bannerAttacher, nullptr);
  const auto tries = [this] {
    std::size_t count = 0;
    // Each matching line adds 1, as the comparison converts to a number. The total is the number
    // of failed attempts.
    for (const auto& line : logs.Texts(LogLevel::Warning)) count += line.find("RandomBannerVM no random type campaign for") != std::string::npos;
    return count;
  };
  EXPECT_EQ(tries(), 1u);
  Place(PZ::BANNER_MAIN_MENU, {Showable(T::BANNER, "strip", 600, 100)});
  // The campaign is available now, yet 19 seconds later there is still no banner: the retry runs
  // on its timer and does not react to new campaigns. Two more seconds pass the 20 second mark.
  // The warning count stays at 1 because the second attempt succeeds.
  Step(60 * 19);
  EXPECT_EQ(banner->bannerAttacher, nullptr);
  Step(60 * 2);
  EXPECT_NE(banner->bannerAttacher, nullptr);
  EXPECT_EQ(tries(), 1u);
}

TEST_F(RandomBannerTest, AModalInFrontHidesTheBannerUntilItsOwnModalIsBackUnlessToastsHoldIt) {
  Place(PZ::BANNER_MAIN_MENU, {Showable(T::BANNER, "strip", 600, 100)});
  banner->listenToToastEvents = true;
  banner->Init();
  Step(20);
  // Stands for the modal the banner sits in. It is a local object, so the banner must let go of it
  // before the test ends.
  RecordingNode own("own", journal);
  banner->parentNode = &own;
  banner->Show();
  ASSERT_TRUE(Shown()->ActiveSelf());
  // The front modal is no longer the banner's own, so the banner hides during the publish itself.
  EventBus::Instance().Publish(SlotChannel::CurrentModalChanged(nullptr));
  EXPECT_FALSE(Shown()->ActiveSelf());
  EventBus::Instance().Publish(ToastNotificationsChannel::ToastsStarted());
  // The end of the toasts shows the banner again although its own modal was not announced as
  // current. The next start of toasts hides it.
  EventBus::Instance().Publish(ToastNotificationsChannel::ToastsFinished());
  EXPECT_TRUE(Shown()->ActiveSelf());
  EventBus::Instance().Publish(ToastNotificationsChannel::ToastsStarted());
  EXPECT_FALSE(Shown()->ActiveSelf());
  // The node dies with this function while the banner lives on until the scene is torn down, so
  // the pointer is dropped first.
  banner->parentNode = nullptr;
}

TEST_F(XPromoManagerTest, TheMoreGamesSlotHidesWhileCampaignsAreNotLoaded) {
  platform::SceneObject* slot = platform::CreateUiObject("MoreGamesPlace", screens);
  slot->AddComponent<Slot>(std::vector<std::string>{"slot_crosspromo_moregames_button"});
  // The feature is on and the zone reports an interstitial, but ReadyClient has not been called.
  // These two alone must not be enough to show the button.
  QFCrossPromo::enabled = true;
  QFCrossPromo::GetInstance().readyInterstitialZones = {"INTERSTITIAL_MORE_GAMES_BUTTON"};
  auto* attacher = platform::CreateUiObject("Modal", screens)->AddComponent<MoreGamesButtonAttacher>();
  Events::ModalChannel::AtModalAttach attach(nullptr);
  // Called directly instead of through the bus, so the result can be checked at once: the place is
  // hidden and no button is held.
  attacher->AtModalAttach(attach);
  EXPECT_FALSE(slot->ActiveSelf());
  EXPECT_FALSE(attacher->button);
}

TEST_F(RandomBannerTest, ByItselfItStartsOnlyWhenCampaignsAreLoaded) {
  Place(PZ::BANNER_MAIN_MENU, {Showable(T::BANNER, "strip", 600, 100)});
  // The fixture has already readied the client, so the loaded state is taken back here before the
  // new component gets its first frame.
  QFCrossPromo::GetInstance().bannerManager.initialized = false;
  platform::SceneObject* other = platform::CreateUiObject("Other", screens);
  auto* idle = other->AddComponent<RandomBannerVM>();
  idle->autoInit = true;
  idle->dummySlotGO = platform::CreateUiObject("dummySlot", other);
  idle->placementZoneString = PZ::BANNER_MAIN_MENU.Name();
  Step(30);
  EXPECT_EQ(idle->bannerAttacher, nullptr);
  // A slot component on the dummy object would mean that an attempt had begun, even without a
  // banner to show for it.
  EXPECT_EQ(idle->dummySlotGO->GetComponent<XPromoSlot>(), nullptr) << "nothing at all";

  QFCrossPromo::GetInstance().bannerManager.initialized = true;
  platform::SceneObject* loaded = platform::CreateUiObject("Loaded", screens);
  // A second component is used, so that its first frame already sees the campaigns as loaded.
  auto* started = loaded->AddComponent<RandomBannerVM>();
  started->autoInit = true;
  started->dummySlotGO = platform::CreateUiObject("dummySlot", loaded);
  started->placementZoneString = PZ::BANNER_MAIN_MENU.Name();
  Step(30);
  ASSERT_NE(started->bannerAttacher, nullptr);
  // The start of a game acts as the show request; the test never calls Show on this banner.
  EventBus::Instance().Publish(GameChannel::StartGame({}, nullptr, nullptr));
  EXPECT_TRUE(started->bannerShowing);
}

}  // namespace
}  // namespace Quenfold::Testing
