/*
 * Flies a pooled copy of a particle template from a reward's position to this component and
 * reports its arrival. Start subscribes to the pack message of the currency named in currencyName;
 * a message spawns a copy, spins and moves it, then releases it to the pool and publishes the
 * finish message. activeParticles tracks the copies in flight, so that a stopping game or the end
 * of this component can call them back.
 */
#include "economy/views/currency_in_animator.h"

#include <cmath>
#include <utility>

#include "core/bus/event_bus.h"
#include "economy/shop_channel.h"
#include "platform/animation/transform_tweens.h"
#include "platform/scene/object_pool.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/ease.h"
#include "round/game_channel.h"

namespace Quenfold {

// Shared by all animators of the process: the first one with a prefab warms the pool, and later
// ones skip that step.
bool CurrencyInAnimator::poolCreated = false;

namespace {
// One template parameter ties the finish message to the currency of the pack message. The finish
// callback captures nothing, so it can run after the animator is gone.
template <class C>
void Listen(IEventBus& bus, CurrencyInAnimator* self) {
  bus.AddListener<ShopChannel::CurrencyPackReceived<C>>(self, [self](ShopChannel::CurrencyPackReceived<C>& e) {
    self->StartCurrencyInAnimation(e.packPosition, [] {
      EventBus::Instance().Publish(ShopChannel::CurrencyAnimationFinished<C>(false));
    });
  });
}
}  // namespace

void CurrencyInAnimator::Start() {
  QFBehaviour::Start();
  // A repeated Start must not subscribe again, or a single pack would fly two copies.
  if (!listenersAttached) {
    listenersAttached = true;
    if (currencyName == kMagic) Listen<Currency::Magic>(*eventBus, this);
    if (currencyName == kMultiplier) Listen<Currency::Multiplier>(*eventBus, this);
    eventBus->AddListener<GameChannel::BeforeStopGame>(this, [this](auto&) { ReturnAll(); });
  }
  if (!poolCreated && !particlePrefab.empty()) {
    poolCreated = true;
    platform::ObjectPool::Instance().WarmUp(particlePrefab, kPoolSize);
  }
}

void CurrencyInAnimator::StartCurrencyInAnimation(platform::Vector3 startPosition, std::function<void()> finish) {
  // Without a prefab, a modal canvas or a copy there is no flight, and finish is not called.
  if (particlePrefab.empty()) return;
  platform::SceneObject* canvas = GetCanvasModal();
  if (canvas == nullptr) return;
  platform::SceneObject* copy = platform::ObjectPool::Instance().Spawn(particlePrefab, canvas);
  if (copy == nullptr) return;
  copy->SetActive(true);
  platform::Transform& transform = copy->GetTransform();
  // A pooled copy can still hold the rotation and place of its last flight. The reset has to come
  // before SetPosition, or it would wipe the start position.
  transform.ResetLocal();
  transform.SetPosition(startPosition);
  activeParticles.emplace_back(copy);
  platform::LocalRotate(transform, {0.0f, 0.0f, 360.0f}, rotationDuration, platform::RotateMode::FastBeyond360)
      .SetEase(platform::Ease::InBounce);
  // The tween can outlive both the animator and the copy, so its callbacks hold handles and check
  // them when they run.
  platform::Handle<CurrencyInAnimator> self(this);
  platform::Handle<platform::SceneObject> flying(copy);
  platform::MoveTo(transform, GetSceneObject()->GetTransform().Position(), animationDuration)
      .OnUpdate([flying] {
        // Whole units, so the copy does not shimmer between pixels.
        if (platform::SceneObject* moving = flying.Get()) {
          platform::Vector3 at = moving->GetTransform().Position();
          moving->GetTransform().SetPosition({std::round(at.x), std::round(at.y), std::round(at.z)});
        }
      })
      .OnComplete([self, flying, finish = std::move(finish)] {
        platform::SceneObject* done = flying.Get();
        if (CurrencyInAnimator* animator = self.Get(); animator != nullptr && done != nullptr) {
          // The copy leaves the list before it is released, so ReturnAll cannot release it a
          // second time. Entries whose object has died are dropped along the way.
          std::erase_if(animator->activeParticles, [done](const auto& held) { return held.Get() == done || !held.Get(); });
        }
        if (done != nullptr) platform::ObjectPool::Instance().Release(done);
        if (finish) finish();
      });
}

void CurrencyInAnimator::ReturnAll() {
  for (const auto& held : activeParticles) {
    if (platform::SceneObject* copy = held.Get()) {
      // The tweens end before the release, or they would go on moving a copy that the pool may
      // already have handed out again.
      platform::KillTarget(copy);
      platform::ObjectPool::Instance().Release(copy);
    }
  }
  activeParticles.clear();
}

std::vector<platform::SceneObject*> CurrencyInAnimator::ActiveParticles() const {
  std::vector<platform::SceneObject*> live;
  for (const auto& held : activeParticles) {
    if (platform::SceneObject* copy = held.Get()) live.push_back(copy);
  }
  return live;
}

void CurrencyInAnimator::OnDestroy() {
  // Listeners go first, so that no message can start a new flight once the copies are called back.
  EventBus::Instance().RemoveAllListeners(this);
  ReturnAll();
  QFBehaviour::OnDestroy();
}

}  // namespace Quenfold
