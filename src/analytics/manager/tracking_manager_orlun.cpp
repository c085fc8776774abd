/*
 * Turns bus messages from an Orlun game into analytics events and publishes each as one
 * TrackingChannel::LogEvent. Handlers pick category, action and label, then pass them to LogEvent,
 * which adds the magic balance, level, time and default extras. Some messages send nothing
 * themselves and only store state, such as the start origin, the last power shop or a new best
 * score, that shapes a later event. The pointers to managers and player data may still be null
 * when a message arrives, so handlers check them first. Master-bus listeners are attached once
 * through AttachListeners, while board listeners are added again for each started game.
 */
#include "analytics/manager/tracking_manager_orlun.h"

#include <array>
#include <cmath>
#include <charconv>
#include <exception>
#include <system_error>

#include "account/dxl/dxl_document.h"
#include "account/dxl_manager.h"
#include "account/facebook/facebook_session_expired.h"
#include "account/facebook_channel.h"
#include "account/i_user_player.h"
#include "account/my_account_channel.h"
#include "account/player_properties_channel.h"
#include "account/user_manager.h"
#include "analytics/common/tracking_event_fill.h"
#include "analytics/common/user_extra_info.h"
#include "analytics/quests/quest_events_tracking_manager.h"
#include "basement/basement_channel.h"
#include "basement/power/power_shop_model.h"
#include "basement/storage/basement_player_storage.h"
#include "board/hints/hint_manager.h"
#include "board/model/board_channel.h"
#include "board/model/solitaire_board_model.h"
#include "board/model/solitaire_board_managers.h"
#include "core/base/qf_behaviour.h"
#include "core/bus/sticky_channel.h"
#include "core/time/date_time_util.h"
#include "core/util/exceptions.h"
#include "core/util/kind_registry.h"
#include "core/util/logger.h"
#include "economy/currencies_channel.h"
#include "economy/currency_package.h"
#include "economy/iap_channel.h"
#include "economy/magic/magic_manager.h"
#include "economy/shop/shop_model.h"
#include "economy/shop_channel.h"
#include "economy/shop_type.h"
#include "events/dashboard_event.h"
#include "events/dashboard_events_channel.h"
#include "events/dashboard_events_manager.h"
#include "leaderboards/leaderboard_channel.h"
#include "leaderboards/leaderboard_types.h"
#include "navigation/core/modal_view_model.h"
#include "navigation/nodes/feature_nodes.h"
#include "net/persistent_connection_channel.h"
#include "net/split_tests/split_tests_manager.h"
#include "net/unique_active_session_channel.h"
#include "orlun/orlun_channel.h"
#include "orlun/run/end_game_result_orlun.h"
#include "orlun/run/orlun_tournament_manager.h"
#include "orlun/run/orlun_tournament_model.h"
#include "orlun/storage/player_storage_orlun_base.h"
#include "orlun_view/menu_bar_channel.h"
#include "quests/achievement_channel.h"
#include "round/game/game_klondike_base.h"
#include "services/notifications_channel.h"
#include "services/notifications_ids.h"
#include "ui/ftue_channel.h"
#include "ui/ftue_navigation_channel.h"
#include "ui/widgets/user_profile_settings_channel.h"

namespace Quenfold {

namespace {

// One row of a round table: all rounds from the first to the last number share the text. A row
// {501, 0} takes 501, 700 and everything above.
struct OrlunRoundRange {
  int from;
  int to;  // inclusive; 0 for no upper end
  const char* text;
};

// Covers rounds 11 to 100 only. Any other round finds no row, its granular label becomes empty,
// and the callers then send no granular event. Round 57 gives "51-60".
constexpr std::array<OrlunRoundRange, 9> kOrlunGranularRanges{{{11, 20, "11-20"},
                                                               {21, 30, "21-30"},
                                                               {31, 40, "31-40"},
                                                               {41, 50, "41-50"},
                                                               {51, 60, "51-60"},
                                                               {61, 70, "61-70"},
                                                               {71, 80, "71-80"},
                                                               {81, 90, "81-90"},
                                                               {91, 100, "91-100"}}};
// Starts at 6 because GetTournamentTrackingLabel writes rounds 1 to 5 as plain numbers. The rows
// must stay without gaps and the last must stay open: a round of 6 or more that no row holds makes
// that method throw.
constexpr std::array<OrlunRoundRange, 4> kOrlunCoarseRanges{
    {{6, 10, "6-10"}, {11, 100, "11-100"}, {101, 500, "101-500"}, {501, 0, "501+"}}};

// Returns the text of the first row that holds the round, so overlapping rows would be settled by
// their order. Answers nullptr when no row fits, and the caller decides whether that is an error.
template <std::size_t N>
const char* OrlunRangeHolding(const std::array<OrlunRoundRange, N>& ranges, int round) {
  for (const OrlunRoundRange& r : ranges) {
    // The open end is tested before the upper bound: for round 700 and the row {501, 0}, the
    // comparison 700 <= 0 alone would reject the row.
    if (round >= r.from && (r.to == 0 || round <= r.to)) return r.text;
  }
  return nullptr;
}

// A price as the store writes it: 5, 4.99.
std::string OrlunPriceText(float price) {
  std::array<char, 32> buffer{};
  // to_chars gives the shortest text that reads back as the same float and ignores the locale, so
  // 4.99f becomes "4.99" where std::to_string gives "4.990000". It writes no terminating zero, so
  // the string is built from the two pointers.
  const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), price);
  return error == std::errc() ? std::string(buffer.data(), end) : std::to_string(price);
}

const char* OrlunOnOff(bool on) { return on ? "On" : "Off"; }

// A value outside the enum gives an empty string, which the MyAccountUserAction listener takes as
// a reason to send nothing. A new action type therefore stays uncounted until it gets a case here.
std::string OrlunAccountAction(MyAccountActionType type) {
  switch (type) {
    case MyAccountActionType::Login: return "Login";
    case MyAccountActionType::LoginConfirm: return "Login confirm";
    case MyAccountActionType::Logout: return "Logout";
    case MyAccountActionType::LogoutConfirm: return "Logout confirm";
  }
  return "";
}

std::string OrlunAccountInput(MyAccountInputType type) {
  switch (type) {
    case MyAccountInputType::Open: return "Open";
    case MyAccountInputType::Close: return "Close";
    case MyAccountInputType::Confirm: return "Confirm";
    case MyAccountInputType::Cancel: return "Cancel";
    case MyAccountInputType::NewAccount: return "New account";
    case MyAccountInputType::OldAccount: return "Old account";
    case MyAccountInputType::SilentLogin: return "Silent";
  }
  return "";
}

