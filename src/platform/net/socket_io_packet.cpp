/*
 * Turns text frames into Engine.IO and Socket.IO packets and writes packets back as text. A
 * received frame is peeled in two layers: ParseEnginePacket takes off the first character, and the
 * rest goes to ParsePacket for a message or to ParseOpen for the handshake. Malformed input is
 * answered with nullopt rather than a JSON parse exception, so callers can rely on the shapes
 * checked here. EncodeMessage adds both layers in one step.
 */
#include "platform/net/socket_io_packet.h"

namespace platform::socket_io {

std::optional<EnginePacket> ParseEnginePacket(std::string_view frame) {
  if (frame.empty() || frame[0] < '0' || frame[0] > '6') return std::nullopt;
  return EnginePacket{static_cast<EngineType>(frame[0]), frame.substr(1)};
}

namespace {

// An absent key takes the fallback, but a key that is present and wrong gives nullopt, which makes
// ParseOpen refuse the whole handshake.
std::optional<std::int64_t> PositiveInt(const nlohmann::json& object, const char* key, std::int64_t fallback) {
  auto it = object.find(key);
  if (it == object.end()) return fallback;
  if (!it->is_number_integer()) return std::nullopt;
  const std::int64_t value = it->get<std::int64_t>();
  // Past a day the numbers are nonsense, and they feed timers.
  if (value <= 0 || value > 86'400'000) return std::nullopt;
  return value;
}

}  // namespace

std::optional<OpenInfo> ParseOpen(std::string_view data) {
  // With exceptions off, bad JSON comes back as a discarded value, which the object test below
  // also turns away.
  nlohmann::json json = nlohmann::json::parse(data, nullptr, false);
  if (!json.is_object()) return std::nullopt;
  auto sid = json.find("sid");
  if (sid == json.end() || !sid->is_string()) return std::nullopt;
  OpenInfo info;
  info.sid = sid->get<std::string>();
  auto interval = PositiveInt(json, "pingInterval", info.pingIntervalMs);
  auto timeout = PositiveInt(json, "pingTimeout", info.pingTimeoutMs);
  auto payload = PositiveInt(json, "maxPayload", info.maxPayload);
  if (!interval || !timeout || !payload) return std::nullopt;
  info.pingIntervalMs = *interval;
  info.pingTimeoutMs = *timeout;
  info.maxPayload = *payload;
  return info;
}

// Reads type, optional namespace, optional id and optional JSON, in that order: 217["ok"] is type
// 2 with id 17 and the data ["ok"].
std::optional<Packet> ParsePacket(std::string_view text) {
  if (text.empty() || text[0] < '0' || text[0] > '6') return std::nullopt;
  Packet packet;
  packet.type = static_cast<PacketType>(text[0] - '0');
  if (packet.type == PacketType::BinaryEvent || packet.type == PacketType::BinaryAck) return std::nullopt;
  std::size_t at = 1;
  if (at < text.size() && text[at] == '/') {
    // The comma ends the namespace; without one the rest of the text is the namespace, and no id
    // or data follows.
    const std::size_t comma = text.find(',', at);
    packet.nsp = std::string(text.substr(at, comma == std::string_view::npos ? std::string_view::npos : comma - at));
    at = comma == std::string_view::npos ? text.size() : comma + 1;
  }
  std::size_t digits = 0;
  std::int64_t id = 0;
  while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
    // Fifteen digits stay well inside int64, so the sum below cannot overflow.
    if (++digits > 15) return std::nullopt;
    id = id * 10 + (text[at] - '0');
    ++at;
  }
  if (digits > 0) packet.id = id;
  // Without any text left, data stays null, which the checks below accept or refuse by type.
  if (at < text.size()) {
    packet.data = nlohmann::json::parse(text.substr(at), nullptr, false);
    if (packet.data.is_discarded()) return std::nullopt;
  }
  switch (packet.type) {
    case PacketType::Connect:
      if (!packet.data.is_null() && !packet.data.is_object()) return std::nullopt;
      break;
    case PacketType::Disconnect:
      // A disconnect carries no data: digits after it would write back as an id.
      if (at < text.size()) return std::nullopt;
      break;
    // Callers read data[0] as the event name without checking again.
    case PacketType::Event:
      if (!packet.data.is_array() || packet.data.empty() || !packet.data[0].is_string()) return std::nullopt;
      break;
    case PacketType::Ack:
      if (!packet.id || !packet.data.is_array()) return std::nullopt;
      break;
    case PacketType::ConnectError:
      if (!packet.data.is_object() && !packet.data.is_string()) return std::nullopt;
      break;
    default:
      return std::nullopt;
  }
  return packet;
}

// The leading "4" is the Engine.IO message type. An event with id 7 and data ["chat","hi"] in the
// default namespace becomes 427["chat","hi"]; another namespace goes before the id, closed by a
// comma.
std::string EncodeMessage(const Packet& packet) {
  std::string text = "4";
  text += static_cast<char>('0' + static_cast<int>(packet.type));
  if (packet.nsp != "/") {
    text += packet.nsp;
    text += ',';
  }
  if (packet.id) text += std::to_string(*packet.id);
  // Null data is left out entirely. The replace handler swaps invalid UTF-8 for the replacement
  // character, where the default one would throw.
  if (!packet.data.is_null()) text += packet.data.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return text;
}

}  // namespace platform::socket_io
