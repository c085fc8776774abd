/*
 * Publishes currency packs on the shared event bus and checks how many pooled copies the animator
 * keeps in flight, which object they hang from and which finish message comes back. The fixture
 * builds the canvas and registers the particle template before a test body runs. Both tests take
 * one step before they publish, then advance time in steps and compare ActiveParticles, the pool's
 * idle count and the recorded finishes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/bus/event_bus.h"
#include "economy/shop_channel.h"
#include "economy/views/currency_in_animator.h"
#include "platform/scene/object_pool.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/templates.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "round/game_channel.h"
#include "support/core_fixture.h"

namespace Quenfold {
namespace {

constexpr const char* kParticle = "FlyInTestParticle";

// A fly-in target on a canvas with its modal layer; finished fly-ins are written down.
class CurrencyInAnimatorTest : public CoreTest {
 protected:
  CurrencyInAnimatorTest() {
    CurrencyInAnimator::ResetForTests();
    platform::TemplateRegistry::Register(kParticle, [](platform::SceneObject* parent) {
      return platform::CreateUiObject(kParticle, parent);
    });
    auto* canvas = platform::CreateUiObject("Canvas");
    canvas->AddComponent<platform::Canvas>();
    modalLayer = platform::CreateUiObject(QFBehaviour::kCanvasModalName, canvas);
    auto* target = platform::CreateUiObject("MagicTarget", canvas);
    target->GetTransform().SetPosition({300.0f, 900.0f, 0.0f});
    animator = target->AddComponent<CurrencyInAnimator>();
    animator->particlePrefab = kParticle;
    // The closeModal flag goes into the recorded text, so a magic finish that asked to close the
    // modal would read "magic true" and fail the comparison.
    EventBus::Instance().AddListener<ShopChannel::CurrencyAnimationFinished<Currency::Magic>>(
        this, [this](auto& e) { finished.push_back(e.closeModal ? "magic true" : "magic false"); });
    EventBus::Instance().AddListener<ShopChannel::CurrencyAnimationFinished<Currency::Multiplier>>(
        this, [this](auto&) { finished.push_back("multiplier"); });
  }
  ~CurrencyInAnimatorTest() override {
    // The listeners capture this and sit on a shared bus, so they have to go before the fixture's
    // vector does.
    EventBus::Instance().RemoveAllListeners(static_cast<const void*>(this));
    platform::TemplateRegistry::Unregister(kParticle);
  }

  platform::SceneObject* modalLayer = nullptr;
  CurrencyInAnimator* animator = nullptr;
  std::vector<std::string> finished;
};

TEST_F(CurrencyInAnimatorTest, AMagicPackFliesOneCopyToTheTargetAndEndsWithoutClosing) {
  Step();
  EXPECT_EQ(platform::ObjectPool::Instance().IdleCount(kParticle), CurrencyInAnimator::kPoolSize);
  EventBus::Instance().Publish(ShopChannel::CurrencyPackReceived<Currency::Magic>({100.0f, 200.0f, 0.0f}));
  EventBus::Instance().Publish(ShopChannel::CurrencyPackReceived<Currency::Multiplier>({100.0f, 200.0f, 0.0f}));
  ASSERT_EQ(animator->ActiveParticles().size(), 1u) << "a magic animator ignores the multiplier";
  EXPECT_EQ(animator->ActiveParticles()[0]->Parent(), modalLayer);
  Step(30);
  EXPECT_TRUE(finished.empty());
  // Nothing has finished after 30 steps and the flight is over by step 70, so a new flight time
  // must stay between those bounds.
  Step(40);
  EXPECT_EQ(finished, std::vector<std::string>{"magic false"});
  EXPECT_TRUE(animator->ActiveParticles().empty());
  EXPECT_EQ(platform::ObjectPool::Instance().IdleCount(kParticle), CurrencyInAnimator::kPoolSize);
}

TEST_F(CurrencyInAnimatorTest, StoppingTheRoundReturnsEveryCopyInFlightOnceAndRunsNoCallback) {
  Step();
  EventBus::Instance().Publish(ShopChannel::CurrencyPackReceived<Currency::Magic>({100.0f, 200.0f, 0.0f}));
  EventBus::Instance().Publish(ShopChannel::CurrencyPackReceived<Currency::Magic>({120.0f, 260.0f, 0.0f}));
  Step(10);
  EXPECT_EQ(animator->ActiveParticles().size(), 2u);
  EventBus::Instance().Publish(GameChannel::BeforeStopGame());
  EXPECT_TRUE(animator->ActiveParticles().empty());
  EXPECT_EQ(platform::ObjectPool::Instance().IdleCount(kParticle), CurrencyInAnimator::kPoolSize);
  // No step separates the stop from the checks above, so the copies must come back during Publish
  // itself. These 90 steps outlast the 70 in which an undisturbed flight ends, so a surviving
  // callback would show.
  Step(90);
  EXPECT_TRUE(finished.empty());
}

}  // namespace
}  // namespace Quenfold