// Keeps a pointer member in step with its provider: each announcement of a T overwrites the field.
// T is deduced from the member, so one call per member is enough. The lambda holds a reference
// into the manager, so the listener must not outlive it.
template <class T>
void OrlunStoreAnnounced(TrackingManagerOrlun* owner, T*& field) {
  EventBus::Instance().AddListener<StickyChannel::ProviderRequestAsync<T>>(
      static_cast<ListenerOwner*>(owner),
      [&field](StickyChannel::ProviderRequestAsync<T>& e) { field = e.Instance(); });
}

}  // namespace

// While the base constructor runs, virtual calls reach only the versions in TrackingManager.
// DeferredStart puts the start off until this body, where the overrides of this class are in
// effect. A class derived from this one would meet the same limit, as Start() would run before its
// own overrides count.
TrackingManagerOrlun::TrackingManagerOrlun() : TrackingManager(DeferredStart{}) {
  Start();
  // Until these two are announced, AddOrlunDefaultExtras leaves out the round number and the
  // multiplier instead of inventing values.
  OrlunStoreAnnounced(this, orlunData);
  OrlunStoreAnnounced(this, basementOrlunData);
}

// Fills the event completely before publishing it, in two separate try blocks, and does not call
// the base version. Only failures inside this method are caught: an exception thrown while a
// caller works out its arguments, for instance by GetTournamentTrackingLabel, never reaches these
// blocks.
void TrackingManagerOrlun::LogEvent(const std::string& category, const std::string& action, const std::string& label,
                                    std::int64_t value, const ExtrasList* extras) {
  TrackingChannel::LogEvent e;
  try {
    e.category = category;
    e.action = action;
    e.label = label;
    e.value = value;
    // The one currency GetAllCurrenciesFromProject names, without a list made for each event.
    if (magicManager != nullptr) e.AddCurrency(CurrencyName::Magic, magicManager->GetAvailableCurrency());
    // The manager can be known before it has a player, so both are checked. Without them the level
    // keeps the event's own default.
    if (userManager != nullptr && userManager->userPlayer() != nullptr) {
      e.ai_level = userManager->userPlayer()->GetLevel(false);
    }
    e.timestamp = DateTimeUtil::GetUnixTimestampMillis();
    // The caller's extras go in before the defaults, which skip keys already held, so the caller's
    // value wins. When AtTournamentRoundEnd passes round 7, the event keeps 7 even if the player
    // data has already moved on to 8.
    TrackingEventFill::CopyExtras(e, extras);
    AddOrlunDefaultExtras(e);
    if (userExtraInfo != nullptr) userExtraInfo->AddUserExtras(e);
    // Logged before publishing because the event is moved into Publish and must not be read
    // afterwards.
    Log(e);
  } catch (const std::exception& ex) {
    Logger::Exception(ex);
    // Leaving here keeps a half-filled event off the bus.
    return;
  }
  // An exception that comes out of Publish ends here, so it cannot break the handler that asked
  // for the event or stop the further events that handler sends.
  try {
    EventBus::Instance().Publish(std::move(e));
  } catch (const std::exception& ex) {
    Logger::Exception(ex);
  }
}

// Adds the extras shared by all events. Each one checked here with Holds goes in only if its
// source is known and the caller has not set that key already.
void TrackingManagerOrlun::AddOrlunDefaultExtras(TrackingChannel::LogEvent& e) {
  TrackingEventFill::AddSplitTestVersion(e, splitTestManager);
  TrackingEventFill::AddPayingStatus(e, userManager);
  if (ldbTypesManager != nullptr && !TrackingEventFill::Holds(e, Extras::LDB_TYPE)) {
    e.AddExtras(Extras::LDB_TYPE, LeaderboardTypes::ToString(ldbTypesManager->GetCurrentLeaderboardType()));
  }
  if (dxlManager != nullptr && dxlManager->currentDocument != nullptr && !TrackingEventFill::Holds(e, Extras::DXL_ID)) {
    e.AddExtras(Extras::DXL_ID, dxlManager->currentDocument->dxlID);
  }
  if (!TrackingEventFill::Holds(e, Extras::ROUND_NUMBER)) {
    // An active basement run takes precedence over the ordinary round. Its round is cast to int
    // first, so the extra is written as a whole number.
    if (basementOrlunData != nullptr && basementOrlunData->IsActive()) {
      e.AddExtras(Extras::ROUND_NUMBER, std::to_string(static_cast<int>(basementOrlunData->round)));
    } else if (orlunData != nullptr) {
      e.AddExtras(Extras::ROUND_NUMBER, std::to_string(orlunData->RoundCurrent()));
    }
  }
  if (orlunData != nullptr && !TrackingEventFill::Holds(e, Extras::MULTIPLIER)) {
    e.AddExtras(Extras::MULTIPLIER, std::to_string(orlunData->ScoreMultiplier()));
  }
  if (!TrackingEventFill::Holds(e, Extras::EVENT_SLUG)) {
    // Stays null when there is no manager as well as when there is no event, so the last branch
    // may use the manager without checking it again.
    const DashboardEvent* active = dashboardEventsManager ? dashboardEventsManager->GetActiveEvent() : nullptr;
    // Three outcomes: no event gives "none", an event with status Active gives its slug, and an
    // event in another phase adds nothing. Callers that want the slug in those other phases pass
    // it themselves through GetCurrentEventSlugExtras.
    if (active == nullptr) {
      e.AddExtras(Extras::EVENT_SLUG, std::string("none"));
    } else if (dashboardEventsManager->GetActiveEventStatus() == DashboardEvent::Status::Active) {
      e.AddExtras(Extras::EVENT_SLUG, active->slug);
    }
  }
}

// LogEvent does not call this but reads the magic balance itself, so a second currency added here
// has to be added there too. The list is empty until the magic manager is known.
std::vector<std::pair<CurrencyName, int>> TrackingManagerOrlun::GetAllCurrenciesFromProject() {
  if (magicManager == nullptr) return {};
  return {{CurrencyName::Magic, magicManager->GetAvailableCurrency()}};
}

// A round number below 1 means "use the round last started", taken from the Orlun tournament
// model; without that model it throws. Round 3 gives "Round 3", round 7 "Round 6-10" and round 35
// "Round 11-100". With granular values, 35 gives "Round 31-40", while 3 and 7 give an empty
// string.
std::string TrackingManagerOrlun::GetTournamentTrackingLabel(int customRoundNumber, bool granularValues) {
  int round = customRoundNumber;
  if (round < 1) {
    // The cast yields null both for no manager and for a manager of another kind, so one check
    // covers both cases.
    auto* orlun = dynamic_cast<OrlunTournamentManager*>(tournamentManager);
    if (orlun == nullptr || orlun->modelAsOrlun() == nullptr) throw Exception("TM: no Orlun round is known!");
    round = orlun->modelAsOrlun()->GetRoundStarted();
  }
  std::string text;
  if (granularValues) {
    const char* range = OrlunRangeHolding(kOrlunGranularRanges, round);
    // Empty is an expected answer here, not a failure: callers test for it and drop the granular
    // event.
    if (range == nullptr) return "";
    text = range;
  } else if (round < 6) {
    text = std::to_string(round);
  } else {
    const char* range = OrlunRangeHolding(kOrlunCoarseRanges, round);
    // While the coarse table runs from 6 to an open end this cannot be reached; it catches a later
    // edit that leaves a gap.
    if (range == nullptr) throw Exception("Wrong value in conversion dictionary!");
    text = range;
  }
  return "Round " + text;
}

