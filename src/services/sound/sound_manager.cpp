/*
 * Plays one-shot and looping sounds by name and applies the player's sound settings. Start builds
 * the two fixed sources, loads the settings, subscribes to both buses and then announces the
 * manager. A clip has to be registered before it can play, because Play looks it up in
 * audioClipDictionary. One-shots share soundEffectsAudioSource, while each loop gets a source of
 * its own in loopingSoundsAudioSources, which leaves that list when it is stopped.
 */
#include "services/sound/sound_manager.h"

#include <utility>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/modules/feature_skin_element_slugs.h"
#include "navigation/core/resource_loader.h"
#include "core/storage/qf_player_prefs.h"
#include "platform/scene/audio_source.h"
#include "platform/scene/handle.h"
#include "platform/scene/scene_object.h"
#include "services/sound_channel.h"

namespace Quenfold {

// The bus is made here rather than in Start, so soundBus is set for the manager's whole life.
SoundManager::SoundManager() : soundBus(EventBus::BusFactory()) {}

SoundManager::~SoundManager() = default;

platform::AudioSource* SoundManager::Add2DAudioSource() {
  // Each source on a child of its own, so a looping one can go without the others.
  platform::SceneObject* holder = platform::SceneObject::Create("AudioSource", GetSceneObject());
  auto* source = holder->AddComponent<platform::AudioSource>();
  // A new source starts disabled; the caller enables it when it is wanted.
  source->SetEnabled(false);
  return source;
}

void SoundManager::Start() {
  QFBehaviour::Start();
  backgroundMusicAudioSource = Add2DAudioSource();
  backgroundMusicAudioSource->SetEnabled(true);
  soundEffectsAudioSource = Add2DAudioSource();
  soundEffectsAudioSource->SetEnabled(true);
  // Comes after both sources exist, because the setters skip a null source and the stored switches
  // would not reach it.
  LoadPlayerPrefsSettings();

  eventBus->AddListener<SoundChannel::ToggleAllSounds>(this, [this](SoundChannel::ToggleAllSounds&) {
    // Each switch flips by itself: effects on with music off becomes effects off with music on.
    SetSoundEffectsEnabled(!_soundEffectsEnabled);
    SetBackgroundMusicEnabled(!_backgroundMusicEnabled);
  });
  eventBus->AddListener<SoundChannel::ToggleBackgroundMusic>(
      this, [this](SoundChannel::ToggleBackgroundMusic&) { SetBackgroundMusicEnabled(!_backgroundMusicEnabled); });
  eventBus->AddListener<SoundChannel::ToggleSoundEffects>(
      this, [this](SoundChannel::ToggleSoundEffects&) { SetSoundEffectsEnabled(!_soundEffectsEnabled); });
  eventBus->AddListener<SoundChannel::SetSoundEffectsSetting>(
      this, [this](SoundChannel::SetSoundEffectsSetting& e) { SetSoundEffectsEnabled(e.setting); });
  eventBus->AddListener<SoundChannel::SetBackgroundMusicSetting>(
      this, [this](SoundChannel::SetBackgroundMusicSetting& e) { SetBackgroundMusicEnabled(e.setting); });
  eventBus->AddListener<SoundChannel::SetMasterVolumeSetting>(
      this, [this](SoundChannel::SetMasterVolumeSetting& e) { SetMasterVolume(e.newValue); });
  soundBus->AddListener<SoundChannel::PlayAudioClip>(
      this, [this](SoundChannel::PlayAudioClip& e) { Play(e.soundName, e.volume, e.loop, e.delay); });
  soundBus->AddListener<SoundChannel::RegisterSoundClip>(
      this, [this](SoundChannel::RegisterSoundClip& e) { RegisterSound(e.soundName, e.path, e.featureName); });
  soundBus->AddListener<SoundChannel::StopAudioClip>(
      this, [this](SoundChannel::StopAudioClip& e) { StopLoopingSound(e.soundName); });

  // Published last, so that whoever answers the announcement finds the listeners on soundBus in
  // place. A registration sent before them would go unheard.
  eventBus->Publish(std::make_shared<StickyChannel::ProviderRequestAsync<SoundManager>>(this));
}

void SoundManager::LoadPlayerPrefsSettings() {
  SetSoundEffectsEnabled(QFPlayerPrefs::GetPref(soundEffetsSettingKey, defaultSoundEffectSetting));
  SetBackgroundMusicEnabled(QFPlayerPrefs::GetPref(backgroundMusicSettingKey, defaultBackgroundMusicSetting));
  SetMasterVolume(QFPlayerPrefs::GetPref(masterVolumeSettingKey, _masterVolume));
  // The overrides go through the same setters and are therefore stored too, replacing the values
  // just loaded.
  if (soundAlwaysOn) {
    SetSoundEffectsEnabled(true);
    SetBackgroundMusicEnabled(true);
    SetMasterVolume(1.0f);
  }
}

void SoundManager::SetSoundEffectsEnabled(bool value) {
  _soundEffectsEnabled = value;
  if (soundEffectsAudioSource != nullptr) soundEffectsAudioSource->SetEnabled(value);
  // Loops are dropped for good: switching effects on again does not resume them, and each needs a
  // new play request.
  if (!value) StopAllSoundEffects();
  QFPlayerPrefs::SetPref(soundEffetsSettingKey, value);
}

// Switching music off only disables its source, which keeps its place for the next switch on.
void SoundManager::SetBackgroundMusicEnabled(bool value) {
  _backgroundMusicEnabled = value;
  if (backgroundMusicAudioSource != nullptr) backgroundMusicAudioSource->SetEnabled(value);
  QFPlayerPrefs::SetPref(backgroundMusicSettingKey, value);
}

void SoundManager::SetMasterVolume(float value) {
  // Only what starts afterwards plays at the new volume.
  _masterVolume = value;
  QFPlayerPrefs::SetPref(masterVolumeSettingKey, value);
}

void SoundManager::StopAllSoundEffects() {
  if (soundEffectsAudioSource != nullptr) soundEffectsAudioSource->Stop();
  // The list is cleared at once although the objects live on for kLoopingSourceDestroyDelay. A
  // loop requested within that 0.1 s thus gets a new source, not one about to be destroyed.
  for (platform::AudioSource* source : loopingSoundsAudioSources) StartRoutine(DestroyLater(source));
  loopingSoundsAudioSources.clear();
}

platform::Routine SoundManager::DestroyLater(platform::AudioSource* source) {
  // The holder is kept by handle because it may be destroyed during the wait; `source` is not
  // touched afterwards.
  platform::Handle<platform::SceneObject> holder = source->GetSceneObject();
  co_await platform::Seconds(kLoopingSourceDestroyDelay);
  if (platform::SceneObject* object = holder.Get()) platform::SceneObject::Destroy(object);
}

void SoundManager::RegisterSound(const std::string& name, const std::string& path, std::string featureName) {
  if (featureName.empty()) featureName = kDefaultFeature;
  if (!audioClipDictionary) audioClipDictionary.emplace();
  // The first registration wins, even if a later one brings another path or feature.
  if (audioClipDictionary->contains(name)) {
    // Rounds register their sounds again each time: the line is made only when it is written.
    if (Logging()) Log("Audio clip " + name + " already registered");
    return;
  }
  // A feature missing from the build raises here; the bus that carried the request logs it.
  Clip clip = ResourceLoader::LoadAudioClip(FeatureSkinElementSlugs(featureName, path));
  // A clip that was not found is not entered, so a later registration of the name tries to load it
  // again.
  if (clip == nullptr) {
    Log("Audio clip " + name + " not found at " + path);
    return;
  }
  audioClipDictionary->emplace(name, std::move(clip));
}

// Null means not registered. The pointer goes into the map, whose entries stay in place as others
// are added, so it outlives later registrations.
const SoundManager::Clip* SoundManager::Find(const std::string& name) const {
  if (!audioClipDictionary) return nullptr;
  auto it = audioClipDictionary->find(name);
  return it == audioClipDictionary->end() ? nullptr : &it->second;
}

void SoundManager::Play(const std::string& name, float volume, bool loop, float delay) {
  const Clip* clip = Find(name);
  if (clip == nullptr) {
    Log("Can't play " + name + ", clip not registered");
    return;
  }
  // Looping takes precedence over the delay: a request with loop set and a delay of 0.6 starts at
  // once.
  if (loop) {
    PlayLoopingSound(name, volume);
  } else if (delay != 0.0f) {
    StartRoutine(PlayOneShotLater(*clip, volume, delay));
  } else {
    PlayOneShot(*clip, volume);
  }
}

// The clip is taken by value, so the routine shares its ownership through the wait instead of
// holding a reference.
platform::Routine SoundManager::PlayOneShotLater(Clip clip, float volume, float delay) {
  co_await platform::Seconds(delay);
  // Effects switched off meanwhile drop the shot.
  PlayOneShot(clip, volume);
}

void SoundManager::PlayOneShot(const Clip& clip, float volume) {
  // Checked at the moment of playing, which covers both immediate and delayed shots.
  if (soundEffectsAudioSource == nullptr || !_soundEffectsEnabled) return;
  if (clip == nullptr) {
    Log("trying to play null audio clip");
    return;
  }
  if (Logging()) Log("play \"" + clip->name + "\"");
  // The two volumes multiply: a master volume of 0.5 and a request of 0.8 play at 0.4.
  soundEffectsAudioSource->PlayOneShot(clip, _masterVolume * volume);
}

void SoundManager::PlayLoopingSound(const std::string& name, float volume) {
  const Clip* clip = Find(name);
  if (clip == nullptr) {
    Log("Can't play " + name + ", clip not registered");
    return;
  }
  if (!_soundEffectsEnabled) return;
  // At most one source is kept for each clip; StopLoopingSound relies on this when it ends at the
  // first match.
  for (platform::AudioSource* source : loopingSoundsAudioSources)
    if (source->Clip() == *clip) return;  // not restarted, its volume kept
  platform::AudioSource* idle = nullptr;
  // A source that has fallen silent is reused before another one is made.
  for (platform::AudioSource* source : loopingSoundsAudioSources) {
    if (!source->IsPlaying()) {
      idle = source;
      break;
    }
  }
  const bool fresh = idle == nullptr;
  if (fresh) idle = Add2DAudioSource();
  idle->SetEnabled(true);
  idle->SetLoop(true);
  idle->SetClip(*clip);
  idle->SetVolume(_masterVolume * volume);
  idle->Play();
  // A reused source is in the list already. Adding it again would make StopAllSoundEffects start
  // two destroy routines for it.
  if (fresh) loopingSoundsAudioSources.push_back(idle);
}

void SoundManager::StopLoopingSound(const std::string& name) {
  const Clip* clip = Find(name);
  if (clip == nullptr) {
    Log("Can't stop " + name + " sound not found.");
    return;
  }
  for (auto it = loopingSoundsAudioSources.begin(); it != loopingSoundsAudioSources.end(); ++it) {
    platform::AudioSource* source = *it;
    if (source->IsPlaying() && source->Clip() == *clip) {
      source->Stop();
      // Erasing invalidates the iterator, so the source was copied out beforehand and the loop is
      // left right after.
      loopingSoundsAudioSources.erase(it);
      platform::SceneObject::Destroy(source->GetSceneObject());
      return;
    }
  }
}

}  // namespace Quenfold
