#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/bus/event_bus.h"
#include "core/bus/listener_owner.h"
#include "core/debug/debug_menu_tree.h"
#include "platform/base/liveness.h"

namespace Quenfold {

class IEventBus;

// Runs the debug commands named on the command line ("--debug PATH", or "PATH=TEXT" for a
// command that takes text), so a headless run can be driven without the debug menu. Each runs
// once the modules have loaded, or as soon as it is registered when that comes later; a command
// registered again (a new game screen's commands) runs again, so it keeps acting round after
// round. With a message to run again after (a round start), a command registered after the
// load waits for that message instead: a game screen registers its commands before its round
// starts, so they run once a round, when the round is there.
class DebugCommandLine : public ListenerOwner {
 public:
  struct Request {
    std::string path;
    std::optional<std::string> param;
  };

  // "PATH" or "PATH=TEXT"; the path is compared with its empty sections dropped, as the menu does.
  static Request Parse(std::string_view argument);
  // The path's sections joined by "/", without empty ones.
  static std::string NormalizePath(std::string_view path);

  explicit DebugCommandLine(std::vector<Request> requests, IEventBus& bus);
  ~DebugCommandLine();
  DebugCommandLine(const DebugCommandLine&) = delete;
  DebugCommandLine& operator=(const DebugCommandLine&) = delete;

  // One frame after every message M (a round start), the requested commands run again, so those
  // that act on a running round reach each new one.
  template <BusMessage M>
  void RunAgainAfter() {
    runsAfterMessage_ = true;
    bus_.AddListener<M>(this, [this](M&) { PostRunAgain(); });
  }
  // Every requested command that is registered runs now, with its latest registration.
  void RunAgain();

  // Called with each command path right before it runs.
  std::function<void(const std::string& path)> onRun;
  // The requested paths that have not run yet.
  std::vector<std::string> NeverRun() const;
  // Some feature registered the command (normalized path).
  bool IsRegistered(const std::string& path) const { return Latest(path).has_value(); }
  // The entries of the deepest section the path reaches in the menu's tree, as full paths (a
  // section's with a trailing "/"), and that section's path ("" for the top).
  struct Section {
    std::string path;
    std::vector<std::string> entries;
  };
  Section DeepestSection(const std::string& path) const;
  // The game's debug menu holds the path (true when there is no menu).
  bool InMenu(const std::string& path) const;
  // The requested paths that ran.
  std::vector<std::string> Ran() const;

 private:
  struct Command {
    std::string path;
    std::function<void()> action;
    std::function<void(const std::string&)> actionWithParam;
    std::string defaultParam;
  };
  struct Pending {
    Request request;
    bool ran = false;
  };

  // The command registered under this path before, when a new registration only replaces it.
  Command* KnownRegistration(std::string_view name);
  void AtRegistered(Command command);
  std::optional<Command> Latest(const std::string& path) const;
  void RunAll();
  void PostRunAgain();
  void Run(Pending& pending, Command command);

  IEventBus& bus_;
  std::vector<Pending> pending_;
  // The paths as the menu shows them. What runs is each path's latest registration: a section's
  // command registered again by a new round must not run the gone round's callback.
  Debug::DebugMenuTree tree_;
  std::vector<Command> commands_;
  // Where each path's command is in commands_: a game screen registers many every round.
  struct PathHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view path) const { return std::hash<std::string_view>{}(path); }
  };
  std::unordered_map<std::string, std::size_t, PathHash, std::equal_to<>> commandAt_;
  bool loaded_ = false;
  bool runsAfterMessage_ = false;
  platform::Liveness alive_;
};

}  // namespace Quenfold
