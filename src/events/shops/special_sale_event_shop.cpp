/*
 * Runs the special sale shops: one for Orlun and two for Sedrin, which show a sale catalogue with
 * a line about the sale's end or the packages left. Each shop takes the events manager from a
 * sticky announcement, reads the active event from it and follows that event's countdown through
 * SaleCountdownListeners. The Orlun shop also asks the server for fresh events before it sells a
 * limited sale, and becomes the default shop if that sale is no longer open to the player. The
 * registration at the end picks the shop for the running game when the template is built.
 */
#include "events/shops/special_sale_event_shop.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>

#include "account/user_manager.h"
#include "core/app/launch.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/config/config_main.h"
#include "core/config/config_manager.h"
#include "core/time/smarter_countdown.h"
#include "core/time/timestamp_manager.h"
#include "economy/currency_package.h"
#include "economy/currency_texts.h"
#include "economy/iap_channel.h"
#include "economy/shop/magic_shop_modal.h"
#include "economy/shop/shop_model.h"
#include "events/cards/dashboard_event_modal.h"
#include "events/dashboard_event.h"
#include "events/dashboard_events_bundles.h"
#include "events/dashboard_events_channel.h"
#include "events/dashboard_events_manager.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/core/slot_channel.h"
#include "navigation/screens/screen_art.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace Quenfold {

namespace {

using SaleShopManagerAnnouncement = StickyChannel::ProviderRequestAsync<DashboardEventsManager>;

// Without a user manager the player counts as a non-payer, so the Orlun shop can still build its
// model.
PayingStatus SaleShopPayingStatus() {
  return UserManager::HasInstance() ? UserManager::Instance().UserPayingStatus() : PayingStatus::nonPayer;
}

std::int64_t SaleShopServerTime() {
  return TimestampManager::HasInstance() ? TimestampManager::Instance().GetServerTimestamp() : 0;
}

bool IsSaleShopEvent(const DashboardEvent* event) {
  return event != nullptr && (event->functionalityBundle == DashboardEventsBundles::SPECIAL_SALE ||
                              event->functionalityBundle == DashboardEventsBundles::SPECIAL_SALE_LIMITED);
}

// The manager hands out its events read-only; the shop reports sales of the one it shows.
DashboardEvent* SaleShopActiveEvent(DashboardEventsManager* manager) {
  return manager != nullptr ? const_cast<DashboardEvent*>(manager->GetActiveEvent()) : nullptr;
}

}  // namespace

// A named functor rather than a lambda, so that Drop can find it again by type inside the
// std::function. The weak token turns the call into a no-op once the owner has let go of its
// token.
struct SaleCountdownListeners::Step {
  std::weak_ptr<int> token;
  std::function<void(SmarterCountdown&)> call;
  void operator()(SmarterCountdown& countdown) const {
    if (!token.expired()) call(countdown);
  }
};

// Works as Step does, but narrows the countdown's status to whether it has finished.
struct SaleCountdownListeners::Status {
  std::weak_ptr<int> token;
  std::function<void(bool)> call;
  void operator()(SmarterCountdown::Status status) const {
    if (!token.expired()) call(status == SmarterCountdown::Status::Finished);
  }
};

SaleCountdownListeners::~SaleCountdownListeners() { Drop(); }

void SaleCountdownListeners::Listen(DashboardEvent* event, DashboardEventsManager* manager,
                                    std::function<void(SmarterCountdown&)> onStep, std::function<void(bool)> onStatus) {
  // One object follows one countdown at a time, so the earlier listeners go before new ones are
  // added.
  Drop();
  if (event == nullptr || event->countdown == nullptr) return;
  // The number is never read; the token matters only for its identity and for how long it lives.
  token_ = std::make_shared<int>(0);
  event_ = event;
  manager_ = manager;
  if (onStep) event->countdown->StepChanged.push_back(Step{token_, std::move(onStep)});
  if (onStatus) event->countdown->StatusChanged.push_back(Status{token_, std::move(onStatus)});
}

