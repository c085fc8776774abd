#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/base/qf_model.h"
#include "platform/scene/handle.h"

namespace Quenfold::Navigation {

class Node;
class NodeTransitionCommonElement;

// One sequenced change between two node types (class names without namespace): how the two
// modals show while it runs and what their shared elements do. One object per registered
// transition, reused every time it runs.
class NodeTransition : public QFModel {
 public:
  enum class Status : std::int32_t { None = 0, NodeFromStarted = 1, NodeFromFinished = 2, NodeToStarted = 3, NodeToFinished = 4 };

  NodeTransition(std::string fromType, std::string toType, bool hideToWhileFromExits = true,
                 bool showBothAtFound = false);
  ~NodeTransition() override = default;

  bool Equals(const NodeTransition& other) const {
    return fromNodeType == other.fromNodeType && toNodeType == other.toNodeType;
  }
  // Whether the two nodes' class names are this transition's pair.
  bool Equals(const Node* from, const Node* to) const;
  std::size_t Hash() const;
  std::string ToString() const;

  virtual void StartExitAnimation();
  virtual void StartEnterAnimation();

  static std::string ClassNameOf(const Node& node);

  std::string fromNodeType;
  std::string toNodeType;
  Node* fromNode = nullptr;
  Node* toNode = nullptr;
  bool hideToModalWhileFromExits = true;
  bool showBothModalsAtFoundTransitions = false;
  std::vector<platform::Handle<NodeTransitionCommonElement>> exitCommonElements;
  std::vector<platform::Handle<NodeTransitionCommonElement>> enterCommonElements;
  Status status = Status::None;
  std::function<void()> callback;

 protected:
  virtual void StartExitAnimationElement(NodeTransitionCommonElement* /*fromElement*/,
                                         NodeTransitionCommonElement* /*toElement*/) {}
  virtual void StartEnterAnimationElement(NodeTransitionCommonElement* /*fromElement*/,
                                          NodeTransitionCommonElement* /*toElement*/) {}
};

const char* StatusName(NodeTransition::Status status);

// From the round-start ribbon to a round screen: both modals show at once and the shared
// elements of the ribbon fly to their places on the round screen.
class NodeTransitionStartToGame : public NodeTransition {
 public:
  static constexpr float kFlightSeconds = 1.0f;
  NodeTransitionStartToGame(std::string fromType, std::string toType);

 protected:
  void StartExitAnimationElement(NodeTransitionCommonElement* fromElement, NodeTransitionCommonElement* toElement) override;

 private:
  static void Release(platform::Handle<NodeTransitionCommonElement> fromElement,
               platform::Handle<NodeTransitionCommonElement> toElement);
};

}  // namespace Quenfold::Navigation
