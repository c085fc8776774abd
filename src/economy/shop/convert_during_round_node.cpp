/*
 * Attaches ConvertDuringRoundModal to its screen and declares the modal's template as a required
 * resource.
 */
#include "economy/shop/convert_during_round_node.h"

#include "economy/shop/convert_during_round_modal.h"
#include "navigation/core/node_factory.h"

namespace Quenfold {

namespace {
// Static initialisation registers the node under its screen name.
const Navigation::NodeRegistration<ConvertDuringRoundNode> convertDuringRoundNodeRegistration{ConvertDuringRoundNode::kScreenName};
}  // namespace

void ConvertDuringRoundNode::Attach(const std::shared_ptr<QFScreen>& screen, const std::any& /*args*/) {
  AttachModalWithCallback(GetResourceSlug(ConvertDuringRoundModal::kResourceSlug), screen);
}

// Uses the same slug as Attach, so the resource declared is the one attached.
std::optional<NodeResources> ConvertDuringRoundNode::GetResourcePaths() {
  return NodeResources({ResourceOptions(GetResourceSlug(ConvertDuringRoundModal::kResourceSlug), ResourceType::Required, 1, true)});
}

std::string ConvertDuringRoundNode::GetFeatureSlug() { return ConvertDuringRoundModal::kFeatureSlug; }

}  // namespace Quenfold
