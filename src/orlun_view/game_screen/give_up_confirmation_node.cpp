/*
 * Opens the give-up question as a modal, refusing while no round has started, and names the one
 * required resource that Attach then shows.
 */
#include "orlun_view/game_screen/give_up_confirmation_node.h"

#include "navigation/core/node_factory.h"
#include "orlun_view/game_screen/give_up_confirmation_modal.h"
#include "round/game/game_klondike_base.h"

namespace Quenfold {

namespace {
const Navigation::NodeRegistration<GiveUpConfirmationNode> registration{GiveUpConfirmationNode::kScreenName};
}  // namespace

bool GiveUpConfirmationNode::IsValid(const std::any& /*args*/) {
  // Nothing to give up between rounds.
  GameKlondikeBase* driver = GameKlondikeBase::Instance();
  // The null test must come first: before a game driver exists there is no phase to read, and the
  // screen is refused just as it is between rounds.
  return driver != nullptr && RoundPhases::IsStarted(driver->Phase());
}

void GiveUpConfirmationNode::Attach(const std::shared_ptr<QFScreen>& screen, const std::any& /*args*/) {
  AttachModalWithCallback(GetResourceSlug(GiveUpConfirmationModal::kResourceSlug), screen);
}

std::optional<NodeResources> GiveUpConfirmationNode::GetResourcePaths() {
  return NodeResources({ResourceOptions(GetResourceSlug(GiveUpConfirmationModal::kResourceSlug), ResourceType::Required, 1)});
}

std::string GiveUpConfirmationNode::GetFeatureSlug() { return GiveUpConfirmationModal::kFeatureSlug; }

}  // namespace Quenfold
