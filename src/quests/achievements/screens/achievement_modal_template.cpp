// The achievements modal as the build draws it: three recycled pages of six cells over the page
// buttons, and the currency pictures of the cells.
#include <string>
#include <vector>

#include "core/app/launch.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/core/insertable.h"
#include "navigation/core/node_factory.h"
#include "navigation/screens/screen_art.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "quests/achievements/screens/achievement_modal_template.h"
#include "quests/achievements/screens/achievement_screens.h"
#include "quests/nodes/quest_nodes.h"
#include "services/localization/localized_string.h"
#include "ui/paging/horizontal_scroll_snap_pagination.h"
#include "ui/paging/horizontal_scroll_snap_recycled.h"
#include "ui/paging/snap_page_view_builder.h"
#include "ui/widgets/shape_sprites.h"

namespace Quenfold {

namespace {

using platform::Color;
using platform::SceneObject;
using platform::Vector2;

const Navigation::NodeRegistration<AchievementNode> achievementNodeRegistration{"AchievementScreen"};

constexpr float kAchievementPanelHeight = 1300.0f;
// Three columns of 244 with gaps of 16 take 764 of the width, and two rows of 400 centred at 212
// and -212 take 824 of the height, so a change of cell size or spacing must still fit in here.
constexpr Vector2 kAchievementPage{800.0f, 860.0f};
constexpr Vector2 kCellSize{244.0f, 400.0f};
constexpr int kCellColumns = 3;
// Two full rows of kCellColumns. The placing in MakeAchievementsPage knows just two heights, so a
// seventh cell would land over the second row.
constexpr int kCellsPerPage = 6;
constexpr int kAchievementPageObjects = 3;
// Up to seven pages get a button each; more show the first, the gaps and the last around the current.
constexpr int kPageButtonSets = 7;
constexpr Color kMagicOrb = Color::FromBytes(124, 72, 196);
constexpr Color kRibbonFill = Color::FromBytes(210, 60, 52);
constexpr Color kDotFill = Color::FromBytes(18, 92, 58);

// The size and the offset go on a holder, with the label as its child. What comes back is the text
// and not the holder, empty until InitCell writes to it.
platform::Text* CellText(SceneObject* cell, const char* name, Vector2 size, float y, int fontSize, bool bold) {
  SceneObject* holder = platform::CreateUiObject(name, cell);
  auto* rect = platform::RectTransform::Of(holder);
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition({0.0f, y});
  return ScreenArt::Label("Text", holder, "", fontSize, ScreenArt::kInk, bold);
}

// Builds the parts of one cell and stores them in its AchievementCell, whose InitCell later fills
// and tints them. The parts depend on no achievement, so the same cell can be filled again and
// again as its page is recycled.
AchievementCell* MakeAchievementCell(SceneObject* parent, int index, Vector2 at) {
  SceneObject* root = platform::CreateUiObject("Cell" + std::to_string(index), parent);
  auto* rect = platform::RectTransform::Of(root);
  rect->SetSizeDelta(kCellSize);
  rect->SetAnchoredPosition(at);
  auto* background = root->AddComponent<platform::Image>();
  // No colour is set here, because InitCell tints the background by whether the achievement is
  // unlocked.
  background->SetSprite(ShapeSprites::RoundedBox("achievement_cell", static_cast<int>(kCellSize.x), static_cast<int>(kCellSize.y), 28.0f));
  background->SetRaycastTarget(false);
  auto* cell = root->AddComponent<AchievementCell>();
  cell->background = background;
  cell->topText = CellText(root, "TopText", {236.0f, 56.0f}, 160.0f, 30, true);
  SceneObject* items = platform::CreateUiObject("ItemHolder", root);
  // PlaceItem reads this size as the room for the reward and scales the item's drawing to fit it.
  platform::RectTransform::Of(items)->SetSizeDelta({200.0f, 190.0f});
  platform::RectTransform::Of(items)->SetAnchoredPosition({0.0f, 20.0f});
  cell->itemHolder = items;
  SceneObject* currency = platform::CreateUiObject("CurrencyHolder", root);
  platform::RectTransform::Of(currency)->SetSizeDelta({200.0f, 190.0f});
  platform::RectTransform::Of(currency)->SetAnchoredPosition({0.0f, 20.0f});
  // InitCell asks for the currency picture by this slot name together with the currency holder.
  // Since the cells share the name, the holder is what tells one cell's slot from another's.
  ScreenArt::NamedSlot(AchievementCell::kCurrencySlot, currency, {200.0f, 190.0f}, {});
  cell->currencyHolder = currency;
  cell->titleText = CellText(root, "Title", {224.0f, 110.0f}, -135.0f, 28, false);

  SceneObject* ribbon = platform::CreateUiObject("NewRibbon", root);
  platform::RectTransform::Of(ribbon)->SetSizeDelta({110.0f, 44.0f});
  // A height of 44 centred at 196 reaches 218, so the ribbon stands 18 above the cell's top edge
  // at 200.
  platform::RectTransform::Of(ribbon)->SetAnchoredPosition({-70.0f, 196.0f});
  auto* ribbonImage = ribbon->AddComponent<platform::Image>();
  ribbonImage->SetSprite(ShapeSprites::RoundedBox("achievement_ribbon", 110, 44, 20.0f));
  ribbonImage->SetColor(kRibbonFill);
  ScreenArt::Label("Text", ribbon, LocalizedString::Get("ACHIEVEMENT_NEW").ToString(), 26, Color::White(), true);
  cell->newRibbon = ribbonImage;

  // A padlock: a shackle over a body.
  SceneObject* lock = platform::CreateUiObject("LockedIcon", root);
  platform::RectTransform::Of(lock)->SetSizeDelta({52.0f, 60.0f});
  platform::RectTransform::Of(lock)->SetAnchoredPosition({88.0f, 92.0f});
  auto* lockImage = lock->AddComponent<platform::Image>();
  // The image itself stays invisible. It is there because lockedIcon is an image, and switching
  // its object on or off takes the boxes below along with it.
  lockImage->SetColor(Color::Clear());
  ScreenArt::Box("ShackleLeft", lock, {7.0f, 24.0f}, AchievementCell::kYellowColor, {-13.0f, 14.0f});
  ScreenArt::Box("ShackleRight", lock, {7.0f, 24.0f}, AchievementCell::kYellowColor, {13.0f, 14.0f});
  // The bar is 33 wide and so ends at 16.5 on both sides, flush with the outer edges of the
  // uprights: 13 plus half of 7. The uprights reach down to 2 and the body up to 4, which leaves
  // no gap between them.
  ScreenArt::Box("ShackleTop", lock, {33.0f, 7.0f}, AchievementCell::kYellowColor, {0.0f, 26.0f});
  ScreenArt::Box("Body", lock, {46.0f, 32.0f}, AchievementCell::kYellowColor, {0.0f, -12.0f});
  ScreenArt::Box("Keyhole", lock, {6.0f, 12.0f}, Color::FromBytes(92, 84, 104), {0.0f, -12.0f});
  cell->lockedIcon = lockImage;

  // Covers the time until the reward is in place. InitCell and ReleaseItemObject switch it on, and
  // the arrival of the reward switches it off.
  SceneObject* loader = platform::CreateUiObject("Loader", root);
  platform::RectTransform::Of(loader)->SetSizeDelta({200.0f, 60.0f});
  ScreenArt::Label("Text", loader, "...", 48, ScreenArt::kInk, true);
  cell->loader = loader;
  return cell;
}

// Handed to BuildSnapPageView as the maker of its page objects. The index serves just for the
// object's name; which achievements the page shows is decided later by the number given to its
// Init or its fill.
SceneObject* MakeAchievementsPage(SceneObject* content, int index) {
  SceneObject* root = platform::CreateUiObject("Page" + std::to_string(index), content);
  platform::RectTransform::Of(root)->SetSizeDelta(kAchievementPage);
  root->AddComponent<platform::LayoutElement>();
  auto* page = root->AddComponent<AchievementsPage>();
  // Besides matching the number of cells, this is the seed the page uses to choose its palette and
  // boxes, so pages with different values could draw differently.
  page->slots = kCellsPerPage;
  SceneObject* cells = platform::CreateUiObject("Cells", root);
  platform::RectTransform::Of(cells)->SetSizeDelta(kAchievementPage);
  page->achievementsContainer = cells;
  for (int i = 0; i < kCellsPerPage; ++i) {
    const int column = i % kCellColumns;
    const int row = i / kCellColumns;
    // The middle column sits at 0 and its neighbours 260 away, the cell's 244 plus a gap of 16.
    // Cell 0 lands at (-260, 212) and cell 4, in column 1 and row 1, at (0, -212).
    const Vector2 at{(static_cast<float>(column) - 1.0f) * (kCellSize.x + 16.0f), row == 0 ? 212.0f : -212.0f};
    // The order matters: Fill puts achievement i of the page into cell i, so the page reads from
    // left to right and from top to bottom.
    page->achievementCells.emplace_back(MakeAchievementCell(cells, i, at));
  }
  SceneObject* loader = platform::CreateUiObject("Loader", root);
  platform::RectTransform::Of(loader)->SetSizeDelta({kAchievementPage.x, 120.0f});
  ScreenArt::Label("Text", loader, "...", 64, ScreenArt::kInk, true);
  // The page starts with its cells showing; ShowLoader swaps the two when there is a wait.
  loader->SetActive(false);
  page->loader = loader;
  return root;
}

// Makes a separate set of buttons for each count from 1 to kPageButtonSets, 28 buttons in all. The
// sets lie over one another in the same row, so they start inactive and the pagination has to
// switch on the one it needs.
HorizontalScrollSnapPagination* MakeAchievementPagination(SceneObject* panel) {
  SceneObject* row = platform::CreateUiObject("Pagination", panel);
  auto* rowRect = platform::RectTransform::Of(row);
  rowRect->SetSizeDelta({600.0f, 100.0f});
  // The panel's lower edge is at -650, so the row's centre is at -560, 90 above it.
  rowRect->SetAnchoredPosition({0.0f, -kAchievementPanelHeight / 2.0f + 90.0f});
  auto* pagination = row->AddComponent<HorizontalScrollSnapPagination>();
  pagination->defaultCircle = ShapeSprites::RoundedBox("achievement_dot", 64, 64, 32.0f, kDotFill);
  pagination->selectedCircle = ShapeSprites::RoundedBox("achievement_dot_selected", 84, 84, 42.0f, ScreenArt::kGold);
  for (int buttons = 1; buttons <= kPageButtonSets; ++buttons) {
    HorizontalScrollSnapPagination::PagesWrapper set;
    for (int i = 0; i < buttons; ++i) {
      SceneObject* object = platform::CreateUiObject("PageButton" + std::to_string(i + 1), row);
      auto* rect = platform::RectTransform::Of(object);
      rect->SetSizeDelta({64.0f, 64.0f});
      // Centres the set on the row at steps of 96: three buttons stand at -96, 0 and 96, two at
      // -48 and 48.
      rect->SetAnchoredPosition({(static_cast<float>(i) - static_cast<float>(buttons - 1) / 2.0f) * 96.0f, 0.0f});
      auto* number = object->AddComponent<HorizontalScrollSnapPageNumber>();
      number->pageOject = object;
      number->pageImage = object->AddComponent<platform::Image>();
      number->pageButton = object->AddComponent<platform::Button>();
      number->pageText = ScreenArt::Label("Text", object, "", 32, Color::White(), true);
      object->SetActive(false);
      set.list.emplace_back(number);
    }
    // Sets are added in order of size, so the entry at index n - 1 holds n buttons.
    pagination->allPages.push_back(set);
  }
  return pagination;
}

SceneObject* BuildAchievementModal(SceneObject* parent) {
  SceneObject* panel = nullptr;
  SceneObject* content = ScreenArt::FramedModal(AchievementNode::kModalResource, parent, kAchievementPanelHeight,
                                                LocalizedString::Get("ACHIEVEMENTS_TITLE").ToString(), &panel);
  content->AddComponent<AchievementModal>();
  auto* viewModel = content->AddComponent<AchievementViewModel>();
  // Both of these must be set before the view model hears of the achievement manager, as it sets
  // up no paging when either is null.
  viewModel->scrollSnap = BuildSnapPageView(panel, kAchievementPage, 10.0f, kAchievementPageObjects, MakeAchievementsPage);
  viewModel->pagesHandler = MakeAchievementPagination(panel);
  return content;
}

// A magic orb with the currency's name; the unlocked and new ones shine, the locked one is dimmed.
SceneObject* BuildMagicReward(SceneObject* parent, bool locked) {
  SceneObject* root = platform::CreateUiObject("MagicReward", parent);
  platform::RectTransform::Of(root)->SetSizeDelta({200.0f, 190.0f});
  // Has to name the slot made in MakeAchievementCell, since that is where the cell asks for the
  // picture to be attached.
  root->AddComponent<Insertable>(std::vector<std::string>{AchievementCell::kCurrencySlot});
  SceneObject* orb = platform::CreateUiObject("Orb", root);
  platform::RectTransform::Of(orb)->SetSizeDelta({130.0f, 130.0f});
  platform::RectTransform::Of(orb)->SetAnchoredPosition({0.0f, 20.0f});
  auto* image = orb->AddComponent<platform::Image>();
  image->SetSprite(ShapeSprites::Disc("achievement_magic_orb", 130, 0.15f));
  // The orb's sprite is the same in either state, and the tint alone dims it.
  image->SetColor(locked ? Color::FromBytes(120, 110, 132) : kMagicOrb);
  SceneObject* label = platform::CreateUiObject("Label", root);
  platform::RectTransform::Of(label)->SetSizeDelta({200.0f, 44.0f});
  platform::RectTransform::Of(label)->SetAnchoredPosition({0.0f, -72.0f});
  ScreenArt::Label("Text", label, LocalizedString::Get("MAGIC_TEXT").ToString(), 30, locked ? AchievementCell::kYellowColor : ScreenArt::kInk, true);
  return root;
}

}  // namespace

// The picture names must match what AchievementCell::CurrencyTemplateSlug puts together: prefix,
// currency in lower case, then state. A further currency needs its own three names here.
void RegisterAchievementModalTemplates(RuntimeFeatureBundle& bundle) {
  bundle.AddTemplate(AchievementNode::kFeatureSlug, "default", AchievementNode::kModalResource, BuildAchievementModal);
  bundle.AddTemplate(AchievementCell::kRewardFeature, "default", "currency_reward_magic_locked",
                     [](SceneObject* parent) { return BuildMagicReward(parent, true); });
  // These two look alike because the cell's ribbon marks the new ones, yet both names are needed,
  // as the cell asks for one or the other by status.
  for (const char* state : {"currency_reward_magic_new", "currency_reward_magic_unlocked"}) {
    bundle.AddTemplate(AchievementCell::kRewardFeature, "default", state, [](SceneObject* parent) { return BuildMagicReward(parent, false); });
  }
}

namespace {

void InstallAchievementModal(Launch&) { RegisterAchievementModalTemplates(*RuntimeFeatureBundle::InBuild()); }

// The two variants share one installer. Nothing refers to these objects by name; they do their
// work by being constructed.
const VariantAdditionRegistration orlunAchievementScreens{"orlun", InstallAchievementModal};
const VariantAdditionRegistration cravelAchievementScreens{"cravel", InstallAchievementModal};

}  // namespace
}  // namespace Quenfold
