#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform::social {

// The social network's access token of the logged-in user.
struct AccessToken {
  std::string tokenString;
  std::string userId;
  std::int64_t expirationTime = 0;  // Unix seconds
  std::int64_t lastRefresh = 0;     // Unix seconds
  std::vector<std::string> permissions;
};

// How a login ended: an error text, or the raw answer (empty when the player cancelled).
struct LoginResult {
  std::string error;
  std::string rawResult;
  bool cancelled = false;
};

// A graph request's answer: an error text, or the raw answer and its dictionary.
struct GraphResult {
  std::string error;
  std::string rawResult;
  nlohmann::ordered_json resultDictionary = nlohmann::ordered_json::object();
};

struct RefreshResult {
  std::string error;
  std::optional<AccessToken> accessToken;
};

// The social network's SDK as the game uses it. Answers come later, on the main thread.
class SocialSdk {
 public:
  using InitComplete = std::function<void()>;
  using HideGame = std::function<void(bool isGameShown)>;
  using LoginDone = std::function<void(const LoginResult&)>;
  using GraphDone = std::function<void(const GraphResult&)>;
  using RefreshDone = std::function<void(const RefreshResult&)>;

  virtual ~SocialSdk() = default;

  virtual void Init(InitComplete onInitComplete, HideGame onHideGame) = 0;
  virtual bool IsInitialized() const = 0;
  virtual bool IsLoggedIn() const = 0;
  virtual std::optional<AccessToken> CurrentAccessToken() const = 0;
  virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions, LoginDone done) = 0;
  virtual void LogInWithPublishPermissions(const std::vector<std::string>& permissions, LoginDone done) = 0;
  virtual void LogOut() = 0;
  // A GET of the graph API, such as "/me?fields=name".
  virtual void GraphGet(const std::string& query, GraphDone done) = 0;
  virtual void RefreshCurrentAccessToken(RefreshDone done) = 0;
  virtual std::string AppId() const = 0;

  // The build's SDK: the local one unless another was set.
  static SocialSdk& Instance();
  // Replaces the build's SDK (none: the local one again).
  static void SetInstance(SocialSdk* sdk);
};

}  // namespace platform::social
