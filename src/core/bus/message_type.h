#pragma once

#include <atomic>
#include <cstdint>
#include <typeindex>
#include <typeinfo>

namespace Quenfold {

// A small number for each message type, handed out the first time the type reaches a bus, so a
// bus finds a type's subscribers by position instead of hashing the type's name on every publish.
// Numbers start at 1.
using MessageTypeIndex = std::uint32_t;
// What a type's known index reads before the type is first used: past every real index, so one
// bounds check at a publish also catches a type not learned yet.
inline constexpr MessageTypeIndex kUnlearnedMessageType = ~MessageTypeIndex{0};

// The index of a type, made on first use; the same for every bus. Safe from any thread.
MessageTypeIndex MessageTypeIndexOf(std::type_index type);

namespace detail {
// A type's index once known, kUnlearnedMessageType before. Constant-initialised, so a publish reads it without
// the guard a function's static would cost.
template <class T>
inline std::atomic<MessageTypeIndex> knownMessageTypeIndex{kUnlearnedMessageType};

MessageTypeIndex LearnMessageTypeIndex(std::type_index type, std::atomic<MessageTypeIndex>& known);
}  // namespace detail

template <class T>
[[gnu::always_inline]] inline MessageTypeIndex MessageTypeIndexOf() {
  const MessageTypeIndex known = detail::knownMessageTypeIndex<T>.load(std::memory_order_relaxed);
  if (known != kUnlearnedMessageType) [[likely]] return known;
  return detail::LearnMessageTypeIndex(std::type_index(typeid(T)), detail::knownMessageTypeIndex<T>);
}

}  // namespace Quenfold
