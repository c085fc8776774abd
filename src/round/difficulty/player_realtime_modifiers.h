#pragma once

#include <memory>
#include <vector>

#include "core/base/qf_model.h"

namespace Quenfold {

class BaseTournamentManager;
class Player;
class UserManager;
class IEndGameResult;

// The long-lived model that moves the user's AI level with the round and currency messages, and
// gives the computer opponents the user's level at round set-up. Make it with Create.
class PlayerRealtimeModifiersBase : public QFModel {
 public:
  template <class T>
  static std::unique_ptr<T> Create() {
    std::unique_ptr<T> made(new T());
    made->AddListeners();
    return made;
  }
  ~PlayerRealtimeModifiersBase() override;

  BaseTournamentManager* tournamentManager = nullptr;
  std::vector<Player*> currentGamePlayers;
  Player* localPlayer = nullptr;
  Player* otherRandomPlayer = nullptr;

 protected:
  // Hears the tournament manager's announcements.
  PlayerRealtimeModifiersBase();
  virtual void AddListeners();
  // The running tournament's round, or none outside a tournament.
  bool TournamentRound(int& round) const;
};

class PlayerRealtimeModifiers : public PlayerRealtimeModifiersBase {
 public:
  // The value of AutoOpponentQFModule.player_realtime_modifiers that makes it.
  static constexpr const char* kTypeName = "default";

  UserManager* userManager = nullptr;

 protected:
  friend class PlayerRealtimeModifiersBase;
  PlayerRealtimeModifiers() = default;
  void AddListeners() override;

 private:
  Player* UserPlayer();
  void AtGameFinished(const std::shared_ptr<IEndGameResult>& result);
};

}  // namespace Quenfold
