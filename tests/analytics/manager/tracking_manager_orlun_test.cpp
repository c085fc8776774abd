/*
 * Checks which analytics events TrackingManagerOrlun logs when messages arrive on the event bus,
 * and which labels its helper methods return. The fixture listens for TrackingChannel::LogEvent
 * and stores an event as a "category|action|label" string in one list and its "key:value" extras
 * in another. A test that needs the manager calls Make(), publishes messages or calls a method,
 * and compares the lists in order; Clear() separates the cases within a test. The bus, the
 * UserManager instance and the sticky providers are shared beyond a single test, so the fixture's
 * destructor takes its own entries out again.
 */
#include "analytics/manager/tracking_manager_orlun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "account/dxl/dxl_document.h"
#include "account/dxl_manager.h"
#include "account/facebook/facebook_session_expired.h"
#include "account/my_account_channel.h"
#include "account/player_properties_channel.h"
#include "account/user_manager.h"
#include "analytics/common/user_extra_info.h"
#include "basement/basement_channel.h"
#include "basement/power/power_shop_model.h"
#include "basement/storage/basement_player_storage.h"
#include "board/hints/hint_manager.h"
#include "board/model/board_channel.h"
#include "board/model/solitaire_board_managers.h"
#include "board/model/solitaire_board_model.h"
#include "core/base/qf_behaviour.h"
#include "core/bus/application_channel.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/time/timestamp_manager.h"
#include "core/util/kind_registry.h"
#include "economy/currencies_channel.h"
#include "economy/diamonds/diamonds_manager.h"
#include "economy/diamonds/diamonds_qf_module.h"
#include "economy/iap_channel.h"
#include "economy/magic/magic_manager.h"
#include "economy/magic/magic_qf_module.h"
#include "economy/packages/packages.h"
#include "economy/piggy_bank/piggy_bank_manager.h"
#include "economy/piggy_bank/piggy_bank_qf_module.h"
#include "economy/shop/shop_model.h"
#include "economy/shop_channel.h"
#include "economy/shop_type.h"
#include "events/dashboard_event.h"
#include "events/dashboard_events_channel.h"
#include "events/dashboard_events_manager.h"
#include "navigation/core/imodal_event_listener.h"
#include "navigation/core/modal_view_model.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/flows/basement_navigation_channel.h"
#include "navigation/flows/orlun_navigation_channel.h"
#include "navigation/flows/qf_navigation_channel.h"
#include "navigation/nodes/feature_nodes.h"
#include "net/persistent_connection_channel.h"
#include "orlun/orlun_channel.h"
#include "orlun/run/end_game_result_orlun.h"
#include "orlun/run/orlun_tournament_manager.h"
#include "orlun/run/orlun_tournament_model.h"
#include "orlun/score/orlun_score_qf_module.h"
#include "orlun/storage/player_storage_orlun_cache_and_dxl.h"
#include "orlun_view/menu_bar_channel.h"
#include "platform/scene/scene_object.h"
#include "quests/achievement_channel.h"
#include "quests/quest_channel.h"
#include "round/iend_game_result.h"
#include "support/test_game.h"
#include "support/fake_end_game_result.h"
#include "support/storage_fixture.h"
#include "support/test_module_manager.h"
#include "ui/ftue_channel.h"
#include "ui/widgets/user_profile_settings_channel.h"

namespace Quenfold {
namespace {

// Basement storage whose running state is a plain switch, so a test can move the floor source to
// the basement without playing a basement round.
class FloorsOfTheBasement : public BasementPlayerStorage {
 public:
  bool IsActive() const override { return active; }
  bool active = false;
};

// Event manager that reports its two fields as they are. Event and status are independent, so one
// event can be shown as running, ended or not yet shown. The event pointer is borrowed and must
// stay valid while messages are published.
class EventsOfTheDashboard : public DashboardEventsManager {
 public:
  IDashboardEventInternalManager* GetEventInternalManager(std::string_view) override { return nullptr; }
  const DashboardEvent* GetActiveEvent() const override { return active; }
  DashboardEvent::Status GetActiveEventStatus() const override { return status; }
  const DashboardEvent* active = nullptr;
  DashboardEvent::Status status = DashboardEvent::Status::Active;
};

// Builds the game services around the manager and records what it logs. The manager itself is not
// built here but in Make(), so that a test can first publish the providers the manager should
// find.
class TrackingManagerOrlunTest : public StorageTest {
 protected:
  TrackingManagerOrlunTest() : magic(magicModule), diamonds(&diamondsModule), piggyBank(&piggyBankModule) {
    modules.Add(&score);
    UserManager::SetInstance(&users);
    // The listener is registered under this fixture as its key, the same key the destructor passes
    // to RemoveAllListeners. The lambda writes into members, so it must be off the bus before they
    // are destroyed.
    EventBus::Instance().AddListener<TrackingChannel::LogEvent>(this, [this](TrackingChannel::LogEvent& e) {
      std::string text = e.category + "|" + e.action + "|" + e.label;
      // Extras are flattened in their own order because tests compare positions as well as values.
      // An event without extras still adds an empty list, which keeps texts[i] and extrasOf[i]
      // about the same event.
      std::vector<std::string> extras;
      if (e.extras) {
        for (const auto& [key, value] : e.extras->Entries()) extras.push_back(ToString(key) + ":" + value);
      }
      texts.push_back(text);
      extrasOf.push_back(extras);
    });
    storage = std::make_unique<PlayerStorageOrlunCacheAndDXL>();
    rounds = std::make_unique<OrlunTournamentManager>();
  }
  ~TrackingManagerOrlunTest() override {
    // Teardown runs against the order of construction: the manager goes first, then the tournament
    // manager, then the storage. The recording listener is removed after them, so an event logged
    // during their destruction still finds live lists.
    manager.reset();
    rounds.reset();
    storage.reset();
    EventBus::Instance().RemoveAllListeners(this);
    // Sticky events stay on the bus after they are published, and the providers among them point
    // to objects local to one test. Left in place, they would be handed to the next test's manager
    // with pointers to destroyed objects.
    EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<PlayerStorageOrlunBase>>();
    EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<BasementPlayerStorage>>();
    EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<DashboardEventsManager>>();
    EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<DXLManager>>();
    // The destructor body runs before the members are destroyed, so the global pointer is cleared
    // while the user manager it refers to still exists.
    UserManager::SetInstance(nullptr);
  }