// Moves the token into a local, which keeps it alive while the lists are searched and lets it
// expire on return. Listeners that could not be removed then fall silent by themselves. The fields
// are emptied first, so a second call finds no token and returns.
void SaleCountdownListeners::Drop() {
  const std::shared_ptr<int> token = std::move(token_);
  DashboardEvent* event = std::exchange(event_, nullptr);
  DashboardEventsManager* manager = std::exchange(manager_, nullptr);
  // An event the manager no longer shows may be freed already; the silent listeners go with it.
  if (token == nullptr || manager == nullptr || SaleShopActiveEvent(manager) != event || event->countdown == nullptr) return;
  // Reached only when the stored pointer equals the active event; the condition above compares the
  // addresses before it reads anything through the pointer.
  auto& steps = event->countdown->StepChanged;
  steps.erase(std::remove_if(steps.begin(), steps.end(),
                             [&token](const std::function<void(SmarterCountdown&)>& listener) {
                               // The target is null for a listener of another type, and the token
                               // comparison spares the Step of another shop, so only this object's
                               // own entry is erased.
                               const auto* mine = listener.target<Step>();
                               return mine != nullptr && mine->token.lock() == token;
                             }),
              steps.end());
  auto& statuses = event->countdown->StatusChanged;
  statuses.erase(std::remove_if(statuses.begin(), statuses.end(),
                                [&token](const std::function<void(SmarterCountdown::Status)>& listener) {
                                  const auto* mine = listener.target<Status>();
                                  return mine != nullptr && mine->token.lock() == token;
                                }),
                 statuses.end());
}

// ---- The Orlun sale shop ----

SpecialSaleEventShop::~SpecialSaleEventShop() = default;

void SpecialSaleEventShop::InitShop() {
  model = std::make_shared<QFIAP::ShopModel>(QFIAP::ShopType::specialSaleEventShop(), OfferType::none, SaleShopPayingStatus(),
                                             std::nullopt, orderDescForDolphin);
  EventBus::Instance().AddListener<SaleShopManagerAnnouncement>(this, [this](SaleShopManagerAnnouncement& e) {
    dashboardEventsManager = e.Instance();
    dashboardEvent = SaleShopActiveEvent(dashboardEventsManager);
  });
  // The timer strip stays hidden until SetEventTimer has an event to tell about.
  ShowTimer(false);
}

bool SpecialSaleEventShop::IsLimitedSale() const {
  return dashboardEvent != nullptr && dashboardEvent->functionalityBundle == DashboardEventsBundles::SPECIAL_SALE_LIMITED;
}

void SpecialSaleEventShop::ShowTimer(bool shown) {
  if (platform::SceneObject* holder = eventTimerHolder.Get()) holder->SetActive(shown);
}

void SpecialSaleEventShop::AfterModalShowIsDone() {
  ShopModal::AfterModalShowIsDone();
  // Fetched again because the list may have been refreshed, and the earlier event freed, since the
  // manager was announced.
  dashboardEvent = SaleShopActiveEvent(dashboardEventsManager);
  if (!IsLimitedSale()) {
    SetEventTimer();
    FillProductList();
    return;
  }
  // The stock shown must be the server's: the products wait for the refreshed list.
  if (!hasNoInternetFallbackAttached) {
    // The flag keeps a second run of this step from attaching another fallback view.
    hasNoInternetFallbackAttached = true;
    EventBus::Instance().Publish(
        SlotChannel::AttachPrefab(kFeature, "FallbackListViewPrefab", kListSlot, nullptr, GetSceneObject(), false));
  }
  // The listener goes in before the request is published, so an answer given during the publish is
  // not missed.
  EventBus::Instance().AddListener<DashboardEventsChannel::UpdatedEventsFromServer>(
      this, [this](DashboardEventsChannel::UpdatedEventsFromServer& e) { AtEventsRefreshed(e.manager); });
  EventBus::Instance().Publish(DashboardEventsChannel::UpdateEventsDataFromServer(false));
}

void SpecialSaleEventShop::AtEventsRefreshed(DashboardEventsManager* manager) {
  // Done before the event pointer is replaced, because the listeners belong to the event shown
  // until now.
  countdownListeners_.Drop();
  // The manager the shop was given is the one whose event it sells, as for the event cards.
  if (dashboardEventsManager == nullptr) dashboardEventsManager = manager;
  dashboardEvent = SaleShopActiveEvent(dashboardEventsManager);
  // IsLimitedSale is true only for a non-null event, so the read after it needs no check of its
  // own. No event, another kind of event or one the player has completed leads to the default
  // shop.
  if (IsLimitedSale() && !dashboardEvent->eventCompletedByUser) {
    SetEventTimer();
    FillProductList();
    return;
  }
  TurnIntoDefaultShop();
}