// Always answers with some text, and names the event before it starts and after it ends as well as
// while it is active. That makes it broader than the default slug extra, which takes the slug only
// for the Active status.
std::string TrackingManagerOrlun::GetCurrentEventSlug() const {
  if (dashboardEventsManager == nullptr) return "None";
  const DashboardEvent* active = dashboardEventsManager->GetActiveEvent();
  if (active == nullptr) return "None";
  switch (dashboardEventsManager->GetActiveEventStatus()) {
    case DashboardEvent::Status::PreEvent:
    case DashboardEvent::Status::Active:
    case DashboardEvent::Status::PostEvent:
    case DashboardEvent::Status::Finished: return active->slug;
    default: return "None";
  }
}

// The extras are keyed by the address of the Extras constant, not by its text. Passing this list
// to LogEvent fixes the slug, as the default one is then skipped.
TrackingBase::ExtrasList TrackingManagerOrlun::GetCurrentEventSlugExtras() const {
  return {{&Extras::EVENT_SLUG, GetCurrentEventSlug()}};
}

// The code must match exactly, including upper case and the underscore in "ZH_TW". Everything else
// is gathered under "Other", so a newly supported language is not told apart until it is added to
// the table.
std::string TrackingManagerOrlun::GetCountryLabelFromCode(const std::string& countryCode) {
  static constexpr std::array<std::pair<const char*, const char*>, 8> kLanguages{{{"EN", "English"},
                                                                                  {"KO", "Korean"},
                                                                                  {"ES", "Spanish"},
                                                                                  {"DE", "German"},
                                                                                  {"JA", "Japanese"},
                                                                                  {"ZH_TW", "Chinese"},
                                                                                  {"IT", "Italian"},
                                                                                  {"FR", "French"}}};
  for (const auto& [code, label] : kLanguages) {
    if (countryCode == code) return label;
  }
  return "Other";
}

std::string TrackingManagerOrlun::GetInventoryItemLabel(BasementInventoryItem item) {
  switch (item) {
    case BasementInventoryItem::Lamp: return "Lamp";
    case BasementInventoryItem::Battery: return "Battery";
    case BasementInventoryItem::Generator: return "Generator";
    case BasementInventoryItem::Charger: return "Charger";
    case BasementInventoryItem::PowerLoss: return "Power loss";
    case BasementInventoryItem::Checkpoint: return "Checkpoint";
  }
  // Reached only by a value without a case above. The throw happens while the label is being
  // built, so the event that needed it is not sent; a new inventory item needs its case here
  // first.
  throw Exception("Missing label for " + std::to_string(static_cast<int>(item)));
}

// The currency decides first and the shop type matters only for magic: a scraps shop is "Scraps
// shop" whatever its type. The miss-out flag plays no part here. A magic shop of an unlisted type,
// or any other currency, throws.
std::string TrackingManagerOrlun::GetShopTrackingData(const QFIAP::ShopType& shopType, CurrencyName currencyName,
                                                      bool) {
  using Type = QFIAP::ShopType::Type;
  if (currencyName == CurrencyName::Scraps) return "Scraps shop";
  if (currencyName == CurrencyName::Power) return "Power shop";
  if (currencyName == CurrencyName::Magic) {
    switch (shopType.type) {
      case Type::defaultShop: return "Default shop";
      case Type::zeroShop: return "0 magic shop";
      case Type::newGameShop: return "New game shop";
      case Type::specialSaleEventShop: return "Sale shop";
      case Type::welcomeShop: return "Welcome shop";
      // Shares its text with specialSaleEventShop, so the two cannot be told apart in the events.
      case Type::upsaleShop: return "Sale shop";
      case Type::menuShop: return "Menu shop";
      default: break;
    }
  }
  throw Exception("Implement the new shop type in TrackingManagerOrlun.GetShopTrackingData" + shopType.ToString());
}

// An ordinary shop is labelled with the paying status alone. A power shop also gets its cheapest
// price, and "2nd " in front when it is the second modal: at 4.99 that reads "2nd ", the status,
// then " 4.99".
std::string TrackingManagerOrlun::GetUserPayingStatus(const QFIAP::ShopModel& shopModel) {
  const std::string status = GetUserPayingStatus(shopModel.GetUserPayingStatus());
  const auto* power = dynamic_cast<const PowerShopModel*>(&shopModel);
  if (power == nullptr) return status;
  const CurrencyPackage* cheapest = shopModel.GetLowestPricePackage();
  // Without a paid package the status alone names the shop.
  const std::string price = cheapest != nullptr ? " " + OrlunPriceText(cheapest->GetPriceSku()) : "";
  return (power->isSecondModal ? "2nd " : "") + status + price;
}

// Puts the paying status before what was bought. For a regular payer, two products of 100 and 20
// give "regular 100 20", and one product of 100 gives "regular 100". One product at 4.99 in a
// second power modal gives "2nd regular 4.99". The purchase result does not change the label.
std::string TrackingManagerOrlun::GetUserLabelInfoAtPurchasePackage(const QFIAP::ShopModel& shopModel,
                                                                    const CurrencyPackage& package, PurchaseResult) {
  const char* status = nullptr;
  switch (shopModel.GetUserPayingStatus()) {
    case PayingStatus::nonPayer: status = "non-payer "; break;
    case PayingStatus::regular: status = "regular "; break;
    case PayingStatus::dolphin: status = "dolphin "; break;
    case PayingStatus::whale: status = "whale "; break;
    // Any other status, PayingStatus::any among them, leaves the whole label empty, product
    // details included.
    default: return "";
  }
  const auto* power = dynamic_cast<const PowerShopModel*>(&shopModel);
  const auto& products = package.GetProducts();
  std::string label = status;
  // Tested before the power shop case, so a power package with two products shows its quantities
  // and not its price. Products after the second do not appear in the label.
  if (products.size() >= 2) {
    label += std::to_string(products[0]->GetQuantity()) + " " + std::to_string(products[1]->GetQuantity());
  } else if (power != nullptr) {
    label += OrlunPriceText(package.GetPriceSku());
  } else {
    // An empty list must not be indexed, so such a package is labelled by status alone.
    label += products.empty() ? std::string() : std::to_string(products[0]->GetQuantity());
  }
  return (power != nullptr && power->isSecondModal ? "2nd " : "") + label;
}

