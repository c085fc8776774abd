/*
 * Builds the magic shop modal and fills it with packages. Static initialization registers template
 * factories in the build's feature bundle; running one creates the frame, an empty product list
 * and the balance counter, and stores the shop type on the component. The rows come later, on the
 * first AtModalShow, when a ShopModel made from that type and the player's paying status supplies
 * the packages. Each row is then bound to its package through CurrencyPackageVM. A replacement
 * builder can take over the zero-magic sale variant.
 */
#include "economy/shop/magic_shop_modal.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "account/user_manager.h"
#include "core/util/logger.h"
#include "economy/currency_package.h"
#include "economy/currency_texts.h"
#include "economy/shop/shop_model.h"
#include "economy/views/currency_balance_vms.h"
#include "economy/views/currency_package_vm.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/core/modal_view_model.h"
#include "navigation/screens/screen_art.h"
#include "platform/ui/rect_transform.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/templates.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "ui/widgets/shape_sprites.h"
#include "platform/ui/text.h"

namespace Quenfold {

using platform::SceneObject;

namespace {

constexpr float kMagicPanelHeight = 940.0f;
// Height plus gap gives a row pitch of 138. Builder makes the list five pitches high, 690, which
// matches kMaxRows; change these together.
constexpr float kRowHeight = 124.0f;
constexpr float kRowGap = 14.0f;

// One package cell, with the children the package view looks for; filled by AttachPackage.
SceneObject* BuildCell(SceneObject* parent) {
  SceneObject* row = ScreenArt::Box("ShopProduct", parent, {820.0f, kRowHeight}, platform::Color::FromBytes(250, 236, 204));
  SceneObject* quantity = ScreenArt::Box("Quantity", row, {300.0f, kRowHeight}, platform::Color::Clear(), {-240.0f, 0.0f});
  ScreenArt::Label("TextQuantity", quantity, "", 56, ScreenArt::kInk, true);
  SceneObject* caption = ScreenArt::Box("Caption", row, {200.0f, kRowHeight}, platform::Color::Clear(), {-20.0f, 0.0f});
  ScreenArt::Label("MagicText", caption, "magic", 36, ScreenArt::kInk);
  platform::Button* buy = ScreenArt::MakeButton("Button", row, {260.0f, 96.0f}, ScreenArt::kGo, "", {250.0f, 0.0f});
  ScreenArt::Label("Price", buy->GetSceneObject(), "", 40, platform::Color{1, 1, 1, 1}, true);
  auto* cell = row->AddComponent<CurrencyPackageVM>();
  // These paths repeat the names given to the children above, and Find's result is used directly,
  // so rename both sides together.
  cell->priceText = row->Find("Button/Price")->GetComponent<platform::Text>();
  cell->quantityText = row->Find("Quantity/TextQuantity")->GetComponent<platform::Text>();
  return row;
}

// The rows stack down from the list's top edge.
void BuildRow(SceneObject* list, int index, CurrencyPackage* package) {
  SceneObject* row = BuildCell(list);
  row->SetName("Package" + std::to_string(index));
  // Positions are measured from the list's centre. With a height of 690 the top is 345, so row 0
  // sits at 345 - 62 = 283, row 1 at 145 and row 4 at -269, whose lower edge of -331 is still
  // inside the list.
  const float listTop = platform::RectTransform::Of(list)->SizeDelta().y / 2.0f;
  platform::RectTransform::Of(row)->SetAnchoredPosition(
      {0.0f, listTop - kRowHeight / 2.0f - static_cast<float>(index) * (kRowHeight + kRowGap)});
  row->GetComponent<CurrencyPackageVM>()->AttachPackage(package);
}

constexpr LocalizationKey kNoOffers = "SHOP_NO_OFFERS";

// The frame is built with the english text first; SetLocalizedText then gets the key together with
// that same text.
struct Title {
  LocalizationKey key;
  const char* english;
};

Title TitleFor(QFIAP::ShopType::Type type) {
  using Type = QFIAP::ShopType::Type;
  switch (type) {
    case Type::zeroShop:
    case Type::specialSaleEventZeroShop: return {"SHOP_OUT_OF_MAGIC_TITLE", "Out of magic"};
    case Type::welcomeShop: return {"SHOP_WELCOME_OFFER_TITLE", "Welcome offer"};
    case Type::narrowLoss: return {"SHOP_SO_CLOSE_TITLE", "So close!"};
    case Type::specialSaleEventShop: return {"SHOP_MAGIC_SALE_TITLE", "Magic sale"};
    // Types without a case of their own, the default shop among them, share the general title.
    default: return {"SHOP_MAGIC_TITLE", "Magic shop"};
  }
}

// Its own name: the balance pills of other screens fly a coin of another look.
constexpr const char* kMagicIcon = "MagicShopBalanceIcon";

SceneObject* MagicCoin(const std::string& name, SceneObject* parent, float size) {
  SceneObject* coin = ScreenArt::Box(name, parent, {size, size}, ScreenArt::kGold);
  // A corner radius of 24 on a 48 by 48 box is half its side, which turns the square into a
  // circle.
  coin->GetComponent<platform::Image>()->SetSprite(ShapeSprites::RoundedBox("magic_coin", 48, 48, 24.0f));
  return coin;
}

MagicShopModal::SaleZeroShopBuilder& SaleZeroShopBuilderSlot() {
  // A function-local static is ready at first use, so the builder can be set from any static
  // initializer whatever the order between source files.
  static MagicShopModal::SaleZeroShopBuilder builder = nullptr;
  return builder;
}

platform::TemplateRegistry::Factory Builder(const QFIAP::ShopType& type, const std::string& name) {
  // The factory outlives this call, so it copies type and name and does not refer to the caller's
  // arguments.
  return [type, name](SceneObject* parent) {
    // Checked when the modal is built, not when it is registered, so a builder set after start-up
    // still counts. If it answers nullptr, the ordinary modal is built below.
    if (type == QFIAP::ShopType::specialSaleEventZeroShop() && SaleZeroShopBuilderSlot() != nullptr) {
      if (SceneObject* other = SaleZeroShopBuilderSlot()(parent)) return other;
    }
    SceneObject* panel = nullptr;
    const Title title = TitleFor(type.type);
    platform::Text* titleText = nullptr;
    SceneObject* content = ScreenArt::FramedModal(name, parent, kMagicPanelHeight, title.english, &panel, &titleText);
    CurrencyTexts::SetLocalizedText(titleText, title.key, title.english);
    SceneObject* list = ScreenArt::Box(MagicShopModal::kListPath, panel, {860.0f, 5 * (kRowHeight + kRowGap)}, platform::Color::Clear(),
                                       {0.0f, -70.0f});
    // A frame without a ribbon simply gets no counter.
    if (SceneObject* ribbon = panel->Find("Ribbon")) MagicShopModal::BuildMagicCounter(ribbon);
    auto* modal = content->AddComponent<MagicShopModal>();
    // Must be set before the modal is shown, since AtModalShow selects the packages by it.
    modal->shopType = type;
    modal->list = list;
    return content;
  };
}

// Evaluated during static initialization, purely for the registration it performs.
[[maybe_unused]] const bool magicShopModalRegistered = [] {
  MagicShopModal::Register(*RuntimeFeatureBundle::InBuild());
  return true;
}();

}  // namespace

void MagicShopModal::BuildMagicCounter(SceneObject* ribbon) {
  // Runs for each shop that is built, so the coin template is registered the first time and reused
  // afterwards.
  if (!platform::TemplateRegistry::Has(kMagicIcon)) {
    platform::TemplateRegistry::Register(kMagicIcon, [](SceneObject* parent) { return MagicCoin(kMagicIcon, parent, 40.0f); });
  }
  SceneObject* pill = ScreenArt::Box("MagicBalance", ribbon, {170.0f, 84.0f}, platform::Color{0.0f, 0.0f, 0.0f, 0.35f},
                                     {-325.0f, 0.0f});
  pill->GetComponent<platform::Image>()->SetSprite(ShapeSprites::RoundedBox("magic_balance_pill", 170, 84, 42.0f));
  platform::RectTransform::Of(MagicCoin("Icon", pill, 52.0f))->SetAnchoredPosition({-50.0f, 0.0f});
  SceneObject* number = ScreenArt::Box("Number", pill, {110.0f, 84.0f}, platform::Color::Clear(), {25.0f, 0.0f});
  platform::Text* amount = ScreenArt::Label("Amount", number, "", 48, ScreenArt::kCream, true);
  SceneObject* holder = ScreenArt::Box("IconHolder", pill, {1.0f, 1.0f}, platform::Color::Clear());
  auto* counter = pill->AddComponent<MagicBalanceVM>();
  counter->amount = amount;
  // The counter gets the template's name, not an object, so this must be the name registered
  // above.
  counter->iconAnimated = kMagicIcon;
  counter->parentForIcon = holder;
  counter->icon = pill->Find("Icon");
}

// Affects modals built from now on; those already built keep their look.
void MagicShopModal::SetSaleZeroShopBuilder(SaleZeroShopBuilder builder) { SaleZeroShopBuilderSlot() = builder; }

void MagicShopModal::Register(RuntimeFeatureBundle& bundle) {
  using QFIAP::ShopType;
  const std::pair<const ShopType*, const char*> variants[] = {
      {&ShopType::specialSaleEventZeroShop(), "SpecialSaleEventZeroShop"},
  };
  for (const auto& [type, resource] : variants) bundle.AddTemplate("ShopModals", "default", resource, Builder(*type, resource));
}

void MagicShopModal::AtModalAttach(Events::ModalChannel::AtModalAttach& e) {
  myModalView = e.modalViewModel;
  if (Modals::ModalViewModel* view = myModalView.Get()) view->ShowCloseButton();
}

void MagicShopModal::AtModalShow(Events::ModalChannel::AtModalShow&) {
  // Showing the modal again must not stack a second set of rows over the first.
  if (filled) return;
  filled = true;
  SceneObject* rows = list.Get();
  if (rows == nullptr) return;
  // Without a user manager the player is treated as a non-payer, so the shop can still be filled.
  const PayingStatus status = UserManager::HasInstance() ? UserManager::Instance().UserPayingStatus() : PayingStatus::nonPayer;
  QFIAP::ShopModel model(shopType, OfferType::none, status, std::nullopt, true);
  const std::vector<CurrencyPackage*>& packages = model.GetPackages();
  // Eight packages give five rows, and the rest are dropped; the cast is needed because std::min
  // wants both arguments of one type.
  shownPackages = std::min(static_cast<int>(packages.size()), kMaxRows);
  for (int i = 0; i < shownPackages; ++i) {
    // Caught per row, so an exception from one package is logged and the loop goes on to the next.
    try {
      BuildRow(rows, i, packages[i]);
    } catch (const std::exception& exception) {
      Logger::Exception(exception);
    }
  }
  if (shownPackages == 0) {
    CurrencyTexts::SetLocalizedText(ScreenArt::Label("Empty", rows, "No offers right now", 44, ScreenArt::kInk), kNoOffers,
                                    "No offers right now");
  }
}

void MagicShopModal::AtModalClickClose(Events::ModalChannel::AtModalTouchClose&) {
  // A second tap while the modal is closing must not finish the view again.
  if (finished) return;
  finished = true;
  if (Modals::ModalViewModel* view = myModalView.Get()) view->Finish();
}

}  // namespace Quenfold
