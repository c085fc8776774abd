#pragma once

#include <cstdint>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "core/base/qf_model.h"
#include "core/storage/boxed_int32.h"
#include "core/storage/qf_player_prefs.h"
#include "core/util/exceptions.h"
#include "core/util/logger.h"
#include "platform/system/application.h"

namespace Quenfold {

class IEndGameResult;
class IRoundPlayer;
class ITournament;

// The common base of the knockout tournaments' manager and the Orlun climb's, so features that
// only need the running tournament work with either. Announced with
// StickyChannel::ProviderRequestAsync<BaseTournamentManager>. Everything here stays inline: the
// layers before the tournaments' make and hold managers of their own.
class BaseTournamentManager : public QFModel {
 public:
  static constexpr const char* kCooldownTimeStartedKey = "ppKeyTournamentCooldownTimeStarted";
  static constexpr const char* kNoGameResultMessage =
      "Not implemented, each tournament must implements its won game result";
  static constexpr const char* kNotImplementedMessage = "Not implemented";
  static constexpr const char* kLegacyFileName = "tournamentHelper";

  // Every manager, the Orlun climb's too, takes over an old build's cooldown file first.
  BaseTournamentManager() { MigrateLegacyCooldownFile(); }
  ~BaseTournamentManager() override = default;

  // The running tournament, or the last one; replaced by the next and never cleared.
  ITournament* tournamentModel = nullptr;
  bool tournamentStarted = false;
  const char* cooldownTimeStartedKey = kCooldownTimeStartedKey;

  // The cooldown's length in seconds.
  virtual std::int64_t GetCooldown() { return 0; }
  // The result of the last finished round.
  virtual std::shared_ptr<IEndGameResult> GetGameResult() { throw NotImplementedException(kNoGameResultMessage); }
  virtual void StartNewTournament() { throw NotImplementedException(kNotImplementedMessage); }
  // Ends the running tournament; quitFromTree: the player gave it up from its bracket.
  virtual void EndTournament(bool /*userWon*/, bool /*quitFromTree*/) { throw NotImplementedException(kNotImplementedMessage); }
  // The device's player of the running tournament; none by default.
  virtual IRoundPlayer* GetLocalPlayer() { return nullptr; }
  // The practice match played outside a tournament; only the knockout manager has one.
  virtual ITournament* GetPracticeGameModel() { return nullptr; }
  // Seconds left of the cooldown between knockout tournaments; none for a manager without that
  // cooldown (the Orlun climb's).
  virtual std::optional<std::int64_t> CooldownSecondsRemainedBetweenTournaments() { return std::nullopt; }
  // Whether a tournament round (not a practice match) is being played; none from a manager whose
  // game has no such rounds (the Orlun climb's), for which quests neither count nor start.
  virtual std::optional<bool> TournamentRoundInProgress() const { return std::nullopt; }

  // The Unix second from which the cooldown between tournaments counts.
  virtual void SetCooldownTimeStarted(std::int64_t unixSeconds) {
    QFPlayerPrefs::SetPref(cooldownTimeStartedKey, static_cast<int>(unixSeconds));
  }
  // 0 when never stored.
  std::int64_t GetTimeCooldownStarted() const { return QFPlayerPrefs::GetPref(cooldownTimeStartedKey, 0); }
  ITournament* GetCurrentTournamentModel() const { return tournamentModel; }
  bool IsTournamentStarted() const { return tournamentStarted; }

  // Moves an old build's "tournamentHelper" file into the settings. The file goes only once its
  // value is stored; one not read, or beside a stored value, stays.
  static void MigrateLegacyCooldownFile() {
    const std::filesystem::path dataDir = platform::Application::PersistentDataPath();
    if (dataDir.empty()) return;
    const std::filesystem::path path = dataDir / kLegacyFileName;
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return;
    try {
      std::string why;
      const std::optional<std::int32_t> value = BoxedInt32::ReadFile(path, why);
      if (!value) {
        // Kept: a later build that reads it better may still move it.
        Logger::Error("TournamentManager : old tournament save file not read, kept: " + why);
        return;
      }
      if (QFPlayerPrefs::GetPref(kCooldownTimeStartedKey, -1) != -1) {
        Logger::Warn("TournamentManager : Found old tournament save file, tried to save to playerprefs but cooldown value already present!");
        return;
      }
      QFPlayerPrefs::SetPref(kCooldownTimeStartedKey, *value);
      QFPlayerPrefs::Save(true);
      Logger::Warn("TournamentManager : Found old tournament save file, moved to player prefs!");
      std::filesystem::remove(path, error);
    } catch (const std::exception& e) {
      Logger::Exception(e);
    }
  }
};

}  // namespace Quenfold