void SpecialSaleEventShop::TurnIntoDefaultShop() {
  // The sale model is replaced before the opened event is sent and the products are filled, so
  // both steps follow the switch to the default shop.
  model = std::make_shared<QFIAP::ShopModel>(QFIAP::ShopType::defaultShop(), OfferType::none, SaleShopPayingStatus(),
                                             std::nullopt, orderDescForDolphin);
  if (platform::Text* title = titleRibbonText.Get()) CurrencyTexts::SetLocalizedText(title, kShopTitleKey, "Shop");
  SendShopModalOpenedEvent();
  FillProductList();
  ShowTimer(false);
}

// Shows one of two texts: the number of packages left for a limited sale, or a running countdown
// for the ordinary one. With no manager or no sale event the strip is hidden.
void SpecialSaleEventShop::SetEventTimer() {
  countdownListeners_.Drop();
  if (dashboardEventsManager == nullptr || !IsSaleShopEvent(dashboardEvent)) {
    ShowTimer(false);
    return;
  }
  ShowTimer(true);
  if (dashboardEvent->functionalityBundle == DashboardEventsBundles::SPECIAL_SALE_LIMITED) {
    // Written once from the event's current stock; the number changes only when this method runs
    // again, as it does after a server refresh.
    DashboardEventModal::WriteText(
        eventTimer.Get(), DashboardEventModal::LocalizedText(
                              kPackagesLeftKey, {{"number", std::to_string(dashboardEvent->currentLimitedItems)}}));
    return;
  }
  if (dashboardEvent->countdown == nullptr) return;
  // The callbacks sit on the event's countdown, not on the shop, so they reach the shop through a
  // handle and check it at each call instead of capturing this.
  const platform::Handle<SpecialSaleEventShop> self(this);
  countdownListeners_.Listen(
      dashboardEvent, dashboardEventsManager,
      [self](SmarterCountdown& countdown) {
        if (SpecialSaleEventShop* shop = self.Get()) {
          DashboardEventModal::WriteText(
              shop->eventTimer.Get(),
              DashboardEventModal::LocalizedText(kEndsInKey, {{"countdown", DashboardEventModal::CountdownText(countdown)}}));
        }
      },
      [self](bool finished) {
        SpecialSaleEventShop* shop = self.Get();
        // The end of the countdown hides the strip only; the products on show are left as they
        // are.
        if (shop != nullptr && finished) shop->ShowTimer(false);
      });
  // The listener writes at the next step of the countdown, so the first text is set here to avoid
  // an empty strip until then.
  DashboardEventModal::WriteText(
      eventTimer.Get(),
      DashboardEventModal::LocalizedText(kEndsInKey, {{"countdown", DashboardEventModal::CountdownText(*dashboardEvent->countdown)}}));
}

// Only a sold package of the sale's own stock is reported; a receipt the store could not check
// sold nothing.
void SpecialSaleEventShop::AtPurchaseEnd(IAPChannel& message) {
  // The base class handles the purchase first, whatever its result; the checks below only decide
  // whether the sale's stock is reported too.
  DefaultShop_ORL1::AtPurchaseEnd(message);
  auto& e = static_cast<IAPChannel::PurchaseEnd&>(message);
  if (e.result != PurchaseResult::success || e.package == nullptr) return;
  if (!e.package->HasTag(CurrencyPackage::TagType::SpecialSale)) return;
  // An event without limited stock has nothing to count down, so its sales are not reported.
  if (dashboardEvent == nullptr || !dashboardEvent->limitedItems) return;
  EventBus::Instance().Publish(DashboardEventsChannel::UpdateEventLimitedItems(dashboardEvent));
}

void SpecialSaleEventShop::OnDestroy() {
  DefaultShop_ORL1::OnDestroy();
  countdownListeners_.Drop();
}

// ---- The Sedrin sale shops ----

SpecialSaleEventShop_SDR1::~SpecialSaleEventShop_SDR1() = default;

void SpecialSaleEventShop_SDR1::InitShopOfType(QFIAP::ShopType::Type type) {
  // Unlike the Orlun shop, which falls back to a non-payer, this one creates no model until a user
  // manager exists.
  if (!UserManager::HasInstance()) return;
  model = std::make_shared<QFIAP::ShopModel>(GetShopTypeObjectForShopType(type), OfferType::none, SaleShopPayingStatus(),
                                             std::nullopt, orderDescForDolphin);
}

void SpecialSaleEventShop_SDR1::InitShop() { InitShopOfType(QFIAP::ShopType::Type::specialSaleEventShop); }

// Differs from its base class only in the catalogue it asks for; the timer and the list prefab are
// inherited.
void SpecialSaleEventZeroShop_SDR1::InitShop() { InitShopOfType(QFIAP::ShopType::Type::specialSaleEventZeroShop); }

