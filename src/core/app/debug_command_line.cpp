#include "core/app/debug_command_line.h"

#include <exception>
#include <optional>
#include <utility>

#include "core/bus/debug_channel.h"
#include "core/bus/event_bus.h"
#include "core/modules/qf_module_channel.h"
#include "core/util/logger.h"
#include "platform/scene/engine.h"

namespace Quenfold {

DebugCommandLine::Request DebugCommandLine::Parse(std::string_view argument) {
  Request request;
  const std::size_t equals = argument.find('=');
  if (equals == std::string_view::npos) {
    request.path = NormalizePath(argument);
  } else {
    request.path = NormalizePath(argument.substr(0, equals));
    request.param = std::string(argument.substr(equals + 1));
  }
  return request;
}

std::string DebugCommandLine::NormalizePath(std::string_view path) {
  std::string joined;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    if (end > start) {
      if (!joined.empty()) joined += '/';
      joined.append(path.substr(start, end - start));
    }
    start = end + 1;
  }
  return joined;
}

DebugCommandLine::DebugCommandLine(std::vector<Request> requests, IEventBus& bus) : bus_(bus) {
  for (Request& request : requests) {
    if (!request.path.empty()) pending_.push_back({std::move(request)});
  }
  bus_.AddListener<DebugChannel::AddDebugFunction>(this, [this](DebugChannel::AddDebugFunction& e) {
    if (Command* known = KnownRegistration(e.name)) {
      known->action = e.function;
      known->actionWithParam = e.functionWithParam;
      known->defaultParam.clear();
      return;
    }
    tree_.Add(e.name, e.function);
    AtRegistered({NormalizePath(e.name), e.function, e.functionWithParam, {}});
  });
  bus_.AddListener<DebugChannel::AddDebugFunctionWithParam>(this, [this](DebugChannel::AddDebugFunctionWithParam& e) {
    if (Command* known = KnownRegistration(e.name)) {
      known->action = nullptr;
      known->actionWithParam = e.functionWithParam;
      known->defaultParam = e.defaultParamvalue;
      return;
    }
    tree_.Add(e.name, e.functionWithParam, e.defaultParamvalue);
    AtRegistered({NormalizePath(e.name), nullptr, e.functionWithParam, e.defaultParamvalue});
  });
  bus_.AddListener<QFModuleChannel::ModulesLoadFinished>(this, [this](QFModuleChannel::ModulesLoadFinished&) {
    if (!loaded_) RunAll();
  });
}

DebugCommandLine::~DebugCommandLine() { RemoveListenersFromAllBuses(); }

std::vector<std::string> DebugCommandLine::Ran() const {
  std::vector<std::string> paths;
  for (const Pending& pending : pending_) {
    if (pending.ran) paths.push_back(pending.request.path);
  }
  return paths;
}

std::vector<std::string> DebugCommandLine::NeverRun() const {
  std::vector<std::string> paths;
  for (const Pending& pending : pending_) {
    if (!pending.ran) paths.push_back(pending.request.path);
  }
  return paths;
}

DebugCommandLine::Section DebugCommandLine::DeepestSection(const std::string& path) const {
  // The menu's own tree when the game shows one, else the paths as registered here.
  const Debug::DebugMenuTree* menu = Debug::ShownMenuTree();
  const Debug::DebugMenuTree& tree = menu != nullptr ? *menu : tree_;
  const Debug::DebugMenuTreeNode* deepest = nullptr;
  tree.Find(path, &deepest);
  Section section;
  std::vector<std::string> names;
  for (const Debug::DebugMenuTreeNode* node = deepest; node != nullptr && node != &tree.Root(); node = node->parent) {
    names.insert(names.begin(), node->name);
  }
  for (const std::string& name : names) section.path += (section.path.empty() ? "" : "/") + name;
  if (const auto* children = deepest != nullptr ? deepest->GetChildren() : nullptr) {
    for (const auto& child : *children) {
      std::string entry = section.path.empty() ? child->name : section.path + "/" + child->name;
      if (child->GetChildren() != nullptr && !child->GetChildren()->empty()) entry += "/";
      section.entries.push_back(std::move(entry));
    }
  }
  return section;
}

