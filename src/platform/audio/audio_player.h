#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace platform {

class AudioBackend;

// The engine's one sound player: named clips and the voices playing them. Requests come from the
// main thread; the backend mixes, on SDL's audio thread in a window and on the frame clock
// headless (silent), so a clip "ends" after its length and a delay counts down either way. A
// stopped voice is silent from the next buffer on.
class AudioPlayer {
 public:
  using VoiceId = std::uint32_t;  // 0 is no voice

  static constexpr int kSampleRate = AudioClip::kSampleRate;
  static constexpr int kChannels = AudioClip::kChannels;

  // Silent (a null backend) until SetBackend gives it another.
  AudioPlayer();
  ~AudioPlayer();
  AudioPlayer(const AudioPlayer&) = delete;
  AudioPlayer& operator=(const AudioPlayer&) = delete;

  // Stops the old backend and starts this one. When it cannot start, a null backend takes its
  // place and the answer is false.
  bool SetBackend(std::unique_ptr<AudioBackend> backend);
  AudioBackend& Backend() { return *backend_; }
  bool IsSilent() const;

  // A WAV file converted to the player's format and kept under `name`; false (logged) on failure.
  bool LoadClip(std::string name, const std::string& wavPath);
  // Samples already in the player's format: interleaved stereo floats at 44.1 kHz.
  void AddClip(std::string name, std::vector<float> samples);
  bool HasClip(std::string_view name) const;
  std::shared_ptr<const AudioClip> Clip(std::string_view name) const;  // nullptr when unknown
  float ClipLength(std::string_view name) const;  // seconds; 0 when unknown

  // Starts a clip after `delay` seconds of real time; 0 (logged) when the clip is unknown.
  VoiceId Play(std::string_view clip, float volume = 1.0f, bool loop = false, float delay = 0.0f);
  VoiceId Play(std::shared_ptr<const AudioClip> clip, float volume = 1.0f, bool loop = false, float delay = 0.0f);
  void Stop(VoiceId voice);
  void StopAll();
  bool IsPlaying(VoiceId voice) const;  // playing or waiting for its delay
  void SetVolume(VoiceId voice, float volume);
  void SetMasterVolume(float volume);
  float MasterVolume() const;
  int VoiceCount() const;

  // Main thread, once a frame: lets the backend move on by `dt` seconds of real time.
  void Update(float dt);
  // Mixes `frames` frames of every voice into `out` (interleaved, kChannels wide) and moves the
  // voices on by as much; finished voices are dropped. Only voices that sound in the buffer are
  // mixed: one waiting out its delay or at zero volume just moves on. Safe from the backend's
  // thread.
  void Mix(float* out, int frames);
  // Moves the voices on by `frames` frames as Mix would, without making a sample: for a backend
  // nobody hears. A frame with no voice costs a look at the count.
  void Advance(int frames) {
    if (frames > 0 && voiceCount_.load(std::memory_order_relaxed) != 0) AdvanceVoices(frames);
  }

 private:
  void Keep(std::shared_ptr<const AudioClip> clip);  // replaces one of the same name
  void AdvanceVoices(int frames);
  struct Voice {
    VoiceId id;
    std::shared_ptr<const AudioClip> clip;
    float volume;
    bool loop;
    std::int64_t delayFrames;
    std::int64_t position;  // frame within the clip
  };

  // Counts down the voice's delay within a buffer of `frames`; answers the frames waited.
  static std::int64_t Wait(Voice& v, int frames);
  // Moves a voice that has waited `from` frames of the buffer on to its end, adding its samples
  // into `out` unless that is null.
  static void Play(Voice& v, std::int64_t from, int frames, float gain, float* out);
  void DropFinished();
  Voice* FindVoice(VoiceId voice);
  const Voice* FindVoice(VoiceId voice) const;

  // Clips are touched by the main thread only; voices and the master volume are shared with the
  // mixing thread behind the mutex.
  std::vector<std::shared_ptr<const AudioClip>> clips_;
  mutable std::mutex mutex_;
  std::vector<Voice> voices_;
  // The voices' count, written under the mutex at each change: a buffer or a frame with no voice
  // is made without taking the lock. A voice added meanwhile sounds from the next buffer, as if
  // it had come a moment later.
  std::atomic<std::size_t> voiceCount_{0};
  void NoteVoiceCount() { voiceCount_.store(voices_.size(), std::memory_order_relaxed); }
  float master_ = 1.0f;
  VoiceId nextId_ = 1;
  std::unique_ptr<AudioBackend> backend_;
};

}  // namespace platform
