/*
 * Moves its own scene object under a shop's modal while a listed kind of shop is open, and puts it
 * back when that shop finishes. Start subscribes to the opened and finished events of both the
 * shop modal and the in-round conversion, and all four end in ShopOpened or ShopClosed. Opening
 * stores the parent, the local transform and the raycast targets it switched off; closing restores
 * from those fields.
 */
#include "economy/shop/move_myself_in_shop.h"

#include <algorithm>
#include <string>

#include "core/bus/event_bus.h"
#include "core/util/logger.h"
#include "economy/shop/shop_model.h"
#include "economy/shop_channel.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/graphic.h"

namespace Quenfold::RAVazuruzud {

namespace {
// Stands in for events without a shop model. Its type is any, so such an event matches only if
// shopTypes itself contains any.
const QFIAP::ShopType kNoShop(QFIAP::ShopType::Type::any, CurrencyName::None);
const QFIAP::ShopType& TypeOf(const ShopChannel::ShopEvent& e) { return e.shopModel ? e.shopModel->GetShopType() : kNoShop; }
}  // namespace

MoveMyselfInShop::~MoveMyselfInShop() = default;

void MoveMyselfInShop::Start() {
  QFBehaviour::Start();
  IEventBus& bus = EventBus::Instance();
  bus.AddListener<ShopChannel::ShopModalOpened>(this, [this](ShopChannel::ShopModalOpened& e) { ShopOpened(TypeOf(e), e.modalParent); });
  bus.AddListener<ShopChannel::ConvertDuringRoundOpened>(
      this, [this](ShopChannel::ConvertDuringRoundOpened& e) { ShopOpened(TypeOf(e), e.modalParent); });
  bus.AddListener<ShopChannel::ShopModalFinished>(this, [this](ShopChannel::ShopModalFinished& e) { ShopClosed(TypeOf(e)); });
  bus.AddListener<ShopChannel::ConvertDuringRoundFinished>(
      this, [this](ShopChannel::ConvertDuringRoundFinished& e) { ShopClosed(TypeOf(e)); });
}

// Only the kind of shop counts: the default diamonds shop is a default shop too.
bool MoveMyselfInShop::Listed(const QFIAP::ShopType& shopType) const {
  return std::find(shopTypes.begin(), shopTypes.end(), shopType.type) != shopTypes.end();
}

void MoveMyselfInShop::ShopOpened(const QFIAP::ShopType& shopType, platform::Transform* modalParent) {
  if (!Listed(shopType)) return;
  platform::SceneObject* me = GetSceneObject();
  platform::SceneObject* parent = modalParent != nullptr ? modalParent->Owner() : nullptr;
  if (me == nullptr) Logger::Error("MoveMyselfInShop me GO is null");
  if (parent == nullptr) Logger::Error("MoveMyselfInShop e.modalParent GO is null");
  // Both nulls are logged first, but only a missing own object stops the move. With no modal
  // parent the object stays where it is, while the state is still saved and the hooks still run.
  if (me == nullptr) return;
  Log("MoveMyselfInShop " + me->Name() + " move to " + (parent != nullptr ? parent->Name() : std::string("null")));
  // Saved before SetParent, because the parent changes there and local values are relative to it.
  originalParent = me->Parent();
  platform::Transform& transform = me->GetTransform();
  originalScale = transform.LocalScale();
  originalRotation = transform.LocalEulerAngles();
  originalLocalPosition = transform.LocalPosition();
  if (parent != nullptr) me->SetParent(parent, true);
  if (disableRaycastTargets) {
    for (platform::Graphic* graphic : me->GetComponentsInChildren<platform::Graphic>(true)) {
      // Graphics that were already off are not recorded, so closing the shop does not switch them
      // on by mistake.
      if (!graphic->RaycastTarget()) continue;
      raycastTargets.emplace_back(graphic);
      graphic->SetRaycastTarget(false);
    }
  }
  for (const auto& hook : OnMoveToShop) hook();
}

void MoveMyselfInShop::ShopClosed(const QFIAP::ShopType& shopType) {
  if (!Listed(shopType)) return;
  platform::SceneObject* me = GetSceneObject();
  if (me == nullptr) return;
  Log("MoveMyselfInShop " + me->Name() + " move back");
  // The parent comes first: the saved scale, rotation and position are local and have meaning only
  // under the original parent.
  me->SetParent(originalParent.Get());
  platform::Transform& transform = me->GetTransform();
  transform.SetLocalScale(originalScale);
  transform.SetLocalEulerAngles(originalRotation);
  if (moveBackToOriginalLocalPosition) transform.SetLocalPosition(originalLocalPosition);
  if (disableRaycastTargets) {
    for (const auto& target : raycastTargets) {
      // Held through handles, so a graphic destroyed while the shop was open is skipped.
      if (platform::Graphic* graphic = target.Get()) graphic->SetRaycastTarget(true);
    }
    // Emptied so that the next opening starts a fresh record.
    raycastTargets.clear();
  }
  for (const auto& hook : OnMoveBack) hook();
}

void MoveMyselfInShop::OnDestroy() {
  // The listeners capture this, so an event after destruction would reach a dead object.
  EventBus::Instance().RemoveAllListeners(this);
  QFBehaviour::OnDestroy();
}

}  // namespace Quenfold::RAVazuruzud