  // Builds the manager and then empties the lists, so anything logged during construction does not
  // count. Sticky providers have to be published before this call if the manager is to start with
  // them. A second call would build the new manager before the old one is destroyed, and both
  // would exist for a moment.
  TrackingManagerOrlun& Make() {
    manager = std::make_unique<TrackingManagerOrlun>();
    Clear();
    return *manager;
  }
  // Both lists are emptied together; clearing just one would break the shared index between an
  // event and its extras.
  void Clear() {
    texts.clear();
    extrasOf.clear();
  }
  // The floor the run started at and the one being played.
  void Floor(int started, int current) {
    // The two floors are set separately because they feed different output: with 4 and 12, the
    // "rn" extra reports 12, the current one.
    storage->SetRoundStarted(started);
    storage->SetRoundCurrent(current);
  }
  // M can't be deduced and is named by the caller, while the arguments go to its constructor. The
  // message is a named local because listeners take it by non-const reference.
  template <class M, class... A>
  void Say(A&&... args) {
    M message(std::forward<A>(args)...);
    EventBus::Instance().Publish(message);
  }
  // Starts a round on a fresh board bus and returns that bus. Messages such as hints and auto-win
  // go to the board bus, while round start and stop go to the global one, so a test that plays on
  // the board must keep the returned pointer.
  std::shared_ptr<IEventBus> StartRound() {
    std::shared_ptr<IEventBus> board = EventBus::BusFactory();
    GameChannel::StartGame start({}, board, nullptr);
    EventBus::Instance().Publish(start);
    return board;
  }

