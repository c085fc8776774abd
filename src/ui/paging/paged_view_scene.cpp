// A development scene: twenty pages in the recycled page view with the page indicator under it,
// tied together as a screen's view model ties them, opened at page 10 (`--scene paged-view`).
#include <string>

#include "core/app/launch.h"
#include "platform/maths/color.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "ui/paging/horizontal_scroll_snap_page.h"
#include "ui/paging/horizontal_scroll_snap_pagination.h"
#include "ui/paging/horizontal_scroll_snap_recycled.h"
#include "ui/paging/snap_page_view_builder.h"
#include "ui/widgets/shape_sprites.h"

namespace Quenfold {
namespace {

using platform::Color;
using platform::SceneObject;
using platform::Vector2;

// Twenty pages against the five cells built in MakeView, so paging through them makes the view
// reuse its cells.
constexpr std::int32_t kPages = 20;
// Index 9 is the page whose card reads 10, because DemoPage adds one when it writes the number.
constexpr std::int32_t kFirstPage = 9;  // zero-based
// Serves both as the size of a cell and as the size of the visible area, so exactly one page fills
// the view at rest. The card and band sizes in MakeCell are derived from it.
constexpr Vector2 kCell{900.0f, 1150.0f};
// Distance between the centres of neighbouring page buttons; with buttons 70 wide it leaves a gap
// of 34.
constexpr float kButtonStep = 104.0f;
const Color kBackground = Color::FromBytes(22, 84, 62);
const Color kCard = Color::FromBytes(250, 246, 236);
const Color kInk = Color::FromBytes(60, 56, 66);
const Color kButtonFill = Color::FromBytes(12, 54, 40);
const Color kAccents[] = {Color::FromBytes(222, 96, 82), Color::FromBytes(240, 176, 60), Color::FromBytes(92, 170, 120),
                          Color::FromBytes(80, 140, 210), Color::FromBytes(150, 110, 200)};

// Makes a centred text of a fixed box under the parent. It is not a raycast target, so a label
// laid over a button or a card doesn't take the press or swipe meant for what is beneath it.
platform::Text* Label(SceneObject* parent, const std::string& text, int size, Color color, Vector2 at,
                      Vector2 box) {
  SceneObject* object = platform::CreateUiObject("Label", parent);
  auto* rect = platform::RectTransform::Of(object);
  rect->SetSizeDelta(box);
  rect->SetAnchoredPosition(at);
  auto* label = object->AddComponent<platform::Text>();
  label->SetText(text);
  label->SetFontSize(size);
  label->SetColor(color);
  label->SetAlignment(platform::TextAnchor::MiddleCenter);
  label->SetRaycastTarget(false);
  return label;
}

// A page of the demo: its number large on a card, in a colour of its own.
class DemoPage : public HorizontalScrollSnapPage {
 public:
  // The three ways the view can address a page end in the same Show call: a demo page has nothing
  // to load, so a cleared page and a filled one look alike.
  void Init(std::int32_t page) override { Show(page); }
  void Clear(std::int32_t page) override { Show(page); }
  void FillWithDataIfNotLoaded(std::int32_t page) override { Show(page); }

  platform::Handle<platform::Text> number;
  platform::Handle<platform::Image> band;

