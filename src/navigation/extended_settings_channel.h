#pragma once

#include <string>
#include <utility>

#include "core/bus/game_event.h"
#include "navigation/menu_channel.h"

namespace Quenfold {

// The extended settings modal's input blocker and close, on the master bus. Its messages derive
// from MenuChannel (their channelName reads "MenuChannel"), yet the bus delivers by the type the
// publisher names, so no MenuChannel listener hears them.
struct ExtendedSettingsChannel : GameEvent {
  std::string channelName = "ExtendedSetingsChannel";

  struct SetSettingsInputBlocker;
  struct SettingsInputBlockerClicked;
  struct CloseSettingsModal;
};

struct ExtendedSettingsChannel::SetSettingsInputBlocker : MenuChannel {
  SetSettingsInputBlocker(bool blockerEnabled, bool withLoadingAnimation, std::string senderName = {})
      : senderName(std::move(senderName)), blockerEnabled(blockerEnabled), withLoadingAnimation(withLoadingAnimation) {}
  std::string senderName;
  bool blockerEnabled;
  bool withLoadingAnimation;
};

struct ExtendedSettingsChannel::SettingsInputBlockerClicked : MenuChannel {};
struct ExtendedSettingsChannel::CloseSettingsModal : MenuChannel {};

}  // namespace Quenfold
