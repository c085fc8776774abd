#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "core/bus/listener_owner.h"
#include "core/util/buffer.h"
#include "navigation/core/iscreen_flow.h"
#include "navigation/core/nav_stack.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/core/screen_type.h"

namespace Quenfold {
class IEventBus;
class QFScreen;
}  // namespace Quenfold

namespace Quenfold::Navigation {

class Node;

// The app's navigation manager: the registered screen nodes, the stack of open screens and the
// variant's flow. Everything reaches it as NavigationChannel requests on the master bus and
// leaves as calls on nodes and the notices AutoOpen and AutoClose. Requests are handled at once
// and may nest: a node may navigate from inside Attach, Deattach, Resume or Pause.
class Manager : public ListenerOwner {
 public:
  using ScreenType = Navigation::ScreenType;
  static constexpr int kNodeHistory = 20;
  static constexpr const char* kCrashTab = "navigation";

  explicit Manager(std::shared_ptr<IScreenFlow> flow);
  ~Manager();
  Manager(const Manager&) = delete;
  Manager& operator=(const Manager&) = delete;

  // The first manager built; with none, one is built with the default flow and kept.
  static Manager& Instance();
  static Manager* InstanceOrNull();
  // The flow Instance() builds a manager with; the tournament flow registers itself.
  static void SetDefaultFlow(std::function<std::shared_ptr<IScreenFlow>()> makeFlow);

  // Lets the flow register its nodes; the starters call it once.
  void Setup();
  // A name registered once keeps its first node.
  void RegisterNode(const std::string& screenName, Node* node);

  void OpenNode(const std::shared_ptr<QFScreen>& screen, const std::any& args,
                const NavigationChannel::Open::OpenNodeCallback& callback);
  void ContinueNode(const std::shared_ptr<QFScreen>& screen, const std::any& args);
  void CloseNode(const std::shared_ptr<QFScreen>& closing, const std::any& args);
  void ForwardOnNavStack(const std::shared_ptr<QFScreen>& screen, const std::any& args);
  void AttachNode(const std::shared_ptr<QFScreen>& screen, const std::any& args);
  void DeattachNode(const std::shared_ptr<QFScreen>& screen, const std::any& args);
  void ResumeNode(const std::shared_ptr<QFScreen>& screen, const std::any& args);
  void PauseNode(const std::shared_ptr<QFScreen>& screen, const std::any& args);
  // Whether the top entry is that screen; the stack must not be empty.
  bool IsOnTop(const QFScreen& screen) const;
  static void StopPropagation(NavObject& navObject) { navObject.queueIndex = NavObject::kQueueEnded; }

  const NavStack& GetNavStack() const { return navStack; }
  // The registered node of the screen name (nullptr when none, or registered without one).
  Node* GetNode(const std::string& screenName) const;
  bool IsRegistered(const std::string& screenName) const;

  static void ResetForTests();

 private:
  void ResetStack(const std::any& args);
  void Record(const char* key, std::string value) const;

  IEventBus* bus;
  std::map<std::string, Node*, std::less<>> nodeList;
  NavStack navStack{this};
  std::shared_ptr<IScreenFlow> screenFlow;
  Buffer<std::string> lastAttachedNodes{kNodeHistory};
  Buffer<std::string> lastDettachedNodes{kNodeHistory};
};

}  // namespace Quenfold::Navigation
