/*
 * Drives the battery widget, its shop copy and the charger animation on a real engine clock and
 * checks what the player would see. Tests write the power into the fixture's storage, build a
 * widget from its template, and then either publish UpdatePowerVisually or call the widget
 * directly. Nothing moves until the engine ticks, so checks on slider, text and tweens follow a
 * wait of known length. Events the widgets send back are counted by listeners on the shared event
 * bus.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "basement/basement_channel.h"
#include "basement/basement_fixture.h"
#include "basement/board/basement_inventory_battery_charge.h"
#include "basement/board/basement_inventory_battery_maker.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/flows/basement_navigation_channel.h"
#include "platform/animation/tween_animation.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/templates.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "support/fake_ftue_storage.h"

namespace {

using namespace BasementTesting;
using platform::Color;

// Answers the same step for whatever tutorial is asked about. The provider hands out a pointer to
// this object, so a test can change step later and the next read sees it.
class BatterySteps : public FakeFtueStorage {
 public:
  int GetStepFor(std::string_view) const override { return step; }
  int step = 1;
};

// The game screen's battery from its template over an active Regular run (50 power at most), with
// the tutorial past its first step.
class BatteryTest : public BasementTest {
 protected:
  BatteryTest() {
    events.Run("basement_1_regular");
    Start();
    EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<IFtueStorage>>(&steps));
    EventBus::Instance().AddListener<BasementChannel::BoardBatteryAnimationFinished>(&records, [this](auto&) { ++finished; });
    canvas = platform::CreateUiObject("Canvas");
    canvas->AddComponent<platform::Canvas>();
  }
  // The canvas goes first, taking the widgets under it along, and the engine still gets two steps
  // before the base fixture is torn down.
  void TearDown() override {
    if (canvas != nullptr) platform::SceneObject::Destroy(canvas);
    Step(2);
    BasementTest::TearDown();
  }

  // The first display reads the stored power, so a test sets the health points before calling
  // this. The reference is good until the battery's object or the canvas is destroyed.
  BasementInventoryBatteryMaker& MakeBattery() {
    platform::SceneObject* root = platform::TemplateRegistry::Instantiate("BasementInventory/default/Battery", canvas);
    Step(1);
    return *root->GetComponent<BasementInventoryBatteryMaker>();
  }
  static platform::TweenAnimation* Pulse(BasementInventoryBatteryMaker& battery, const char* id) {
    for (auto* animation : battery.GetSceneObject()->GetComponentsInChildren<platform::TweenAnimation>(true)) {
      if (animation->id == id) return animation;
    }
    return nullptr;
  }
  // An absent animation counts as not playing, so a true result also proves that the id was found.
  static bool Playing(platform::TweenAnimation* animation) {
    return animation != nullptr && animation->GetTween().IsActive() && animation->GetTween().IsPlaying();
  }
  void Wait(float seconds) {
    // The small tolerance absorbs rounding in the summed floats: 0.5 s is ten ticks, even if ten
    // times 0.05 adds up to slightly less than 0.5.
    for (float t = 0.0f; t < seconds - 1e-4f; t += 0.05f) engine().Tick(0.05f);
  }
  // The event carries just the animated flag, not the power, so the storage must hold the new
  // value before the event goes out.
  void ShowPower(int power, bool animated = true) {
    storage->SetHealthPoints(power);
    EventBus::Instance().Publish(BasementChannel::UpdatePowerVisually(animated));
  }

  BatterySteps steps;
  platform::SceneObject* canvas = nullptr;
  int finished = 0;
};

TEST_F(BatteryTest, TheFillTakesTheColourOfItsBandAfterRounding) {
  struct Case {
    float percentage;
    std::optional<Color> color;
  };
  // The pair 9.4 and 9.6 shows the rounding: the first becomes 9 and keeps the colour of 0, the
  // second becomes 10 and takes the next one. Above 100 there is no band and so no colour.
  const Case cases[] = {
      {0.0f, Color::FromBytes(234, 42, 11)},   {9.4f, Color::FromBytes(234, 42, 11)},
      {9.6f, Color::FromBytes(244, 81, 6)},    {34.0f, Color::FromBytes(244, 161, 8)},
      {49.5f, Color::FromBytes(183, 209, 21)}, {79.0f, Color::FromBytes(127, 221, 27)},
      {100.0f, Color::FromBytes(48, 203, 0)},  {101.0f, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.percentage);
    const std::optional<Color> color = BasementInventoryBatteryMaker::BandColor(c.percentage);
    // Stops the test on a mismatch, so the expected colour is known to exist when it is
    // dereferenced below.
    ASSERT_EQ(color.has_value(), c.color.has_value());
    if (color) {
      EXPECT_FLOAT_EQ(color->r, c.color->r);
      EXPECT_FLOAT_EQ(color->g, c.color->g);
      EXPECT_FLOAT_EQ(color->b, c.color->b);
    }
  }
}

TEST_F(BatteryTest, StaysHiddenUntilTheBasementTutorialStarts) {
  steps.step = 0;
  storage->SetHealthPoints(30);
  BasementInventoryBatteryMaker& battery = MakeBattery();
  EXPECT_FALSE(battery.GetSceneObject()->ActiveSelf());
  steps.step = 1;
  // Changing the step publishes nothing by itself. The battery hears this event although its
  // object is inactive, and shows itself in response.
  ShowPower(30);
  EXPECT_TRUE(battery.GetSceneObject()->ActiveSelf());
  EXPECT_TRUE(battery.BatteryEnabled());
}

TEST_F(BatteryTest, EmptyPowerBlinksAndOffersTheShopFullPowerCelebratesWithoutIt) {
  storage->SetHealthPoints(0);
  BasementInventoryBatteryMaker& battery = MakeBattery();
  Wait(0.5f);
  EXPECT_FLOAT_EQ(battery.batterySlider.Get()->Value(), 0.0f);
  EXPECT_EQ(battery.batteryText.Get()->GetText(), "0");
  EXPECT_FLOAT_EQ(battery.batteryFill.Get()->GetColor().r, Color::FromBytes(234, 42, 11).r);
  EXPECT_TRUE(battery.batteryShopButton.Get()->Interactable());
  EXPECT_TRUE(battery.LowPowerAnimating());
  platform::TweenAnimation* low = Pulse(battery, BasementInventoryBatteryMaker::kLowPowerAnimation);
  // About 1.5 s in, the single pulse is over, although low-power mode as a whole stays on until
  // power returns.
  Wait(1.0f);
  EXPECT_FALSE(Playing(low));
  Wait(1.6f);  // again 3 s after the first
  EXPECT_TRUE(Playing(low));

  // 50 of at most 50 is 100 %, which ends the low-power mode and starts the other pulse.
  ShowPower(50);
  Wait(0.5f);
  EXPECT_FLOAT_EQ(battery.batterySlider.Get()->Value(), 100.0f);
  EXPECT_EQ(battery.batteryText.Get()->GetText(), "50");
  EXPECT_FALSE(battery.batteryShopButton.Get()->Interactable());
  EXPECT_FALSE(battery.LowPowerAnimating());
  EXPECT_TRUE(Playing(Pulse(battery, BasementInventoryBatteryMaker::kMaxPowerAnimation)));
  // Longer than the 3 s between low-power pulses, so a repeat left scheduled would fall into this
  // time.
  Wait(3.0f);
  EXPECT_FALSE(Playing(low));
  EXPECT_GE(finished, 1);
}

TEST_F(BatteryTest, ASecondChangeFinishesTheFirstBeforeItStarts) {
  storage->SetHealthPoints(10);
  BasementInventoryBatteryMaker& battery = MakeBattery();
  Wait(0.5f);
  // The opening display may already have reported an animation, so the check below compares
  // against this count instead of zero.
  const int before = finished;
  ShowPower(40);  // 80 %
  engine().Tick(0.05f);
  ShowPower(45);
  // The first animation was completed at once: the second starts from its end.
  EXPECT_EQ(finished, before + 1);
  EXPECT_FLOAT_EQ(battery.batterySlider.Get()->Value(), 80.0f);
  // Now the second fill runs out: 45 of 50 is 90 %.
  Wait(0.5f);
  EXPECT_FLOAT_EQ(battery.batterySlider.Get()->Value(), 90.0f);
}

TEST_F(BatteryTest, TheShopsCopyFillsAtItsSpeedAndHearsNothing) {
  struct Case {
    int power;
    float fillSeconds;
  };
  for (const Case& c : {Case{0, 2.0f}, Case{25, 1.0f}}) {
    SCOPED_TRACE(c.power);
    storage->SetHealthPoints(c.power);
    BasementInventoryBatteryMaker& battery = MakeBattery();
    // The argument is the fill speed in percent per second. From 0 power the fill covers 100 % in
    // 2 s; from 25 of 50 it covers the other half in 1 s. The sequence comes back stopped, and the
    // caller has to play it.
    platform::Sequence shop = battery.DoShopAnimation(50.0f);
    // Wait, fill, glow in and out, rest.
    EXPECT_FLOAT_EQ(shop.Duration(false), 0.5f + c.fillSeconds + 1.0f + 1.0f);
    EXPECT_FALSE(shop.IsPlaying());
    EXPECT_FALSE(battery.batteryShopButton.Get()->Interactable());
    shop.Play();
    // Ends just after the fill, while the glow is still running.
    Wait(0.5f + c.fillSeconds + 0.1f);
    EXPECT_FLOAT_EQ(battery.batterySlider.Get()->Value(), 100.0f);
    EXPECT_EQ(battery.batteryText.Get()->GetText(), "50");
    // The copy shows what it was told, not the power's news.
    ShowPower(5);
    EXPECT_EQ(battery.batteryText.Get()->GetText(), "50");
    // Removes this case's battery before the next one is built on the same canvas.
    platform::SceneObject::Destroy(battery.GetSceneObject());
    Step(1);
  }
}

TEST_F(BatteryTest, TheShopButtonOpensTheRefillShop) {
  int opened = 0;
  EventBus::Instance().AddListener<NavigationChannel::Open>(&records, [&](NavigationChannel::Open& e) {
    // The cast gives null for other kinds of screen, so those are not counted.
    if (dynamic_cast<BasementNavigationChannel::PowerShopMetaScreen*>(e.screen.get())) ++opened;
  });
  storage->SetHealthPoints(20);
  BasementInventoryBatteryMaker& battery = MakeBattery();
  battery.batteryShopButton.Get()->OnClick().Invoke();
  EXPECT_EQ(opened, 1);
}

TEST_F(BatteryTest, TheChargerSendsItsPowerIntoTheBatteryOnce) {
  auto* charge = platform::TemplateRegistry::Instantiate("BasementInventory/default/BatteryChargeAnimation", canvas)
                     ->GetComponent<BasementInventoryBatteryCharge>();
  platform::SceneObject* banner = platform::CreateUiObject("Banner", canvas);
  platform::SceneObject* slot = platform::CreateUiObject("BatterySlot", canvas);
  slot->GetTransform().SetPosition({400.0f, 700.0f, 0.0f});
  // Both slots are set before Animate; the power icon ends its flight at the battery slot's
  // position.
  charge->bannerSlot = banner;
  charge->batterySlot = slot;
  int shown = 0, done = 0;
  EventBus::Instance().AddListener<BasementChannel::UpdatePowerVisually>(&records, [&](auto&) { ++shown; });
  charge->Animate([&] { ++done; });
  // The power lands between 0.85 s and 0.95 s. The icon is hidden and the battery told by then,
  // while the caller's callback follows later, before 1.3 s.
  Wait(0.85f);
  EXPECT_EQ(shown, 0);
  Wait(0.1f);
  EXPECT_EQ(shown, 1);
  EXPECT_FALSE(charge->chargerPowerIcon.Get()->GetSceneObject()->ActiveSelf());
  const platform::Vector3 at = charge->chargerPowerIcon.Get()->GetSceneObject()->GetTransform().Position();
  EXPECT_FLOAT_EQ(at.x, 400.0f);
  EXPECT_FLOAT_EQ(at.y, 700.0f);
  EXPECT_EQ(done, 0);
  Wait(0.35f);
  EXPECT_EQ(done, 1);
  // Played once: a second call only calls back.
  charge->Animate([&] { ++done; });
  EXPECT_EQ(done, 2);
  EXPECT_EQ(shown, 1);
}

}  // namespace