  TestModuleManager modules;
  LocalTimestampManager clock{nullptr};
  OrlunScoreQFModule score;
  // The modules are declared ahead of the managers that receive them in the constructor. Members
  // are initialised in declaration order and destroyed in reverse, so moving a module below its
  // manager would hand over an object that isn't built yet.
  MagicQFModule magicModule;
  DiamondsQFModule diamondsModule;
  PiggyBankQFModule piggyBankModule;
  MagicManager magic;
  DiamondsManager diamonds;
  PiggyBankManager piggyBank;
  UserManager users;
  // Held by pointer so that they can be created in the constructor body, after the user manager is
  // installed, and released in a chosen order in the destructor.
  std::unique_ptr<PlayerStorageOrlunCacheAndDXL> storage;
  std::unique_ptr<OrlunTournamentManager> rounds;
  std::unique_ptr<TrackingManagerOrlun> manager;
  std::vector<std::string> texts;
  // Runs parallel to texts: entry i holds the extras of event i.
  std::vector<std::vector<std::string>> extrasOf;
};

using Texts = std::vector<std::string>;

// Without the granular flag, low floors get their own number and higher ones fall into widening
// ranges. With it, floors 11 to 100 get a range of ten and others get an empty label. The cases
// sit on the edges: 100 gives "Round 91-100" because a range ends on the multiple of ten, and 101
// gives nothing.
TEST_F(TrackingManagerOrlunTest, RoundLabelsNameTheFloorOrItsRange) {
  Make();
  struct Case {
    int round;
    bool granular;
    const char* label;
  };
  const std::vector<Case> cases = {
      {5, false, "Round 5"},       {6, false, "Round 6-10"},   {100, false, "Round 11-100"},
      {101, false, "Round 101-500"}, {501, false, "Round 501+"}, {10000, false, "Round 501+"},
      {10, true, ""},              {11, true, "Round 11-20"},  {100, true, "Round 91-100"},
      {101, true, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(manager->GetTournamentTrackingLabel(c.round, c.granular), c.label) << c.round << " " << c.granular;
  }
  // Round 0 means that the caller gives no floor, so the label comes from the storage. A started
  // floor of 7 falls into 6-10.
  Floor(7, 9);
  EXPECT_EQ(manager->GetTournamentTrackingLabel(0, false), "Round 6-10") << "the floor the run started at";
}

TEST_F(TrackingManagerOrlunTest, ARoundEndLogsTheTenFloorRangeFirstAndEveryEventCarriesTheFloor) {
  // Floor() is not called in this test, so the 15 in the labels and extras arrives through the
  // published round end.
  Make();
  auto won = std::make_shared<EndGameResultOrlun>(52, 52, 0, 15, ResultType::Won);
  NavigationChannelTournament::TournamentRoundEnd end(won, 15, nullptr);
  EventBus::Instance().Publish(end);
  // A win on floor 15 gives two points events, one for the range of ten and one for the wide
  // range, with the summary event between them.
  EXPECT_EQ(texts, (Texts{"Game|Win points|Round 11-20", "Sum|Game|Win", "Game|Win points|Round 11-100"}));
  // The floor is checked at the front because extras supplied with an event come before the
  // default ones.
  for (const auto& extras : extrasOf) EXPECT_EQ(extras.front(), "rn:15");

  Clear();
  auto lost = std::make_shared<EndGameResultOrlun>(52, 52, 0, 3, ResultType::Lost);
  NavigationChannelTournament::TournamentRoundEnd loss(lost, 3, nullptr);
  EventBus::Instance().Publish(loss);
  // Floor 3 has no range of ten, so just one points event remains, and it follows the summary.
  EXPECT_EQ(texts, (Texts{"Sum|Game|Lose", "Game|Lose points|Round 3"})) << "no narrow loss, no range below 11";
}

TEST_F(TrackingManagerOrlunTest, AResumedRoundContinuesWithoutCountingANewGame) {
  Make();
  Floor(2, 2);
  // Both passes use the same manager and the same floor, so the continued flag alone decides
  // between the single Continue event and the Play event with its summary.
  for (bool continued : {false, true}) {
    SCOPED_TRACE(continued);
    Clear();
    // The flag has to be set before the round starts, because the start message is what makes the
    // manager log.
    rounds->modelAsOrlun()->SetRoundContinued(continued);
    StartRound();
    const Texts expected = continued ? Texts{"Game|Continue|Round 2"} : Texts{"Game|Play|Round 2", "Sum|Game|Play"};
    EXPECT_EQ(texts, expected);
    // Ends the round so that the next pass begins from a stopped game.
    Say<GameChannel::StopGame>();
  }
}

// Two different memories are at work. The auto-win availability is forgotten between rounds, so it
// is logged again in the second one, while the last hint type survives the end of a round and
// keeps the second round's magic hint silent.
TEST_F(TrackingManagerOrlunTest, AutoWinAvailabilityOncePerRoundAndTheMagicHintOncePerRun) {
  Make();
  Floor(1, 1);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    auto board = StartRound();
    // The lists are cleared after the start, because starting a round logs events of its own that
    // would come ahead of the ones under test.
    Clear();
    // The same messages are sent twice within a round to show that repeats add nothing: four
    // face-down checks give one "Available" event.
    for (int i = 0; i < 2; ++i) {
      BoardChannel::CheckFaceDownCards faceDown(true, 1, 0);
      board->Publish(faceDown);
      BoardChannel::CheckFaceDownCards none(false, 0, 0);
      board->Publish(none);
      BoardChannel::HintAnimationStart hint(HintPowerUp::HintType::Magic, nullptr);
      board->Publish(hint);
    }
    BoardChannel::AutoWin autoWin;
    board->Publish(autoWin);
    // The hint label says "Round 1" because the floor was set to 1; it has nothing to do with the
    // loop counter, which is 0 in that pass.
    const Texts expected = round == 0 ? Texts{"Game|Auto-win|Available", "Magic|Magic hint|Round 1", "Game|Auto-win|Active"}
                                      : Texts{"Game|Auto-win|Available", "Game|Auto-win|Active"};
    EXPECT_EQ(texts, expected);
    Say<GameChannel::StopGame>();
  }
  // Writing another hint type over the remembered one makes the next magic hint count as new. This
  // is what lets the last check see an event although the manager has already logged that hint.
  manager->lastPowerUpHintType = HintPowerUp::HintType::CardMove;
  auto board = StartRound();
  Clear();
  BoardChannel::HintAnimationStart hint(HintPowerUp::HintType::Magic, nullptr);
  board->Publish(hint);
  EXPECT_EQ(texts, (Texts{"Magic|Magic hint|Round 1"})) << "after the reset for tests";
}

// The floor comes from the basement while it runs; the menus name the event in their own spelling.
TEST_F(TrackingManagerOrlunTest, DefaultExtrasTakeTheFloorFromTheRunningModeAndTheEventSlug) {
  FloorsOfTheBasement basement;
  basement.Start();
  EventsOfTheDashboard dashboard;
  DashboardEvent live;
  live.slug = "harvest";
  // Published as a sticky provider ahead of Make(), so that the manager built afterwards still
  // receives this dashboard.
  EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<DashboardEventsManager>>(&dashboard));
  Make();
  // The floors differ on purpose: the expected "rn:12" can come from the current floor only. The
  // basement's floor 2 differs from both, so the source of the number is visible in the result.
  Floor(4, 12);
  storage->SetScoreMultiplier(3);
  basement.round = 2;
  struct Case {
    const char* name;
    bool basementActive;
    const DashboardEvent* active;
    DashboardEvent::Status status;
    // The extras expected on a bare LogEvent call, and below them those expected when the extended
    // menu opens.
    std::vector<std::string> plain;
    std::vector<std::string> menu;
  };
  // A bare event says "es:none" without an event, gives the slug while the event is active, and
  // drops the key when there is an event in another status. The menu puts its own "es" first: it
  // keeps the slug after the event's end and says "None" before it is shown. The key then appears
  // once, because a default is not added next to a supplied one.
  const std::vector<Case> cases = {
      {"Orlun floor, no event", false, nullptr, DashboardEvent::Status::Active,
       {"ps:nonPayer", "rn:12", "mu:3", "es:none"}, {"es:None", "ps:nonPayer", "rn:12", "mu:3"}},
      {"basement floor, active event", true, &live, DashboardEvent::Status::Active,
       {"ps:nonPayer", "rn:2", "mu:3", "es:harvest"}, {"es:harvest", "ps:nonPayer", "rn:2", "mu:3"}},
      {"event after its end", false, &live, DashboardEvent::Status::PostEvent,
       {"ps:nonPayer", "rn:12", "mu:3"}, {"es:harvest", "ps:nonPayer", "rn:12", "mu:3"}},
      {"event not yet shown", false, &live, DashboardEvent::Status::Inactive,
       {"ps:nonPayer", "rn:12", "mu:3"}, {"es:None", "ps:nonPayer", "rn:12", "mu:3"}},
  };
  for (const Case& c : cases) {
    basement.active = c.basementActive;
    dashboard.active = c.active;
    dashboard.status = c.status;
    Clear();
    manager->LogEvent("Cat", "Act", "Lab");
    Say<NavigationChannel::AutoOpen>(std::make_shared<Orlun::OrlunNavigationChannel::ExtendedMenuScreen>());
    // This must stop the test on a mismatch, since the next two lines index the extras of exactly
    // two events.
    ASSERT_EQ(texts, (Texts{"Cat|Act|Lab", "Settings|Menu|Open"})) << c.name;
    EXPECT_EQ(extrasOf[0], c.plain) << c.name;
    EXPECT_EQ(extrasOf[1], c.menu) << c.name;
  }
}

// The user's label and budget come last and win over the caller's.
TEST_F(TrackingManagerOrlunTest, UserExtrasReplaceTheCallersOwn) {
  class Cloud : public DXLManager {} cloud;
  // The label and budget belong to the entry whose game_id equals the id given to the DXLDocument
  // constructor below. The dxlId beside the game list is what appears as the "dxl" extra.
  Json game = Json::object({{"game_id", "quenfold"},
                            {"custom_data", Json::object({{"user_label", "potential_whale"}, {"budget_status", "large"}})}});
  Json data = Json::object({{"globals", Json::object({{"device_id", "d"}})}, {"games", Json::array({game})},
                            {"now", 1700000000}, {"new_user", false}, {"dxlId", "dxl-1"}});
  DXLDocument document(Json::object({{"data", data}}), "quenfold");
  cloud.currentDocument = &document;
  EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<DXLManager>>(&cloud));
  UserExtraInfo info;
  Make();
  manager->userExtraInfo = &info;
  // One key that the player data doesn't touch and one that it does. "zo:z" passes through
  // unchanged, while the budget "mine" turns into "large" in the same second position. The user
  // label has no counterpart here and is therefore appended at the end.
  const TrackingBase::ExtrasList callers{{&TrackingBase::Extras::ZONE, "z"}, {&TrackingBase::Extras::BUDGET_STATUS, "mine"}};
  manager->LogEvent("Cat", "Act", "Lab", 0, &callers);
  EXPECT_EQ(extrasOf.back(), (std::vector<std::string>{"zo:z", "bs:large", "ps:nonPayer", "dxl:dxl-1", "rn:1", "mu:1", "es:none",
                                                       "u_lbl:potential_whale"}));
  // The cloud only borrows the document, which is declared later and so destroyed earlier.
  // Clearing the pointer keeps it from outliving its target.
  cloud.currentDocument = nullptr;
}

