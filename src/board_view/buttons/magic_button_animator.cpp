/*
 * Answers two requests from the event bus: how long the magic flight lasts, and the flight itself,
 * which sends a spinning star from this object to a target and then runs the event's callback.
 * Stars are borrowed from the shared object pool and return to it when they land or when the game
 * is about to stop. Both ways out work on the same list of stars in flight, so a landing star has
 * to leave the list as it goes back to the pool.
 */
#include "board_view/buttons/magic_button_animator.h"

#include <algorithm>
#include <utility>

#include "board/model/board_v2_channel.h"
#include "core/bus/event_bus.h"
#include "core/util/logger.h"
#include "platform/animation/transform_tweens.h"
#include "platform/scene/object_pool.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/templates.h"
#include "platform/ui/outline_effect.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/text_anchor.h"
#include "round/game_channel.h"

namespace Quenfold::RAVazuruzud {

namespace {

constexpr float kParticleSize = 72.0f;

// A golden star spinning on its way; it never takes a touch meant for the board under it.
platform::SceneObject* BuildParticle(platform::SceneObject* parent) {
  platform::SceneObject* particle = platform::CreateUiObject(MagicButtonAnimator::kParticleTemplate, parent);
  platform::RectTransform::Of(particle)->SetSizeDelta({kParticleSize, kParticleSize});
  auto* star = particle->AddComponent<platform::Text>();
  star->SetText("\u2605");
  star->SetFontSize(static_cast<int>(kParticleSize));
  star->SetAlignment(platform::TextAnchor::MiddleCenter);
  star->SetColor(platform::Color::FromBytes(255, 214, 90));
  star->SetRaycastTarget(false);
  auto* glow = particle->AddComponent<platform::OutlineEffect>();
  glow->SetEffectColor(platform::Color::FromBytes(255, 244, 200, 150));
  glow->SetEffectDistance({2.0f, 2.0f});
  return particle;
}

// The lambda runs while static objects are built, which makes the template known by name before an
// animator warms the pool with it.
[[maybe_unused]] const bool magicButtonAnimatorRegistered = [] {
  platform::TemplateRegistry::Register(MagicButtonAnimator::kParticleTemplate, BuildParticle);
  return true;
}();

}  // namespace

// Shared between instances, so a second animator finds the pool already warm and adds no further
// stars to it.
bool MagicButtonAnimator::poolCreated = false;

MagicButtonAnimator::~MagicButtonAnimator() = default;

void MagicButtonAnimator::Start() {
  QFBehaviour::Start();
  particleContainer = GetCanvasModal();
  // A missing container is logged and does not stop the setup; stars are then spawned with a null
  // parent.
  if (!particleContainer.Get()) Logger::Error(kNoCanvasMessage);
  AddListeners();
  InitPool();
}

void MagicButtonAnimator::AddListeners() {
  eventBus->AddListener<BoardV2Channel::GetMagicButtonUseAnimationDuration>(
      this, [](BoardV2Channel::GetMagicButtonUseAnimationDuration& e) {
        if (e.callback) e.callback(animationDuration);
      });
  eventBus->AddListener<BoardV2Channel::StartMagicButtonUseMagicAnimation>(
      this, [this](BoardV2Channel::StartMagicButtonUseMagicAnimation& e) {
        AtStartMagicButtonUseMagicAnimation(e.toPosition, e.callback);
      });
  eventBus->AddListener<GameChannel::BeforeStopGame>(this, [this](GameChannel::BeforeStopGame&) { AtStopGame(); });
}

void MagicButtonAnimator::InitPool() {
  if (poolCreated) return;
  platform::ObjectPool::Instance().WarmUp(particlePrefab, kPoolSize);
  poolCreated = true;
}

void MagicButtonAnimator::AtStartMagicButtonUseMagicAnimation(platform::Vector3 toPosition,
                                                              std::function<void()> callback) {
  platform::SceneObject* particle = platform::ObjectPool::Instance().Spawn(particlePrefab, particleContainer.Get());
  if (!particle) return;
  particle->SetActive(true);
  platform::Transform& transform = particle->GetTransform();
  // A pooled star can still carry the pose of its last flight. The reset has to come before the
  // position is set, or it would wipe it.
  transform.ResetLocal();
  transform.SetPosition(GetSceneObject()->GetTransform().Position());
  activeParticles.emplace_back(particle);

  platform::LocalRotateZ(transform, 360.0f, rotationDuration).SetEase(platform::Ease::Linear);
  // Button and star may both be gone before the flight ends, so the lambda holds handles and
  // checks them; the callback does not depend on either.
  platform::Handle<MagicButtonAnimator> self(this);
  platform::Handle<platform::SceneObject> flying(particle);
  platform::MoveTo(transform, toPosition, animationDuration).OnComplete([self, flying, callback = std::move(callback)] {
    platform::SceneObject* done = flying.Get();
    // Taken off the list before the release, so a later stop cannot release the same star twice.
    if (MagicButtonAnimator* animator = self.Get(); animator && done) animator->Forget(done);
    if (done) platform::ObjectPool::Instance().Release(done);
    if (callback) callback();
  });
}

void MagicButtonAnimator::AtStopGame() {
  for (const auto& held : activeParticles) {
    if (platform::SceneObject* particle = held.Get()) {
      // The tweens are ended first, so none goes on moving a star the pool may hand out again.
      platform::KillTarget(particle);
      platform::ObjectPool::Instance().Release(particle);
    }
  }
  activeParticles.clear();
}

void MagicButtonAnimator::Forget(platform::SceneObject* particle) {
  // Entries whose object has been destroyed are swept out along with the given star.
  std::erase_if(activeParticles, [particle](const auto& held) { return held.Get() == particle || !held.Get(); });
}

std::vector<platform::SceneObject*> MagicButtonAnimator::ActiveParticles() const {
  std::vector<platform::SceneObject*> live;
  for (const auto& held : activeParticles) {
    if (platform::SceneObject* particle = held.Get()) live.push_back(particle);
  }
  return live;
}

}  // namespace Quenfold::RAVazuruzud
