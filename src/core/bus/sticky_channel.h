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
class StickyChannel : public GameEvent, public std::enable_shared_from_this<StickyChannel> {
 public:
  static constexpr std::int8_t kDefaultBufferLength = 50;

  // How many messages of this type the bus keeps. Read from the first message kept after the
  // type's buffer was (re)created.
  virtual std::int8_t GetStickyBufferLength() const { return kDefaultBufferLength; }

  StickyChannel* AsStickyChannel() noexcept override { return this; }

  std::string channelName = "StickyChannel";

  template <class T>
  class ProviderRequestAsync;
  class RegisterNode;
  class SplashWaitForLoad;
  class SplashFinishedLoading;
  class NotifyEditorUIOfCompletedTask;
  class ExampleSticky;
};

// A provider of type T announces itself; only the latest announcement is kept.
template <class T>
class StickyChannel::ProviderRequestAsync : public StickyChannel {
 public:
  explicit ProviderRequestAsync(T* instance) : instance_(instance) {}

  T* Instance() const { return instance_; }
  void SetInstance(T* instance) { instance_ = instance; }

  std::int8_t GetStickyBufferLength() const override { return 1; }

 private:
  T* instance_;
};

// A screen flow registers the navigation node of one screen; a meta-screen without a node of its
// own registers none. The flow owns the node.
class StickyChannel::RegisterNode : public StickyChannel {
 public:
  RegisterNode(std::string screenName, Navigation::Node* node) : screenName(std::move(screenName)), node(node) {}
  std::string screenName;
  Navigation::Node* node;
};

// A start-up component asks the splash screen to wait for it.
class StickyChannel::SplashWaitForLoad : public StickyChannel {
 public:
  explicit SplashWaitForLoad(std::string objectName) : objectName(std::move(objectName)) {}
  std::string objectName;
};

// That component has finished.
class StickyChannel::SplashFinishedLoading : public StickyChannel {
 public:
  explicit SplashFinishedLoading(std::string objectName) : objectName(std::move(objectName)) {}
  std::string objectName;
};

class StickyChannel::NotifyEditorUIOfCompletedTask : public StickyChannel {};
class StickyChannel::ExampleSticky : public StickyChannel {};

}  // namespace Quenfold
