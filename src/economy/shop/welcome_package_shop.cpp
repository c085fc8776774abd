/*
 * Drives the welcome offer modal, from its node tree to the end of a purchase. Build makes the
 * tree and puts the shop on the content and the view on the body below it. Once the modal is
 * shown, the shop hands its model to the view, which fills in price and quantity and asks over the
 * event bus whether the packages are ready. A press on the buy button publishes a purchase start;
 * both shop and view then act on the purchase end. The view finds its nodes by name, so the names
 * in Build and the paths in the view must agree.
 */
#include "economy/shop/welcome_package_shop.h"

#include <exception>
#include <optional>
#include <string>

#include "account/user_manager.h"
#include "core/bus/event_bus.h"
#include "core/util/exceptions.h"
#include "core/util/logger.h"
#include "economy/currency.h"
#include "economy/currency_package.h"
#include "economy/currency_texts.h"
#include "economy/shop_channel.h"
#include "economy/shop/shop_model.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/screens/screen_art.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace Quenfold {

using platform::SceneObject;

// DiamondShopManager asks WelcomeShopFlag directly, so these forwards must keep no state of their
// own, or the two would disagree.
bool WelcomePackageShop::CanShowWelcomeShop() { return WelcomeShopFlag::CanShow(); }

bool WelcomePackageShop::WasWelcomeShopModalShown() { return WelcomeShopFlag::WasShown(); }

void WelcomePackageShop::SetWelcomeShopModalShown(bool shown) { WelcomeShopFlag::SetShown(shown); }

// Runs the base first, because the model it may leave behind is replaced here by the welcome one.
// Without a user manager the player counts as a non-payer, as in
// DiamondShopManager::GetValidShopToOpen.
void WelcomePackageShop::InitShopModel() {
  ShopModal::InitShopModel();
  const PayingStatus status = UserManager::HasInstance() ? UserManager::Instance().UserPayingStatus() : PayingStatus::nonPayer;
  // The Orlun manager knows only the default shop; its debug command still shows the magic one.
  QFIAP::ShopType type = QFIAP::ShopType::welcomeShop();
  // The type already holds the magic welcome shop, so a lookup that throws only costs a warning
  // and the model is still built.
  try {
    type = GetShopTypeObjectForShopType(QFIAP::ShopType::Type::welcomeShop);
  } catch (const std::exception& exception) {
    Logger::Warn(std::string("Welcome shop: ") + exception.what());
  }
  model = std::make_shared<QFIAP::ShopModel>(type, OfferType::none, status, std::nullopt, orderDescForDolphin);
}

// The null check comes before the flag is set, so a modal without a model throws and is not
// recorded as shown. A missing view does not stop the recording.
void WelcomePackageShop::AfterModalShowIsDone() {
  ShopModal::AfterModalShowIsDone();
  auto* view = GetSceneObject()->GetComponentInChildren<WelcomeShopViewModel>(true);
  if (model == nullptr) throw Exception(noModelMessage);
  if (view != nullptr) view->AttachModel(model);
  SetWelcomeShopModalShown(true);
}

void WelcomePackageShop::AtPurchaseEnd(IAPChannel& message) {
  // The cast is unchecked: callers must pass a PurchaseEnd, though the signature takes any
  // IAPChannel message.
  auto& e = static_cast<IAPChannel::PurchaseEnd&>(message);
  if (e.result != PurchaseResult::success) {
    purchased = false;
    // Closing is allowed again only on this path; after a success this method leaves the closing
    // state as it was.
    AllowClosing(true);
    return;
  }
  purchased = true;
}

// The bus listeners capture a bare this, so they have to go before the view does.
WelcomeShopViewModel::~WelcomeShopViewModel() { EventBus::Instance().RemoveAllListeners(this); }

// Needs a non-null model, which AfterModalShowIsDone has checked. Each package replaces the one
// before, so with several the last one stays on show; with none, package stays null and BuyProduct
// does nothing.
void WelcomeShopViewModel::AttachModel(std::shared_ptr<QFIAP::ShopModel> attached) {
  model = std::move(attached);
  for (CurrencyPackage* each : model->GetPackages()) ShowPackage(each);
  IEventBus& bus = EventBus::Instance();
  bus.AddListener<IAPChannel::PurchaseEnd>(this, [this](IAPChannel::PurchaseEnd& e) { AtPurchaseEnd(e.package, e.result); });
  // Once a shop modal has finished, purchase ends no longer reach this view.
  bus.AddListener<ShopChannel::ShopModalFinished>(this, [this](ShopChannel::ShopModalFinished&) {
    EventBus::Instance().RemoveAllListeners(this);
  });
}

