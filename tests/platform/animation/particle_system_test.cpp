/*
 * Tests a particle system through its counts: a burst as a cycle begins, steady emission during
 * it, expiry, stopping, and reading particles out and writing them back. The fixture sets a 1 s
 * cycle, a burst of 5, a rate of 10 a second and a life of 0.5 s, and the expected numbers follow
 * from these at 60 steps a second.
 */
#include "platform/animation/particle_system.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/scene/scene_object.h"
#include "support/engine_fixture.h"

namespace {

using platform::ParticleSystem;

class ParticleSystemTest : public EngineTest {
 protected:
  ParticleSystemTest() {
    stars = platform::SceneObject::Create("Stars")->AddComponent<ParticleSystem>();
    stars->duration = 1.0f;
    stars->loop = false;
    stars->emissionRate = 10.0f;
    stars->burstCount = 5;
    stars->startLifetime = 0.5f;
  }
  ParticleSystem* stars = nullptr;
};

TEST_F(ParticleSystemTest, EmitsABurstThenAtItsRateUntilTheCycleEnds) {
  EXPECT_FALSE(stars->IsPlaying());
  stars->Play();
  EXPECT_EQ(stars->EmittedCount(), 5);
  Step(30);
  // The burst of 5 plus 0.5 s at 10 a second; the next 30 steps add another 5.
  EXPECT_EQ(stars->EmittedCount(), 10);
  Step(30);
  EXPECT_EQ(stars->EmittedCount(), 15);
  EXPECT_FALSE(stars->IsPlaying());  // one cycle, no loop
  EXPECT_GT(stars->ParticleCount(), 0);
  // A particle lives 30 steps, so one more step outlasts even those emitted as the cycle ended.
  Step(31);
  EXPECT_EQ(stars->ParticleCount(), 0);  // all lived out
}

TEST_F(ParticleSystemTest, LoopsStopsAndEmissionSwitch) {
  stars->loop = true;
  stars->Play();
  Step(90);
  EXPECT_TRUE(stars->IsPlaying());
  EXPECT_EQ(stars->EmittedCount(), 5 + 10 + 5 + 5);  // two bursts, 1.5 s at 10/s

  stars->SetEmissionEnabled(false);
  const int before = stars->EmittedCount();
  Step(60);
  EXPECT_TRUE(stars->IsPlaying());
  EXPECT_FALSE(stars->IsEmitting());
  EXPECT_EQ(stars->EmittedCount(), before);

  stars->SetEmissionEnabled(true);
  // Passing true also removes the live particles at once. The emitted count is a running total
  // that Stop leaves as it is.
  stars->Stop(true);
  EXPECT_EQ(stars->ParticleCount(), 0);
  Step(30);
  EXPECT_EQ(stars->EmittedCount(), before);
}

TEST_F(ParticleSystemTest, LiveParticlesAreReadAndWrittenBack) {
  stars->GetSceneObject()->GetTransform().SetPosition({10.0f, 20.0f, 0.0f});
  stars->Play();
  std::vector<platform::Particle> live;
  ASSERT_EQ(stars->GetParticles(live), 5);
  EXPECT_EQ(live[0].position, (platform::Vector3{10.0f, 20.0f, 0.0f}));
  EXPECT_FLOAT_EQ(live[0].remainingLifetime, 0.5f);
  EXPECT_NE(live[0].randomSeed, live[1].randomSeed);
  const std::uint32_t firstSeed = live[0].randomSeed;
  live[0].position = {1.0f, 2.0f, 3.0f};
  live[1].remainingLifetime = 0.0f;  // dies on the write
  stars->SetParticles(live, 5);
  std::vector<platform::Particle> again;
  ASSERT_EQ(stars->GetParticles(again), 4);
  // The order survives the write, so the first entry is still the same particle, recognised by its
  // seed.
  EXPECT_EQ(again[0].randomSeed, firstSeed);
  EXPECT_EQ(again[0].position, (platform::Vector3{1.0f, 2.0f, 3.0f}));
  Step(3);
  stars->GetParticles(again);
  EXPECT_EQ(again[0].randomSeed, firstSeed);  // a seed lasts the particle's life
  EXPECT_LT(again[0].remainingLifetime, 0.5f);
}

}  // namespace
