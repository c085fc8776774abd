/*
 * Opens the quit-round confirmation and passes its boolean argument on to the behaviour in the
 * modal's content that wants it.
 */
#include "navigation/screens/quit_screen_node.h"

#include "platform/scene/scene_object.h"

namespace Quenfold {

void QuitScreenNode::Attach(const std::shared_ptr<QFScreen>& screen, const std::any& args) {
  // The pointer form of any_cast yields null for an empty or non-boolean argument instead of
  // throwing; isInTree is then emptied and CustomModalSetup does nothing.
  const bool* inTree = std::any_cast<bool>(&args);
  isInTree = inTree != nullptr ? std::optional<bool>(*inTree) : std::nullopt;
  AttachModalWithCallback(GetResourceSlug(kModalResource), screen);
}

void QuitScreenNode::CustomModalSetup(platform::SceneObject* content) {
  if (!isInTree.has_value() || content == nullptr) return;
  if (auto* target = content->GetComponentInChildren<IQuitScreenTarget>(true)) target->SetInTree(*isInTree);
}

std::optional<NodeResources> QuitScreenNode::GetResourcePaths() {
  return NodeResources({ResourceOptions(GetResourceSlug(kModalResource), ResourceType::Required, 1)});
}

}  // namespace Quenfold
