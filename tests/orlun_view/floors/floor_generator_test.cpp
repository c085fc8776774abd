#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "orlun/floors/orlun_manager_office.h"
#include "orlun/orlun_channel.h"
#include "orlun_view/floors/orlun_background_vm.h"
#include "orlun_view/floors/orlun_debug_collection_selector.h"
#include "orlun_view/floors/orlun_debug_floor_click_handler.h"
#include "orlun_view/floors/orlun_debug_orlun_big.h"
#include "orlun_view/floors/orlun_scenes.h"
#include "orlun_view/floors/orlun_vm.h"
#include "orlun_view/orlun_item.h"
#include "orlun_view_fixture.h"
#include "platform/input/pointer_event_data.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace Quenfold::OrlunViewTest {
namespace {

// The floor generator scene on the events' generator, which knows every variant.
class FloorGeneratorTest : public OrlunTest::FloorsTest {
 protected:
  FloorGeneratorTest() {
    level.unlocked_item_collections.OverwriteValue(std::string(kOwned) + kEvents);
    Make("basement");
    OrlunManagerOfficeHOF::isDebugHOF = false;
    OrlunManagerOffice::isDebugReplaceAnimationEnabled = false;
    scene = OrlunScenes::CreateFloorGeneratorScene(7);
    big = scene->GetComponent<OrlunDebugOrlunBig>();
    Step();
  }
  ~FloorGeneratorTest() override {
    OrlunManagerOfficeHOF::overrideHOF = false;
    OrlunManagerOfficeHOF::isDebugHOF = false;
    OrlunManagerOfficeHOFAndEvents::overrideOrlunType = false;
    OrlunManagerOfficeHOFAndEvents::isDebugBasement = false;
    OrlunManagerOfficeHOFAndEvents::isDebugXpromo = false;
    OrlunManagerOfficeHOFAndEvents::isDebugTrickOrTreat = false;
    OrlunManagerOffice::isDebugReplaceAnimationEnabled = false;
  }
  void Wait(float seconds) { Step(static_cast<int>(std::lround(seconds / kFrame))); }
  static std::string Label(const OrlunFloorVM* floor) {
    return floor->GetSceneObject()->Find("debug/Text")->GetComponent<platform::Text>()->GetText();
  }

