/*
 * Hosts the menu bar and links it to navigation: CustomModalSetup remembers the modal's object and
 * listens for the curtain, Resume passes the return on to the bar, and Deattach undoes the setup.
 */
#include "navigation/nodes/menu_bar_node.h"

#include "core/bus/event_bus.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/nodes/i_menu_bar_screen.h"
#include "platform/scene/scene_object.h"

namespace Quenfold::Navigation {

// Looks the component up on each call and gives null when there is no object or it has no
// IMenuBarScreen, so callers test the result.
IMenuBarScreen* MenuBarNode::menuBarOrlun() const {
  platform::SceneObject* object = menuBarObject.Get();
  return object ? object->GetComponent<IMenuBarScreen>() : nullptr;
}

void MenuBarNode::Attach(const std::shared_ptr<QFScreen>& screen, const std::any& /*args*/) {
  AttachModalWithCallback(GetResourceSlug(kModalResource), screen);
}

void MenuBarNode::CustomModalSetup(platform::SceneObject* content) {
  menuBarObject = content;
  IMenuBarScreen* bar = menuBarOrlun();
  if (bar == nullptr) return;
  bar->SetCurtainFinishedListener([this](bool closeScreen) {
    if (closeScreen) eventBus->Publish(NavigationChannel::Close(screen()));
  });
}

void MenuBarNode::Deattach(const std::shared_ptr<QFScreen>& /*screen*/, const std::any& /*args*/) {
  // Must precede the Reset, after which menuBarOrlun could no longer find the bar and its listener
  // would keep a pointer to this node.
  if (IMenuBarScreen* bar = menuBarOrlun()) bar->SetCurtainFinishedListener(nullptr);
  menuBarObject.Reset();
  eventBus->RemoveAllListeners(this);
}

void MenuBarNode::Resume(const std::any& /*args*/) {
  if (IMenuBarScreen* bar = menuBarOrlun()) bar->AtResume();
}

std::optional<NodeResources> MenuBarNode::GetResourcePaths() {
  return NodeResources({ResourceOptions(GetResourceSlug(kModalResource), ResourceType::Required, 1)});
}

}  // namespace Quenfold::Navigation
