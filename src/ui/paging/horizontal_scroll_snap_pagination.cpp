/*
 * Draws a row of page buttons and turns presses into page changes. InitPages picks the button set
 * that fits the page count, and every later change runs through ChangePageTo, which checks the
 * request, tells the listeners and then relabels the buttons. A press is read back from the
 * button's own label, so the text that Style writes also decides where a press leads.
 */
#include "ui/paging/horizontal_scroll_snap_pagination.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "core/util/logger.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace Quenfold {
namespace {

constexpr float kSelectedSide = 90.0f;
constexpr float kUnselectedSide = 70.0f;

// A page button's label as a page number; none for a gap ("...").
std::optional<std::int32_t> PageOfLabel(const std::string& label) {
  std::int32_t page = 0;
  const char* end = label.data() + label.size();
  auto [at, error] = std::from_chars(label.data(), end, page);
  // The whole label must be digits: "12" gives 12, while "..." and "12a" give none.
  if (error != std::errc() || at != end) return std::nullopt;
  return page;
}

}  // namespace

void HorizontalScrollSnapPageNumber::Init(HorizontalScrollSnapPagination* pagination) {
  // The indicator lays its buttons out again on every InitPages: one press must still move once.
  if (pagination == nullptr || boundTo_ == pagination) return;
  platform::Button* button = pageButton.Get();
  if (button == nullptr) return;
  boundTo_ = pagination;
  auto alive = Liveness();
  button->OnClick().AddListener([this, alive, pagination] {
    // The listener stays on the button, so it checks that this object still lives and is still
    // bound to the same indicator; after binding to another one, the older listener does nothing.
    if (platform::IsAlive(alive) && boundTo_ == pagination) pagination->OnPageButtonPressed(*this);
  });
}

void HorizontalScrollSnapPagination::InitPages(std::int32_t current, std::int32_t numberOfPages) {
  totalNumberOfPages = numberOfPages;
  // InitPages(4, 20) stands for the fifth page of twenty, so currentPage becomes 5.
  currentPage = current + 1;
  SetActivePageButtons();
}

void HorizontalScrollSnapPagination::SetActivePageButtons() {
  if (totalNumberOfPages < 1) {
    Logger::Error("Pagination will work if you have at least 1 page!");
    return;
  }
  if (allPages.empty()) return;
  const auto sets = static_cast<std::int32_t>(allPages.size());
  const bool moreThanSets = totalNumberOfPages > sets;
  ShowMoveButtons(moreThanSets);
  // With 7 sets, 4 pages use set 3 and 20 pages use set 6, the last one.
  pages = allPages[static_cast<std::size_t>(moreThanSets ? sets - 1 : totalNumberOfPages - 1)].list;
  for (const auto& page : pages) {
    if (page) page->GetSceneObject()->SetActive(true);
  }
  // currentPage already holds the wanted page, so fromInit has to be true or the equality check
  // would return before the buttons are labelled.
  ChangePageTo(currentPage, true, true, false);
  for (const auto& page : pages) {
    if (page) page->Init(this);
  }
}

void HorizontalScrollSnapPagination::ShowMoveButtons(bool show) {
  for (const auto* button : {&back10Pages, &back1Page, &forward1Page, &forward10Pages}) {
    if (platform::Button* b = button->Get()) b->GetSceneObject()->SetActive(show);
  }
}

