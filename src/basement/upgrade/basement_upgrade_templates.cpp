/*
 * Builds the object trees of the basement upgrade flow in code and registers a builder for each as
 * a named template in the in-build feature bundle. The modal is a shell of labelled slots; pages,
 * tiles and buy buttons are separate templates whose Insertable labels repeat those slot labels,
 * so the strings on both sides have to stay equal. Builders also fill the fields of the component
 * they add, which is how its code later reaches its texts, buttons and containers. Clicks run from
 * a button's listener through a handle to that component. A normal and a scraps set exist side by
 * side, sharing the small helpers, the final page and the tile looks.
 */
#include <string>
#include <vector>

#include "basement/inventory/basement_inventory_generator_maker.h"
#include "basement/inventory/basement_inventory_modal.h"
#include "basement/upgrade/basement_upgrade_modal.h"
#include "basement/upgrade/basement_scraps_upgrade.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/core/insertable.h"
#include "navigation/core/modal_insertable.h"
#include "navigation/screens/screen_art.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "services/localization/localized_string.h"

namespace Quenfold {

using platform::SceneObject;

namespace {

// The basement's look: a dark cellar panel in a gold rim, lit by the generator's amber.
constexpr platform::Color kUpgradeCellar = platform::Color::FromBytes(34, 30, 48);
constexpr platform::Color kUpgradeCellarLight = platform::Color::FromBytes(58, 52, 80);
constexpr platform::Color kUpgradeScrapsCellar = platform::Color::FromBytes(48, 40, 34);
constexpr platform::Color kUpgradeAmber = platform::Color::FromBytes(255, 196, 64);
constexpr platform::Color kUpgradeWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr platform::Color kUpgradeDim{0.7f, 0.7f, 0.75f, 1.0f};
constexpr platform::Color kUpgradeGlow{1.0f, 0.85f, 0.35f, 0.55f};
// The page size also sets the size of the slots, the input blockers and the backgrounds. A
// background is 20 units larger both ways, 980 by 1520, so it shows 10 units around a centred
// page.
constexpr float kUpgradePageWidth = 960.0f;
constexpr float kUpgradePageHeight = 1500.0f;

SceneObject* UpgradeTextBox(const char* name, SceneObject* parent, platform::Vector2 size, platform::Vector2 at) {
  return ScreenArt::Box(name, parent, size, platform::Color::Clear(), at);
}

// The name goes to an outer clear box, and the text itself is a child called "Text" inside it. The
// returned pointer is that inner text, so moving or scaling its object leaves the box where it is.
// The text starts empty for the caller or the component to fill.
platform::Text* UpgradeLabel(const char* name, SceneObject* parent, platform::Vector2 size, platform::Vector2 at, int fontSize,
                             platform::Color color = kUpgradeWhite, bool bold = true) {
  return ScreenArt::Label("Text", UpgradeTextBox(name, parent, size, at), "", fontSize, color, bold);
}

// A page goes into its slot by that slot's label.
SceneObject* UpgradePageRoot(const std::string& name, SceneObject* parent, const std::string& slot) {
  SceneObject* root = ScreenArt::Box(name, parent, {kUpgradePageWidth, kUpgradePageHeight}, platform::Color::Clear());
  // The root is as large as the page, so with raycasts left on its clear image would take clicks
  // meant for whatever lies beneath the empty areas.
  root->GetComponent<platform::Image>()->SetRaycastTarget(false);
  // This label has to equal the one BuildUpgradeModal gave the matching slot; both come from
  // PageSlot, which keeps them in step.
  root->AddComponent<Insertable>(std::vector<std::string>{slot});
  return root;
}

// The label serves as both the object's name and the slot's key, so renaming the object here also
// changes what can be inserted into it.
SceneObject* UpgradeSlot(const std::string& label, SceneObject* parent, platform::Vector2 size, platform::Vector2 at) {
  SceneObject* slot = ScreenArt::Box(label, parent, size, platform::Color::Clear(), at);
  slot->GetComponent<platform::Image>()->SetRaycastTarget(false);
  slot->AddComponent<Slot>(std::vector<std::string>{label});
  return slot;
}

// What travels from the first page to the second: the slot the inventory's generator widget is
// attached into, over the "GeneratorProgressText" count.
SceneObject* BuildUpgradeGenerator(SceneObject* parent, platform::Text** progress) {
  // The frame has the same size as the "GeneratorPlace" box on the first pages, so it fills that
  // place exactly. The progress pointer is written without a check and must not be null.
  SceneObject* generator = ScreenArt::Framed("Generator", parent, {520.0f, 260.0f}, ScreenArt::kGold, kUpgradeCellarLight);
  // The inventory draws its widget tile-sized; here it is the page's centrepiece.
  SceneObject* slot = UpgradeSlot(BasementInventoryGeneratorMaker::kSlot, generator, {160.0f, 110.0f}, {0.0f, 30.0f});
  // Scaling turns 160 by 110 into 240 by 165. Around y 30 that reaches down to about -52, while
  // the 60 high progress text at -95 starts at -65, so the widget and the count do not touch.
  slot->GetTransform().SetLocalScale({1.5f, 1.5f, 1.0f});
  *progress = UpgradeLabel("GeneratorProgressText", generator, {480.0f, 60.0f}, {0.0f, -95.0f}, 40, kUpgradeAmber);
  return generator;
}

platform::Button* UpgradeButton(const char* name, SceneObject* parent, const std::string& text, platform::Vector2 at) {
  platform::Button* button = ScreenArt::MakeButton(name, parent, {520.0f, 130.0f}, ScreenArt::kGo, text, at);
  // The group gives the button's face and label one shared alpha, so a page can fade them
  // together.
  button->GetSceneObject()->AddComponent<platform::CanvasGroup>();
  return button;
}

// Only the shell is made here: overlay options, two backgrounds, empty page slots and the
// generator's waiting place. The pages come from their own templates.
SceneObject* BuildUpgradeModal(SceneObject* parent) {
  using Self = BasementUpgradeModal;
  SceneObject* content = platform::Stretched(BasementUpgradeNode::kResourceSlug, parent);
  auto* insertable = content->AddComponent<Modals::ModalInsertable>();
  // The label, the object's name and the template name in Register are the same slug; changing one
  // alone would break the link between them.
  insertable->labels = std::vector<std::string>{BasementUpgradeNode::kResourceSlug};
  Modals::Options& options = insertable->modalOptions;
  options.overlayType = Modals::OverlayType::FullScreen;
  options.overlayColor = platform::Color{0.0f, 0.0f, 0.0f, 0.7f};
  options.inAnimation.type = Modals::AnimationType::FadeIn;
  options.inAnimation.duration = 0.3f;
  options.outAnimation.type = Modals::AnimationType::FadeOut;
  options.outAnimation.duration = 0.3f;
  auto* modal = content->AddComponent<Self>();
  modal->generatorBackground = ScreenArt::Framed("GeneratorBackground", content, {kUpgradePageWidth + 20.0f, kUpgradePageHeight + 20.0f},
                                                 ScreenArt::kGold, kUpgradeCellar);
  // Both backgrounds have the same size and place and differ only in colour. The scraps one starts
  // inactive, so the normal look is what shows until the modal switches them.
  modal->scrapsBackground = ScreenArt::Framed("ScrapsBackground", content, {kUpgradePageWidth + 20.0f, kUpgradePageHeight + 20.0f},
                                              ScreenArt::kGold, kUpgradeScrapsCellar);
  modal->scrapsBackground->SetActive(false);
  // Pages count from 1. Both sets get a slot per page, all on the same spot, and the page's label
  // decides which one it fills. The builders below use pages 1 to 3, so a smaller pageCount would
  // leave some of them without a slot.
  for (int page = 1; page <= Self::pageCount; ++page) {
    for (bool scraps : {false, true}) UpgradeSlot(Self::PageSlot(scraps, page), content, {kUpgradePageWidth, kUpgradePageHeight}, {});
  }
  // Where the generator waits between the first and the second page: the second page's spot.
  modal->generatorContainer = ScreenArt::Box("GeneratorContainer", content, {10.0f, 10.0f}, platform::Color::Clear(), {0.0f, 430.0f});
  return content;
}

// The scraps flag picks only the template and slot names. Register passes false, since the scraps
// set has a first page of its own with another component type.
SceneObject* BuildUpgradePageFirst(SceneObject* parent, bool scraps) {
  SceneObject* root = UpgradePageRoot(BasementUpgradeModal::PageTemplate(scraps, 1), parent, BasementUpgradeModal::PageSlot(scraps, 1));
  auto* page = root->AddComponent<BasementUpgradeModalPage_First>();
  page->floorReachedText = UpgradeLabel("FloorReachedText", root, {860.0f, 200.0f}, {0.0f, 560.0f}, 64, kUpgradeAmber);
  page->generatorLabel = UpgradeLabel("GeneratorLabel", root, {860.0f, 90.0f}, {0.0f, 300.0f}, 48);
  // The generator hangs under its own place box rather than directly under the page, so the spot
  // remains in the layout when the generator is moved elsewhere.
  SceneObject* place = UpgradeTextBox("GeneratorPlace", root, {520.0f, 260.0f}, {0.0f, 100.0f});
  // BuildUpgradeGenerator sets this before it returns, so the null does not reach the page's
  // field.
  platform::Text* progress = nullptr;
  page->generator = BuildUpgradeGenerator(place, &progress);
  page->generatorProgressText = progress;
  // The listener captures a handle instead of the raw page pointer. When Get() gives null the
  // click does nothing, so a listener that outlives the page does not touch it.
  platform::Handle<BasementUpgradeModalPage_First> self(page);
  page->claimRewardButton = UpgradeButton("ClaimRewardButton", root, LocalizedString::Get("CLAIM_REWARD").ToString(), {0.0f, -560.0f});
  page->claimRewardButton->OnClick().AddListener([self] {
    if (auto* p = self.Get()) p->FadeOut();
  });
  return root;
}

SceneObject* BuildUpgradePageSecond(SceneObject* parent, bool scraps) {
  SceneObject* root = UpgradePageRoot(BasementUpgradeModal::PageTemplate(scraps, 2), parent, BasementUpgradeModal::PageSlot(scraps, 2));
  auto* page = root->AddComponent<BasementUpgradeModalPage_Second>();
  page->topText = UpgradeLabel("TopText", root, {860.0f, 160.0f}, {0.0f, 640.0f}, 56, kUpgradeAmber);
  // A 10 by 10 clear box that marks a position. Its y of 430 equals that of the modal's
  // GeneratorContainer, so the generator does not jump when it passes from one to the other;
  // change both together.
  page->myGeneratorSlot = ScreenArt::Box("GeneratorSlot", root, {10.0f, 10.0f}, platform::Color::Clear(), {0.0f, 430.0f});
  // BuildUpgradeTile lists the same three labels in its Insertable, so a rename has to be made in
  // both places.
  static constexpr const char* kTileSlots[] = {"basement_upgrade_tile_left", "basement_upgrade_tile_middle", "basement_upgrade_tile_right"};
  // The centres fall at -310, 0 and 310. With 300 wide slots that leaves gaps of 10, and the outer
  // edges at 460 either way stay inside the page's half width of 480.
  for (int i = 0; i < 3; ++i) UpgradeSlot(kTileSlots[i], root, {300.0f, 600.0f}, {-310.0f + 310.0f * static_cast<float>(i), -70.0f});
  platform::Handle<BasementUpgradeModalPage_Second> self(page);
  // The caption is left empty because the page writes it through buttonText, which the next line
  // finds among the button's children.
  page->button = UpgradeButton("UpgradeButton", root, "", {0.0f, -600.0f});
  page->buttonText = page->button->GetSceneObject()->GetComponentInChildren<platform::Text>();
  page->button->OnClick().AddListener([self] {
    if (auto* p = self.Get()) p->FadeOut();
  });
  // Covers the whole page and is built last, after the tiles' slots and the button. Unlike on the
  // root, raycasts are not switched off here, so while active it can catch clicks meant for them.
  page->inputBlocker = ScreenArt::Box("InputBlocker", root, {kUpgradePageWidth, kUpgradePageHeight}, platform::Color::Clear());
  return root;
}

// Used by both sets: the flag changes the template and slot names, while the layout and the
// component stay the same.
SceneObject* BuildUpgradePageFinal(SceneObject* parent, bool scraps) {
  SceneObject* root = UpgradePageRoot(BasementUpgradeModal::PageTemplate(scraps, 3), parent, BasementUpgradeModal::PageSlot(scraps, 3));
  auto* page = root->AddComponent<BasementUpgradeModalPage_Final>();
  // The title is looked up once, at build time, and no field keeps it, so the page's code has no
  // direct way to change it later.
  UpgradeLabel("Title", root, {860.0f, 120.0f}, {0.0f, 420.0f}, 64, kUpgradeAmber)->SetText(LocalizedString::Get("CHECKPOINT").ToString());
  SceneObject* frame = ScreenArt::Framed("DetailsFrame", root, {760.0f, 360.0f}, ScreenArt::kGold, kUpgradeCellarLight, {0.0f, 100.0f});
  // Centred in the 760 by 360 frame, the 700 by 300 box leaves a margin of 30 on each side.
  page->detailsText = UpgradeLabel("DetailsText", frame, {700.0f, 300.0f}, {}, 56);
  platform::Handle<BasementUpgradeModalPage_Final> self(page);
  page->button = UpgradeButton("StartButton", root, LocalizedString::Get("EVENT_CARD_OK").ToString(), {0.0f, -400.0f});
  page->button->OnClick().AddListener([self] {
    if (auto* p = self.Get()) p->FadeOut();
  });
  return root;
}

// A tile: its looks stacked, the upper part opens the item's details, the lower part toggles it.
void BuildUpgradeTileLooks(SceneObject* root, BasementUpgradeTile* tile) {
  // A rim of light around the tile once its upgrade is doubled.
  tile->backgroundHighlight = ScreenArt::Box("BackgroundHighlight", root, {316.0f, 616.0f}, kUpgradeGlow);
  // The selected, disabled, locked and capped containers are all 290 by 590 on the same spot, and
  // BasementUpgradeTile::UpdateUI shows the one that fits the state. The highlight box was built
  // before them and is 316 by 616, so it sticks out by 13 units all round.
  SceneObject* selectable = ScreenArt::Framed("SelectedContainer", root, {290.0f, 590.0f}, ScreenArt::kGold, kUpgradeCellarLight);
  tile->selectedContainer = selectable;
  // This has to stay a framed box: BasementUpgradeTile::Init looks for a child named "Face" in it
  // and paints that with the item's colour. Without such a child the picture silently keeps the
  // colour given here.
  tile->itemImage = ScreenArt::Framed("ItemImage", selectable, {170.0f, 170.0f}, kUpgradeAmber, kUpgradeCellar, {0.0f, 170.0f});
  tile->itemName = UpgradeLabel("ItemName", selectable, {270.0f, 60.0f}, {0.0f, 50.0f}, 40);
  tile->currentValueText = UpgradeLabel("CurrentValueText", selectable, {270.0f, 50.0f}, {0.0f, -10.0f}, 38, kUpgradeDim);
  // The field holds the box, not the glyph's text, so fading the box in DoHighlightAnimation takes
  // the glyph with it. The info mark below works the same way.
  tile->arrow = UpgradeTextBox("Arrow", selectable, {60.0f, 60.0f}, {0.0f, -52.0f});
  ScreenArt::Label("Text", tile->arrow.Get(), "v", 34, kUpgradeAmber, true);
  tile->upgradedValueText = UpgradeLabel("UpgradedValueText", selectable, {270.0f, 60.0f}, {0.0f, -100.0f}, 48, kUpgradeAmber);
  tile->info = UpgradeTextBox("Info", selectable, {50.0f, 50.0f}, {110.0f, 260.0f});
  ScreenArt::Label("Text", tile->info.Get(), "i", 36, kUpgradeWhite, true);
  SceneObject* disabled = ScreenArt::Framed("DisabledContainer", root, {290.0f, 590.0f}, kUpgradeDim, kUpgradeCellar);
  tile->disabledContainer = disabled;
  // No field keeps this picture, so Init cannot colour it and it stays dim for every item. The
  // capped picture is treated alike.
  ScreenArt::Framed("DisabledItemImage", disabled, {170.0f, 170.0f}, kUpgradeDim, kUpgradeCellar, {0.0f, 170.0f});
  // Name and values sit at the same heights as in the selected container, 50, -10 and -100, so the
  // texts stay put when the tile changes between the two looks.
  tile->disabledItemName = UpgradeLabel("DisabledItemName", disabled, {270.0f, 60.0f}, {0.0f, 50.0f}, 40, kUpgradeDim);
  tile->disabledCurrentValueText = UpgradeLabel("DisabledCurrentValueText", disabled, {270.0f, 50.0f}, {0.0f, -10.0f}, 38, kUpgradeDim);
  tile->disabledUpgradedValueText = UpgradeLabel("DisabledUpgradedValueText", disabled, {270.0f, 60.0f}, {0.0f, -100.0f}, 48, kUpgradeDim);
  SceneObject* locked = ScreenArt::Framed("LockedContainer", root, {290.0f, 590.0f}, kUpgradeDim, kUpgradeCellar);
  tile->lockedContainer = locked;
  UpgradeLabel("Lock", locked, {200.0f, 120.0f}, {0.0f, 150.0f}, 90, kUpgradeDim)->SetText("?");
  tile->partsRequiredText = UpgradeLabel("PartsRequiredText", locked, {260.0f, 300.0f}, {0.0f, -90.0f}, 34, kUpgradeDim, false);
  SceneObject* capped = ScreenArt::Framed("CappedContainer", root, {290.0f, 590.0f}, kUpgradeDim, kUpgradeCellar);
  tile->cappedContainer = capped;
  ScreenArt::Framed("CappedItemImage", capped, {170.0f, 170.0f}, kUpgradeDim, kUpgradeCellar, {0.0f, 170.0f});
  tile->cappedText = UpgradeLabel("CappedText", capped, {260.0f, 300.0f}, {0.0f, -90.0f}, 34, kUpgradeWhite, false);
}

SceneObject* BuildUpgradeTile(SceneObject* parent) {
  SceneObject* root = ScreenArt::Box("BasementUpgradeTile", parent, {300.0f, 600.0f}, platform::Color::Clear());
  root->GetComponent<platform::Image>()->SetRaycastTarget(false);
  // One tile template serves all three places, so it carries all three slot labels.
  root->AddComponent<Insertable>(std::vector<std::string>{"basement_upgrade_tile_left", "basement_upgrade_tile_middle", "basement_upgrade_tile_right"});
  root->AddComponent<platform::CanvasGroup>();
  auto* tile = root->AddComponent<BasementUpgradeTile>();
  BuildUpgradeTileLooks(root, tile);
  platform::Handle<BasementUpgradeTile> self(tile);
  // The top area spans y 295 to -125 and the toggle -130 to -290. They do not overlap, so one
  // click reaches either the details or the toggle, not both. Both are clear and built after the
  // looks, which supply the picture.
  platform::Button* top = ScreenArt::MakeButton("TopArea", root, {290.0f, 420.0f}, platform::Color::Clear(), "", {0.0f, 85.0f});
  top->OnClick().AddListener([self] {
    if (auto* t = self.Get()) t->TopClick();
  });
  platform::Button* bottom = ScreenArt::MakeButton("Toggle", root, {290.0f, 160.0f}, platform::Color::Clear(), "", {0.0f, -210.0f});
  bottom->OnClick().AddListener([self] {
    if (auto* t = self.Get()) t->BottomClick();
  });
  SceneObject* toggleArea = bottom->GetSceneObject();
  // The glow is 110 wide behind a 90 wide toggle, so 10 units show on each side. It starts at
  // alpha 0 and appears only when StartToggleAnimation fades it in.
  tile->blankToggleGlow = ScreenArt::Box("BlankToggleGlow", toggleArea, {110.0f, 110.0f}, kUpgradeAmber);
  tile->blankToggleGlow->AddComponent<platform::CanvasGroup>()->SetAlpha(0.0f);
  tile->blankToggle = ScreenArt::Framed("BlankToggle", toggleArea, {90.0f, 90.0f}, kUpgradeWhite, kUpgradeCellar);
  // Lies exactly over the blank toggle. Both are children of the toggle button rather than of a
  // container, so hiding a container does not hide them; UpdateUI switches them separately.
  tile->selectedToggle = ScreenArt::Framed("SelectedToggle", toggleArea, {90.0f, 90.0f}, kUpgradeWhite, ScreenArt::kGo);
  ScreenArt::Label("Check", tile->selectedToggle.Get(), "OK", 34, kUpgradeWhite, true);
  return root;
}

// Where the inventory's scraps balance goes, in the page's corner.
SceneObject* BuildUpgradeScrapsBalanceHolder(SceneObject* page) {
  // The holder covers x 100 to 460 and y 640 to 740, inside the page's half sizes of 480 and 750.
  // Texts on the scraps pages are kept below 640 for that reason.
  return UpgradeSlot(BasementInventoryModal::kScrapsBalanceSlot, page, {360.0f, 100.0f}, {280.0f, 690.0f});
}

SceneObject* BuildScrapsPageFirst(SceneObject* parent) {
  SceneObject* root = UpgradePageRoot(BasementUpgradeModal::PageTemplate(true, 1), parent, BasementUpgradeModal::PageSlot(true, 1));
  auto* page = root->AddComponent<BasementScrapsUpgradeModalPage_First>();
  // Set at 520, where the normal page has 560. The 200 high box then ends at 620, below the
  // balance holder's lower edge of 640; at 560 it would reach 660 and run into it.
  page->floorReachedText = UpgradeLabel("FloorReachedText", root, {860.0f, 200.0f}, {0.0f, 520.0f}, 64, kUpgradeAmber);
  page->generatorLabel = UpgradeLabel("GeneratorLabel", root, {860.0f, 90.0f}, {0.0f, 300.0f}, 48);
  SceneObject* place = UpgradeTextBox("GeneratorPlace", root, {520.0f, 260.0f}, {0.0f, 100.0f});
  platform::Text* progress = nullptr;
  page->generator = BuildUpgradeGenerator(place, &progress);
  page->generatorProgressText = progress;
  // The frame spans y -70 to -330, between the generator's place, which ends at -30, and the claim
  // button, which starts at -495.
  SceneObject* reward = ScreenArt::Framed("ScrapsRewardFrame", root, {820.0f, 260.0f}, ScreenArt::kGold, kUpgradeCellarLight, {0.0f, -200.0f});
  page->scrapsRewardText = UpgradeLabel("ScrapsRewardText", reward, {760.0f, 220.0f}, {}, 44);
  page->scrapsBalanceHolder = BuildUpgradeScrapsBalanceHolder(root);
  platform::Handle<BasementScrapsUpgradeModalPage_First> self(page);
  page->claimRewardButton = UpgradeButton("ClaimRewardButton", root, LocalizedString::Get("CLAIM_REWARD").ToString(), {0.0f, -560.0f});
  page->claimRewardButton->OnClick().AddListener([self] {
    if (auto* p = self.Get()) p->FadeOut();
  });
  return root;
}

SceneObject* BuildScrapsPageSecond(SceneObject* parent) {
  SceneObject* root = UpgradePageRoot(BasementUpgradeModal::PageTemplate(true, 2), parent, BasementUpgradeModal::PageSlot(true, 2));
  auto* page = root->AddComponent<BasementScrapsUpgradeModalPage_Second>();
  // At 560 the 160 high box ends at exactly 640, where the balance holder begins. Raising it would
  // make the two overlap.
  page->topText = UpgradeLabel("TopText", root, {860.0f, 160.0f}, {0.0f, 560.0f}, 56, kUpgradeAmber);
  page->myGeneratorSlot = ScreenArt::Box("GeneratorSlot", root, {10.0f, 10.0f}, platform::Color::Clear(), {0.0f, 360.0f});
  for (int i = 0; i < 3; ++i) {
    // The names come from the page component, so it has to be added before this loop. They must
    // match the three labels in BuildScrapsTile, which are written out there by hand.
    UpgradeSlot(page->GetTileSlotName(i), root, {300.0f, 700.0f}, {-310.0f + 310.0f * static_cast<float>(i), -110.0f});
  }
  page->scrapsBalanceHolder = BuildUpgradeScrapsBalanceHolder(root);
  platform::Handle<BasementScrapsUpgradeModalPage_Second> self(page);
  page->button = UpgradeButton("ContinueButton", root, "", {0.0f, -620.0f});
  page->buttonText = page->button->GetSceneObject()->GetComponentInChildren<platform::Text>();
  page->button->OnClick().AddListener([self] {
    if (auto* p = self.Get()) p->FadeOut();
  });
  page->inputBlocker = ScreenArt::Box("InputBlocker", root, {kUpgradePageWidth, kUpgradePageHeight}, platform::Color::Clear());
  return root;
}

// A 700 high tile: the usual looks in the upper part and a slot for a buy button at the bottom, in
// place of the toggle.
SceneObject* BuildScrapsTile(SceneObject* parent) {
  SceneObject* root = ScreenArt::Box("BasementScrapsUpgradeTile", parent, {300.0f, 700.0f}, platform::Color::Clear());
  root->GetComponent<platform::Image>()->SetRaycastTarget(false);
  root->AddComponent<Insertable>(std::vector<std::string>{"basement_scraps_upgrade_tile_left", "basement_scraps_upgrade_tile_middle",
                                                          "basement_scraps_upgrade_tile_right"});
  root->AddComponent<platform::CanvasGroup>();
  auto* tile = root->AddComponent<BasementScrapsUpgradeTile>();
  // Raised by 50, the 600 high looks span y 350 to -250 of a root that spans 350 to -350, which
  // frees the lowest 100 units for the button.
  SceneObject* looks = ScreenArt::Box("Looks", root, {300.0f, 600.0f}, platform::Color::Clear(), {0.0f, 50.0f});
  looks->GetComponent<platform::Image>()->SetRaycastTarget(false);
  // Fills the same fields as on a normal tile, but no toggle objects are built afterwards, so
  // blankToggle, selectedToggle and blankToggleGlow get no object here. Code shared by both tiles
  // has to allow for that.
  BuildUpgradeTileLooks(looks, tile);
  platform::Handle<BasementUpgradeTile> self(tile);
  platform::Button* top = ScreenArt::MakeButton("TopArea", looks, {290.0f, 420.0f}, platform::Color::Clear(), "", {0.0f, 85.0f});
  top->OnClick().AddListener([self] {
    if (auto* t = self.Get()) t->TopClick();
  });
  // Both buy button templates carry this label, so either the scraps or the candy skin fits the
  // slot without a change to the tile.
  UpgradeSlot("basement_scraps_tile_button_slot", root, {280.0f, 110.0f}, {0.0f, -290.0f});
  return root;
}

// The buy button: the cost beside the currency's icon, or the free text; scraps or candies by skin.
SceneObject* BuildScrapsTileButton(SceneObject* parent, bool candy) {
  // The candy flag changes the name, the button's face colour and the animated icon's colour.
  // Layout, component and slot label are common to both skins.
  SceneObject* root = ScreenArt::Box(candy ? "TrickOrTreatCandyUpgradeTileButton" : "BasementScrapsUpgradeTileButton", parent,
                                     {280.0f, 110.0f}, platform::Color::Clear());
  root->GetComponent<platform::Image>()->SetRaycastTarget(false);
  root->AddComponent<Insertable>(std::vector<std::string>{"basement_scraps_tile_button_slot"});
  auto* buy = root->AddComponent<BasementScrapsUpgradeTileButton>();
  const platform::Color face = candy ? platform::Color::FromBytes(236, 112, 40) : ScreenArt::kGo;
  platform::Button* button = ScreenArt::MakeButton("Button", root, {280.0f, 110.0f}, face, "");
  buy->myButton = button;
  SceneObject* body = button->GetSceneObject();
  // An 8 high strip on the button's lower edge, since half of 110 is 55. At 290 wide it sticks out
  // 5 units on each side.
  buy->attractAnimationHolder = ScreenArt::Box("Attract", body, {290.0f, 8.0f}, kUpgradeAmber, {0.0f, -55.0f});
  // The default and animated icons share one spot, each with its own holder, so the button's code
  // can swap them without moving anything.
  buy->defaultIconHolder = ScreenArt::Box("DefaultIcon", body, {56.0f, 56.0f}, kUpgradeDim, {-80.0f, 0.0f});
  buy->animatedIconHolder = ScreenArt::Box("AnimatedIcon", body, {56.0f, 56.0f}, candy ? kUpgradeWhite : kUpgradeAmber, {-80.0f, 0.0f});
  // Cost and free text are alternatives around the same centre. The cost box starts at x -40, 12
  // units right of the icon's edge at -52. The free text is switched off below, so a new button
  // shows the cost.
  SceneObject* cost = UpgradeTextBox("DefaultText", body, {160.0f, 90.0f}, {40.0f, 0.0f});
  buy->defaultTextHolder = cost;
  buy->costText = ScreenArt::Label("Cost", cost, "", 48, kUpgradeWhite, true);
  SceneObject* free = UpgradeTextBox("FreeText", body, {180.0f, 90.0f}, {40.0f, 0.0f});
  buy->freeTextHolder = free;
  ScreenArt::Label("Free", free, LocalizedString::Get("FREE_UPGRADE").ToString(), 44, kUpgradeWhite, true);
  free->SetActive(false);
  return root;
}

// The constant exists for its side effect: initialising it registers the templates during static
// initialisation. InBuild() therefore has to work that early, as the order between source files is
// not fixed.
[[maybe_unused]] const bool basementUpgradeModalRegistered = [] {
  BasementUpgradeModal::Register(*RuntimeFeatureBundle::InBuild());
  return true;
}();

}  // namespace

// Each template goes under the same feature and the "default" variant, and its name must equal the
// one its users ask for. What is passed is a builder function, not a built object.
void BasementUpgradeModal::Register(RuntimeFeatureBundle& bundle) {
  const char* feature = BasementUpgradeNode::kFeatureSlug;
  bundle.AddTemplate(feature, "default", BasementUpgradeNode::kResourceSlug, BuildUpgradeModal);
  // Builders with an extra flag are wrapped in a lambda that fixes it, because a template builder
  // takes just the parent. Builders without a flag are passed directly.
  bundle.AddTemplate(feature, "default", PageTemplate(false, 1), [](SceneObject* parent) { return BuildUpgradePageFirst(parent, false); });
  bundle.AddTemplate(feature, "default", PageTemplate(false, 2), [](SceneObject* parent) { return BuildUpgradePageSecond(parent, false); });
  bundle.AddTemplate(feature, "default", PageTemplate(false, 3), [](SceneObject* parent) { return BuildUpgradePageFinal(parent, false); });
  bundle.AddTemplate(feature, "default", "BasementUpgradeTile", BuildUpgradeTile);
  bundle.AddTemplate(feature, "default", PageTemplate(true, 1), BuildScrapsPageFirst);
  bundle.AddTemplate(feature, "default", PageTemplate(true, 2), BuildScrapsPageSecond);
  // The scraps set has no final page of its own; the shared builder is registered again under the
  // scraps name and slot.
  bundle.AddTemplate(feature, "default", PageTemplate(true, 3), [](SceneObject* parent) { return BuildUpgradePageFinal(parent, true); });
  bundle.AddTemplate(feature, "default", "BasementScrapsUpgradeTile", BuildScrapsTile);
  bundle.AddTemplate(feature, "default", "BasementScrapsUpgradeTileButton", [](SceneObject* parent) { return BuildScrapsTileButton(parent, false); });
  bundle.AddTemplate(feature, "default", "TrickOrTreatCandyUpgradeTileButton", [](SceneObject* parent) { return BuildScrapsTileButton(parent, true); });
}

}  // namespace Quenfold