 private:
  // Takes a zero-based page, which must not be negative because its remainder indexes kAccents.
  // Page 9 gives the text "10" and, as 9 % 5 is 4, the fifth accent; page 10 starts the colours
  // again at the first.
  void Show(std::int32_t page) {
    pageNumber = page;
    if (platform::Text* text = number.Get()) text->SetText(std::to_string(page + 1));
    if (platform::Image* image = band.Get()) image->SetColor(kAccents[page % 5]);
  }
};

// Builds one recycled cell: the layout element and the page component sit on the cell itself,
// where the view expects them, and the visible parts hang below on a card. The number and the band
// are handed to the page so that Show can change them; the other labels stay the same for every
// page.
SceneObject* MakeCell(SceneObject* content, int index) {
  SceneObject* cell = platform::CreateUiObject("Cell" + std::to_string(index), content);
  platform::RectTransform::Of(cell)->SetSizeDelta(kCell);
  cell->AddComponent<platform::LayoutElement>();
  auto* page = cell->AddComponent<DemoPage>();

  SceneObject* card = platform::CreateUiObject("Card", cell);
  // The card is 60 smaller than the cell each way, 840 by 1090, which leaves a margin of 30 on
  // each side and so 60 between the cards of neighbouring cells during a slide.
  platform::RectTransform::Of(card)->SetSizeDelta({kCell.x - 60.0f, kCell.y - 60.0f});
  auto* cardImage = card->AddComponent<platform::Image>();
  cardImage->SetSprite(ShapeSprites::RoundedBox("paged_card", static_cast<int>(kCell.x - 60.0f),
                                                static_cast<int>(kCell.y - 60.0f), 48.0f));
  cardImage->SetColor(kCard);

  SceneObject* band = platform::CreateUiObject("Band", card);
  auto* bandRect = platform::RectTransform::Of(band);
  bandRect->SetSizeDelta({kCell.x - 180.0f, 40.0f});
  bandRect->SetAnchoredPosition({0.0f, 420.0f});
  auto* bandImage = band->AddComponent<platform::Image>();
  bandImage->SetSprite(ShapeSprites::RoundedBox("paged_band", static_cast<int>(kCell.x - 180.0f), 40, 20.0f));
  page->band = bandImage;

  Label(card, "PAGE", 64, kInk, {0.0f, 250.0f}, {600.0f, 100.0f});
  // Left empty here; the text arrives with the first Show.
  page->number = Label(card, "", 240, kInk, {0.0f, -20.0f}, {700.0f, 320.0f});
  Label(card, "of " + std::to_string(kPages), 64, kInk, {0.0f, -300.0f}, {600.0f, 100.0f});
  return cell;
}

HorizontalScrollSnapRecycled* MakeView(SceneObject* canvas) {
  // The area stands 60 above the canvas centre and gets five cells, the same number as the view's
  // default maxNumberOfPages. MakeCell's returned object is dropped, since the builder takes a
  // callback without a result.
  return BuildSnapPageView(canvas, kCell, 60.0f, 5, MakeCell);
}

// Makes a round button with a centred caption. Only x is chosen here; the height stays 0 until
// MakePagination moves the finished buttons to their row.
platform::Button* RoundButton(SceneObject* parent, const std::string& name, const std::string& text, float x,
                              float diameter) {
  SceneObject* object = platform::CreateUiObject(name, parent);
  auto* rect = platform::RectTransform::Of(object);
  rect->SetSizeDelta({diameter, diameter});
  rect->SetAnchoredPosition({x, 0.0f});
  auto* image = object->AddComponent<platform::Image>();
  image->SetSprite(ShapeSprites::Disc("paged_move", static_cast<int>(diameter)));
  image->SetColor(Color::FromBytes(255, 255, 255, 60));
  Label(object, text, 36, Color::White(), {}, {diameter, diameter});
  return object->AddComponent<platform::Button>();
}

// Builds the indicator: seven alternative rows of page buttons, holding one to seven buttons each,
// and four move buttons below them. The page buttons belong to the row object, while the move
// buttons are children of the canvas.
HorizontalScrollSnapPagination* MakePagination(SceneObject* canvas) {
  SceneObject* row = platform::CreateUiObject("Pagination", canvas);
  auto* rowRect = platform::RectTransform::Of(row);
  rowRect->SetSizeDelta({1040.0f, 120.0f});
  rowRect->SetAnchoredPosition({0.0f, -690.0f});
  auto* pagination = row->AddComponent<HorizontalScrollSnapPagination>();
  pagination->defaultCircle = ShapeSprites::RoundedBox("page_circle", 70, 70, 35.0f, kButtonFill);
  pagination->selectedCircle = ShapeSprites::RoundedBox("page_circle_selected", 90, 90, 45.0f, kCard);
  // One set for each possible button count, added in rising order, so allPages[n - 1] is the set
  // with n buttons. That makes 28 button objects in all.
  for (int buttons = 1; buttons <= 7; ++buttons) {
    HorizontalScrollSnapPagination::PagesWrapper set;
    for (int i = 0; i < buttons; ++i) {
      SceneObject* object = platform::CreateUiObject("Page", row);
      auto* rect = platform::RectTransform::Of(object);
      rect->SetSizeDelta({70.0f, 70.0f});
      // Centres the set on the row by measuring from its middle: four buttons land at -156, -52,
      // 52 and 156, and seven reach from -312 to 312, well inside the row's 1040.
      rect->SetAnchoredPosition({(static_cast<float>(i) - static_cast<float>(buttons - 1) / 2.0f) * kButtonStep, 0.0f});
      auto* page = object->AddComponent<HorizontalScrollSnapPageNumber>();
      page->pageOject = object;
      page->pageImage = object->AddComponent<platform::Image>();
      page->pageButton = object->AddComponent<platform::Button>();
      page->pageText = Label(object, "", 34, Color::White(), {}, {90.0f, 90.0f});
      // The seven sets overlap in the same place, so every button starts inactive; nothing in this
      // function turns one on.
      object->SetActive(false);
      set.list.emplace_back(page);
    }
    pagination->allPages.push_back(set);
  }
  // The move buttons, bound as a template binds them.
  platform::Handle<HorizontalScrollSnapPagination> live = pagination;
  // The outer lambda borrows the handle because it is used only within this function, but the
  // listener keeps its own copy, as it outlives the call. Each press looks the pagination up again
  // and does nothing once it is gone.
  auto bind = [&live](platform::Button* button, void (HorizontalScrollSnapPagination::*move)()) {
    button->OnClick().AddListener([live, move] {
      if (HorizontalScrollSnapPagination* p = live.Get()) (p->*move)();
    });
    return button;
  };
  pagination->back10Pages = bind(RoundButton(canvas, "Back10", "<<", -400.0f, 80.0f), &HorizontalScrollSnapPagination::Back_10_Pages);
  pagination->back1Page = bind(RoundButton(canvas, "Back1", "<", -290.0f, 80.0f), &HorizontalScrollSnapPagination::Back_1_Page);
  pagination->forward1Page = bind(RoundButton(canvas, "Forward1", ">", 290.0f, 80.0f), &HorizontalScrollSnapPagination::Forward_1_Page);
  pagination->forward10Pages =
      bind(RoundButton(canvas, "Forward10", ">>", 400.0f, 80.0f), &HorizontalScrollSnapPagination::Forward_10_Pages);
  // Drops the four buttons to 820 below the centre, 130 under the page buttons, and keeps the x
  // each was made with.
  for (auto* button : {pagination->back10Pages.Get(), pagination->back1Page.Get(), pagination->forward1Page.Get(),
                       pagination->forward10Pages.Get()}) {
    platform::RectTransform::Of(button->GetSceneObject())->SetAnchoredPosition(
        {platform::RectTransform::Of(button->GetSceneObject())->AnchoredPosition().x, -820.0f});
  }
  return pagination;
}

// Builds the canvas, the view and the indicator, then joins the two with listeners, and sets the
// opening page last, when the cells and the listeners it may need are in place.
void CreatePagedViewScene(Launch& /*launch*/) {
  SceneObject* canvas = platform::CreateUiObject("PagedViewCanvas");
  canvas->AddComponent<platform::Canvas>();
  auto* scaler = canvas->AddComponent<platform::CanvasScaler>();
  scaler->SetUiScaleMode(platform::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  // Positions in this scene are in units of a 1080 by 1920 canvas measured from its centre, so the
  // heading at 800 lies near the top edge at 960.
  scaler->SetReferenceResolution({1080.0f, 1920.0f});
  scaler->SetMatchWidthOrHeight(0.5f);
  SceneObject* background = platform::CreateUiObject("Background", canvas);
  platform::RectTransform::Of(background)->Stretch();
  background->AddComponent<platform::Image>()->SetColor(kBackground);
  Label(canvas, "Swipe or press a page", 52, Color::White(), {0.0f, 800.0f}, {1000.0f, 90.0f});

  HorizontalScrollSnapRecycled* view = MakeView(canvas);
  HorizontalScrollSnapPagination* pagination = MakePagination(canvas);
  // The screen's view model: the view's swipes move the indicator, the indicator's presses move
  // the view, and the indicator holds still while the view slides.
  platform::Handle<HorizontalScrollSnapRecycled> liveView = view;
  // The listeners hold handles instead of pointers, so an event raised by one component after the
  // other has been destroyed is ignored.
  platform::Handle<HorizontalScrollSnapPagination> livePagination = pagination;
  // The view reports pages counted from one, and the number is passed on unchanged.
  view->onPageChanged.AddListener([livePagination](std::int32_t page) {
    if (auto* p = livePagination.Get()) p->ChangePageTo(page, false, false, true);
  });
  view->scrollLerping.AddListener([livePagination](bool lerping) {
    if (auto* p = livePagination.Get()) p->SetScrollLerpingStatus(lerping);
  });
  pagination->onPageChanged.AddListener([liveView](std::int32_t page) {
    if (auto* v = liveView.Get()) v->ScrollToPositionFromPages(page, kPages);
  });
  // Both sides get the same zero-based page and the same count, so they start in agreement. The
  // view is laid out here while the scene is still being built, before its first frame.
  view->SetScrollPosition(kFirstPage, kPages);
  pagination->InitPages(kFirstPage, kPages);
}

const SceneRegistration scene{"paged-view", CreatePagedViewScene};

}  // namespace
}  // namespace Quenfold
