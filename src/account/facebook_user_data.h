#pragma once

#include <string>
#include <utility>

#include "account/i_user_player.h"
#include "account/player_properties_channel.h"
#include "account/user_manager.h"
#include "core/base/qf_model.h"
#include "core/bus/event_bus.h"
#include "core/util/logger.h"

namespace Quenfold {

// The social network's user. The user's own record (isUserData) passes its id, first name and
// picture on to the local player and announces its token for business.
class FacebookUserData : public QFModel {
 public:
  explicit FacebookUserData(bool isUserData = false) : isUserData(isUserData) {}

  const std::string& FbId() const { return fbId; }
  void SetFbId(std::string value) {
    fbId = std::move(value);
    if (IUserPlayer* player = OwnPlayer()) player->SetFacebookId(fbId);
  }
  const std::string& FirstName() const { return firstName; }
  void SetFirstName(std::string value) {
    firstName = std::move(value);
    if (IUserPlayer* player = OwnPlayer()) player->SetFirstName(firstName);
  }
  const std::string& AvatarUrl() const { return avatarUrl; }
  void SetAvatarUrl(std::string value) {
    avatarUrl = std::move(value);
    if (!isUserData) return;
    Logger::Info("Set Photo path from FB " + avatarUrl);
    if (IUserPlayer* player = OwnPlayer()) player->SetPhotoPath(avatarUrl);
  }
  const std::string& TokenForBusiness() const { return tokenForBusiness; }
  void SetTokenForBusiness(std::string value) {
    tokenForBusiness = std::move(value);
    if (isUserData) EventBus::Instance().Publish(PlayerPropertiesChannel::FacebookBusinessTokenUpdate(tokenForBusiness));
  }
  const std::string& Name() const { return name; }
  void SetName(std::string value) { name = std::move(value); }

  // Forgets the user, so the local player and the listeners see the logout.
  void Clear() {
    accessToken.clear();
    IUserPlayer* player = OwnPlayer();
    name = player != nullptr ? player->GetDefaultName() : std::string();
    SetAvatarUrl({});
    SetFbId({});
    SetTokenForBusiness({});
  }
  // Names the user, never the access token.
  std::string ToString() const { return "FacebookUserData fbId " + fbId + " name " + name; }

  bool isUserData;
  std::string accessToken;
  std::string name;
  std::string firstName;
  std::string fbId;
  std::string avatarUrl;
  std::string tokenForBusiness;

 private:
  IUserPlayer* OwnPlayer() const {
    return isUserData && UserManager::HasInstance() ? UserManager::Instance().userPlayer() : nullptr;
  }
};

}  // namespace Quenfold
