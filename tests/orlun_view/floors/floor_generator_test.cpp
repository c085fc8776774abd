/*
 * Builds the debug floor generator scene and checks it, partly by direct calls on its
 * OrlunDebugOrlunBig component and partly by pointer events aimed at its controls. The fixture
 * sets the window size, the unlocked collections and the static debug switches, creates the scene
 * from a seed, starts the level module and then steps once. The floors appear only after
 * kBuildAfter, so tests that look at their content wait past that delay first. Shown copies the
 * visible floors into plain strings, and Each and Changed reduce such snapshots to something a
 * test can compare. The debug switches are statics that outlive a test, so the destructor puts
 * them back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "orlun/floors/orlun_manager_office.h"
#include "orlun/orlun_channel.h"
#include "orlun/storage/player_storage_orlun_cache_and_dxl.h"
#include "orlun_view/floors/orlun_background_vm.h"
#include "orlun_view/floors/orlun_debug_collection_selector.h"
#include "orlun_view/floors/orlun_debug_floor_click_handler.h"
#include "orlun_view/floors/orlun_debug_orlun_big.h"
#include "orlun_view/floors/orlun_item.h"
#include "orlun_view/floors/orlun_item_container.h"
#include "orlun_view/floors/orlun_scenes.h"
#include "orlun_view/floors/orlun_vm.h"
#include "orlun_view_fixture.h"
#include "platform/input/pointer_event_data.h"
#include "platform/render/screen.h"
#include "platform/scene/scene_object.h"
#include "platform/system/application.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace Quenfold::OrlunViewTest {
namespace {

// The floor generator scene of a new player (who owns what the shipped game gives) in a window of
// 540 x 960 pixels. The level module starts once the scene is there, as in the game.
class FloorGeneratorTest : public OrlunTest::FloorsTest {
 protected:
  // Tests rely on this list: with the hall of fame off, each shown floor must use
  // ArchitectureCollection, while HOFArchitectureCollection is absent here and must still appear
  // when it is on.
  static constexpr const char* kNewPlayer = "ModernCollection,ArchitectureCollection";

  // The order matters: the window size, the unlocked collections and the switches are in place
  // before the scene exists, and the storage exists before level.AtStartApp(). Tests that don't
  // choose a seed get 7; the parameterized fixture below passes its own.
  explicit FloorGeneratorTest(int seed = 7) {
    platform::Screen::SetSize(540, 960);
    level.unlocked_item_collections.OverwriteValue(kNewPlayer);
    OrlunManagerOfficeHOF::isDebugHOF = false;
    OrlunManagerOffice::isDebugReplaceAnimationEnabled = false;
    scene = OrlunScenes::CreateFloorGeneratorScene(seed);
    big = scene->GetComponent<OrlunDebugOrlunBig>();
    storage = std::make_unique<PlayerStorageOrlunCacheAndDXL>();
    level.AtStartApp();
    // One step is far shorter than kBuildAfter, so a test body begins with floors that have no
    // layout yet.
    Step();
  }
  // Several tests end with a switch still on, for example isDebugHOF after the hall of fame button
  // was pressed, and that would change the floors of whichever test runs next. This body runs
  // before the members are destroyed, so level can still be closed here.
  ~FloorGeneratorTest() override {
    level.AtCloseApp();
    platform::Screen::ResetForTests();
    OrlunManagerOfficeHOF::overrideHOF = false;
    OrlunManagerOfficeHOF::isDebugHOF = false;
    OrlunManagerOfficeHOFAndEvents::overrideOrlunType = false;
    OrlunManagerOfficeHOFAndEvents::isDebugBasement = false;
    OrlunManagerOfficeHOFAndEvents::isDebugXpromo = false;
    OrlunManagerOfficeHOFAndEvents::isDebugTrickOrTreat = false;
    OrlunManagerOffice::isDebugReplaceAnimationEnabled = false;
  }
  // Rounds to the nearest frame instead of cutting off, since a float quotient just under a whole
  // number would lose a frame. If kFrame were 1/60, half a second would be 30 frames.
  void Wait(float seconds) { Step(static_cast<int>(std::lround(seconds / kFrame))); }
  static std::string Label(const OrlunFloorVM* floor) {
    return floor->GetSceneObject()->Find("debug/Text")->GetComponent<platform::Text>()->GetText();
  }
  // The cast is unchecked, so it holds only while level.orlunManager really is an
  // OrlunManagerOffice. The level keeps ownership of the object.
  OrlunManagerOffice* Office() const { return static_cast<OrlunManagerOffice*>(level.orlunManager.get()); }

  // The mouse pressed and released at a fraction (0 to 1 from the left, middle by default) of the
  // width of the control at `path` under the scene, as the window passes it on.
  void Tap(const std::string& path, float across = 0.5f) {
    // The tap point is computed from the control's world rectangle, so any pending layout, such as
    // that of a list that has just unfolded, has to be applied before it is read.
    platform::Canvas::ForceUpdateCanvases();
    platform::SceneObject* control = scene->Find(path);
    // A fatal assertion leaves only this helper: a wrong path marks the test as failed, but the
    // calling test carries on without the tap.
    ASSERT_NE(control, nullptr) << path;
    const platform::Rect r = platform::RectTransform::Of(control)->WorldRect();
    // For a control that starts at x 10 and is 200 wide, an across of 0.25 gives x 60; the height
    // is always the middle.
    const platform::Vector2 at{r.x + r.width * across, r.y + r.height / 2.0f};
    events.PointerDown(platform::PointerEventData::kMousePointerId, at);
    events.PointerUp(platform::PointerEventData::kMousePointerId, at);
    Step();
  }

  // The ids are joined in container order, each followed by a space, so the same items in a
  // different order count as a change. Containers without an item add nothing, which makes an
  // empty string mean a floor with no items at all.
  static std::string Items(const OrlunFloorVM& floor) {
    std::string items;
    for (const OrlunItemContainer* c : floor.CurrentItemContainers()) {
      if (c->CurrentItem()) items += c->CurrentItem()->item.itemId + " ";
    }
    return items;
  }
  // What each shown floor is made of.
  struct Floor {
    // These are copies, not pointers into the floor, so a snapshot taken before a tap keeps its
    // values when the floor is regenerated.
    std::string layout, collection, architecture, palette, items;
  };
  std::vector<Floor> Shown() const {
    std::vector<Floor> floors;
    for (const OrlunFloorVM* floor : big->DebugFloors()) {
      // Asking about the hierarchy also drops floors that are active themselves but sit under a
      // container that is switched off, as the columns do while another street is shown.
      if (!floor->GetSceneObject()->ActiveInHierarchy()) continue;
      using ::Quenfold::OrlunTest::SlugOf;
      floors.push_back({SlugOf(floor->blueprintLayout), SlugOf(floor->blueprintCollection),
                        SlugOf(floor->blueprintArchitectureCollection), SlugOf(floor->blueprintPalette), Items(*floor)});
    }
    return floors;
  }
  template <class Part>
  static std::set<std::string> Each(const std::vector<Floor>& floors, Part part) {
    // The part is a pointer to member such as &Floor::collection. Equal values collapse in the
    // set, so equality with a set of one value proves that every floor has it, and an empty list
    // of floors fails that comparison.
    std::set<std::string> all;
    for (const Floor& floor : floors) all.insert(floor.*part);
    return all;
  }
  // How many floors differ from before in that part.
  template <class Part>
  static int Changed(const std::vector<Floor>& before, const std::vector<Floor>& after, Part part) {
    int changed = 0;
    // Floors are matched by position and each difference adds 1: slugs a, b, c against a, x, y
    // give 2. Floors past the end of the shorter list are not counted, so a result of 6 also
    // proves that both lists hold at least six.
    for (std::size_t i = 0; i < before.size() && i < after.size(); ++i) changed += before[i].*part != after[i].*part;
    return changed;
  }

  platform::EventSystem events;
  // Neither pointer is deleted here. The component belongs to the scene object, so big must not be
  // used once scene is destroyed.
  platform::SceneObject* scene = nullptr;
  OrlunDebugOrlunBig* big = nullptr;
};

TEST_F(FloorGeneratorTest, AfterItsDelayEveryShownFloorIsGeneratedEachOnTheOneBelow) {
  ASSERT_EQ(big->DebugFloors().size(), 6u) << "the street is the two columns";
  // The two waits bracket the delay: the first look comes about 0.1 seconds before kBuildAfter,
  // the second about 0.1 seconds after it.
  Wait(OrlunDebugOrlunBig::kBuildAfter - 0.1f);
  for (const OrlunFloorVM* floor : big->DebugFloors()) EXPECT_EQ(floor->currentLayout, nullptr);

  Wait(0.2f);
  for (const std::vector<OrlunFloorVM*>* column : {&big->orlun1, &big->orlun2}) {
    ASSERT_EQ(column->size(), 3u);
    for (std::size_t i = 0; i < column->size(); ++i) {
      // Index 0 is the bottom of a column. The layout check below uses rfind with position 0,
      // which can match only at the very front, so a result of 0 means "starts with" and any other
      // text gives npos.
      const OrlunFloorVM* floor = (*column)[i];
      ASSERT_NE(floor->blueprintLayout, nullptr);
      EXPECT_GE(floor->floorNumber, 1);
      EXPECT_LE(floor->floorNumber, 149);
      EXPECT_FALSE(floor->CurrentItemContainers().empty());
      // The bottom floor stands on the ground, the others on the floor below.
      EXPECT_EQ(floor->blueprintLayout->Slug.rfind(i == 0 ? "Ground" : "Floor", 0), 0u) << floor->blueprintLayout->Slug;
      EXPECT_EQ(Label(floor), floor->blueprintLayout->Slug + " " + floor->blueprintCollection->slug + " " +
                                  floor->blueprintPalette->slug);
    }
  }

  // Each regeneration changes only its own part of every floor.
  const OrlunFloorVM* floor = big->orlun2[1];
  // The slugs are copied because floor points at the live floor, whose blueprint is replaced by
  // the calls that follow.
  const std::string layout = floor->blueprintLayout->Slug;
  const std::string palette = floor->blueprintPalette->slug;
  big->ColorsAll();
  EXPECT_EQ(floor->blueprintLayout->Slug, layout);
  EXPECT_NE(floor->blueprintPalette->slug, palette);
  big->LayoutsAll();
  EXPECT_NE(floor->blueprintLayout->Slug, layout);
  // The range accepted after new layouts reaches 998, wider than the 149 accepted after the first
  // build.
  EXPECT_GE(floor->floorNumber, 1);
  EXPECT_LE(floor->floorNumber, 998);
  big->CollectionAll();
  EXPECT_FALSE(floor->CurrentItemContainers().empty());
}

TEST_F(FloorGeneratorTest, TheControlsSwitchTheHallOfFameTheUnlockAnimationAndTheDarkness) {
  Wait(OrlunDebugOrlunBig::kBuildAfter + 0.1f);
  EXPECT_EQ(big->isHofText->GetText(), "Default");
  big->isHofSwitchButton->Press();
  EXPECT_TRUE(OrlunManagerOfficeHOF::isDebugHOF);
  EXPECT_EQ(big->isHofText->GetText(), "HOF");

  big->replaceAnimationToggle->SetIsOn(true);
  EXPECT_TRUE(OrlunManagerOffice::isDebugReplaceAnimationEnabled);

  EXPECT_FALSE(big->darknessOverlay->GetSceneObject()->ActiveSelf());
  big->darknessSlider->SetValue(40.0f);
  EXPECT_TRUE(big->darknessOverlay->GetSceneObject()->ActiveSelf());
  const platform::Color dark = big->darknessOverlay->GetColor();
  // The colour channels run from 0 to 1, hence the factor of 255. On that scale the alpha is 100
  // minus the slider value: 40 gives 60 here, and 25 gives 75 in the test that taps the slider.
  EXPECT_NEAR(dark.a * 255.0f, 60.0f, 0.5f);
  EXPECT_NEAR(dark.r * 255.0f, 19.0f, 0.5f);
}

TEST_F(FloorGeneratorTest, TheTrickOrTreatStreetSlidesAHouseAtATimeAndTheLeftOneComesRound) {
  Wait(OrlunDebugOrlunBig::kBuildAfter + 0.1f);
  big->typeDropdown->SetValue(OrlunDebugOrlunBig::TrickOrTreatVariant);
  EXPECT_FALSE(big->defaultOrlunContainer->ActiveSelf());
  EXPECT_TRUE(big->trickOrTreatOrlunContainer->ActiveSelf());
  EXPECT_EQ(Office()->currentOrlunType, OrlunType::TrickOrTreat);
  ASSERT_EQ(big->totFloors.size(), 3u);
  ASSERT_EQ(big->totBgPieces.size(), 3u);
  // Switching the variant builds the houses within the call: no time passes between SetValue and
  // this check.
  for (const OrlunFloorVM* house : big->totFloors) EXPECT_NE(house->currentLayout, nullptr);
  for (const OrlunFloorVM* floor : big->orlun1) EXPECT_EQ(floor->currentLayout, nullptr) << "the columns were put away";

  // The slide reorders big->totFloors, so the old order is copied to compare against, and the x
  // position is read before anything moves.
  const std::vector<OrlunFloorVM*> before = big->totFloors;
  const float left = before[0]->GetSceneObject()->GetTransform().LocalPosition().x;
  big->DoSideWaysAnimation();
  big->DoSideWaysAnimation();  // pressed again during the slide: nothing more
  Wait(OrlunVM::kMoveSeconds + 0.2f);
  EXPECT_FALSE(big->bgAnimationRunning);
  // The list turns by one place: houses A, B, C become B, C, A. The previousFloor links follow, so
  // B now has none before it and A comes after C.
  EXPECT_EQ(big->totFloors, (std::vector<OrlunFloorVM*>{before[1], before[2], before[0]}));
  EXPECT_EQ(big->totFloors[0]->previousFloor, nullptr);
  EXPECT_EQ(before[0]->previousFloor, before[2]);
  // The house slides one width to the left with the others and is then moved three widths to the
  // right. Starting at 0 with a width of 100, it ends at -100 + 300 = 200, behind the two that
  // remain.
  EXPECT_NEAR(before[0]->GetSceneObject()->GetTransform().LocalPosition().x, left - big->pieceWidth + 3 * big->pieceWidth, 0.5f);
  EXPECT_NEAR(big->totBgPieces.back()->GetSceneObject()->GetTransform().LocalPosition().x, 2 * big->pieceWidth, 0.5f);

  // Back to the default street without the street's containers: the error, and the columns.
  big->trickOrTreatOrlunContainer_editor = nullptr;
  // Going through the default variant first brings the columns back, so the switch that then fails
  // has a street to leave standing.
  big->SwitchVariant(OrlunDebugOrlunBig::DefaultVariant);
  big->SwitchVariant(OrlunDebugOrlunBig::TrickOrTreatVariant);
  EXPECT_TRUE(logs.Contains(OrlunDebugOrlunBig::kNoTrickOrTreatMessage));
  EXPECT_TRUE(big->defaultOrlunContainer->ActiveSelf());
  // Six is the two columns of three; a list still holding the three houses would fail here.
  EXPECT_EQ(big->totFloors.size(), 6u);
}

TEST_F(FloorGeneratorTest, ScreenshotsGoUnderTheDataFolderByVersion) {
  const std::filesystem::path file = OrlunDebugOrlunBig::ScreenIt();
  ASSERT_FALSE(file.empty());
  EXPECT_TRUE(std::filesystem::exists(file));
  // Exactly one folder lies between kScreensFolder and the picture, which is why the parent is
  // taken twice.
  EXPECT_EQ(file.parent_path().parent_path().filename(), OrlunDebugOrlunBig::kScreensFolder);
  EXPECT_EQ(file.filename().string().rfind("orlun_debug_", 0), 0u);
}

// The cases share one scene and run in the order listed, so each starts from what the previous one
// left. The second HOF tap undoes the first, and moving a case changes what the later ones see.
TEST_F(FloorGeneratorTest, EachControlOfTheBarDoesWhatItsLabelSaysWhenTapped) {
  Wait(OrlunDebugOrlunBig::kBuildAfter + 0.1f);
  const std::filesystem::path screens = platform::Application::PersistentDataPath() / OrlunDebugOrlunBig::kScreensFolder;
  auto shots = [&screens] {
    std::size_t n = 0;
    // Iterating over a folder that does not exist would throw, so a missing folder counts as no
    // screenshots.
    if (std::filesystem::exists(screens)) {
      for (const auto& entry : std::filesystem::recursive_directory_iterator(screens)) n += entry.is_regular_file();
    }
    return n;
  };
  using Floors = std::vector<Floor>;
  struct Case {
    // The name of the control's object under "Controls", where along its width to tap, and a check
    // that receives the floors from just before the tap and from half a second after it.
    const char* control;
    float across;
    std::function<void(const Floors& before, const Floors& after)> check;
  };
  const Case cases[] = {
      {"Layouts", 0.5f,
       [](const Floors& before, const Floors& after) {
         EXPECT_EQ(Changed(before, after, &Floor::layout), 6);
         EXPECT_EQ(Changed(before, after, &Floor::collection), 0);
         EXPECT_EQ(Changed(before, after, &Floor::palette), 0);
       }},
      {"Items", 0.5f,
       [](const Floors& before, const Floors& after) {
         // One changed floor is enough, because a new draw may give a floor the same items again,
         // whereas new layouts and colours must differ on all six.
         EXPECT_GT(Changed(before, after, &Floor::items), 0);
         EXPECT_EQ(Changed(before, after, &Floor::layout), 0);
         for (const Floor& floor : after) EXPECT_FALSE(floor.items.empty()) << floor.layout;
       }},
      {"Colours", 0.5f,
       [](const Floors& before, const Floors& after) {
         EXPECT_EQ(Changed(before, after, &Floor::palette), 6);
         EXPECT_EQ(Changed(before, after, &Floor::layout), 0);
         EXPECT_EQ(Changed(before, after, &Floor::items), 0);
       }},
      // The hall of fame's architecture, which the new player does not own, then back.
      {"HOF", 0.5f,
       [this](const Floors&, const Floors& after) {
         EXPECT_EQ(big->isHofText->GetText(), "HOF");
         EXPECT_EQ(Each(after, &Floor::architecture), std::set<std::string>{"HOFArchitectureCollection"});
       }},
      {"HOF", 0.5f,
       [this](const Floors&, const Floors& after) {
         EXPECT_EQ(big->isHofText->GetText(), "Default");
         EXPECT_EQ(Each(after, &Floor::architecture), std::set<std::string>{"ArchitectureCollection"});
       }},
      {"ReplaceAnimation", 0.5f,
       [this](const Floors&, const Floors&) {
         EXPECT_TRUE(OrlunManagerOffice::isDebugReplaceAnimationEnabled);
         EXPECT_TRUE(big->replaceAnimationToggle->IsOn());
       }},
      // A quarter of the way along, the scene is dimmed by three quarters of the overlay's depth.
      {"Darkness", 0.25f,
       [this](const Floors&, const Floors&) {
         // The value comes from where the pointer lands on the control, so both checks leave a
         // margin around 25 and 75.
         EXPECT_NEAR(big->darknessSlider->Value(), 25.0f, 1.0f);
         ASSERT_TRUE(big->darknessOverlay->GetSceneObject()->ActiveSelf());
         EXPECT_NEAR(big->darknessOverlay->GetColor().a * 255.0f, 75.0f, 1.5f);
       }},
      // The default street's columns do not slide.
      {"Slide", 0.5f,
       [this](const Floors& before, const Floors& after) {
         EXPECT_FALSE(big->slideButton->IsInteractable());
         EXPECT_FALSE(big->bgAnimationRunning);
         EXPECT_EQ(Changed(before, after, &Floor::items), 0);
       }},
      {"Screenshot", 0.5f, [&shots](const Floors&, const Floors&) { EXPECT_EQ(shots(), 1u); }},
  };
  // The screenshot case expects a count of exactly 1, which proves something only if there are no
  // files at the start.
  ASSERT_EQ(shots(), 0u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    const Floors before = Shown();
    ASSERT_EQ(before.size(), 6u);
    Tap(std::string("Controls/") + c.control, c.across);
    Wait(0.5f);
    c.check(before, Shown());
  }
}

// The variant list unfolds over the bar; each variant fills the floors with its own collections.
TEST_F(FloorGeneratorTest, TheVariantListGivesEachVariantOfTheGenerator) {
  Wait(OrlunDebugOrlunBig::kBuildAfter + 0.1f);
  struct Case {
    // The row's object name inside the unfolded list, the one collection that all shown floors
    // must then have, and the text their layout slugs must start with.
    const char* row;
    std::string collection;
    std::string layoutStart;
  };
  for (const Case& c : {Case{"Item 1: Basement", "BasementCollection", "Floor"},
                        Case{"Item 2: Cross-promotion", "XpromoCollection", "Xpromo"},
                        Case{"Item 3: Trick or treat", "TrickOrTreatCollection", "TrickOrTreat"}}) {
    SCOPED_TRACE(c.row);
    // The rows are found under "Dropdown List", so the list has to be unfolded before the row's
    // path is tapped; tapping a row folds it again.
    Tap("Controls/Type");
    ASSERT_TRUE(big->typeDropdown->IsExpanded());
    Tap(std::string("Controls/Type/Dropdown List/") + c.row);
    EXPECT_FALSE(big->typeDropdown->IsExpanded());
    const std::vector<Floor> floors = Shown();
    ASSERT_FALSE(floors.empty());
    EXPECT_EQ(Each(floors, &Floor::collection), std::set<std::string>{c.collection});
    for (const Floor& floor : floors) {
      EXPECT_EQ(floor.layout.rfind(c.layoutStart, 0), 0u) << floor.layout;
      EXPECT_FALSE(floor.items.empty()) << floor.layout;
    }
  }
  // The trick-or-treat street slides a house along.
  ASSERT_TRUE(big->slideButton->IsInteractable());
  const OrlunFloorVM* first = big->totFloors.front();
  Tap("Controls/Slide");
  // Tap lets a single frame pass, so the slide is still under way here and ends during the wait
  // below.
  EXPECT_TRUE(big->bgAnimationRunning);
  Wait(OrlunVM::kMoveSeconds + 0.2f);
  EXPECT_EQ(big->totFloors.back(), first);

  Tap("Controls/Type");
  Tap("Controls/Type/Dropdown List/Item 0: Default");
  EXPECT_TRUE(big->defaultOrlunContainer->ActiveSelf());
  EXPECT_FALSE(big->slideButton->IsInteractable());
  // The default street may mix several collections, so the check names those of the other three
  // variants as forbidden instead of expecting a particular one.
  for (const Floor& floor : Shown()) {
    EXPECT_NE(floor.collection, "BasementCollection");
    EXPECT_NE(floor.collection, "TrickOrTreatCollection");
    EXPECT_NE(floor.collection, "XpromoCollection");
  }
}

// A new player owns one collection; the scene still shows the collections of the level data.
class ANewPlayersFloorGeneratorTest : public FloorGeneratorTest, public ::testing::WithParamInterface<int> {
 protected:
  // GetParam() is static and gtest sets its value before it constructs the fixture, so it can be
  // read here although the WithParamInterface base is constructed after FloorGeneratorTest.
  ANewPlayersFloorGeneratorTest() : FloorGeneratorTest(GetParam()) {}
};

TEST_P(ANewPlayersFloorGeneratorTest, ShowsCollectionsThePlayerHasNotUnlocked) {
  Wait(OrlunDebugOrlunBig::kBuildAfter + 0.1f);
  // The first pass looks at the floors as first built, the second at those redrawn by
  // CollectionAll.
  for (int shown = 0; shown < 2; ++shown) {
    const std::vector<Floor> floors = Shown();
    ASSERT_EQ(floors.size(), 6u);
    const std::set<std::string> collections = Each(floors, &Floor::collection);
    EXPECT_GT(collections.size(), 1u) << *collections.begin();
    EXPECT_FALSE(collections.contains("-"));
    for (const Floor& floor : floors) EXPECT_FALSE(floor.items.empty()) << floor.layout;
    big->CollectionAll();
  }
}

// The generator turns the seed into part of the test's name, such as Seed4242, so a failure shows
// which seed caused it.
INSTANTIATE_TEST_SUITE_P(Seeds, ANewPlayersFloorGeneratorTest, ::testing::Values(4242, 99),
                         [](const ::testing::TestParamInfo<int>& info) { return "Seed" + std::to_string(info.param); });

// Overlapping items of a floor: a long press asks which slot answers, and the next tap reaches it.
TEST_F(FloorGeneratorTest, ALongPressOverOverlappingItemsPicksWhichOneTheNextTapReaches) {
  Wait(OrlunDebugOrlunBig::kBuildAfter + 0.1f);
  OrlunFloorVM* floor = big->orlun1[0];
  auto* handler = floor->GetSceneObject()->GetComponentInChildren<OrlunDebugFloorClickHandler>();
  ASSERT_NE(handler, nullptr);
  auto* options = big->debugCollectionSelector;
  platform::SceneObject* popup = options->slotSelectionContainer;
  // A point over a ground item, where the wallpaper and the walls lie behind it.
  OrlunItemContainer* front = nullptr;
  // The loop does not stop at the first match, so front ends as the last ground container that
  // holds an object. The check on offered.front() below needs it to be the topmost one at its
  // centre.
  for (OrlunItemContainer* c : floor->CurrentItemContainers()) {
    if (OrlunConstants::IsGroundContainer(c->slotKind) && c->ItemObject() != nullptr) front = c;
  }
  ASSERT_NE(front, nullptr);
  platform::Canvas::ForceUpdateCanvases();
  // It has to exist before the first press, so that it would also hear a tap wrongly sent by the
  // release of the long press.
  Quenfold::OrlunTest::Heard<OrlunChannel::BackgroundTapped> background;
  const platform::Rect rect = platform::RectTransform::Of(front->ItemObject())->WorldRect();
  platform::PointerEventData press;
  press.position = {rect.x + rect.width / 2.0f, rect.y + rect.height / 2.0f};

  handler->OnPointerDown(press);
  // The list must stay closed after 1.0 second and be open after 1.6, so the threshold may lie
  // anywhere between.
  Wait(1.0f);
  EXPECT_FALSE(popup->ActiveSelf()) << "not yet a long press";
  Wait(0.6f);
  ASSERT_TRUE(popup->ActiveSelf());
  std::vector<std::string> offered;
  // Labels are gathered in child order, so an index into offered is also the index of that entry's
  // button in the popup.
  for (std::size_t i = 0; i < popup->ChildCount(); ++i) {
    offered.push_back(popup->Child(i)->GetComponentInChildren<platform::Text>()->GetText());
  }
  ASSERT_GE(offered.size(), 2u);
  EXPECT_EQ(offered.front(), ContainerName(front->slotKind)) << "the topmost item first";
  handler->OnPointerUp(press);
  handler->OnPointerClick(press);  // the release that ends the long press
  // Opening the list disables nothing; the item stops answering only once another entry is chosen.
  EXPECT_TRUE(front->ItemObject()->GetComponent<OrlunItem>()->Enabled());

  // Choosing the wallpaper leaves only it answering taps there.
  std::size_t wallpaper = offered.size();
  // The starting value offered.size() stands for "not found", and the assertion after the loop
  // stops the test before it could be used as a child index.
  for (std::size_t i = 0; i < offered.size(); ++i) {
    if (offered[i] == ContainerName(Container::Wallpaper)) wallpaper = i;
  }
  ASSERT_LT(wallpaper, offered.size());
  popup->Child(wallpaper)->GetComponent<platform::Button>()->Press();
  EXPECT_FALSE(popup->ActiveSelf());
  EXPECT_FALSE(front->ItemObject()->GetComponent<OrlunItem>()->Enabled());
  for (OrlunItemContainer* c : floor->CurrentItemContainers()) {
    if (c->slotKind == Container::Wallpaper) {
      EXPECT_TRUE(c->ItemObject()->GetComponent<OrlunItem>()->Enabled());
    }
  }
  EXPECT_TRUE(background.messages.empty()) << "the long press tapped nothing";
  // No time passes between press and release, so this counts as a plain tap and not as another
  // long press.
  handler->OnPointerDown(press);
  handler->OnPointerUp(press);
  handler->OnPointerClick(press);
  EXPECT_EQ(background.messages.size(), 1u) << "the tap went through the furniture to the wallpaper";
}

}  // namespace
}  // namespace Quenfold::OrlunViewTest
