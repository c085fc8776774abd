#pragma once

#include <string>
#include <utility>

#include "core/bus/game_event.h"

namespace Quenfold {

// Notices on the master bus that the player changed a personal setting; each carries the new
// value, so running features follow at once.
struct UserProfileSettingsChannel : GameEvent {
  struct ToggleSetting;
  struct AutoWin;
  struct AutoHint;
  struct BatterySaver;
  struct LanguageSelector;
};

// The base of the three switches; never published on its own.
struct UserProfileSettingsChannel::ToggleSetting : UserProfileSettingsChannel {
  bool value = false;
};

struct UserProfileSettingsChannel::AutoWin : UserProfileSettingsChannel::ToggleSetting {
  explicit AutoWin(bool newValue) { value = newValue; }
};

struct UserProfileSettingsChannel::AutoHint : UserProfileSettingsChannel::ToggleSetting {
  explicit AutoHint(bool newValue) { value = newValue; }
};

struct UserProfileSettingsChannel::BatterySaver : UserProfileSettingsChannel::ToggleSetting {
  explicit BatterySaver(bool newValue) { value = newValue; }
};

struct UserProfileSettingsChannel::LanguageSelector : UserProfileSettingsChannel {
  explicit LanguageSelector(std::string language) : languageSelected(std::move(language)) {}
  std::string languageSelected;
};

}  // namespace Quenfold
