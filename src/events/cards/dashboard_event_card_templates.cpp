/*
 * Builds the scene objects of the event cards in code and registers the builders as templates
 * during static initialization. Building an event card makes the plate, adds title, state line and
 * timer, picks the component for the event and state, and hands it the texts and buttons it
 * drives. The component has no event yet at that point, so the builder fills the fields that its
 * later setup reads. Builders return the card's root, while the plate helper returns the inner
 * face that content goes on. The no-event card and its offer animation are matched through a
 * shared slot name.
 */
#include <functional>
#include <string>
#include <vector>

#include "events/cards/dashboard_event_card_scripts.h"
#include "events/cards/dashboard_event_modal.h"
#include "events/cards/dashboard_event_modal_attacher.h"
#include "events/cards/no_dashboard_event_shop_modal.h"
#include "events/cards/small_event_cards.h"
#include "events/dashboard_events_bundles.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/core/insertable.h"
#include "navigation/screens/screen_art.h"
#include "platform/animation/animation_controller.h"
#include "platform/animation/tween_animation.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "economy/currency_texts.h"
#include "ui/widgets/shape_sprites.h"

// The event cards in the Orlun screen's look: a gold-rimmed felt plate with the event's name, a
// line for its state, the countdown and, where the state has one, its button.
namespace Quenfold::DashboardEvents {

namespace {

using platform::SceneObject;

constexpr LocalizationKey kCardPreKey = "EVENT_CARD_PRE";
constexpr LocalizationKey kCardActiveKey = "EVENT_CARD_ACTIVE";
constexpr LocalizationKey kCardCompletedKey = "EVENT_CARD_COMPLETED";
constexpr LocalizationKey kCardPostKey = "EVENT_CARD_POST";
constexpr LocalizationKey kCardFinishedKey = "EVENT_CARD_FINISHED";
constexpr LocalizationKey kCardNoEventKey = "EVENT_CARD_NO_EVENT";
constexpr LocalizationKey kCardLoadingKey = "EVENT_CARD_LOADING";
constexpr LocalizationKey kCardPlayKey = "EVENT_CARD_PLAY";
constexpr LocalizationKey kCardOkKey = "EVENT_CARD_OK";
constexpr LocalizationKey kCardShopKey = "EVENT_CARD_SHOP";
// Suffixes of the skin names. The registration at the end repeats the event cards for each of
// them, but the builders are not told the project and make the same card for all.
constexpr const char* kProjects[] = {"ORL1", "SDR1", "CRV1"};

// One state of an event as the cards see it: the prefix starts the template's resource name and
// helps choose the component, and the line is the text shown where the component writes none of
// its own.
struct CardState {
  const char* prefix;
  LocalizationKey line;
  bool action;  // the slot card acts on the event while it runs
};
constexpr CardState kStates[] = {{"pre_", kCardPreKey, false},
                                 {"active_", kCardActiveKey, true},
                                 {"completed_", kCardCompletedKey, false},
                                 {"post_", kCardPostKey, false},
                                 {"finished_", kCardFinishedKey, false}};

// Holds prefab ids rather than bundle names, because the template names and the id comparisons
// below work on them. A bundle left out of this list gets no card templates.
const std::vector<std::string>& CardIds() {
  static const std::vector<std::string> ids = [] {
    std::vector<std::string> made;
    for (const char* bundle :
         {DashboardEventsBundles::MIGHTY_MULTIPLIER, DashboardEventsBundles::SPECIAL_SALE,
          DashboardEventsBundles::MAGIC_ALMIGHTY, DashboardEventsBundles::MAKE_YOUR_FAME,
          DashboardEventsBundles::MULTIBOOST, DashboardEventsBundles::SPECIAL_SALE_LIMITED,
          DashboardEventsBundles::THE_ELEVATOR, DashboardEventsBundles::ZENITH_ORLUN,
          DashboardEventsBundles::WINTER_HOLIDAYS, DashboardEventsBundles::SPEED_CLIMBER,
          DashboardEventsBundles::WIN_STREAK, DashboardEventsBundles::MAGIC_DISCOVER,
          DashboardEventsBundles::THE_TREASURE_HUNT, DashboardEventsBundles::BASEMENT_1_FLASH,
          DashboardEventsBundles::TRICK_OR_TREAT_FLASH, DashboardEventsBundles::XPROMO_CRV_ORL,
          DashboardEventsBundles::XPROMO_ORL_CRV}) {
      made.push_back(DashboardEventsBundles::GetPrefabId(bundle));
    }
    return made;
  }();
  return ids;
}

// The holder spans the parent's width less 48 units, and y is measured from the parent's middle.
// Best fit shrinks long text down to size 18 with the requested size as the upper limit, so size
// should not be below 18.
platform::Text* CardLine(SceneObject* plate, const std::string& name, float y, float height, int size,
                         platform::Color color, bool bold) {
  SceneObject* holder = platform::CreateUiObject(name, plate);
  auto* rect = platform::RectTransform::Of(holder);
  rect->SetAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
  rect->SetSizeDelta({-48.0f, height});
  rect->SetAnchoredPosition({0.0f, y});
  platform::Text* text = ScreenArt::Label("Text", holder, "", size, color, bold);
  text->SetBestFitSizes(18, size);
  text->SetBestFit(true);
  return text;
}

void KeyText(platform::Text* text, LocalizationKey key) { CurrencyTexts::SetLocalizedText(text, key, key); }

// The plate every card stands on, filling the slot.
SceneObject* CardPlate(const std::string& name, SceneObject* parent, const std::string& slot) {
  // Nests root, Rim and Face. The face is inset 8 units on all sides, which leaves the gold rim
  // visible as a border. Callers get the face and climb two parents to reach the root with the
  // Insertable, so another layer in between would break them.
  SceneObject* root = platform::Stretched(name, parent);
  root->AddComponent<Insertable>(std::vector<std::string>{slot});
  SceneObject* rim = platform::Stretched("Rim", root);
  rim->AddComponent<platform::Image>()->SetColor(ScreenArt::kGold);
  SceneObject* face = platform::Stretched("Face", rim);
  platform::RectTransform::Of(face)->SetOffsetMin({8.0f, 8.0f});
  platform::RectTransform::Of(face)->SetOffsetMax({-8.0f, -8.0f});
  face->AddComponent<platform::Image>()->SetColor(ScreenArt::kFelt);
  return face;
}

// Compares prefab ids, hence the literal "basement" beside the bundle names. A true result alone
// gives no button: BuildEventCard also requires the active state and a card that is not a popup.
bool HasActionButton(const std::string& id) {
  return id == DashboardEventsBundles::SPECIAL_SALE || id == DashboardEventsBundles::SPECIAL_SALE_LIMITED ||
         id == "basement";
}

// A tween of a value the setter draws, replayed by its id.
void AddCardTween(SceneObject* on, const char* id, float from, float to, float seconds, std::function<void(float)> setter,
                  std::function<void()> done = nullptr) {
  auto* tween = on->AddComponent<platform::TweenAnimation>();
  tween->id = id;
  tween->kind = platform::TweenAnimation::Kind::Float;
  tween->endFloat = to;
  tween->duration = seconds;
  tween->ease = platform::Ease::OutQuad;
  // The tween waits to be started by its id and is kept after it finishes, so the next fold or
  // unfold can run it again.
  tween->autoPlay = false;
  tween->autoKill = false;
  // The getter gives the fixed start, not the drawn value: RETRACT_EVENT is set to run from 1 to 0
  // whatever scale the area has at that moment.
  tween->SetFloatAccessor([from] { return from; }, std::move(setter));
  if (done) tween->onComplete.push_back(std::move(done));
}

// The details area under the countdown: the arrow unfolds it (the card opens it downwards, then
// its text fades in) and folds it again.
platform::Text* AddDetailsArea(SceneObject* root, SceneObject* face, DashboardEventModal* card, float spread) {
  SceneObject* details = platform::CreateUiObject("Details", face);
  auto* rect = platform::RectTransform::Of(details);
  rect->SetAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
  rect->SetSizeDelta({-48.0f, 56.0f});
  rect->SetAnchoredPosition({0.0f, -62.0f * spread});
  // With the pivot on the top edge, scaling y from 0 to 1 unfolds the area downwards from a fixed
  // line: y -62 on a slot card, -62 * 1.35 = -83.7 on a popup.
  rect->SetPivot({0.5f, 1.0f});
  details->GetTransform().SetLocalScale({1.0f, 0.0f, 1.0f});
  details->AddComponent<platform::Image>()->SetColor(platform::Color{0.0f, 0.0f, 0.0f, 0.25f});
  platform::Text* info = ScreenArt::Label("Info", details, "", 28, ScreenArt::kCream, false);
  info->SetBestFitSizes(16, 28);
  info->SetBestFit(true);
  // The tween callbacks hold handles rather than raw pointers, so one that runs after its target
  // is gone finds null and does nothing.
  const platform::Handle<SceneObject> area(details);
  const platform::Handle<platform::Text> text(info);
  const platform::Handle<DashboardEventModal> owner(card);
  auto open = [area](float value) {
    if (SceneObject* live = area.Get()) live->GetTransform().SetLocalScale({1.0f, value, 1.0f});
  };
  auto fade = [text](float alpha) {
    if (platform::Text* live = text.Get()) {
      platform::Color color = live->GetColor();
      color.a = alpha;
      live->SetColor(color);
    }
  };
  // The scaling tweens sit on the root and the fades on the details object, because the card
  // starts them from those objects. Unfolding is a chain: 0.25 seconds of scaling, then this
  // callback starts the 0.2 second fade. Folding starts both at once, and the 0.1 second fade is
  // over before the 0.2 second retract.
  AddCardTween(root, "EXPAND_EVENT", 0.0f, 1.0f, 0.25f, open, [owner] {
    if (DashboardEventModal* live = owner.Get()) live->ExpandAnimationComplete();
  });
  AddCardTween(root, "RETRACT_EVENT", 1.0f, 0.0f, 0.2f, open);
  AddCardTween(details, "CONTENT_FADE_IN", 0.0f, 1.0f, 0.2f, fade);
  AddCardTween(details, "CONTENT_FADE_OUT", 1.0f, 0.0f, 0.1f, fade);
  // The text starts transparent, so it does not show while the area unfolds for the first time.
  fade(0.0f);
  // The arrow beside the state line: it turns as the details fold and unfold.
  platform::Button* arrow = ScreenArt::MakeButton("ExpandButton", face, {64.0f, 64.0f}, ScreenArt::kGold, "",
                                                  {262.0f, 32.0f * spread});
  SceneObject* icon = arrow->GetSceneObject()->Find("Label");
  icon->GetComponent<platform::Text>()->SetText("<");
  // The folded angle, the same one ToggleExpand sets when it folds the area; unfolded is -90.
  icon->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
  // SetUIContent reads these fields when an event is bound. Without expandableContent it would
  // switch the area and the arrow off.
  card->expandableContent = true;
  card->expandContent = details;
  card->expandButton = arrow;
  card->expandButtonIcon = icon;
  return info;
}

// The card's script: the events with texts of their own write them into the state line and the
// lines under the countdown; the others show the state's line.
DashboardEventModal* AddCardScript(SceneObject* root, SceneObject* face, const std::string& id, const CardState& state,
                                   platform::Text* stateLine, float spread) {
  // The first match wins: the cards tested first, then a registered maker, then the remaining
  // special cases, then the generic component. A maker registered for the active limited sale
  // would therefore replace its component below, while one for the active ZENITH_ORLUN card would
  // never be looked up.
  const std::string prefix = state.prefix;
  // Places a line at the card's spread: -58 becomes -78.3 on a popup. It captures this call's
  // parameters by reference, so a maker may use it only until it returns.
  auto extra = [&](const char* name, float y) {
    return CardLine(face, name, y * spread, 40.0f, 30, ScreenArt::kCream, false);
  };
  if (id == DashboardEventsBundles::ZENITH_ORLUN && prefix == "active_") {
    auto* card = root->AddComponent<ZenithOrlunDashboardEventModal>();
    // The component is given the state line to write, so no key is set on it here. The completed
    // card below keeps the fixed text and hands over only its contribution line.
    card->eventProgressText = stateLine;
    card->eventContributionText = extra("Contribution", -58.0f);
    card->eventRewardText = extra("Reward", -96.0f);
    return card;
  }
  if (id == DashboardEventsBundles::ZENITH_ORLUN && prefix == "completed_") {
    auto* card = root->AddComponent<ZenithOrlunDashboardEventCompleteModal>();
    KeyText(stateLine, state.line);
    card->eventContributionText = extra("Contribution", -58.0f);
    return card;
  }
  if (id == DashboardEventsBundles::ZENITH_ORLUN && prefix == "post_") {
    auto* card = root->AddComponent<ZenithOrlunDashboardEventPostModal>();
    card->eventProgressText = stateLine;
    card->eventContributionText = extra("Contribution", -58.0f);
    return card;
  }
  if (id == DashboardEventsBundles::MAKE_YOUR_FAME && prefix == "active_") {
    auto* card = root->AddComponent<MakeYourFameDashboardEventModal>();
    KeyText(stateLine, state.line);
    card->expandEventInfoText = AddDetailsArea(root, face, card, spread);
    return card;
  }
  // The speed climber's and the win streak's cards, from their rules.
  if (const DashboardEventCardScripts::Maker* maker = DashboardEventCardScripts::Find(id, prefix)) {
    // The lookup runs when a card is built, so a maker registered after these templates still
    // counts. It must return the component it added, since BuildEventCard writes to the result
    // without a null check.
    return (*maker)(root, {stateLine, extra, face});
  }
  if (id == DashboardEventsBundles::SPECIAL_SALE_LIMITED && prefix == "active_") {
    auto* card = root->AddComponent<SpecialSaleLimitedDashboardEventModal>();
    card->subTitle = stateLine;
    return card;
  }
  // One component serves the time before and during the event; the later states fall through to
  // the generic card.
  if (id == DashboardEventsBundles::MIGHTY_MULTIPLIER && (prefix == "pre_" || prefix == "active_")) {
    auto* card = root->AddComponent<MightyMultiplierDashboardEventModal>();
    card->descriptionText = stateLine;
    return card;
  }
  KeyText(stateLine, state.line);
  return root->AddComponent<DashboardEventModal>();
}

SceneObject* BuildEventCard(SceneObject* parent, const std::string& resource, const std::string& id,
                            const CardState& state, bool popup) {
  SceneObject* face = CardPlate(resource, parent, DashboardEventModalAttacher::kDefaultSlot);
  SceneObject* root = face->Parent()->Parent();
  std::string nameKey;
  // The name lookup takes bundle names, so the prefab ids "basement" and "trick_or_treat" are
  // mapped back first. An id that makes the lookup throw still gets its card, with an empty title
  // and an empty name in the countdown text.
  try {
    nameKey = DashboardEventsBundles::GetNameLocalizationKey(id == "basement" ? DashboardEventsBundles::BASEMENT_1_FLASH
                                                             : id == "trick_or_treat"
                                                                 ? DashboardEventsBundles::TRICK_OR_TREAT_FLASH
                                                                 : id);
  } catch (...) {
    nameKey.clear();
  }
  // The popup's card is taller: its lines spread out.
  const float spread = popup ? 1.35f : 1.0f;
  // The spread moves the lines away from the middle but leaves their heights and font sizes alone:
  // the title sits at 88 or 118.8, the timer at -16 or -21.6.
  platform::Text* title = CardLine(face, "EventName", 88.0f * spread, 70.0f, 52, ScreenArt::kGold, true);
  if (!nameKey.empty()) KeyText(title, nameKey.c_str());
  platform::Text* stateLine = CardLine(face, "State", 32.0f * spread, 50.0f, 38, ScreenArt::kCream, false);
  DashboardEventModal* card = AddCardScript(root, face, id, state, stateLine, spread);
  // Set on whichever component was chosen; UpdateTimerCountdown uses the key to put the event's
  // name into the timer line.
  card->eventNameKey = nameKey;
  card->eventTimer = CardLine(face, "EventTimer", -16.0f * spread, 44.0f, 32, ScreenArt::kCream, false);
  // A popup gets the OK button in all states and never the action button. A slot card that fails
  // the second test gets neither, and SetUIContent then skips the wiring for the empty handles.
  if (popup) {
    platform::Button* ok = ScreenArt::MakeFocusButton("PopupActionButton", face, {300.0f, 84.0f}, ScreenArt::kGo, "",
                                                      {0.0f, -160.0f});
    KeyText(ok->GetSceneObject()->Find("Label")->GetComponent<platform::Text>(), kCardOkKey);
    card->popupActionButton = ok;
  } else if (state.action && HasActionButton(id)) {
    platform::Button* go = ScreenArt::MakeButton("ActionButton", face, {260.0f, 70.0f}, ScreenArt::kGo, "",
                                                 {0.0f, -88.0f});
    KeyText(go->GetSceneObject()->Find("Label")->GetComponent<platform::Text>(), kCardPlayKey);
    card->actionButton = go;
  }
  return root;
}

// The loading card: a plate with one line and no event behind it.
SceneObject* BuildPlainCard(SceneObject* parent, const std::string& name, LocalizationKey line) {
  SceneObject* face = CardPlate(name, parent, DashboardEventModalAttacher::kDefaultSlot);
  KeyText(CardLine(face, "Text", 0.0f, 120.0f, 42, ScreenArt::kCream, true), line);
  return face->Parent()->Parent();
}

// The no-event card: the menu shop's cheapest package, or a line while the store has none.
SceneObject* BuildNoEventCard(SceneObject* parent) {
  SceneObject* face = CardPlate("no_event", parent, DashboardEventModalAttacher::kDefaultSlot);
  SceneObject* root = face->Parent()->Parent();
  auto* card = root->AddComponent<NoDashboardEventShopModal>();
  SceneObject* offer = platform::Stretched("ShopContent", face);
  card->shopTitle = CardLine(offer, "ShopTitle", 88.0f, 60.0f, 44, ScreenArt::kGold, true);
  KeyText(card->shopTitle.Get(), kCardShopKey);
  card->productQunatity = CardLine(offer, "ProductQuantity", 28.0f, 56.0f, 40, ScreenArt::kCream, true);
  platform::Button* buy = ScreenArt::MakeButton("ActionButton", offer, {260.0f, 76.0f}, ScreenArt::kGo, "", {0.0f, -70.0f});
  // The price goes on the buy button's own label, which is why the button is made with an empty
  // text.
  card->productPrice = buy->GetSceneObject()->Find("Label")->GetComponent<platform::Text>();
  card->actionButton = buy;
  // A fully transparent box that marks where the animation goes. Its slot name is the one
  // BuildOfferAnimation gives its Insertable, so the two must stay the same.
  SceneObject* pile = ScreenArt::Box(NoDashboardEventShopModal::kAnimationSlotName, offer, {120.0f, 120.0f},
                                     platform::Color{0.0f, 0.0f, 0.0f, 0.0f}, {-200.0f, -62.0f});
  pile->AddComponent<Slot>(std::vector<std::string>{NoDashboardEventShopModal::kAnimationSlotName});
  card->shopContentContainer = offer;
  SceneObject* none = platform::Stretched("NoShopContent", face);
  KeyText(CardLine(none, "Text", 0.0f, 120.0f, 42, ScreenArt::kCream, true), kCardNoEventKey);
  card->noShopContentContainer = none;
  // The card starts with only the plain line showing; the offer stays hidden until it is switched
  // on.
  offer->SetActive(false);
  return root;
}

// The offered package's picture: a magic coin and a multiplier coin that bob once started.
SceneObject* BuildOfferAnimation(SceneObject* parent) {
  SceneObject* root = platform::Stretched(NoDashboardEventShopModal::kAnimationPrefabName, parent);
  root->AddComponent<Insertable>(std::vector<std::string>{NoDashboardEventShopModal::kAnimationSlotName});
  SceneObject* coins = platform::Stretched("Coins", root);
  SceneObject* magic = ScreenArt::Box("Magic", coins, {70.0f, 70.0f}, ScreenArt::kGold, {-18.0f, 10.0f});
  magic->GetComponent<platform::Image>()->SetSprite(ShapeSprites::Disc("event_offer_coin", 70, 3.0f));
  SceneObject* multiplier =
      ScreenArt::Box("Multiplier", coins, {58.0f, 58.0f}, platform::Color::FromBytes(236, 128, 160), {24.0f, -22.0f});
  multiplier->GetComponent<platform::Image>()->SetSprite(ShapeSprites::Disc("event_offer_coin", 70, 3.0f));
  ScreenArt::Label("Times", multiplier, "x", 34, ScreenArt::kCream, true);
  // Swings the coins' scale to 1.12 and back, 0.6 seconds each way. It sits on Coins, so both
  // discs move as one, and it waits for the animator's listener below to start it.
  auto* bob = coins->AddComponent<platform::TweenAnimation>();
  bob->id = "OFFER_BOB";
  bob->kind = platform::TweenAnimation::Kind::Scale;
  bob->endFloat = 1.12f;
  bob->duration = 0.6f;
  bob->loops = -1;
  bob->loopType = platform::LoopType::Yoyo;
  bob->autoPlay = false;
  bob->autoKill = false;
  auto* animator = root->AddComponent<platform::AnimationController>();
  // Firing this trigger moves the animator from Idle to Bob. The states carry no motion of their
  // own here; entering one only tells the listener what to do with the tween.
  animator->AddParameter(NoDashboardEventShopModal::kAnimationName, platform::AnimatorParameterType::Trigger);
  animator->AddState("Idle");
  animator->AddState("Bob", 0.6f, true);
  animator->AddTransition("Idle", "Bob", NoDashboardEventShopModal::kAnimationName);
  const platform::Handle<platform::TweenAnimation> tween(bob);
  animator->OnStateEntered([tween](const std::string& state) {
    platform::TweenAnimation* live = tween.Get();
    if (live == nullptr) return;
    // Entering Bob creates and plays the tween, and entering another state kills it, as a looping
    // tween would not end by itself. The check on GetTween covers a state entered before there is
    // a tween.
    if (state == "Bob") {
      live->CreateTween().Play();
    } else if (live->GetTween()) {
      live->GetTween().Kill();
    }
  });
  return root;
}

// The variable exists only to run this during static initialization. The loops add 3 * 17 * 5 * 2
// = 510 event card templates, besides one no-event card per project and the two shared templates
// above them.
[[maybe_unused]] const bool dashboardEventCardsRegistered = [] {
  RuntimeFeatureBundle& bundle = *RuntimeFeatureBundle::InBuild();
  const char* feature = DashboardEventModalAttacher::kFeatureSlug;
  bundle.AddTemplate("ShopModals", "default", NoDashboardEventShopModal::kAnimationPrefabName, BuildOfferAnimation);
  bundle.AddTemplate(feature, "default", DashboardEventModalAttacher::kLoadingResource,
                     [](SceneObject* parent) { return BuildPlainCard(parent, "loading", kCardLoadingKey); });
  for (const char* project : kProjects) {
    const std::string noEventSkin = std::string(DashboardEventModalAttacher::kNoEventId) + "_" + project;
    bundle.AddTemplate(feature, noEventSkin, DashboardEventModalAttacher::kNoEventId,
                       BuildNoEventCard);
    for (const std::string& id : CardIds()) {
      const std::string skin = id + "_" + project;
      for (const CardState& state : kStates) {
        for (bool popup : {false, true}) {
          // For the id "basement" and project ORL1 the skin is "basement_ORL1", with resources
          // such as "active_basement" and "active_basement_popup".
          const std::string resource = state.prefix + id + (popup ? "_popup" : "");
          // Captured by value, because the template is built after these loop variables are gone.
          bundle.AddTemplate(feature, skin, resource, [resource, id, state, popup](SceneObject* parent) {
            return BuildEventCard(parent, resource, id, state, popup);
          });
        }
      }
    }
  }
  return true;
}();

}  // namespace

}  // namespace Quenfold::DashboardEvents
