/*
 * Loads sounds and converts them through SDL to the one format the player mixes. LoadWav keeps the
 * file's raw bytes and works out the frame count, while Samples runs the conversion once, on first
 * use. Where the length can't be calculated exactly, LoadWav converts at once. Both routes share
 * one once-flag, so Convert runs at most once for a clip.
 */
#include "platform/audio/audio_clip.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/system/log_sink.h"

namespace platform {

std::shared_ptr<const AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> samples) {
  // Five samples become four, which is two stereo frames.
  samples.resize(samples.size() - samples.size() % kChannels);
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->frames_ = static_cast<int>(samples.size() / kChannels);
  clip->samples_ = std::move(samples);
  return clip;
}

std::shared_ptr<const AudioClip> AudioClip::LoadWav(std::string name, const std::filesystem::path& file) {
  const std::string path = file.string();
  SDL_AudioSpec wav{};
  Uint8* data = nullptr;
  Uint32 length = 0;
  if (SDL_LoadWAV(path.c_str(), &wav, &data, &length) == nullptr) {
    LogSink::Write(LogLevel::Error, "Cannot load sound " + path + ": " + SDL_GetError());
    return nullptr;
  }
  SDL_AudioCVT cvt;
  // Built here only to find an unsupported format at load time; Convert builds its own.
  if (SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_F32SYS, kChannels, kSampleRate) < 0) {
    LogSink::Write(LogLevel::Error, "Cannot convert sound " + path + ": " + SDL_GetError());
    SDL_FreeWAV(data);
    return nullptr;
  }
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->source_ = std::make_unique<Source>(
      Source{wav.format, wav.channels, wav.freq, path, std::vector<std::uint8_t>(data, data + length)});
  SDL_FreeWAV(data);
  // Channels and sample formats keep the frame count, and a whole-number rate step multiplies
  // it exactly; any other rate is converted now to learn its length.
  const int frameBytes = static_cast<int>(SDL_AUDIO_BITSIZE(wav.format) / 8) * wav.channels;
  if (frameBytes > 0 && wav.freq > 0 && kSampleRate % wav.freq == 0) {
    // For 16-bit mono at 22050 Hz, 2000 bytes are 1000 frames, doubled to 2000. A 48000 Hz file
    // takes the other branch.
    clip->frames_ = static_cast<int>(length / static_cast<Uint32>(frameBytes)) * (kSampleRate / wav.freq);
  } else {
    bool converted = false;
    // Using the flag here stops Samples from converting again, when the source is already gone.
    std::call_once(clip->converted_, [&] { converted = clip->Convert(); });
    if (!converted) return nullptr;
    clip->frames_ = static_cast<int>(clip->samples_.size() / kChannels);
  }
  return clip;
}

const std::vector<float>& AudioClip::Samples() const {
  // Threads arriving during the conversion wait for it, then read the finished samples.
  std::call_once(converted_, [this] {
    if (source_ && !Convert()) samples_.clear();
    // A failed conversion plays as silence of the clip's length.
    samples_.resize(static_cast<std::size_t>(frames_) * kChannels);
  });
  return samples_;
}

bool AudioClip::Convert() const {
  // Taking the source frees the file's bytes on return, even after a failure, so a second call
  // would find none.
  const std::unique_ptr<Source> source = std::move(source_);
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, source->format, static_cast<Uint8>(source->channels), source->rate, AUDIO_F32SYS,
                        kChannels, kSampleRate) < 0) {
    LogSink::Write(LogLevel::Error, "Cannot convert sound " + source->path + ": " + SDL_GetError());
    return false;
  }
  const std::size_t length = source->bytes.size();
  // SDL converts in place and may need up to len_mult times the input size along the way.
  std::vector<Uint8> buffer(length * std::max(cvt.len_mult, 1));
  std::memcpy(buffer.data(), source->bytes.data(), length);
  cvt.buf = buffer.data();
  cvt.len = static_cast<int>(length);
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
    LogSink::Write(LogLevel::Error, "Cannot convert sound " + source->path + ": " + SDL_GetError());
    return false;
  }
  // When no conversion is needed, the bytes are already floats in the player's format.
  const int bytes = cvt.needed ? cvt.len_cvt : static_cast<int>(length);
  samples_.resize(static_cast<std::size_t>(bytes) / sizeof(float));
  std::memcpy(samples_.data(), buffer.data(), samples_.size() * sizeof(float));
  samples_.resize(samples_.size() - samples_.size() % kChannels);
  return true;
}

}  // namespace platform
