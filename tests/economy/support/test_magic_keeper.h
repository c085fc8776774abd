#pragma once

#include <memory>
#include <string>

#include "core/storage/qf_player_prefs.h"
#include "core/time/timestamp_manager.h"
#include "economy/magic/magic_manager.h"
#include "economy/magic/magic_qf_module.h"

// What the keeper needs before it is made: its own settings module with the starting amount, a
// time source when the test has none, and no stored balance left by an earlier test.
struct TestMagicKeeperSetup {
  explicit TestMagicKeeperSetup(int startingAmount) {
    Quenfold::QFPlayerPrefs::DeletePref(Quenfold::MagicManager::magicQuantityKey);
    Quenfold::QFPlayerPrefs::DeletePref(Quenfold::MagicManager::magicLastUpdateTimeKey);
    settings.install_quantity.OverwriteValue(std::to_string(startingAmount));
    if (!Quenfold::TimestampManager::HasInstance()) clock = std::make_unique<Quenfold::LocalTimestampManager>(nullptr);
  }
  std::unique_ptr<Quenfold::LocalTimestampManager> clock;
  Quenfold::MagicQFModule settings;
};

// The stored magic keeper for tests above the economy, with the starting amount already stored.
class TestMagicKeeper : private TestMagicKeeperSetup, public Quenfold::MagicManager {
 public:
  explicit TestMagicKeeper(int startingAmount) : TestMagicKeeperSetup(startingAmount), MagicManager(settings) {
    GetAvailableCurrency();
  }
  int Balance() { return GetAvailableCurrency(); }
  Quenfold::MagicQFModule& Settings() { return settings; }
};
