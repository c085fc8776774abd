/*
 * Start applies the settings once, in order, and then leaves a listener behind for the battery
 * saver. The frame rate is worked out from the stored setting both at start and on a change, so
 * the two paths cannot disagree.
 */
#include "ui/widgets/ui_config.h"

#include "core/bus/event_bus.h"
#include "core/util/exceptions.h"
#include "platform/scene/engine.h"
#include "platform/system/application.h"
#include "platform/tween/tween_system.h"
#include "ui/widgets/user_profile_settings.h"
#include "ui/widgets/user_profile_settings_channel.h"

namespace Quenfold {

void UIConfig::Start() {
  QFBehaviour::Start();
  platform::Application::SetMultiTouchEnabled(multiTouchEnabled);
  switch (sleepTimeout) {
    case SleepTimeoutEnum::NeverSleep:
      platform::Application::SetSleepTimeout(platform::Application::kNeverSleep);
      break;
    case SleepTimeoutEnum::SystemSetting:
      platform::Application::SetSleepTimeout(platform::Application::kSystemSleepTimeout);
      break;
    case SleepTimeoutEnum::FixedValue:
      platform::Application::SetSleepTimeout(sleepTimeoutInSeconds);
      break;
    default:
      throw Exception("Unknown sleep timout setting!");
  }
  ApplyFrameRate(RAVazuruzud::UserProfileSettings::BatterySaverSetting());
  // The notice's own value is ignored. Reading the setting back works because
  // ChangeBatterySaverSetting stores it before publishing.
  eventBus->AddListener<UserProfileSettingsChannel::BatterySaver>(
      this, [](UserProfileSettingsChannel::BatterySaver&) {
        ApplyFrameRate(RAVazuruzud::UserProfileSettings::BatterySaverSetting());
      });
  platform::Application::SetAntiAliasing(antiAliasing);
  // One reservation covers both kinds: 400 + 100 = 500.
  platform::Engine::Current().Tweens().Reserve(kTweenCapacity + kSequenceCapacity);
}

void UIConfig::ApplyFrameRate(bool batterySaver) {
  platform::Application::SetTargetFrameRate(batterySaver ? kLowFrameRate : kHighFrameRate);
  // The two limits agree on a 60 Hz screen: waiting for every second refresh gives 30 frames, for
  // every one 60.
  platform::Application::SetVSyncCount(batterySaver ? 2 : 1);
}

}  // namespace Quenfold