TEST_F(TrackingManagerOrlunTest, OnlyTheMagicBalanceIsCarried) {
  Make();
  manager->LogEvent("Cat", "Act", "Lab");
  // The fixture also sets up diamonds and a piggy bank, yet the list holds the magic balance
  // alone.
  const auto currencies = manager->GetAllCurrenciesFromProject();
  ASSERT_EQ(currencies.size(), 1u);
  EXPECT_EQ(currencies[0].first, CurrencyName::Magic);
}

// Messages of the default vocabulary that this game does not count.
TEST_F(TrackingManagerOrlunTest, DefaultOnlyMessagesAreNotHeard) {
  // The manager must be on the bus here; without it the silence checked below would prove nothing.
  Make();
  Say<TournamentChannel::AfterPracticeOpen>();
  Say<TournamentChannel::AfterPracticeStartTournament>();
  Say<FtueChannel::AfterPracticeClosed>();
  Say<FtueChannel::FtueV2Step>(1, FtueV2EventType::Magic, 1);
  Say<QuestChannel::QuestModalOpened>(nullptr);
  Say<QuestChannel::QuestModalClosed>(nullptr);
  Say<ShopChannel::CurrencyInfoBubbleOpened>(std::make_shared<QFIAP::ShopModel>(QFIAP::ShopType::defaultShop()),
                                             CurrencyName::Magic);
  Say<CurrenciesChannel::CurrencyWasConverted<Currency::Diamonds, Currency::Magic>>(10, 1, nullptr);
  // The streamed part is evaluated only when the check fails, so front() is not called on an empty
  // list. On failure it prints the first event that should not have been logged.
  EXPECT_TRUE(texts.empty()) << texts.front();
}

TEST_F(TrackingManagerOrlunTest, LanguagesByTheirExactCode) {
  struct Case {
    const char* code;
    const char* label;
  };
  // The whole code is compared with its case: "EN" is English but "en" is "Other". Codes without a
  // label, including the empty one, also end in "Other" and are not treated as errors.
  const std::vector<Case> cases = {{"EN", "English"}, {"KO", "Korean"},  {"ES", "Spanish"}, {"DE", "German"},
                                   {"JA", "Japanese"}, {"ZH_TW", "Chinese"}, {"IT", "Italian"}, {"FR", "French"},
                                   {"en", "Other"},   {"PT", "Other"},    {"", "Other"}};
  // The method is static, so this test doesn't build a manager.
  for (const Case& c : cases) EXPECT_EQ(TrackingManagerOrlun::GetCountryLabelFromCode(c.code), c.label) << c.code;
}

// One choice gives several events in a fixed order: the number of parts, one cap event for each
// capped item in the order of the list, and last the chosen reward. The tier is a suffix, so Power
// loss in the second tier becomes "Power loss 2".
TEST_F(TrackingManagerOrlunTest, TheStartOverChoiceLogsPartsCapsAndTheUpgrade) {
  Make();
  using Item = BasementInventoryItem;
  struct Case {
    const char* name;
    // Ignored when points is set, because that message is built without an item; the Charger in
    // the last case only fills the slot.
    Item item;
    bool secondTier;
    std::vector<Item> capped;
    bool points;
    Texts expected;
  };
  const std::vector<Case> cases = {
      {"first tier", Item::Lamp, false, {}, false, {"Settings|Start over|3 parts", "Settings|Start over|Lamp 1"}},
      {"second tier, two caps", Item::PowerLoss, true, {Item::Battery, Item::Checkpoint}, false,
       {"Settings|Start over|3 parts", "Settings|Start over|Battery cap", "Settings|Start over|Checkpoint cap",
        "Settings|Start over|Power loss 2"}},
      {"points", Item::Charger, false, {}, true, {"Settings|Start over|3 parts", "Settings|Start over|Points reward"}},
  };
  for (const Case& c : cases) {
    Clear();
    if (c.points) {
      Say<BasementChannel::UpgradeChosen>(3, c.capped);
    } else {
      Say<BasementChannel::UpgradeChosen>(c.item, c.secondTier, 3, c.capped);
    }
    EXPECT_EQ(texts, c.expected) << c.name;
  }
  // An item without a label raises an exception, so a new inventory item can't be logged under an
  // empty name.
  EXPECT_THROW(TrackingManagerOrlun::GetInventoryItemLabel(static_cast<Item>(9)), Exception);
}

// Power shops are named by the player's status and the cheapest paid package's price.
TEST_F(TrackingManagerOrlunTest, PowerShopLabelsCarryTheSecondOfferAndThePrice) {
  Make();
  const std::vector<PayingStatus> everyone{PayingStatus::regular};
  const std::vector<QFIAP::ShopType> shops{QFIAP::ShopType::defaultPowerShop()};
  // The last number in these package names is the price: 5, 12.5 and 0. The smart pointers own the
  // packages and the table below holds plain pointers to them, so they have to stay in scope until
  // the loop is done.
  auto cheap = CurrencyPackage::Create<MagicPackage>("5_magic_5", everyone, OfferType::none, shops, false, std::nullopt);
  auto dear = CurrencyPackage::Create<MagicPackage>("9_magic_12.5", everyone, OfferType::none, shops, false, std::nullopt);
  auto free = CurrencyPackage::Create<MagicPackage>("1_magic_0", everyone, OfferType::none, shops, true, std::nullopt);
  struct Case {
    const char* name;
    std::vector<CurrencyPackage*> packages;
    bool manually;
    bool second;
    Texts expected;
  };
  // In the first case the dearer package is listed first and the label still says 5, so the lowest
  // price is searched for and not taken from the front. With only a free package the label ends
  // after the status. A second offer opened by hand logs the summary event and nothing under
  // "Power shop".
  const std::vector<Case> cases = {
      {"automatic", {dear.get(), cheap.get()}, false, false,
       {"Power shop|Open automatically|regular 5", "Sum|Shop|Open"}},
      {"manual", {dear.get()}, true, false, {"Power shop|Open manually|regular 12.5", "Sum|Shop|Open"}},
      {"second offer, automatic", {cheap.get()}, false, true,
       {"Power shop|Open automatically|2nd regular 5", "Sum|Shop|Open"}},
      {"second offer, manual", {cheap.get()}, true, true, {"Sum|Shop|Open"}},
      {"no paid package", {free.get()}, false, false, {"Power shop|Open automatically|regular", "Sum|Shop|Open"}},
  };
  for (const Case& c : cases) {
    Clear();
    auto shop = std::make_shared<PowerShopModel>(QFIAP::ShopType::defaultPowerShop(), OfferType::none, PayingStatus::regular,
                                                 c.packages, false);
    // Both flags are set before the message is published, because the label is built while the
    // message is handled.
    shop->openedManually = c.manually;
    shop->isSecondModal = c.second;
    Say<ShopChannel::ShopModalOpened>(shop);
    EXPECT_EQ(texts, c.expected) << c.name;
  }
}

