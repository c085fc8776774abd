/*
 * Prepares, plays and clears away the short effect shown over a slot while its box opens. Builders
 * are registered in a shared template list at static initialisation, and the manager's constructor
 * indexes that list by container kind before announcing the manager. AddAnimation builds a copy
 * and records it under its kind, and StartAnimation plays that recorded copy, so the calls go in
 * that order. When the copy reports its end through Finished, the callback set by AddAnimation
 * runs the caller's callback, forgets the copy and destroys it.
 */
#include "orlun/base/orlun_type_names.h"
#include "orlun_view/floors/orlun_unlocking_animations_manager.h"

#include <cmath>
#include <memory>
#include <utility>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/random/random_utils.h"
#include "core/util/logger.h"
#include "orlun_view/floors/orlun_floor_art.h"
#include "orlun_view/floors/orlun_floor_vm.h"
#include "platform/animation/tween_animation.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/rect_transform.h"
#include "ui/widgets/animation_helper.h"

namespace Quenfold {

void OrlunUnlockingAnimation::Finished() {
  // The callback is moved out and the member cleared before the call, so a nested or later
  // Finished finds nothing to run, and the callable stays alive even if it leads to this
  // component's destruction.
  std::function<void()> callback = std::move(finishCallback);
  finishCallback = nullptr;
  if (callback) callback();
}

platform::Routine OrlunUnlockingAnimation::PlayFixed() {
  // A copy that was inactive is switched on and given one frame before its tweens are started; an
  // active one starts at once.
  if (!GetSceneObject()->ActiveSelf()) {
    GetSceneObject()->SetActive(true);
    co_await platform::NextFrame();
  }
  AnimationHelper::StartAllAnimationsInChildren(GetSceneObject(), animationTriggerName);
}

namespace {

// A burst of confetti over the slot: eight bits fly out and the last one's landing ends the animation.
OrlunUnlockingAnimation* Burst(platform::SceneObject* parent) {
  platform::SceneObject* root = platform::CreateUiObject("UnlockBurst", parent);
  platform::RectTransform::Of(root)->SetSizeDelta({120.0f, 120.0f});
  auto* animation = root->AddComponent<OrlunUnlockingAnimation>();
  constexpr int kBits = 8;
  for (int i = 0; i < kBits; ++i) {
    // Spreads the bits evenly over a full turn: i = 2 gives a quarter turn, so that bit flies to
    // about (0, 90).
    const float angle = 6.2831853f * static_cast<float>(i) / kBits;
    platform::SceneObject* bit = OrlunFloorArt::Patch(root, "bit", 0.45f, 0.45f, 0.55f, 0.55f,
                                                       i % 2 ? platform::Color::FromBytes(255, 214, 90) : platform::Color::FromBytes(255, 120, 90));
    auto* fly = bit->AddComponent<platform::TweenAnimation>();
    // PlayFixed starts tweens by this same string, copied here once, so changing
    // animationTriggerName after the build would leave the bits with the old id.
    fly->id = animation->animationTriggerName;
    fly->kind = platform::TweenAnimation::Kind::LocalMove;
    fly->isRelative = true;
    fly->endValue = {90.0f * std::cos(angle), 90.0f * std::sin(angle), 0.0f};
    fly->duration = 0.5f;
    fly->ease = platform::Ease::OutQuad;
    fly->autoGenerate = false;
    fly->autoPlay = false;
    // The bits share one duration, so the last one can stand for the whole burst and Finished is
    // reported once.
    if (i == kBits - 1) fly->onComplete.push_back([animation] { animation->Finished(); });
  }
  return animation;
}

const bool orlunUnlockingAnimationsManagerRegistered = [] {
  OrlunUnlockingAnimationsManager::Templates().push_back(
      {"Burst",
       {Container::A1, Container::A2, Container::A3, Container::A4, Container::A5, Container::A6, Container::A7, Container::A8,
        Container::A9, Container::B1, Container::B2, Container::B3, Container::B4, Container::B5, Container::B6, Container::C,
        Container::C1, Container::C2, Container::C3, Container::C4, Container::X},
       Burst});
  return true;
}();

}  // namespace

std::vector<OrlunUnlockingAnimationsManager::Template>& OrlunUnlockingAnimationsManager::Templates() {
  // A function-local static is created on first use, so registrations during static initialisation
  // can append to it whatever order the source files are initialised in.
  static std::vector<Template> templates;
  return templates;
}

OrlunUnlockingAnimationsManager::OrlunUnlockingAnimationsManager() {
  LoadAnimations();
  EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<OrlunUnlockingAnimationsManager>>(this));
}

