#include "platform/scene/audio_source.h"

#include <algorithm>
#include <utility>

#include "platform/audio/audio_player.h"
#include "platform/scene/engine.h"
#include "platform/system/log_sink.h"

namespace platform {

namespace {

AudioPlayer* Player() {
  Engine* engine = Engine::CurrentOrNull();
  return engine ? &engine->Audio() : nullptr;
}

}  // namespace

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (AudioPlayer* player = Player(); player && voice_ != 0) player->SetVolume(voice_, volume_);
}

void AudioSource::Play() {
  AudioPlayer* player = Player();
  if (player == nullptr || clip_ == nullptr) return;
  if (!IsActiveAndEnabled()) {
    LogSink::Write(LogLevel::Warning, "Cannot play a disabled audio source");
    return;
  }
  if (voice_ != 0) player->Stop(voice_);
  voice_ = player->Play(clip_, volume_, loop_);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
  AudioPlayer* player = Player();
  if (player == nullptr || clip == nullptr) return;
  if (!IsActiveAndEnabled()) {
    LogSink::Write(LogLevel::Warning, "Cannot play a disabled audio source");
    return;
  }
  std::erase_if(oneShots_, [player](std::uint32_t v) { return !player->IsPlaying(v); });
  if (const auto voice = player->Play(std::move(clip), volume_ * volumeScale); voice != 0) oneShots_.push_back(voice);
}

void AudioSource::Stop() {
  AudioPlayer* player = Player();
  if (player != nullptr) {
    if (voice_ != 0) player->Stop(voice_);
    for (std::uint32_t v : oneShots_) player->Stop(v);
  }
  voice_ = 0;
  oneShots_.clear();
}

bool AudioSource::IsPlaying() const {
  AudioPlayer* player = Player();
  return player != nullptr && voice_ != 0 && player->IsPlaying(voice_);
}

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

}  // namespace platform
