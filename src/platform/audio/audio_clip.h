#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

// Decoded sound in the player's format: interleaved stereo floats at 44.1 kHz. Clips are shared
// read-only, so a voice keeps its clip alive while it plays.
struct AudioClip {
  static constexpr int kSampleRate = 44100;
  static constexpr int kChannels = 2;

  // A WAV file in the player's format; nullptr (logged as an error) when it cannot be read or
  // converted. Its length is known at once; its samples are converted when first asked for, as a
  // game without a sound device never mixes them.
  static std::shared_ptr<const AudioClip> LoadWav(std::string name, const std::filesystem::path& file);
  // Samples already in the player's format; a trailing half frame is dropped.
  static std::shared_ptr<const AudioClip> FromSamples(std::string name, std::vector<float> samples);

  int Frames() const { return frames_; }
  float Length() const { return static_cast<float>(Frames()) / kSampleRate; }  // seconds
  // Frames() frames, interleaved; safe from any thread.
  const std::vector<float>& Samples() const;

  std::string name;

 private:
  // The file's own samples, kept until they are converted.
  struct Source {
    std::uint16_t format = 0;
    int channels = 0;
    int rate = 0;
    std::string path;  // for the log
    std::vector<std::uint8_t> bytes;
  };
  // The file's samples in the player's format; false (logged) when SDL cannot convert them.
  bool Convert() const;

  int frames_ = 0;
  mutable std::once_flag converted_;
  mutable std::unique_ptr<Source> source_;
  mutable std::vector<float> samples_;
};

}  // namespace platform