// The callbacks held by the copies capture this manager, so they must be cleared before it goes.
OrlunUnlockingAnimationsManager::~OrlunUnlockingAnimationsManager() { RecycleRunningAnimations(); }

void OrlunUnlockingAnimationsManager::LoadAnimations() {
  availableAnimationsCache.clear();
  for (const Template& t : Templates()) {
    // The cache points into the vector returned by Templates(), so templates have to be registered
    // before a manager is built: a later push_back may move the elements.
    for (Container c : t.slots) availableAnimationsCache[c].push_back(&t);
  }
}

bool OrlunUnlockingAnimationsManager::AddAnimation(platform::SceneObject* animationParent, Container c,
                                                   std::function<void()> finishCallback) {
  auto it = availableAnimationsCache.find(c);
  if (it == availableAnimationsCache.end() || it->second.empty() || currentAnimations.contains(c) || animationParent == nullptr) {
    return false;
  }
  const int pick = RandomUtils::Range(0, static_cast<int>(it->second.size()), 0);
  OrlunUnlockingAnimation* copy = it->second[static_cast<std::size_t>(pick)]->build(animationParent);
  if (copy == nullptr) return false;
  platform::SceneObject* object = copy->GetSceneObject();
  object->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
  object->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
  object->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
  // It belongs to the floor, so it rides with it and outlives the swap of the slot's item.
  if (auto* floor = animationParent->GetComponentInParent<OrlunFloorVM>()) object->SetParent(floor->GetSceneObject(), true);
  copy->Init([this, c, copy, finishCallback = std::move(finishCallback)] {
    auto held = currentAnimations.find(c);
    // Ignores a copy that is no longer the one recorded for its kind. The caller's callback then
    // runs while the entry is still in the map, so IsRunning(c) is true inside it.
    if (held == currentAnimations.end() || held->second.copy != copy) return;
    if (finishCallback) finishCallback();
    // Copied out because the erase destroys the map entry that Release would otherwise read.
    Running running = held->second;
    currentAnimations.erase(c);
    Release(running);
  });
  currentAnimations[c] = Running{copy, object->Liveness()};
  return true;
}

void OrlunUnlockingAnimationsManager::StartAnimation(Container c) {
  auto it = currentAnimations.find(c);
  if (it == currentAnimations.end()) {
    Logger::Error("Trying tos tart animation in container " + std::string(ContainerName(c)) + " but no active animation!");
    return;
  }
  // The copy hangs in the scene, which may have destroyed it since AddAnimation, so the token is
  // checked before the pointer is used.
  if (platform::IsAlive(it->second.alive)) it->second.copy->Play();
}

void OrlunUnlockingAnimationsManager::RecycleRunningAnimations() {
  for (auto& [c, running] : currentAnimations) {
    // Without its callback a copy cannot reach back and erase from the map while this loop walks
    // it.
    if (platform::IsAlive(running.alive)) running.copy->ClearCallback();
    Release(running);
  }
  currentAnimations.clear();
}

void OrlunUnlockingAnimationsManager::Release(const Running& running) {
  if (platform::IsAlive(running.alive)) platform::SceneObject::Destroy(running.copy->GetSceneObject());
}

}  // namespace Quenfold
