#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "core/bus/game_event.h"

namespace Quenfold {

namespace Navigation {
class Node;
}

// Messages the bus keeps after delivery and replays to every later subscriber of their type,
// oldest first. They must be published from a std::shared_ptr: the bus keeps the object itself.
struct StickyChannel : GameEvent, std::enable_shared_from_this<StickyChannel> {
  static constexpr std::int8_t kDefaultBufferLength = 50;

  // How many messages of this type the bus keeps. Read from the first message kept after the
  // type's buffer was (re)created.
  virtual std::int8_t GetStickyBufferLength() const { return kDefaultBufferLength; }

  StickyChannel* AsStickyChannel() noexcept override { return this; }

  std::string channelName = "StickyChannel";

  template <class T>
  struct ProviderRequestAsync;
  struct RegisterNode;
  struct SplashWaitForLoad;
  struct SplashFinishedLoading;
  struct NotifyEditorUIOfCompletedTask;
  struct ExampleSticky;
};

// A provider of type T announces itself; only the latest announcement is kept.
template <class T>
struct StickyChannel::ProviderRequestAsync : StickyChannel {
  explicit ProviderRequestAsync(T* instance) : instance_(instance) {}

  T* Instance() const { return instance_; }
  void SetInstance(T* instance) { instance_ = instance; }

  std::int8_t GetStickyBufferLength() const override { return 1; }

 private:
  T* instance_;
};

// A screen flow registers the navigation node of one screen; a meta-screen without a node of its
// own registers none. The flow owns the node.
struct StickyChannel::RegisterNode : StickyChannel {
  RegisterNode(std::string screenName, Navigation::Node* node) : screenName(std::move(screenName)), node(node) {}
  std::string screenName;
  Navigation::Node* node;
};

// A start-up component asks the splash screen to wait for it.
struct StickyChannel::SplashWaitForLoad : StickyChannel {
  explicit SplashWaitForLoad(std::string objectName) : objectName(std::move(objectName)) {}
  std::string objectName;
};

// That component has finished.
struct StickyChannel::SplashFinishedLoading : StickyChannel {
  explicit SplashFinishedLoading(std::string objectName) : objectName(std::move(objectName)) {}
  std::string objectName;
};

struct StickyChannel::NotifyEditorUIOfCompletedTask : StickyChannel {};
struct StickyChannel::ExampleSticky : StickyChannel {};

}  // namespace Quenfold
