#include "core/bus/message_type.h"

#include <mutex>
#include <vector>

namespace Quenfold {

MessageTypeIndex MessageTypeIndexOf(std::type_index type) {
  // Never destroyed: static objects may still publish while the program exits.
  static auto* mutex = new std::mutex();
  static auto* known = new std::vector<std::type_index>();  // by index
  std::lock_guard lock(*mutex);
  for (std::size_t i = 0; i < known->size(); ++i) {
    if ((*known)[i] == type) return static_cast<MessageTypeIndex>(i);
  }
  known->push_back(type);
  return static_cast<MessageTypeIndex>(known->size() - 1);
}

}  // namespace Quenfold
