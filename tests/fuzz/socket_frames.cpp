// A frame of any bytes read as the socket client reads the server's frames, and an
// acknowledgement's arguments read as the connection manager reads an API answer: nothing throws,
// and every packet that parses writes out as text that parses back to the same packet.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "net/connection/socket_answer.h"
#include "platform/net/socket_io_packet.h"

namespace io = platform::socket_io;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  QuenfoldFuzz::Run run;
  auto engine = io::ParseEnginePacket(QuenfoldFuzz::Text(data, size));
  if (!engine) return 0;
  if (engine->type == io::EngineType::Open) (void)io::ParseOpen(engine->data);
  if (engine->type != io::EngineType::Message) return 0;
  auto packet = io::ParsePacket(engine->data);
  if (!packet) return 0;
  const std::string text = io::EncodeMessage(*packet);
  auto again = io::ParsePacket(std::string_view(text).substr(1));
  QuenfoldFuzz::Check(again && again->type == packet->type && again->nsp == packet->nsp && again->id == packet->id &&
                          again->data == packet->data,
                      "a parsed packet writes out as the same packet");
  if (packet->type == io::PacketType::Ack) {
    const Quenfold::SocketAnswer answer = Quenfold::ReadSocketAnswer(packet->data);
    QuenfoldFuzz::Check(packet->data.empty() == answer.missing, "only an empty answer is missing");
  }
  return 0;
}
