#pragma once

#include <cstdint>

#include "core/bus/game_event.h"

namespace Quenfold {

// The volume controls' notices on the master bus, for the sound player and the analytics.
struct VolumeEventChannel : GameEvent {
  enum class SoundButtonAction : std::int32_t { soundOn = 0, soundOff = 1 };

  struct SoundButtonOpened;
  struct SoundButtonPressed;
};

// The sliding volume button slid in.
struct VolumeEventChannel::SoundButtonOpened : VolumeEventChannel {};

// The player switched a volume control.
struct VolumeEventChannel::SoundButtonPressed : VolumeEventChannel {
  explicit SoundButtonPressed(SoundButtonAction soundActionType) : soundActionType(soundActionType) {}
  SoundButtonAction soundActionType;
};

}  // namespace Quenfold
