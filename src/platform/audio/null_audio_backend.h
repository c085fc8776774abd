#pragma once

#include <vector>

#include "platform/audio/audio_backend.h"

namespace platform {

// No device: the player's voices move on with the frame clock without a sample being mixed, so a
// clip still ends after its length and delays still count down.
class NullAudioBackend : public AudioBackend {
 public:
  bool Start(AudioPlayer& player) override;
  void Stop() override;
  void Advance(float dt) override;
  bool IsSilent() const override { return true; }

 private:
  AudioPlayer* player_ = nullptr;
  double pendingFrames_ = 0.0;
};

// A null backend that keeps every request it is told of, for tests that check what sounded.
class RecordingAudioBackend : public NullAudioBackend {
 public:
  void Record(const AudioRequest& request) override { requests_.push_back(request); }

  const std::vector<AudioRequest>& Requests() const { return requests_; }
  void Clear() { requests_.clear(); }

 private:
  std::vector<AudioRequest> requests_;
};

}  // namespace platform