void SpecialSaleEventShop_SDR1::InitShopModel() {
  ShopModal::InitShopModel();
  // InitShop is virtual, so the zero shop gets its own catalogue through this same call.
  InitShop();
}

void SpecialSaleEventShop_SDR1::AtModalAttach(Events::ModalChannel::AtModalAttach& e) {
  ShopModal::AtModalAttach(e);
  EventBus::Instance().AddListener<SaleShopManagerAnnouncement>(this, [this](SaleShopManagerAnnouncement& announced) {
    dashboardEventsManager = announced.Instance();
    dashboardEvent = SaleShopActiveEvent(dashboardEventsManager);
    // Run at each announcement, so a shop attached before the manager exists gets its countdown
    // line once the manager appears.
    SetEventTimer();
  });
}

void SpecialSaleEventShop_SDR1::AfterModalShowIsDone() {
  ShopModal::AfterModalShowIsDone();
  // The products are filled at once, without the server refresh that the Orlun shop waits for in a
  // limited sale.
  FillProductList();
}

void SpecialSaleEventShop_SDR1::SetEventTimer() {
  countdownListeners_.Drop();
  platform::Text* line = eventTimerText.Get();
  // Cleared first, so a format chosen for an earlier event cannot remain when this call finds
  // nothing to show.
  timeFormatKey.clear();
  if (dashboardEventsManager == nullptr || dashboardEvent == nullptr || dashboardEvent->countdown == nullptr ||
      line == nullptr) {
    if (line != nullptr) line->GetSceneObject()->SetActive(false);
    return;
  }
  // Only an event about to start or already running has a countdown text. In any other state the
  // line is hidden and the method returns before it adds a listener.
  switch (dashboardEvent->GetCurrentStatus(SaleShopServerTime())) {
    case DashboardEvent::Status::PreEvent: timeFormatKey = DashboardEventModal::kPreCountdownKey; break;
    case DashboardEvent::Status::Active: timeFormatKey = DashboardEventModal::kActiveCountdownKey; break;
    default: line->GetSceneObject()->SetActive(false); return;
  }
  line->GetSceneObject()->SetActive(true);
  const platform::Handle<SpecialSaleEventShop_SDR1> self(this);
  // No status callback is passed, since UpdateTimerText blanks the line itself near the end.
  countdownListeners_.Listen(
      dashboardEvent, dashboardEventsManager,
      [self](SmarterCountdown& countdown) {
        if (SpecialSaleEventShop_SDR1* shop = self.Get()) shop->UpdateTimerText(countdown);
      },
      nullptr);
  UpdateTimerText(*dashboardEvent->countdown);
}

void SpecialSaleEventShop_SDR1::UpdateTimerText(SmarterCountdown& countdown) {
  platform::Text* line = eventTimerText.Get();
  if (line == nullptr) return;
  // The last second would read "0s": the line goes blank instead.
  if (countdown.GetCurrentTime() <= 1) {
    // A time of 2 still shows the countdown, while 1 and below leave the line empty but active.
    line->SetText("");
    return;
  }
  // The event name is filled in for the ordinary sale only; another bundle gets an empty name in
  // the same text.
  const bool sale = dashboardEvent != nullptr && dashboardEvent->functionalityBundle == DashboardEventsBundles::SPECIAL_SALE;
  const std::string name = sale ? DashboardEventModal::LocalizedText(kSaleNameKey) : std::string();
  line->SetText(DashboardEventModal::LocalizedText(
      timeFormatKey, {{"event_name", name}, {"countdown", DashboardEventModal::CountdownText(countdown)}}));
}

void SpecialSaleEventShop_SDR1::OnDestroy() {
  ShopModal::OnDestroy();
  countdownListeners_.Drop();
}

// ---- Templates ----

