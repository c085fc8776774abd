#pragma once

#include <string>
#include <utility>

#include "core/bus/game_event.h"

namespace Quenfold {

// Stand-in: the settings modal's input blocker, on the master bus; the settings screen grows the channel.
struct ExtendedSettingsChannel : GameEvent {
  struct SetSettingsInputBlocker;
  struct SettingsInputBlockerClicked;
  struct CloseSettingsModal;
};

struct ExtendedSettingsChannel::SetSettingsInputBlocker : ExtendedSettingsChannel {
  SetSettingsInputBlocker(bool blockerEnabled, bool withLoadingAnimation, std::string senderName)
      : blockerEnabled(blockerEnabled), withLoadingAnimation(withLoadingAnimation), senderName(std::move(senderName)) {}
  bool blockerEnabled;
  bool withLoadingAnimation;
  std::string senderName;
};

struct ExtendedSettingsChannel::SettingsInputBlockerClicked : ExtendedSettingsChannel {};
struct ExtendedSettingsChannel::CloseSettingsModal : ExtendedSettingsChannel {};

}  // namespace Quenfold
