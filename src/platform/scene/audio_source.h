#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/scene/component.h"

namespace platform {

// A component that plays sound through the engine's player: its own clip (Play, looping or not)
// and any number of overlapping one-shots. A source that is not active and enabled plays nothing;
// disabling or destroying it stops everything it started.
class AudioSource : public Component {
 public:
  const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }
  void SetClip(std::shared_ptr<const AudioClip> clip) { clip_ = std::move(clip); }
  float Volume() const { return volume_; }
  // Also changes the source's own clip while it plays; one-shots keep their volume.
  void SetVolume(float volume);
  bool Loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }

  // Starts the source's clip from its beginning, cutting the one it played before.
  void Play();
  // Plays a clip once at Volume() x volumeScale, over whatever the source already plays.
  void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
  // Stops the source's clip and every one-shot in flight.
  void Stop();
  // Whether the source's own clip is playing (one-shots do not count).
  bool IsPlaying() const;

 protected:
  void OnDisable() override;
  void OnDestroy() override;

 private:
  std::shared_ptr<const AudioClip> clip_;
  float volume_ = 1.0f;
  bool loop_ = false;
  std::uint32_t voice_ = 0;
  std::vector<std::uint32_t> oneShots_;
};

}  // namespace platform
