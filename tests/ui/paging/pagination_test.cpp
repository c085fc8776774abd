/*
 * Checks the page indicator: which labels it shows, which button is selected, and which page
 * changes it accepts and tells. The fixture builds the button sets and move buttons by hand, and a
 * test calls InitPages() before it presses anything, since that call fills the set in use. Presses
 * invoke the click events directly, and the results are read back as a row of labels, the current
 * page and a journal of page events. Page numbers come in two bases: InitPages() and the events
 * count from zero, currentPage and the labels from one.
 */
#include "ui/paging/horizontal_scroll_snap_pagination.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/qf_behaviour.h"
#include "core/bus/event_bus.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/ui_fixture.h"

namespace Quenfold {
namespace {

using platform::SceneObject;

// An indicator with six sets of one to six buttons and a last set of seven, as a screen's
// template gives it, and a journal of its page events.
class PaginationTest : public UiTest {
 protected:
  // Sets are added in rising size, so the set at index n - 1 has n buttons. The frame at the end
  // runs after the sprites, sets and buttons are assigned, so the components' first frame finds
  // them in place.
  PaginationTest() {
    EventBus::ResetForTests();
    QFBehaviour::ResetForTests();
    SceneObject* canvas = MakeCanvas();
    SceneObject* row = platform::CreateUiObject("Pagination", canvas);
    pagination = row->AddComponent<HorizontalScrollSnapPagination>();
    pagination->defaultCircle = platform::Sprite::Solid("circle", {70, 70}, platform::Color::White());
    pagination->selectedCircle = platform::Sprite::Solid("selected", {90, 90}, platform::Color::White());
    for (int buttons : {1, 2, 3, 4, 5, 6, 7}) {
      HorizontalScrollSnapPagination::PagesWrapper set;
      for (int i = 0; i < buttons; ++i) set.list.emplace_back(MakeButton(row));
      pagination->allPages.push_back(set);
    }
    auto moveButton = [&](const char* name) { return MakeBox(name, row, {}, {60, 60})->AddComponent<platform::Button>(); };
    pagination->back10Pages = moveButton("Back10");
    pagination->back1Page = moveButton("Back1");
    pagination->forward1Page = moveButton("Forward1");
    pagination->forward10Pages = moveButton("Forward10");
    pagination->onPageChanged.AddListener([this](std::int32_t page) { events.push_back(page); });
    Step();
  }

  HorizontalScrollSnapPageNumber* MakeButton(SceneObject* parent) {
    SceneObject* object = MakeBox("Page", parent, {}, {70, 70});
    object->SetActive(false);
    auto* page = object->AddComponent<HorizontalScrollSnapPageNumber>();
    page->pageOject = object;
    // MakeBox() has to supply the Image, as it is fetched here and not added. Row() reads the
    // sprite through this pointer.
    page->pageImage = object->GetComponent<platform::Image>();
    page->pageButton = object->AddComponent<platform::Button>();
    page->pageText = platform::CreateUiObject("Label", object)->AddComponent<platform::Text>();
    return page;
  }

  // The set in use as the player reads it: the selected button in brackets.
  std::string Row() const {
    std::string row;
    for (const auto& handle : pagination->pages) {
      const HorizontalScrollSnapPageNumber& page = *handle.Get();
      const std::string& label = page.pageText->GetText();
      // The selected sprite is 90 wide and the default one 70, so the width alone marks the
      // selection. The check below then requires the sprite to agree with the width for every
      // button in the set.
      const bool selected = platform::RectTransform::Of(page.pageOject.Get())->SizeDelta().x == 90.0f;
      EXPECT_EQ(page.pageImage->GetSprite() == pagination->selectedCircle, selected) << label;
      if (!row.empty()) row += ' ';
      row += selected ? "[" + label + "]" : label;
    }
    return row;
  }

  // Valid after a successful InitPages(): until then the set in use is empty and at() throws. The
  // index counts from zero and includes the gaps, so in "1 ... 8 [9] 10 ... 20" the gaps are 1 and
  // 5 and the last page is 6.
  HorizontalScrollSnapPageNumber& Button(std::size_t i) { return *pagination->pages.at(i).Get(); }
  void Press(std::size_t i) { Button(i).pageButton->OnClick().Invoke(); }
  // Forward10 is read as the sign for the whole group of move buttons.
  bool MoveButtonsShown() const { return pagination->forward10Pages->GetSceneObject()->ActiveSelf(); }