// Registers the listeners without calling the base version; the shared groups come from the base's
// Attach helpers. A listener added directly to TrackingManager::AttachListeners therefore does not
// reach this manager, while one added to a shared helper does.
void TrackingManagerOrlun::AttachListeners() {
  IEventBus& bus = EventBus::Instance();
  bus.AddListener<GameChannel::StartGame>(this, [this](GameChannel::StartGame& e) { AtStartGame(e); });
  bus.AddListener<GameChannel::StopGame>(this, [this](GameChannel::StopGame&) { AtStopGame(); });
  bus.AddListener<TournamentChannel::TournamentStarted>(
      this, [this](TournamentChannel::TournamentStarted& e) { AtTournamentStarted(e); });
  bus.AddListener<NavigationChannelTournament::TournamentRoundStart>(
      this, [this](NavigationChannelTournament::TournamentRoundStart&) { AtTournamentRoundStart(); });
  bus.AddListener<NavigationChannelTournament::TournamentRoundEnd>(
      this, [this](NavigationChannelTournament::TournamentRoundEnd& e) { AtTournamentRoundEnd(e); });
  bus.AddListener<TournamentChannel::TournamentOriginChanged>(this, [this](TournamentChannel::TournamentOriginChanged& e) {
    // Compares with the origin stored so far, so it must be worked out before the field is
    // overwritten. A cooldown after a loss that follows MainMenu is stored as the plain
    // TournamentCooldown; after any other origin it is kept as it came.
    const bool cooldown = tournamentStartOrigin == TournamentStartOrigin::MainMenu &&
                          e.origin == TournamentStartOrigin::TournamentCooldownAfterLoss;
    tournamentStartOrigin = cooldown ? TournamentStartOrigin::TournamentCooldown : e.origin;
  });
  // Screens, the background, settings switches, dashboard events, cross-promotion.
  AttachCommonServiceListeners();
  bus.AddListener<ShopChannel::UseCurrencyInShop<Currency::Magic>>(this, [this](ShopChannel::UseCurrencyInShop<Currency::Magic>& e) {
    // Magic spent in other shops is not counted by this listener, and a message may come without a
    // shop model.
    if (e.shopModel && e.shopModel->GetShopType().type == QFIAP::ShopType::Type::newGameShop) {
      LogEvent("Magic", "New game Magic", GetTournamentTrackingLabel(0, false));
    }
  });
  bus.AddListener<PlayerPropertiesChannel::OrlunServerDataUpdated>(this, [this](PlayerPropertiesChannel::OrlunServerDataUpdated& e) {
    // The best score is only noted here and goes out at the next round start, through
    // AtTournamentRoundStart. Best rank and best floor are sent at once, and one update can send
    // both.
    if (e.newBestScore) newBestScoreLastRound = true;
    if (e.newBestRank) LogEvent("Game", "Bonus", "New best rank");
    if (e.newBestFloor) LogEvent("Game", "Bonus", "New best floor");
  });
  bus.AddListener<NavigationChannelTournament::RateUsTracking>(this, [this](NavigationChannelTournament::RateUsTracking& e) {
    // Only two modal types have an action: 1 is "Rate us" and 0 is "Like us". Others are dropped,
    // so they are not counted as "Like us".
    if (e.modalType != 0 && e.modalType != 1) return;
    LogEvent("FTUE", e.modalType == 1 ? "Rate us" : "Like us", e.pressedYes ? "Yes" : "No");
  });
  bus.AddListener<NavigationChannelTournament::FTUETracking>(
      this, [this](NavigationChannelTournament::FTUETracking& e) { AtFTUETrackingEvent(e); });
  bus.AddListener<MenuBarChannel::OpenNewGameContextMenu>(
      this, [this](MenuBarChannel::OpenNewGameContextMenu&) { LogEvent("Settings", "New game", "Open"); });
  bus.AddListener<MenuBarChannel::CloseNewGameContextMenu>(
      this, [this](MenuBarChannel::CloseNewGameContextMenu&) { LogEvent("Settings", "New game", "Close"); });
  bus.AddListener<ShopChannel::ShopModalOpened>(this, [this](ShopChannel::ShopModalOpened& e) {
    // Remembered for AtApplicationPaused, which has to lock it first and so does not rely on the
    // shop still existing. Opening another kind of shop leaves the remembered one in place.
    if (auto power = std::dynamic_pointer_cast<const PowerShopModel>(e.shopModel)) lastPowerShop = power;
  });
  // Shop open and close, purchase start and end, the magic balance.
  AttachPurchaseListeners();
  AttachSettingsListeners();
  bus.AddListener<OrlunChannel::FurnitureTapped>(this, [this](OrlunChannel::FurnitureTapped&) {
    // Besides skipping taps outside a game, the check comes before the label is built, which would
    // throw when no Orlun round is known.
    if (isGameRunning) LogEvent("Game", "Tap furniture", GetTournamentTrackingLabel(0, false));
  });
  bus.AddListener<OrlunChannel::BackgroundTapped>(this, [this](OrlunChannel::BackgroundTapped&) {
    if (isGameRunning) LogEvent("Game", "Tap background", GetTournamentTrackingLabel(0, false));
  });
  bus.AddListener<LeaderboardChannel::NewLeadearboardModalOpened>(
      this, [this](LeaderboardChannel::NewLeadearboardModalOpened&) { LogEvent("Hall of Fame", "Open", GetUserPayingStatus()); });
  bus.AddListener<LeaderboardChannel::NewLeadearboardModalClosed>(
      this, [this](LeaderboardChannel::NewLeadearboardModalClosed&) { LogEvent("Hall of Fame", "Close", GetUserPayingStatus()); });
  bus.AddListener<LeaderboardChannel::FailedToShowRankUpAnimation>(
      this, [this](LeaderboardChannel::FailedToShowRankUpAnimation&) { LogEvent("Game", "Leaderboard", "Failed to show"); });
  AttachServiceListeners();
  bus.AddListener<AchievementChannel::AchievementsUnlocked>(this, [this](AchievementChannel::AchievementsUnlocked& e) {
    // Each unlocked achievement gets its own event, and the message as a whole adds one "Sum"
    // event: three achievements make four events. Null entries are skipped, and an achievement
    // without a condition is sent with an empty action.
    for (const auto& achievement : e.achivements) {
      if (achievement == nullptr) continue;
      const std::string condition =
          achievement->condition ? AchievementConditions::Info(*achievement->condition).name : "";
      LogEvent("Achievement", condition, std::to_string(achievement->requiredAmount));
    }
    LogEvent("Sum", "Achievements", "Unlocked");
  });
  bus.AddListener<AchievementChannel::AchievementPageBecameVisible>(
      this, [this](AchievementChannel::AchievementPageBecameVisible&) { LogEvent("Settings", "Collection", "Page change"); });
  bus.AddListener<BasementChannel::InventoryPopupOpened>(this, [this](BasementChannel::InventoryPopupOpened& e) {
    // The upgrade screen shows the same pop-up without counting it.
    if (e.sendTrackingEvent) LogEvent("Settings", "Inventory", GetInventoryItemLabel(e.itemType));
  });
  bus.AddListener<BasementChannel::UpgradeChosen>(this, [this](BasementChannel::UpgradeChosen& e) {
    AtUpgradeChosen(e.itemToUpgrade, e.secondTier, e.generatorParts, e.cappedItems, e.pointBonus);
  });
  bus.AddListener<BasementChannel::ScrapsInfoPopupOpened>(
      this, [this](BasementChannel::ScrapsInfoPopupOpened&) { LogEvent("Settings", "Inventory", "Scraps"); });
  bus.AddListener<BasementChannel::ScrapsStartOverFlow>(this, [this](BasementChannel::ScrapsStartOverFlow& e) {
    // The two flags are independent, so one message can send both events or none.
    if (e.unusedScraps) LogEvent("Settings", "Start over", "Unused Scraps");
    if (e.hoardingScraps) LogEvent("Settings", "Start over", "Hoarding Scraps");
  });
  AttachGiftListeners();
  bus.AddListener<DashboardEventsChannel::DetectiveMagicCardSelected>(
      this, [this](DashboardEventsChannel::DetectiveMagicCardSelected& e) {
        // The numbers become part of the category, action and label. Three cards with useful rank
        // 1 and selected rank 2 give "3_Pick", "Useful_1" and "Select_2".
        LogEvent(std::to_string(e.numberOfCards) + "_Pick", "Useful_" + std::to_string(e.usefulRank),
                 "Select_" + std::to_string(e.selectedRank));
      });
  bus.AddListener<DashboardEventsChannel::TreasureHuntChallengeStart>(
      this, [this](DashboardEventsChannel::TreasureHuntChallengeStart& e) {
        LogEvent("Event", "Start objective", std::to_string(e.challengeValue));
      });
  bus.AddListener<DashboardEventsChannel::TreasureHuntChallengeComplete>(
      this, [this](DashboardEventsChannel::TreasureHuntChallengeComplete& e) {
        LogEvent("Event", "Complete objective", std::to_string(e.challengeValue));
      });
}

