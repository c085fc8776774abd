#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "core/bus/game_event.h"
#include "navigation/core/qf_screen.h"

namespace Quenfold {

// Requests to the navigation manager and its two notices, all on the master bus. The bus
// delivers a message to the subscribers of the type it was published as, so the notices
// (AutoOpen, AutoClose) never reach the handlers of their bases.
struct NavigationChannel : GameEvent {
  std::string channelName = "NavChannel";

  struct Open;
  struct AutoOpen;
  struct Continue;
  struct Close;
  struct AutoClose;
  struct SaveData;
  struct GetData;
  struct ResetStack;
  struct CloseTransitionsAndResetStack;
  struct DebugFullNavStack;
};

// Open a screen. The callback hears whether the request was taken.
struct NavigationChannel::Open : NavigationChannel {
  using OpenNodeCallback = std::function<void(bool result)>;

  explicit Open(std::shared_ptr<QFScreen> openScreen, std::any arguments = {}, OpenNodeCallback onResult = nullptr)
      : screen(std::move(openScreen)), args(std::move(arguments)), callback(std::move(onResult)) {}

  std::string functionName = "Open";
  std::shared_ptr<QFScreen> screen;
  std::any args;
  OpenNodeCallback callback;
};

// A screen's node was attached.
struct NavigationChannel::AutoOpen : NavigationChannel::Open {
  explicit AutoOpen(std::shared_ptr<QFScreen> openScreen, std::any arguments = {})
      : Open(std::move(openScreen), std::move(arguments)) {}

  std::string functionName = "AutoOpen";
};

// Queue the screen right after the running position of the nearest meta-screen.
struct NavigationChannel::Continue : NavigationChannel {
  explicit Continue(std::shared_ptr<QFScreen> continueScreen, std::any arguments = {})
      : screen(std::move(continueScreen)), args(std::move(arguments)) {}

  std::string functionName = "Continue";
  std::shared_ptr<QFScreen> screen;
  std::any args;
};

// Close the sender's screen.
struct NavigationChannel::Close : NavigationChannel {
  explicit Close(std::shared_ptr<QFScreen> closing, std::any arguments = {})
      : sender(std::move(closing)), args(std::move(arguments)) {}

  std::shared_ptr<QFScreen> sender;
  std::any args;
};

// A screen's node was detached.
struct NavigationChannel::AutoClose : NavigationChannel::Close {
  using Close::Close;
};

// Neither is implemented; the manager fails both.
struct NavigationChannel::SaveData : NavigationChannel {
  SaveData(std::any dataKey, std::any dataValue) : key(std::move(dataKey)), value(std::move(dataValue)) {}

  std::string functionName = "SaveData";
  std::any key;
  std::any value;
};

struct NavigationChannel::GetData : NavigationChannel {
  using DataCallback = std::function<void(const std::any& value)>;

  GetData(std::any dataKey, DataCallback onValue) : key(std::move(dataKey)), callback(std::move(onValue)) {}

  std::string functionName = "GetData";
  std::any key;
  DataCallback callback;
};

// Close everything above the nearest root screen; the arguments reach the root node's resume.
struct NavigationChannel::ResetStack : NavigationChannel {
  ResetStack() = default;
  explicit ResetStack(std::any arguments) : args_(std::move(arguments)) {}

  const std::any& args() const { return args_; }
  void SetArgs(std::any arguments) { args_ = std::move(arguments); }

  std::string functionName = "ResetStack";

 private:
  std::any args_;
};

// Heard only by the node transitions, which finish the running one and then reset the stack.
struct NavigationChannel::CloseTransitionsAndResetStack : NavigationChannel::ResetStack {
  CloseTransitionsAndResetStack() = default;
};

struct NavigationChannel::DebugFullNavStack : NavigationChannel {
  explicit DebugFullNavStack(std::string stack) : fullNavStackAsString(std::move(stack)) {}

  std::string fullNavStackAsString;
};

}  // namespace Quenfold
