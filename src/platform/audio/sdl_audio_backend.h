#pragma once

#include <cstdint>

#include "platform/audio/audio_backend.h"

namespace platform {

// The default output device through SDL2. SDL's audio thread calls the player's Mix for every
// short buffer, so a request reaches the speaker within about two buffers.
class SdlAudioBackend : public AudioBackend {
 public:
  // 512 frames at 44.1 kHz: 11.6 ms a buffer.
  static constexpr int kBufferFrames = 512;

  ~SdlAudioBackend() override;

  // False, logged, when SDL audio cannot start; always false under the test runner (QF_TEST).
  bool Start(AudioPlayer& player) override;
  void Stop() override;
  bool IsSilent() const override { return device_ == 0; }
  float Latency() const override;

 private:
  static void Callback(void* self, std::uint8_t* stream, int bytes);

  AudioPlayer* player_ = nullptr;
  std::uint32_t device_ = 0;
  int bufferFrames_ = 0;
  int sampleRate_ = 0;
};

}  // namespace platform
