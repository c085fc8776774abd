// The templates of the generator's reward modal with its two reward items, the scraps info popup,
// and the basement event's card components.
#include <memory>
#include <string>
#include <vector>

#include "basement/inventory/basement_event_card.h"
#include "basement/inventory/basement_reward_modal.h"
#include "events/cards/dashboard_event_card_scripts.h"
#include "events/dashboard_events_bundles.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/core/insertable.h"
#include "navigation/core/modal_insertable.h"
#include "navigation/screens/screen_art.h"
#include "platform/animation/tween_animation.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "services/localization/localized_string.h"
#include "ui/widgets/shape_sprites.h"

namespace Quenfold {

namespace {

using platform::Color;
using platform::SceneObject;

// The one skin name under which this code adds its templates.
constexpr const char* kRewardViewsSkin = "default";
constexpr Color kRewardNight = Color::FromBytes(28, 30, 44);
constexpr Color kRewardGlow{1.0f, 0.95f, 0.6f, 0.55f};

// Builds an empty label inside a transparent box of the given size. Best fit may shrink the text
// to half the given size, by integer division: 48 can go down to 24. Longer translations thus get
// some room before they outgrow the box. The returned text is what a modal keeps and fills when it
// attaches.
platform::Text* RewardLabel(const std::string& name, SceneObject* parent, platform::Vector2 size, platform::Vector2 at, int fontSize,
                            Color color, bool bold) {
  SceneObject* box = ScreenArt::Box(name + "Box", parent, size, Color::Clear(), at);
  platform::Text* text = ScreenArt::Label(name, box, "", fontSize, color, bold);
  text->SetBestFit(true);
  text->SetBestFitSizes(fontSize / 2, fontSize);
  return text;
}

// The modal: the first page with the reward item's slots, the parts and the reward and its claim
// button; the second page with the checkpoint's two lines and a play button.
SceneObject* BuildRewardModal(SceneObject* parent) {
  using Self = BasementRewardModal;
  // FramedModal fills in panel and title through these pointers and returns the root. The modal
  // component goes on the root, while the pages go in the panel.
  SceneObject* panel = nullptr;
  platform::Text* title = nullptr;
  SceneObject* content = ScreenArt::FramedModal(BasementRewardNode::kResourceSlug, parent, 1000.0f, "", &panel, &title);
  // The close button starts hidden, because the modal refuses to close before its second page.
  // ShowSecondPage brings the button back through the view model.
  if (auto* insertable = content->GetComponent<Modals::ModalInsertable>()) insertable->modalOptions.closeButtonAtShow = false;
  auto* modal = content->AddComponent<Self>();
  // The title was created empty above; FillTexts gives it the generator's name on attach.
  modal->titleText = title;
  // The button listeners capture this handle rather than the raw pointer, so a press after the
  // component is gone finds null and does nothing.
  platform::Handle<Self> self(modal);
  SceneObject* first = ScreenArt::Box("FirstPage", panel, {820.0f, 820.0f}, Color::Clear(), {0.0f, -75.0f});
  ScreenArt::Framed("ItemBack", first, {360.0f, 340.0f}, ScreenArt::kGold, kRewardNight, {0.0f, 200.0f});
  // Both slots share one place and size, since AttachRewardItem fills just one of them, chosen by
  // the event skin. At 320 by 300 inside the 360 by 340 frame they leave a margin of 20 on each
  // side.
  ScreenArt::NamedSlot(Self::kGeneratorSlot, first, {320.0f, 300.0f}, {0.0f, 200.0f});
  ScreenArt::NamedSlot(Self::kCostumeSlot, first, {320.0f, 300.0f}, {0.0f, 200.0f});
  modal->partsText = RewardLabel("PartsText", first, {760.0f, 70.0f}, {0.0f, -20.0f}, 48, ScreenArt::kInk, true);
  modal->rewardText = RewardLabel("RewardText", first, {760.0f, 130.0f}, {0.0f, -130.0f}, 40, ScreenArt::kInk, false);
  // The button label is turned into a plain string while the template is built, unlike the texts
  // FillTexts sets later as localized values.
  platform::Button* claim = ScreenArt::MakeButton("ClaimButton", first, {360.0f, 110.0f}, ScreenArt::kGo,
                                                  LocalizedString::Get("EVENT_CARD_OK").ToString(), {0.0f, -300.0f});
  claim->OnClick().AddListener([self] {
    if (Self* m = self.Get()) m->ClaimReward();
  });
  modal->firstPage = first;
  // Has the same size and position as the first page, so that turning the page swaps the content
  // in place.
  SceneObject* second = ScreenArt::Box("SecondPage", panel, {820.0f, 820.0f}, Color::Clear(), {0.0f, -75.0f});
  SceneObject* flag = ScreenArt::Box("CheckpointFlag", second, {150.0f, 150.0f}, Color::FromBytes(170, 110, 220), {0.0f, 230.0f});
  // The box is 150 units wide and the disc sprite is asked for at 150 as well; change the two
  // together.
  flag->GetComponent<platform::Image>()->SetSprite(ShapeSprites::Disc("basement_reward_checkpoint", 150, 4.0f));
  modal->checkpointText1 = RewardLabel("CheckpointText1", second, {760.0f, 140.0f}, {0.0f, 40.0f}, 42, ScreenArt::kInk, true);
  modal->checkpointText2 = RewardLabel("CheckpointText2", second, {760.0f, 140.0f}, {0.0f, -110.0f}, 40, ScreenArt::kInk, false);
  platform::Button* play = ScreenArt::MakeButton("PlayButton", second, {360.0f, 110.0f}, ScreenArt::kGo,
                                                 LocalizedString::Get("EVENT_CARD_PLAY").ToString(), {0.0f, -300.0f});
  play->OnClick().AddListener([self] {
    if (Self* m = self.Get()) m->Play();
  });
  modal->secondPage = second;
  // Hidden from the start, so the pages are right even if the modal's set-up fails before it sets
  // them itself.
  second->SetActive(false);
  return content;
}

// A reward item: its pictures take turns; each is the finished piece in another light.
SceneObject* BuildRewardItem(SceneObject* parent, const char* name, const char* slot, const Color (&looks)[3], bool costume) {
  SceneObject* root = platform::Stretched(name, parent);
  // Names the slot this item belongs in. It must be the same constant that the modal's NamedSlot
  // and AttachRewardItem use.
  root->AddComponent<Insertable>(std::vector<std::string>{slot});
  auto* item = root->AddComponent<BasementRewardItem>();
  // All three pictures are built active and overlap until Animate calls ShowOnly, which leaves one
  // visible.
  for (int i = 0; i < 3; ++i) {
    SceneObject* picture = platform::Stretched("Image" + std::to_string(i), root);
    SceneObject* glow = ScreenArt::Box("Glow", picture, {260.0f, 260.0f}, kRewardGlow);
    glow->GetComponent<platform::Image>()->SetSprite(ShapeSprites::Disc("basement_reward_glow", 260));
    // The glow grows with each picture: scales of 0.8, 0.9 and 1.0 turn the 260 box into 208, 234
    // and 260. Stepping through the pictures therefore looks like a pulse, which drops back when
    // the round restarts.
    glow->GetTransform().SetLocalScale({0.8f + 0.1f * static_cast<float>(i), 0.8f + 0.1f * static_cast<float>(i), 1.0f});
    // The costume is a cape and a hat, and only the cape takes the changing colour; the hat stays
    // the same in all three pictures.
    if (costume) {
      SceneObject* body = ScreenArt::Box("Cape", picture, {150.0f, 180.0f}, looks[i], {0.0f, -20.0f});
      body->GetComponent<platform::Image>()->SetSprite(ShapeSprites::RoundedBox("basement_reward_cape", 150, 180, 40.0f));
      SceneObject* hat = ScreenArt::Box("Hat", picture, {110.0f, 70.0f}, Color::FromBytes(40, 30, 50), {0.0f, 95.0f});
      hat->GetComponent<platform::Image>()->SetSprite(ShapeSprites::RoundedBox("basement_reward_hat", 110, 70, 14.0f));
    } else {
      ScreenArt::Box("Body", picture, {150.0f, 180.0f}, looks[i], {0.0f, -10.0f});
      // Three lights 30 wide at -50, 0 and 50 reach from -65 to 65, which keeps them within the
      // body's width of 150.
      for (float x : {-50.0f, 0.0f, 50.0f}) ScreenArt::Box("Light", picture, {30.0f, 30.0f}, Color::FromBytes(255, 230, 120), {x, 60.0f});
    }
    // The order of insertion is the order in which the item plays its pictures.
    item->generatorImages.emplace_back(picture);
  }
  return root;
}

// Each list goes from darker to lighter, in step with the growing glow. The first generator colour
// also paints the small generator on the event card, so changing it alters both places.
constexpr Color kGeneratorLooks[3] = {Color::FromBytes(232, 140, 40), Color::FromBytes(244, 166, 60), Color::FromBytes(255, 190, 80)};
constexpr Color kCostumeLooks[3] = {Color::FromBytes(120, 60, 160), Color::FromBytes(150, 80, 190), Color::FromBytes(180, 100, 220)};

// Builds the popup with both icons and an empty title and text. ScrapsInfoPopupModal picks the
// icon and fills in the words when it attaches.
SceneObject* BuildScrapsInfoPopup(SceneObject* parent) {
  using Self = ScrapsInfoPopupModal;
  SceneObject* panel = nullptr;
  platform::Text* title = nullptr;
  SceneObject* content = ScreenArt::FramedModal(ScrapsInfoPopupNode::kResourceSlug, parent, 800.0f, "", &panel, &title);
  auto* modal = content->AddComponent<Self>();
  modal->modalTitle = title;
  SceneObject* scraps = ScreenArt::Box("ScrapsIcon", panel, {130.0f, 130.0f}, Color::FromBytes(150, 150, 160), {0.0f, 170.0f});
  scraps->GetComponent<platform::Image>()->SetSprite(ShapeSprites::RoundedBox("basement_scraps_info_icon", 130, 130, 18.0f));
  // Sits exactly where the scraps icon does. Both are active in the template, and the modal hides
  // one of them on attach according to the event skin.
  SceneObject* candy = ScreenArt::Box("CandyIcon", panel, {130.0f, 130.0f}, Color::FromBytes(240, 110, 170), {0.0f, 170.0f});
  candy->GetComponent<platform::Image>()->SetSprite(ShapeSprites::Disc("basement_candy_info_icon", 130, 3.0f));
  modal->scrapsIconContainer = scraps;
  modal->candyIconContainer = candy;
  modal->modalText = RewardLabel("Text", panel, {760.0f, 300.0f}, {0.0f, -60.0f}, 38, ScreenArt::kInk, false);
  platform::Handle<Self> self(modal);
  platform::Button* ok = ScreenArt::MakeButton("OKButton", panel, {300.0f, 100.0f}, ScreenArt::kGo,
                                               LocalizedString::Get("EVENT_CARD_OK").ToString(), {0.0f, -300.0f});
  // The same guard as in the reward modal: the handle is asked on each press, so a component that
  // is gone is not called.
  ok->OnClick().AddListener([self] {
    if (Self* m = self.Get()) m->OnOKButtonClick();
  });
  return content;
}

// The card's component: the best floor on its state line, the house's smoke, the generator with
// its glow and a flickering window.
DashboardEventModal* MakeBasementCard(SceneObject* root, const DashboardEvents::DashboardEventCardScripts::Lines& lines) {
  auto* card = root->AddComponent<BasementDashboardEventModal>();
  card->eventInfoText = lines.stateLine;
  SceneObject* face = lines.face;
  // Without a face there is nothing to draw on. The card is still returned with its state line,
  // but its generator and glow images remain unset and it has neither smoke nor window.
  if (face == nullptr) return card;
  // Shares its centre with the generator below and is larger, 96 by 96 against 56 by 68, so that a
  // rim of light shows around it.
  SceneObject* glow = ScreenArt::Box("GeneratorGlow", face, {96.0f, 96.0f}, kRewardGlow, {-300.0f, 20.0f});
  glow->GetComponent<platform::Image>()->SetSprite(ShapeSprites::Disc("basement_card_glow", 96));
  SceneObject* generator = ScreenArt::Box("Generator", face, {56.0f, 68.0f}, kGeneratorLooks[0], {-300.0f, 20.0f});
  card->generatorComplete = generator->GetComponent<platform::Image>();
  card->generatorCompleteGlow = glow->GetComponent<platform::Image>();
  SceneObject* smoke = ScreenArt::Box("Smoke", face, {40.0f, 40.0f}, Color{0.85f, 0.85f, 0.9f, 0.6f}, {300.0f, 50.0f});
  smoke->GetComponent<platform::Image>()->SetSprite(ShapeSprites::Disc("basement_card_smoke", 40));
  auto* puff = smoke->AddComponent<platform::TweenAnimation>();
  // The id lets the card's code find this animation among others on the object.
  puff->id = BasementDashboardEventModal::kSmokeAnimation;
  puff->kind = platform::TweenAnimation::Kind::Scale;
  puff->endFloat = 1.5f;
  puff->duration = 1.2f;
  // Endless yoyo: the smoke swells to a scale of 1.5 in 1.2 seconds and shrinks back in another
  // 1.2, so one full puff lasts 2.4 seconds.
  puff->loops = -1;
  puff->loopType = platform::LoopType::Yoyo;
  // The smoke stays still until something starts it, and the tween is kept rather than discarded
  // so that it can be started again.
  puff->autoPlay = false;
  puff->autoKill = false;
  SceneObject* window = ScreenArt::Box("Window", face, {44.0f, 44.0f}, Color::FromBytes(255, 230, 120), {300.0f, -10.0f});
  auto* blinker = window->AddComponent<BasementDashboardEventLightBlinker>();
  blinker->blinkImage = window->GetComponent<platform::Image>();
  // The window begins dark; from here on its image is the blinker's to switch.
  blinker->blinkImage->SetEnabled(false);
  return card;
}

// The initialiser is a lambda that runs once during static initialisation, and the variable exists
// only to trigger it. The order between source files is not fixed at that stage, so InBuild and
// the card registry must be usable before main. The colour tables are constexpr and thus ready by
// then.
[[maybe_unused]] const bool basementRewardViewsRegistered = [] {
  BasementRewardModal::Register(*RuntimeFeatureBundle::InBuild());
  ScrapsInfoPopupModal::Register(*RuntimeFeatureBundle::InBuild());
  for (const char* bundle : {DashboardEventsBundles::BASEMENT_1_FLASH, DashboardEventsBundles::TRICK_OR_TREAT_FLASH}) {
    // Two bundles with four state prefixes each give eight registrations, all with the same card
    // builder. A new state prefix or another bundle of this event needs an entry in these lists to
    // get the component.
    for (const char* prefix : {"pre_", "active_", "completed_", "post_"}) {
      DashboardEvents::DashboardEventCardScripts::Register(DashboardEventsBundles::GetPrefabId(bundle), prefix, MakeBasementCard);
    }
  }
  return true;
}();

}  // namespace

// Adds the modal and its two items under the feature slug that the node and AttachRewardItem also
// use. The template names are the shared constants, so a rename has to go through the constant to
// keep the lookup working.
void BasementRewardModal::Register(RuntimeFeatureBundle& bundle) {
  bundle.AddTemplate(BasementRewardNode::kFeatureSlug, kRewardViewsSkin, BasementRewardNode::kResourceSlug, BuildRewardModal);
  // The lambda fits the builder's five parameters to the single parent argument a template
  // receives. It needs no capture, because the names and colours are constants.
  bundle.AddTemplate(BasementRewardNode::kFeatureSlug, kRewardViewsSkin, kGeneratorItem, [](SceneObject* parent) {
    return BuildRewardItem(parent, kGeneratorItem, kGeneratorSlot, kGeneratorLooks, false);
  });
  bundle.AddTemplate(BasementRewardNode::kFeatureSlug, kRewardViewsSkin, kCostumeItem, [](SceneObject* parent) {
    return BuildRewardItem(parent, kCostumeItem, kCostumeSlot, kCostumeLooks, true);
  });
}

void ScrapsInfoPopupModal::Register(RuntimeFeatureBundle& bundle) {
  // The popup needs just one template, since its two icons are part of it rather than separate
  // items put into slots.
  bundle.AddTemplate(ScrapsInfoPopupNode::kFeatureSlug, kRewardViewsSkin, ScrapsInfoPopupNode::kResourceSlug, BuildScrapsInfoPopup);
}

}  // namespace Quenfold
