#pragma once

#include <concepts>
#include <type_traits>

namespace Quenfold {

struct StickyChannel;

// The base of every bus message. Messages are nested in a channel class that derives from this
// one, and each message derives from its channel:
//   struct GameChannel : GameEvent { struct StartGame; };
//   struct GameChannel::StartGame : GameChannel { ... };
class GameEvent {
 public:
  virtual ~GameEvent() = default;

  // The sticky part of the message, when it is one; the bus asks this once per publish.
  virtual StickyChannel* AsStickyChannel() noexcept { return nullptr; }
};

template <class T>
concept BusMessage = std::is_base_of_v<GameEvent, T>;

}  // namespace Quenfold
