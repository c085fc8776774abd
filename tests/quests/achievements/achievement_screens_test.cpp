/*
 * Checks the texts and picture names of an achievement cell as plain functions, then builds the
 * achievement modal in a scene and watches it work. The fixture's constructor sets screen size,
 * language and templates, and Open starts the manager with eight goals and hangs the modal under a
 * canvas. Pages fill over many steps, so a test steps first and then looks a page up by its
 * number. Status changes go through the records that Find returns, and the results are read back
 * from the texts, icons and ribbons in the scene.
 */
#include "quests/achievements/screens/achievement_screens.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/canvas_presenter.h"
#include "platform/render/screen.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/templates.h"
#include "platform/system/application.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/core/modal_channel.h"
#include "quests/achievements/achievement_fixture.h"
#include "quests/achievements/screens/achievement_modal_template.h"
#include "quests/nodes/quest_nodes.h"
#include "services/localization/language.h"
#include "services/localization/language_selector.h"
#include "ui/paging/horizontal_scroll_snap_pagination.h"
#include "qf_build_paths.h"

namespace Quenfold::AchievementTest {
namespace {

using C = AchievementCondition;
using S = Achievement::AchievementStatus;

// Writes progress and status straight into the record instead of going through DoProgress, so a
// case can pair an amount with a status freely.
Achievement Shown(C condition, std::int64_t required, std::int64_t current, S status) {
  Achievement a = Goal(condition, required);
  a.currentAmount = current;
  a.status = status;
  return a;
}

TEST(AchievementCellTextTest, TheTopLineShowsProgressOrTheGoal) {
  struct Case {
    Achievement achievement;
    const char* text;
  };
  // A locked goal reads "current / goal", while a New or Unlocked one shows the goal alone. A rank
  // of 2147483647 means no rank yet and reads as a dash, as does the lowest 32-bit value. Basement
  // floors are stored positive and shown negated, so 4 of 10 reads "-4 / -10"; their 0 is a dash,
  // whereas 0 rounds played stays "0". Large amounts are shortened: 12500 becomes "12.5k".
  const Case cases[] = {
      {Shown(C::RankReached, 10, 2147483647, S::Locked), "- / 10"},
      {Shown(C::RankReached, 10, 40, S::LockedNotSeen), "40 / 10"},
      {Shown(C::RankReached, 10, -2147483648LL, S::Locked), "- / 10"},
      {Shown(C::BasementFloor, 10, 0, S::Locked), "- / -10"},
      {Shown(C::BasementFloor, 10, 4, S::Locked), "-4 / -10"},
      {Shown(C::BasementFloor, 10, 10, S::Unlocked), "-10"},
      {Shown(C::RoundsPlayed, 10, 0, S::Locked), "0 / 10"},
      {Shown(C::LifetimeScore, 250000, 12500, S::Locked), "12.5k / 250k"},
      {Shown(C::LifetimeScore, 1000000, 1000000, S::New), "1 mil"},
  };
  for (const Case& c : cases) EXPECT_EQ(AchievementCell::TopText(c.achievement), c.text) << c.achievement.ToString();
}

TEST(AchievementCellTextTest, CurrencyPicturesAndExtraItemsByStatusAndCollection) {
  Achievement magic = Goal(C::MagicUsed, 50, "");
  EXPECT_EQ(AchievementCell::CurrencyTemplateSlug(magic), "currency_reward_magic_locked");
  magic.status = S::New;
  EXPECT_EQ(AchievementCell::CurrencyTemplateSlug(magic), "currency_reward_magic_new");
  magic.status = S::Unlocked;
  EXPECT_EQ(AchievementCell::CurrencyTemplateSlug(magic), "currency_reward_magic_unlocked");

  struct Case {
    const char* slug;
    std::vector<std::string> boxFor;
    std::optional<std::string> extra;
  };
  // A box collection takes its picture from the collections it is for. The order of that list
  // matters: Default then Fusion gives a picture, Fusion then Default gives none.
  const Case cases[] = {
      {"DefaultCollection", {}, "cravel_a1_a"},
      {"FusionCollection", {}, "cravel_a1_a"},
      {"CafeCollection", {}, "cravel_a1_h"},
      {"CravelBoxesCollection", {"CafeCollection"}, "cravel_a1_h"},
      {"CravelBoxesCollection", {"DefaultCollection", "FusionCollection"}, "cravel_a1_a"},
      {"CravelBoxesCollection", {"FusionCollection", "DefaultCollection"}, std::nullopt},
      {"ModernCollection", {}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(AchievementCell::ExtraItemFor(c.slug, c.boxFor), c.extra) << c.slug;
}

// The modal as the build draws it, over the achievements of eight conditions: two pages of goals.
class AchievementScreenTest : public AchievementManagerTest {
 protected:
  // The screen has the same size as the reference resolution set in Open, so the canvas scaler
  // works at a factor of 1. The templates must be registered here, before Open instantiates one by
  // name.
  AchievementScreenTest() {
    platform::Screen::SetSize(1080, 1920);
    platform::Application::SetSystemLanguageForTests("en_GB.UTF-8");
    Language::ResetForTests();
    Language::Create<LanguageSelector>();
    RegisterAchievementModalTemplates(*RuntimeFeatureBundle::InBuild());
  }
  // Screen size, sprites and language are held outside the fixture, so they would carry over into
  // the next test if they were not reset.
  ~AchievementScreenTest() override {
    platform::Screen::ResetForTests();
    platform::SpriteRegistry::ResetForTests();
    Language::ResetForTests();
  }
  // Six of the eight goals fill the first page and two are left for the second. Calling Open again
  // overwrites root and modal, so a test that opens twice destroys the old root first.
  void Open() {
    Start({Goal(C::HighestScore, 5000), Goal(C::LifetimeScore, 50000, ""), Goal(C::ScoreMultiplier, 3),
           Goal(C::MagicUsed, 10), Goal(C::UndoUsed, 10), Goal(C::RankReached, 10), Goal(C::RoundsPlayed, 10),
           Goal(C::ReachFloor, 10)});
    root = platform::CreateUiObject("Modal");
    root->AddComponent<platform::Canvas>();
    auto* scaler = root->AddComponent<platform::CanvasScaler>();
    scaler->SetUiScaleMode(platform::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080.0f, 1920.0f});
    // The name is the feature slug, the "default" variant and the modal resource joined by
    // slashes, and it has to match the registered template exactly.
    modal = platform::TemplateRegistry::Instantiate(std::string(AchievementNode::kFeatureSlug) + "/default/" +
                                                        AchievementNode::kModalResource,
                                                    root);
    ASSERT_NE(modal, nullptr);
    Step(2);
  }
  // Doubles as a probe for loading: null means that no page with this number has its data yet. The
  // true argument includes inactive objects, so a page is found even while it is switched off.
  AchievementsPage* LoadedPage(int pageNumber) const {
    for (AchievementsPage* p : modal->GetComponentsInChildren<AchievementsPage>(true)) {
      if (p->IsDataLoaded() && p->pageNumber == pageNumber) return p;
    }
    return nullptr;
  }
  // Counts each cell's own active flag, so a page that is itself hidden still reports how many of
  // its cells are in use.
  static int ActiveCells(const AchievementsPage& page) {
    int active = 0;
    for (const auto& cell : page.achievementCells) active += cell->GetSceneObject()->ActiveSelf() ? 1 : 0;
    return active;
  }

  // The modal is a child of root, so destroying root ends both pointers.
  platform::SceneObject* root = nullptr;
  platform::SceneObject* modal = nullptr;
};

TEST_F(AchievementScreenTest, PagesFillCellByCellHideTheSpareCellsAndMarkWhatWasSeen) {
  // The listener has to exist before Open, because the first visible message goes out during
  // Open's two steps.
  Heard<AchievementChannel::AchievementPageBecameVisible> visible;
  Open();
  ASSERT_FALSE(visible.messages.empty());
  EXPECT_EQ(visible.messages.front().pageNumber, 0);
  // The first fill waits behind the loader.
  Step(60);
  EXPECT_EQ(LoadedPage(0), nullptr);
  // With Open's two steps the page is still empty after 62 steps and has to be filled by 92.
  Step(30);
  AchievementsPage* first = LoadedPage(0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(ActiveCells(*first), 6);
  // Index 5 is the last cell of the six on a page. No rank was reported in this test, so its text
  // starts with a dash.
  AchievementCell& rank = *first->achievementCells[5];
  EXPECT_EQ(rank.achievement->id, "rank_reached_10");
  EXPECT_EQ(rank.topText->GetText(), "- / 10");
  EXPECT_EQ(rank.topText->GetColor(), AchievementCell::kYellowColor);
  EXPECT_TRUE(rank.lockedIcon->GetSceneObject()->ActiveSelf());
  EXPECT_TRUE(rank.newRibbon->GetSceneObject()->ActiveSelf()) << "not seen before this opening";

  // The second page holds the last two goals; its other cells are hidden.
  modal->GetComponentInChildren<HorizontalScrollSnapPagination>(true)->ChangePageTo(2, false, true, false);
  Step(90);
  AchievementsPage* second = LoadedPage(1);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(ActiveCells(*second), 2);

  // Only the pages that were seen lose their marks, and only once the modal closes.
  EXPECT_EQ(Find("rank_reached_10")->status, S::LockedNotSeen);
  // The close as the modal's frame reports it; an overlay tap before it closes nothing.
  auto* screen = modal->GetComponent<AchievementModal>();
  Events::ModalChannel::AtModalAttach attach(nullptr);
  screen->AtModalAttach(attach);
  Events::ModalChannel::AtModalClickOverlay overlay;
  screen->AtModalClickOverlay(overlay);
  EXPECT_EQ(Find("rank_reached_10")->status, S::LockedNotSeen);
  Events::ModalChannel::AtModalTouchClose close(false);
  screen->AtModalClickClose(close);
  EXPECT_EQ(Find("rank_reached_10")->status, S::Locked);
  EXPECT_EQ(Find("floor_reached_10")->status, S::Locked);
}

TEST_F(AchievementScreenTest, AnUnlockedCellShowsItsGoalItsRibbonWhileNewAndNoLock) {
  struct Case {
    S status;
    bool ribbon;
  };
  // The two statuses share text, colour and the missing lock; the ribbon alone tells New from
  // Unlocked.
  for (const Case& c : {Case{S::New, true}, Case{S::Unlocked, false}}) {
    Open();
    // The status must be set before InitCell, which draws the cell from the record it is given.
    // Calling InitCell directly saves waiting for the loader.
    Find("highest_score_5000")->status = c.status;
    modal->GetComponentInChildren<AchievementCell>(true)->InitCell(Find("highest_score_5000"), nullptr, nullptr, nullptr);
    // The lookup returns the first cell again, the same one that was just initialised.
    AchievementCell& cell = *modal->GetComponentInChildren<AchievementCell>(true);
    EXPECT_EQ(cell.topText->GetText(), "5k");
    EXPECT_EQ(cell.topText->GetColor(), AchievementCell::kDarkColor);
    EXPECT_FALSE(cell.lockedIcon->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(cell.newRibbon->GetSceneObject()->ActiveSelf(), c.ribbon);
    platform::SceneObject::DestroyImmediate(root);
  }
}

TEST_F(AchievementScreenTest, TwoPagesOfAchievementsAsTheyLook) {
  Open();
  // Both statuses are set right after Open, while the pages are still waiting behind the loader,
  // so the first fill already draws them.
  Find("magic_used_10")->status = S::New;
  Find("undo_used_10")->status = S::Unlocked;
  Step(80);
  const std::filesystem::path dir = QF_TEST_OUTPUT_DIR;
  std::filesystem::create_directories(dir);
  std::string error;
  // The test compares no pixels: it passes once the pictures are written, and how they look is
  // left to a person.
  ASSERT_TRUE(platform::SaveCanvasesAsPng(dir / "achievements_page1.png", &error)) << error;
  modal->GetComponentInChildren<HorizontalScrollSnapPagination>(true)->ChangePageTo(2, false, true, false);
  // The same wait as in the paging test, long enough for the second page to be loaded before it is
  // saved.
  Step(90);
  ASSERT_TRUE(platform::SaveCanvasesAsPng(dir / "achievements_page2.png", &error)) << error;
}

}  // namespace
}  // namespace Quenfold::AchievementTest
