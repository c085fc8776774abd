/*
 * Shows three menu modals, for a new game, the settings and the developer menu, each under its own
 * resource slug. The developer menu also exposes its screen through the static isOpen, set on
 * attach and cleared on detach, and is refused outside debug builds.
 */
#include "navigation/nodes/menu_feature_nodes.h"

#include "navigation/core/node_factory.h"
#include "platform/system/application.h"

namespace Quenfold::Navigation {

namespace {

// Namespace-scope objects: constructing them registers these two nodes under their screen names,
// with no call needed from elsewhere.
const NodeRegistration<SettingsMenuNode> settingsRegistration{"SettingsScreen"};
const NodeRegistration<DebugModalNode> debugRegistration{"DebugModalScreen"};

NodeResources OneModal(Node& node, const char* resource) {
  return NodeResources({ResourceOptions(node.GetResourceSlug(resource), ResourceType::Required, 1, true)});
}

}  // namespace

// Shared by all DebugModalNode instances; it holds a counted reference, so the screen stays alive
// at least until Deattach clears it.
std::shared_ptr<QFScreen> DebugModalNode::isOpen;

void NewGameMenuNode::Attach(const std::shared_ptr<QFScreen>& screen, const std::any&) {
  AttachModalWithCallback(GetResourceSlug(kModalResource), screen);
}

std::optional<NodeResources> NewGameMenuNode::GetResourcePaths() { return OneModal(*this, kModalResource); }

void SettingsMenuNode::Attach(const std::shared_ptr<QFScreen>& screen, const std::any&) {
  AttachModalWithCallback(GetResourceSlug(kModalResource), screen);
}

std::optional<NodeResources> SettingsMenuNode::GetResourcePaths() { return OneModal(*this, kModalResource); }

bool DebugModalNode::IsValid(const std::any&) { return platform::Application::IsDebugBuild(); }

void DebugModalNode::Attach(const std::shared_ptr<QFScreen>& screen, const std::any&) {
  AttachModalWithCallback(GetResourceSlug(kModalResource), screen);
  isOpen = screen;
}

void DebugModalNode::Deattach(const std::shared_ptr<QFScreen>&, const std::any&) { isOpen = nullptr; }

}  // namespace Quenfold::Navigation