// A magic shop opened while the board's last hint was the magic one counts that hint.
TEST_F(TrackingManagerOrlunTest, AMagicShopOpenedAfterTheMagicHintCountsIt) {
  Make();
  Floor(4, 4);
  // A full board model is needed because the hint is remembered by a HintManager attached to the
  // board, not by the message that opens the shop.
  auto board = BoardV2::SolitaireBoardModel::Create(BoardV2::SolitaireBoardModel::AnimatorType::Teleport);
  // The container is created only if the board came without one, since the hint manager is added
  // to it on the next line.
  if (!board->managers) board->managers = std::make_unique<BoardV2::SolitaireBoardManagers>();
  board->managers->AddComponent<BoardV2::Hint::HintManager>(board.get());
  StartRound();  // the hint manager hears its board's hints from the round start
  struct Case {
    const char* name;
    bool driver;
    HintPowerUp::HintType lastHint;
    QFIAP::ShopType shop;
    bool loadFailed;
    bool counted;
  };
  const std::vector<Case> cases = {
      {"magic hint, magic shop", true, HintPowerUp::HintType::Magic, QFIAP::ShopType::defaultShop(), false, true},
      {"the shop failed to load", true, HintPowerUp::HintType::Magic, QFIAP::ShopType::defaultShop(), true, false},
      {"another hint", true, HintPowerUp::HintType::CardMove, QFIAP::ShopType::defaultShop(), false, false},
      {"a power shop", true, HintPowerUp::HintType::Magic, QFIAP::ShopType::defaultPowerShop(), false, false},
      {"no round", false, HintPowerUp::HintType::Magic, QFIAP::ShopType::defaultShop(), false, false},
  };
  for (const Case& c : cases) {
    // While this object exists, the game has a current board whose last hint can be read. It is
    // created anew for each case and destroyed at the end of the pass, so the "no round" case
    // leaves it empty and has no board to ask.
    std::optional<TestGame> game;
    if (c.driver) game.emplace().SetUserBoard(board.get());
    // Sent in each case, including those that expect no event, because the hint manager lives
    // through the whole loop and would otherwise keep the previous case's hint.
    BoardChannel::HintAnimationStart hint(c.lastHint, nullptr);
    // The hint goes to the board's own bus, not to the one created in StartRound().
    board->myBus->Publish(hint);
    Clear();
    Say<ShopChannel::ShopModalOpened>(std::make_shared<QFIAP::ShopModel>(c.shop), nullptr, c.loadFailed);
    // The list is searched and not compared as a whole, because opening a shop can log other
    // events that don't matter here.
    const bool counted = std::find(texts.begin(), texts.end(), "Magic|Shop after hint|Round 4") != texts.end();
    EXPECT_EQ(counted, c.counted) << c.name;
  }
}

// The number has no meaning beyond making separate types, so that each can be registered under its
// own kind name. The class also implements the modal listener interface, as the content of a modal
// would.
template <int N>
class OrlunModalOfKind : public QFBehaviour, public Modals::IModalEventListener {};
// Registered during static initialisation, before a test runs. The string matters: the background
// event is chosen by this kind name, so the template can take the place of the real modal class.
const KindRegistration<QFBehaviour, OrlunModalOfKind<0>> kOrlunNewGameShopKind{"NewGameShopModal"};
const KindRegistration<QFBehaviour, OrlunModalOfKind<1>> kOrlunPowerShopKind{"PowerShopModal"};

