/*
 * Builds the balance pills, their info bubbles and the three-slot holder in code, and registers
 * them as templates of one feature. A factory looks up the currency's appearance, draws the pill
 * and wires it to its counter component and its bubble's click handler. The holder itself contains
 * only empty slots; the counter templates name the slot they fit. Registration runs during static
 * initialisation, through the bundle then in build.
 */
#include "economy/shop/balance_templates.h"

#include <string>
#include <vector>

#include "economy/currency_texts.h"
#include "economy/shop/bubbles/piggy_bank_info_bubble_click_handler.h"
#include "economy/views/balance_holder.h"
#include "economy/views/currency_balance_vms.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/core/insertable.h"
#include "navigation/screens/aid_glyphs.h"
#include "navigation/screens/screen_art.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/templates.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/widgets/shape_sprites.h"

namespace Quenfold::BalanceTemplates {

namespace {
constexpr LocalizationKey kPiggyBank = "SHOP_PIGGY_BANK";
constexpr LocalizationKey kLoading = "SHOP_LOADING";
constexpr LocalizationKey kTurnIntoMagic = "SHOP_TURN_DIAMONDS_INTO_MAGIC";

using platform::SceneObject;

// The offsets below are measured from the pill's centre, so its edges lie at -100 and 100 across
// and at -42 and 42 down and up.
constexpr float kPillWidth = 200.0f;
constexpr float kPillHeight = 84.0f;

// What sets one currency's pill apart from another's. The flying icon's template is made from the
// same record, which is why its coins match the coin on the pill.
struct Look {
  const char* name;
  const char* flyingIcon;
  platform::Color coin;
  // What the coin wears, so a player tells the currencies apart: magic's star, a diamond, and
  // the piggy bank's snout.
  const char* symbol;
  platform::Color ink;
};

Look LookOf(CurrencyName currency) {
  switch (currency) {
    case CurrencyName::Diamonds:
      return {"DiamondBalance", "DiamondBalanceIcon", platform::Color::FromBytes(72, 158, 232), "\u25C6",
              platform::Color::FromBytes(220, 240, 255)};
    case CurrencyName::PiggyBank:
      return {"PiggyBankBalance", "PiggyBankBalanceIcon", platform::Color::FromBytes(236, 128, 160), "\u2022\u2022",
              platform::Color::FromBytes(150, 50, 90)};
    // A currency without a case of its own gets magic's appearance; AddCounterFor falls back to
    // magic in the same way, so appearance and counter agree.
    default:
      return {"MagicBalance", "MagicBalanceIcon", ScreenArt::kGold, AidGlyphs::kMagic, platform::Color::FromBytes(120, 72, 20)};
  }
}

SceneObject* Coin(const std::string& name, SceneObject* parent, const Look& look, float size) {
  SceneObject* coin = ScreenArt::Box(name, parent, {size, size}, look.coin);
  // A corner radius of 24 on a 48 by 48 box is half its side, which makes the coin round.
  coin->GetComponent<platform::Image>()->SetSprite(ShapeSprites::RoundedBox("balance_coin", 48, 48, 24.0f));
  // The symbol scales with the coin: a 56 wide coin gets font size 33, as 33.6 is cut to an
  // integer, and a 40 wide one gets 24.
  platform::Text* symbol = ScreenArt::Label("Symbol", coin, look.symbol, static_cast<int>(size * 0.6f), look.ink, true);
  symbol->SetRaycastTarget(false);
  return coin;
}

void RegisterFlyingIcon(const Look& look) {
  // BuildCounter comes through here for each pill it builds, so a name that is already registered
  // is left alone.
  if (platform::TemplateRegistry::Has(look.flyingIcon)) return;
  // The lambda holds its own copy of the record, because the caller's local one is gone by the
  // time an icon is made.
  platform::TemplateRegistry::Register(look.flyingIcon, [look](SceneObject* parent) {
    SceneObject* icon = Coin(look.flyingIcon, parent, look, 40.0f);
    // A coin in flight passes over buttons, so it must not catch their taps.
    icon->GetComponent<platform::Image>()->SetRaycastTarget(false);
    return icon;
  });
}

constexpr platform::Color kBubbleFill = platform::Color::FromBytes(255, 250, 236);

const char* InfoOf(CurrencyName currency) {
  switch (currency) {
    case CurrencyName::Diamonds: return "Diamonds buy magic and\ntournament entries.";
    // Serves magic in practice: the piggy bank gets its text through its counter and doesn't pass
    // through here.
    default: return "Magic plays any card\nfrom anywhere.";
  }
}

// The bubble under the pill, scaled in from its top edge; hidden until its info button opens it.
// Shifted sideways by `shift` so that the bubbles of the outer pills stay on the panel.
SceneObject* Bubble(SceneObject* pill, platform::Vector2 size, float shift) {
  // The vertical offset leaves a gap of 12 under the pill. For a bubble 150 high it is -42 - 12 -
  // 75 = -129, which puts the top edge at -54, just below the pill's bottom edge at -42.
  SceneObject* bubble = ScreenArt::Framed("InfoBubble", pill, size, ScreenArt::kGold, kBubbleFill,
                                          {shift, -kPillHeight / 2.0f - 12.0f - size.y / 2.0f}, 5.0f);
  // Only the background lets taps through; a button inside the bubble still receives its own.
  bubble->GetComponent<platform::Image>()->SetRaycastTarget(false);
  return bubble;
}

// The round "i" at the pill's right end, which carries the click handler.
template <class Handler>
Handler* InfoButton(SceneObject* pill, CurrencyName currency, SceneObject* bubble) {
  // Centred at 108, the 52 wide button reaches from 82 to 134 and so sticks out over the pill's
  // right edge at 100.
  SceneObject* info = ScreenArt::Box("InfoButton", pill, {52.0f, 52.0f}, ScreenArt::kCream, {kPillWidth / 2.0f + 8.0f, 0.0f});
  info->GetComponent<platform::Image>()->SetSprite(ShapeSprites::Disc("balance_info", 52, 2.0f));
  ScreenArt::Label("Text", info, "i", 36, ScreenArt::kFelt, true)->SetRaycastTarget(false);
  auto* handler = info->AddComponent<Handler>();
  // The handler sits on the button it also refers to, so hiding that button through SetComponents
  // deactivates the handler's own object.
  handler->infoButton = info;
  handler->infoIcon = info->GetComponent<platform::Image>();
  handler->bubble = bubble;
  handler->currencyName = currency;
  // The handler pauses and kills tweens by these ids. With the currency in them, one currency's
  // bubble doesn't stop the tweens of another's, and the two endings keep opening and closing
  // apart. An empty id would make the handler ignore the request.
  const std::string id = std::string(ToString(currency)) + "InfoBubble";
  handler->tweensIdIn = id + "In";
  handler->tweensIdOut = id + "Out";
  return handler;
}

void PlainBubble(SceneObject* pill, CurrencyName currency) {
  // Magic has the leftmost pill, so its bubble moves 100 to the right; the diamonds' bubble stays
  // centred.
  SceneObject* bubble = Bubble(pill, {400.0f, 150.0f}, currency == CurrencyName::Magic ? 100.0f : 0.0f);
  ScreenArt::Label("Text", bubble, InfoOf(currency), 32, ScreenArt::kInk)->SetRaycastTarget(false);
  InfoButton<CurrencyInfoBubbleClickHandler>(pill, currency, bubble);
}

// The piggy bank's bubble sells it: its diamonds, what it is, and the buy button with the price.
void PiggyBankBubble(SceneObject* pill, PiggyBankBalanceVM* counter) {
  // The piggy bank has the rightmost pill, so its bubble moves to the left, and further than
  // magic's because it is wider.
  SceneObject* bubble = Bubble(pill, {440.0f, 330.0f}, -120.0f);
  SceneObject* title = ScreenArt::Box("Title", bubble, {400.0f, 50.0f}, platform::Color::Clear(), {0.0f, 125.0f});
  CurrencyTexts::SetLocalizedText(ScreenArt::Label("Text", title, "Piggy bank", 38, ScreenArt::kInk, true), kPiggyBank,
                                  "Piggy bank");
  SceneObject* amount = ScreenArt::Box("Amount", bubble, {400.0f, 70.0f}, platform::Color::Clear(), {0.0f, 70.0f});
  platform::Text* piggy = ScreenArt::Label("Text", amount, "0", 48, platform::Color::FromBytes(200, 70, 110), true);
  SceneObject* info = ScreenArt::Box("Info", bubble, {400.0f, 110.0f}, platform::Color::Clear(), {0.0f, -12.0f});
  // Left empty here and handed to the counter, which owns this text; the click handler fills only
  // the amount and the price.
  counter->infoPopupText = ScreenArt::Label("Text", info, "", 28, ScreenArt::kInk);
  platform::Button* buy = ScreenArt::MakeButton("BuyButton", bubble, {300.0f, 84.0f}, ScreenArt::kGo, "", {0.0f, -112.0f});
  // The price and the loading text both fill the button. The handler shows one and hides the
  // other, depending on whether it has a package to sell.
  SceneObject* label = platform::Stretched("BuyText", buy->GetSceneObject());
  platform::Text* price = ScreenArt::Label("Price", label, "", 40, platform::Color::White(), true);
  SceneObject* loading = platform::Stretched("Loading", buy->GetSceneObject());
  CurrencyTexts::SetLocalizedText(ScreenArt::Label("Text", loading, "Loading...", 32, platform::Color::White()), kLoading,
                                  "Loading...");
  auto* handler = InfoButton<PiggyBankInfoBubbleClickHandler>(pill, CurrencyName::PiggyBank, bubble);
  handler->buyButton = buy;
  handler->piggyText = piggy;
  handler->priceText = price;
  handler->animationTF = amount;
  handler->buttonBuyText = label;
  handler->buttonLoading = loading;
}

template <class VM>
VM* AddCounter(SceneObject* pill) {
  return pill->AddComponent<VM>();
}

BaseCurrencyBalanceVM* AddCounterFor(CurrencyName currency, SceneObject* pill) {
  switch (currency) {
    case CurrencyName::Diamonds: return AddCounter<DiamondBalanceVM>(pill);
    case CurrencyName::PiggyBank: return AddCounter<PiggyBankBalanceVM>(pill);
    default: return AddCounter<MagicBalanceVM>(pill);
  }
}

platform::TemplateRegistry::Factory CounterTemplate(CurrencyName currency, const char* slot) {
  // The slot name is captured as a bare pointer, so it has to outlive the factory; the callers
  // pass constants.
  return [currency, slot](SceneObject* parent) {
    SceneObject* root = platform::Stretched(std::string(LookOf(currency).name) + "Prefab", parent);
    // Names the one slot this counter fits, which must match a slot that BuildHolder creates.
    root->AddComponent<Insertable>(std::vector<std::string>{slot});
    BuildCounter(currency, root);
    return root;
  };
}

// Three slots side by side; without the piggy bank the two others share the middle.
SceneObject* BuildHolder(SceneObject* parent) {
  SceneObject* root = platform::Stretched("BalanceHolderPrefab", parent);
  // The holder fits either of two slots, the second being the one BalanceHolderAttacher asks for.
  root->AddComponent<Insertable>(std::vector<std::string>{"slot_balance", "slot_balance_game"});
  root->AddComponent<BalanceHolder>();
  // Asked once per build, so a later change of the answer shows only in a holder built afterwards.
  const bool piggy = BalanceHolder::PiggyBankWanted();
  // The distance between slot centres is 200 + 60 = 260. With the piggy bank the slots stand at
  // -260, 0 and 260; without it magic and diamonds stand at -130 and 130, still 260 apart and
  // centred as a pair.
  const float step = kPillWidth + 60.0f;
  const auto slot = [root](const char* name, float x) {
    SceneObject* box = ScreenArt::Box(name, root, {kPillWidth, kPillHeight}, platform::Color::Clear(), {x, 0.0f});
    // The slot carries the same name as its box, and it is the name the counter templates list.
    box->AddComponent<Slot>(std::vector<std::string>{name});
  };
  slot(BalanceHolder::kMagicSlot, piggy ? -step : -step / 2.0f);
  slot(BalanceHolder::kDiamondsSlot, piggy ? 0.0f : step / 2.0f);
  if (piggy) slot(BalanceHolder::kPiggyBankSlot, step);
  SceneObject* conversion = ScreenArt::Box("ConversionText", root, {700.0f, 50.0f}, platform::Color::Clear(), {0.0f, -75.0f});
  CurrencyTexts::SetLocalizedText(ScreenArt::Label("Text", conversion, "Turn diamonds into magic", 34, ScreenArt::kInk),
                                  kTurnIntoMagic, "Turn diamonds into magic");
  // Hidden by default; BalanceHolderAttacher finds it by name and turns it on, so the name has to
  // match there.
  conversion->SetActive(false);
  return root;
}

}  // namespace

SceneObject* BuildCounter(CurrencyName currency, SceneObject* parent) {
  const Look look = LookOf(currency);
  // Done before the counter exists, since the counter refers to the flying icon by template name
  // alone.
  RegisterFlyingIcon(look);
  SceneObject* pill = ScreenArt::Box(look.name, parent, {kPillWidth, kPillHeight}, ScreenArt::kFeltDark);
  // The radius of 42 is half the pill's height, which gives it fully round ends.
  pill->GetComponent<platform::Image>()->SetSprite(ShapeSprites::RoundedBox("balance_pill", 200, 84, 42.0f));
  SceneObject* coin = Coin("Icon", pill, look, 56.0f);
  platform::RectTransform::Of(coin)->SetAnchoredPosition({-62.0f, 0.0f});
  // The number's box reaches from -42 to 74, which leaves 8 free before the info button begins at
  // 82.
  SceneObject* number = ScreenArt::Box("Number", pill, {116.0f, kPillHeight}, platform::Color::Clear(), {16.0f, 0.0f});
  platform::Text* amount = ScreenArt::Label("Amount", number, "", 44, ScreenArt::kCream, true);
  // A tiny anchor at the coin's own position, so that icons placed under it start from the coin's
  // centre.
  SceneObject* holder = ScreenArt::Box("IconHolder", pill, {1.0f, 1.0f}, platform::Color::Clear(), {-62.0f, 0.0f});
  BaseCurrencyBalanceVM* counter = AddCounterFor(currency, pill);
  counter->amount = amount;
  counter->iconAnimated = look.flyingIcon;
  counter->parentForIcon = holder;
  counter->icon = coin;
  if (currency == CurrencyName::PiggyBank) {
    // The cast holds because AddCounterFor creates a PiggyBankBalanceVM for exactly this currency;
    // the two choices must change together.
    PiggyBankBubble(pill, static_cast<PiggyBankBalanceVM*>(counter));
  } else {
    PlainBubble(pill, currency);
  }
  return pill;
}

// The template names and slots come from BalanceHolder's constants, so the holder and its counters
// are matched by name alone.
void Register(RuntimeFeatureBundle& bundle) {
  bundle.AddTemplate(BalanceHolder::kFeature, "default", BalanceHolder::kMagicTemplate,
                     CounterTemplate(CurrencyName::Magic, BalanceHolder::kMagicSlot));
  bundle.AddTemplate(BalanceHolder::kFeature, "default", BalanceHolder::kDiamondsTemplate,
                     CounterTemplate(CurrencyName::Diamonds, BalanceHolder::kDiamondsSlot));
  bundle.AddTemplate(BalanceHolder::kFeature, "default", BalanceHolder::kPiggyBankTemplate,
                     CounterTemplate(CurrencyName::PiggyBank, BalanceHolder::kPiggyBankSlot));
  bundle.AddTemplate(BalanceHolder::kFeature, "default", "BalanceHolderPrefab", BuildHolder);
}

namespace {
// The initialiser is run for its effect, and the constant only gives it a place to run. The
// attribute keeps the compiler from warning that the value is never read.
[[maybe_unused]] const bool balanceTemplatesRegistered = [] {
  Register(*RuntimeFeatureBundle::InBuild());
  return true;
}();
}  // namespace

}  // namespace Quenfold::BalanceTemplates
