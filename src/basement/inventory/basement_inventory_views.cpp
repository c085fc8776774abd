// The inventory's templates: the modal with its grid, the item tile, the details popup with one
// page per item, the generator widget and the scraps balance.
#include <memory>
#include <string>
#include <vector>

#include "basement/inventory/basement_inventory_generator_maker.h"
#include "basement/inventory/basement_inventory_modal.h"
#include "basement/inventory/basement_inventory_popup.h"
#include "basement/views/scraps_balance.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/core/insertable.h"
#include "navigation/core/modal_insertable.h"
#include "navigation/screens/screen_art.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "services/localization/localized_string.h"
#include "ui/widgets/shape_sprites.h"

namespace Quenfold {

namespace {

using platform::Color;
using platform::SceneObject;
using Item = BasementInventoryItem;

// The skin name under which each template in this file is filed.
constexpr const char* kInventoryViewsSkin = "default";
constexpr Color kInventoryNight = Color::FromBytes(28, 30, 44);
constexpr Color kInventoryRust = Color::FromBytes(58, 36, 30);
constexpr Color kInventoryCard = Color::FromBytes(52, 56, 78);
constexpr Color kInventoryGreyCard = Color::FromBytes(64, 64, 70);
constexpr Color kInventoryLockedCard = Color::FromBytes(22, 22, 28);
constexpr Color kInventoryGrey = Color::FromBytes(120, 120, 128);
constexpr Color kInventoryText = Color::FromBytes(246, 238, 218);
constexpr Color kInventoryDim = Color::FromBytes(170, 170, 176);

// One row of the table below: the item, the base name of its sprites and the colour of its enabled
// picture.
struct InventoryLook {
  Item item;
  const char* sprite;
  Color color;
};

// The single list of items for these views: the modal takes its pictures from it, in this order,
// and the tile takes its slot labels. An item added here also needs a page in the popup.
constexpr InventoryLook kInventoryLooks[] = {
    {Item::Lamp, "basement_inventory_lamp", Color::FromBytes(255, 206, 64)},
    {Item::Battery, "basement_inventory_battery", Color::FromBytes(48, 203, 0)},
    {Item::Generator, "basement_inventory_generator", Color::FromBytes(232, 140, 40)},
    {Item::Charger, "basement_inventory_charger", Color::FromBytes(64, 150, 230)},
    {Item::PowerLoss, "basement_inventory_power_loss", Color::FromBytes(210, 64, 56)},
    {Item::Checkpoint, "basement_inventory_checkpoint", Color::FromBytes(170, 110, 220)},
};

// Makes a UI object under the parent with the given size and anchored position, and returns it so
// that the caller can add components.
SceneObject* InventoryViewPart(const std::string& name, SceneObject* parent, platform::Vector2 size, platform::Vector2 at) {
  SceneObject* object = platform::CreateUiObject(name, parent);
  platform::RectTransform::Of(object)->SetSizeDelta(size);
  platform::RectTransform::Of(object)->SetAnchoredPosition(at);
  return object;
}

platform::Text* InventoryViewLabel(const std::string& name, SceneObject* parent, platform::Vector2 size, platform::Vector2 at,
                                   int fontSize, Color color, bool bold) {
  // The text sits in a box of its own, named after the label with "Box" added; the box carries the
  // size and position.
  platform::Text* text = ScreenArt::Label(name, InventoryViewPart(name + "Box", parent, size, at), "", fontSize, color, bold);
  text->SetBestFit(true);
  // Lets long translations shrink to half the nominal size: a label of 34 may go down to 17.
  text->SetBestFitSizes(fontSize / 2, fontSize);
  return text;
}

// The item's pictures: a disc in its colour, a grey one, and their glows (a ring around them).
BasementInventoryModal::InventoryItemDetails InventoryDetailsOf(const InventoryLook& look) {
  BasementInventoryModal::InventoryItemDetails details;
  details.itemType = look.item;
  const std::string name = look.sprite;
  // A corner radius of half the side turns the box into a disc: 120 wide with radius 60.
  details.sprite = ShapeSprites::RoundedBox(name, 120, 120, 60.0f, look.color, 6.0f, kInventoryText);
  // The suffixes keep the four sprite names of one item apart, for example
  // basement_inventory_lamp_grey.
  details.disabledSprite = ShapeSprites::RoundedBox(name + "_grey", 120, 120, 60.0f, kInventoryGrey, 6.0f, kInventoryDim);
  // At 150 against 120 the glow reaches 15 past the picture on each side; its radius of 75 keeps
  // it round.
  details.glowSprite = ShapeSprites::RoundedBox(name + "_glow", 150, 150, 75.0f, {1.0f, 0.95f, 0.6f, 0.7f});
  details.disabledGlowSprite = ShapeSprites::RoundedBox(name + "_grey_glow", 150, 150, 75.0f, {0.8f, 0.8f, 0.8f, 0.5f});
  return details;
}

SceneObject* BuildInventoryModal(SceneObject* parent) {
  using Self = BasementInventoryModal;
  SceneObject* panel = nullptr;
  platform::Text* title = nullptr;
  // Fills in panel and title; the modal component goes on the returned content, while the visible
  // parts go under panel.
  SceneObject* content = ScreenArt::FramedModal(BasementInventoryNode::kResourceSlug, parent, 1100.0f, "", &panel, &title);
  auto* modal = content->AddComponent<Self>();
  modal->titleText = title;
  // Both backgrounds have the same size and place and differ in colour; the modal keeps a handle
  // to each so that they can be switched.
  modal->backgroundRegular = ScreenArt::Box("BackgroundRegular", panel, {820.0f, 910.0f}, kInventoryNight, {0.0f, -75.0f});
  modal->backgroundScraps = ScreenArt::Box("BackgroundScraps", panel, {820.0f, 910.0f}, kInventoryRust, {0.0f, -75.0f});
  SceneObject* grid = InventoryViewPart("Grid", panel, {780.0f, 780.0f}, {0.0f, -30.0f});
  auto* layout = grid->AddComponent<platform::GridLayoutGroup>();
  // Three cells of 240 with two gaps of 20 take 760 of the grid's 780 width, and two rows of 380
  // with one gap take its full 780 height. Six items therefore fit exactly; a third row would run
  // out of the grid.
  layout->SetCellSize({240.0f, 380.0f});
  layout->SetSpacing({20.0f, 20.0f});
  layout->SetConstraint(platform::GridLayoutGroup::Constraint::FixedColumnCount);
  layout->SetConstraintCount(3);
  modal->gridContainer = grid;
  SceneObject* balance = InventoryViewPart("ScrapsBalanceHolder", panel, {360.0f, 100.0f}, {0.0f, -470.0f});
  // The label must equal the one the scraps balance template carries in its Insertable, as that is
  // what pairs the two.
  balance->AddComponent<Slot>(std::vector<std::string>{Self::kScrapsBalanceSlot});
  modal->scrapsBalanceHolder = balance;
  // Fills the picture list that the modal and its tiles draw on; the grid itself stays empty at
  // this point.
  for (const InventoryLook& look : kInventoryLooks) {
    Self::InventoryItemDetails details = InventoryDetailsOf(look);
    modal->inventoryItems.push_back(details);
  }
  return content;
}

// A card of the tile in one state: its picture, a title and a line under it.
SceneObject* InventoryTileCard(const char* name, SceneObject* parent, Color fill, platform::Image** image, platform::Text** title,
                               platform::Text** details) {
  // The card has the size of a grid cell, 240 by 380, so the two must be changed together.
  SceneObject* card = ScreenArt::Framed(name, parent, {240.0f, 380.0f}, ScreenArt::kGold, fill, {}, 4.0f);
  SceneObject* picture = InventoryViewPart("Picture", card, {120.0f, 120.0f}, {0.0f, 80.0f});
  *image = picture->AddComponent<platform::Image>();
  // The title is optional and may be passed as null; the image and details pointers are written
  // without a check and must be valid.
  if (title != nullptr) *title = InventoryViewLabel("Title", card, {220.0f, 60.0f}, {0.0f, -40.0f}, 34, kInventoryText, true);
  *details = InventoryViewLabel("Details", card, {220.0f, 80.0f}, {0.0f, -120.0f}, 30, kInventoryDim, false);
  return card;
}

SceneObject* BuildInventoryTile(SceneObject* parent) {
  SceneObject* root = platform::Stretched(BasementInventoryNode::kTileSlug, parent);
  std::vector<std::string> labels;
  // One label per item, so this single template fits the slot of each of the six items.
  for (const InventoryLook& look : kInventoryLooks) labels.push_back(BasementInventoryModal::SlotName(look.item));
  root->AddComponent<Insertable>(labels);
  // Fully transparent, so the root paints nothing of its own around the cards.
  root->AddComponent<platform::Image>()->SetColor(Color::Clear());
  auto* tile = root->AddComponent<BasementInventoryTile>();
  // These three are filled again by each card call, so their values must be copied to the tile
  // before the next card is built.
  platform::Image* image = nullptr;
  platform::Text* title = nullptr;
  platform::Text* details = nullptr;
  tile->unlockedContainer = InventoryTileCard("Unlocked", root, kInventoryCard, &image, &title, &details);
  tile->inventoryItemImage = image;
  tile->inventoryItemTitle = title;
  tile->inventoryItemDetails = details;
  tile->disabledContainer = InventoryTileCard("Disabled", root, kInventoryGreyCard, &image, &title, &details);
  // By now title points at the disabled card's label, so the unlocked title keeps its bright
  // colour.
  title->SetColor(kInventoryDim);
  tile->inventoryItemDisabledImage = image;
  tile->inventoryItemDisabledTitle = title;
  tile->inventoryItemDisabledDetails = details;
  // Built by hand because a locked tile shows neither the item's picture nor its name, just a mark
  // and one line of text.
  SceneObject* locked = ScreenArt::Framed("Locked", root, {240.0f, 380.0f}, kInventoryGrey, kInventoryLockedCard, {}, 4.0f);
  SceneObject* lock = InventoryViewPart("Lock", locked, {110.0f, 110.0f}, {0.0f, 60.0f});
  auto* lockImage = lock->AddComponent<platform::Image>();
  lockImage->SetSprite(ShapeSprites::Disc("basement_inventory_lock", 110));
  lockImage->SetColor(kInventoryGrey);
  ScreenArt::Label("Mark", lock, "?", 64, kInventoryLockedCard, true);
  tile->inventoryItemLockedDetails = InventoryViewLabel("Details", locked, {220.0f, 100.0f}, {0.0f, -90.0f}, 30, kInventoryDim, false);
  tile->lockedContainer = locked;
  // The generator widget takes the picture's place.
  ScreenArt::NamedSlot(BasementInventoryGeneratorMaker::kSlot, root, {160.0f, 140.0f}, {0.0f, 80.0f});
  // A fresh tile shows none of its three states; each stays off until the tile's status is known.
  for (SceneObject* state : {tile->unlockedContainer.Get(), tile->disabledContainer.Get(), locked}) state->SetActive(false);
  return root;
}

// The generator in the middle with its parts around it; each part has a lit, a grey and a new look.
SceneObject* BuildGeneratorMaker(SceneObject* parent) {
  SceneObject* root = platform::Stretched(BasementInventoryGeneratorMaker::kTemplate, parent);
  // Carries the slot label used both by the inventory tile and by the popup's generator page, so
  // one widget serves both places.
  root->AddComponent<Insertable>(std::vector<std::string>{BasementInventoryGeneratorMaker::kSlot});
  auto* maker = root->AddComponent<BasementInventoryGeneratorMaker>();
  // Index 0 is the generator in the centre, 1 to 4 are the corners around it and 5 sits above.
  const platform::Vector2 places[] = {{0.0f, 0.0f}, {-52.0f, 40.0f}, {52.0f, 40.0f}, {-52.0f, -40.0f}, {52.0f, -40.0f}, {0.0f, 58.0f}};
  for (int i = 0; i < 6; ++i) {
    // The generator is 76 by 96 and the five parts are squares of 34.
    const platform::Vector2 size = i == 0 ? platform::Vector2{76.0f, 96.0f} : platform::Vector2{34.0f, 34.0f};
    const std::string name = i == 0 ? std::string("Generator") : "Part" + std::to_string(i);
    BasementInventoryGeneratorMaker::LightCardViewGeneratorPartType entry;
    // Larger by 14 in both directions, so a rim of 7 shows around the part: a part of 34 gets a
    // highlight of 48.
    entry.newImage = ScreenArt::Box(name + "New", root, {size.x + 14.0f, size.y + 14.0f}, {1.0f, 0.95f, 0.6f, 0.8f}, places[i]);
    entry.image = ScreenArt::Box(name, root, size, i == 0 ? Color::FromBytes(232, 140, 40) : Color::FromBytes(255, 206, 64), places[i]);
    entry.disabledImage = ScreenArt::Box(name + "Grey", root, size, kInventoryGrey, places[i]);
    // The three looks share one place and start hidden, so that the widget can turn on the ones
    // that suit the part count.
    for (SceneObject* look : {entry.newImage.Get(), entry.image.Get(), entry.disabledImage.Get()}) look->SetActive(false);
    // Appended in index order, so entry 0 is the generator and entries 1 to 5 are its parts.
    maker->lightCardImagesForGeneratorPart.push_back(entry);
  }
  return root;
}

// Offers two layouts on one plate: a single balance, or the current amount beside the amount to
// get. Handles to the parts go to the ScrapsBalance component.
SceneObject* BuildScrapsBalance(SceneObject* parent) {
  SceneObject* root = platform::Stretched(BasementInventoryModal::kScrapsBalanceTemplate, parent);
  root->AddComponent<Insertable>(std::vector<std::string>{BasementInventoryModal::kScrapsBalanceSlot});
  ScreenArt::Framed("Back", root, {340.0f, 90.0f}, ScreenArt::kGold, kInventoryNight, {}, 4.0f);
  auto* balance = root->AddComponent<ScrapsBalance>();
  SceneObject* scraps = InventoryViewPart("ScrapsIcon", root, {64.0f, 64.0f}, {-120.0f, 0.0f});
  scraps->AddComponent<platform::Image>()->SetSprite(ShapeSprites::RoundedBox("basement_scraps_icon", 64, 64, 10.0f));
  scraps->GetComponent<platform::Image>()->SetColor(Color::FromBytes(150, 150, 160));
  // Takes the same place and size as the scraps icon, so the two are alternatives and would
  // overlap if both were shown.
  SceneObject* candy = InventoryViewPart("CandyIcon", root, {64.0f, 64.0f}, {-120.0f, 0.0f});
  candy->AddComponent<platform::Image>()->SetSprite(ShapeSprites::Disc("basement_candy_icon", 64));
  candy->GetComponent<platform::Image>()->SetColor(Color::FromBytes(240, 110, 170));
  balance->scrapsIcon = scraps;
  balance->candyIcon = candy;
  // This label lies over the strip used by the next two, so it is an alternative to the pair.
  balance->balanceText = InventoryViewLabel("Balance", root, {200.0f, 70.0f}, {30.0f, 0.0f}, 44, kInventoryText, true);
  // With centred boxes this one spans -75 to 35 and the next 35 to 145, so they meet without
  // overlapping and stay within the plate's half width of 170.
  balance->currentBalanceText = InventoryViewLabel("Current", root, {110.0f, 70.0f}, {-20.0f, 0.0f}, 44, kInventoryText, true);
  balance->toGetText = InventoryViewLabel("ToGet", root, {110.0f, 70.0f}, {90.0f, 0.0f}, 40, Color::FromBytes(110, 220, 90), true);
  return root;
}

// One page of the popup: the item's text, and for the generator a slot for its widget above it.
template <class Page>
Page* InventoryPopupPage(const char* name, SceneObject* panel, bool withGenerator) {
  // Each page gets the same area of the panel, since one page is meant to show at a time.
  SceneObject* object = InventoryViewPart(name, panel, {780.0f, 620.0f}, {0.0f, -20.0f});
  auto* page = object->AddComponent<Page>();
  // With a generator the text box is 440 high and centred at -90, so it runs from 130 down to
  // -310, the page's lower edge. The widget slot spans 145 to 295, which leaves a gap of 15
  // between them.
  const float textTop = withGenerator ? -90.0f : 0.0f;
  page->text = InventoryViewLabel("Text", object, {760.0f, withGenerator ? 440.0f : 600.0f}, {0.0f, textTop}, 38, ScreenArt::kInk, false);
  if (withGenerator) ScreenArt::NamedSlot(BasementInventoryGeneratorMaker::kSlot, object, {180.0f, 150.0f}, {0.0f, 220.0f});
  // Pages start hidden; SetInventoryItem turns on the one that matches the item.
  object->SetActive(false);
  return page;
}

SceneObject* BuildInventoryPopup(SceneObject* parent) {
  using Self = BasementInventoryPopupModal;
  SceneObject* panel = nullptr;
  platform::Text* title = nullptr;
  SceneObject* content = ScreenArt::FramedModal(BasementInventoryPopupNode::kResourceSlug, parent, 960.0f, "", &panel, &title);
  auto* modal = content->AddComponent<Self>();
  modal->modalTitle = title;
  // One page for each entry of the looks table. Just the generator page asks for the widget slot,
  // which its UpdateUI fills.
  modal->pages = {InventoryPopupPage<BasementInventoryPopupPageLamp>("PageLamp", panel, false),
                  InventoryPopupPage<BasementInventoryPopupPageBattery>("PageBattery", panel, false),
                  InventoryPopupPage<BasementInventoryPopupPageGenerator>("PageGenerator", panel, true),
                  InventoryPopupPage<BasementInventoryPopupPageCharger>("PageCharger", panel, false),
                  InventoryPopupPage<BasementInventoryPopupPagePowerLoss>("PagePowerLoss", panel, false),
                  InventoryPopupPage<BasementInventoryPopupPageCheckpoint>("PageCheckpoint", panel, false)};
  // The listener holds a handle instead of the raw pointer, so a click that arrives after the
  // modal is gone finds null and does nothing.
  platform::Handle<Self> self(modal);
  // The caption is turned into a plain string while the popup is being built, so this code does
  // not update it afterwards.
  platform::Button* ok = ScreenArt::MakeButton("OKButton", panel, {300.0f, 100.0f}, ScreenArt::kGo,
                                               LocalizedString::Get("EVENT_CARD_OK").ToString(), {0.0f, -390.0f});
  ok->OnClick().AddListener([self] {
    if (Self* m = self.Get()) m->OnOKButtonClick();
  });
  return content;
}

// The lambda runs when this constant is initialised and files the templates as a side effect; the
// value itself is not read, hence maybe_unused. Both Register calls are needed, as each files
// different templates.
[[maybe_unused]] const bool basementInventoryViewsRegistered = [] {
  BasementInventoryModal::Register(*RuntimeFeatureBundle::InBuild());
  BasementInventoryPopupModal::Register(*RuntimeFeatureBundle::InBuild());
  return true;
}();

}  // namespace

void BasementInventoryModal::Register(RuntimeFeatureBundle& bundle) {
  bundle.AddTemplate(BasementInventoryNode::kFeatureSlug, kInventoryViewsSkin, BasementInventoryNode::kResourceSlug, BuildInventoryModal);
  bundle.AddTemplate(BasementInventoryNode::kFeatureSlug, kInventoryViewsSkin, BasementInventoryNode::kTileSlug, BuildInventoryTile);
  // Filed under the generator widget's own feature, unlike the other three, so it has to be looked
  // up by that name.
  bundle.AddTemplate(BasementInventoryGeneratorMaker::kFeature, kInventoryViewsSkin, BasementInventoryGeneratorMaker::kTemplate,
                     BuildGeneratorMaker);
  bundle.AddTemplate(BasementInventoryNode::kFeatureSlug, kInventoryViewsSkin, kScrapsBalanceTemplate, BuildScrapsBalance);
}

// Kept apart from the inventory's own Register; the popup shares that feature slug in its value
// and differs by its resource slug, "Popup" against "Modal".
void BasementInventoryPopupModal::Register(RuntimeFeatureBundle& bundle) {
  bundle.AddTemplate(BasementInventoryPopupNode::kFeatureSlug, kInventoryViewsSkin, BasementInventoryPopupNode::kResourceSlug,
                     BuildInventoryPopup);
}

}  // namespace Quenfold
