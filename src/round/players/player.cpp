/*
 * Builds players and announces changes to their properties. Each constructor runs Construct, Init
 * and LoadLevel in that order, because Init names the bus that Construct makes and LoadLevel needs
 * the level helper that Init makes. Most setters go through SetAndAnnounce with the player's own
 * bus, while the Facebook id is published on the shared one.
 */
#include "round/players/player.h"

#include "account/player_properties_channel.h"
#include "core/bus/event_bus.h"
#include "core/storage/qf_player_prefs.h"
#include "core/util/exceptions.h"
#include "core/util/logger.h"
#include "round/players/player_ai_level_helper.h"
#include "round/players/player_managers.h"
#include "round/players/property_update.h"
#include "tournaments/opponents.h"

namespace Quenfold {

namespace {
constexpr const char* kNoHelper = "aiHelper is null";
// The account makes the user's player through the round.
[[maybe_unused]] const bool userPlayerFactory = (UserManager::SetPlayerFactory(&MakeUserPlayer), true);
}

Player::Player() {
  Construct();
  Init();
  LoadLevel();
}

Player::Player(std::string name) {
  Construct();
  _firstName = std::move(name);
  Init();
  LoadLevel();
}

Player::Player(const Opponents& opponent) {
  Construct();
  _firstName = OpponentFirstName(opponent.Name);
  _country = opponent.Country;
  _facebookId = opponent.FacebookId;
  _useCount = opponent.UseCount;
  _hasAvatar = opponent.HasAvatar == 1;
  _gender = opponent.Gender == 1 ? Gender::Male : Gender::Female;
  Init();
  // This has to follow Init, which creates the gameData it writes to.
  gameData->SetBundle(opponent.Bundle == 1);
  LoadLevel();
}

Player::~Player() = default;

void Player::Construct() {
  uuid = kDefaultUuid;
  defaultPictureAvatarIndex = -1;
  _firstName.clear();
  myBus = EventBus::BusFactory();
}

// Replaces the helper, managers and round data, so raw pointers taken from the earlier ones are
// dead after this call. Identity and _level are kept.
void Player::Init() {
  myBus->SetNameForDebug("");
  aiHelper = std::make_unique<PlayerAILevelHelper>();
  managers = std::make_unique<PlayerManagers>();
  gameData = std::make_unique<PlayerGameData>(this);
  gameData->SetLevelTemporaryModifier(0);
}

// During construction isLocalPlayer is still false, so the level read here is not written back to
// the settings.
void Player::LoadLevel() {
  if (!aiHelper) throw NullReferenceException(kNoHelper);
  SetLevel(QFPlayerPrefs::GetPref(LevelKey(), aiHelper->GetDefaultLevel()), false);
}

void Player::SaveLevel() { QFPlayerPrefs::SetPref(LevelKey(), _level); }

void Player::SetLevel(std::int32_t level, bool /*saveOnDisk*/) {
  if (!aiHelper) throw NullReferenceException(kNoHelper);
  const std::int32_t sanitized = aiHelper->SanitizeLevel(level);
  // The clamped value is what gets compared, so a request beyond the limit, made when the level is
  // already at it, neither announces nor saves.
  if (sanitized == _level) return;
  SetAndAnnounce(_level, sanitized, "level", myBus.get(), this);
  if (isLocalPlayer) {
    Logger::Info("Setting playerLevel to " + std::to_string(_level));
    SaveLevel();
  }
}

void Player::SetCountry(std::int32_t country) { SetAndAnnounce(_country, country, "country", myBus.get(), this); }
void Player::SetFirstName(const std::string& firstName) {
  SetAndAnnounce(_firstName, firstName, "name", myBus.get(), this);
}
void Player::SetPhotoPath(const std::string& path) { SetAndAnnounce(_picture, path, "avatar", myBus.get(), this); }
void Player::SetGender(Gender gender) { SetAndAnnounce(_gender, gender, "gender", myBus.get(), this); }

// There is no comparison with the old id, so setting the same one again on the local player
// publishes again.
void Player::SetFacebookId(const std::string& facebookId) {
  _facebookId = facebookId;
  if (!isLocalPlayer) return;
  EventBus::Instance().Publish(PlayerPropertiesChannel::FacebookIdPropertyUpdate(facebookId));
  Logger::Info("PlayerPropertiesChannel: facebookIdPropertyUpdate - " + facebookId);
}

std::string Player::ToString() const {
  if (!gameData) throw NullReferenceException("gameData is null");
  return "Player " + _firstName + " with country id " + std::to_string(_country) + " isLocal " +
         (isLocalPlayer ? "True" : "False") + " has score " + std::to_string(gameData->GetPlayerScore()) +
         " and cards sent " + std::to_string(gameData->CardsSent);
}

}  // namespace Quenfold
