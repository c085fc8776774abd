// The live events' list as the game API sends it, read as the events manager reads each reply:
// reading never throws, and a list it accepts is written to the file form and read back
// unchanged.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "events/manager/dashboard_event_reader.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace QuenfoldFuzz;
  Run run;
  std::vector<std::unique_ptr<Quenfold::DashboardEvent>> list;
  if (!Quenfold::DashboardEventReader::TryParse(std::string(Text(data, size)), list)) {
    Check(list.empty(), "a rejected reply gives no events");
    return 0;
  }
  for (const auto& event : list) {
    Check(event != nullptr, "every accepted entry is an event");
    const Quenfold::Json stored = *event;
    const Quenfold::DashboardEvent back = stored.get<Quenfold::DashboardEvent>();
    Check(Quenfold::Json(back).dump() == stored.dump(), "an event reads back from its file form unchanged");
  }
  return 0;
}
