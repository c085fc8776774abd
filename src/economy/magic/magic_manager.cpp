/*
 * Moves a balance left by old builds into the settings, then announces the keeper on the event
 * bus. Construction runs in a fixed order: migration, listeners, announcement, so a subscriber
 * that gets the keeper sees the migrated amount. The module is held by reference and read at each
 * call for the starting amount, the timestamp switch and the daily switch, so it must outlive the
 * keeper.
 */
#include "economy/magic/magic_manager.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <system_error>
#include <vector>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/util/logger.h"
#include "economy/magic/free_magic_cooldown.h"
#include "economy/magic/legacy_magic_file.h"
#include "economy/magic/magic_qf_module.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/flows/qf_navigation_channel.h"
#include "platform/system/application.h"

namespace Quenfold {
namespace {

// A real file is 54 bytes; anything much larger is not one.
constexpr std::uintmax_t kLegacyFileLimit = 4096;

}  // namespace

MagicManager::MagicManager(MagicQFModule& module) : module(module) {
  // A failed migration is logged and construction goes on, so a bad file cannot keep the keeper
  // from being made.
  try {
    MigrateLegacyMagicFile();
  } catch (const std::exception& exception) {
    Logger::Exception(exception);
  }
  AttachListeners();
  EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<MagicManager>>(this));
}

// Defined here because destroying the cooldown's unique_ptr needs the complete type, which the
// header only forward-declares.
MagicManager::~MagicManager() {
  // Late subscribers must not receive a keeper that is gone.
  EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<MagicManager>>();
}

int MagicManager::GetStartingAmount() const { return module.install_quantity.AsInt(); }

FreeMagicCooldown* MagicManager::GetDailyCooldown() {
  // An existing cooldown is returned without asking the module again. If making it throws, the
  // pointer stays null and the next call tries again.
  if (cooldown || !module.IsFreeDailyActive()) return cooldown.get();
  try {
    cooldown = std::make_unique<FreeMagicCooldown>(module);
  } catch (const std::exception& exception) {
    Logger::Exception(exception);
  }
  return cooldown.get();
}

void MagicManager::CheckAvailableCurrencyFailed() {
  EventBus::Instance().Publish(
      NavigationChannel::Open(std::make_shared<RAVazuruzud::QFNavigationChannel::MagicShopMetaScreen>()));
}

bool MagicManager::IsTimestampValid(std::int64_t newTimestamp, std::int64_t currentTimestamp) {
  // With the switch off any timestamp is accepted, even one older than the stored one.
  if (!module.useTimestamp.AsBool()) return true;
  return CurrencyWithTimestampManager::IsTimestampValid(newTimestamp, currentTimestamp);
}

// The file goes only once its value is stored; until then every start tries again.
void MagicManager::MigrateLegacyMagicFile() {
  const std::filesystem::path dataDir = platform::Application::PersistentDataPath();
  if (dataDir.empty()) return;
  const std::filesystem::path path = dataDir / LegacyMagicFile::kFileName;
  std::error_code failed;
  // The error_code overload reports a missing file as false instead of throwing. That is the
  // normal case, so it ends without a log line.
  if (!std::filesystem::is_regular_file(path, failed)) return;
  const std::uintmax_t size = std::filesystem::file_size(path, failed);
  std::vector<std::uint8_t> bytes;
  if (!failed && size <= kLegacyFileLimit) {
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // Reading through streambuf iterators leaves the stream's flags alone, so this mainly catches
    // a file that could not be opened: failbit is set without eofbit.
    if (!in && !in.eof()) failed = std::make_error_code(std::errc::io_error);
  }
  std::string error;
  const std::optional<std::int32_t> value =
      failed || size > kLegacyFileLimit ? std::nullopt : LegacyMagicFile::Read(bytes, error);
  if (!value) {
    Logger::Error("MagicManager : Could not read old magic save file: " +
                  (failed ? failed.message() : error.empty() ? std::string("too large") : error));
    return;
  }
  // -1 means that no balance was stored yet. A stored one wins over the file, even when it is 0.
  if (GetCurrencyFromStorage() != -1) {
    Logger::Warn("MagicManager : Found old magic save file, tried to save to playerprefs but magic value already present!");
    return;
  }
  // A negative balance would read back as "never set".
  if (!SetCurrencyQuantityAndTimestamp(0, std::max(0, *value), GetCurrentTimestamp(),
                                       CurrencyUpdateSource::InternalMigration)) {
    return;
  }
  Logger::Warn("MagicManager : Found old magic save file, moved to player prefs!");
  // Deleting comes last. If it fails, the next start finds a stored balance and stops at the check
  // above, so the old amount cannot overwrite a newer one.
  std::filesystem::remove(path, failed);
  if (failed) Logger::Error("MagicManager : Could not delete old magic save file: " + failed.message());
}

}  // namespace Quenfold