namespace {

constexpr LocalizationKey kSaleTitle = "SHOP_MAGIC_SALE_TITLE";
constexpr LocalizationKey kSedrinSaleTitle = "SHOP_DIAMONDS_TITLE";

// The variants share one configuration, so the Sedrin variant says so itself when it launches.
bool sedrinSaleShopsLaunched = false;
// Sets the flag when the Sedrin variant launches, which is later than this static registration.
const VariantAdditionRegistration sedrinSaleShopsAddition{"sedrin", [](Launch&) { sedrinSaleShopsLaunched = true; }};

bool SedrinBuild() {
  // Either sign is enough: the launched variant or the project code in the configuration.
  return sedrinSaleShopsLaunched || ConfigManager::ConfigMain().projectCode == ProjectList::ProjectCode::SDR1;
}

// The line under the title ribbon that tells the sale's end or the packages left.
platform::Text* SaleTimerLine(platform::SceneObject* content, platform::SceneObject*& holderOut) {
  platform::SceneObject* panel = content->Find("Frame/Panel");
  // A frame without the expected panel still gets its strip, placed on the content itself.
  if (panel == nullptr) panel = content;
  // A red strip along the ribbon's lower edge, under the title.
  platform::SceneObject* holder =
      ScreenArt::Box("EventTimerHolder", panel, {560.0f, 38.0f}, platform::Color::FromBytes(200, 52, 48));
  auto* rect = platform::RectTransform::Of(holder);
  // Both anchors sit at the middle of the top edge, so the strip keeps its 560 by 38 size whatever
  // the panel measures, and the offset below counts from that point.
  rect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
  rect->SetAnchoredPosition({40.0f, -128.0f});
  platform::Text* text = ScreenArt::Label("EventTimer", holder, "", 28, ScreenArt::kCream, true);
  // A long translation shrinks from size 28 down to 16 to fit the strip.
  text->SetBestFitSizes(16, 28);
  text->SetBestFit(true);
  holderOut = holder;
  return text;
}

platform::SceneObject* BuildOrlunSaleShop(platform::SceneObject* parent) {
  ShopModal* modal = nullptr;
  platform::SceneObject* content = ShopTemplates::BuildOrlunShopFrame(
      parent, SpecialSaleEventShop::kResourceSlug, kSaleTitle, "Magic sale", modal,
      [](platform::SceneObject* at) -> ShopModal* { return at->AddComponent<SpecialSaleEventShop>(); });
  // The cast relies on the maker passed above, which adds exactly this component.
  auto* shop = static_cast<SpecialSaleEventShop*>(modal);
  platform::SceneObject* holder = nullptr;
  shop->eventTimer = SaleTimerLine(content, holder);
  shop->eventTimerHolder = holder;
  // The title may be absent; its handle then stays empty and TurnIntoDefaultShop leaves the title
  // alone.
  if (platform::SceneObject* title = content->Find(std::string("Frame/Panel/") + ShopModal::kTitlePath)) {
    shop->titleRibbonText = title->GetComponent<platform::Text>();
  }
  holder->SetActive(false);
  return content;
}

// The Sedrin shops sell diamonds: the sale wears the diamond shop's look, its countdown under the title.
template <class Shop>
platform::SceneObject* BuildSedrinSaleShop(platform::SceneObject* parent, const char* name) {
  ShopModal* modal = nullptr;
  platform::SceneObject* content = ShopTemplates::BuildOrlunShopFrame(
      parent, name, kSedrinSaleTitle, "Diamond shop", modal,
      [](platform::SceneObject* at) -> ShopModal* { return at->AddComponent<Shop>(); }, true);
  platform::SceneObject* holder = nullptr;
  // The cast matches the component added by the maker above, so Shop has to be a ShopModal with an
  // eventTimerText field, as both Sedrin shops are.
  static_cast<Shop*>(modal)->eventTimerText = SaleTimerLine(content, holder);
  return content;
}

[[maybe_unused]] const bool specialSaleEventShopRegistered = [] {
  RuntimeFeatureBundle& bundle = *RuntimeFeatureBundle::InBuild();
  // Which shop the sale opens is the game's: the Sedrin shops show the event's countdown line.
  bundle.AddTemplate(ShopModal::kFeature, "default", SpecialSaleEventShop::kResourceSlug, [](platform::SceneObject* parent) {
    // The game is asked for when the template is built, not when it is registered: this
    // registration runs during static initialisation, before the Sedrin variant has launched and
    // set its flag.
    return SedrinBuild() ? BuildSedrinSaleShop<SpecialSaleEventShop_SDR1>(parent, SpecialSaleEventShop::kResourceSlug)
                         : BuildOrlunSaleShop(parent);
  });
  MagicShopModal::SetSaleZeroShopBuilder([](platform::SceneObject* parent) -> platform::SceneObject* {
    // Only a Sedrin build has a zero shop; elsewhere the builder returns null and creates no scene
    // object.
    if (!SedrinBuild()) return nullptr;
    return BuildSedrinSaleShop<SpecialSaleEventZeroShop_SDR1>(parent, "SpecialSaleEventZeroShop");
  });
  return true;
}();

}  // namespace

}  // namespace Quenfold