  HorizontalScrollSnapPagination* pagination = nullptr;
  std::vector<std::int32_t> events;
};

TEST_F(PaginationTest, TwentyPagesShowTheFirstTheGapsAndTheLastAroundTheCurrentOne) {
  struct Case {
    std::int32_t page;  // one-based
    const char* row;
  };
  // The row has three shapes. Up to page 4 it shows the first five pages, from page 17 the last
  // five, and in between the current page with one neighbour on each side. Pages 4, 5, 16 and 17
  // test the changes of shape.
  for (const Case& c : {Case{1, "[1] 2 3 4 5 ... 20"}, Case{2, "1 [2] 3 4 5 ... 20"}, Case{4, "1 2 3 [4] 5 ... 20"},
                        Case{5, "1 ... 4 [5] 6 ... 20"}, Case{9, "1 ... 8 [9] 10 ... 20"},
                        Case{16, "1 ... 15 [16] 17 ... 20"}, Case{17, "1 ... 16 [17] 18 19 20"},
                        Case{18, "1 ... 16 17 [18] 19 20"}, Case{20, "1 ... 16 17 18 19 [20]"}}) {
    SCOPED_TRACE(c.page);
    pagination->InitPages(c.page - 1, 20);
    EXPECT_EQ(Row(), c.row);
    EXPECT_EQ(pagination->currentPage, c.page);
    EXPECT_TRUE(MoveButtonsShown());
    EXPECT_EQ(pagination->pages.size(), 7u);
  }
}

TEST_F(PaginationTest, FewPagesGetAButtonEachAndNoMoveButtons) {
  pagination->InitPages(0, 1);
  EXPECT_EQ(Row(), "[1]");
  EXPECT_FALSE(MoveButtonsShown());
  EXPECT_EQ(events, (std::vector<std::int32_t>{0}));  // the set-up tells the page too

  // Set up again on the same object, so the one-button set must give way to the set of five, and
  // that to the set of seven. Seven pages still fit without a gap.
  pagination->InitPages(3, 5);
  EXPECT_EQ(Row(), "1 2 3 [4] 5");
  pagination->InitPages(6, 7);
  EXPECT_EQ(Row(), "1 2 3 4 5 6 [7]");
  EXPECT_FALSE(MoveButtonsShown());
}

TEST_F(PaginationTest, NoPagesIsAnErrorThatChangesNoButton) {
  pagination->InitPages(0, 0);
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, "Pagination will work if you have at least 1 page!"));
  EXPECT_TRUE(pagination->pages.empty());
  // Looks through all seven sets, not just the one in use, since labels written before the error
  // would show in any of them.
  for (const auto& set : pagination->allPages) {
    for (const auto& page : set.list) EXPECT_TRUE(page->pageText->GetText().empty());
  }
  EXPECT_TRUE(events.empty());
}

TEST_F(PaginationTest, PressesGoToTheirPageOnceAndTellIt) {
  pagination->InitPages(8, 20);  // 1 ... 8 [9] 10 ... 20
  // The layout runs again when the screen fills anew: a press must still act once.
  pagination->InitPages(8, 20);
  pagination->InitPages(8, 20);
  // The set-ups tell their page as well, so their events are dropped to leave those of the
  // presses.
  events.clear();

  Press(3);  // the selected page
  EXPECT_EQ(pagination->currentPage, 9);
  EXPECT_TRUE(events.empty());

  Press(4);  // "10"
  EXPECT_EQ(Row(), "1 ... 9 [10] 11 ... 20");
  // Goes from 10 to 13. Handlers piled up by the repeated set-ups would shift the page more than
  // once, which a press on a fixed page number would not reveal as clearly.
  Press(5);  // the forward gap: three pages on, once
  EXPECT_EQ(pagination->currentPage, 13);
  Press(1);  // the backward gap
  EXPECT_EQ(pagination->currentPage, 10);
  Press(6);  // "20"
  EXPECT_EQ(Row(), "1 ... 16 17 18 19 [20]");
  // Zero-based, for pages 10, 13, 10 and 20. The press on the selected page adds nothing.
  EXPECT_EQ(events, (std::vector<std::int32_t>{9, 12, 9, 19}));
}

// A gap whose target lies outside the pages leaves the page as it is, unlike the ten-page move
// buttons, which stop at the first or last page.
TEST_F(PaginationTest, AGapPastEitherEndIsIgnored) {
  pagination->gapsPageShift = 10;
  pagination->InitPages(11, 20);  // page 12: the forward gap would reach 22
  events.clear();
  Press(5);
  EXPECT_EQ(pagination->currentPage, 12);
  pagination->InitPages(8, 20);  // page 9: the backward gap would reach -1
  events.clear();
  Press(1);
  EXPECT_EQ(pagination->currentPage, 9);
  EXPECT_TRUE(events.empty());
}

TEST_F(PaginationTest, MoveButtonsStopAtTheEnds) {
  using P = HorizontalScrollSnapPagination;
  struct Case {
    std::int32_t from;
    // A plain function pointer is enough, because the lambdas below capture nothing and convert to
    // it.
    void (*move)(P&);
    std::int32_t to;
  };
  const auto back10 = [](P& p) { p.Back_10_Pages(); };
  const auto back1 = [](P& p) { p.Back_1_Page(); };
  const auto forward1 = [](P& p) { p.Forward_1_Page(); };
  const auto forward10 = [](P& p) { p.Forward_10_Pages(); };
  // 15 + 10 = 25 is cut to 20 and 4 - 10 = -6 is raised to 1, while 5 + 10 = 15 stays within the
  // 20 pages.
  const Case cases[] = {{15, forward10, 20}, {4, back10, 1},  {5, forward10, 15}, {20, forward1, 20},
                        {1, back1, 1},       {7, back1, 6},   {7, forward1, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    pagination->InitPages(c.from - 1, 20);
    c.move(*pagination);
    EXPECT_EQ(pagination->currentPage, c.to);
  }
}

TEST_F(PaginationTest, WhileTheViewSlidesOnlyItsOwnPageChangesMoveTheIndicator) {
  pagination->InitPages(8, 20);
  events.clear();
  // While this is on, both a press on a page button and a one-page move are dropped, not kept for
  // later: the page is still 9 after them.
  pagination->SetScrollLerpingStatus(true);
  Press(4);
  pagination->Forward_1_Page();
  EXPECT_EQ(pagination->currentPage, 9);
  // The view's own change arrives without an event, whether or not it is still moving.
  pagination->ChangePageTo(10, false, false, true);
  // The 10 passed to ChangePageTo() is one-based, unlike the page given to InitPages().
  EXPECT_EQ(Row(), "1 ... 9 [10] 11 ... 20");
  EXPECT_TRUE(events.empty());
  pagination->SetScrollLerpingStatus(false);
  // Index 4 is now "11", as the row has moved on to page 10, and the press works again once
  // sliding is over.
  Press(4);
  EXPECT_EQ(pagination->currentPage, 11);
}

}  // namespace
}  // namespace Quenfold
