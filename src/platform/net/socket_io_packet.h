#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// The frames of Socket.IO (protocol 5) over Engine.IO 4 on the WebSocket transport: one Engine.IO
// packet per text frame, a Socket.IO packet inside each Engine.IO message.
namespace platform::socket_io {

enum class EngineType : char { Open = '0', Close = '1', Ping = '2', Pong = '3', Message = '4', Upgrade = '5', Noop = '6' };

struct EnginePacket {
  EngineType type;
  std::string_view data;  // a view into the frame read
};

// Null for an empty frame or an unknown type.
std::optional<EnginePacket> ParseEnginePacket(std::string_view frame);

// The handshake the server opens with.
struct OpenInfo {
  std::string sid;
  std::int64_t pingIntervalMs = 25'000;
  std::int64_t pingTimeoutMs = 20'000;
  std::int64_t maxPayload = 1'000'000;
};
// Null unless the data is an object with a text "sid" and sane numbers.
std::optional<OpenInfo> ParseOpen(std::string_view data);

enum class PacketType : int { Connect = 0, Disconnect, Event, Ack, ConnectError, BinaryEvent, BinaryAck };

struct Packet {
  PacketType type = PacketType::Event;
  std::string nsp = "/";
  std::optional<std::int64_t> id;  // acknowledgement id
  nlohmann::json data;             // null when the packet carries none
};

// A Socket.IO packet, or null when it breaks the protocol: unknown type, binary attachments (the
// game never sends them), an id past 15 digits, JSON that does not parse, or data of the wrong
// shape for the type (an event is an array starting with a text name, an acknowledgement an array,
// a disconnect carries none).
std::optional<Packet> ParsePacket(std::string_view text);

// The packet as a frame's text, Engine.IO's "4" included.
std::string EncodeMessage(const Packet& packet);

}  // namespace platform::socket_io