// Going to the background over the Orlun game's own modals names them after the default events.
TEST_F(TrackingManagerOrlunTest, TheBackgroundOverAnOrlunModalNamesIt) {
  Make();
  const std::vector<PayingStatus> everyone{PayingStatus::regular};
  const std::vector<QFIAP::ShopType> shops{QFIAP::ShopType::defaultPowerShop()};
  auto dear = CurrencyPackage::Create<MagicPackage>("9_magic_12.5", everyone, OfferType::none, shops, false, std::nullopt);
  Navigation::BasementInventoryNode inventory;
  Navigation::BasementInventoryPopupNode inventoryPopup;
  struct Case {
    const char* name;
    // Puts the content under the modal's holder. The inventory cases leave it empty, because those
    // modals are recognised by their navigation node.
    std::function<void(platform::SceneObject*)> fill;
    Navigation::Node* node;
    bool secondPowerShop;
    Texts expected;
  };
  // Wraps a function that adds a component so that it runs on a new child object. The component
  // therefore sits below the object carrying the ModalViewModel, not on it.
  const auto with = [](auto make) { return [make](platform::SceneObject* content) { make(platform::SceneObject::Create("c", content)); }; };
  // The price in the background label is rounded, so 12.5 becomes "regular 13", whereas the label
  // for opening the same shop keeps 12.5.
  const std::vector<Case> cases = {
      {"new game shop", with([](platform::SceneObject* o) { o->AddComponent<OrlunModalOfKind<0>>(); }), nullptr, false,
       {"New game shop|Send to background|non-payer"}},
      {"power shop", with([](platform::SceneObject* o) { o->AddComponent<OrlunModalOfKind<1>>(); }), nullptr, false,
       {"Power shop|Send to background|regular 13"}},
      {"second power shop", with([](platform::SceneObject* o) { o->AddComponent<OrlunModalOfKind<1>>(); }), nullptr, true,
       {"Power shop|Send to background|2nd regular 13"}},
      {"inventory", [](platform::SceneObject*) {}, &inventory, false, {"Settings|Send to background|Inventory"}},
      {"inventory pop-up", [](platform::SceneObject*) {}, &inventoryPopup, false, {"Settings|Send to background|Inventory"}},
      {"session expired", with([](platform::SceneObject* o) { o->AddComponent<FacebookSessionExpiredModal>(); }), nullptr,
       false, {"Settings|Send to background|Session expired"}},
  };
  for (const Case& c : cases) {
    auto power = std::make_shared<PowerShopModel>(QFIAP::ShopType::defaultPowerShop(), OfferType::none, PayingStatus::regular,
                                                  std::vector<CurrencyPackage*>{dear.get()}, false);
    power->isSecondModal = c.secondPowerShop;
    // The background label of a power shop takes its status, price and "2nd" from the shop opened
    // last, so one is opened ahead of each case. The events this logs are dropped by the Clear()
    // further down.
    Say<ShopChannel::ShopModalOpened>(power);
    platform::SceneObject* holder = platform::SceneObject::Create("modal");
    auto* modal = holder->AddComponent<Modals::ModalViewModel>();
    c.fill(holder);
    if (c.node != nullptr) modal->SetNode(c.node);
    // The top modal is set directly, which avoids going through the navigation to open one.
    manager->topModal = modal;
    Clear();
    Say<ApplicationChannel::ApplicationPaused>();
    EXPECT_EQ(texts, c.expected) << c.name;
    // The manager's pointer is cleared before the holder is destroyed, because the modal is a
    // component of that holder and goes with it.
    manager->topModal = nullptr;
    platform::SceneObject::Destroy(holder);
  }
}

TEST_F(TrackingManagerOrlunTest, PurchaseLabelsByStatusProductsAndShop) {
  Make();
  const std::vector<PayingStatus> everyone{PayingStatus::dolphin};
  const std::vector<QFIAP::ShopType> shops{QFIAP::ShopType::defaultShop()};
  // The label for a magic shop uses the leading number of the name and, where there is a second
  // product, the number at its end: "4_magic_2" gives "4" and "1_magic_2_extratime_7" gives "1 7".
  auto one = CurrencyPackage::Create<MagicPackage>("4_magic_2", everyone, OfferType::none, shops, false, std::nullopt);
  auto two = CurrencyPackage::Create<MagicPackage>("1_magic_2_extratime_7", everyone, OfferType::none, shops, false, std::nullopt);
  QFIAP::ShopModel magicShop(QFIAP::ShopType::defaultShop(), OfferType::none, PayingStatus::dolphin, std::vector<CurrencyPackage*>{},
                             false);
  PowerShopModel power(QFIAP::ShopType::defaultPowerShop(), OfferType::none, PayingStatus::whale, std::vector<CurrencyPackage*>{},
                       false);
  power.isSecondModal = true;
  QFIAP::ShopModel anyone(QFIAP::ShopType::defaultShop(), OfferType::none, PayingStatus::any, std::vector<CurrencyPackage*>{},
                          false);
  EXPECT_EQ(manager->GetUserLabelInfoAtPurchasePackage(magicShop, *one, PurchaseResult::success), "dolphin 4");
  EXPECT_EQ(manager->GetUserLabelInfoAtPurchasePackage(magicShop, *two, PurchaseResult::success), "dolphin 1 7");
  // The same package is labelled by its price in a power shop, hence 2 and not 4. The status is
  // the shop's: the package was created for dolphins, yet the label says whale.
  EXPECT_EQ(manager->GetUserLabelInfoAtPurchasePackage(power, *one, PurchaseResult::success), "2nd whale 2");
  // A shop open to any status has no label at all, not even the product number.
  EXPECT_EQ(manager->GetUserLabelInfoAtPurchasePackage(anyone, *one, PurchaseResult::success), "");
}

TEST_F(TrackingManagerOrlunTest, ShopNamesAndTheUnknownShop) {
  Make();
  using Type = QFIAP::ShopType::Type;
  // The same shop type gets different names by currency, so the type alone doesn't decide the
  // label.
  EXPECT_EQ(manager->GetShopTrackingData({Type::defaultShop, CurrencyName::Scraps}, CurrencyName::Scraps, false), "Scraps shop");
  EXPECT_EQ(manager->GetShopTrackingData({Type::defaultShop, CurrencyName::Power}, CurrencyName::Power, false), "Power shop");
  EXPECT_EQ(manager->GetShopTrackingData(QFIAP::ShopType::zeroShop(), CurrencyName::Magic, false), "0 magic shop");
  EXPECT_EQ(manager->GetShopTrackingData(QFIAP::ShopType::upsaleShop(), CurrencyName::Magic, false), "Sale shop");
  // Written as try and catch because the text of the exception is checked too. If nothing is
  // thrown, ADD_FAILURE reports it, since the catch block would simply be skipped.
  try {
    manager->GetShopTrackingData(QFIAP::ShopType::narrowLoss(), CurrencyName::Magic, false);
    ADD_FAILURE() << "named an unknown shop";
  } catch (const Exception& e) {
    // The message carries the type and the currency, so a failure in use tells which combination
    // has no name.
    EXPECT_EQ(std::string(e.what()),
              "Implement the new shop type in TrackingManagerOrlun.GetShopTrackingDataShopType narrowLoss, Magic");
  }
}

