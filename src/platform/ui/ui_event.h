#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace platform {

// A list of callbacks raised together (a button's onClick, a toggle's onValueChanged). Listeners
// run in the order they were added; one added while the event is raised runs from the next raise
// on, one removed meanwhile is skipped.
template <class... Args>
class UIEvent {
 public:
  using Listener = std::function<void(Args...)>;
  using ListenerId = int;

  ListenerId AddListener(Listener listener) {
    const ListenerId id = nextId_++;
    entries_.push_back({id, std::move(listener)});
    return id;
  }

  void RemoveListener(ListenerId id) {
    for (auto& e : entries_) {
      if (e.id == id) e.listener = nullptr;
    }
    Compact();
  }

  void RemoveAllListeners() {
    for (auto& e : entries_) e.listener = nullptr;
    Compact();
  }

  std::size_t ListenerCount() const {
    std::size_t n = 0;
    for (const auto& e : entries_) n += e.listener ? 1 : 0;
    return n;
  }

  void Invoke(Args... args) {
    ++depth_;
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count && i < entries_.size(); ++i) {
      if (entries_[i].listener) {
        // A copy, so a listener that removes itself does not destroy the function it runs in.
        Listener call = entries_[i].listener;
        call(args...);
      }
    }
    --depth_;
    Compact();
  }

 private:
  struct Entry {
    ListenerId id;
    Listener listener;
  };

  void Compact() {
    if (depth_ > 0) return;
    std::erase_if(entries_, [](const Entry& e) { return !e.listener; });
  }

  std::vector<Entry> entries_;
  ListenerId nextId_ = 1;
  int depth_ = 0;
};

}  // namespace platform
