#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// Decoded sound in the player's format: interleaved stereo floats at 44.1 kHz. Clips are shared
// read-only, so a voice keeps its clip alive while it plays.
struct AudioClip {
  static constexpr int kSampleRate = 44100;
  static constexpr int kChannels = 2;

  // A WAV file converted to the player's format; nullptr (logged as an error) when it cannot be
  // read or converted.
  static std::shared_ptr<const AudioClip> LoadWav(std::string name, const std::filesystem::path& file);
  // Samples already in the player's format; a trailing half frame is dropped.
  static std::shared_ptr<const AudioClip> FromSamples(std::string name, std::vector<float> samples);

  int Frames() const { return static_cast<int>(samples.size() / kChannels); }
  float Length() const { return static_cast<float>(Frames()) / kSampleRate; }  // seconds

  std::string name;
  std::vector<float> samples;
};

}  // namespace platform
