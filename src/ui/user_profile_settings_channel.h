#pragma once

#include <string>
#include <utility>

#include "core/bus/game_event.h"

namespace Quenfold {

// Stand-in: published on the master bus when the player switches a setting; the settings toggles grow
// the channel.
struct UserProfileSettingsChannel : GameEvent {
  struct AutoHint;
  struct LanguageSelector;
  struct BatterySaver;
};

struct UserProfileSettingsChannel::AutoHint : UserProfileSettingsChannel {
  explicit AutoHint(bool newValue) : value(newValue) {}
  bool value;
};

// The player picked a language.
struct UserProfileSettingsChannel::LanguageSelector : UserProfileSettingsChannel {
  explicit LanguageSelector(std::string code) : languageSelected(std::move(code)) {}
  std::string languageSelected;
};

struct UserProfileSettingsChannel::BatterySaver : UserProfileSettingsChannel {
  explicit BatterySaver(bool newValue) : value(newValue) {}
  bool value;
};

}  // namespace Quenfold
