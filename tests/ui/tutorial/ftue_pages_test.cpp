/*
 * Pages through a three-page tutorial without animations and checks which page and mark are shown,
 * what is tracked and when the tutorial counts as finished. The fixture builds only the
 * containers, pages and toggles, then listens on the bus for page tracking and for the event sent
 * at the finish. Buttons are played by calling the view model directly, and the back key by
 * handing it a close event. The first Step lets the view model start, so its fields have to be set
 * before that.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/util/exceptions.h"
#include "navigation/core/modal_channel.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/toggle.h"
#include "support/core_fixture.h"
#include "tournaments/navigation_channel_tournament.h"
#include "tournaments/tournament_channel.h"
#include "ui/tutorial/ftue_storage_default_mobile.h"
#include "ui/tutorial/ftue_view_model.h"

namespace Quenfold {
namespace {

using platform::SceneObject;

// Three pages with their marks, paged by the template's buttons and the back key.
class FtuePagesTest : public CoreTest {
 protected:
  FtuePagesTest() {
    SceneObject* root = platform::CreateUiObject("Pages");
    pages = platform::CreateUiObject("PageContainer", root);
    marks = platform::CreateUiObject("Pagination", root);
    for (int i = 0; i < 3; ++i) {
      platform::CreateUiObject("Page" + std::to_string(i), pages);
      platform::CreateUiObject("Mark" + std::to_string(i), marks)->AddComponent<platform::Toggle>();
    }
    // The containers are assigned after the component is added but before any frame passes, in
    // time for its start to count the pages and marks.
    vm = root->AddComponent<FTUEViewModelWithoutAnimations>();
    vm->pageContainer = pages;
    vm->paginationContainer = marks;
    auto& bus = EventBus::Instance();
    bus.AddListener<NavigationChannelTournament::FTUETracking>(this, [this](auto& e) { tracked.push_back(e.screenShown); });
    bus.AddListener<TournamentChannel::TournamentOriginChanged>(this, [this](auto&) { ++originChanges; });
  }
  ~FtuePagesTest() override { EventBus::Instance().RemoveAllListeners(static_cast<const void*>(this)); }

  // The shown page and the mark that is on, or -1 when not exactly one.
  std::pair<int, int> Shown() const {
    int page = -1;
    int mark = -1;
    for (int i = 0; i < 3; ++i) {
      if (pages->Children()[i]->ActiveSelf()) page = page == -1 ? i : -2;
      if (marks->Children()[i]->GetComponent<platform::Toggle>()->IsOn()) mark = mark == -1 ? i : -2;
    }
    return {page, mark};
  }
  // Calls the handler directly with the event, so no navigation or modal is needed.
  void Back() {
    Events::ModalChannel::AtModalTouchClose close(true);
    vm->AtModalClickClose(close);
  }

  SceneObject* pages = nullptr;
  SceneObject* marks = nullptr;
  FTUEViewModelWithoutAnimations* vm = nullptr;
  std::vector<int> tracked;
  int originChanges = 0;
};

TEST_F(FtuePagesTest, ButtonsPageWithinTheEndsAndTheBackKeyStepsBackOrFinishesOnTheLast) {
  Step();
  EXPECT_EQ(vm->pageCount, 3);
  EXPECT_EQ(Shown(), std::make_pair(0, 0));
  vm->PreviousPage();
  Back();
  EXPECT_EQ(vm->currentPageIndex, 0) << "nothing before the first page";
  vm->NextPage();
  vm->NextPage();
  vm->NextPage();
  EXPECT_EQ(Shown(), std::make_pair(2, 2));
  // The last three entries come from the three NextPage calls: 1, 2, and 2 again because the last
  // page has no successor.
  EXPECT_EQ(tracked, (std::vector<int>{0, 0, 1, 2, 2})) << "each press is tracked, also one that stays";
  EXPECT_EQ(originChanges, 0);
  Back();
  EXPECT_EQ(originChanges, 1) << "back on the last page finishes";
  EXPECT_EQ(vm->currentPageIndex, 2);
}

TEST_F(FtuePagesTest, FinishingMarksTheMainTutorialDoneWhenTheTemplateSaysSo) {
  FtueStorageDefaultMobileMemory storage;
  // Published before the first Step, so the storage is known by the time the tutorial is finished.
  EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<IFtueStorage>>(&storage));
  vm->markFTUECompletedAtFinish = true;
  Step();
  vm->NextPage();
  Back();
  EXPECT_EQ(vm->currentPageIndex, 0) << "back from a middle page goes one back";
  EXPECT_FALSE(storage.HasFinished("main"));
  // Two calls in the same frame; the second is dropped, so the finish is announced once.
  vm->FinishFTUEModal();
  vm->FinishFTUEModal();
  EXPECT_EQ(originChanges, 1) << "the finish button is throttled";
  EXPECT_TRUE(storage.HasFinished("main"));
  // The sticky event holds the address of a local storage, so it has to leave the bus before this
  // test returns.
  EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<IFtueStorage>>();
}

TEST_F(FtuePagesTest, MarksThatDoNotMatchThePagesAreATemplateFault) {
  platform::CreateUiObject("Extra", marks);
  // Four marks stand against three pages. Start is called directly, without a Step before it, so
  // the exception reaches this check.
  EXPECT_THROW(vm->Start(), Exception);
}

}  // namespace
}  // namespace Quenfold
