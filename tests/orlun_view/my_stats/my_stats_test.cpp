/*
 * Checks how lifetime statistics go from player storage through MyStatsManager, which sorts them
 * into pages, to the cells of the modal. The fixture fills the storage first; the manager offers
 * no pages until a days-played counter is announced on the bus. The last test steps frames by
 * hand, because a page shows a loader before its data. The bus, the screen, the sprites and the
 * language are shared state, so the destructor puts them back.
 */
#include "orlun_view/my_stats/my_stats_manager.h"
#include "orlun_view/my_stats/my_stats_modal.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "account/player_days_played_base.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "orlun/storage/player_storage_orlun_cache_and_dxl.h"
#include "platform/display/canvas_presenter.h"
#include "platform/render/screen.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/templates.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"
#include "platform/system/application.h"
#include "services/localization/language.h"
#include "services/localization/language_selector.h"
#include "support/storage_fixture.h"
#include "ui/paging/horizontal_scroll_snap_pagination.h"
#include "qf_build_paths.h"

namespace Quenfold {
namespace {

// A fixed counter that ignores writes, so the count stays at 42 whatever the code under test
// stores.
class Days : public PlayerDaysPlayedBase {
 public:
  int GetDaysPlayed() override { return 42; }
  void SetDaysPlayed(int) override {}
};

class MyStatsTest : public StorageTest {
 protected:
  MyStatsTest() {
    storage = std::make_unique<PlayerStorageOrlunCacheAndDXL>();
    storage->SetScoreLifetimeSumCache(1'234'567);
    storage->SetScoreAllTimeHigh(98'765);
    // The largest 32-bit int stands for having no rank yet, and the screen shows it as "-".
    storage->SetRankAllTimeHigh(2147483647);
    storage->SetTotalFloors(1'500);
    storage->SetRoundAllTimeHigh(37);
    storage->SetTotalRoundsPlayed(212);
    storage->SetMaxScoreMultiplier(9);
    storage->SetTotalMagicUsed(999);
    storage->SetTotalUndoUsed(64);
    storage->SetTotalGaveUp(3);
    storage->SetTotalUnlockedItems(11);
  }
  // The manager goes before the storage it reads from. The sticky announcement holds the address
  // of the days member, so it must leave the bus here or a later test would be handed a dead
  // object.
  ~MyStatsTest() override {
    manager.reset();
    storage.reset();
    EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<PlayerDaysPlayedBase>>();
    platform::Screen::ResetForTests();
    platform::SpriteRegistry::ResetForTests();
    Language::ResetForTests();
  }
  // The manager exists before the counter is announced, so this also covers a provider that
  // arrives late.
  void Make(int perPage) {
    manager = std::make_unique<MyStatsManager>(perPage);
    EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<PlayerDaysPlayedBase>>(&days));
  }
  static std::vector<std::string> Labels(const std::vector<std::shared_ptr<MyStatsDataObject>>& entries) {
    std::vector<std::string> labels;
    for (const auto& e : entries) labels.push_back(e->label);
    return labels;
  }

  Days days;
  std::unique_ptr<PlayerStorageOrlunCacheAndDXL> storage;
  std::unique_ptr<MyStatsManager> manager;
};

// Twelve statistics at six a page give two full pages, and asking for page 2, one past the end,
// returns an empty list.
TEST_F(MyStatsTest, PagesListTheStatisticsInTableOrder) {
  manager = std::make_unique<MyStatsManager>(6);
  EXPECT_EQ(manager->GetNumberOfPages(), 0) << "no days-played counter yet";
  EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<PlayerDaysPlayedBase>>(&days));
  EXPECT_EQ(manager->GetNumberOfPages(), 2);
  EXPECT_EQ(Labels(manager->GetStatsForPage(0)),
            (std::vector<std::string>{"LIFETIME_SCORE_LABEL", "HIGHEST_DAILY_SCORE_LABEL", "HIGHEST_DAILY_RANK_LABEL",
                                      "DAYS_PLAYED", "TOTAL_FLOORS", "HIGHEST_LEVEL_LABEL"}));
  EXPECT_EQ(Labels(manager->GetStatsForPage(1)),
            (std::vector<std::string>{"ROUNDS_PLAYED", "HIGHEST_MULTIPLIER", "MAGIC_USED", "UNDO_USED", "GIVEN_UP",
                                      "UNLOCKED_ITEMS"}));
  EXPECT_TRUE(manager->GetStatsForPage(2).empty());