void TrackingManagerOrlun::AttachSettingsListeners() {
  IEventBus& bus = EventBus::Instance();
  bus.AddListener<UserProfileSettingsChannel::AutoWin>(
      this, [this](UserProfileSettingsChannel::AutoWin& e) { LogEvent("Settings", "Auto-win", OrlunOnOff(e.value)); });
  bus.AddListener<UserProfileSettingsChannel::AutoHint>(
      this, [this](UserProfileSettingsChannel::AutoHint& e) { LogEvent("Settings", "Auto-hint", OrlunOnOff(e.value)); });
  bus.AddListener<PersistentConnectionChannel::LostConnectionModalAction>(
      this, [this](PersistentConnectionChannel::LostConnectionModalAction& e) {
        LogEvent("Settings", e.serversDown ? "Server maintenance modal" : "Connection lost modal",
                 e.popupOpened ? "Open" : "Close");
      });
  bus.AddListener<MyAccountChannel::MyAccountUserAction>(this, [this](MyAccountChannel::MyAccountUserAction& e) {
    const std::string action = OrlunAccountAction(e.actionType);
    const std::string input = OrlunAccountInput(e.inputType);
    // An empty text marks an enum value without a name, and the event is dropped instead of going
    // out with a blank field.
    if (!action.empty() && !input.empty()) LogEvent("Settings", action, input);
  });
  bus.AddListener<UniqueActiveSessionChannel::UniqueActiveSessionModalAction>(
      this, [this](UniqueActiveSessionChannel::UniqueActiveSessionModalAction& e) {
        LogEvent("Settings", "Active session modal", e.popupOpened ? "Open" : "Close");
      });
}

