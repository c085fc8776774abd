// The deal usage report's stored round record read from the settings at start: loading never
// fails, a record it keeps is of the current version with only known modifiers and writes back
// to itself, and a record it cannot read is dropped from the settings, so it never fails again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/bus/event_bus.h"
#include "core/storage/key_value_settings.h"
#include "core/storage/qf_player_prefs.h"
#include "fuzz/fuzz_support.h"
#include "round/deals/shuffle_id_usage_manager.h"
#include "round/shuffle_modifiers.h"

namespace {

using namespace QuenfoldFuzz;
using Manager = Quenfold::ShuffleIDUsageManager;

void Fresh() {
  Quenfold::QFPlayerPrefs::ResetForTests();
  Quenfold::KeyValueSettings::ResetForTests();
  Quenfold::EventBus::ResetForTests();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::LogSink::Capture quiet;
  Fresh();
  const std::string stored(Text(data, size));
  Quenfold::QFPlayerPrefs::SetPref(Manager::roundDataPPKey, stored);
  {
    Manager manager([](const std::string&, auto, auto done) { done(true); });
    const auto& kept = manager.CurrentRoundData();
    if (kept) {
      Check(kept->version == Manager::RoundData::currentVersion, "a kept record is of the current version");
      for (Quenfold::ShuffleModifiers modifier : kept->shuffleModifiers) {
        const int value = static_cast<int>(modifier);
        Check(value >= 0 && value <= static_cast<int>(Quenfold::ShuffleModifiers::FoundationUndoEnabled),
              "a kept record holds only known modifiers");
      }
      const std::string written = kept->ToString();
      const Manager::RoundData again = Manager::RoundData::Parse(written);
      Check(again.ToString() == written, "a kept record writes back to itself");
    } else if (!stored.empty()) {
      Check(Quenfold::QFPlayerPrefs::GetPref(Manager::roundDataPPKey, std::string()).empty(),
            "a record not kept is dropped from the settings");
    }
  }
  Fresh();
  return 0;
}
