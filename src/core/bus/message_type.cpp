#include "core/bus/message_type.h"

#include <mutex>
#include <vector>

namespace Quenfold {

MessageTypeIndex MessageTypeIndexOf(std::type_index type) {
  // Never destroyed: static objects may still publish while the program exits.
  static auto* mutex = new std::mutex();
  static auto* known = new std::vector<std::type_index>();  // by index - 1
  std::lock_guard lock(*mutex);
  for (std::size_t i = 0; i < known->size(); ++i) {
    if ((*known)[i] == type) return static_cast<MessageTypeIndex>(i + 1);
  }
  known->push_back(type);
  return static_cast<MessageTypeIndex>(known->size());
}

namespace detail {

MessageTypeIndex LearnMessageTypeIndex(std::type_index type, std::atomic<MessageTypeIndex>& known,
                                       std::atomic<MessageTypeIndex>& quick) {
  // Threads that race here get the same number from the table.
  const MessageTypeIndex index = MessageTypeIndexOf(type);
  if (index < kQuickMessageTypes) quick.store(index, std::memory_order_relaxed);
  known.store(index, std::memory_order_relaxed);
  return index;
}

}  // namespace detail
}  // namespace Quenfold
