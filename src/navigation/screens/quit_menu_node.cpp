/*
 * Attaches the quit menu's modal and names it as the node's one required resource, building the
 * slug the same way in both places so that what is attached is what was requested.
 */
#include "navigation/screens/quit_menu_node.h"

namespace Quenfold {

void QuitMenuNode::Attach(const std::shared_ptr<QFScreen>& screen, const std::any& /*args*/) {
  AttachModalWithCallback(GetResourceSlug(kModalResource), screen);
}

std::optional<NodeResources> QuitMenuNode::GetResourcePaths() {
  return NodeResources({ResourceOptions(GetResourceSlug(kModalResource), ResourceType::Required, 1)});
}

}  // namespace Quenfold
