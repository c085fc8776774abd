/*
 * Keeps one id per installation together with the time it was first registered, both as entries in
 * QFPlayerPrefs. Get answers the stored id and falls through to Generate when there is none;
 * Generate prefers the legacy file's id over a new GUID. RegisterNow writes the registration time,
 * which GetUserLifetime later subtracts from the clock, and is also reached through
 * GetWebGLFacebookID.
 */
#include "core/storage/qf_session_id.h"

#include <filesystem>
#include <fstream>
#include <random>

#include <fmt/format.h>

#include "account/player_properties_channel.h"
#include "core/bus/event_bus.h"
#include "core/storage/device_facts.h"
#include "core/storage/qf_player_prefs.h"
#include "core/storage/storage_path.h"
#include "core/time/date_time_util.h"
#include "core/util/invariant_text.h"

namespace Quenfold {
namespace {

void RegisterNow() {
  QFPlayerPrefs::SetPref(QFSessionID::firstRegisterDateForQFSessionId,
                         static_cast<int>(DateTimeUtil::GetUnixTimestamp()));
  PlayerPropertiesChannel::UserLifetimePropertyUpdate update(0);
  EventBus::Instance().Publish(update);
}

// The first line of the legacy id file; none when there is no file or no id in it.
std::optional<std::string> LegacyId() {
  // A missing file and a blank first line both count as no id, but a file that exists and cannot
  // be opened throws. Generate then stops before it stores anything, so the old id is not replaced
  // by a new one.
  std::filesystem::path path = std::filesystem::path(StoragePath::persistentDataPath()) / QFSessionID::kLegacyFileName;
  if (!std::filesystem::exists(path)) return std::nullopt;
  std::ifstream in(path);
  if (!in) throw std::runtime_error("Could not read " + path.string());
  std::string line;
  std::getline(in, line);
  std::string id(InvariantText::Trim(line));
  if (id.empty()) return std::nullopt;
  return id;
}

}  // namespace

std::optional<std::string> FacebookIDNativeBridge::QFFacebookID() { return DeviceFacts::Current().FacebookId(); }

std::string QFSessionID::NewGuid() {
  static std::random_device device;
  std::uniform_int_distribution<std::uint32_t> word;
  std::uint32_t w[4] = {word(device), word(device), word(device), word(device)};
  w[1] = (w[1] & 0xFFFF0FFFu) | 0x00004000u;  // version 4
  w[2] = (w[2] & 0x3FFFFFFFu) | 0x80000000u;  // RFC 4122 variant
  // Two words are split in halves to give groups of 8-4-4-4-12 digits. The version is the first
  // digit of the third group, and the fourth group starts with 8, 9, a or b.
  return fmt::format("{:08x}-{:04x}-{:04x}-{:04x}-{:04x}{:08x}", w[0], w[1] >> 16, w[1] & 0xFFFF, w[2] >> 16,
                     w[2] & 0xFFFF, w[3]);
}

std::string QFSessionID::Get() {
  // An empty stored id is as good as none: every broken installation would share it.
  std::string stored = QFPlayerPrefs::GetPref(uuidKey, std::string());
  if (!stored.empty()) return stored;
  return Generate();
}

std::string QFSessionID::Generate() {
  std::string id = LegacyId().value_or(NewGuid());
  QFPlayerPrefs::SetPref(uuidKey, id);
  RegisterNow();
  return id;
}

int QFSessionID::GetUserLifetime() {
  std::int64_t now = DateTimeUtil::GetUnixTimestamp();
  // Without a stored date the default is now itself, so the difference is 0 days.
  int stored = QFPlayerPrefs::GetPref(firstRegisterDateForQFSessionId, static_cast<int>(now));
  return DateTimeUtil::ConvertSecondsToDays(now - stored);
}

std::string QFSessionID::GetWebGLFacebookID() {
  std::optional<std::string> id = FacebookIDNativeBridge::QFFacebookID();
  if (!id || id->empty()) return {};
  if (!QFPlayerPrefs::HasKey(firstRegisterDateForQFSessionId)) RegisterNow();
  return *id;
}

}  // namespace Quenfold
