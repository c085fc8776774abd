/*
 * Runs the social login from SDK start-up to logout and tells the rest of the game about it on the
 * bus. A restored session and a fresh login both lead to ContinueWithAccessToken, which creates
 * userData and then fills it from the "/me" cache or a Graph request. LoginSuccess or LoginFailed
 * closes that path, and the first of them also releases the start-up callback if it is still
 * waiting. userData is the shared state: it is dropped on failure, logout or session expiry, and
 * late answers are checked against it.
 */
#include "account/facebook/facebook_manager.h"

#include <algorithm>
#include <exception>
#include <sstream>
#include <utility>

#include "account/facebook/facebook_qf_module.h"
#include "account/facebook/facebook_storage.h"
#include "account/facebook_channel.h"
#include "account/facebook_user_data.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/storage/qf_player_prefs.h"
#include "core/util/exceptions.h"
#include "core/util/logger.h"
#include "platform/social/social_sdk.h"

namespace Quenfold {

namespace {

constexpr const char* kTokenForBusiness = "token_for_business";

// Splits at commas and skips empty entries: "a,,b" gives "a" and "b". Spaces are kept, so "a, b"
// gives "a" and " b", and an empty scope gives an empty list.
std::vector<std::string> SplitScope(const std::string& scope) {
  std::vector<std::string> entries;
  std::stringstream in(scope);
  std::string entry;
  while (std::getline(in, entry, ',')) {
    if (!entry.empty()) entries.push_back(entry);
  }
  return entries;
}

// Every entry of a "/me" answer for the log, with the token for business hidden: it is the
// identity the document service knows the player by.
std::string Entries(const nlohmann::ordered_json& dictionary) {
  std::string text;
  for (auto it = dictionary.begin(); it != dictionary.end(); ++it) {
    const std::string value = it.key() == kTokenForBusiness ? "***" : (it->is_string() ? it->get<std::string>() : it->dump());
    text += "\n" + it.key() + " : " + value;
  }
  return text;
}

}  // namespace

FacebookManager::FacebookManager(FacebookQFModule* module, std::function<void()> initFinished)
    : fbModule(module), initFinished_(std::move(initFinished)) {
  // Set before the provider is announced, so a listener that reacts to the announcement can
  // already call Instance().
  instance_ = this;
  if (module != nullptr) graphBaseUrl_ = module->graph_api_base_url.AsString();
  EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<ISocialLogin>>(this));
  // With no module or a disabled one, start-up is reported as finished at once; the SDK is not
  // initialised and session expiry is not listened for.
  if (module == nullptr || !module->enabled.AsBool()) {
    RunInitFinished();
    return;
  }
  loginScope = SplitScope(module->login_scope.AsString());
  if (module->auto_init.AsBool()) {
    Logger::Info("InitFB called");
    try {
      // The SDK may answer after this object is destroyed, so the watch is tested before this is
      // touched.
      Sdk().Init([watch = liveness_.Watch(), this] {
        if (platform::IsAlive(watch)) OnInitComplete();
      }, [](bool) {});
    } catch (const std::exception& ex) {
      Logger::Error(std::string("InitFB error ") + ex.what());
    }
  }
  EventBus::Instance().AddListener<FacebookChannel::SessionExpiredAction>(
      this, [this](FacebookChannel::SessionExpiredAction& e) {
        // An expiry with the user still logged in changes nothing. Otherwise the saved flag is
        // cleared as well, so IsSessionExpired() turns false.
        if (e.userLoggedIn) return;
        SaveUserFBLoginStatusOnStorage(false);
        if (userData) userData->Clear();
        userData.reset();
      });
}

FacebookManager::~FacebookManager() {
  // Ended first, so callbacks still held by the SDK find the watch dead and return.
  liveness_.End();
  EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<ISocialLogin>>();
  // If a newer manager has already taken the place, it keeps it.
  if (instance_ == this) instance_ = nullptr;
}

FacebookManager& FacebookManager::Instance() {
  if (instance_ == nullptr) throw InvalidOperationException(kNotReadyMessage);
  return *instance_;
}

platform::social::SocialSdk& FacebookManager::Sdk() const { return platform::social::SocialSdk::Instance(); }

// Without a session, start-up is finished here. With one, the callback waits until the user data
// has been fetched or has failed.
void FacebookManager::OnInitComplete() {
  const bool loggedIn = Sdk().IsLoggedIn();
  if (loggedIn) {
    SaveUserFBLoginStatusOnStorage(true);
    CheckIfAnyCurrentSession(true);
  } else {
    RunInitFinished();
  }
}

// Tells whether an SDK session exists, not whether its data has arrived. A session without
// userData is picked up again here; one that already has userData is left as it is.
bool FacebookManager::CheckIfAnyCurrentSession(bool loggedIn) {
  if (!loggedIn || userData) return loggedIn;
  Logger::Info("CheckIfAnyCurrentSession found a previous session");
  ContinueWithAccessToken();
  return true;
}

