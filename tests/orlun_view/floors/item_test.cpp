/*
 * Covers the items in a floor's slots: which skin they show, how a picture tiles, what a tap does
 * and how a box is swapped for its item. ItemTest assembles a bare item by hand, while ItemTapTest
 * spawns containers from the object pool inside a view and drives them through click handlers and
 * published round messages. Time passes only through Step, with seconds divided by kFrame, so the
 * order of steps and taps decides the outcome. A tap before the round has run long enough opens
 * nothing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "navigation/core/insertable.h"
#include "orlun/orlun_channel.h"
#include "orlun_view/floors/orlun_item.h"
#include "orlun_view/floors/orlun_item_click_handler.h"
#include "orlun_view/floors/orlun_item_outline_animation.h"
#include "orlun_view/floors/orlun_item_popup.h"
#include "orlun_view/floors/orlun_unlocking_animations_manager.h"
#include "orlun_view/floors/orlun_vm.h"
#include "orlun_view_fixture.h"
#include "platform/display/canvas_presenter.h"
#include "platform/scene/object_pool.h"
#include "platform/ui/image.h"
#include "platform/ui/outline_effect.h"
#include "platform/ui/text.h"
#include "quests/achievement_manager.h"
#include "round/game_channel.h"
#include "qf_build_paths.h"

namespace Quenfold::OrlunViewTest {
namespace {

using OrlunTest::Heard;
using Skin = OrlunItem::SkinType;

platform::SpriteRef SpriteNamed(const char* name) { return platform::Sprite::Solid(name, {10, 10}, platform::Color::White()); }

// Exactly one slot kind is stored, and Holding later takes it with slots.front(), so the list must
// not be empty.
OrlunItemTemplate Item(const std::string& id, Container kind) {
  OrlunItemTemplate item;
  item.name = id;
  item.item.itemId = id;
  item.insertable.slots = {kind};
  item.insertable.UpdateLabels();
  return item;
}

TEST(OrlunItemSkinTest, TheAlternateSkinHoldsForDrawsUpToItsChance) {
  struct Case {
    int chance, draw;
    Skin shown;
  };
  // The limit is inclusive: with a chance of 20, draws 1 and 20 show the winter look and 21 the
  // default. A chance of 0 never reaches the lowest draw here, 1, and a chance of 100 covers 99.
  for (const Case& c : {Case{20, 1, Skin::WinterHoliday}, Case{20, 20, Skin::WinterHoliday}, Case{20, 21, Skin::Default},
                        Case{20, 99, Skin::Default}, Case{100, 99, Skin::WinterHoliday}, Case{0, 1, Skin::Default}}) {
    EXPECT_EQ(OrlunItemContainer::SkinFor(Skin::WinterHoliday, c.chance, c.draw), c.shown) << c.chance << " " << c.draw;
  }
}

class ItemTest : public ViewTest {
 protected:
  // An item of two sprite layers in a slot of the given size.
  OrlunItem* Layered(platform::Vector2 slotSize, platform::Vector2 layerSize, bool tileable,
                     std::vector<OrlunItem::Skin> skins) {
    platform::SceneObject* slot = platform::CreateUiObject("slot", canvas);
    platform::RectTransform::Of(slot)->SetSizeDelta(slotSize);
    slot->AddComponent<Slot>();
    platform::SceneObject* object = platform::CreateUiObject("item", slot);
    // The item takes the size of its slot while the layers keep their own fixed size. The ratio
    // between the two is what the tiling test works with.
    platform::RectTransform::Of(object)->Stretch();
    auto* item = object->AddComponent<OrlunItem>();
    item->itemId = "lamp";
    item->tileable = tileable;
    item->skins = std::move(skins);
    for (const char* name : {"base", "shade"}) {
      platform::SceneObject* layer = platform::CreateUiObject(name, object);
      platform::RectTransform::Of(layer)->SetSizeDelta(layerSize);
      item->layers.push_back(layer->AddComponent<platform::Image>());
    }
    // Skins and layers are filled in before the first frame runs, so that frame already sees the
    // finished item.
    Step();
    return item;
  }
};

TEST_F(ItemTest, SkinsSwapTheLayersSpritesAndAnEmptySpriteHidesItsLayer) {
  const OrlunItem::Skin plain{Skin::Default, {SpriteNamed("base"), SpriteNamed("shade")}};
  const OrlunItem::Skin winter{Skin::WinterHoliday, {SpriteNamed("snowy"), nullptr}};
  OrlunItem* item = Layered({100, 100}, {100, 100}, false, {plain, winter});
  item->ApplySkin(Skin::WinterHoliday);
  EXPECT_EQ(item->currentSkin, Skin::WinterHoliday);
  EXPECT_EQ(item->layers[0]->GetSprite()->Name(), "snowy");
  // A null sprite hides its layer in two ways, by switching the object off and by setting its
  // alpha to 0. Going back to a skin with a sprite has to switch the object on again.
  EXPECT_FALSE(item->layers[1]->GetSceneObject()->ActiveSelf());
  EXPECT_EQ(item->layers[1]->GetColor().a, 0.0f);
  item->ApplySkin(Skin::Default);
  EXPECT_EQ(item->layers[1]->GetSprite()->Name(), "shade");
  EXPECT_TRUE(item->layers[1]->GetSceneObject()->ActiveSelf());

  // An item without the winter look keeps its default one.
  OrlunItem* plainOnly = Layered({100, 100}, {100, 100}, false, {plain});
  plainOnly->ApplySkin(Skin::WinterHoliday);
  EXPECT_EQ(plainOnly->currentSkin, Skin::Default);
  EXPECT_EQ(plainOnly->layers[0]->GetSprite()->Name(), "base");

  // The winter skin has one sprite for two layers. The counts must match, and an empty layer has
  // to be given as an explicit null, otherwise ApplySkin throws.
  OrlunItem* broken = Layered({100, 100}, {100, 100}, false, {plain, {Skin::WinterHoliday, {SpriteNamed("one")}}});
  EXPECT_THROW(broken->ApplySkin(Skin::WinterHoliday), InvalidOperationException);
  // Building the item is enough to log the message, with no ApplySkin call. The text uses the
  // scene object's name, "item", and not the itemId "lamp".
  OrlunItem* noDefault = Layered({100, 100}, {100, 100}, false, {winter});
  (void)noDefault;
  EXPECT_TRUE(logs.Contains("Item item missing default skin!"));
}

TEST_F(ItemTest, ARepeatablePictureTilesItsSlotAndShrinkingRestoresIt) {
  OrlunItem* item = Layered({300, 100}, {100, 100}, true, {{Skin::Default, {SpriteNamed("a"), SpriteNamed("b")}}});
  // The slot is 300 wide and the picture 100, so three tiles fit across and one down. The item's
  // own layers serve as the first tile, which leaves two clones, named by column and row.
  item->ApplyTileable(true);
  ASSERT_EQ(item->tileableClones.size(), 2u);
  EXPECT_EQ(item->tileableClones[0]->Name(), "Tile-1-0");
  EXPECT_EQ(item->tileableClones[1]->Name(), "Tile-2-0");
  // The item's own picture is the top-left tile; the others follow it to the right.
  EXPECT_FLOAT_EQ(platform::RectTransform::Of(item->layers[0]->GetSceneObject())->AnchoredPosition().x, -100.0f);
  EXPECT_FLOAT_EQ(platform::RectTransform::Of(item->tileableClones[0])->AnchoredPosition().x, 0.0f);
  EXPECT_FLOAT_EQ(platform::RectTransform::Of(item->tileableClones[1])->AnchoredPosition().x, 100.0f);
  // A clone carries both layers, not just the base.
  EXPECT_EQ(item->tileableClones[1]->ChildCount(), 2u);

  // At 100 by 100 a single tile fills the slot. Applying the tiling again must remove the clones,
  // leaving only the two layers as children, and move the layers from -100 back to the centre.
  platform::RectTransform::Of(item->GetSceneObject()->Parent())->SetSizeDelta({100, 100});
  item->ApplyTileable(true);
  EXPECT_TRUE(item->tileableClones.empty());
  EXPECT_EQ(item->GetSceneObject()->ChildCount(), 2u);
  EXPECT_FLOAT_EQ(platform::RectTransform::Of(item->layers[0]->GetSceneObject())->AnchoredPosition().x, 0.0f);
}

// A box and a piece of furniture in the slots of a floor inside the Orlun view.
class ItemTapTest : public ViewTest {
 protected:
  ItemTapTest() {
    box = Item("box_container_ground", Container::A1);
    sofa = Item("sofa_modern", Container::A2);
    paper = Item("wallpaper_stripes", Container::Wallpaper);
    view = platform::CreateUiObject("View", canvas);
    // View and floor are both 1000 wide and centred, so the floor's left edge lies at x = -500.
    // The edge test relies on this when it places its boxes.
    platform::RectTransform::Of(view)->SetSizeDelta({1000, 640});
    view->AddComponent<OrlunVM>();
    platform::SceneObject* floor = platform::CreateUiObject("Floor", view);
    platform::RectTransform::Of(floor)->SetSizeDelta({1000, 640});
    layout = platform::CreateUiObject("Layout", floor);
    platform::RectTransform::Of(layout)->Stretch();
  }

  // The container keeps the address of the template it shows, which is why tests can compare
  // CurrentItem() with &box or &sofa. Pass a fixture member here, not a temporary.
  OrlunItemContainer* Holding(const OrlunItemTemplate& item, bool closedBox, platform::Vector2 at = {0, 0}) {
    platform::SceneObject* slot = platform::CreateUiObject("slot", layout);
    auto* rt = platform::RectTransform::Of(slot);
    rt->SetSizeDelta({120, 120});
    rt->SetAnchoredPosition(at);
    // Registered before the spawn because the pool needs the container template.
    OrlunItemContainer::RegisterTemplates();
    platform::SceneObject* holder = platform::ObjectPool::Instance().Spawn(OrlunItemContainer::ContainerTemplate(), slot);
    platform::RectTransform::Of(holder)->Stretch();
    auto* container = holder->GetComponent<OrlunItemContainer>();
    // Init gives the slot its id, its kind and sofa as the item that can fill it. The achievement
    // test finds its reward through this candidate.
    container->Init({"a1"}, item.insertable.slots.front(), {&sofa});
    container->ShowItem(item, closedBox, nullptr, office.get());
    Step();
    return container;
  }
  static void Tap(OrlunItemContainer* container) {
    container->GetSceneObject()->GetComponentInChildren<OrlunItemClickHandler>()->Click();
  }
  void StartRound() {
    EventBus::Instance().Publish(std::make_shared<GameChannel::StartGame>(std::vector<IRoundPlayer*>{}, nullptr, nullptr, nullptr));
    // A tap 1.5 seconds into the round is still ignored and one at 1.8 seconds is accepted, so
    // tests can tap as soon as this returns.
    Step(static_cast<int>(1.8f / kFrame));
  }
  bool PopupShown(const OrlunItemContainer* container) const {
    // The popup pointer can be null, or the popup can exist but be hidden. Both count as not
    // shown.
    return container->popup != nullptr && container->popup->GetSceneObject()->ActiveInHierarchy();
  }

  OrlunItemTemplate box, sofa, paper;
  platform::SceneObject* view = nullptr;
  platform::SceneObject* layout = nullptr;
  Heard<OrlunChannel::FurnitureTapped> furniture;
  Heard<OrlunChannel::BackgroundTapped> background;
};

TEST_F(ItemTapTest, ABoxTappedDuringARoundOpensItsPopupForThreeSeconds) {
  OrlunItemContainer* closed = Holding(box, true);
  Tap(closed);
  EXPECT_FALSE(PopupShown(closed)) << "no round yet";
  EventBus::Instance().Publish(std::make_shared<GameChannel::StartGame>(std::vector<IRoundPlayer*>{}, nullptr, nullptr, nullptr));
  Step(static_cast<int>(1.5f / kFrame));
  Tap(closed);
  EXPECT_FALSE(PopupShown(closed)) << "too early in the round";
  // Brings the round to 1.5 + 0.3 = 1.8 seconds, past the point where taps start to open popups.
  Step(static_cast<int>(0.3f / kFrame));
  Tap(closed);
  ASSERT_TRUE(PopupShown(closed));
  EXPECT_EQ(closed->popup->GetSceneObject()->Parent(), view) << "drawn over every floor";
  EXPECT_EQ(furniture.messages.size(), 1u);
  Step(static_cast<int>(1.1f / kFrame));  // past the tap throttle
  Tap(closed);
  EXPECT_FALSE(PopupShown(closed)) << "a second tap closes it";
  // No time passes after the closing tap, so a popup may be reopened at once.
  Tap(closed);
  ASSERT_TRUE(PopupShown(closed));
  // Slightly longer than the three seconds the popup stays open, so the result does not hang on a
  // single frame.
  Step(static_cast<int>(3.1f / kFrame));
  EXPECT_FALSE(PopupShown(closed)) << "closed by its timer";
  Tap(closed);
  ASSERT_TRUE(PopupShown(closed));
  // The popup closes within the Publish call, with no Step in between. From then on taps open
  // nothing, as before the round.
  EventBus::Instance().Publish(std::make_shared<GameChannel::BeforeStopGame>());
  EXPECT_FALSE(PopupShown(closed)) << "closed as the round stops";
  Tap(closed);
  EXPECT_FALSE(PopupShown(closed));
}

TEST_F(ItemTapTest, OnePopupAtATimeAndFurnitureOnlySaysItWasTapped) {
  OrlunItemContainer* first = Holding(box, true, {-200, 0});
  OrlunItemContainer* second = Holding(box, true, {200, 0});
  OrlunItemContainer* furnished = Holding(sofa, false);
  StartRound();
  Tap(first);
  ASSERT_TRUE(PopupShown(first));
  Tap(second);
  EXPECT_FALSE(PopupShown(first));
  EXPECT_TRUE(PopupShown(second));
  // The two earlier taps may already have been heard, so the count is taken here and only the
  // difference is checked.
  const std::size_t heard = furniture.messages.size();
  Tap(furnished);
  EXPECT_EQ(furniture.messages.size(), heard + 1);
  EXPECT_FALSE(PopupShown(furnished));
  EXPECT_FALSE(PopupShown(second)) << "any furniture tap closes the open popup";
}

TEST_F(ItemTapTest, WithPopupsOffFurnitureTapsSpeakAtMostOnceASecondAndBackgroundsSpeakForThemselves) {
  // Switched off before the containers are made, so they never exist with popups on.
  level.item_info_popup_enabled.OverwriteValue("FALSE");
  OrlunItemContainer* closed = Holding(box, true);
  OrlunItemContainer* wall = Holding(paper, false);
  StartRound();
  // Three taps without a Step fall within the same second and give one message. The tap 1.1
  // seconds later gives the second.
  for (int i = 0; i < 3; ++i) Tap(closed);
  EXPECT_FALSE(PopupShown(closed));
  EXPECT_EQ(furniture.messages.size(), 1u);
  Step(static_cast<int>(1.1f / kFrame));
  Tap(closed);
  EXPECT_EQ(furniture.messages.size(), 2u);
  // This follows a furniture tap with no time in between and is still heard. Wallpaper goes out on
  // its own message, leaves the furniture count at 2 and is not held back by the furniture limit.
  Tap(wall);
  EXPECT_EQ(background.messages.size(), 1u);
  EXPECT_EQ(furniture.messages.size(), 2u);
}

TEST_F(ItemTapTest, ThePopupNamesTheAchievementThatWouldFillTheSlot) {
  AchievementManager achievements;
  auto fill = std::make_shared<Achievement>();
  // The achievement is matched by its reward id, which equals the id of the sofa that Holding
  // passes as the slot's candidate.
  fill->itemRewardId = sofa.item.itemId;
  fill->title = "Home maker";
  fill->requiredAmount = 5000;
  achievements.achievementsList.push_back(fill);
  OrlunItemContainer* closed = Holding(box, true);
  StartRound();
  struct Case {
    bool announced;
    std::int64_t current;
    std::string name, progress, fallback;
  };
  // The case without a manager has to come first, because the sticky message stays once published.
  // Unannounced, only the fallback text is filled. After that an amount of 0 shows as N/A, 1500 as
  // 1.5k and the required 5000 as 5k.
  for (const Case& c : {Case{false, 0, "", "", "N/A"}, Case{true, 0, "Home maker", "N/A / 5k", ""},
                        Case{true, 1500, "Home maker", "1.5k / 5k", ""}}) {
    fill->currentAmount = c.current;
    if (c.announced) {
      EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<AchievementManager>>(&achievements));
    }
    Step(static_cast<int>(1.1f / kFrame));
    Tap(closed);
    ASSERT_TRUE(PopupShown(closed));
    EXPECT_EQ(closed->popup->nameText->GetText(), c.name);
    EXPECT_EQ(closed->popup->progressText->GetText(), c.progress);
    EXPECT_EQ(closed->popup->defaultText->GetText(), c.fallback);
    Step(static_cast<int>(1.1f / kFrame));
    // Closes the popup so that the next case opens it afresh and picks up the new amount.
    Tap(closed);
  }
  // A sticky message outlasts the test, but the manager it points to is a local. Left in place, it
  // would hand later subscribers a dangling pointer.
  EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<AchievementManager>>();
}

TEST_F(ItemTapTest, APopupNearAnEdgeOfTheFloorShiftsItsContentInwards) {
  struct Case {
    float fromLeft;  // the box's centre from the floor's left edge
    float shift;
  };
  // The values fit a content centre kept 70 units from the edge, with the shift capped at 30. At
  // 50 the content moves 20, at 30 it would need 40 but gets 30, and at 100 it stays put. The
  // right side mirrors this: 950 is 50 from the edge and gives -20.
  for (const Case& c : {Case{30, 30}, Case{50, 20}, Case{100, 0}, Case{950, -20}, Case{970, -30}}) {
    OrlunItemContainer* closed = Holding(box, true, {c.fromLeft - 500.0f, 0});
    platform::SceneObject* made = OrlunItemPopup::Build(canvas);
    auto* popup = made->GetComponent<OrlunItemPopup>();
    popup->Init(closed->GetOrlunContainerInsertable(), Container::A1, layout, closed, {});
    popup->UpdateUI();
    // Measured against the popup's own rectangle, so the place of the popup itself drops out and
    // only the inner shift remains.
    const float x = popup->content->GetTransform().Position().x - popup->popupRect->GetTransform().Position().x;
    EXPECT_NEAR(x, c.shift, 0.01f) << "from left " << c.fromLeft;
    EXPECT_TRUE(popup->arrowDown->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(popup->arrowUp->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(popup->lockedIcon->GetSceneObject()->ActiveSelf());
  }
}

TEST_F(ItemTapTest, AnUnlockWithoutAnimationSwapsAtOnceAndCompletesOnce) {
  OrlunItemContainer* closed = Holding(box, true);
  int completions = 0;
  // With no animations manager, the null fifth argument, the swap and the completion both happen
  // inside this call.
  closed->DoUnlockAnimation(closed->GetSceneObject()->Parent(), sofa, nullptr, office.get(), nullptr, [&] { ++completions; });
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(closed->CurrentItem(), &sofa);
  EXPECT_FALSE(closed->IsUnboxingContainer());
  // Two more seconds pass to show that no delayed second completion follows.
  Step(static_cast<int>(2.0f / kFrame));
  EXPECT_EQ(completions, 1);
}

TEST_F(ItemTapTest, AnAnimatedUnlockSwapsAfterItsAnimationAndARecycleFinishesIt) {
  OrlunUnlockingAnimationsManager animations;
  for (bool recycleEarly : {false, true}) {
    OrlunItemContainer* closed = Holding(box, true);
    int completions = 0;
    closed->DoUnlockAnimation(closed->GetSceneObject()->Parent(), sofa, nullptr, office.get(), &animations,
                              [&] { ++completions; });
    EXPECT_EQ(closed->CurrentItem(), &box) << "the box shows until the animation opens it";
    if (recycleEarly) {
      // Recycling during the animation must still run the completion, once, or a caller waiting
      // for the unlock would never hear back. The container then holds no item, neither box nor
      // sofa.
      closed->RecycleItem();
      EXPECT_EQ(completions, 1);
      EXPECT_EQ(closed->CurrentItem(), nullptr);
    } else {
      Step(static_cast<int>(1.8f / kFrame));
      EXPECT_EQ(completions, 1);
      EXPECT_EQ(closed->CurrentItem(), &sofa);
    }
    // Both passes share one manager, so anything still running is returned before the next pass
    // begins.
    animations.RecycleRunningAnimations();
  }
}

// A closed box about to open pulses a glow round it: in and out twice, growing to its full size
// and fading with it, and it ends unseen.
TEST_F(ItemTapTest, AHighlightedBoxPulsesItsOutlineBeforeItOpens) {
  OrlunUnlockingAnimationsManager animations;
  OrlunItemContainer* closed = Holding(box, true);
  platform::RectTransform::Of(closed->GetSceneObject()->Parent())->SetSizeDelta({320, 320});
  auto* pulse = closed->ItemObject()->GetComponentInChildren<OrlunItemOutlineAnimation>();
  ASSERT_NE(pulse, nullptr);
  platform::OutlineEffect* outline = pulse->target;
  ASSERT_NE(outline, nullptr);
  // Read from the component, so the expected distances scale with its setting. At half strength
  // the outline should reach half of this value.
  const float size = pulse->outlineSize;
  ASSERT_GT(size, 0.0f);
  EXPECT_EQ(outline->EffectColor().a, 0.0f) << "no glow before the highlight";

  closed->DoUnlockAnimation(closed->GetSceneObject()->Parent(), sofa, nullptr, office.get(), &animations, nullptr);
  struct Moment {
    float at, value;
  };
  float now = 0.0f;
  // The glow rises evenly for half a second and falls for the next half: 0.5 at a quarter second,
  // 1 at the half and 0.5 again at three quarters. Alpha and distance follow the same value.
  for (const Moment m : {Moment{0.25f, 0.5f}, Moment{0.5f, 1.0f}, Moment{0.75f, 0.5f}}) {
    // Steps only the time since the previous moment. Rounding matters because a plain cast could
    // cut a quotient just below a whole number down by one frame.
    Step(static_cast<int>(std::lround((m.at - now) / kFrame)));
    now = m.at;
    EXPECT_NEAR(outline->EffectColor().a, m.value, 0.05f) << m.at;
    EXPECT_NEAR(outline->EffectDistance().x, m.value * size, 0.05f * size) << m.at;
    EXPECT_NEAR(outline->EffectDistance().y, m.value * size, 0.05f * size) << m.at;
    // The picture is saved at the peak, when the glow has its full size and opacity.
    if (m.value == 1.0f) {
      const std::filesystem::path dir = QF_TEST_OUTPUT_DIR;
      std::filesystem::create_directories(dir);
      std::string error;
      EXPECT_TRUE(platform::SaveCanvasesAsPng(dir / "orlun_box_outline.png", &error)) << error;
    }
  }
  // Stopped at 0.75 seconds, where the value is 0.5. Five more frames must not change it.
  pulse->StopAnimation();
  Step(5);
  EXPECT_NEAR(outline->EffectColor().a, 0.5f, 0.05f) << "a stopped pulse keeps its look";
  animations.RecycleRunningAnimations();

  auto* other = Holding(box, true)->ItemObject()->GetComponentInChildren<OrlunItemOutlineAnimation>();
  // Started directly, without an unlock, so the pulse can run to its end undisturbed. At 1.1
  // seconds it is past its full second, and both alpha and distance are back at 0.
  other->StartAnimation();
  Step(static_cast<int>(std::lround(1.1f / kFrame)));
  EXPECT_NEAR(other->target->EffectColor().a, 0.0f, 0.02f) << "two loops out and back";
  EXPECT_NEAR(other->target->EffectDistance().x, 0.0f, 0.02f * size);
}

}  // namespace
}  // namespace Quenfold::OrlunViewTest
