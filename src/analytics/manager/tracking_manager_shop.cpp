// The shop, purchase, balance, gift and rewarded-ad events of the default tracking manager.
#include <cmath>
#include <exception>

#include "account/user_manager.h"
#include "analytics/manager/tracking_manager.h"
#include "core/base/qf_behaviour.h"
#include "core/base/qf_model.h"
#include "core/config/config_main.h"
#include "core/config/config_manager.h"
#include "core/util/exceptions.h"
#include "core/util/invariant_text.h"
#include "core/util/kind_registry.h"
#include "core/util/logger.h"
#include "core/util/type_name.h"
#include "crosspromo/rewarded_ad_channel.h"
#include "economy/converters/currency_converter_logging_dictionary.h"
#include "economy/currencies_channel.h"
#include "economy/currency_package.h"
#include "economy/diamonds/diamonds_manager.h"
#include "economy/diamonds/free_diamonds_cooldown.h"
#include "economy/diamonds/diamonds_qf_module.h"
#include "economy/iap_channel.h"
#include "economy/iap_product.h"
#include "economy/icurrency_converter.h"
#include "economy/irewarded_ad_package.h"
#include "economy/ishop_manager.h"
#include "economy/magic/free_magic_cooldown.h"
#include "economy/magic/magic_manager.h"
#include "economy/packages/packages.h"
#include "economy/piggy_bank/piggy_bank_manager.h"
#include "economy/piggy_bank/piggy_bank_storage_base.h"
#include "economy/shop/convert_during_round_modal.h"
#include "economy/shop/shop_model.h"
#include "economy/shop_channel.h"
#include "economy/shop_type.h"
#include "leaderboards/leaderboard_channel.h"
#include "leaderboards/leaderboard_types.h"
#include "tournaments/manager/tournament_manager.h"
#include "tournaments/manager/tournament_tracking.h"
#include "ui/ftue_qf_module.h"
#include "ui/tutorial/after_practice_view_model.h"

