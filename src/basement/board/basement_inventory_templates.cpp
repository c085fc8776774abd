/*
 * Builds the two object trees of the basement inventory in code and gives their builder functions
 * to a feature bundle, keyed by feature, skin and template name. Each builder stretches a root
 * over its parent, tags it with an Insertable id, adds the drawn parts as children, then attaches
 * the behaviour component and fills its pointers to those parts. Registration runs during static
 * initialisation, while the trees are made when a builder is called with a parent.
 */
#include "basement/board/basement_inventory_templates.h"

#include <string>
#include <vector>

#include "basement/board/basement_inventory_battery_charge.h"
#include "basement/board/basement_inventory_battery_maker.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/core/insertable.h"
#include "navigation/screens/screen_art.h"
#include "platform/animation/tween_animation.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "ui/widgets/shape_sprites.h"

namespace Quenfold {

namespace {

using platform::Color;
using platform::SceneObject;

constexpr const char* kInventorySkin = "default";
constexpr Color kCasing = Color::FromBytes(36, 36, 44);
constexpr Color kTrack = Color::FromBytes(70, 70, 82);
constexpr Color kCharger = Color::FromBytes(255, 206, 64);

// The width and height shape the sprite and leave the object's rect alone, so callers repeat the
// size they gave the part: the casing passes 120 by 150 to both.
platform::Image* InventoryShape(SceneObject* object, const std::string& sprite, int width, int height, float radius,
                                Color color) {
  auto* image = object->AddComponent<platform::Image>();
  image->SetSprite(ShapeSprites::RoundedBox(sprite, width, height, radius));
  image->SetColor(color);
  return image;
}

// The position is an offset from the part's anchor. With centred anchors and pivots, the cap at y
// 80 and 14 high spans 73 to 87, so it overlaps the casing's top edge at 75 by 2 units.
SceneObject* InventoryPart(const std::string& name, SceneObject* parent, platform::Vector2 size, platform::Vector2 at) {
  SceneObject* object = platform::CreateUiObject(name, parent);
  platform::RectTransform::Of(object)->SetSizeDelta(size);
  platform::RectTransform::Of(object)->SetAnchoredPosition(at);
  return object;
}

// A pulse of the battery's holder, started by id: a quick one at low power, a larger one when full.
void InventoryPulse(SceneObject* holder, const char* id, float scale, float duration) {
  auto* pulse = holder->AddComponent<platform::TweenAnimation>();
  pulse->id = id;
  pulse->kind = platform::TweenAnimation::Kind::Scale;
  pulse->endFloat = scale;
  pulse->duration = duration;
  // Two loops with Yoyo go out and back, so the holder ends at the scale it started from, for
  // example 1 to 1.08 to 1.
  pulse->loops = 2;
  pulse->loopType = platform::LoopType::Yoyo;
  // Both flags are off because two scale tweens sit on the same holder and neither may start by
  // itself.
  pulse->autoGenerate = false;
  pulse->autoPlay = false;
}

// The battery: a casing with the fill slider, the glow over it, the power number, and the shop's
// plus sign; a tap anywhere opens the refill shop while the button is on.
SceneObject* BuildBattery(SceneObject* parent) {
  SceneObject* root = platform::Stretched("Battery", parent);
  root->AddComponent<Insertable>(std::vector<std::string>{"basement_battery_maker"});
  auto* canvas = root->AddComponent<platform::CanvasGroup>();
  // An alpha of 0 keeps this image unseen while it fills the stretched root, giving the button a
  // surface beyond the drawn parts.
  root->AddComponent<platform::Image>()->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
  auto* button = root->AddComponent<platform::Button>();

  SceneObject* holder = InventoryPart("BatteryHolder", root, {120.0f, 150.0f}, {0.0f, 0.0f});
  auto* background = InventoryShape(holder, "basement_battery_casing", 120, 150, 18.0f, kCasing);
  SceneObject* cap = InventoryPart("Cap", holder, {44.0f, 14.0f}, {0.0f, 80.0f});
  InventoryShape(cap, "basement_battery_cap", 44, 14, 5.0f, kCasing);

  SceneObject* track = InventoryPart("Slider", holder, {92.0f, 122.0f}, {0.0f, 0.0f});
  InventoryShape(track, "basement_battery_track", 92, 122, 12.0f, kTrack);
  auto* slider = track->AddComponent<platform::Slider>();
  // The slider just displays the power; the player cannot drag it.
  slider->SetInteractable(false);
  slider->SetDirection(platform::Slider::Direction::BottomToTop);
  SceneObject* fill = platform::Stretched("Fill", track);
  auto* fillImage = InventoryShape(fill, "basement_battery_fill", 92, 122, 12.0f, Color::FromBytes(48, 203, 0));
  slider->SetFillRect(platform::RectTransform::Of(fill));
  // The slider takes a percentage: a value of 25 fills the bottom quarter of the track, about 30
  // of its 122 units.
  slider->SetRange(0.0f, 100.0f);

  SceneObject* glow = platform::Stretched("Glow", track);
  // The glow starts with alpha 0 and stays unseen until its colour is changed through batteryGlow.
  auto* glowImage = InventoryShape(glow, "basement_battery_glow", 92, 122, 12.0f, {1.0f, 1.0f, 0.85f, 0.0f});

  SceneObject* number = InventoryPart("Power", holder, {110.0f, 50.0f}, {0.0f, 0.0f});
  platform::Text* text = ScreenArt::Label("Text", number, "", 40, ScreenArt::kCream, true);

  // The plus sign hangs on the root and not on the holder, so the pulses do not scale it and a
  // copy of the holder does not contain it.
  SceneObject* plus = InventoryPart("ShopIcon", root, {44.0f, 44.0f}, {52.0f, -60.0f});
  auto* shopIcon = plus->AddComponent<platform::Image>();
  shopIcon->SetSprite(ShapeSprites::Disc("basement_battery_shop", 44));
  shopIcon->SetColor(Color::FromBytes(76, 175, 80));
  ScreenArt::Label("Plus", plus, "+", 34, ScreenArt::kCream, true);

  // The ids come from the component that owns these animations, so both sides use the same
  // constants.
  InventoryPulse(holder, BasementInventoryBatteryMaker::kLowPowerAnimation, 1.08f, 0.25f);
  InventoryPulse(holder, BasementInventoryBatteryMaker::kMaxPowerAnimation, 1.15f, 0.3f);

  auto* battery = root->AddComponent<BasementInventoryBatteryMaker>();
  battery->batteryCanvas = canvas;
  battery->batteryText = text;
  battery->batterySlider = slider;
  battery->batteryFill = fillImage;
  battery->batteryGlow = glowImage;
  battery->batteryShopIcon = shopIcon;
  battery->batteryBackground = background;
  battery->batteryShopButton = button;
  // The object to clone and the object that pulses are the same one: casing, cap, track and number
  // together.
  battery->batteryToClone = holder;
  battery->batteryHolder = holder;
  // The listener keeps a handle instead of the raw pointer, and a click does nothing once the
  // handle no longer resolves.
  button->OnClick().AddListener([live = platform::Handle<BasementInventoryBatteryMaker>(battery)] {
    if (BasementInventoryBatteryMaker* b = live.Get()) b->OnShopButtonClicked();
  });
  return root;
}

// The charger and the power icon it sends; both start small and hidden under the banner.
SceneObject* BuildBatteryCharge(SceneObject* parent) {
  SceneObject* root = platform::Stretched("BatteryChargeAnimation", parent);
  root->AddComponent<Insertable>(std::vector<std::string>{"basement_battery_charge_animation"});
  auto* canvas = root->AddComponent<platform::CanvasGroup>();
  SceneObject* charger = InventoryPart("Charger", root, {96.0f, 96.0f}, {0.0f, 0.0f});
  auto* chargerImage = charger->AddComponent<platform::Image>();
  chargerImage->SetSprite(ShapeSprites::Disc("basement_charger", 96));
  chargerImage->SetColor(kCharger);
  // At this scale the 96 unit charger shows at about 19 units. The power icon is its child and
  // shrinks with it, from 64 to about 13.
  charger->GetTransform().SetLocalScale({0.2f, 0.2f, 1.0f});
  SceneObject* power = InventoryPart("ChargerPower", charger, {64.0f, 64.0f}, {0.0f, 0.0f});
  auto* powerImage = power->AddComponent<platform::Image>();
  powerImage->SetSprite(ShapeSprites::Disc("basement_charger_power", 64));
  powerImage->SetColor(Color::FromBytes(48, 203, 0));
  auto* charge = root->AddComponent<BasementInventoryBatteryCharge>();
  charge->batteryCanvas = canvas;
  charge->chargerIcon = chargerImage;
  charge->chargerPowerIcon = powerImage;
  return root;
}

// The variable exists for its initialiser, which registers the templates before the program asks
// for them; nothing reads its value. The object file has to be linked in for this to run.
[[maybe_unused]] const bool basementInventoryTemplatesRegistered = [] {
  BasementInventoryTemplates::Register(*RuntimeFeatureBundle::InBuild());
  return true;
}();

}  // namespace

// The function pointers are stored under these names, so a lookup has to use the same feature,
// skin and template strings.
void BasementInventoryTemplates::Register(RuntimeFeatureBundle& bundle) {
  bundle.AddTemplate(kFeature, kInventorySkin, "Battery", BuildBattery);
  bundle.AddTemplate(kFeature, kInventorySkin, "BatteryChargeAnimation", BuildBatteryCharge);
}

}  // namespace Quenfold
