#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "account/i_social_login.h"
#include "core/base/qf_model.h"
#include "platform/base/liveness.h"

namespace platform::social {
class SocialSdk;
struct GraphResult;
}

namespace Quenfold {

class FacebookQFModule;
class FacebookUserData;
struct FacebookLocalUserData;

// The social login: starts the SDK, restores a session it still holds, logs in and out, fetches
// the user's name, first name and token for business ("/me", cached per user), and announces
// every outcome on FacebookChannel. A failed step of a login, the profile fetch included, is
// one LoginFailed, and the start-up callback runs at the end of the first attempt in any case.
class FacebookManager : public QFModel, public ISocialLogin {
 public:
  static constexpr const char* kNotReadyMessage = "Wait for module init!";
  static constexpr const char* userLoggedInLocalKey = "userLoggedInFBLocalKey";
  static constexpr const char* kPublishScope = "publish";

  FacebookManager(FacebookQFModule* module, std::function<void()> initFinished);
  ~FacebookManager() override;
  FacebookManager(const FacebookManager&) = delete;
  FacebookManager& operator=(const FacebookManager&) = delete;

  static FacebookManager& Instance();
  static bool HasInstance() { return instance_ != nullptr; }

  void LoginFB();
  void Logout();
  void RefreshUserAccessToken();

  std::shared_ptr<const FacebookUserData> GetUserData() const override { return userData; }
  bool isLoggedInAndHasData() const override;
  bool IsSessionExpired() const;

  // The user's picture: the graph base address, the id and "/picture"; none for an empty id.
  static std::optional<std::string> BuildAvatarFacebookUrl(const std::string& fbId);
  static std::string GetFBAvatarUrlSizeParams(int width, int height);
  static std::optional<FacebookLocalUserData> GetLastUserDataFromStorage();
  static void SaveUserFBLoginStatusOnStorage(bool isLoggedIn);

  std::vector<std::string> loginScope;
  FacebookQFModule* fbModule;
  std::shared_ptr<FacebookUserData> userData;
  const std::vector<std::string> meFieldsRequired{"name", "first_name", "token_for_business"};

 private:
  void OnInitComplete();
  // Continues a session the SDK holds; false when there is none to continue.
  bool CheckIfAnyCurrentSession(bool loggedIn);
  void OnLoginComplete(const std::string& error, const std::string& rawResult);
  void ContinueWithAccessToken();
  void FetchMeData();
  void OnMeAnswer(const platform::social::GraphResult& result);
  // Drops the half-made user of a failed login.
  void DropUserData();
  void ApplyMe(const std::vector<std::string>& me);
  void LoginSuccess();
  void LoginFailed();
  void RunInitFinished();
  platform::social::SocialSdk& Sdk() const;

  std::function<void()> initFinished_;
  platform::Liveness liveness_;
  static inline FacebookManager* instance_ = nullptr;
  static inline std::string graphBaseUrl_ = "https://graph.facebook.com/";
};

}  // namespace Quenfold