  // Made after the announcement, yet it still gets the counter because the message is sticky.
  // Twelve entries at five a page split into 5, 5 and 2, hence three pages.
  MyStatsManager five(5);
  EXPECT_EQ(five.GetNumberOfPages(), 3);
  EXPECT_EQ(five.GetStatsForPage(2).size(), 2u);
}

TEST_F(MyStatsTest, ValuesShowInShortForm) {
  struct Case {
    std::int64_t value;
    bool wide;
    const char* text;
  };
  for (const Case& c : {Case{1'234'567, true, "1.23 mil"}, Case{1'500, false, "1.5k"}, Case{999, false, "999"},
                        Case{2147483647, false, "-"}, Case{-2147483648LL, false, "-"}, Case{2147483647, true, "2.15 bil"},
                        Case{0, false, "0"}, Case{1'000'000, false, "1 mil"}}) {
    EXPECT_EQ(MyStatsDataObject("X", c.value, c.wide).ValueText(), c.text) << c.value;
  }
  EXPECT_EQ(MyStatsDataObject("MAGIC_USED", 3, false).ToString(), "MyStatsDataObject: MAGIC_USED = 3");
}

// The modal as the game shows it, both pages saved for a look.
TEST_F(MyStatsTest, TheScreenFillsItsFirstPageAfterTheLoaderAndSnapsToTheSecond) {
  platform::Screen::SetSize(1080, 1920);
  // The system language is set before the selector is created, so the texts do not depend on the
  // machine's own locale.
  platform::Application::SetSystemLanguageForTests("en_GB.UTF-8");
  Language::ResetForTests();
  Language::Create<LanguageSelector>();
  Make(6);
  platform::SceneObject* root = platform::CreateUiObject("Modal");
  root->AddComponent<platform::Canvas>();
  auto* scaler = root->AddComponent<platform::CanvasScaler>();
  scaler->SetUiScaleMode(platform::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  // The reference resolution equals the screen size set above, so the canvas scale is 1 and layout
  // units match pixels.
  scaler->SetReferenceResolution({1080.0f, 1920.0f});
  platform::SceneObject* background = platform::CreateUiObject("Felt", root);
  platform::RectTransform::Of(background)->Stretch();
  background->AddComponent<platform::Image>()->SetColor(platform::Color::FromBytes(18, 92, 58));
  platform::SceneObject* modal = platform::TemplateRegistry::Instantiate("MyStatsModal/default/MyStatsModal", root);
  ASSERT_NE(modal, nullptr);
  Step(2);
  MyStatsPage* page = nullptr;
  for (MyStatsPage* p : modal->GetComponentsInChildren<MyStatsPage>(true)) {
    if (p->loader->ActiveSelf()) page = p;
  }
  ASSERT_NE(page, nullptr) << "the first page waits behind its loader";
  // The loader is still up 42 frames after the modal was made and gone by frame 62, so the wait
  // ends somewhere between the two checks.
  Step(40);
  EXPECT_FALSE(page->isDataLoaded);
  Step(20);
  // The page is chosen again by its content, since an active loader does not tell which page it
  // belongs to. The empty check comes first because reading element 0 of an empty list is
  // undefined.
  for (MyStatsPage* p : modal->GetComponentsInChildren<MyStatsPage>(true)) {
    if (!p->myStatsData.empty() && p->myStatsData[0]->label == "LIFETIME_SCORE_LABEL") page = p;
  }
  EXPECT_TRUE(page->isDataLoaded);
  EXPECT_FALSE(page->loader->ActiveSelf());
  EXPECT_EQ(page->myStatsCells[0]->valueText->GetText(), "1.23 mil");
  // The third cell is the highest daily rank, which the fixture stored as the int limit.
  EXPECT_EQ(page->myStatsCells[2]->valueText->GetText(), "-");

  const std::filesystem::path dir = QF_TEST_OUTPUT_DIR;
  std::filesystem::create_directories(dir);
  std::string error;
  ASSERT_TRUE(platform::SaveCanvasesAsPng(dir / "my_stats_page1.png", &error)) << error;
  // The second page button, as a press sends it.
  modal->GetComponentInChildren<HorizontalScrollSnapPagination>(true)->ChangePageTo(2, false, true, false);
  // Gives the scroll time to come to rest before the second picture is taken.
  Step(90);
  ASSERT_TRUE(platform::SaveCanvasesAsPng(dir / "my_stats_page2.png", &error)) << error;
}

}  // namespace
}  // namespace Quenfold
