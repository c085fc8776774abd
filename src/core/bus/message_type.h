#pragma once

#include <cstdint>
#include <typeindex>
#include <typeinfo>

namespace Quenfold {

// A small number for each message type, handed out the first time the type reaches a bus, so a
// bus finds a type's subscribers by position instead of hashing the type's name on every publish.
using MessageTypeIndex = std::uint32_t;

// The index of a type, made on first use; the same for every bus. Safe from any thread.
MessageTypeIndex MessageTypeIndexOf(std::type_index type);

template <class T>
[[gnu::always_inline]] inline MessageTypeIndex MessageTypeIndexOf() {
  static const MessageTypeIndex index = MessageTypeIndexOf(std::type_index(typeid(T)));
  return index;
}

}  // namespace Quenfold
