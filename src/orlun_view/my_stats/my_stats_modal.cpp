/*
 * Shows the player's statistics as a modal with swipeable pages, and builds its whole object tree
 * in code. Static initializers register the node and the template. When the template is built, the
 * view model gets its scroll view and page buttons, and links the two once the statistics manager
 * is announced. Each page finds the manager on its own, asks it for its entries and writes them
 * into its rows over several frames. A page counts as loaded only after its last row is written,
 * and releasing it makes it ready to be filled again.
 */
#include "orlun_view/my_stats/my_stats_modal.h"

#include <exception>
#include <string>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/util/logger.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/core/modal_view_model.h"
#include "navigation/core/node_factory.h"
#include "navigation/screens/screen_art.h"
#include "orlun_view/my_stats/my_stats_manager.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "services/localization/localized_string.h"
#include "ui/paging/horizontal_scroll_snap_pagination.h"
#include "ui/paging/horizontal_scroll_snap_recycled.h"
#include "ui/paging/snap_page_view_builder.h"
#include "ui/widgets/shape_sprites.h"
#include "ui/widgets/ui_text_extension.h"

namespace Quenfold {

namespace {
const Navigation::NodeRegistration<MyStatsNode> myStatsModalRegistration{MyStatsNode::kScreenName};
}  // namespace

// --- Cell ---

void MyStatsCell::InitCell(const std::shared_ptr<MyStatsDataObject>& data) {
  // Without data the row keeps what it showed before.
  if (!data) return;
  myStatsData = data;
  // The entry's label is a localization key, not the text to show; the value is already formatted
  // by ValueText.
  if (platform::Text* label = labelText.Get()) UITextExtension::SetLocalizedText(label, LocalizedString::Get(data->label));
  if (platform::Text* value = valueText.Get()) value->SetText(data->ValueText());
}

// --- Page ---

void MyStatsPage::Init(std::int32_t newPageNumber) {
  // A page that knows the manager fills without a wait. Otherwise it subscribes, and the fill
  // starts from the announcement, behind the loader for kFirstWait. The page number is captured
  // for that later moment.
  if (myStatsManager != nullptr) {
    SetData(newPageNumber, false);
    return;
  }
  EventBus::Instance().AddListener<StickyChannel::ProviderRequestAsync<MyStatsManager>>(
      this, [this, newPageNumber](StickyChannel::ProviderRequestAsync<MyStatsManager>& e) {
        myStatsManager = e.Instance();
        if (myStatsManager != nullptr) SetData(newPageNumber, true);
      });
}

// Loader and rows are exclusive: showing one hides the other.
void MyStatsPage::ShowLoader(bool show) {
  if (platform::SceneObject* object = loader.Get()) object->SetActive(show);
  if (platform::SceneObject* object = achievementsContainer.Get()) object->SetActive(!show);
}

// pageNumber changes only when the delayed call runs, right before Fill reads it. A page that is
// already loaded is left alone.
void MyStatsPage::SetData(std::int32_t page, bool wait) {
  if (isDataLoaded) return;
  ShowLoader(wait);
  DelayedCall(wait ? kFirstWait : 0.0f, [this, page] {
    pageNumber = page;
    StartRoutine(Fill());
  });
}

// A coroutine that writes one row per frame. Without a manager it ends at once.
platform::Routine MyStatsPage::Fill() {
  if (myStatsManager == nullptr) co_return;
  myStatsData = myStatsManager->GetStatsForPage(pageNumber);
  // The manager may be announced before its own services are known, and then has no entries yet.
  // The loader stays up and isDataLoaded stays false, so FillWithDataIfNotLoaded can try again.
  if (!myStatsManager->HasEntries()) {
    ShowLoader(true);
    co_return;
  }
  // With as many entries as rows, the rows are all switched on at once and their texts follow.
  // With 4 entries for 6 rows, all are hidden first, four come back one by one and two stay
  // hidden.
  const bool all = myStatsData.size() == myStatsCells.size();
  for (auto& cell : myStatsCells) {
    if (MyStatsCell* c = cell.Get()) c->GetSceneObject()->SetActive(all);
  }
  for (std::size_t i = 0; i < myStatsData.size() && i < myStatsCells.size(); ++i) {
    if (MyStatsCell* c = myStatsCells[i].Get()) {
      c->GetSceneObject()->SetActive(true);
      c->InitCell(myStatsData[i]);
    }
    // Spreads the work of setting the texts over frames instead of doing it all in one.
    co_await platform::NextFrame();
  }
  // Set last, so a page that is still being filled does not count as loaded.
  isDataLoaded = true;
  ShowLoader(false);
}

// Only a loaded page is cleared. The new number is kept for the next fill, which has to be started
// separately.
void MyStatsPage::Clear(std::int32_t newPageNumber) {
  if (!isDataLoaded) return;
  pageNumber = newPageNumber;
  Release();
}

// Drops the page's hold on its entries. The manager pointer and the rows' last texts stay, so the
// next fill needs no new subscription.
void MyStatsPage::Release() {
  myStatsData.clear();
  isDataLoaded = false;
}

void MyStatsPage::FillWithDataIfNotLoaded(std::int32_t newPageNumber) {
  if (isDataLoaded) return;
  pageNumber = newPageNumber;
  StartRoutine(Fill());
}

// --- View model ---

void MyStatsViewModel::Start() {
  QFBehaviour::Start();
  eventBus->AddListener<StickyChannel::ProviderRequestAsync<MyStatsManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<MyStatsManager>& e) {
        myStatsManager = e.Instance();
        if (myStatsManager == nullptr) return;
        // Taken once per announcement and captured below. It is 0 while the manager has no
        // entries; 12 entries at 6 per page give 2.
        const std::int32_t pages = myStatsManager->GetNumberOfPages();
        HorizontalScrollSnapPagination* pagination = pagesHandler.Get();
        HorizontalScrollSnapRecycled* view = scrollSnap.Get();
        if (pagination == nullptr || view == nullptr) return;
        // On the first announcement, both sides are set to the start page before they are
        // connected, so these calls do not pass through the handlers added below.
        pagination->InitPages(startPage, pages);
        view->SetScrollPosition(startPage, pages);
        // The handles die with the objects, so the connections end with the view.
        platform::Handle<HorizontalScrollSnapPagination> livePagination = pagination;
        platform::Handle<HorizontalScrollSnapRecycled> liveView = view;
        // The link runs both ways: a swipe moves the selected button here, and a press on a button
        // scrolls the view in the last handler.
        view->onPageChanged.AddListener([livePagination](std::int32_t page) {
          if (auto* p = livePagination.Get()) p->ChangePageTo(page, false, false, true);
        });
        view->scrollLerping.AddListener([livePagination](bool lerping) {
          if (auto* p = livePagination.Get()) p->SetScrollLerpingStatus(lerping);
        });
        pagination->onPageChanged.AddListener([liveView, pages](std::int32_t page) {
          if (auto* v = liveView.Get()) v->ScrollToPositionFromPages(page, pages);
        });
      });
}

