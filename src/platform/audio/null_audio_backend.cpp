/*
 * Turns frame time into whole sample frames for the player.
 */
#include "platform/audio/null_audio_backend.h"

#include "platform/audio/audio_player.h"

namespace platform {

bool NullAudioBackend::Start(AudioPlayer& player) {
  player_ = &player;
  pendingFrames_ = 0.0;
  return true;
}

void NullAudioBackend::Stop() { player_ = nullptr; }

void NullAudioBackend::Advance(float dt) {
  if (player_ == nullptr || !(dt > 0.0f)) return;
  pendingFrames_ += static_cast<double>(dt) * AudioPlayer::kSampleRate;
  // The fraction is carried over: 0.016 s is about 705.6 frames, so 705 go now and 0.6 waits.
  const int frames = static_cast<int>(pendingFrames_);
  pendingFrames_ -= frames;
  // Nobody hears it: the voices only move on.
  player_->Advance(frames);
}

}  // namespace platform