void TrackingManagerOrlun::AttachServiceListeners() {
  IEventBus& bus = EventBus::Instance();
  bus.AddListener<NotificationsChannel::RequestedNotificationsPermission>(
      this, [this](NotificationsChannel::RequestedNotificationsPermission&) {
        LogEvent("Settings", "Notification permission", "Requested");
      });
  bus.AddListener<NotificationsChannel::NotificationPermissionResponse>(
      this, [this](NotificationsChannel::NotificationPermissionResponse& e) {
        LogEvent("Settings", "Notification permission", e.permissionGranted ? "Accepted" : "Denied");
      });
  bus.AddListener<NotificationsChannel::NotificationPermissionGrantedAtRegister>(
      this, [this](NotificationsChannel::NotificationPermissionGrantedAtRegister&) {
        LogEvent("Settings", "Notification permission", "Register");
      });
  bus.AddListener<FTUENavigationChannel::FTUESlideOpened>(this, [this](FTUENavigationChannel::FTUESlideOpened& e) {
    // Only the scoring rules slide is counted by this pair of listeners. The numbered tutorial
    // slides go through AtFTUETrackingEvent.
    if (e.slideType == FTUESlideType::ScoringRules) LogEvent("Settings", "Score rules", "Open");
  });
  bus.AddListener<FTUENavigationChannel::FTUESlideClosed>(this, [this](FTUENavigationChannel::FTUESlideClosed& e) {
    if (e.slideType == FTUESlideType::ScoringRules) LogEvent("Settings", "Score rules", "Close");
  });
  bus.AddListener<FtueChannel::FtueStepUpdated>(this, [this](FtueChannel::FtueStepUpdated& e) {
    // Counts the update that lands on exactly 4; a jump past it to a higher value sends nothing.
    if (e.progressKey == "achievements" && e.newValue == 4) LogEvent("Settings", "Achievements", "Achievements FTUE");
  });
  bus.AddListener<FtueChannel::FtueStepComplete>(this, [this](FtueChannel::FtueStepComplete& e) {
    if (e.step == "profile") LogEvent("Settings", "Menu", "Achievements FTUE");
    if (e.step == "collection") LogEvent("Settings", "Collection", "Achievements FTUE");
  });
  bus.AddListener<NotificationsChannel::AppOpenedFromNotification>(
      this, [this](NotificationsChannel::AppOpenedFromNotification& e) {
        const std::string& id = e.notificationCallback.Id;
        int number = 0;
        const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), number);
        // The whole id must be one number: "12" passes, while "12a", " 12" and an empty id are
        // ignored. from_chars reports failure through its result and does not throw, so foreign
        // ids need no exception handling.
        if (id.empty() || error != std::errc() || end != id.data() + id.size()) return;
        const std::string label = Notifications::NotificationsIDs::GetLabelForNotificationID(number);
        // An empty label means the id has no name, and such notifications are not counted. The
        // listeners for setting and cancelling follow the same rule.
        if (!label.empty()) LogEvent("Notification", "Open", label);
      });
  bus.AddListener<NotificationsChannel::OnlySetNotification>(this, [this](NotificationsChannel::OnlySetNotification& e) {
    const std::string label = Notifications::NotificationsIDs::GetLabelForNotificationID(e.notificationId);
    if (!label.empty()) LogEvent("Notification", "Set", label);
  });
  bus.AddListener<NotificationsChannel::OnlyCancelNotification>(this, [this](NotificationsChannel::OnlyCancelNotification& e) {
    const std::string label = Notifications::NotificationsIDs::GetLabelForNotificationID(e.notificationId);
    if (!label.empty()) LogEvent("Notification", "Cancel", label);
  });
  bus.AddListener<UserProfileSettingsChannel::LanguageSelector>(this, [this](UserProfileSettingsChannel::LanguageSelector& e) {
    LogEvent("Settings", "Language", GetCountryLabelFromCode(e.languageSelected));
  });
  bus.AddListener<GameChannel::LanguageSetAtRegister>(this, [this](GameChannel::LanguageSetAtRegister& e) {
    LogEvent("Settings", "Register", GetCountryLabelFromCode(e.language));
  });
  bus.AddListener<PlayerPropertiesChannel::PayingStatusPropertyUpdate>(
      this, [this](PlayerPropertiesChannel::PayingStatusPropertyUpdate& e) {
        if (dxlManager == nullptr || dxlManager->currentDocument == nullptr) return;
        // Only the step from non-payer to some paying status is a conversion; moves between paying
        // statuses, or back to non-payer, are not.
        if (e.oldValue != PayingStatus::nonPayer || e.newValue == PayingStatus::nonPayer) return;
        const DXLDocument& document = *dxlManager->currentDocument;
        // The document must still hold the player as a non-payer. A player it already holds as
        // paying is not counted as converted again.
        if (document.GetPayingStatus(true) != PayingStatus::nonPayer) return;
        // A first payment anywhere sends both events, "Global" and "Local". A player who already
        // pays in another game sends only "Local".
        if (!document.IsPayerInOtherGames()) LogEvent("Sum", "Conversion", "Global");
        LogEvent("Sum", "Conversion", "Local");
      });
  bus.AddListener<BoardV2Channel::MagicUsedWhileCurrentHintIsMagic>(
      this, [this](BoardV2Channel::MagicUsedWhileCurrentHintIsMagic&) {
        LogEvent("Magic", "Magic after hint", GetTournamentTrackingLabel(0, false));
      });
  bus.AddListener<FacebookChannel::SessionExpiredAction>(this, [this](FacebookChannel::SessionExpiredAction& e) {
    LogEvent("Settings", e.userLoggedIn ? "Login FB" : "Logout FB", "Session expired");
  });
}

// Runs for every started game, after AtStartGame has stored the new board bus. The base adds its
// listeners first; without a bus there is nothing further to attach.
void TrackingManagerOrlun::AddBoardListeners() {
  TrackingManager::AddBoardListeners();
  if (!solitaireBoardBus) return;
  // Reset for each board, so that "Available" can be reported again in the next game.
  autoWinAvailableSend = false;
  solitaireBoardBus->AddListener<BoardChannel::CheckFaceDownCards>(this, [this](BoardChannel::CheckFaceDownCards& e) {
    // The board may report its face-down cards repeatedly. Only the first report without any sends
    // the event, and the flag blocks the rest for this board.
    if (e.hasFaceDownCards || autoWinAvailableSend) return;
    autoWinAvailableSend = true;
    LogEvent("Game", "Auto-win", "Available");
  });
  solitaireBoardBus->AddListener<BoardChannel::AutoWin>(
      this, [this](BoardChannel::AutoWin&) { LogEvent("Game", "Auto-win", "Active"); });
}

void TrackingManagerOrlun::AtStartGame(GameChannel::StartGame& e) {
  isGameRunning = true;
  // Without this, a new game opening on the slide tracked last in the previous one would have its
  // first slide dropped as a repeat.
  ftueLastSlideTracked = -1;
  // Stored before anything else needs it: the FTUE listeners below and AddBoardListeners both read
  // the bus from this member, not from the message.
  solitaireBoardBus = e.boardBus;
  endGameBus = e.endGameBus;
  const ITournament* model = tournamentManager != nullptr ? tournamentManager->GetCurrentTournamentModel() : nullptr;
  // Without a tournament manager or model the round counts as a new one and is sent as "Play".
  const bool continued = model != nullptr && model->CurrentRoundIsContinue();
  const std::string action = continued ? "Continue" : "Play";
  if (IsFTUEGame()) {
    LogEvent("FTUE", action, GetFTUEGameNumberLabel());
    if (solitaireBoardBus) {
      // Waits for the first card sent to a foundation in an FTUE game. Two message types can tell
      // of it, and each listener unsubscribes from its own type once it has fired, so each reports
      // at most once for the board.
      solitaireBoardBus->AddListener<BoardChannel::AfterCardsReachedDestination>(
          this, [this](BoardChannel::AfterCardsReachedDestination& reached) {
            // Returns before unsubscribing, so moves to other piles leave the listener waiting for
            // the first foundation move.
            if (reached.pileTo == nullptr || reached.pileTo->pileType != CardPileType::Foundation) return;
            if (IsFTUEGame()) LogEvent("FTUE", "Send to foundation", GetFTUEGameNumberLabel());
            if (solitaireBoardBus) solitaireBoardBus->RemoveAllListeners<BoardChannel::AfterCardsReachedDestination>(this);
          });
      solitaireBoardBus->AddListener<BoardV2Channel::FirstCardSentToFoundation>(
          this, [this](BoardV2Channel::FirstCardSentToFoundation&) {
            if (IsFTUEGame()) LogEvent("FTUE", "Send to foundation", GetFTUEGameNumberLabel());
            if (solitaireBoardBus) solitaireBoardBus->RemoveAllListeners<BoardV2Channel::FirstCardSentToFoundation>(this);
          });
    }
  }
  LogEvent("Game", action, GetTournamentTrackingLabel(0, false));
  // A continued round was counted when it was first played, so the total of games takes new rounds
  // only.
  if (!continued) LogEvent("Sum", "Game", "Play");
  AddBoardListeners();
}

