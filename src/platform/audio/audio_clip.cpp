#include "platform/audio/audio_clip.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/system/log_sink.h"

namespace platform {

std::shared_ptr<const AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> samples) {
  samples.resize(samples.size() - samples.size() % kChannels);
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->samples = std::move(samples);
  return clip;
}

std::shared_ptr<const AudioClip> AudioClip::LoadWav(std::string name, const std::filesystem::path& file) {
  const std::string path = file.string();
  SDL_AudioSpec spec{};
  Uint8* data = nullptr;
  Uint32 length = 0;
  if (SDL_LoadWAV(path.c_str(), &spec, &data, &length) == nullptr) {
    LogSink::Write(LogLevel::Error, "Cannot load sound " + path + ": " + SDL_GetError());
    return nullptr;
  }
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, kChannels, kSampleRate) < 0) {
    LogSink::Write(LogLevel::Error, "Cannot convert sound " + path + ": " + SDL_GetError());
    SDL_FreeWAV(data);
    return nullptr;
  }
  std::vector<Uint8> buffer(static_cast<std::size_t>(length) * std::max(cvt.len_mult, 1));
  std::memcpy(buffer.data(), data, length);
  SDL_FreeWAV(data);
  cvt.buf = buffer.data();
  cvt.len = static_cast<int>(length);
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
    LogSink::Write(LogLevel::Error, "Cannot convert sound " + path + ": " + SDL_GetError());
    return nullptr;
  }
  const int bytes = cvt.needed ? cvt.len_cvt : static_cast<int>(length);
  std::vector<float> samples(static_cast<std::size_t>(bytes) / sizeof(float));
  std::memcpy(samples.data(), buffer.data(), samples.size() * sizeof(float));
  return FromSamples(std::move(name), std::move(samples));
}

}  // namespace platform
