/*
 * Finds the elements two modals share and animates them while one node gives way to the other.
 * StartExitAnimation collects the tagged elements of both views into two handle lists and passes
 * each pair with equal ids to a virtual hook. StartEnterAnimation walks the same lists again, so
 * it relies on the exit having run first. The base hooks do nothing; the start-to-game transition
 * flies the leaving element to its partner's place and then swaps the two.
 */
#include "navigation/core/node_transition.h"

#include <exception>
#include <typeinfo>
#include <utility>

#include "core/util/logger.h"
#include "core/util/type_name.h"
#include "navigation/core/modal_view_model.h"
#include "navigation/core/node.h"
#include "navigation/core/node_transition_common_element.h"
#include "platform/animation/transform_tweens.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/canvas.h"

namespace Quenfold::Navigation {

namespace {

using Elements = std::vector<platform::Handle<NodeTransitionCommonElement>>;

// Handles are kept instead of raw pointers because the lists are read again at the enter
// animation, when an element may be gone and Get gives null.
Elements TaggedElements(const Modals::ModalViewModel& view) {
  Elements found;
  for (NodeTransitionCommonElement* element :
       view.GetSceneObject()->GetComponentsInChildren<NodeTransitionCommonElement>(true)) {
    found.emplace_back(element);
  }
  return found;
}

// Calls `each` for every pair of live, enabled elements with equal ids.
template <class Each>
void ForEachPair(const Elements& exits, const Elements& enters, const std::string& label, bool logMissing, Each each) {
  // Every exit element meets every enter element, so an id tagged once on the leaving side and
  // twice on the entering side gives two calls. A missing element is logged per pair: one gone
  // exit element against three enter elements gives three lines.
  for (const auto& exitHandle : exits) {
    for (const auto& enterHandle : enters) {
      NodeTransitionCommonElement* exit = exitHandle.Get();
      NodeTransitionCommonElement* enter = enterHandle.Get();
      if (exit == nullptr || enter == nullptr) {
        if (logMissing) Logger::Error("StartExitAnimation null on " + label);
        continue;
      }
      if (exit->Enabled() && enter->Enabled() && exit->commonId == enter->commonId) each(exit, enter);
    }
  }
}

}  // namespace

NodeTransition::NodeTransition(std::string fromType, std::string toType, bool hideToWhileFromExits, bool showBothAtFound)
    : fromNodeType(std::move(fromType)),
      toNodeType(std::move(toType)),
      hideToModalWhileFromExits(hideToWhileFromExits),
      showBothModalsAtFoundTransitions(showBothAtFound) {}

std::string NodeTransition::ClassNameOf(const Node& node) { return ShortTypeName(typeid(node)); }

// Class names are compared whole, so a node of a derived class does not match a transition
// registered for its base.
bool NodeTransition::Equals(const Node* from, const Node* to) const {
  return from != nullptr && to != nullptr && ClassNameOf(*from) == fromNodeType && ClassNameOf(*to) == toNodeType;
}

// Built from the same two names that Equals compares, so equal transitions hash alike. The factor
// makes the order of the names count.
std::size_t NodeTransition::Hash() const {
  return std::hash<std::string>{}(fromNodeType) * 31u + std::hash<std::string>{}(toNodeType);
}

std::string NodeTransition::ToString() const { return "[NodeTransitionList]" + fromNodeType + " to " + toNodeType; }

// Both nodes must be set and still have their modal views, since the elements are searched there.
// If one is missing, the call logs it and starts nothing.
void NodeTransition::StartExitAnimation() {
  if (fromNode == nullptr) return Logger::Error("StartExitAnimation fromNode is null");
  if (fromNode->modalView() == nullptr) return Logger::Error("StartExitAnimation fromNode.modalView is null");
  if (toNode == nullptr) return Logger::Error("StartExitAnimation toNode is null");
  if (toNode->modalView() == nullptr) return Logger::Error("StartExitAnimation toNode.modalView is null");
  // Collected anew on each run, because one transition object serves many runs and the views can
  // differ.
  exitCommonElements = TaggedElements(*fromNode->modalView());
  enterCommonElements = TaggedElements(*toNode->modalView());
  ForEachPair(exitCommonElements, enterCommonElements, ToString(), true,
              [this](NodeTransitionCommonElement* exit, NodeTransitionCommonElement* enter) {
                StartExitAnimationElement(exit, enter);
              });
}

// Missing elements are skipped without a log line here, as the leaving node has finished its exit
// by now and may have taken its elements along.
void NodeTransition::StartEnterAnimation() {
  ForEachPair(exitCommonElements, enterCommonElements, ToString(), false,
              [this](NodeTransitionCommonElement* exit, NodeTransitionCommonElement* enter) {
                StartEnterAnimationElement(exit, enter);
              });
}

const char* StatusName(NodeTransition::Status status) {
  switch (status) {
    case NodeTransition::Status::None: return "None";
    case NodeTransition::Status::NodeFromStarted: return "NodeFromStarted";
    case NodeTransition::Status::NodeFromFinished: return "NodeFromFinished";
    case NodeTransition::Status::NodeToStarted: return "NodeToStarted";
    case NodeTransition::Status::NodeToFinished: return "NodeToFinished";
  }
  return "None";
}

// The entering modal is not hidden and both are shown, because the flight ends at an element of
// the entering modal.
NodeTransitionStartToGame::NodeTransitionStartToGame(std::string fromType, std::string toType)
    : NodeTransition(std::move(fromType), std::move(toType), false, true) {}

void NodeTransitionStartToGame::StartExitAnimationElement(NodeTransitionCommonElement* fromElement,
                                                          NodeTransitionCommonElement* toElement) {
  platform::SceneObject* travelling = fromElement->GetSceneObject();
  // Moved under the entering element's canvas, the flying element no longer hangs below the
  // leaving modal, whose exit starts right after. Without a canvas it flies from where it is.
  if (auto* canvas = toElement->GetSceneObject()->GetComponentInParent<platform::Canvas>()) {
    travelling->SetParent(canvas->GetSceneObject(), true);
  }
  platform::Handle<NodeTransitionCommonElement> from = fromElement;
  platform::Handle<NodeTransitionCommonElement> to = toElement;
  // The goal is read once, as the sequence is built; if the entering element moves during the
  // flight, the goal does not follow. The callback holds handles because a second passes before it
  // runs.
  platform::TweenSystem::Current()
      .CreateSequence()
      .Append(platform::MoveTo(travelling->GetTransform(), toElement->GetSceneObject()->GetTransform().Position(),
                               kFlightSeconds))
      .AppendCallback([from, to] { Release(from, to); })
      .SetTarget(travelling);
}

void NodeTransitionStartToGame::Release(platform::Handle<NodeTransitionCommonElement> fromElement,
                                        platform::Handle<NodeTransitionCommonElement> toElement) {
  // Each side is checked by itself, so a lost leaving element does not keep the entering one from
  // being shown. Exceptions are logged here and do not reach the tween system that runs the
  // callback.
  try {
    // The element has arrived; the entering modal's own copy takes over from here.
    if (NodeTransitionCommonElement* from = fromElement.Get()) {
      from->GetSceneObject()->SetActive(false);
    } else {
      Logger::Warn("NodeTransitionStartToGame fromElement is null");
    }
    if (NodeTransitionCommonElement* to = toElement.Get()) {
      to->GetSceneObject()->SetActive(true);
    } else {
      Logger::Warn("NodeTransitionStartToGame toElement is null");
    }
  } catch (const std::exception& error) {
    Logger::Error(error.what());
  }
}

}  // namespace Quenfold::Navigation