// Sends the best score noted by the OrlunServerDataUpdated listener. Clearing the flag makes
// several updates before this point count as one event.
void TrackingManagerOrlun::AtTournamentRoundStart() {
  if (!newBestScoreLastRound) return;
  LogEvent("Game", "Bonus", "New best score");
  newBestScoreLastRound = false;
}

// Reports one finished round at several levels. A win in round 15 sends "Round 11-20", the "Sum"
// win, and "Round 11-100"; in an FTUE game the FTUE event goes out before the last of these. Round
// 3 has no granular range and skips the first. Without a result the action is empty and neither
// "Sum" event is sent.
void TrackingManagerOrlun::AtTournamentRoundEnd(NavigationChannelTournament::TournamentRoundEnd& e) {
  const int n = e.lastPlayedRoundNumber;
  // Fixes the round that was played, since the default extra would take the round the player data
  // holds at this moment.
  const ExtrasList extras{{&Extras::ROUND_NUMBER, std::to_string(n)}};
  const std::string action = e.result ? GetGameResultAction(e.result->GetResult()) : std::string();
  const std::string granular = GetTournamentTrackingLabel(n, true);
  if (!granular.empty()) LogEvent("Game", action, granular, &extras);
  if (e.result && e.result->IsAnyWin()) LogEvent("Sum", "Game", "Win", &extras);
  if (e.result && e.result->IsAnyLose()) LogEvent("Sum", "Game", "Lose", &extras);
  if (IsFTUEGame()) LogEvent("FTUE", action, GetFTUEGameNumberLabel(), &extras);
  LogEvent("Game", action, GetTournamentTrackingLabel(n, false), &extras);
  if (questEventTracking) questEventTracking->AtTournamentRoundEnd(e);
}

void TrackingManagerOrlun::AtFTUETrackingEvent(NavigationChannelTournament::FTUETracking& e) {
  // Drops a slide reported twice in a row, but not a return to it: slides 0, 1, 0 send three
  // events. The label counts from one, so slide 0 is "Slide 1".
  if (!IsFTUEGame() || e.screenShown == ftueLastSlideTracked) return;
  ftueLastSlideTracked = e.screenShown;
  LogEvent("FTUE", "Slide " + std::to_string(e.screenShown + 1), GetFTUEGameNumberLabel());
}

void TrackingManagerOrlun::AtHintAnimationStart(int hintType) {
  // Cleared for every hint, before the returns below that leave early for other hint types.
  afterMagicHint = false;
  if (hintType != static_cast<int>(HintPowerUp::HintType::Magic)) return;
  if (lastPowerUpHintType == HintPowerUp::HintType::Magic) return;
  lastPowerUpHintType = HintPowerUp::HintType::Magic;
  if (magicManager == nullptr) return;
  // The balance at this moment picks the action, so hints started with no magic left are counted
  // apart from the others.
  LogEvent("Magic", magicManager->GetAvailableCurrency() < 1 ? "0 magic hint" : "Magic hint",
           GetTournamentTrackingLabel(0, false));
}

// Lets the base report first, then adds spending and two kinds of reward. Going from 5 to 4 sends
// a "Magic" event, but only in rounds that have a granular label. Going from 2 to 5 sends "3
// magic", and only for an event or a leaderboard reward.
void TrackingManagerOrlun::AtMagicQuantityUpdate(int oldValue, int newValue, CurrencyUpdateSource source) {
  TrackingManager::AtMagicQuantityUpdate(oldValue, newValue, source);
  const int difference = newValue - oldValue;
  // A drop caused by clearing a cooldown is kept out of the spending that is counted by round.
  if (difference < 0 && source != CurrencyUpdateSource::ClearCooldown) {
    const std::string label = GetTournamentTrackingLabel(0, true);
    if (!label.empty()) LogEvent("Magic", "Magic", label);
  }
  if (difference >= 1) {
    const std::string label = std::to_string(difference) + " magic";
    if (source == CurrencyUpdateSource::EventReward) LogEvent("Magic in", "Event", label);
    if (source == CurrencyUpdateSource::NewLeaderboardReward) LogEvent("Magic in", "Leaderboard", label);
  }
}

// A power shop is reported here and not passed to the base. One opened by itself sends "Open
// automatically" and a first modal opened by the player sends "Open manually". A second modal
// opened by the player adds only the "Sum" event.
void TrackingManagerOrlun::AtShopOpened(const QFIAP::ShopModel& shop, bool loadFailed) {
  if (const auto* power = dynamic_cast<const PowerShopModel*>(&shop)) {
    if (!power->openedManually) {
      LogEvent("Power shop", "Open automatically", GetUserPayingStatus(shop));
    } else if (!power->isSecondModal) {
      LogEvent("Power shop", "Open manually", GetUserPayingStatus(shop));
    }
    LogEvent("Sum", "Shop", "Open");
  } else {
    TrackingManager::AtShopOpened(shop, loadFailed);
  }
  // The check for a preceding hint makes sense only for a magic shop that really loaded, so all
  // others stop here.
  if (loadFailed || shop.GetShopType().currency != CurrencyName::Magic) return;
  // A magic shop opened while the board's last hint was the magic one.
  GameKlondikeBase* game = GameKlondikeBase::Instance();
  BoardV2::SolitaireBoardModel* board = game != nullptr ? game->GetUserBoard() : nullptr;
  // Every link from the game to its hint manager can be absent, for example when the shop opens
  // with no board in play. Each is checked in turn, and a missing one simply means no event.
  auto* hints = board != nullptr && board->managers ? board->managers->GetComponent<BoardV2::Hint::HintManager>() : nullptr;
  if (hints != nullptr && hints->GetLastHintType() == HintPowerUp::HintType::Magic) {
    LogEvent("Magic", "Shop after hint", GetTournamentTrackingLabel(0, false));
  }
}

