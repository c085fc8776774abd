/*
 * Shows the stored power as a battery and animates its changes. Bus events lead to UpdateBattery,
 * which reads the storage, decides whether the battery may be seen at all, and then sets the
 * slider, number and colour at once or through tweens. The tweens are kept as members, so that a
 * new change can finish the old one and destruction can stop them. Copies for the shop and the
 * tutorial go through MakeStillCopy, which drops the listeners and leaves a fixed or looping
 * picture.
 */
#include "basement/board/basement_inventory_battery_maker.h"

#include <array>
#include <cmath>
#include <memory>
#include <utility>

#include "basement/basement_channel.h"
#include "board/cards/light_card.h"
#include "basement/storage/basement_player_storage.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/core/resource_loader.h"
#include "navigation/flows/basement_navigation_channel.h"
#include "platform/animation/transform_tweens.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/templates.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/canvas_group_tweens.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "ui/ftue_storage.h"
#include "ui/widgets/animation_helper.h"

namespace Quenfold {

namespace {

constexpr const char* kBatteryFlow = "basement";

// One colour step, with upTo as its highest whole percentage.
struct BatteryBand {
  int upTo;
  platform::Color color;
};

// Must stay in ascending order, since BandColor takes the first match. Each band starts just above
// the bound before it, so the third covers 20 to 34.
constexpr std::array<BatteryBand, 7> kBatteryBands{{
    {9, platform::Color::FromBytes(234, 42, 11)},
    {19, platform::Color::FromBytes(244, 81, 6)},
    {34, platform::Color::FromBytes(244, 161, 8)},
    {49, platform::Color::FromBytes(232, 199, 17)},
    {64, platform::Color::FromBytes(183, 209, 21)},
    {79, platform::Color::FromBytes(127, 221, 27)},
    {100, platform::Color::FromBytes(48, 203, 0)},
}};

// Changes alpha alone and accepts a null glow, so callers can pass a handle's result straight in.
void SetGlowAlpha(platform::Image* glow, float alpha) {
  if (glow == nullptr) return;
  platform::Color color = glow->GetColor();
  color.a = alpha;
  glow->SetColor(color);
}

// With complete set, the tween jumps to its end before it goes; otherwise it stops where it is.
// The member is emptied so that no later call acts on the old tween.
void KillBatteryTween(platform::Tween& tween, bool complete) {
  if (tween.IsActive()) tween.Kill(complete);
  tween = {};
}

}  // namespace

std::optional<platform::Color> BasementInventoryBatteryMaker::BandColor(float percentage) {
  // Rounded before the search: 9.4 counts as 9 and takes the first band, 9.5 counts as 10 and
  // takes the second. 100.4 still finds the last band, 100.5 finds none.
  const auto rounded = static_cast<int>(std::lround(percentage));
  for (const BatteryBand& band : kBatteryBands) {
    if (band.upTo >= rounded) return band.color;
  }
  return std::nullopt;
}

void BasementInventoryBatteryMaker::Start() {
  // A copy may have been prepared before its Start runs. Going on would hide it and attach the
  // listeners it is meant to do without.
  if (isCloneBattery || shopSequence.IsActive()) return;
  // Hidden at once, without a fade. UpdateBattery brings it back when there is something to show.
  SetBatteryEnabled(false, false);
  AttachBatteryListeners();
  if (basementPlayerStorage == nullptr && BasementPlayerStorage::HasInstance()) {
    basementPlayerStorage = &BasementPlayerStorage::Instance();
  }
  UpdateBattery(true);
}

void BasementInventoryBatteryMaker::OnDestroy() {
  // The low-power loop has no end of its own, so it has to be stopped here with the other tweens.
  StopLowPower();
  KillBatteryTween(shopSequence, false);
  KillBatteryTween(sliderTween, false);
  KillBatteryTween(textSequence, false);
  KillBatteryTween(glowSequence, false);
  KillBatteryTween(fadeTween, false);
  RemoveBatteryListeners();
}

void BasementInventoryBatteryMaker::AttachBatteryListeners() {
  IEventBus& bus = EventBus::Instance();
  bus.AddListener<BasementChannel::LightCardObjectAnimationStart>(this, [this](BasementChannel::LightCardObjectAnimationStart& e) {
    // A lamp updates the battery as its animation starts and again at the end; the other kinds
    // wait for the end event below.
    if (e.card != nullptr && e.card->lightType == BoardV2::LightCard::LightType::Lamp) UpdateBattery(true);
  });
  bus.AddListener<BasementChannel::UpdatePowerVisually>(
      this, [this](BasementChannel::UpdatePowerVisually& e) { UpdateBattery(e.animated); });
  bus.AddListener<BasementChannel::LightCardObjectAnimationEnd>(
      this, [this](BasementChannel::LightCardObjectAnimationEnd&) { UpdateBattery(true); });
  // The only place that sets orlunFtueStorage. Until this request is answered, UpdateBattery keeps
  // the battery hidden.
  bus.AddListener<StickyChannel::ProviderRequestAsync<IFtueStorage>>(
      this, [this](StickyChannel::ProviderRequestAsync<IFtueStorage>& e) { orlunFtueStorage = e.Instance(); });
}

void BasementInventoryBatteryMaker::RemoveBatteryListeners() {
  EventBus::Instance().RemoveAllListeners(static_cast<ListenerOwner*>(this));
}

void BasementInventoryBatteryMaker::UpdateBattery(bool animated) {
  const BasementPlayerStorage* storage = basementPlayerStorage;
  // Needs both storages and a tutorial step above 0. Zero power still shows an empty battery; only
  // a negative value hides it.
  const bool shown = storage != nullptr && orlunFtueStorage != nullptr && orlunFtueStorage->GetStepFor(kBatteryFlow) > 0 &&
                     storage->GetHealthPoints() >= 0;
  if (!shown) {
    // Acts only on a change, so repeated updates do not restart the fade-out.
    if (batteryEnabled) SetBatteryEnabled(false, true);
    return;
  }
  const auto percentage = static_cast<float>(storage->GetPowerPercentage());
  if (animated) {
    const platform::Slider* slider = batterySlider.Get();
    // Starts from what the slider shows now, not from an earlier stored value.
    SetBatteryUIAnimated(slider != nullptr ? slider->Value() : 0.0f, percentage);
  } else {
    SetBatteryUI(percentage, std::to_string(storage->GetHealthPoints()));
  }
  SetShop(storage->GetHealthPoints() != storage->GetMaxHealthPoints());
  // Comes after the values are set, so the battery fades in with its new level.
  if (!batteryEnabled) SetBatteryEnabled(true, true);
}

void BasementInventoryBatteryMaker::SetBatteryEnabled(bool enabled, bool animated) {
  batteryEnabled = enabled;
  platform::SceneObject* self = GetSceneObject();
  platform::CanvasGroup* canvas = batteryCanvas.Get();
  // Stopped without completing: a fade-out left running would switch the object off after it had
  // been shown again.
  KillBatteryTween(fadeTween, false);
  if (enabled) {
    // Alpha goes to 0 before the object is activated, so it does not flash at full strength before
    // the fade.
    if (canvas != nullptr) canvas->SetAlpha(animated ? 0.0f : 1.0f);
    self->SetActive(true);
    if (animated && canvas != nullptr) fadeTween = platform::FadeTo(*canvas, 1.0f, animationDuration);
    return;
  }
  // Without a canvas group there is nothing to fade, so the object goes off at once. Alpha is put
  // back to 1, so a hidden battery is not left transparent.
  if (!animated || canvas == nullptr) {
    self->SetActive(false);
    if (canvas != nullptr) canvas->SetAlpha(1.0f);
    return;
  }
  canvas->SetAlpha(1.0f);
  self->SetActive(true);
  platform::Handle<BasementInventoryBatteryMaker> live(this);
  // The object must stay active while it fades, so switching it off waits for the end of the
  // tween.
  fadeTween = platform::FadeTo(*canvas, 0.0f, animationDuration).OnComplete([live] {
    BasementInventoryBatteryMaker* battery = live.Get();
    if (battery == nullptr) return;
    battery->GetSceneObject()->SetActive(false);
    if (platform::CanvasGroup* group = battery->batteryCanvas.Get()) group->SetAlpha(1.0f);
  });
}

void BasementInventoryBatteryMaker::SetShop(bool enabled) {
  // While charging, the shop button and icon are left as they are.
  if (chargeStarted) return;
  if (platform::Button* button = batteryShopButton.Get()) button->SetInteractable(enabled);
  if (platform::Image* icon = batteryShopIcon.Get()) icon->GetSceneObject()->SetActive(enabled);
}

void BasementInventoryBatteryMaker::SetBatteryUI(float percentage, const std::string& text) {
  if (platform::Text* label = batteryText.Get()) label->SetText(text);
  if (platform::Slider* slider = batterySlider.Get()) slider->SetValue(percentage);
  SetBatteryFillColor(percentage);
}

void BasementInventoryBatteryMaker::SetBatteryFillColor(float percentage) {
  platform::Image* fill = batteryFill.Get();
  if (fill == nullptr) return;
  // Above 100 the fill keeps its colour.
  if (const std::optional<platform::Color> color = BandColor(percentage)) fill->SetColor(*color);
}

void BasementInventoryBatteryMaker::SetBatteryUIAnimated(float start, float end) {
  const float d = chargeStarted ? 0.6f : 0.3f;
  if (platform::Text* label = batteryText.Get(); label != nullptr && basementPlayerStorage != nullptr) {
    // The number jumps to the new power straight away; only the slider and its colour move
    // gradually.
    label->SetText(std::to_string(basementPlayerStorage->GetHealthPoints()));
  }
  // Full to full leaves before any tween is touched. No BoardBatteryAnimationFinished is sent
  // then, nor when start equals end, so code must not count on that event after each update.
  if (start >= 100.0f && end >= 100.0f) return;
  // A new change first finishes the one still showing.
  KillBatteryTween(sliderTween, true);
  KillBatteryTween(textSequence, true);
  KillBatteryTween(glowSequence, true);

  if (platform::Text* label = batteryText.Get()) {
    platform::Transform& t = label->GetSceneObject()->GetTransform();
    textSequence = platform::CreateSequence();
    textSequence.Append(platform::ScaleTo(t, 1.2f, d / 2.0f)).Append(platform::ScaleTo(t, 1.0f, d / 2.0f));
  }
  platform::Slider* slider = batterySlider.Get();
  if (slider != nullptr && start != end) {
    platform::Handle<BasementInventoryBatteryMaker> live(this);
    // The slider is read again because finishing the old tween above may have moved it. If that
    // tween was at 40 on its way to 60, this one starts from 60.
    sliderTween = platform::Float(slider->Value(), end, d, [live](float value) {
                    BasementInventoryBatteryMaker* battery = live.Get();
                    if (battery == nullptr) return;
                    if (platform::Slider* s = battery->batterySlider.Get()) s->SetValue(value);
                    battery->SetBatteryFillColor(value);
                  }).OnComplete([] { EventBus::Instance().Publish(BasementChannel::BoardBatteryAnimationFinished()); });
  } else if (slider != nullptr) {
    slider->SetValue(end);
    SetBatteryFillColor(end);
  }

  // The flag keeps further updates below 10 from stacking a second loop. A level of 9 starts it
  // and 10 stops it; the animation plays at once and then every three seconds.
  if (end < 10.0f && !lowPowerAnimating) {
    lowPowerAnimating = true;
    platform::Handle<BasementInventoryBatteryMaker> live(this);
    lowPowerRepeat = platform::CreateSequence();
    lowPowerRepeat
        .AppendCallback([live] {
          if (BasementInventoryBatteryMaker* battery = live.Get()) {
            AnimationHelper::StartAllAnimationsInChildren(battery->GetSceneObject(), kLowPowerAnimation);
          }
        })
        .AppendInterval(kLowPowerRepeat)
        .SetLoops(-1);
  } else if (end >= 10.0f && lowPowerAnimating) {
    StopLowPower();
  }
  // Plays only on arriving at full, since a battery that was already full returned above.
  if (end >= 100.0f) AnimationHelper::StartAllAnimationsInChildren(GetSceneObject(), kMaxPowerAnimation);
  if (end > start && batteryGlow.Get() != nullptr) {
    platform::Handle<BasementInventoryBatteryMaker> live(this);
    auto glowTo = [live](float alpha, float duration) {
      // The starting alpha is not known when the tween is built, so from begins at -1 and is read
      // from the glow on the first tick. The second half thus starts where the first one ended.
      return platform::Float(0.0f, 1.0f, duration, [live, alpha, from = -1.0f](float k) mutable {
        BasementInventoryBatteryMaker* battery = live.Get();
        if (battery == nullptr) return;
        platform::Image* glow = battery->batteryGlow.Get();
        if (glow == nullptr) return;
        if (from < 0.0f) from = glow->GetColor().a;
        SetGlowAlpha(glow, from + (alpha - from) * k);
      });
    };
    glowSequence = platform::CreateSequence();
    glowSequence.Append(glowTo(1.0f, d / 2.0f)).Append(glowTo(0.0f, d / 2.0f));
  }
}

void BasementInventoryBatteryMaker::StopLowPower() {
  // Cleared so that a later drop below 10 can start the loop again.
  lowPowerAnimating = false;
  KillBatteryTween(lowPowerRepeat, false);
}

float BasementInventoryBatteryMaker::CurrentPercentage() const {
  return basementPlayerStorage != nullptr ? static_cast<float>(basementPlayerStorage->GetPowerPercentage()) : 0.0f;
}

void BasementInventoryBatteryMaker::ShowPower(float percentage, int power) { SetBatteryUI(percentage, std::to_string(power)); }

// Makes a new instance of the prefab and lays it over the original, under the same parent. The
// live battery's state is not carried over; null comes back if the original or the prefab is
// missing.
platform::SceneObject* BasementInventoryBatteryMaker::GetBatteryClone() const {
  platform::SceneObject* original = batteryToClone.Get();
  if (original == nullptr) return nullptr;
  auto prefab = ResourceLoader::LoadPrefab(std::string("BasementInventory"), std::string("Battery"));
  if (!prefab) return nullptr;
  platform::SceneObject* copy = prefab->Instantiate(original->Parent());
  platform::Transform& to = copy->GetTransform();
  const platform::Transform& from = original->GetTransform();
  to.SetPosition(from.Position());
  to.SetRotationZ(from.RotationZ());
  to.SetLocalScale(from.LocalScale());
  return copy;
}

void BasementInventoryBatteryMaker::MakeStillCopy() {
  // A copy may get here before its Start has run, so it looks up the storage itself.
  if (basementPlayerStorage == nullptr && BasementPlayerStorage::HasInstance()) {
    basementPlayerStorage = &BasementPlayerStorage::Instance();
  }
  // Set so that a Start that comes later leaves the copy alone.
  isCloneBattery = true;
  RemoveBatteryListeners();
  SetShop(false);
  // Without a storage the copy shows 0 power at 0 percent.
  const int power = basementPlayerStorage != nullptr ? basementPlayerStorage->GetHealthPoints() : 0;
  ShowPower(CurrentPercentage(), power);
}

void BasementInventoryBatteryMaker::SetBatteryForTutorial() { MakeStillCopy(); }

platform::Sequence BasementInventoryBatteryMaker::DoShopAnimation(float speed) {
  MakeStillCopy();
  const float from = CurrentPercentage();
  const int maxPower = basementPlayerStorage != nullptr ? basementPlayerStorage->GetMaxHealthPoints() : 0;
  platform::Handle<BasementInventoryBatteryMaker> live(this);
  // Duration is the missing percentage divided by speed, so speed must be above zero: from 40 at
  // speed 30 the fill takes two seconds. Linear easing keeps that rate even.
  auto fill = platform::Float(from, 100.0f, (100.0f - from) / speed, [live, maxPower](float percentage) {
                BasementInventoryBatteryMaker* battery = live.Get();
                if (battery == nullptr) return;
                // The number follows the fill: with a maximum of 50, 40 percent shows 20.
                battery->ShowPower(percentage, static_cast<int>(std::lround(static_cast<float>(maxPower) * percentage / 100.0f)));
              }).SetEase(platform::Ease::Linear);
  auto glow = [live](float alpha) {
    // Start and end are fixed, 0 to 1 or 1 to 0, so every pass of the loop looks the same.
    return platform::Float(alpha > 0.5f ? 0.0f : 1.0f, alpha, 0.5f, [live](float value) {
      if (BasementInventoryBatteryMaker* battery = live.Get()) SetGlowAlpha(battery->batteryGlow.Get(), value);
    });
  };
  shopSequence = platform::CreateSequence();
  // One pass is half a second of rest, the fill, a second of glow up and down, and a second of
  // rest. With a two-second fill that makes 4.5 seconds.
  shopSequence.AppendInterval(0.5f).Append(fill).Append(glow(1.0f)).Append(glow(0.0f)).AppendInterval(1.0f).SetLoops(-1);
  // Handed back paused, so the caller decides when it plays. The member keeps it for OnDestroy to
  // stop.
  shopSequence.Pause();
  return shopSequence;
}

void BasementInventoryBatteryMaker::OnShopButtonClicked() {
  EventBus::Instance().Publish(
      NavigationChannel::Open(std::make_shared<BasementNavigationChannel::PowerShopMetaScreen>()));
}

}  // namespace Quenfold