namespace {

// The path as NormalizePath gives it back: no empty sections, so no leading, trailing or double "/".
bool IsNormalCommandPath(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.back() == '/') return false;
  return path.find("//") == std::string_view::npos;
}

}  // namespace

// A screen registers the same commands at every opening: a path the tree and the list hold
// already only has its command replaced in place. One this registration is to run goes the
// whole way.
DebugCommandLine::Command* DebugCommandLine::KnownRegistration(std::string_view name) {
  if (!IsNormalCommandPath(name)) return nullptr;
  const auto at = commandAt_.find(name);
  if (at == commandAt_.end()) return nullptr;
  if (loaded_ && !runsAfterMessage_) {
    for (const Pending& pending : pending_) {
      if (pending.request.path == name) return nullptr;
    }
  }
  return &commands_[at->second];
}

bool DebugCommandLine::InMenu(const std::string& path) const {
  const Debug::DebugMenuTree* menu = Debug::ShownMenuTree();
  return menu == nullptr || menu->Find(path) != nullptr;
}

void DebugCommandLine::AtRegistered(Command command) {
  if (command.path.empty()) return;
  bool wanted = false;
  if (loaded_ && !runsAfterMessage_) {
    for (const Pending& pending : pending_) wanted = wanted || pending.request.path == command.path;
  }
  // Run from a copy of its own: a command that runs may register others, or itself again.
  std::optional<Command> toRun;
  if (wanted) toRun = command;
  // A later registration of a path replaces the earlier one, as in the menu.
  const auto [at, added] = commandAt_.try_emplace(command.path, commands_.size());
  if (added) {
    commands_.push_back(std::move(command));
  } else {
    commands_[at->second] = std::move(command);
  }
  if (!toRun) return;
  for (std::size_t p = 0; p < pending_.size(); ++p) {
    if (pending_[p].request.path == toRun->path) Run(pending_[p], *toRun);
  }
}

std::optional<DebugCommandLine::Command> DebugCommandLine::Latest(const std::string& path) const {
  const auto at = commandAt_.find(path);
  if (at == commandAt_.end()) return std::nullopt;
  return commands_[at->second];
}

void DebugCommandLine::RunAll() {
  // Each runs once, with its latest registration, also when it arrives while others run; by
  // index and by copy, since a command may register others.
  for (bool ranOne = true; ranOne;) {
    ranOne = false;
    for (std::size_t p = 0; p < pending_.size() && !ranOne; ++p) {
      if (pending_[p].ran) continue;
      if (std::optional<Command> command = Latest(pending_[p].request.path)) {
        Run(pending_[p], std::move(*command));
        ranOne = true;
      }
    }
  }
  loaded_ = true;
}

void DebugCommandLine::RunAgain() {
  if (!loaded_) return;
  for (std::size_t p = 0; p < pending_.size(); ++p) {
    if (std::optional<Command> command = Latest(pending_[p].request.path)) Run(pending_[p], std::move(*command));
  }
}

void DebugCommandLine::PostRunAgain() {
  // After the frame's other listeners of the message have set the round up.
  platform::Engine* engine = platform::Engine::CurrentOrNull();
  if (!engine) return;
  engine->Dispatcher().Post([alive = alive_.Watch(), this] {
    if (platform::IsAlive(alive)) RunAgain();
  });
}

void DebugCommandLine::Run(Pending& pending, Command command) {
  pending.ran = true;
  if (onRun) onRun(command.path);
  // A failing command is a fault of that command, not of the run.
  try {
    if (command.actionWithParam) {
      command.actionWithParam(pending.request.param.value_or(command.defaultParam));
    } else if (command.action) {
      command.action();
    }
  } catch (const std::exception& e) {
    Logger::Error("Debug command \"" + command.path + "\" failed: " + e.what());
  }
}

}  // namespace Quenfold
