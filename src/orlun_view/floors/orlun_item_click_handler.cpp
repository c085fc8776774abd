/*
 * Turns a tap on a floor item into messages on the event bus. OnPointerClick and Click share one
 * path: the throttled buttonClick leads to TapAction, while OnClick is invoked directly for its
 * listeners, such as the popup toggle that OrlunItemContainer adds. TapAction asks the container
 * above it for the item's template, which tells background pieces from furniture.
 */
#include "orlun_view/floors/orlun_item_click_handler.h"

#include <exception>
#include <memory>

#include "basement/basement_qf_module.h"
#include "basement/basement_transition_manager.h"
#include "basement/storage/basement_player_storage.h"
#include "core/bus/event_bus.h"
#include "core/time/throttle_callback.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/core/screen_type.h"
#include "navigation/flows/basement_navigation_channel.h"
#include "orlun/level/orlun_level_data.h"
#include "orlun/level/orlun_level_qf_module_master.h"
#include "orlun/orlun_channel.h"
#include "orlun_view/floors/module_or_null.h"
#include "orlun_view/floors/orlun_item.h"
#include "orlun_view/floors/orlun_item_container.h"
#include "platform/scene/scene_object.h"

namespace Quenfold {

namespace {

}  // namespace

OrlunItemClickHandler::OrlunItemClickHandler() = default;
OrlunItemClickHandler::~OrlunItemClickHandler() = default;

void OrlunItemClickHandler::Start() {
  QFBehaviour::Start();
  if (orlunInsertable == nullptr) orlunInsertable = GetSceneObject()->GetComponent<OrlunItem>();
  if (levelModuleMaster == nullptr) levelModuleMaster = ModuleOrNull<OrlunLevelQFModuleMaster>();
  buttonClick = std::make_unique<ThrottleCallback>([this] { TapAction(); }, "FurnitureTapped");
  buttonClick->throttleTime = kThrottleSeconds;
}

void OrlunItemClickHandler::OnPointerClick(platform::PointerEventData&) { Click(); }

void OrlunItemClickHandler::Click() {
  // Before Start has run there is no throttle yet, so an early click reaches just the OnClick
  // listeners.
  if (buttonClick) buttonClick->Trigger();
  OnClick.Invoke();
}

void OrlunItemClickHandler::TapAction() {
  auto& bus = EventBus::Instance();
  const OrlunItemContainer* holder = GetSceneObject()->GetComponentInParent<OrlunItemContainer>();
  // With no container or no template the tap counts as furniture, not as background.
  const OrlunItemTemplate* item = holder != nullptr ? holder->TemplateOf(orlunInsertable) : nullptr;
  if (item != nullptr &&
      (item->insertable.FitsInContainer(Container::Walls) || item->insertable.FitsInContainer(Container::Wallpaper))) {
    bus.Publish(std::make_shared<OrlunChannel::BackgroundTapped>());
    return;
  }
  const bool popups = levelModuleMaster != nullptr && levelModuleMaster->item_info_popup_enabled.AsBool();
  // With popups on, the container's OpenItemPopup publishes FurnitureTapped, so publishing here
  // too would announce the same tap twice.
  if (!popups) bus.Publish(std::make_shared<OrlunChannel::FurnitureTapped>());
  if (isBasementActionItem && BasementActionValid()) {
    bus.Publish(NavigationChannel::Open(
        std::make_shared<BasementNavigationChannel::TransitionPopup>(Navigation::ScreenType::Modal), true));
  }
}

bool OrlunItemClickHandler::BasementActionValid() const {
  auto* module = ModuleOrNull<BasementQFModule>();
  // A missing module counts as disabled. Below, HasInstance has to come before Instance in the
  // chain, which stops at the first false.
  if (module == nullptr || !module->enabled.AsBool()) return false;
  return BasementPlayerStorage::HasInstance() && BasementPlayerStorage::Instance().IsActive() &&
         BasementTransitionManager::HasInstance() && BasementTransitionManager::Instance()->IsTransitionToBasementComplete();
}

}  // namespace Quenfold