// Loading is switched on before the status request, since an answer given while Publish still runs
// would otherwise be overwritten and the button would stay locked. The answer may also come late,
// so it goes through a handle and is dropped if the view is gone.
void WelcomeShopViewModel::ShowPackage(CurrencyPackage* shown) {
  package = shown;
  Refresh();
  SetLoading(true);
  const platform::Handle<WelcomeShopViewModel> self(this);
  EventBus::Instance().Publish(IAPChannel::PackagesStatus(this, [self] {
    if (WelcomeShopViewModel* view = self.Get()) view->SetLoading(false);
  }));
  // Earlier listeners are cleared because this runs once per package: after two packages, one
  // press on MissOutBtn would otherwise publish its event twice. A missing node or button is
  // skipped.
  const auto bind = [self](const char* path, void (WelcomeShopViewModel::*handler)()) {
    SceneObject* object = self.Get()->GetSceneObject()->Find(path);
    platform::Button* button = object != nullptr ? object->GetComponent<platform::Button>() : nullptr;
    if (button == nullptr) return;
    button->OnClick().RemoveAllListeners();
    button->OnClick().AddListener([self, handler] {
      if (WelcomeShopViewModel* view = self.Get()) (view->*handler)();
    });
  };
  bind("BuyBtn", &WelcomeShopViewModel::BuyProduct);
  bind("MissOutBtn", &WelcomeShopViewModel::MissOut);
}

// The flag is set before the button is looked up, so BuyProduct stays blocked even in a tree
// without one.
void WelcomeShopViewModel::SetLoading(bool loading) {
  stillLoading = loading;
  SceneObject* buy = GetSceneObject()->Find("BuyBtn");
  if (buy == nullptr) return;
  if (SceneObject* spinner = buy->Find("Loading")) spinner->SetActive(loading);
  if (SceneObject* text = buy->Find("Text")) text->SetActive(!loading);
  if (auto* button = buy->GetComponent<platform::Button>()) button->SetInteractable(!loading);
  // The store writes displayPrice while its packages load, so the price drawn earlier may be out
  // of date by now.
  if (!loading) Refresh();
}

// Missing nodes are skipped. The quantity is that of the package's first product; with no products
// the old text stays.
void WelcomeShopViewModel::Refresh() {
  if (package == nullptr) return;
  SceneObject* self = GetSceneObject();
  if (SceneObject* price = self->Find(kPricePath)) {
    if (auto* text = price->GetComponent<platform::Text>()) text->SetText(package->displayPrice);
  }
  SceneObject* quantity = self->Find(kQuantityPath);
  const auto& products = package->GetProducts();
  if (quantity != nullptr && !products.empty()) {
    if (auto* text = quantity->GetComponent<platform::Text>()) text->SetText(std::to_string(products.front()->GetQuantity()));
  }
}

void WelcomeShopViewModel::BuyProduct() {
  if (stillLoading || alreadyPurchased || package == nullptr) return;
  // Set before publishing, so that a failure reported during Publish can clear it again in
  // AtPurchaseEnd. After a success it stays set, and further presses do nothing.
  alreadyPurchased = true;
  EventBus::Instance().Publish(IAPChannel::PurchaseStart(package));
}

namespace {
// The first product decides the currency. A null or empty package gives None, which both callers
// answer with an exception.
CurrencyName PackageCurrency(CurrencyPackage* package) {
  const auto& products = package != nullptr ? package->GetProducts() : decltype(package->GetProducts()){};
  return products.empty() ? CurrencyName::None : products.front()->GetCurrencyName();
}
}  // namespace

// Declining plays no animation but publishes the event that marks its end, with closeModal true,
// so that modals waiting for it close. The event type carries the currency: a diamonds package
// publishes the Diamonds version, which a Magic listener does not get.
void WelcomeShopViewModel::MissOut() {
  const CurrencyName currency = PackageCurrency(package);
  IEventBus& bus = EventBus::Instance();
  if (currency == CurrencyName::Magic) {
    bus.Publish(ShopChannel::CurrencyAnimationFinished<Currency::Magic>(true));
  } else if (currency == CurrencyName::Diamonds) {
    bus.Publish(ShopChannel::CurrencyAnimationFinished<Currency::Diamonds>(true));
  } else {
    throw Exception(std::string("Welcome package Missout : currency ") + ToString(currency) + " not implemented");
  }
}