void FacebookManager::LoginFB() {
  Logger::Info("LoginFB called for FB APP ID " + Sdk().AppId());
  // An existing session needs no login dialog, so the request below is made only when the SDK has
  // none.
  if (CheckIfAnyCurrentSession(Sdk().IsLoggedIn())) return;
  // The presence of kPublishScope picks the kind of request; the whole scope list is passed either
  // way.
  const bool publish = std::find(loginScope.begin(), loginScope.end(), kPublishScope) != loginScope.end();
  auto done = [watch = liveness_.Watch(), this](const platform::social::LoginResult& result) {
    if (platform::IsAlive(watch)) OnLoginComplete(result.error, result.rawResult);
  };
  try {
    if (publish) {
      Sdk().LogInWithPublishPermissions(loginScope, done);
    } else {
      Sdk().LogInWithReadPermissions(loginScope, done);
    }
  } catch (const std::exception& ex) {
    Logger::Error(std::string("LoginFB error ") + ex.what());
  }
}

// Success takes three things: an SDK session, no error and a non-empty raw result. A session with
// an empty result still ends in LoginFailed.
void FacebookManager::OnLoginComplete(const std::string& error, const std::string& rawResult) {
  if (!Sdk().IsLoggedIn()) {
    Logger::Info("FB.Login failed. " + error);
    LoginFailed();
    return;
  }
  if (error.empty() && !rawResult.empty()) {
    ContinueWithAccessToken();
    return;
  }
  Logger::Info("OnLoginComplete result is invalid");
  LoginFailed();
}

void FacebookManager::ContinueWithAccessToken() {
  try {
    const std::optional<platform::social::AccessToken> token = Sdk().CurrentAccessToken();
    if (!token) {
      Logger::Error("accessToken is null!");
      LoginFailed();
      return;
    }
    userData = std::make_shared<FacebookUserData>(true);
    userData->accessToken = token->tokenString;
    // The id must be set before the avatar address is built and FetchMeData() runs, since both
    // read it and the "/me" cache is keyed by it.
    userData->SetFbId(token->userId);
    userData->SetAvatarUrl(Sdk().IsLoggedIn() ? BuildAvatarFacebookUrl(userData->FbId()).value_or("") : "");
    FetchMeData();
    // On a cache hit Login has already been published by now; otherwise the request is still under
    // way. The flag records the session, not the arrival of the data.
    SaveUserFBLoginStatusOnStorage(true);
  } catch (const std::exception& ex) {
    Logger::Exception(ex);
    // Dropped before the failure is published, so listeners asking isLoggedInAndHasData() get
    // false.
    DropUserData();
    LoginFailed();
  }
}

void FacebookManager::FetchMeData() {
  if (!userData) {
    Logger::Error("FetchMeData called before Login");
    return;
  }
  // The cached values carry no field names, so a list whose length differs from meFieldsRequired
  // is ignored and fetched again.
  if (std::optional<std::vector<std::string>> cached = FacebookStorage::ReadMe(userData->FbId());
      cached && cached->size() == meFieldsRequired.size()) {
    Logger::Info("Found /me in cache, no need to call FB");
    ApplyMe(*cached);
    return;
  }
  std::string query = "/me?fields=";
  // Joins the names with commas: fields "a" and "b" give "/me?fields=a,b".
  for (std::size_t i = 0; i < meFieldsRequired.size(); ++i) query += (i > 0 ? "," : "") + meFieldsRequired[i];
  // Held weakly, so a pending request does not keep the data of a dropped user alive.
  std::weak_ptr<FacebookUserData> forUser = userData;
  Sdk().GraphGet(query, [watch = liveness_.Watch(), this, forUser](const platform::social::GraphResult& result) {
    // A late answer for a user who has since logged out, or been replaced, is dropped.
    if (!platform::IsAlive(watch) || forUser.expired() || forUser.lock() != userData) return;
    OnMeAnswer(result);
  });
}

void FacebookManager::OnMeAnswer(const platform::social::GraphResult& result) {
  if (!result.error.empty() || result.rawResult.empty()) {
    Logger::Error("FetchMeData invalid result " + result.error);
    DropUserData();
    LoginFailed();
    return;
  }
  const nlohmann::ordered_json& dictionary = result.resultDictionary;
  // Filled in the order of meFieldsRequired, the order ApplyMe() and the cache rely on. A value
  // that is not a string is stored as empty text, while an absent field ends the login.
  std::vector<std::string> me;
  for (const std::string& field : meFieldsRequired) {
    auto it = dictionary.is_object() ? dictionary.find(field) : dictionary.end();
    if (dictionary.is_object() && it != dictionary.end()) {
      me.push_back(it->is_string() ? it->get<std::string>() : std::string());
      continue;
    }
    Logger::Info("/me answer:" + Entries(dictionary));
    if (field == kTokenForBusiness) {
      // Without it the document service cannot know the player: no login, and nothing cached.
      Logger::Error("Could not get token_for_business from fb dictionary");
    } else {
      Logger::Error("Could not get " + field + " from fb dictionary");
    }
    DropUserData();
    LoginFailed();
    return;
  }
  // Reads the last value as the token, so token_for_business has to stay last in meFieldsRequired.
  // Other fields may be empty.
  if (me.back().empty()) {
    Logger::Error("Could not get token_for_business from fb dictionary");
    DropUserData();
    LoginFailed();
    return;
  }
  // Reached only with all fields present and a token, so incomplete answers do not enter the
  // cache.
  FacebookStorage::WriteMe(userData->FbId(), me);
  ApplyMe(me);
}

