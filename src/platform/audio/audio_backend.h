#pragma once

#include <cstdint>
#include <string>

namespace platform {

class AudioPlayer;

// One request the player accepted, as a backend is told of it.
struct AudioRequest {
  enum class Kind { Play, Stop };
  Kind kind = Kind::Play;
  std::uint32_t voice = 0;
  std::string clip;
  float volume = 1.0f;  // the voice's own volume, before the master volume
  bool loop = false;
  float delay = 0.0f;  // seconds
};

// Where the player's mixed sound goes. A backend pulls sound with AudioPlayer::Mix, on its own
// thread (a sound device) or from Advance on the main thread (no device).
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  // Begins pulling from the player; false when this backend cannot play, and it stays silent.
  virtual bool Start(AudioPlayer& player) = 0;
  // No Mix call is running or follows once this returns.
  virtual void Stop() = 0;
  // Main thread, once a frame, with the real time since the last frame.
  virtual void Advance(float /*dt*/) {}
  virtual bool IsSilent() const = 0;
  // Seconds from a request to its sound at the output, as far as the backend knows.
  virtual float Latency() const { return 0.0f; }
  // Every request the player accepts, on the main thread; recording backends keep them.
  virtual void Record(const AudioRequest& /*request*/) {}
};

}  // namespace platform