namespace Quenfold {

namespace {

// The tracking name of a modal that hosts a currency info bubble; empty for another kind.
std::string InfoBubbleHostCategory(const QFBehaviour* modal) {
  // Exact types are tested by dynamic_cast, which also accepts derived classes, while the other
  // modals are matched by registered kind name, so those strings must stay equal to the names in
  // the registry. The first match wins.
  const auto is = [modal](const char* kind) { return KindRegistry<QFBehaviour>::Is(modal, kind); };
  if (dynamic_cast<const ConvertDuringRoundModal*>(modal) != nullptr) return "Convert diamonds during round";
  if (is("LeaderboardLoseModal") || is("LeaderboardLoseModalWithQuests")) return "Leaderboard with cooldown";
  if (dynamic_cast<const AfterPracticeViewModel*>(modal) != nullptr) return "FTUE";
  if (is("QuestsV2ViewModal") || is("QuestsV2ViewModel")) return "Quest";
  if (is("TournamentWinTransitionModalWithQuests")) return "Tournament won";
  if (is("TreeViewModel")) return "Tournament tree";
  if (is("WelcomeGiftModal")) return "Welcome gift";
  if (is("LeaderboardTournamentModal")) return "Leaderboard";
  if (is("LeaderboardTournamentRewardModalFirstPlace")) return "Reset leaderboard";
  return "";
}

// Just these three currencies have a label. The exception for the rest means that a new currency
// needs a case here before its info bubble can be logged.
std::string InfoBubbleCurrencyLabel(CurrencyName currency) {
  switch (currency) {
    case CurrencyName::Magic: return "Magic";
    case CurrencyName::Diamonds: return "Diamonds";
    case CurrencyName::PiggyBank: return "Piggy bank";
    default: break;
  }
  throw Exception(std::string("Currency ") + ToString(currency) + " not found in TranckingManager!");
}

// Returns null for a status without a text, among them the any that AtPurchaseStart stores when
// there is no user manager. The label builders turn null into an empty label, and AtPurchaseEnd
// then leaves out the event for the shop category.
const char* ShopTrackingStatusText(PayingStatus status) {
  switch (status) {
    case PayingStatus::nonPayer: return "non-payer";
    case PayingStatus::regular: return "regular";
    case PayingStatus::dolphin: return "dolphin";
    case PayingStatus::whale: return "whale";
    default: return nullptr;
  }
}

// An index past the end or an empty product slot counts as 0, so a label can be built for a
// package with no products.
int ShopTrackingQuantity(const CurrencyPackage& package, std::size_t index) {
  const auto& products = package.GetProducts();
  return index < products.size() && products[index] ? products[index]->GetQuantity() : 0;
}

// notValid is not in this list: a purchase that fails validation keeps the stored piggy bank
// number, while these three results move the tier up by one.
bool ShopTrackingFailed(PurchaseResult result) {
  return result == PurchaseResult::canceled || result == PurchaseResult::failed || result == PurchaseResult::skippedFlow;
}

}  // namespace

// GetShopCategory receives null when there is no shop manager or no last shop. The raw pointer is
// used within this one expression only, so a shared pointer returned by value stays alive until
// the call is over.
std::string TrackingManager::LastShopCategory() {
  return GetShopCategory(shopManager != nullptr ? shopManager->GetLastOpenedShop().get() : nullptr, false);
}

// Builds the paying status followed by one or two product quantities. A regular payer buying a
// package with 50 and 10 gets "regular 50 10", but in a narrowLoss shop, or with a single product,
// just "regular 50". The status is the one saved by AtPurchaseStart, so that call has to come
// first.
std::string TrackingManager::GetUserLabelInfoAtPurchasePackage(const QFIAP::ShopModel& shopModel,
                                                               const CurrencyPackage& package, PurchaseResult result) {
  if (package.GetCurrencyType() == CurrencyName::PiggyBank) return GetUserLabelInfoAtPurchasePiggyBank(shopModel, package, result);
  const bool single = shopModel.GetShopType().type == QFIAP::ShopType::Type::narrowLoss || package.GetProducts().size() < 2;
  const char* status = ShopTrackingStatusText(userStatusAtStartPurchase);
  if (status == nullptr) return "";
  std::string label = std::string(status) + " " + std::to_string(ShopTrackingQuantity(package, 0));
  if (!single) label += " " + std::to_string(ShopTrackingQuantity(package, 1));
  return label;
}

std::string TrackingManager::GetUserLabelInfoAtPurchasePiggyBank(const QFIAP::ShopModel& shopModel,
                                                                 const CurrencyPackage& package, PurchaseResult result) {
  int n = piggyBankManager != nullptr ? piggyBankManager->GetPiggyBankPurchaseNumber() : 0;
  // An attempt that did not go through is labelled one above the stored purchase number. With 2
  // stored purchases, a canceled one gives n = 3 and tier "3-4", while a successful one reported
  // with number 2 stays in tier "2".
  if (ShopTrackingFailed(result)) ++n;
  const std::string tier = n <= 2 ? std::to_string(n) : n <= 4 ? std::string("3-4") : std::string("5+");
  // The leaderboard reward shop gets the tier alone. This return comes before the status check, so
  // its label is filled even when the paying status has no text.
  if (shopModel.GetShopType() == QFIAP::ShopType::leaderboardRewardShop()) return "Tier " + tier;
  int amount = ShopTrackingQuantity(package, 0);
  // For success and notValid the quantity in the package counts. Every other result takes the
  // quantity currently held in the piggy bank storage, if there is a storage to ask.
  if (result != PurchaseResult::success && result != PurchaseResult::notValid && piggyBankManager != nullptr &&
      piggyBankManager->GetStorage() != nullptr) {
    amount = piggyBankManager->GetStorage()->PiggyBankQuantity();
  }
  std::string amountText = std::to_string(amount);
  ICurrencyConverter* converter = piggyBankManager != nullptr ? piggyBankManager->GetConverter() : nullptr;
  if (converter != nullptr) {
    // The converter's dictionary can replace the exact amount by a label chosen from amount and
    // paying status. Without an entry, the plain number stays.
    if (auto bucket = converter->GetLogDictionary().GetLabel(static_cast<float>(amount), userStatusAtStartPurchase)) {
      amountText = *bucket;
    }
  }
  const char* status = ShopTrackingStatusText(userStatusAtStartPurchase);
  if (status == nullptr) return "";
  return std::string(status) + " " + tier + " " + amountText;
}

// The leaderboardReward and currencyInfoShop types log nothing at all. A menuShop adds only to the
// "Sum" event, and other types log both their own category and the sum. The sum says "Open" even
// when loading failed; only the category event shows the difference.
void TrackingManager::AtShopOpened(const QFIAP::ShopModel& shop, bool loadFailed) {
  using Type = QFIAP::ShopType::Type;
  const Type type = shop.GetShopType().type;
  if (type == Type::leaderboardReward || type == Type::currencyInfoShop) return;
  if (type != Type::menuShop) {
    LogEvent(GetShopCategory(&shop, false), loadFailed ? "Shop load failed" : "Open", GetUserPayingStatus(shop));
  }
  LogEvent("Sum", "Shop", "Open");
}

// Closing has no "Sum" event, so a menuShop, which has no category event on opening either, is
// skipped here altogether.
void TrackingManager::AtShopClosed(const QFIAP::ShopModel& shop, bool loadFailed) {
  using Type = QFIAP::ShopType::Type;
  const Type type = shop.GetShopType().type;
  if (type == Type::menuShop || type == Type::leaderboardReward || type == Type::currencyInfoShop) return;
  LogEvent(GetShopCategory(&shop, false), loadFailed ? "Shop load failed closed" : "Close", GetUserPayingStatus(shop));
}

void TrackingManager::AtPurchaseStart(const CurrencyPackage* package) {
  // The cast of a null package gives null, so a start without a package logs no ad event but still
  // refreshes the saved status below.
  if (dynamic_cast<const IRewardedAdPackage*>(package) != nullptr) {
    LogEvent(LastShopCategory(), "Incentivized ad watch", GetUserPayingStatus());
  }
  // The status is saved now because the purchase itself may change it. AtPurchaseEnd builds its
  // label from this value, so the label tells what kind of payer the user was before buying.
  userStatusAtStartPurchase = userManager != nullptr ? userManager->UserPayingStatus() : PayingStatus::any;
}

// Turns one finished purchase into up to three events: one for the shop category, one for the
// overall sum and one for the order. Packages that are not store packages leave early and reach
// none of these.
void TrackingManager::AtPurchaseEnd(const CurrencyPackage* package, PurchaseResult result, const std::string* orderId) {
  if (package == nullptr) return;
  std::string category;
  std::string label;
  std::shared_ptr<QFIAP::ShopModel> shop = shopManager != nullptr ? shopManager->GetLastOpenedShop() : nullptr;
  if (shop != nullptr) {
    category = GetShopCategory(shop.get(), isWithMissout);
    label = GetUserLabelInfoAtPurchasePackage(*shop, *package, result);
  }
  // The category is only filled when a shop was found, so both being true also proves that shop is
  // not null. The later uses of shop depend on this and must stay behind the check.
  const bool both = !category.empty() && !label.empty();
  // Here only rewarded ads log, and skippedFlow counts as rewarded just like success. The event
  // goes out even if category or label is empty, since both is not consulted.
  if (!package->IsStorePackage()) {
    if (dynamic_cast<const IRewardedAdPackage*>(package) != nullptr &&
        (result == PurchaseResult::success || result == PurchaseResult::skippedFlow)) {
      LogEvent(category, "Incentivized ad rewarded", label);
    }
    return;
  }
  // The label is swapped after both was computed, so the package label still decides whether the
  // category event is sent, even though this shop reports the paying status instead.
  if (both && shop->GetShopType() == QFIAP::ShopType::keepMultiplierShop()) label = GetUserPayingStatus();
  const char* resultText = result == PurchaseResult::notValid  ? "Purchase validation fail"
                           : result == PurchaseResult::success ? "Purchase"
                                                               : "Purchase fail";
  if (both) {
    // For a piggy bank bought in the leaderboard reward shop the label holds just the tier, so the
    // quantity travels as the event value. All other purchases send 0 there.
    const bool piggyReward = shop->GetShopType().type == QFIAP::ShopType::Type::leaderboardReward &&
                             package->GetCurrencyType() == CurrencyName::PiggyBank;
    LogEvent(category, resultText, label, piggyReward ? ShopTrackingQuantity(*package, 0) : 0, nullptr);
  }
  // The sum is logged even when category or label is missing. The value is a whole number and
  // trunc drops the fraction, so a price of 4.99 is logged as 4.
  LogEvent("Sum", "Purchase", resultText, static_cast<std::int64_t>(std::trunc(package->GetPriceSku())), nullptr);
  const bool android = ConfigManager::ConfigMain().projectRuntimePlatform == ConfigMain::kAndroid;
  const bool hasOrder = orderId != nullptr && !orderId->empty();
  // On Android each success logs an order event, with an empty label if no order id came along. A
  // notValid result logs one on any platform, but only when there is an id to report.
  if ((android && result == PurchaseResult::success) || (result == PurchaseResult::notValid && hasOrder)) {
    LogEvent("Purchase", "Order", orderId != nullptr ? *orderId : std::string());
  }
}

// A drop is logged as use of magic, anything else as income by source. Going from 3 to 8 through
// the shop gives "Magic in", "Purchase", "5 magic"; going from 1 to 0 logs the use and also the
// reach-zero action.
void TrackingManager::AtMagicQuantityUpdate(int oldValue, int newValue, CurrencyUpdateSource source) {
  using Source = CurrencyUpdateSource;
  if (source == Source::DXL) return;
  const int difference = newValue - oldValue;
  if (difference < 0) {
    if (newValue == 0) LogEvent("Sum", "Game", GetReachZeroCurrencyAction(CurrencyName::Magic));
    LogEvent("Sum", "Game", "Magic");
    // Clearing a cooldown keeps this label and skips the FTUE event. Other uses are labelled with
    // the tournament position.
    std::string label = "Cooldown";
    if (source != Source::ClearCooldown) {
      if (IsFTUEGame()) LogEvent("FTUE", "Magic", GetFTUEGameNumberLabel());
      label = GetTournamentTrackingLabel(0, false);
    }
    LogEvent("Magic", "Magic", label);
    if (afterMagicHint) {
      auto* knockout = dynamic_cast<TournamentManager*>(tournamentManager);
      // Practice is reported only if the manager really is a TournamentManager outside a
      // tournament round. With no manager, or one of another type, the cast gives null and the
      // tournament label is used.
      const bool practice = knockout != nullptr && !knockout->IsInTournamentRound();
      LogEvent("Magic", "Magic after hint", practice ? "Practice" : GetTournamentTrackingLabel(0, false));
    }
    // The flag belongs to the round in progress, which is the last in the list. The empty check is
    // required because back() on an empty vector is undefined. The quest tracking tests the same
    // field of RoundTracking for its "Win magic round" condition.
    if (tournamentTracking && !tournamentTracking->rounds.empty()) tournamentTracking->rounds.back().usedMagic = true;
  } else {
    // An action left empty means that no income event is sent. That happens for sources without a
    // case, for an FTUE reward while ftue_v2_enabled is off, and for a leaderboard reward without
    // a types manager.
    std::string action;
    switch (source) {
      case Source::Shop: action = "Purchase"; break;
      case Source::StartingAmount: action = "FTUE"; break;
      case Source::FTUEReward: {
        FtueQFModule* ftue = nullptr;
        if (QFModel::TryGetQFModule(ftue) && ftue != nullptr && ftue->ftue_v2_enabled.AsBool()) action = "FTUE";
        break;
      }
      case Source::LeaderboardReward:
        if (ldbTypesManager != nullptr) {
          action = LeaderboardTypes::IsHOFType(ldbTypesManager->GetCurrentLeaderboardType()) ? "Hall of Fame" : "Leaderboard";
        }
        break;
      default: break;
    }
    if (!action.empty()) LogEvent("Magic in", action, std::to_string(difference) + " magic");
  }
  // Follows both branches and asks the manager for the available amount instead of using newValue,
  // so it also depends on the manager's state at the time the event arrives.
  if (magicManager != nullptr && magicManager->GetAvailableCurrency() == 0) {
    LogEvent("Magic", GetReachZeroCurrencyAction(CurrencyName::Magic),
             source == Source::ClearCooldown ? std::string("Cooldown") : GetTournamentTrackingLabel(0, false));
  }
}

// The lambdas capture this, and this is also the owner key on the bus, so the listeners have to be
// removed before the manager is destroyed.
void TrackingManager::AttachPurchaseListeners() {
  IEventBus& bus = EventBus::Instance();
  bus.AddListener<ShopChannel::ShopModalOpened>(this, [this](ShopChannel::ShopModalOpened& e) {
    if (e.shopModel) AtShopOpened(*e.shopModel, e.loadFailed);
  });
  bus.AddListener<ShopChannel::ShopModalFinished>(this, [this](ShopChannel::ShopModalFinished& e) {
    if (e.shopModel) AtShopClosed(*e.shopModel, e.loadFailed);
  });
  bus.AddListener<IAPChannel::PurchaseStart>(this, [this](IAPChannel::PurchaseStart& e) { AtPurchaseStart(e.package); });
  bus.AddListener<IAPChannel::PurchaseEnd>(this, [this](IAPChannel::PurchaseEnd& e) {
    // The order id is passed as a pointer into the response of the event, so AtPurchaseEnd may use
    // it during the call but must not keep it. No response means null.
    AtPurchaseEnd(e.package, e.result, e.response ? &e.response->orderId : nullptr);
  });
  bus.AddListener<CurrenciesChannel::CurrencyQuantityHasBeenUpdated<Currency::Magic>>(
      this, [this](CurrenciesChannel::CurrencyQuantityHasBeenUpdated<Currency::Magic>& e) {
        AtMagicQuantityUpdate(e.oldValue, e.newValue, e.source);
      });
}

void TrackingManager::AttachGiftListeners() {
  IEventBus& bus = EventBus::Instance();
  using Gift = ShopChannel::GiftModalClaimed::GiftType;
  bus.AddListener<ShopChannel::GiftModalOpened>(this, [this](ShopChannel::GiftModalOpened& e) {
    // Only the update gift is logged on opening here. The welcome gift reports its opening through
    // WelcomeGiftModalOpened, which also knows the source.
    if (e.giftType == Gift::Update) LogEvent("Settings", "Update gift", "Open");
  });
  bus.AddListener<ShopChannel::GiftModalClaimed>(this, [this](ShopChannel::GiftModalClaimed& e) {
    if (e.giftType == Gift::Welcome) LogEvent("FTUE", "Welcome gift", "Claim");
    if (e.giftType == Gift::Update) LogEvent("Settings", "Update gift", "Claim");
  });
  bus.AddListener<ShopChannel::WelcomeGiftAvailable>(
      this, [this](ShopChannel::WelcomeGiftAvailable&) { LogEvent("FTUE", "Welcome gift", "Available"); });
  bus.AddListener<ShopChannel::WelcomeGiftModalOpened>(this, [this](ShopChannel::WelcomeGiftModalOpened& e) {
    using Source = ShopChannel::WelcomeGiftModalOpened::Source;
    // Each case returns, so the throw below is reached only by a source that has no case. A new
    // source has to be added here.
    switch (e.source) {
      case Source::Icon: LogEvent("FTUE", "Welcome gift", "Open icon"); return;
      case Source::Automatically: LogEvent("FTUE", "Welcome gift", "Open automatically"); return;
      case Source::GiveUp: LogEvent("FTUE", "Welcome gift", "Open give up"); return;
    }
    throw NotImplementedException("Welcome gift source " + std::to_string(static_cast<int>(e.source)));
  });
  bus.AddListener<ShopChannel::WelcomeGiftAvailableInNewGameShop>(
      this, [this](ShopChannel::WelcomeGiftAvailableInNewGameShop&) { LogEvent("FTUE", "Welcome gift", "Give up"); });
  bus.AddListener<ShopChannel::WelcomePackageAvailable>(
      this, [this](ShopChannel::WelcomePackageAvailable&) { LogEvent("Welcome shop", "Available", GetUserPayingStatus()); });
}

// Entry point for the whole group: it attaches the purchase and gift listeners too, so a caller
// needs just this one method.
void TrackingManager::AttachShopListeners() {
  AttachPurchaseListeners();
  AttachGiftListeners();
  IEventBus& bus = EventBus::Instance();
  bus.AddListener<CurrenciesChannel::CurrencyQuantityHasBeenUpdated<Currency::Diamonds>>(
      this, [this](CurrenciesChannel::CurrencyQuantityHasBeenUpdated<Currency::Diamonds>& e) {
        // Diamonds are followed only when they clear a cooldown. Conversions to magic have their
        // own listener below, and other changes of the quantity are not logged by this one.
        if (e.source != CurrencyUpdateSource::ClearCooldown || diamondsManager == nullptr) return;
        LogEvent("Magic", "Diamonds", "Cooldown");
        DiamondsQFModule* module = nullptr;
        // "Reach 0" does not need an exact zero: it is logged once the rest is below
        // cooldownQuantity. With a quantity of 10, having 9 left counts and having 10 left does
        // not.
        if (QFModel::TryGetQFModule(module) && module != nullptr &&
            diamondsManager->GetAvailableCurrency() < module->cooldownQuantity.AsInt()) {
          LogEvent("Magic", "Reach 0 diamonds", "Cooldown");
        }
      });
  bus.AddListener<CurrenciesChannel::CurrencyWasConverted<Currency::Diamonds, Currency::Magic>>(
      this, [this](CurrenciesChannel::CurrencyWasConverted<Currency::Diamonds, Currency::Magic>& e) {
        const std::string category = LastShopCategory();
        std::string amount = std::to_string(e.toQuantity);
        if (e.logDict != nullptr) {
          // The amount is grouped by the dictionary if the event brings one that has a matching
          // entry; otherwise the exact quantity goes into the action text.
          if (auto bucket = e.logDict->GetLabel(static_cast<float>(e.toQuantity))) amount = *bucket;
        }
        LogEvent(category, GetConversionActionLabel(amount, CurrencyName::Magic), GetUserPayingStatus());
        if (diamondsManager == nullptr || diamondsToMagic == nullptr) return;
        // Decided by whether the remaining diamonds still pay for one more conversion. A rest too
        // small for that is logged as "Reach 0 diamonds" even if it is above zero.
        const bool canGoOn = diamondsToMagic->CanConvertAtLeastOne(diamondsManager->GetAvailableCurrency());
        LogEvent(category, canGoOn ? "Incomplete convert" : "Reach 0 diamonds", GetUserPayingStatus());
      });
  // This modal has its own events and does not pass through AtShopOpened, so it adds nothing to
  // the "Sum" count of opened shops.
  bus.AddListener<ShopChannel::ConvertDuringRoundOpened>(this, [this](ShopChannel::ConvertDuringRoundOpened& e) {
    LogEvent(GetShopCategory(e.shopModel.get(), false), "Open", GetUserPayingStatus());
  });
  bus.AddListener<ShopChannel::ConvertDuringRoundFinished>(this, [this](ShopChannel::ConvertDuringRoundFinished& e) {
    LogEvent(GetShopCategory(e.shopModel.get(), false), "Close", GetUserPayingStatus());
  });
  bus.AddListener<CurrenciesChannel::RewardWasClaimed<FreeMagicCooldown>>(
      this, [this](CurrenciesChannel::RewardWasClaimed<FreeMagicCooldown>&) {
        LogEvent(LastShopCategory(), "Daily free", GetUserPayingStatus());
      });
  bus.AddListener<CurrenciesChannel::RewardWasClaimed<FreeDiamondsCooldown>>(
      this, [this](CurrenciesChannel::RewardWasClaimed<FreeDiamondsCooldown>&) {
        LogEvent(LastShopCategory(), "Daily free", GetUserPayingStatus());
      });
  bus.AddListener<ShopChannel::ShopHelpBubbleOpened>(this, [this](ShopChannel::ShopHelpBubbleOpened& e) {
    LogEvent(GetShopCategory(e.shopModel.get(), false), "Help", "Help bubble");
  });
  // A bubble of a currency without a label raises; one in an unknown modal is only logged.
  bus.AddListener<ShopChannel::CurrencyInfoBubbleOpened>(this, [this](ShopChannel::CurrencyInfoBubbleOpened& e) {
    // A shop model takes precedence over another modal, and an event with neither is ignored. The
    // currency label is built last, so a bubble in an unknown modal returns before a currency
    // without a label can throw.
    std::string category;
    if (e.shopModel) {
      category = GetShopCategory(e.shopModel.get(), false);
    } else if (e.otherModal == nullptr) {
      return;
    } else {
      category = InfoBubbleHostCategory(e.otherModal);
      if (category.empty()) {
        Logger::Error("Info Bubble Opened in unknown modal: " + ShortTypeName(typeid(*e.otherModal)));
        return;
      }
    }
    LogEvent(category, "Help bubble", InfoBubbleCurrencyLabel(e.currencyName));
  });
  bus.AddListener<RewardedAdChannel::WatchButtonVisible>(this, [this](RewardedAdChannel::WatchButtonVisible&) {
    LogEvent(LastShopCategory(), "Incentivized ad available", GetUserPayingStatus());
  });
  bus.AddListener<RewardedAdChannel::RewardedAdLimitReached>(this, [this](RewardedAdChannel::RewardedAdLimitReached& e) {
    // Every limit type other than Session is reported as daily.
    const char* limit = e.limitType == RewardedAdLimitType::Session ? "session" : "daily";
    LogEvent(LastShopCategory(), std::string("Incentivized ad ") + limit + " limit", GetUserPayingStatus());
  });
  // AtShopOpened and AtShopClosed skip the leaderboardReward type; these two events log the reward
  // under a fixed category that needs no shop model.
  bus.AddListener<LeaderboardChannel::LeaderboardRewardOpened>(this, [this](LeaderboardChannel::LeaderboardRewardOpened&) {
    LogEvent("Reset leaderboard", "Open", GetUserPayingStatus());
  });
  bus.AddListener<LeaderboardChannel::LeaderboardRewardClosed>(this, [this](LeaderboardChannel::LeaderboardRewardClosed&) {
    LogEvent("Reset leaderboard", "Close", GetUserPayingStatus());
  });
}

}  // namespace Quenfold