// --- Modal ---

void MyStatsModal::AtModalAttach(Events::ModalChannel::AtModalAttach& e) {
  myModalView = e.modalViewModel;
  if (Modals::ModalViewModel* view = myModalView.Get()) view->ShowCloseButton();
}

void MyStatsModal::AtModalClickClose(Events::ModalChannel::AtModalTouchClose&) {
  try {
    // An exception from finishing is logged here and goes no further, so it does not reach the
    // sender of the close event.
    if (Modals::ModalViewModel* view = myModalView.Get()) view->Finish();
  } catch (const std::exception& ex) {
    Logger::Exception(ex);
  }
}

void MyStatsModal::AtModalDetach(Events::ModalChannel::AtModalDetach&) { EventBus::Instance().RemoveAllListeners(this); }

// --- Node ---

void MyStatsNode::Attach(const std::shared_ptr<QFScreen>& screen, const std::any& /*args*/) {
  AttachModalWithCallback(GetResourceSlug(MyStatsModal::kResourceSlug), screen);
}

// Names the same slug that Attach opens; the two must stay in step.
std::optional<NodeResources> MyStatsNode::GetResourcePaths() {
  return NodeResources({ResourceOptions(GetResourceSlug(MyStatsModal::kResourceSlug), ResourceType::Required, 1, true)});
}

