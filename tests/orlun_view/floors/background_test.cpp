/*
 * Checks how floor backgrounds are laid out, moved and reused as the player changes floors. A
 * background is made of pieces placed at slots; an OrlunChannel event starts a move, and a piece
 * that leaves one end is put back at the other. The default and basement kinds move vertically,
 * while the trick-or-treat kind slides its layers sideways at different speeds. Time passes only
 * through Step, so a test has to step beyond the length of a move before it reads positions.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "orlun/orlun_channel.h"
#include "orlun_view/floors/orlun_background_basement_vm.h"
#include "orlun_view/floors/orlun_background_trick_or_treat_vm.h"
#include "orlun_view/floors/orlun_background_vm.h"
#include "platform/animation/tween_animation.h"
#include "orlun_view/floors/orlun_vm.h"
#include "orlun_view/floors/orlun_floor_art.h"
#include "orlun_view_fixture.h"

namespace Quenfold::OrlunViewTest {
namespace {

class BackgroundTest : public ViewTest {
 protected:
  // The events manager is announced first so that the background can learn of the elevator. The
  // office and floor must be in place before Init, which lays out the pieces for that floor.
  OrlunBackgroundVM* Background(int floor) {
    EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<DashboardEventsManager>>(&events));
    OrlunBackgroundVM* background = OrlunBackgroundVM::CreateBackground(canvas);
    Step();
    background->orlunManagerOffice = office.get();
    background->currentRound = floor;
    background->Init();
    background->AddListeners();
    return background;
  }
  static std::vector<int> Bottoms(const OrlunBackgroundVM& background) {
    std::vector<int> out;
    for (const OrlunBackgroundPieceVM* piece : background.pieces) out.push_back(piece->myBottomFloor);
    return out;
  }
  // Where the storey of `floor` stands, from the current floor's place.
  static float StoreyY(const OrlunBackgroundVM& background, int floor) {
    // Finds the piece whose floors include this one and adds the storeys above its base: floor 5
    // in a piece that starts at 4 lies one floor height up. The result is relative to slot 0, so 0
    // means level with it.
    for (const OrlunBackgroundPieceVM* piece : background.pieces) {
      if (floor >= piece->myBottomFloor && floor < piece->myBottomFloor + piece->floorsHeight) {
        return piece->GetSceneObject()->GetTransform().Position().y - background.slotPositions[0]->GetTransform().Position().y +
               (floor - piece->myBottomFloor) * OrlunFloorArt::kFloorHeight;
      }
    }
    // No piece covers the floor; a value this far off fails the position checks.
    return -1e9f;
  }

  FakeEvents events;
};

TEST_F(BackgroundTest, PiecesStartAtTheFloorsAroundThePlayer) {
  struct Case {
    int floor;
    int scrolls;
    std::vector<int> bottoms;
  };
  // Pieces are three floors high and start at 1, 4, 7 and so on. Floor 5 lies in the piece from 4,
  // one storey up, so one scroll is needed; floor 9 lies two storeys up in the piece from 7.
  for (const Case& c : std::vector<Case>{{1, 0, {1, 4}}, {5, 1, {4, 7}}, {9, 2, {7, 10}}}) {
    OrlunBackgroundVM* background = Background(c.floor);
    EXPECT_EQ(background->scrollsDownNeeded, c.scrolls) << "floor " << c.floor;
    EXPECT_EQ(Bottoms(*background), c.bottoms) << "floor " << c.floor;
    // The player's storey stands behind the current floor.
    EXPECT_FLOAT_EQ(StoreyY(*background, c.floor), 0.0f) << "floor " << c.floor;
    EXPECT_EQ(background->pieces[0]->groundObjects->ActiveSelf(), c.floor <= 3);
    // Removed before the next case, so that two backgrounds never share the canvas.
    platform::SceneObject::Destroy(background->GetSceneObject());
    Step();
  }
}

TEST_F(BackgroundTest, TheSkyDecorationChangesEveryThreeFloors) {
  OrlunBackgroundVM* background = Background(1);
  OrlunBackgroundPieceVM* piece = background->pieces[0];
  // The three decorations take turns: bottoms 4, 7 and 10 show 0, 1 and 2, and 13 starts over at
  // 0.
  for (auto [bottom, shown] : std::vector<std::pair<int, int>>{{4, 0}, {7, 1}, {10, 2}, {13, 0}}) {
    piece->Build(bottom);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(piece->skyObjectsInOrder[i]->ActiveSelf(), i == shown) << "bottom " << bottom;
  }
  // The ground piece shows no sky decoration, and rebuilding must also switch off the one left
  // from bottom 13.
  piece->Build(1);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(piece->skyObjectsInOrder[i]->ActiveSelf());
}

TEST_F(BackgroundTest, ClimbingScrollsWithTheFloorsAndRecyclesTheBottomPiece) {
  for (bool elevator : {false, true}) {
    // An active elevator makes each climb two floors instead of one. Four climbs from floor 3 end
    // at 7 or 11, far enough to pass the top of the first piece in both runs.
    events.elevator = elevator;
    OrlunBackgroundVM* background = Background(3);
    for (int climb = 0; climb < 4; ++climb) {
      EventBus::Instance().Publish(std::make_shared<OrlunChannel::StartElevatorUp>(false));
      // The length of the move plus a margin of 0.2 seconds, turned into frames.
      Step(static_cast<int>((OrlunVM::kMoveSeconds + 0.2f) / kFrame));
      SCOPED_TRACE(testing::Message() << "elevator " << elevator << " climb " << climb);
      EXPECT_EQ(background->currentRound, 3 + (climb + 1) * (elevator ? 2 : 1));
      EXPECT_NEAR(StoreyY(*background, background->currentRound), 0.0f, 0.01f);
      // The building goes on above the player, storey after storey.
      EXPECT_NEAR(StoreyY(*background, background->currentRound + 1), OrlunFloorArt::kFloorHeight, 0.01f);
    }
    platform::SceneObject::Destroy(background->GetSceneObject());
    Step();
  }
}

TEST_F(BackgroundTest, OnlyTheBackgroundOfTheOrlunsTypeStaysOn) {
  for (OrlunType type : {OrlunType::Default, OrlunType::Basement, OrlunType::TrickOrTreat}) {
    office->currentOrlunType = type;
    // All three are created whatever the type is. Each one compares its own type with the office's
    // and switches itself off, which the later steps give it time to do.
    std::vector<OrlunBackgroundVM*> variants{OrlunBackgroundVM::CreateBackground(canvas),
                                             OrlunBackgroundBasementVM::CreateBackground(canvas),
                                             OrlunBackgroundTrickOrTreatVM::CreateBackground(canvas)};
    Step();
    for (OrlunBackgroundVM* variant : variants) EXPECT_TRUE(variant->GetSceneObject()->ActiveSelf()) << "not before a frame";
    Step(2);
    for (OrlunBackgroundVM* variant : variants) {
      const bool matches = variant->validOrlunType() == type;
      SCOPED_TRACE(testing::Message() << OrlunTypeName(type) << " / " << OrlunTypeName(variant->validOrlunType()));
      EXPECT_EQ(variant->GetSceneObject()->ActiveSelf(), matches);
      // A background of another type must not build pieces at all; the matching one fills every
      // slot.
      EXPECT_EQ(variant->pieces.size(), matches ? variant->slotPositions.size() : 0u);
      platform::SceneObject::Destroy(variant->GetSceneObject());
    }
    Step();
  }
}

TEST_F(BackgroundTest, TheBasementRisesAndItsTopPieceComesBackAtTheBottom) {
  office->currentOrlunType = OrlunType::Basement;
  auto* basement = OrlunBackgroundBasementVM::CreateBackground(canvas);
  Step(3);
  ASSERT_EQ(basement->pieces.size(), 3u);
  // Pieces are listed from the bottom up, so the last is the top one. Its pointer is kept to show
  // that the same object comes back, not a new one.
  OrlunBackgroundPieceVM* top = basement->pieces.back();
  EventBus::Instance().Publish(std::make_shared<OrlunChannel::BuildLastFloor>(false));
  Step(static_cast<int>((OrlunVM::kMoveSeconds + 0.2f) / kFrame));
  EXPECT_EQ(basement->pieces.front(), top);
  EXPECT_NEAR(top->GetSceneObject()->GetTransform().Position().y, basement->slotPositions[0]->GetTransform().Position().y, 0.01f);
}

TEST_F(BackgroundTest, TheStreetsLayersSlideAtTheirOwnPaceAndWrapAround) {
  office->currentOrlunType = OrlunType::TrickOrTreat;
  auto* street = OrlunBackgroundTrickOrTreatVM::CreateBackground(canvas);
  Step(3);
  using L = OrlunBackgroundTrickOrTreatVM::LayerName;
  ASSERT_EQ(street->customLayers[L::Clouds].size(), 3u);
  const float width = street->pieceWidth;
  ASSERT_GT(width, 0.0f);
  // Both pointers are taken before the slides, because wrapping around changes the order of the
  // list.
  platform::Transform* firstCloud = street->customLayers[L::Clouds].front();
  platform::Transform* firstSky = street->customLayers[L::SkyAndStars].front();
  const float skyStart = firstSky->LocalPosition().x;
  for (int slide = 1; slide <= 2; ++slide) {
    EventBus::Instance().Publish(std::make_shared<OrlunChannel::StartElevatorUp>(false));
    // Each slide is allowed to finish before the next event, so the distances add up exactly.
    Step(static_cast<int>((street->animationDuration + 0.2f) / kFrame));
  }
  // Clouds move half a piece a slide: after two they reach the left end and jump to the far right.
  EXPECT_EQ(street->customLayers[L::Clouds].back(), firstCloud);
  // Two half-width slides take the cloud from 0 to -width. The jump then adds the width of all
  // three pieces, which leaves it at twice the width.
  EXPECT_NEAR(firstCloud->LocalPosition().x, -width + 3 * width, 0.5f);
  // The sky moves only 0.03 of a width in each slide, 0.06 in total, so it is far from wrapping
  // and stays first in its list.
  EXPECT_NEAR(firstSky->LocalPosition().x, skyStart - 2 * 0.03f * width, 0.5f);
  EXPECT_EQ(street->customLayers[L::SkyAndStars].front(), firstSky);
}

TEST_F(BackgroundTest, OnlyTheFirstExtraWhoseDivisorDividesTheBasementFloorPlays) {
  office->currentOrlunType = OrlunType::TrickOrTreat;
  auto* street = OrlunBackgroundTrickOrTreatVM::CreateBackground(canvas);
  std::vector<platform::TweenAnimation*> spooky;
  // On basement floor 10 the divisor 0 is skipped, 3 does not divide it and 5 does. 2 would divide
  // it too but comes later, so the order of the list decides.
  for (int divisor : {0, 3, 5, 2}) {
    platform::SceneObject* extra = platform::CreateUiObject("extra", canvas);
    auto* animation = extra->AddComponent<platform::TweenAnimation>();
    animation->id = OrlunBackgroundTrickOrTreatVM::kSpooky;
    animation->kind = platform::TweenAnimation::Kind::LocalMove;
    animation->endValue = {0.0f, 10.0f, 0.0f};
    // With both switches off, a tween exists only if the background starts it, so GetTween below
    // shows which extra was chosen.
    animation->autoGenerate = false;
    animation->autoPlay = false;
    spooky.push_back(animation);
    street->extraAnimatedObjects.push_back({extra, divisor});
  }
  basement.round = 10;
  Step(3);
  EventBus::Instance().Publish(std::make_shared<OrlunChannel::StartElevatorUp>(false));
  Step();
  std::vector<bool> playing;
  for (auto* animation : spooky) playing.push_back(static_cast<bool>(animation->GetTween()));
  EXPECT_EQ(playing, (std::vector<bool>{false, false, true, false}));
}

}  // namespace
}  // namespace Quenfold::OrlunViewTest
