#pragma once

#include <vector>

#include "platform/scene/component.h"

namespace platform {

// A particle emitter reduced to what the views ask of it: play and stop, emission on or off, and
// how many particles it has emitted and still shows. Nothing is drawn.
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
  int ParticleCount() const { return static_cast<int>(ages_.size()); }

  void Simulate(float dt);

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Emit(int count);

  std::vector<float> ages_;
  bool playing_ = false;
  bool emissionEnabled_ = true;
  double cycleTime_ = 0.0;
  double pending_ = 0.0;  // fraction of a particle owed by the rate
  int emitted_ = 0;
};

}  // namespace platform
