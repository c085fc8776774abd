#include "platform/animation/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/engine.h"

namespace platform {

void ParticleSystem::Play() {
  if (playing_) return;
  playing_ = true;
  cycleTime_ = 0.0;
  pending_ = 0.0;
  emitted_ = 0;
  if (emissionEnabled_) Emit(burstCount);
}

void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  if (clear) Clear();
}

void ParticleSystem::Clear() { ages_.clear(); }

void ParticleSystem::Emit(int count) {
  const int room = std::max(0, maxParticles - static_cast<int>(ages_.size()));
  const int n = std::min(std::max(count, 0), room);
  for (int i = 0; i < n; ++i) ages_.push_back(0.0f);
  emitted_ += n;
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0.0f) return;
  for (float& age : ages_) age += dt;
  std::erase_if(ages_, [this](float age) { return age >= startLifetime; });
  if (!playing_) return;
  double remaining = dt;
  while (remaining > 0.0) {
    const double left = std::max(0.0, static_cast<double>(duration) - cycleTime_);
    const double step = std::min(remaining, left);
    if (emissionEnabled_) {
      pending_ += emissionRate * step;
      const double whole = std::floor(pending_);
      Emit(static_cast<int>(whole));
      pending_ -= whole;
    }
    cycleTime_ += step;
    remaining -= step;
    if (cycleTime_ < duration) break;
    if (!loop || duration <= 0.0f) {
      playing_ = false;
      break;
    }
    cycleTime_ = 0.0;
    if (emissionEnabled_) Emit(burstCount);
  }
}

void ParticleSystem::Awake() {
  if (playOnAwake) Play();
}

void ParticleSystem::Update() { Simulate(Engine::Current().GetTime().DeltaTime()); }

}  // namespace platform
