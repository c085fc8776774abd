/*
 * Sets the frame rate and vsync count from the battery saver setting, at start and on each change
 * heard on the event bus.
 */
#include "ui/display_configuration.h"

#include "core/bus/event_bus.h"
#include "platform/system/application.h"
#include "ui/user_profile_settings.h"
#include "ui/user_profile_settings_channel.h"

namespace Quenfold {

void DisplayConfiguration::Apply(bool batterySaver) {
  platform::Application::SetTargetFrameRate(batterySaver ? 30 : 60);
  platform::Application::SetVSyncCount(batterySaver ? 2 : 1);
}

void DisplayConfiguration::Start() {
  QFBehaviour::Start();
  // The listener hears only later changes, so the stored setting is applied here first.
  Apply(UserProfileSettings::BatterySaverSetting());
  eventBus->AddListener<UserProfileSettingsChannel::BatterySaver>(
      this, [](UserProfileSettingsChannel::BatterySaver& e) { Apply(e.value); });
}

}  // namespace Quenfold
