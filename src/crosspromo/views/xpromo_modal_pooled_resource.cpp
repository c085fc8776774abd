/*
 * Lends pooled objects to a banner and restores their look on return. SetUsed records the sprites
 * and colours and listens for the banner's close; ReleaseObject undoes the changes, retires the
 * click handlers and hands the object back to the pool. The `banner` field marks a part as in use
 * between the two.
 */
#include "crosspromo/views/xpromo_modal_pooled_resource.h"

#include "core/bus/event_bus.h"
#include "core/util/logger.h"
#include "crosspromo/views/xpromo_click_handler.h"
#include "navigation/screens/ribbon_view_model.h"
#include "platform/scene/object_pool.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/text.h"
#include "ui/widgets/background_scaler.h"

namespace Quenfold {

// Must run before the banner changes the part, because the look found here is what ReleaseObject
// restores.
void XpromoModalPooledResource::SetUsed(std::shared_ptr<Banner> usedBy) {
  banner = std::move(usedBy);
  EventBus::Instance().AddListener<XPromoChannel::XPromoClosed>(this, [this](XPromoChannel::XPromoClosed& closed) {
    // Banners are compared by address, so the closing of another banner leaves this part alone,
    // even if its contents are equal.
    if (banner != nullptr && closed.banner.get() == banner.get()) ReleaseObject();
  });
  platform::SceneObject* object = GetSceneObject();
  imageComponent = object->GetComponent<platform::Image>();
  if (imageComponent != nullptr) {
    originalSprite = imageComponent->GetSprite();
    originalSpriteType = imageComponent->GetType();
    imageOriginalColor = imageComponent->GetColor();
  }
  buttonComponent = object->GetComponent<platform::Button>();
  if (buttonComponent != nullptr) originalButtonPressedSprite = buttonComponent->GetSpriteState().pressedSprite;
}

void XpromoModalPooledResource::ReleaseObject() {
  // Comes first, so that a later close event cannot release the part a second time, and holds even
  // when one of the checks below ends the release early.
  EventBus::Instance().RemoveAllListeners(this);
  platform::SceneObject* object = GetSceneObject();
  // Nothing of a part on its way out is touched: its look and its place in the pool are gone.
  if (object == nullptr || object->IsPendingDestroy() || object->BeingDestroyed()) return Logger::Error(kObjectDestroyed);
  // The component can be on its way out while its object lives on, so it is checked separately.
  if (IsPendingDestroy()) return Logger::Error(kComponentDestroyed);
  if (imageComponent != nullptr) {
    imageComponent->SetSprite(originalSprite);
    imageComponent->SetType(originalSpriteType);
    imageComponent->SetColor(imageOriginalColor);
  }
  if (buttonComponent != nullptr) {
    // The state is read, changed in one field and written back, which keeps its other sprites.
    platform::Selectable::SpriteState state = buttonComponent->GetSpriteState();
    state.pressedSprite = originalButtonPressedSprite;
    buttonComponent->SetSpriteState(state);
  }
  // Components stay with their object: a handler is retired here and taken again by the next banner.
  for (auto* handler : object->GetComponents<XPromoClickHandler>()) handler->Retire();
  // A ribbon is destroyed rather than pooled, so the next banner does not inherit it.
  if (auto* ribbon = object->GetComponentInChildren<RibbonViewModel>(true)) {
    platform::SceneObject::Destroy(ribbon->GetSceneObject());
  }
  platform::ObjectPool::Instance().Release(object);
  // Objects with a BackgroundScaler keep their scale; for the others, a scale left by this banner
  // must not carry over to the next.
  if (object->GetComponent<UI::BackgroundScaler>() == nullptr) object->GetTransform().SetLocalScale({1, 1, 1});
  banner.reset();
  if (auto* text = object->GetComponent<platform::Text>()) text->SetText("");
}

void XpromoModalPooledResource::OnDestroy() {
  // ReleaseObject clears `banner` near its end, so a banner still set here means the part was
  // never fully released.
  if (banner != nullptr) Logger::Warn(kDestroyedUnreleased);
  EventBus::Instance().RemoveAllListeners(this);
  banner.reset();
}

}  // namespace Quenfold