void HorizontalScrollSnapPagination::ChangePageTo(std::int32_t p, bool fromInit, bool sendEvent,
                                                  bool ignoreScrollLerping) {
  if (scrollLerping && !ignoreScrollLerping) return;
  if (!fromInit && p == currentPage) return;
  if (p < 1 || p > totalNumberOfPages) return;
  // Sent before currentPage is updated below, so on a button press a listener that reads
  // currentPage still sees the page being left.
  if (sendEvent && onPageChanged.ListenerCount() > 0) onPageChanged.Invoke(p - 1);

  const std::int32_t total = totalNumberOfPages;
  const auto n = static_cast<std::int32_t>(pages.size());
  const auto sets = static_cast<std::int32_t>(allPages.size());
  auto style = [this](std::int32_t i, const std::string& text, bool positive, bool selected) {
    // Slots outside the set and empty handles are skipped, so the layouts below need no checks of
    // their own.
    if (i < 0 || i >= static_cast<std::int32_t>(pages.size())) return;
    if (HorizontalScrollSnapPageNumber* page = pages[static_cast<std::size_t>(i)].Get()) {
      Style(*page, text, positive, selected);
    }
  };
  const auto label = [](std::int32_t page) { return std::to_string(page); };
  if (total <= sets) {
    // One button a page.
    for (std::int32_t i = 1; i <= n; ++i) style(i - 1, label(i), false, i == p);
  } else if (p <= n - 3) {
    // Near the start: 1 [2] 3 4 5 ... 20
    for (std::int32_t i = 0; i < n; ++i) {
      if (i + 1 == p) {
        style(i, label(p), false, true);
      } else if (i == n - 2) {
        style(i, "...", true, false);
      } else if (i == n - 1) {
        style(i, label(total), true, false);
      } else {
        style(i, label(i + 1), true, false);
      }
    }
  } else if (p <= total - n + 3) {
    // In the middle: 1 ... 8 [9] 10 ... 20
    const std::int32_t m = n / 2;
    // With 7 buttons m is 3, so slots 2 to 4 hold the current page and its neighbours. The two
    // gaps differ in their positive flag: the left one jumps back, the right one forward.
    style(0, "1", false, false);
    style(1, "...", false, false);
    style(m - 1, label(p - 1), false, false);
    style(m, label(p), false, true);
    style(m + 1, label(p + 1), false, false);
    style(n - 2, "...", true, false);
    style(n - 1, label(total), false, false);
  } else {
    // Near the end: 1 ... 16 17 [18] 19 20
    style(0, "1", false, false);
    style(1, "...", false, false);
    for (std::int32_t i = 2; i < n; ++i) {
      // For 20 pages and 7 buttons, slot 2 shows 16 and slot 6 shows 20.
      const std::int32_t shown = total - n + 1 + i;
      style(i, label(shown), false, shown == p);
    }
  }
  currentPage = p;
}

void HorizontalScrollSnapPagination::OnPageButtonPressed(HorizontalScrollSnapPageNumber& page) {
  const platform::Text* text = page.pageText.Get();
  std::optional<std::int32_t> target = text != nullptr ? PageOfLabel(text->GetText()) : std::nullopt;
  // A gap has no number, so it moves by gapsPageShift: from page 9 with a shift of 3, the right
  // gap leads to 12 and the left one to 6.
  if (!target) target = page.positiveValue ? currentPage + gapsPageShift : currentPage - gapsPageShift;
  // A press on the current page, or during a scroll that was reported as running, is ignored by
  // ChangePageTo.
  ChangePageTo(*target, false, true, false);
}

void HorizontalScrollSnapPagination::Back_1_Page() {
  if (currentPage - 1 >= 1) ChangePageTo(currentPage - 1, false, true, false);
}

void HorizontalScrollSnapPagination::Forward_1_Page() {
  if (currentPage + 1 <= totalNumberOfPages) ChangePageTo(currentPage + 1, false, true, false);
}

void HorizontalScrollSnapPagination::Back_10_Pages() {
  // Clamped, because ChangePageTo drops a page out of range: from page 4 this goes to 1 instead of
  // doing nothing.
  ChangePageTo(std::max(currentPage - 10, 1), false, true, false);
}

void HorizontalScrollSnapPagination::Forward_10_Pages() {
  ChangePageTo(std::min(currentPage + 10, totalNumberOfPages), false, true, false);
}

// Changes only the look of the button and its jump direction; currentPage stays as it is.
void HorizontalScrollSnapPagination::SetPageEnabled(HorizontalScrollSnapPageNumber& page, const std::string& text,
                                                    bool positiveValue) {
  Style(page, text, positiveValue, true);
}

void HorizontalScrollSnapPagination::SetPageDisabled(HorizontalScrollSnapPageNumber& page, const std::string& text,
                                                     bool positiveValue) {
  Style(page, text, positiveValue, false);
}

void HorizontalScrollSnapPagination::Style(HorizontalScrollSnapPageNumber& page, const std::string& text,
                                           bool positiveValue, bool selected) {
  const float side = selected ? kSelectedSide : kUnselectedSide;
  if (platform::SceneObject* object = page.pageOject.Get()) {
    if (auto* rect = platform::RectTransform::Of(object)) rect->SetSizeDelta({side, side});
  }
  if (platform::Image* image = page.pageImage.Get()) image->SetSprite(selected ? selectedCircle : defaultCircle);
  if (platform::Text* label = page.pageText.Get()) {
    label->SetText(text);
    label->SetColor(selected ? pageEnabledColor : pageDisabledColor);
  }
  // Kept for OnPageButtonPressed, which needs the direction when the label is a gap.
  page.positiveValue = positiveValue;
}

}  // namespace Quenfold
