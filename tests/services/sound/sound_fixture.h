/*
 * Lets tests drive a sound manager over its own bus and read back what reached the engine's audio.
 * A recording backend is put in before any manager exists. StartManager must then run before a
 * test registers, plays or stops a clip, since those helpers publish on the manager's bus. The
 * record keeps a start even after its sound has ended, while Sounding counts the voices still
 * alive.
 */
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "navigation/core/resource_loader.h"
#include "platform/audio/audio_player.h"
#include "platform/audio/null_audio_backend.h"
#include "platform/scene/scene_object.h"
#include "services/services_fixture.h"
#include "services/sound_channel.h"
#include "services/sound/sound_manager.h"

// The sound manager in a scene of its own, with every request to the engine's audio recorded.
class SoundTest : public ServicesTest {
 protected:
  SoundTest() {
    Quenfold::ResourceLoader::ForgetAudioClipsForTests();
    auto backend = std::make_unique<platform::RecordingAudioBackend>();
    // Taken before the move, which leaves the unique_ptr empty; the engine then owns the backend
    // and this is a plain view of it.
    record = backend.get();
    engine().Audio().SetBackend(std::move(backend));
  }
  ~SoundTest() override { Quenfold::ResourceLoader::ForgetAudioClipsForTests(); }

  // Adds the manager (configured by `setUp` before it wakes) and runs its start.
  Quenfold::SoundManager& StartManager(void (*setUp)(Quenfold::SoundManager&) = nullptr) {
    platform::SceneObject* object = platform::SceneObject::Create("SoundManager");
    // Kept inactive until configured, so the component wakes with its settings in place.
    object->SetActive(false);
    // A second call replaces this pointer, and the helpers then talk to the later manager.
    manager = object->AddComponent<Quenfold::SoundManager>();
    // Set ahead of `setUp`, which may switch it off again.
    manager->enabledLogging = true;
    if (setUp) setUp(*manager);
    object->SetActive(true);
    Step();
    return *manager;
  }

  void Register(const std::string& name, const std::string& path) {
    manager->soundBus->Publish(Quenfold::SoundChannel::RegisterSoundClip(name, path));
  }
  void Play(const std::string& name, float volume = 1.0f, bool loop = false, float delay = 0.0f) {
    manager->soundBus->Publish(Quenfold::SoundChannel::PlayAudioClip(name, volume, loop, delay));
  }
  void Stop(const std::string& name) { manager->soundBus->Publish(Quenfold::SoundChannel::StopAudioClip(name)); }

  // The clips started so far, in order.
  std::vector<std::string> Played() const {
    std::vector<std::string> names;
    for (const platform::AudioRequest& r : record->Requests())
      if (r.kind == platform::AudioRequest::Kind::Play) names.push_back(r.clip);
    return names;
  }
  const platform::AudioRequest& LastPlay() const {
    for (auto it = record->Requests().rbegin(); it != record->Requests().rend(); ++it)
      if (it->kind == platform::AudioRequest::Kind::Play) return *it;
    throw std::logic_error("nothing played");
  }
  int Sounding() { return engine().Audio().VoiceCount(); }

  platform::RecordingAudioBackend* record = nullptr;
  Quenfold::SoundManager* manager = nullptr;
};
