/*
 * Puts a growing shadow under selected cards, driven by events. A StartGame event on the global
 * bus hands over the board's bus, and Follow then listens there for shadows to add or remove.
 * Adding spawns a pooled object and calls Show; removing calls Hide, which returns it.
 * activeShadows holds at most one shadow per card and is the link between the two events.
 */
#include "classic_board/views/card_shadows.h"

#include "classic_board/card.h"
#include "classic_board/card_shadows_channel.h"
#include "core/base/game_object_helper.h"
#include "core/bus/event_bus.h"
#include "core/util/logger.h"
#include "platform/scene/object_pool.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/tween.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_tweens.h"
#include "round/game_channel.h"

namespace Quenfold {

// Shared by all instances, so the pool is warmed once and not again for a later board.
bool SolitaireBoardCardShadows::hasPool = false;

// Starts at the given size and grows to the target. For a size of 150 by 300, with cardHeight 201
// and targetSize 1.3, the width becomes 195 and the height 300 - 201 + 261.3 = 360.3.
void CardShadow::Show(platform::Vector3 center, platform::Vector2 size, platform::SceneObject* follow) {
  target = follow;
  platform::SceneObject* object = GetSceneObject();
  object->GetTransform().SetPosition(center);
  auto* rect = platform::RectTransform::Of(object);
  rect->SetSizeDelta(size);
  // Only one card height grows, however long the run.
  platform::SizeDeltaTo(*rect, {size.x * targetSize, size.y - cardHeight + cardHeight * targetSize}, animationDuration);
}

// Tweens on the object are killed before the release, so they do not run on into its next use.
void CardShadow::Hide() {
  target = nullptr;
  platform::SceneObject* object = GetSceneObject();
  object->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
  platform::KillTarget(object);
  ReleaseObject();
}

void CardShadow::ReleaseObject() { platform::ObjectPool::Instance().Release(GetSceneObject()); }

// Copies the followed object's position without an offset, which replaces the centre given to
// Show. With no target the shadow stays at that centre.
void CardShadow::LateUpdate() {
  if (platform::SceneObject* followed = target.Get())
    GetSceneObject()->GetTransform().SetPosition(followed->GetTransform().Position());
}

void SolitaireBoardCardShadows::Start() {
  EventBus::Instance().AddListener<GameChannel::StartGame>(
      static_cast<ListenerOwner*>(this), [this](GameChannel::StartGame& e) { Follow(e.boardBus); });
  if (!hasPool) {
    hasPool = true;
    platform::ObjectPool::Instance().WarmUp(kShadowTemplate, kPoolSize);
  }
}

// Leaves the previous bus first, so a former board can no longer add shadows here. A null bus
// leaves this object following no board.
void SolitaireBoardCardShadows::Follow(std::shared_ptr<IEventBus> bus) {
  if (userBoardBus) userBoardBus->RemoveAllListeners(static_cast<ListenerOwner*>(this));
  userBoardBus = std::move(bus);
  if (!userBoardBus) return;
  auto* self = static_cast<ListenerOwner*>(this);
  userBoardBus->AddListener<SolitaireBoardCardShadowsChannel::AddShadow>(
      self, [this](SolitaireBoardCardShadowsChannel::AddShadow& e) {
        platform::SceneObject* object = platform::ObjectPool::Instance().Spawn(kShadowTemplate, GetSceneObject());
        CardShadow* shadow = object != nullptr ? object->GetComponent<CardShadow>() : nullptr;
        if (shadow == nullptr) {
          Logger::Warn("SolitaireBoardShadow Could not create shadow!");
          return;
        }
        object->SetActive(true);
        GameObjectHelper::ResetLocalPositionScaleRotation(object);
        // The lookup creates a null entry for a new card, and the next line fills it. A second
        // request for the same card hides the old shadow, so it is not lost from the map while
        // still on screen.
        if (CardShadow* old = activeShadows[e.card]) old->Hide();
        activeShadows[e.card] = shadow;
        shadow->Show(e.shadowCenter, e.shadowSize, e.target);
      });
  userBoardBus->AddListener<SolitaireBoardCardShadowsChannel::RemoveShadow>(
      self, [this](SolitaireBoardCardShadowsChannel::RemoveShadow& e) {
        auto found = activeShadows.find(e.card);
        if (found == activeShadows.end() || found->second == nullptr) {
          Logger::Warn(std::string("SolitaireBoardShadow Remove shadow for card ") +
                       (e.card != nullptr ? e.card->ToString() : std::string("null")) + " but no shadow found!");
          return;
        }
        // Hide comes before the erase because the iterator is no longer valid afterwards.
        found->second->Hide();
        activeShadows.erase(found);
      });
}

// The listeners on both buses capture this object, so they have to go before it does. Shadows
// still showing are given back to the pool.
void SolitaireBoardCardShadows::OnDestroy() {
  if (userBoardBus) userBoardBus->RemoveAllListeners(static_cast<ListenerOwner*>(this));
  EventBus::Instance().RemoveAllListeners(static_cast<ListenerOwner*>(this));
  for (const auto& [card, shadow] : activeShadows)
    if (shadow != nullptr) shadow->ReleaseObject();
  activeShadows.clear();
}

}  // namespace Quenfold
