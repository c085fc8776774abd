#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "core/base/qf_model.h"
#include "core/storage/qf_player_prefs.h"
#include "core/util/exceptions.h"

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

  // The Unix second from which the cooldown between tournaments counts.
  virtual void SetCooldownTimeStarted(std::int64_t unixSeconds) {
    QFPlayerPrefs::SetPref(cooldownTimeStartedKey, static_cast<int>(unixSeconds));
  }
  // 0 when never stored.
  std::int64_t GetTimeCooldownStarted() const { return QFPlayerPrefs::GetPref(cooldownTimeStartedKey, 0); }
  ITournament* GetCurrentTournamentModel() const { return tournamentModel; }
  bool IsTournamentStarted() const { return tournamentStarted; }
};

}  // namespace Quenfold
