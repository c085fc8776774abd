#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/qf_behaviour.h"
#include "platform/audio/audio_clip.h"

namespace platform {
class AudioSource;
}

namespace Quenfold {

class IEventBus;

// The game's one sound service: it owns every audio source, the clips by name and the player's
// three sound settings, kept in the stored settings. Callers reach it by SoundChannel messages:
// settings on the master bus, play, register and stop requests on `soundBus`, which they get from
// the manager's sticky announcement (StickyChannel::ProviderRequestAsync<SoundManager>). One
// manager lives in the start scene for the whole run.
class SoundManager : public QFBehaviour {
 public:
  using Clip = std::shared_ptr<const platform::AudioClip>;

  static constexpr const char* kDefaultFeature = "SoundPlayer";
  static constexpr float kLoopingSourceDestroyDelay = 0.1f;

  SoundManager();
  ~SoundManager() override;

  bool GetSoundEffectsSetting() const { return _soundEffectsEnabled; }
  bool GetBackgroundMusicSetting() const { return _backgroundMusicEnabled; }
  float GetMasterVolumeSetting() const { return _masterVolume; }

  float masterVolume() const { return _masterVolume; }
  bool soundEffectsEnabled() const { return _soundEffectsEnabled; }
  bool backgroundMusicEnabled() const { return _backgroundMusicEnabled; }
  // Each applies the value and stores it.
  void SetMasterVolume(float value);
  void SetSoundEffectsEnabled(bool value);
  void SetBackgroundMusicEnabled(bool value);

  // Loads the clip of feature/path under the name, unless the name has one already.
  void RegisterSound(const std::string& name, const std::string& path, std::string featureName);
  // The name has its clip, and registering it again would change nothing, not even the log.
  bool RegisteredQuietly(std::string_view name) const {
    return !Logging() && audioClipDictionary && audioClipDictionary->find(name) != audioClipDictionary->end();
  }
  void StopAllSoundEffects();

  std::shared_ptr<IEventBus> soundBus;
  bool soundAlwaysOn = false;
  std::string soundEffetsSettingKey = "soundEffectsSettingKey";
  std::string backgroundMusicSettingKey = "backgroundMusicSettingKey";
  std::string masterVolumeSettingKey = "masterVolumeSettingKey";
  // Made at the first registration; entries are never removed.
  std::optional<std::map<std::string, Clip, std::less<>>> audioClipDictionary;
  bool defaultSoundEffectSetting = true;
  bool defaultBackgroundMusicSetting = true;
  platform::AudioSource* backgroundMusicAudioSource = nullptr;
  platform::AudioSource* soundEffectsAudioSource = nullptr;
  std::vector<platform::AudioSource*> loopingSoundsAudioSources;

 protected:
  void Start() override;

 private:
  platform::AudioSource* Add2DAudioSource();
  void LoadPlayerPrefsSettings();
  void Play(const std::string& name, float volume, bool loop, float delay);
  void PlayOneShot(const Clip& clip, float volume);
  platform::Routine PlayOneShotLater(Clip clip, float volume, float delay);
  void PlayLoopingSound(const std::string& name, float volume);
  void StopLoopingSound(const std::string& name);
  platform::Routine DestroyLater(platform::AudioSource* source);
  const Clip* Find(const std::string& name) const;

  float _masterVolume = 1.0f;
  bool _soundEffectsEnabled = false;
  bool _backgroundMusicEnabled = false;
};

}  // namespace Quenfold
