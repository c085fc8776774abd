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
// What a type's known index reads before the type is first used.
inline constexpr MessageTypeIndex kUnlearnedMessageType = ~MessageTypeIndex{0};

// Types numbered below this also have a quick number, the same as their index, that a publish
// looks up in a bus's table of its own without a bounds check; every other type, and a type not
// learned yet, has quick number 0, which no index takes: the bus answers it the long way.
inline constexpr MessageTypeIndex kQuickMessageTypes = 1024;

// The index of a type, made on first use; the same for every bus. Safe from any thread.
MessageTypeIndex MessageTypeIndexOf(std::type_index type);

namespace detail {
// A type's index once known, kUnlearnedMessageType before, and its quick number. Constant-initialised,
// so a publish reads them without the guard a function's static would cost.
template <class T>
inline std::atomic<MessageTypeIndex> knownMessageTypeIndex{kUnlearnedMessageType};
template <class T>
inline std::atomic<MessageTypeIndex> quickMessageType{0};

MessageTypeIndex LearnMessageTypeIndex(std::type_index type, std::atomic<MessageTypeIndex>& known,
                                       std::atomic<MessageTypeIndex>& quick);
}  // namespace detail

template <class T>
[[gnu::always_inline]] inline MessageTypeIndex MessageTypeIndexOf() {
  const MessageTypeIndex known = detail::knownMessageTypeIndex<T>.load(std::memory_order_relaxed);
  if (known != kUnlearnedMessageType) [[likely]] return known;
  return detail::LearnMessageTypeIndex(std::type_index(typeid(T)), detail::knownMessageTypeIndex<T>,
                                       detail::quickMessageType<T>);
}

// The type's quick number: its index once learned if below kQuickMessageTypes, else 0.
template <class T>
[[gnu::always_inline]] inline MessageTypeIndex QuickMessageTypeOf() {
  return detail::quickMessageType<T>.load(std::memory_order_relaxed);
}

}  // namespace Quenfold
