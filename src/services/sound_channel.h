#pragma once

#include <string>
#include <utility>

#include "core/bus/game_event.h"

namespace Quenfold {

// The sound service's messages. Settings and the button click travel on the master bus; play,
// register and stop requests on the sound manager's own bus (SoundManager::soundBus). None is
// sticky.
struct SoundChannel : GameEvent {
  struct ToggleAllSounds;
  struct ToggleSoundEffects;
  struct ToggleBackgroundMusic;
  struct SetSoundEffectsSetting;
  struct SetBackgroundMusicSetting;
  struct SetMasterVolumeSetting;
  struct RegisterSoundClip;
  struct PlayAudioClip;
  struct StopAudioClip;
  struct ButtonClickSoundEvent;
};

struct SoundChannel::ToggleAllSounds : SoundChannel {};
struct SoundChannel::ToggleSoundEffects : SoundChannel {};
struct SoundChannel::ToggleBackgroundMusic : SoundChannel {};

struct SoundChannel::SetSoundEffectsSetting : SoundChannel {
  explicit SetSoundEffectsSetting(bool setting) : setting(setting) {}
  bool setting;
};

struct SoundChannel::SetBackgroundMusicSetting : SoundChannel {
  explicit SetBackgroundMusicSetting(bool setting) : setting(setting) {}
  bool setting;
};

struct SoundChannel::SetMasterVolumeSetting : SoundChannel {
  explicit SetMasterVolumeSetting(float newValue) : newValue(newValue) {}
  float newValue;
};

// Loads the clip at `path` of feature `featureName` ("SoundPlayer" when empty) under `soundName`.
struct SoundChannel::RegisterSoundClip : SoundChannel {
  RegisterSoundClip(std::string soundName, std::string path, std::string featureName = {})
      : soundName(std::move(soundName)), path(std::move(path)), featureName(std::move(featureName)) {}
  std::string soundName;
  std::string path;
  std::string featureName;
};

struct SoundChannel::PlayAudioClip : SoundChannel {
  explicit PlayAudioClip(std::string soundName) : soundName(std::move(soundName)) {}
  PlayAudioClip(std::string soundName, float volume, bool loop, float delay)
      : soundName(std::move(soundName)), volume(volume), loop(loop), delay(delay) {}
  std::string soundName;
  float volume = 1.0f;
  bool loop = false;
  float delay = 0.0f;  // seconds of game time
};

struct SoundChannel::StopAudioClip : SoundChannel {
  explicit StopAudioClip(std::string soundName) : soundName(std::move(soundName)) {}
  std::string soundName;
};

// A button was pressed; the sound player answers with the button sound.
struct SoundChannel::ButtonClickSoundEvent : SoundChannel {};

}  // namespace Quenfold
