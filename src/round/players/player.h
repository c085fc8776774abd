#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "account/user_manager.h"
#include "core/base/qf_model.h"
#include "round/iround_player.h"
#include "round/players/player_game_data.h"

namespace Quenfold {

class IEventBus;
class PlayerAILevelHelper;
class PlayerManagers;
struct Opponents;

// A participant of a round: the device's user, a computer opponent or a leaderboard row. It carries
// identity, the AI level (only the local player's is stored) and a fresh set of round data per round.
// The board reads the flags and GetLevel, which stay inline; the rest lives with the round.
class Player : public QFModel, public IRoundPlayer, public IUserPlayer {
 public:
  enum class Gender : std::int32_t { NotSpecified = 0, Male = 1, Female = 2 };

  static constexpr const char* kDefaultUuid = "TODO";
  static constexpr const char* kLevelKeySuffix = "_level";
  // The localization comes after the round, and no screen shows the user's name yet: the default
  // name is its key until one does.
  static constexpr const char* kDefaultNameKey = "ANONYMOUS_PLAYER_NAME";

  // Each ends with Init and LoadLevel.
  Player();
  explicit Player(std::string name);
  explicit Player(const Opponents& opponent);
  ~Player() override;
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  // Fresh level helper, managers and round data; the round drivers call it at every round's start.
  void Init();
  // Reads the stored level (the default level when none) through SetLevel.
  void LoadLevel();
  void SaveLevel();
  // The real level, plus the round's temporary modifier when asked.
  std::int32_t GetLevel(bool withTemporaryModifier) const override {
    return _level + (withTemporaryModifier && gameData ? gameData->GetLevelTemporaryModifier() : 0);
  }
  // Clamps the level; a change is published as the "level" property update and, for the local
  // player, stored. saveOnDisk is not consulted.
  void SetLevel(std::int32_t level, bool saveOnDisk) override;
  // The settings key of the stored level.
  std::string LevelKey() const { return uuid + kLevelKeySuffix; }

  void SetCountry(std::int32_t country);
  void SetFirstName(const std::string& firstName) override;
  void SetPhotoPath(const std::string& path) override;
  std::string GetDefaultName() const override { return kDefaultNameKey; }
  void SetDefaultName() override { SetFirstName(GetDefaultName()); }
  void SetGender(Gender gender);
  // Always stored; for the local player announced as PlayerPropertiesChannel.FacebookIdPropertyUpdate.
  void SetFacebookId(const std::string& facebookId) override;
  bool HasFacebookId() const override { return !_facebookId.empty() && _facebookId != "0"; }

  std::int32_t GetCountry() const { return _country; }
  const std::string& GetFirstName() const { return _firstName; }
  const std::string& GetPhotoPath() const { return _picture; }
  const std::string& GetFacebookId() const override { return _facebookId; }
  std::int32_t GetUseCount() const { return _useCount; }
  void SetUseCount(std::int32_t useCount) { _useCount = useCount; }
  bool HasAvatar() const { return _hasAvatar; }
  void SetHasAvatar(bool hasAvatar) { _hasAvatar = hasAvatar; }
  Gender GetGender() const { return _gender; }

  bool IsLocalPlayer() const override { return isLocalPlayer; }
  bool IsUsingOpponentBoard() const override { return isUsingOpponentBoard; }
  RAVazuruzud::SolitaireBoardModel* ClassicBoard() const override { return gameData ? gameData->board : nullptr; }

  // Raises "gameData is null" without round data.
  std::string ToString() const;

  std::string uuid = kDefaultUuid;
  std::string _firstName;
  std::string _picture;
  std::string _facebookId;
  std::int32_t _country = 0;
  std::int32_t _level = 0;
  std::int32_t _useCount = 0;
  bool _hasAvatar = false;
  Gender _gender = Gender::NotSpecified;
  bool isLocalPlayer = false;
  bool isUsingOpponentBoard = false;
  std::int32_t defaultPictureAvatarIndex = -1;
  std::unique_ptr<PlayerManagers> managers;
  std::unique_ptr<PlayerGameData> gameData;
  std::unique_ptr<PlayerAILevelHelper> aiHelper;
  std::shared_ptr<IEventBus> myBus;
  bool isLdbPlayer = false;

 private:
  void Construct();
};

// Every participant the round makes is a Player: the board and the round's messages know them by
// their face, the round reads them whole.
// The user's own player, kept by the user manager: made on first use, marked local, with the
// default name.
inline std::shared_ptr<IUserPlayer> MakeUserPlayer() {
  auto player = std::make_shared<Player>();
  player->isLocalPlayer = true;
  player->SetDefaultName();
  return player;
}
inline Player* UserPlayerOf(UserManager& users) {
  std::shared_ptr<IUserPlayer>& player = users.userPlayerSlot();
  if (!player) player = MakeUserPlayer();
  return static_cast<Player*>(player.get());
}

inline Player* AsPlayer(IRoundPlayer* player) { return static_cast<Player*>(player); }
inline std::vector<Player*> AsPlayers(const std::vector<IRoundPlayer*>& players) {
  std::vector<Player*> whole;
  whole.reserve(players.size());
  for (IRoundPlayer* player : players) whole.push_back(AsPlayer(player));
  return whole;
}

}  // namespace Quenfold
