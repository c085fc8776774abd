#include "navigation/core/node_transitions_view_model.h"

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/core/node.h"

namespace Quenfold::Navigation {

void NodeTransitionsViewModel::Start() {
  QFBehaviour::Start();
  eventBus->AddListener<StickyChannel::RegisterNode>(
      this, [this](StickyChannel::RegisterNode& e) { RegisterNode(e.screenName, e.node); });
  eventBus->AddListener<NavigationChannel::AutoOpen>(this, [this](NavigationChannel::AutoOpen& e) {
    if (e.screen == nullptr) return;
    auto it = nodeList.find(e.screen->name());
    if (it == nodeList.end()) return;
    it->second->ShowModal();
    it->second->AfterEnterAnimationFinished();
  });
  eventBus->AddListener<NavigationChannel::AutoClose>(this, [this](NavigationChannel::AutoClose& e) {
    if (e.sender == nullptr) return;
    auto it = nodeList.find(e.sender->name());
    if (it != nodeList.end()) it->second->AfterExitAnimationFinished();
  });
}

void NodeTransitionsViewModel::RegisterNode(const std::string& screenName, Node* node) {
  if (node != nullptr && node->hasModal) nodeList.try_emplace(screenName, node);
}

}  // namespace Quenfold::Navigation