TEST_F(TrackingManagerOrlunTest, TheLeaderboardNamesTheLastResultOrTheUsersOwnOpening) {
  Make();
  // Neither opening nor closing is logged while there is no last result.
  Say<NavigationChannel::AutoOpen>(std::make_shared<Orlun::OrlunNavigationChannel::OrlunLeaderboardScreen>());
  Say<NavigationChannel::AutoClose>(std::make_shared<Orlun::OrlunNavigationChannel::OrlunLeaderboardScreen>());
  EXPECT_TRUE(texts.empty()) << "before any Orlun result nothing is named";

  rounds->lastGameResult = std::make_shared<EndGameResultOrlun>(52, 52, 0, 8, ResultType::Lost);
  // With false the opening belongs to the end of a round: it is named after the last result and
  // carries that result's floor, 8. The closing that follows logs nothing.
  Say<NavigationChannel::AutoOpen>(std::make_shared<Orlun::OrlunNavigationChannel::OrlunLeaderboardScreen>(), std::any(false));
  Say<NavigationChannel::AutoClose>(std::make_shared<Orlun::OrlunNavigationChannel::OrlunLeaderboardScreen>());
  ASSERT_EQ(texts, (Texts{"Game|Leaderboard|Lose"}));
  EXPECT_EQ(extrasOf[0].front(), "rn:8");

  Clear();
  // With true the user opened the board, and both opening and closing are logged. The close
  // message is the same in both cases and has no such flag, so the manager has to remember the
  // opening; a close must therefore follow its own open.
  Say<NavigationChannel::AutoOpen>(std::make_shared<Orlun::OrlunNavigationChannel::OrlunLeaderboardScreen>(), std::any(true));
  Say<NavigationChannel::AutoClose>(std::make_shared<Orlun::OrlunNavigationChannel::OrlunLeaderboardScreen>());
  EXPECT_EQ(texts, (Texts{"Settings|Leaderboard|Open", "Settings|Leaderboard|Close"}));
}

TEST_F(TrackingManagerOrlunTest, ScreensByTheirShortName) {
  Make();
  struct Case {
    std::shared_ptr<QFScreen> screen;
    const char* open;
    const char* close;
  };
  // The names follow no single rule: the conversion pop-up closes with "Claim" rather than
  // "Close", and the settings screen is logged as "Modal". A new screen needs its own pair here.
  const std::vector<Case> cases = {
      {std::make_shared<Orlun::OrlunNavigationChannel::ProfileMenuScreen>(), "Settings|Profile|Open", "Settings|Profile|Close"},
      {std::make_shared<RAVazuruzud::QFNavigationChannel::AchievementScreen>(), "Settings|Collection|Open", "Settings|Collection|Close"},
      {std::make_shared<RAVazuruzud::QFNavigationChannel::MyStatsScreen>(), "Settings|Stats|Open", "Settings|Stats|Close"},
      {std::make_shared<RAVazuruzud::QFNavigationChannel::SendUsFeedbackScreen>(), "Settings|Send us feedback|Open",
       "Settings|Send us feedback|Close"},
      {std::make_shared<Orlun::OrlunNavigationChannel::ReshuffleConversionScreen>(), "Reshuffle|Conversion pop-up|Open",
       "Reshuffle|Conversion pop-up|Claim"},
      {std::make_shared<RAVazuruzud::QFNavigationChannel::FTUEScreen>(), "Settings|Tutorial|Open", "Settings|Tutorial|Close"},
      {std::make_shared<BasementNavigationChannel::InventoryScreen>(), "Settings|Inventory|Open", "Settings|Inventory|Close"},
      {std::make_shared<Orlun::OrlunNavigationChannel::ExtendedSettingsScreen>(), "Settings|Modal|Open", "Settings|Modal|Close"},
  };
  for (const Case& c : cases) {
    Clear();
    // Each message is handled completely before the next is published, which is why doubled events
    // arrive as two opens followed by two closes.
    Say<NavigationChannel::AutoOpen>(c.screen);
    Say<NavigationChannel::AutoClose>(c.screen);
    // The default vocabulary names the feedback screen too, by the same short name.
    const Texts expected = c.screen->name() == "SendUsFeedbackScreen" ? Texts{c.open, c.open, c.close, c.close}
                                                                     : Texts{c.open, c.close};
    EXPECT_EQ(texts, expected) << c.screen->name();
  }
}

