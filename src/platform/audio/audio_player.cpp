#include "platform/audio/audio_player.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/system/log_sink.h"

namespace platform {

namespace {

// How much sound is kept queued ahead of the device: enough to ride out a slow frame.
constexpr int kQueueAheadFrames = AudioPlayer::kSampleRate / 10;

float Clamp01(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

}  // namespace

AudioPlayer::AudioPlayer() = default;

AudioPlayer::~AudioPlayer() {
  if (device_ != 0) {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

bool AudioPlayer::OpenDevice() {
  if (device_ != 0) return true;
  if (std::getenv("QF_TEST") != nullptr) return false;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    LogSink::Write(LogLevel::Warning, std::string("Audio stays silent: ") + SDL_GetError());
    return false;
  }
  SDL_AudioSpec want{};
  want.freq = kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = kChannels;
  want.samples = 1024;
  SDL_AudioSpec have{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    LogSink::Write(LogLevel::Warning, std::string("Audio stays silent: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

bool AudioPlayer::LoadClip(std::string name, const std::string& wavPath) {
  SDL_AudioSpec spec{};
  Uint8* data = nullptr;
  Uint32 length = 0;
  if (SDL_LoadWAV(wavPath.c_str(), &spec, &data, &length) == nullptr) {
    LogSink::Write(LogLevel::Error, "Cannot load sound " + wavPath + ": " + SDL_GetError());
    return false;
  }
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, kChannels, kSampleRate) < 0) {
    LogSink::Write(LogLevel::Error, "Cannot convert sound " + wavPath + ": " + SDL_GetError());
    SDL_FreeWAV(data);
    return false;
  }
  std::vector<Uint8> buffer(static_cast<std::size_t>(length) * std::max(cvt.len_mult, 1));
  std::memcpy(buffer.data(), data, length);
  SDL_FreeWAV(data);
  cvt.buf = buffer.data();
  cvt.len = static_cast<int>(length);
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
    LogSink::Write(LogLevel::Error, "Cannot convert sound " + wavPath + ": " + SDL_GetError());
    return false;
  }
  const int bytes = cvt.needed ? cvt.len_cvt : static_cast<int>(length);
  std::vector<float> samples(static_cast<std::size_t>(bytes) / sizeof(float));
  std::memcpy(samples.data(), buffer.data(), samples.size() * sizeof(float));
  AddClip(std::move(name), std::move(samples));
  return true;
}

void AudioPlayer::AddClip(std::string name, std::vector<float> samples) {
  samples.resize(samples.size() - samples.size() % kChannels);
  auto clip = std::make_shared<Clip>();
  clip->samples = std::move(samples);
  // A voice keeps the clip it started with when the name is loaded again.
  for (NamedClip& c : clips_) {
    if (c.name == name) {
      c.clip = std::move(clip);
      return;
    }
  }
  clips_.push_back(NamedClip{std::move(name), std::move(clip)});
}

const AudioPlayer::NamedClip* AudioPlayer::Find(std::string_view name) const {
  for (const NamedClip& c : clips_)
    if (c.name == name) return &c;
  return nullptr;
}

bool AudioPlayer::HasClip(std::string_view name) const { return Find(name) != nullptr; }

float AudioPlayer::ClipLength(std::string_view name) const {
  const NamedClip* c = Find(name);
  return c ? static_cast<float>(c->clip->Frames()) / kSampleRate : 0.0f;
}

AudioPlayer::VoiceId AudioPlayer::Play(std::string_view clip, float volume, bool loop, float delay) {
  const NamedClip* c = Find(clip);
  if (c == nullptr) {
    LogSink::Write(LogLevel::Warning, "No sound clip named " + std::string(clip));
    return 0;
  }
  const double delaySeconds = std::isfinite(delay) ? std::max(0.0f, delay) : 0.0;
  const VoiceId id = nextId_++;
  voices_.push_back(Voice{id, c->clip, Clamp01(volume), loop,
                          static_cast<std::int64_t>(std::llround(delaySeconds * kSampleRate)), 0});
  return id;
}

AudioPlayer::Voice* AudioPlayer::FindVoice(VoiceId voice) {
  for (Voice& v : voices_)
    if (v.id == voice) return &v;
  return nullptr;
}

const AudioPlayer::Voice* AudioPlayer::FindVoice(VoiceId voice) const {
  for (const Voice& v : voices_)
    if (v.id == voice) return &v;
  return nullptr;
}

void AudioPlayer::Stop(VoiceId voice) {
  std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

void AudioPlayer::StopAll() { voices_.clear(); }

bool AudioPlayer::IsPlaying(VoiceId voice) const { return FindVoice(voice) != nullptr; }

void AudioPlayer::SetVolume(VoiceId voice, float volume) {
  if (Voice* v = FindVoice(voice)) v->volume = Clamp01(volume);
}

void AudioPlayer::SetMasterVolume(float volume) { master_ = Clamp01(volume); }

void AudioPlayer::Mix(float* out, int frames) {
  if (frames <= 0) return;
  std::fill(out, out + static_cast<std::size_t>(frames) * kChannels, 0.0f);
  for (Voice& v : voices_) {
    const int clipFrames = v.clip->Frames();
    std::int64_t frame = 0;
    if (v.delayFrames > 0) {
      const std::int64_t wait = std::min<std::int64_t>(v.delayFrames, frames);
      v.delayFrames -= wait;
      frame = wait;
    }
    const float gain = v.volume * master_;
    const float* samples = v.clip->samples.data();
    while (frame < frames && clipFrames > 0) {
      if (v.position >= clipFrames) {
        if (!v.loop) break;
        v.position = 0;
      }
      const std::int64_t run = std::min<std::int64_t>(frames - frame, clipFrames - v.position);
      float* dst = out + frame * kChannels;
      const float* src = samples + v.position * kChannels;
      for (std::int64_t i = 0; i < run * kChannels; ++i) dst[i] += src[i] * gain;
      frame += run;
      v.position += run;
    }
  }
  for (std::size_t i = 0; i < static_cast<std::size_t>(frames) * kChannels; ++i)
    out[i] = std::clamp(out[i], -1.0f, 1.0f);
  std::erase_if(voices_, [](const Voice& v) {
    return v.delayFrames <= 0 && !v.loop && v.position >= v.clip->Frames();
  });
}

void AudioPlayer::Update(float dt) {
  if (!(dt > 0.0f)) return;
  int frames = 0;
  if (device_ != 0) {
    // Keep a steady amount queued: the device's pace, not the frame step, decides how much.
    const int queued = static_cast<int>(SDL_GetQueuedAudioSize(device_) / (sizeof(float) * kChannels));
    frames = std::max(0, kQueueAheadFrames - queued);
  } else {
    pendingFrames_ += static_cast<double>(dt) * kSampleRate;
    frames = static_cast<int>(pendingFrames_);
    pendingFrames_ -= frames;
  }
  if (frames == 0) return;
  if (mixBuffer_.size() < static_cast<std::size_t>(frames) * kChannels)
    mixBuffer_.resize(static_cast<std::size_t>(frames) * kChannels);
  Mix(mixBuffer_.data(), frames);
  if (device_ != 0)
    SDL_QueueAudio(device_, mixBuffer_.data(), static_cast<Uint32>(frames * kChannels * sizeof(float)));
}

}  // namespace platform
