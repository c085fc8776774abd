#pragma once

#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/social/social_sdk.h"

namespace platform::social {

// The social login of a machine without the social network: a login succeeds at once with a
// local user whose session, profile and token for business are kept in a private file of the
// data folder, so the session survives a restart. Tests script what the network would do.
class LocalSocialSdk : public SocialSdk {
 public:
  static constexpr const char* kSessionFileName = "social_session";
  // A session takes well under a KiB: a larger file is not one this wrote.
  static constexpr std::size_t kMaxSessionBytes = 64u * 1024u;
  static constexpr const char* kAppId = "local";

  enum class LoginOutcome { Succeed, Cancel, Fail };

  void Init(InitComplete onInitComplete, HideGame onHideGame) override;
  bool IsInitialized() const override { return initialized_; }
  bool IsLoggedIn() const override;
  std::optional<AccessToken> CurrentAccessToken() const override;
  void LogInWithReadPermissions(const std::vector<std::string>& permissions, LoginDone done) override;
  void LogInWithPublishPermissions(const std::vector<std::string>& permissions, LoginDone done) override;
  void LogOut() override;
  void GraphGet(const std::string& query, GraphDone done) override;
  void RefreshCurrentAccessToken(RefreshDone done) override;
  std::string AppId() const override { return kAppId; }

  // --- Scripting, for tests ---
  // How the next login ends (then logins succeed again).
  void ScriptNextLogin(LoginOutcome outcome, std::string error = "login failed") {
    nextLogin_ = outcome;
    nextLoginError_ = std::move(error);
  }
  // The next "/me" answer holds only these fields of the profile (then whole answers again).
  void ScriptNextMeFields(std::vector<std::string> fields) { nextMeFields_ = std::move(fields); }
  // The next graph request fails with this error.
  void ScriptNextGraphError(std::string error) { nextGraphError_ = std::move(error); }
  // The network forgot the session (it expired or was revoked elsewhere).
  void LoseSession();
  // While held, answers wait until ReleaseAnswers.
  void HoldAnswers(bool hold) { holdAnswers_ = hold; }
  void ReleaseAnswers();
  std::size_t HeldAnswers() const { return held_.size(); }
  // The graph requests made, in order.
  const std::vector<std::string>& GraphRequests() const { return graphRequests_; }
  // Forgets what was read from the session file, as a restart does.
  void Restart();

 private:
  struct Session {
    AccessToken token;
    std::string name;
    std::string firstName;
    std::string tokenForBusiness;
  };

  void LogIn(const std::vector<std::string>& permissions, LoginDone done);
  void Answer(std::function<void()> answer);
  const std::optional<Session>& Loaded() const;
  void Store(const std::optional<Session>& session);
  static std::filesystem::path SessionPath();

  bool initialized_ = false;
  mutable bool loaded_ = false;
  mutable std::optional<Session> session_;
  LoginOutcome nextLogin_ = LoginOutcome::Succeed;
  std::string nextLoginError_;
  std::optional<std::vector<std::string>> nextMeFields_;
  std::optional<std::string> nextGraphError_;
  bool holdAnswers_ = false;
  std::deque<std::function<void()>> held_;
  std::vector<std::string> graphRequests_;
};

}  // namespace platform::social