// Takes values by position: if "name" is entry 1 of meFieldsRequired, it reads me[1]. The names
// looked up here must be in that list, or the index would run past the end.
void FacebookManager::ApplyMe(const std::vector<std::string>& me) {
  const auto at = [&](const char* field) {
    const auto pos = std::find(meFieldsRequired.begin(), meFieldsRequired.end(), field) - meFieldsRequired.begin();
    return me[static_cast<std::size_t>(pos)];
  };
  userData->SetName(at("name"));
  userData->SetFirstName(at("first_name"));
  userData->SetTokenForBusiness(at(kTokenForBusiness));
  Log("FetchMeData", "name ", userData->Name(), " first name ", userData->FirstName());
  FacebookLocalUserData record;
  record.name = userData->Name();
  record.firstName = userData->FirstName();
  record.fbId = userData->FbId();
  record.avatarUrl = userData->AvatarUrl();
  record.tokenForBusiness = userData->TokenForBusiness();
  FacebookStorage::WriteLocalUserData(record);
  // Published last, so listeners of Login find the user data filled and the stored record written.
  LoginSuccess();
}

void FacebookManager::LoginSuccess() {
  EventBus::Instance().Publish(FacebookChannel::Login(userData));
  RunInitFinished();
}

void FacebookManager::LoginFailed() {
  EventBus::Instance().Publish(FacebookChannel::LoginFailed());
  RunInitFinished();
}

void FacebookManager::DropUserData() {
  if (userData) userData->Clear();
  userData.reset();
}

// Runs the start-up callback at most once. It is moved out and cleared before the call, so a
// nested or later login result finds nothing to run.
void FacebookManager::RunInitFinished() {
  if (!initFinished_) return;
  std::function<void()> callback = std::move(initFinished_);
  initFinished_ = nullptr;
  callback();
}

void FacebookManager::Logout() {
  std::optional<std::string> oldToken;
  // Read before DropUserData(), because the Logout event has to carry the token of the player who
  // has just left.
  if (userData) oldToken = userData->TokenForBusiness();
  // Without an SDK session nothing is dropped and no Logout event goes out.
  if (!Sdk().IsLoggedIn()) return;
  Sdk().LogOut();
  DropUserData();
  SaveUserFBLoginStatusOnStorage(false);
  EventBus::Instance().Publish(FacebookChannel::Logout(oldToken));
}

void FacebookManager::RefreshUserAccessToken() {
  if (!Sdk().IsLoggedIn()) return;
  // The result is only logged; userData keeps the token it was given at login. The callback
  // captures nothing, so it needs no liveness watch.
  Sdk().RefreshCurrentAccessToken([](const platform::social::RefreshResult& result) {
    if (!result.accessToken) {
      Logger::Info("RefreshUserAccessToken failed " + result.error);
      return;
    }
    const platform::social::AccessToken& token = *result.accessToken;
    std::string permissions;
    for (const std::string& p : token.permissions) permissions += (permissions.empty() ? "" : ",") + p;
    Logger::Info("RefreshUserAccessToken expires " + std::to_string(token.expirationTime) + " last refresh " +
                 std::to_string(token.lastRefresh) + " permissions " + permissions + " user " + token.userId);
  });
}

// userData exists as soon as the access token is read, so this can be true while "/me" is pending
// and the name and token for business are not yet set.
bool FacebookManager::isLoggedInAndHasData() const { return Sdk().IsLoggedIn() && userData != nullptr; }

// Expired means that the saved flag remembers a login but no session with data exists now. The
// module setting can turn the answer off.
bool FacebookManager::IsSessionExpired() const {
  return QFPlayerPrefs::GetPref(userLoggedInLocalKey, false) && !isLoggedInAndHasData() && fbModule != nullptr &&
         fbModule->session_expired_popup.AsBool();
}

// The base address must end with a slash, as id "42" simply gives the base followed by
// "42/picture". An empty id gives none.
std::optional<std::string> FacebookManager::BuildAvatarFacebookUrl(const std::string& fbId) {
  if (fbId.empty()) return std::nullopt;
  return graphBaseUrl_ + fbId + "/picture";
}

// Starts the query itself, so it fits straight after an address from BuildAvatarFacebookUrl(): 100
// by 50 gives "?width=100&height=50".
std::string FacebookManager::GetFBAvatarUrlSizeParams(int width, int height) {
  return "?width=" + std::to_string(width) + "&height=" + std::to_string(height);
}

std::optional<FacebookLocalUserData> FacebookManager::GetLastUserDataFromStorage() {
  return FacebookStorage::ReadLocalUserData();
}

void FacebookManager::SaveUserFBLoginStatusOnStorage(bool isLoggedIn) {
  QFPlayerPrefs::SetPref(userLoggedInLocalKey, isLoggedIn);
}

}  // namespace Quenfold
