/*
 * Shows the modal of the hand-over into or out of a round; neither node keeps state of its own, so
 * their Deattach bodies are empty.
 */
#include "navigation/nodes/tournament_transition_nodes.h"

namespace Quenfold::Navigation {

void TournamentStartTransitionNode::Attach(const std::shared_ptr<QFScreen>& screen, const std::any& /*args*/) {
  AttachModalWithCallback(GetResourceSlug(kModalResource), screen);
}

void TournamentEndTransitionNode::Attach(const std::shared_ptr<QFScreen>& screen, const std::any& /*args*/) {
  AttachModalWithCallback(GetResourceSlug(kModalResource), screen);
}

}  // namespace Quenfold::Navigation
