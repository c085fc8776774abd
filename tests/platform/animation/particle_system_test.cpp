#include "platform/animation/particle_system.h"

#include <gtest/gtest.h>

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
  EXPECT_EQ(stars->EmittedCount(), 10);
  Step(30);
  EXPECT_EQ(stars->EmittedCount(), 15);
  EXPECT_FALSE(stars->IsPlaying());  // one cycle, no loop
  EXPECT_GT(stars->ParticleCount(), 0);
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
  stars->Stop(true);
  EXPECT_EQ(stars->ParticleCount(), 0);
  Step(30);
  EXPECT_EQ(stars->EmittedCount(), before);
}

}  // namespace
