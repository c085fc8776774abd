/*
 * Attaches the extended menu and its settings as modals, and lists the language selector pieces
 * that the settings need.
 */
#include "navigation/nodes/extended_menu_nodes.h"

namespace Quenfold::Navigation {

void ExtendedMenuNode::Attach(const std::shared_ptr<QFScreen>& screen, const std::any& /*args*/) {
  AttachModalWithCallback(GetResourceSlug(kModalResource), screen);
}

void ExtendedSettingsNode::Attach(const std::shared_ptr<QFScreen>& screen, const std::any& /*args*/) {
  AttachModalWithCallback(GetResourceSlug(kModalResource, kSkin), screen);
}

// Asks the pool for one toggle but ten buttons; both names must match resources of the
// LanguageSelector feature.
std::optional<NodeResources> ExtendedSettingsNode::GetResourcePaths() {
  const char* selector = "LanguageSelector";
  return NodeResources({
      ResourceOptions(FeatureSkinElementSlugs(selector, "language_selector_toggle", std::nullopt), ResourceType::Pooled, 1, true),
      ResourceOptions(FeatureSkinElementSlugs(selector, "language_selector_button", std::nullopt), ResourceType::Pooled, 10, true),
  });
}

}  // namespace Quenfold::Navigation
