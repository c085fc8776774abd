#include "orlun_view/orlun_screen/orlun_node.h"

#include "core/bus/event_bus.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/core/node_factory.h"
#include "orlun/orlun_channel.h"
#include "orlun_view/orlun_screen/orlun_modal.h"
#include "round/iend_game_result.h"

namespace Quenfold {

namespace {
const Navigation::NodeRegistration<OrlunNode> registration{OrlunNode::kScreenName};
}  // namespace

std::string OrlunNode::GetFeatureSlug() { return OrlunModal::kFeatureSlug; }

void OrlunNode::Attach(const std::shared_ptr<QFScreen>& screen, const std::any& /*args*/) {
  AttachModalWithCallback(GetResourceSlug(OrlunModal::kResourceSlug), screen);
  eventBus->AddListener<OrlunChannel::OrlunCourtainEndGameAnimationFinished>(
      this, [this](OrlunChannel::OrlunCourtainEndGameAnimationFinished& e) {
        const bool lost = e.gameResult != nullptr && e.gameResult->IsAnyLose();
        if (lost || e.isHOFReset) eventBus->Publish(NavigationChannel::Close(this->screen()));
      });
}

void OrlunNode::Deattach(const std::shared_ptr<QFScreen>& /*screen*/, const std::any& /*args*/) {
  eventBus->RemoveAllListeners(this);
}

}  // namespace Quenfold