// --- Template ---

namespace {

using platform::Color;
using platform::SceneObject;
using platform::Vector2;

constexpr float kPanelHeight = 1300.0f;
constexpr Vector2 kPage{780.0f, 800.0f};
// Rows built per page, equal to the default of stats_per_page. Fill stops at the last row, so a
// larger page size needs more rows here for its entries to show.
constexpr int kRows = 6;
constexpr float kRowHeight = 116.0f;
// Used twice: as the count handed to the page view builder and as the size of the largest button
// set.
constexpr int kPageObjects = 3;
constexpr Color kRowFill = Color::FromBytes(236, 226, 200);
constexpr Color kRowAlternate = Color::FromBytes(226, 212, 180);
constexpr Color kDotFill = Color::FromBytes(18, 92, 58);

platform::Text* RowText(SceneObject* row, const char* name, platform::TextAnchor anchor, float x, float width, int size,
                        bool bold) {
  SceneObject* holder = platform::CreateUiObject(name, row);
  auto* rect = platform::RectTransform::Of(holder);
  rect->SetSizeDelta({width, kRowHeight - 16.0f});
  rect->SetAnchoredPosition({x, 0.0f});
  platform::Text* text = ScreenArt::Label("Text", holder, "", size, ScreenArt::kInk, bold);
  text->SetAlignment(anchor);
  return text;
}

// The builder BuildSnapPageView is given for its pages. It sets the page's handles to rows and
// loader, which Fill and ShowLoader depend on.
SceneObject* MakePage(SceneObject* content, int index) {
  SceneObject* cell = platform::CreateUiObject("Page" + std::to_string(index), content);
  platform::RectTransform::Of(cell)->SetSizeDelta(kPage);
  cell->AddComponent<platform::LayoutElement>();
  auto* page = cell->AddComponent<MyStatsPage>();

  SceneObject* rows = platform::CreateUiObject("Cells", cell);
  platform::RectTransform::Of(rows)->SetSizeDelta(kPage);
  page->achievementsContainer = rows;
  for (int i = 0; i < kRows; ++i) {
    // Steps down by 128, the row height plus a gap of 12: the first row is at 330, the second at
    // 202 and the sixth at -310.
    const float y = kPage.y / 2.0f - 70.0f - static_cast<float>(i) * (kRowHeight + 12.0f);
    SceneObject* row = platform::CreateUiObject("Cell" + std::to_string(i), rows);
    auto* rect = platform::RectTransform::Of(row);
    rect->SetSizeDelta({kPage.x - 40.0f, kRowHeight});
    rect->SetAnchoredPosition({0.0f, y});
    auto* image = row->AddComponent<platform::Image>();
    // One sprite name serves all rows; the alternating shades come from the tint set next.
    image->SetSprite(ShapeSprites::RoundedBox("my_stats_row", static_cast<int>(kPage.x - 40.0f), static_cast<int>(kRowHeight), 26.0f));
    image->SetColor(i % 2 == 0 ? kRowFill : kRowAlternate);
    image->SetRaycastTarget(false);
    auto* statsCell = row->AddComponent<MyStatsCell>();
    statsCell->labelText = RowText(row, "Label", platform::TextAnchor::MiddleLeft, -110.0f, 460.0f, 38, false);
    statsCell->valueText = RowText(row, "Value", platform::TextAnchor::MiddleRight, 220.0f, 240.0f, 46, true);
    // The order matters: Fill puts entry i into cell i.
    page->myStatsCells.emplace_back(statsCell);
  }
  SceneObject* loader = platform::CreateUiObject("Loader", cell);
  platform::RectTransform::Of(loader)->SetSizeDelta({kPage.x, 120.0f});
  ScreenArt::Label("Text", loader, "Loading...", 52, ScreenArt::kInk, true);
  loader->SetActive(false);
  page->loader = loader;
  return cell;
}

HorizontalScrollSnapRecycled* MakeView(SceneObject* panel) {
  return BuildSnapPageView(panel, kPage, 20.0f, kPageObjects, MakePage);
}

HorizontalScrollSnapPagination* MakePagination(SceneObject* panel) {
  SceneObject* row = platform::CreateUiObject("Pagination", panel);
  auto* rowRect = platform::RectTransform::Of(row);
  rowRect->SetSizeDelta({600.0f, 100.0f});
  rowRect->SetAnchoredPosition({0.0f, -kPanelHeight / 2.0f + 110.0f});
  auto* pagination = row->AddComponent<HorizontalScrollSnapPagination>();
  pagination->defaultCircle = ShapeSprites::RoundedBox("my_stats_dot", 64, 64, 32.0f, kDotFill);
  pagination->selectedCircle = ShapeSprites::RoundedBox("my_stats_dot_selected", 84, 84, 42.0f, ScreenArt::kGold);
  // Prepares a separate set for one, two and three buttons, so allPages[n - 1] holds n buttons.
  // All of them start hidden.
  for (int buttons = 1; buttons <= kPageObjects; ++buttons) {
    HorizontalScrollSnapPagination::PagesWrapper set;
    for (int i = 0; i < buttons; ++i) {
      SceneObject* object = platform::CreateUiObject("Page", row);
      auto* rect = platform::RectTransform::Of(object);
      rect->SetSizeDelta({64.0f, 64.0f});
      // Centres the set around zero at a spacing of 110: two buttons sit at -55 and 55, three at
      // -110, 0 and 110.
      rect->SetAnchoredPosition({(static_cast<float>(i) - static_cast<float>(buttons - 1) / 2.0f) * 110.0f, 0.0f});
      auto* page = object->AddComponent<HorizontalScrollSnapPageNumber>();
      page->pageOject = object;
      page->pageImage = object->AddComponent<platform::Image>();
      page->pageButton = object->AddComponent<platform::Button>();
      page->pageText = ScreenArt::Label("Text", object, "", 32, Color::White(), true);
      object->SetActive(false);
      set.list.emplace_back(page);
    }
    pagination->allPages.push_back(set);
  }
  return pagination;
}

// FramedModal hands back the panel through its last argument, and the scroll view and the buttons
// are both placed in it. The view model's handles are set here because its announcement handler
// gives up if either is empty.
SceneObject* BuildModal(SceneObject* parent) {
  SceneObject* panel = nullptr;
  SceneObject* content = ScreenArt::FramedModal(MyStatsModal::kResourceSlug, parent, kPanelHeight, "My stats", &panel);
  content->AddComponent<MyStatsModal>();
  auto* viewModel = content->AddComponent<MyStatsViewModel>();
  viewModel->scrollSnap = MakeView(panel);
  viewModel->pagesHandler = MakePagination(panel);
  return content;
}

// The bool exists only for its initializer, which registers the template during static
// initialization.
[[maybe_unused]] const bool myStatsModalRegistered = [] {
  MyStatsModal::Register(*RuntimeFeatureBundle::InBuild());
  return true;
}();

}  // namespace

// Hands over BuildModal as a function; nothing is built at this point.
void MyStatsModal::Register(RuntimeFeatureBundle& bundle) { bundle.AddTemplate(kFeatureSlug, kSkin, kResourceSlug, BuildModal); }

}  // namespace Quenfold
