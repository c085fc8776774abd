/*
 * Hosts the menu bar as a navigation node: attaching loads its modal, the setup step picks the bar
 * component out of the loaded content, and each resume is passed on to it.
 */
#include "orlun_view/menu_bar/menu_bar_node.h"

#include "core/bus/event_bus.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/core/node_factory.h"
#include "orlun/orlun_channel.h"
#include "orlun_view/menu_bar/menu_bar_orlun.h"
#include "platform/scene/scene_object.h"
#include "round/iend_game_result.h"

namespace Quenfold {

namespace {
const Navigation::NodeRegistration<MenuBarNode> menuBarNodeRegistration{MenuBarNode::kScreenName};
}  // namespace

void MenuBarNode::Attach(const std::shared_ptr<QFScreen>& screen, const std::any& /*args*/) {
  // Before the bar comes: its screen closes as soon as the curtain falls on a lost round.
  eventBus->AddListener<OrlunChannel::OrlunCourtainEndGameAnimationFinished>(
      this, [this](OrlunChannel::OrlunCourtainEndGameAnimationFinished& e) {
        // A missing result does not count as a loss, so without a hall-of-fame reset the screen
        // stays open.
        const bool lost = e.gameResult != nullptr && e.gameResult->IsAnyLose();
        if (lost || e.isHOFReset) eventBus->Publish(NavigationChannel::Close(this->screen()));
      });
  AttachModalWithCallback(GetResourceSlug(kModalResource), screen);
}

void MenuBarNode::CustomModalSetup(platform::SceneObject* content) {
  // Content without the component, or no content, leaves the handle empty, and Resume then does
  // nothing.
  menuBarOrlun_ = content ? content->GetComponent<MenuBarOrlun>() : nullptr;
}

void MenuBarNode::Deattach(const std::shared_ptr<QFScreen>& /*screen*/, const std::any& /*args*/) {
  // Emptied so that a resume after detaching cannot reach the old bar.
  menuBarOrlun_.Reset();
  eventBus->RemoveAllListeners(this);
}

void MenuBarNode::Resume(const std::any& /*args*/) {
  if (MenuBarOrlun* bar = menuBarOrlun()) bar->AtResume();
}

std::optional<NodeResources> MenuBarNode::GetResourcePaths() {
  return NodeResources(
      {ResourceOptions(GetResourceSlug(kModalResource), ResourceType::Required, 1)});
}

}  // namespace Quenfold
