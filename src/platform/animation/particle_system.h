#pragma once

#include <cstdint>
#include <vector>

#include "platform/maths/vector.h"
#include "platform/scene/component.h"

namespace platform {

// One live particle. Its seed stays the same for its whole life, so effects can key on it.
struct Particle {
  Vector3 position;          // world position; starts where the system's object stands
  float remainingLifetime = 0.0f;
  float startLifetime = 0.0f;
  std::uint32_t randomSeed = 0;
};

// A particle emitter reduced to what the views ask of it: play and stop, emission on or off, how
// many particles it has emitted and still shows, and the live particles read and written back.
// Nothing is drawn.
class ParticleSystem : public Component {
 public:
  // Settings.
  float duration = 1.0f;      // one emission cycle, seconds
  bool loop = true;           // cycles again at the end
  bool playOnAwake = false;
  float emissionRate = 10.0f;  // particles per second while emitting
  int burstCount = 0;          // particles at the start of each cycle
  float startLifetime = 1.0f;  // seconds a particle lives
  int maxParticles = 1000;

  void Play();                       // from the start of a cycle; a playing system keeps going
  void Stop(bool clear = false);     // no new particles; the live ones fade out unless cleared
  void Clear();                      // removes the live particles
  bool IsPlaying() const { return playing_; }
  void SetEmissionEnabled(bool enabled) { emissionEnabled_ = enabled; }
  bool EmissionEnabled() const { return emissionEnabled_; }
  bool IsEmitting() const { return playing_ && emissionEnabled_; }

  int EmittedCount() const { return emitted_; }  // since the last Play from stopped
  int ParticleCount() const { return static_cast<int>(particles_.size()); }
  // Copies the live particles into `out` (resized when smaller) and answers how many there are.
  int GetParticles(std::vector<Particle>& out) const;
  // Writes back the first `count` particles read by GetParticles; a particle whose remaining life
  // is not above zero dies. Extra entries are ignored.
  void SetParticles(const std::vector<Particle>& in, int count);

  void Simulate(float dt);

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Emit(int count);

  std::vector<Particle> particles_;
  std::uint32_t nextSeed_ = 1;
  bool playing_ = false;
  bool emissionEnabled_ = true;
  double cycleTime_ = 0.0;
  double pending_ = 0.0;  // fraction of a particle owed by the rate
  int emitted_ = 0;
};

}  // namespace platform
