#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Named sound clips played through SDL2 audio, mixed on the main thread and queued to the
// device. Without a device (tests, no sound hardware, SDL audio failing) it stays silent but keeps
// time the same way, so a clip still "ends" after its length and delays still count down.
class AudioPlayer {
 public:
  using VoiceId = std::uint32_t;  // 0 is no voice

  static constexpr int kSampleRate = 44100;
  static constexpr int kChannels = 2;

  AudioPlayer();
  ~AudioPlayer();
  AudioPlayer(const AudioPlayer&) = delete;
  AudioPlayer& operator=(const AudioPlayer&) = delete;

  // Opens the default output device. False, and silent from then on, when SDL audio cannot start
  // or when running under tests (QF_TEST set).
  bool OpenDevice();
  bool IsSilent() const { return device_ == 0; }

  // A WAV file converted to the player's format and kept under `name`; false (logged) on failure.
  bool LoadClip(std::string name, const std::string& wavPath);
  // Samples already in the player's format: interleaved stereo floats at 44.1 kHz.
  void AddClip(std::string name, std::vector<float> samples);
  bool HasClip(std::string_view name) const;
  float ClipLength(std::string_view name) const;  // seconds; 0 when unknown

  // Starts a clip after `delay` seconds of real time; 0 when the clip is unknown.
  VoiceId Play(std::string_view clip, float volume = 1.0f, bool loop = false, float delay = 0.0f);
  void Stop(VoiceId voice);
  void StopAll();
  bool IsPlaying(VoiceId voice) const;  // playing or waiting for its delay
  void SetVolume(VoiceId voice, float volume);
  void SetMasterVolume(float volume);
  float MasterVolume() const { return master_; }
  int VoiceCount() const { return static_cast<int>(voices_.size()); }

  // Advances the voices by `dt` seconds of real time; with a device the mixed sound is queued.
  void Update(float dt);
  // Mixes `frames` frames of every voice into `out` (interleaved, kChannels wide) and moves the
  // voices on by as much. Finished voices are dropped.
  void Mix(float* out, int frames);

 private:
  struct Clip {
    std::vector<float> samples;
    int Frames() const { return static_cast<int>(samples.size() / kChannels); }
  };
  struct Voice {
    VoiceId id;
    std::shared_ptr<const Clip> clip;
    float volume;
    bool loop;
    std::int64_t delayFrames;
    std::int64_t position;  // frame within the clip
  };
  struct NamedClip {
    std::string name;
    std::shared_ptr<const Clip> clip;
  };

  const NamedClip* Find(std::string_view name) const;
  Voice* FindVoice(VoiceId voice);
  const Voice* FindVoice(VoiceId voice) const;

  std::vector<NamedClip> clips_;
  std::vector<Voice> voices_;
  std::vector<float> mixBuffer_;
  VoiceId nextId_ = 1;
  float master_ = 1.0f;
  double pendingFrames_ = 0.0;
  std::uint32_t device_ = 0;
};

}  // namespace platform
