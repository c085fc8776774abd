/*
 * Runs a particle emitter in simulated time: each step ages the live particles, drops the dead
 * ones and adds new ones by rate and by burst. Awake may start it, and Update then feeds the frame
 * time to Simulate. Emission from Play and Simulate goes through Emit, which enforces the particle
 * limit and keeps the running count.
 */
#include "platform/animation/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"

namespace platform {

void ParticleSystem::Play() {
  if (playing_) return;
  playing_ = true;
  cycleTime_ = 0.0;
  pending_ = 0.0;
  // Reset before the burst below, because Emit adds to this count.
  emitted_ = 0;
  if (emissionEnabled_) Emit(burstCount);
}

void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  if (clear) Clear();
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
  // Lowering maxParticles below the live count would make the difference negative, so room stops
  // at zero.
  const int room = std::max(0, maxParticles - static_cast<int>(particles_.size()));
  const int n = std::min(std::max(count, 0), room);
  const SceneObject* object = GetSceneObject();
  const Vector3 at = object != nullptr ? object->GetTransform().Position() : Vector3{};
  for (int i = 0; i < n; ++i) {
    // Seeds spread over the whole range, like a hash of the emission count.
    const std::uint32_t seed = nextSeed_++ * 2654435761u;
    particles_.push_back(Particle{at, startLifetime, startLifetime, seed});
  }
  emitted_ += n;
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0.0f) return;
  // Ageing comes before emission, so particles born in this step keep their full lifetime.
  for (Particle& particle : particles_) particle.remainingLifetime -= dt;
  std::erase_if(particles_, [](const Particle& particle) { return particle.remainingLifetime <= 0.0f; });
  if (!playing_) return;
  double remaining = dt;
  while (remaining > 0.0) {
    const double left = std::max(0.0, static_cast<double>(duration) - cycleTime_);
    const double step = std::min(remaining, left);
    if (emissionEnabled_) {
      // The fraction carries over: at 10 per second, a step of 0.25 owes 2.5, emits 2 and keeps
      // 0.5. Particles refused by the limit are not owed later.
      pending_ += emissionRate * step;
      const double whole = std::floor(pending_);
      Emit(static_cast<int>(whole));
      pending_ -= whole;
    }
    cycleTime_ += step;
    remaining -= step;
    if (cycleTime_ < duration) break;
    // A zero duration makes every step zero, so looping on it would never use up the remaining
    // time.
    if (!loop || duration <= 0.0f) {
      playing_ = false;
      break;
    }
    cycleTime_ = 0.0;
    if (emissionEnabled_) Emit(burstCount);
  }
}

int ParticleSystem::GetParticles(std::vector<Particle>& out) const {
  // A larger buffer is not shrunk; entries past the returned count are leftovers.
  if (out.size() < particles_.size()) out.resize(particles_.size());
  std::copy(particles_.begin(), particles_.end(), out.begin());
  return static_cast<int>(particles_.size());
}

void ParticleSystem::SetParticles(const std::vector<Particle>& in, int count) {
  // Live particles beyond this count are dropped, and a negative count drops them all.
  const int n = std::clamp(count, 0, static_cast<int>(std::min(in.size(), particles_.size())));
  particles_.assign(in.begin(), in.begin() + n);
  std::erase_if(particles_, [](const Particle& particle) { return particle.remainingLifetime <= 0.0f; });
}

void ParticleSystem::Awake() {
  if (playOnAwake) Play();
}

void ParticleSystem::Update() { Simulate(Engine::Current().GetTime().DeltaTime()); }

}  // namespace platform