// One message each, with the events it gives (none: not logged).
TEST_F(TrackingManagerOrlunTest, SettingsAndServiceMessages) {
  class Cloud : public DXLManager {} cloud;
  // Builds player data with this game and one other, where only the other game's payer flag
  // varies. This is the value that separates a first payment anywhere from a first payment in this
  // game.
  auto document = [](bool otherGamePaid) {
    Json game = Json::object({{"game_id", "quenfold"}, {"custom_data", Json::object()}});
    Json other = Json::object({{"game_id", "other"}, {"is_payer", otherGamePaid ? 1 : 0}});
    Json data = Json::object({{"globals", Json::object()}, {"games", Json::array({game, other})}, {"now", 1700000000},
                              {"new_user", false}, {"dxlId", "dxl-1"}});
    return std::make_unique<DXLDocument>(Json::object({{"data", data}}), "quenfold");
  };
  EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<DXLManager>>(&cloud));
  Make();
  Floor(3, 3);
  using Bus = IEventBus;
  struct Case {
    const char* name;
    // The message is hidden behind a function so that rows with unrelated message types fit into
    // one table.
    std::function<void(Bus&)> say;
    Texts expected;
  };
  // Stores a copy of the message in the returned function. That function is mutable because the
  // bus takes messages by non-const reference, which a const capture wouldn't allow.
  const auto pub = [](auto message) { return [message](Bus& bus) mutable { bus.Publish(message); }; };
  // The rows run in order against one manager, so a row can depend on the one before it. An empty
  // list means that the message is accepted and logs nothing, as with an unknown account input,
  // which neither throws nor produces a partial label. Language rows follow the same exact codes
  // as GetCountryLabelFromCode: "ZH_TW" is Chinese, "en" is "Other".
  const std::vector<Case> cases = {
      {"auto-win on", pub(UserProfileSettingsChannel::AutoWin(true)), {"Settings|Auto-win|On"}},
      {"auto-hint off", pub(UserProfileSettingsChannel::AutoHint(false)), {"Settings|Auto-hint|Off"}},
      {"servers down", pub(PersistentConnectionChannel::LostConnectionModalAction(true, true)),
       {"Settings|Server maintenance modal|Open"}},
      {"connection lost closed", pub(PersistentConnectionChannel::LostConnectionModalAction(false, false)),
       {"Settings|Connection lost modal|Close"}},
      {"account", pub(MyAccountChannel::MyAccountUserAction(MyAccountActionType::LoginConfirm, MyAccountInputType::SilentLogin)),
       {"Settings|Login confirm|Silent"}},
      {"account, unknown input",
       pub(MyAccountChannel::MyAccountUserAction(MyAccountActionType::Login, static_cast<MyAccountInputType>(40))), {}},
      {"furniture outside a round", pub(OrlunChannel::FurnitureTapped()), {}},
      {"best floor and rank", pub([] {
         // Rank and floor are logged at once, but the best score is held back until the next round
         // start. The two rows after this one rely on that: the first round start logs the score
         // and uses it up, the second finds nothing left.
         PlayerPropertiesChannel::OrlunServerDataUpdated e;
         e.newBestRank = e.newBestFloor = e.newBestScore = true;
         return e;
       }()),
       {"Game|Bonus|New best rank", "Game|Bonus|New best floor"}},
      {"the new best score at the next round", pub(NavigationChannelTournament::TournamentRoundStart()),
       {"Game|Bonus|New best score"}},
      {"and only once", pub(NavigationChannelTournament::TournamentRoundStart()), {}},
      {"inventory pop-up", pub(BasementChannel::InventoryPopupOpened(BasementInventoryItem::Generator)),
       {"Settings|Inventory|Generator"}},
      {"inventory pop-up of the upgrade screen", pub(BasementChannel::InventoryPopupOpened(BasementInventoryItem::Generator, false)),
       {}},
      {"scraps", pub(BasementChannel::ScrapsStartOverFlow(true, true)),
       {"Settings|Start over|Unused Scraps", "Settings|Start over|Hoarding Scraps"}},
      {"achievements step 4", pub(FtueChannel::FtueStepUpdated("achievements", 3, 4, false)),
       {"Settings|Achievements|Achievements FTUE"}},
      {"other step", pub(FtueChannel::FtueStepUpdated("achievements", 4, 5, false)), {}},
      {"collection step", pub(FtueChannel::FtueStepComplete("collection")), {"Settings|Collection|Achievements FTUE"}},
      {"collection page", pub(AchievementChannel::AchievementPageBecameVisible(2)), {"Settings|Collection|Page change"}},
      {"new game menu open", pub(MenuBarChannel::OpenNewGameContextMenu(true)), {"Settings|New game|Open"}},
      {"new game menu closed", pub(MenuBarChannel::CloseNewGameContextMenu()), {"Settings|New game|Close"}},
      {"language", pub(UserProfileSettingsChannel::LanguageSelector("ZH_TW")), {"Settings|Language|Chinese"}},
      {"language at register", pub(GameChannel::LanguageSetAtRegister("en")), {"Settings|Register|Other"}},
      {"detective", pub(DashboardEventsChannel::DetectiveMagicCardSelected(4, 2, 3)), {"4_Pick|Useful_2|Select_3"}},
      {"objective", pub(DashboardEventsChannel::TreasureHuntChallengeComplete(12)), {"Event|Complete objective|12"}},
  };
  for (const Case& c : cases) {
    Clear();
    c.say(EventBus::Instance());
    EXPECT_EQ(texts, c.expected) << c.name;
  }

  // The first conversion: "Global" only for a player who never paid in another game.
  struct Conversion {
    const char* name;
    bool otherGamePaid;
    PayingStatus from;
    PayingStatus to;
    Texts expected;
  };
  // Both events require the step from non-payer to payer. The local one is then logged in either
  // case, and the global one comes before it if the other game has no payment. A change between
  // two paying statuses logs nothing.
  const std::vector<Conversion> conversions = {
      {"first payer anywhere", false, PayingStatus::nonPayer, PayingStatus::regular, {"Sum|Conversion|Global", "Sum|Conversion|Local"}},
      {"payer elsewhere", true, PayingStatus::nonPayer, PayingStatus::regular, {"Sum|Conversion|Local"}},
      {"already a payer", false, PayingStatus::regular, PayingStatus::dolphin, {}},
  };
  for (const Conversion& c : conversions) {
    Clear();
    auto doc = document(c.otherGamePaid);
    // The cloud borrows the document, which lives for one pass only, so the pointer has to be
    // renewed before the status message is published.
    cloud.currentDocument = doc.get();
    Say<PlayerPropertiesChannel::PayingStatusPropertyUpdate>(c.from, c.to);
    EXPECT_EQ(texts, c.expected) << c.name;
  }
  // The last document is already gone at this point, so the pointer must not be left behind.
  cloud.currentDocument = nullptr;
}

TEST_F(TrackingManagerOrlunTest, MagicSpentInTheMiddleFloorsAndMagicWonFromEventsAndLeaderboards) {
  Make();
  struct Case {
    const char* name;
    int started;
    int oldValue;
    int newValue;
    CurrencyUpdateSource source;
    Texts expected;
  };
  // Spending on floor 14 gives the summary, then the wide range, then the range of ten; floor 4
  // has no range of ten and gives one event less. A cleared cooldown replaces the floor labels
  // although the floor is still 14. Rewards log the difference, so going from 1 to 4 is "3 magic",
  // and purchased magic isn't logged from this message.
  const std::vector<Case> cases = {
      {"spent on floor 14", 14, 3, 2, CurrencyUpdateSource::InGame,
       {"Sum|Game|Magic", "Magic|Magic|Round 11-100", "Magic|Magic|Round 11-20"}},
      {"spent on floor 4", 4, 3, 2, CurrencyUpdateSource::InGame, {"Sum|Game|Magic", "Magic|Magic|Round 4"}},
      {"cleared cooldown", 14, 3, 2, CurrencyUpdateSource::ClearCooldown, {"Sum|Game|Magic", "Magic|Magic|Cooldown"}},
      {"event reward", 14, 1, 4, CurrencyUpdateSource::EventReward, {"Magic in|Event|3 magic"}},
      {"leaderboard reward", 14, 1, 2, CurrencyUpdateSource::NewLeaderboardReward, {"Magic in|Leaderboard|1 magic"}},
      {"purchase", 14, 1, 2, CurrencyUpdateSource::Purchase, {}},
  };
  for (const Case& c : cases) {
    Clear();
    // The floor is set before the balance message, because the label is made from the storage
    // while that message is handled.
    Floor(c.started, c.started);
    Say<CurrenciesChannel::CurrencyQuantityHasBeenUpdated<Currency::Magic>>(c.oldValue, c.newValue, c.source);
    EXPECT_EQ(texts, c.expected) << c.name;
  }
}

}  // namespace
}  // namespace Quenfold
