#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "core/bus/game_event.h"

namespace Quenfold {

// Messages of the persistent server connection.
struct PersistentConnectionChannel : GameEvent {
  struct Connect;
  struct Reconnect;
  struct Disconnect;
  struct BeforeJoinRoom;
  struct JoinRoom;
  struct ReceivedServerTimeStamp;
  struct OnDisconnected;
  struct OnConnectRequestFinished;
  struct TimestampOffsetRecalculated;
  struct SendWWWRequestEvent;
  struct OnShowLostConnectionPopup;
  struct OnCloseLostConnectionPopup;
  struct LostConnectionModalAction;
  struct NativeBackButtonPressedAction;
  struct OnJoinedRoom;
  struct KickedFromRoom;
};

// The server's Unix time, from a connection test or a cloud exchange.
struct PersistentConnectionChannel::ReceivedServerTimeStamp : PersistentConnectionChannel {
  explicit ReceivedServerTimeStamp(std::int64_t serverTimestamp) : serverTimestamp(serverTimestamp) {}
  std::int64_t serverTimestamp;
};

struct PersistentConnectionChannel::OnDisconnected : PersistentConnectionChannel {};

struct PersistentConnectionChannel::OnConnectRequestFinished : PersistentConnectionChannel {
  OnConnectRequestFinished() = default;
  OnConnectRequestFinished(bool connected, bool serversDown) : serversDown(serversDown), connected(connected) {}
  bool serversDown = false;
  bool connected = false;
};

// Asks the connection to connect (the cloud document is ready), to connect again (a retry on a
// lost-connection screen) or to leave the server.
struct PersistentConnectionChannel::Connect : PersistentConnectionChannel {};
struct PersistentConnectionChannel::Reconnect : PersistentConnectionChannel {};
struct PersistentConnectionChannel::Disconnect : PersistentConnectionChannel {};

// The one-active-session rule is about to ask to join its room again, and asks for it.
struct PersistentConnectionChannel::BeforeJoinRoom : PersistentConnectionChannel {};
struct PersistentConnectionChannel::JoinRoom : PersistentConnectionChannel {};

// The time source found a new offset between the device clock and the server.
struct PersistentConnectionChannel::TimestampOffsetRecalculated : PersistentConnectionChannel {};

// A server request is about to go out (the socket manager tests its connection on it).
struct PersistentConnectionChannel::SendWWWRequestEvent : PersistentConnectionChannel {
  explicit SendWWWRequestEvent(std::string eventName) : eventName(std::move(eventName)) {}
  std::string eventName;
};

// The lost-connection popup opened or closed; overlays below it give way meanwhile.
struct PersistentConnectionChannel::OnShowLostConnectionPopup : PersistentConnectionChannel {};
struct PersistentConnectionChannel::OnCloseLostConnectionPopup : PersistentConnectionChannel {};

struct PersistentConnectionChannel::LostConnectionModalAction : PersistentConnectionChannel {
  LostConnectionModalAction(bool opened, bool down) : popupOpened(opened), serversDown(down) {}
  bool popupOpened;
  bool serversDown;
};

// The back key was pressed while the lost-connection popup is open; the popup decides.
struct PersistentConnectionChannel::NativeBackButtonPressedAction : PersistentConnectionChannel {};

// The server room that allows one device per player was joined.
struct PersistentConnectionChannel::OnJoinedRoom : PersistentConnectionChannel {};
// The same player joined that room from another device.
struct PersistentConnectionChannel::KickedFromRoom : PersistentConnectionChannel {};

}  // namespace Quenfold