// Only a purchase the store and the server both took flies the package in; anything else,
// a refused receipt included, lets the player try again.
void WelcomeShopViewModel::AtPurchaseEnd(CurrencyPackage* ended, PurchaseResult result) {
  if (result != PurchaseResult::success || ended == nullptr || ended != package) {
    alreadyPurchased = false;
    return;
  }
  SceneObject* picture = GetSceneObject()->Find(kPackagePath);
  // Without a picture there is no start point for the icons, so the fly-in is skipped; the
  // purchase still counts and buying stays locked.
  if (picture == nullptr) return;
  const CurrencyName currency = PackageCurrency(package);
  const auto from = picture->GetTransform().Position();
  IEventBus& bus = EventBus::Instance();
  if (currency == CurrencyName::Magic) {
    bus.Publish(ShopChannel::CurrencyPackReceived<Currency::Magic>(from));
  } else if (currency == CurrencyName::Diamonds) {
    bus.Publish(ShopChannel::CurrencyPackReceived<Currency::Diamonds>(from));
  } else {
    throw Exception(std::string("Welcome package purchase end : currency ") + ToString(currency) + " not implemented");
  }
}

namespace {

constexpr float kHeight = 900.0f;
constexpr LocalizationKey kWelcomeTitle = "SHOP_WELCOME_OFFER_TITLE";

// The type is ignored here, since InitShopModel picks the shop. Returns the content node that
// carries the shop component.
platform::SceneObject* Build(const QFIAP::ShopType& /*type*/, SceneObject* parent) {
  SceneObject* panel = nullptr;
  platform::Text* title = nullptr;
  SceneObject* content =
      ScreenArt::FramedModal(WelcomePackageShop::kResource, parent, kHeight, "Welcome offer", &panel, &title);
  CurrencyTexts::SetLocalizedText(title, kWelcomeTitle, "Welcome offer");
  auto* shop = content->AddComponent<WelcomePackageShop>();
  shop->hasInfoBubble = false;
  shop->hasBalance = false;
  // With kHeight at 900 the body is 740 high. It is the root for the view's paths, so BuyBtn,
  // MissOutBtn and WelcomePackageImage must be its direct children.
  SceneObject* body = ScreenArt::Box("WelcomeShopView", panel, {860.0f, kHeight - 160.0f}, platform::Color::Clear(), {0.0f, -40.0f});
  body->AddComponent<WelcomeShopViewModel>();
  ScreenArt::Label("Caption", ScreenArt::Box("CaptionRow", body, {800.0f, 70.0f}, platform::Color::Clear(), {0.0f, 300.0f}),
                   "A one-time offer for new players!", 38, ScreenArt::kInk, true);
  SceneObject* image = ScreenArt::Framed("WelcomePackageImage", body, {520.0f, 300.0f}, ScreenArt::kGold, ScreenArt::kFelt,
                                         {0.0f, 60.0f});
  SceneObject* pack = ScreenArt::Box("CurrencyPackage", image, {480.0f, 260.0f}, platform::Color::Clear());
  // Empty until Refresh writes the quantity; the nesting down to here spells out kQuantityPath.
  ScreenArt::Label("CurrencyQty", pack, "", 96, ScreenArt::kGold, true);
  platform::Button* buy = ScreenArt::MakeButton("BuyBtn", body, {460.0f, 130.0f}, ScreenArt::kGo, "", {0.0f, -180.0f});
  SceneObject* buyObject = buy->GetSceneObject();
  // "Text" is the row the loading state hides; the price fills the button under it.
  SceneObject* buyText = ScreenArt::Box("Text", buyObject, {440.0f, 36.0f}, platform::Color::Clear(), {0.0f, 44.0f});
  ScreenArt::Label("Label", buyText, "BUY", 28, platform::Color::White(), true);
  // Loading until the view has a package and the store answers.
  buyText->SetActive(false);
  ScreenArt::Label("Price", buyObject, "", 46, platform::Color::White(), true);
  ScreenArt::Label("Loading", buyObject, "Loading...", 40, platform::Color::White(), true);
  // Matches stillLoading, which starts as true; SetLoading(false) unlocks both together.
  buy->SetInteractable(false);
  ScreenArt::MakeButton("MissOutBtn", body, {360.0f, 100.0f}, ScreenArt::kStop, "No, thanks", {0.0f, -330.0f});
  return content;
}

// The constant exists for its initialiser, which registers the template during static
// initialisation. InBuild must therefore be usable that early.
[[maybe_unused]] const bool welcomePackageShopRegistered = [] {
  WelcomePackageShop::Register(*RuntimeFeatureBundle::InBuild());
  return true;
}();

}  // namespace

void WelcomePackageShop::Register(RuntimeFeatureBundle& bundle) {
  // Only stores the builder; the tree is made when the bundle calls it with a parent.
  bundle.AddTemplate(ShopModal::kFeature, "default", kResource, [](SceneObject* parent) {
    return Build(QFIAP::ShopType::welcomeShop(), parent);
  });
}

}  // namespace Quenfold
