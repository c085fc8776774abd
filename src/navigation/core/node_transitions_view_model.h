#pragma once

#include <any>
#include <functional>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/base/qf_behaviour.h"
#include "core/util/buffer.h"
#include "navigation/core/node_transition_list.h"
#include "navigation/core/screen_type.h"
#include "platform/frame/routine.h"

namespace Quenfold {
class QFScreen;
}

namespace Quenfold::Modals {
class Modal;
class ModalViewModel;
}  // namespace Quenfold::Modals

namespace Quenfold::Navigation {

class Node;
class NodeTransition;

// Decides how a node's modal enters and leaves once the manager attached or detached the node.
// Most enter and leave at once; a node that starts a registered transition waits a frame for its
// partner, and the two modals are then sequenced. Also works out the modal in front and
// announces it.
class NodeTransitionsViewModel : public QFBehaviour {
 public:
  enum class NodeStatus : std::int32_t { Attached = 0, Detached = 1 };
  static constexpr int kBufferCapacity = 20;
  static constexpr const char* kCrashTab = "transitions";

  NodeTransitionsViewModel();
  ~NodeTransitionsViewModel() override;

  // Raises "Wait for instance init!" before the component has started.
  static NodeTransitionsViewModel& Instance();
  static NodeTransitionsViewModel* InstanceOrNull() { return _instance; }

  using TransitionFactory = std::function<std::shared_ptr<NodeTransition>()>;
  // A later feature hands over its own transition for a pair of node types; it takes the place of
  // the plain one of the same pair when a view model starts.
  static void AddTransitionFactory(TransitionFactory factory);

  void RegisterNode(const std::string& screenName, Node* node);
  Node* GetTopNode() const { return topModal; }
  Modals::Modal* GetTopModal() const;
  Modals::ModalViewModel* GetTopModalView() const;
  void AddCallbackToCurrentTransition(std::function<void()> callback);
  void ForceClear();
  void HideAllModalsBeforeTransition(const NodeTransition& t);
  void ShowAllModalsAfterTransition(const NodeTransition& t);
  std::string DumpStack() const;

  const NodeTransitionList& database() const { return database_; }
  const NodeTransition* CurrentRunningTransition() const { return currentRunningTransition.get(); }
  int framesToWait = 1;

 protected:
  void Start() override;
  void Update() override;

 private:
  using WaitingList = std::vector<std::pair<Node*, int>>;

  void NodeEnter(Node* node, std::function<void()> callback, bool skipEnterAnimation);
  void NodeExit(Node* node, std::function<void()> callback, bool skipExitAnimation);
  void FindTopModal();
  void AtAutoOpen(const std::shared_ptr<QFScreen>& screen);
  void AtAutoClose(const std::shared_ptr<QFScreen>& sender);
  void SearchForTransitionsInWaitingLists();
  bool NothingWaits() const;
  std::shared_ptr<NodeTransition> SearchTransitionInToWaiting(Node* from);
  void ClearWaitingLists(bool force);
  void RunOneTransition(std::shared_ptr<NodeTransition> t);
  void LogStack() const;
  platform::Routine ResetAfterFrame(std::any args);
  NodeStatus StatusOf(Node* node) const;
  void ShowOrHideOthers(const NodeTransition& t, bool show);

  std::map<ScreenType, std::vector<Node*>> modalsOrderOnScene;
  Node* topModal = nullptr;
  std::map<std::string, Node*, std::less<>> nodeList;
  // Screens whose nodes show no modal (the application's root): they have no transitions to run.
  std::set<std::string, std::less<>> screensWithoutModal;
  std::map<Node*, NodeStatus> nodeStatus;
  NodeTransitionList database_;
  WaitingList fromWaitingList;
  WaitingList toWaitingList;
  NodeTransitionList transitionQueue;
  std::shared_ptr<NodeTransition> currentRunningTransition;
  Buffer<std::string> lastAttachedModals{kBufferCapacity};
  Buffer<std::string> lastDettachedModals{kBufferCapacity};
  // Node registration order, which DumpStack follows.
  std::vector<Node*> registered;

  static NodeTransitionsViewModel* _instance;
  static std::vector<TransitionFactory>& Factories();
};

}  // namespace Quenfold::Navigation