// Reports which modal was on top when the app went to the background, after the base has done its
// own part. The checks are independent of each other, and an exception in them is logged here and
// does not disturb the pause.
void TrackingManagerOrlun::AtApplicationPaused() {
  TrackingManager::AtApplicationPaused();
  Modals::ModalViewModel* top = topModal.Get();
  if (top == nullptr) return;
  try {
    const QFBehaviour* listener = TopModalListener();
    if (KindRegistry<QFBehaviour>::Is(listener, "NewGameShopModal")) {
      LogEvent("New game shop", "Send to background", GetUserPayingStatus());
    }
    // The lock keeps the shop alive while its label is built. If it is already gone the result is
    // null and no power shop event is sent.
    const std::shared_ptr<const PowerShopModel> power = lastPowerShop.lock();
    // Both conditions are needed: the remembered shop can outlive its modal, so the modal on top
    // must be the power shop as well.
    if (power != nullptr && KindRegistry<QFBehaviour>::Is(listener, "PowerShopModal")) {
      const CurrencyPackage* cheapest = power->GetLowestPricePackage();
      // Rounded to a whole number here, unlike the label made when the shop opens: 4.99 becomes 5.
      // A shop without a paid package is written with 0.
      const long price = cheapest != nullptr ? std::lround(cheapest->GetPriceSku()) : 0;
      LogEvent("Power shop", "Send to background",
               (power->isSecondModal ? "2nd " : "") + GetUserPayingStatus(power->GetUserPayingStatus()) + " " +
                   std::to_string(price));
    }
    Navigation::Node* node = top->node();
    // The inventory is recognised by its navigation node, either the full screen or its pop-up.
    // dynamic_cast accepts a null node and then matches neither.
    if (dynamic_cast<Navigation::BasementInventoryNode*>(node) != nullptr ||
        dynamic_cast<Navigation::BasementInventoryPopupNode*>(node) != nullptr) {
      LogEvent("Settings", "Send to background", "Inventory");
    }
    if (dynamic_cast<const FacebookSessionExpiredModal*>(listener) != nullptr) {
      LogEvent("Settings", "Send to background", "Session expired");
    }
  } catch (const std::exception& ex) {
    Logger::Error(std::string("Failed to log new game shop sent to background ") + ex.what());
  }
}

void TrackingManagerOrlun::AtAutoOpenNode(const std::string& screen, const std::any& args) {
  TrackingManager::AtAutoOpenNode(screen, args);
  // The pointer form of any_cast answers null when the arguments are empty or of another type,
  // where the reference form would throw.
  const bool* userOpened = std::any_cast<bool>(&args);
  if (screen == "ProfileMenuScreen") {
    LogEvent("Settings", "Profile", "Open");
  } else if (screen == "AchievementScreen") {
    LogEvent("Settings", "Collection", "Open");
  } else if (screen == "MyStatsScreen") {
    LogEvent("Settings", "Stats", "Open");
  } else if (screen == "SendUsFeedbackScreen") {
    LogEvent("Settings", "Send us feedback", "Open");
  } else if (screen == "ReshuffleConversionScreen") {
    LogEvent("Reshuffle", "Conversion pop-up", "Open");
  } else if (screen == "OrlunLeaderboardScreen") {
    // Remembered because AtAutoCloseNode receives only the screen name. It lets the close event go
    // out only for a leaderboard the player opened; one shown by the game is reported below with
    // the result of the round.
    LeaderboardisExplicitOpenByuser = userOpened != nullptr && *userOpened;
    if (LeaderboardisExplicitOpenByuser) {
      LogEvent("Settings", "Leaderboard", "Open");
      return;
    }
    auto* orlun = dynamic_cast<OrlunTournamentManager*>(tournamentManager);
    const std::shared_ptr<IEndGameResult> result = orlun != nullptr ? orlun->GetGameResult() : nullptr;
    // Before any Orlun round there is no result to name.
    if (result == nullptr) return;
    const auto* floor = dynamic_cast<const EndGameResultOrlun*>(result.get());
    // Takes the floor from the result itself, so the default round number does not replace it. A
    // result of another kind is written with 0.
    const ExtrasList extras{{&Extras::ROUND_NUMBER, std::to_string(floor != nullptr ? floor->level : 0)}};
    LogEvent("Game", "Leaderboard", result->IsAnyWin() ? "Win" : "Lose", &extras);
  } else if (screen == "FTUEScreen") {
    // Opening the tutorial starts a new sequence, so its first slide counts even if it was the
    // last one tracked.
    ftueLastSlideTracked = -1;
    LogEvent("Settings", "Tutorial", "Open");
  } else if (screen == "ExtendedMenuScreen") {
    // Passes the slug explicitly, so the menu events also name an event that is about to start or
    // has ended.
    const ExtrasList extras = GetCurrentEventSlugExtras();
    LogEvent("Settings", "Menu", "Open", &extras);
  } else if (screen == "InventoryScreen") {
    LogEvent("Settings", "Inventory", "Open");
  } else if (screen == "ExtendedSettingsScreen") {
    LogEvent("Settings", "Modal", "Open");
  }
}

// Sends the counterparts of the open events, so a screen added to one method usually needs its
// branch in the other. Closing the reshuffle conversion is reported as "Claim", since that is how
// its pop-up ends in the events.
void TrackingManagerOrlun::AtAutoCloseNode(const std::string& screen) {
  TrackingManager::AtAutoCloseNode(screen);
  if (screen == "ProfileMenuScreen") {
    LogEvent("Settings", "Profile", "Close");
  } else if (screen == "AchievementScreen") {
    LogEvent("Settings", "Collection", "Close");
  } else if (screen == "MyStatsScreen") {
    LogEvent("Settings", "Stats", "Close");
  } else if (screen == "SendUsFeedbackScreen") {
    LogEvent("Settings", "Send us feedback", "Close");
  } else if (screen == "ReshuffleConversionScreen") {
    LogEvent("Reshuffle", "Conversion pop-up", "Claim");
  } else if (screen == "OrlunLeaderboardScreen") {
    if (LeaderboardisExplicitOpenByuser) LogEvent("Settings", "Leaderboard", "Close");
  } else if (screen == "FTUEScreen") {
    LogEvent("Settings", "Tutorial", "Close");
  } else if (screen == "ExtendedMenuScreen") {
    const ExtrasList extras = GetCurrentEventSlugExtras();
    LogEvent("Settings", "Menu", "Close", &extras);
  } else if (screen == "InventoryScreen") {
    LogEvent("Settings", "Inventory", "Close");
  } else if (screen == "ExtendedSettingsScreen") {
    LogEvent("Settings", "Modal", "Close");
  }
}

// Sends one event for the generator parts, one for each capped item and one for the chosen reward.
// With 3 parts, a capped lamp and a second-tier battery, the labels are "3 parts", "Lamp cap" and
// "Battery 2".
void TrackingManagerOrlun::AtUpgradeChosen(BasementInventoryItem itemToUpgrade, bool secondTier, int generatorParts,
                                           const std::vector<BasementInventoryItem>& cappedItems, bool pointBonus) {
  LogEvent("Settings", "Start over", std::to_string(generatorParts) + " parts");
  for (BasementInventoryItem item : cappedItems) LogEvent("Settings", "Start over", GetInventoryItemLabel(item) + " cap");
  // With a point bonus the item is not looked up at all, so its value does not matter and cannot
  // cause a throw for a missing label.
  LogEvent("Settings", "Start over",
           pointBonus ? std::string("Points reward") : GetInventoryItemLabel(itemToUpgrade) + (secondTier ? " 2" : " 1"));
}

}  // namespace Quenfold