  platform::SceneObject* scene = nullptr;
  OrlunDebugOrlunBig* big = nullptr;
};

TEST_F(FloorGeneratorTest, AfterItsDelayEveryShownFloorIsGeneratedEachOnTheOneBelow) {
  ASSERT_EQ(big->DebugFloors().size(), 6u) << "the street is the two columns";
  Wait(OrlunDebugOrlunBig::kBuildAfter - 0.1f);
  for (const OrlunFloorVM* floor : big->DebugFloors()) EXPECT_EQ(floor->currentLayout, nullptr);

  Wait(0.2f);
  for (const std::vector<OrlunFloorVM*>* column : {&big->orlun1, &big->orlun2}) {
    ASSERT_EQ(column->size(), 3u);
    for (std::size_t i = 0; i < column->size(); ++i) {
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
  const std::string layout = floor->blueprintLayout->Slug;
  const std::string palette = floor->blueprintPalette->slug;
  big->ColorsAll();
  EXPECT_EQ(floor->blueprintLayout->Slug, layout);
  EXPECT_NE(floor->blueprintPalette->slug, palette);
  big->LayoutsAll();
  EXPECT_NE(floor->blueprintLayout->Slug, layout);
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
  EXPECT_NEAR(dark.a * 255.0f, 60.0f, 0.5f);
  EXPECT_NEAR(dark.r * 255.0f, 19.0f, 0.5f);
}

TEST_F(FloorGeneratorTest, TheTrickOrTreatStreetSlidesAHouseAtATimeAndTheLeftOneComesRound) {
  Wait(OrlunDebugOrlunBig::kBuildAfter + 0.1f);
  big->typeDropdown->SetValue(OrlunDebugOrlunBig::TrickOrTreatVariant);
  EXPECT_FALSE(big->defaultOrlunContainer->ActiveSelf());
  EXPECT_TRUE(big->trickOrTreatOrlunContainer->ActiveSelf());
  EXPECT_EQ(office->currentOrlunType, OrlunType::TrickOrTreat);
  ASSERT_EQ(big->totFloors.size(), 3u);
  ASSERT_EQ(big->totBgPieces.size(), 3u);
  for (const OrlunFloorVM* house : big->totFloors) EXPECT_NE(house->currentLayout, nullptr);
  for (const OrlunFloorVM* floor : big->orlun1) EXPECT_EQ(floor->currentLayout, nullptr) << "the columns were put away";

  const std::vector<OrlunFloorVM*> before = big->totFloors;
  const float left = before[0]->GetSceneObject()->GetTransform().LocalPosition().x;
  big->DoSideWaysAnimation();
  big->DoSideWaysAnimation();  // pressed again during the slide: nothing more
  Wait(OrlunVM::kMoveSeconds + 0.2f);
  EXPECT_FALSE(big->bgAnimationRunning);
  EXPECT_EQ(big->totFloors, (std::vector<OrlunFloorVM*>{before[1], before[2], before[0]}));
  EXPECT_EQ(big->totFloors[0]->previousFloor, nullptr);
  EXPECT_EQ(before[0]->previousFloor, before[2]);
  EXPECT_NEAR(before[0]->GetSceneObject()->GetTransform().LocalPosition().x, left - big->pieceWidth + 3 * big->pieceWidth, 0.5f);
  EXPECT_NEAR(big->totBgPieces.back()->GetSceneObject()->GetTransform().LocalPosition().x, 2 * big->pieceWidth, 0.5f);

  // Back to the default street without the street's containers: the error, and the columns.
  big->trickOrTreatOrlunContainer_editor = nullptr;
  big->SwitchVariant(OrlunDebugOrlunBig::DefaultVariant);
  big->SwitchVariant(OrlunDebugOrlunBig::TrickOrTreatVariant);
  EXPECT_TRUE(logs.Contains(OrlunDebugOrlunBig::kNoTrickOrTreatMessage));
  EXPECT_TRUE(big->defaultOrlunContainer->ActiveSelf());
  EXPECT_EQ(big->totFloors.size(), 6u);
}

TEST_F(FloorGeneratorTest, ScreenshotsGoUnderTheDataFolderByVersion) {
  const std::filesystem::path file = OrlunDebugOrlunBig::ScreenIt();
  ASSERT_FALSE(file.empty());
  EXPECT_TRUE(std::filesystem::exists(file));
  EXPECT_EQ(file.parent_path().parent_path().filename(), OrlunDebugOrlunBig::kScreensFolder);
  EXPECT_EQ(file.filename().string().rfind("orlun_debug_", 0), 0u);
}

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
  for (OrlunItemContainer* c : floor->CurrentItemContainers()) {
    if (OrlunConstants::IsGroundContainer(c->slotKind) && c->ItemObject() != nullptr) front = c;
  }
  ASSERT_NE(front, nullptr);
  platform::Canvas::ForceUpdateCanvases();
  Quenfold::OrlunTest::Heard<OrlunChannel::BackgroundTapped> background;
  const platform::Rect rect = platform::RectTransform::Of(front->ItemObject())->WorldRect();
  platform::PointerEventData press;
  press.position = {rect.x + rect.width / 2.0f, rect.y + rect.height / 2.0f};

  handler->OnPointerDown(press);
  Wait(1.0f);
  EXPECT_FALSE(popup->ActiveSelf()) << "not yet a long press";
  Wait(0.6f);
  ASSERT_TRUE(popup->ActiveSelf());
  std::vector<std::string> offered;
  for (std::size_t i = 0; i < popup->ChildCount(); ++i) {
    offered.push_back(popup->Child(i)->GetComponentInChildren<platform::Text>()->GetText());
  }
  ASSERT_GE(offered.size(), 2u);
  EXPECT_EQ(offered.front(), ContainerName(front->slotKind)) << "the topmost item first";
  handler->OnPointerUp(press);
  handler->OnPointerClick(press);  // the release that ends the long press
  EXPECT_TRUE(front->ItemObject()->GetComponent<OrlunItem>()->Enabled());

  // Choosing the wallpaper leaves only it answering taps there.
  std::size_t wallpaper = offered.size();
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
  handler->OnPointerDown(press);
  handler->OnPointerUp(press);
  handler->OnPointerClick(press);
  EXPECT_EQ(background.messages.size(), 1u) << "the tap went through the furniture to the wallpaper";
}

}  // namespace
}  // namespace Quenfold::OrlunViewTest
