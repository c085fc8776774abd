#include "platform/social/local_social_sdk.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <system_error>
#include <utility>

#include "platform/base/recent_entries.h"
#include "platform/frame/clock.h"
#include "platform/frame/dispatcher.h"
#include "platform/scene/engine.h"
#include "platform/system/application.h"
#include "platform/system/bounded_read.h"
#include "platform/system/file_write.h"
#include "platform/system/log_sink.h"

namespace platform::social {

namespace {

constexpr std::int64_t kSessionSeconds = 60LL * 24 * 3600;
constexpr const char* kLocalName = "Local Player";
constexpr const char* kLocalFirstName = "Local";

std::string RandomHex(int digits) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::random_device device;
  std::string text;
  for (int i = 0; i < digits; ++i) text += kDigits[device() % 16];
  return text;
}

std::string RandomDigits(int digits) {
  std::random_device device;
  std::string text;
  for (int i = 0; i < digits; ++i) text += static_cast<char>('0' + device() % 10);
  return text;
}

// The text of a string member, or none when it is missing or of another type.
std::optional<std::string> Text(const nlohmann::json& node, const char* key) {
  auto it = node.find(key);
  if (it == node.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

}  // namespace

std::filesystem::path LocalSocialSdk::SessionPath() {
  const std::filesystem::path folder = Application::PersistentDataPath();
  return folder.empty() ? std::filesystem::path() : folder / kSessionFileName;
}

void LocalSocialSdk::Init(InitComplete onInitComplete, HideGame /*onHideGame*/) {
  Answer([this, done = std::move(onInitComplete)] {
    initialized_ = true;
    if (done) done();
  });
}

const std::optional<LocalSocialSdk::Session>& LocalSocialSdk::Loaded() const {
  if (loaded_) return session_;
  loaded_ = true;
  session_.reset();
  const std::filesystem::path path = SessionPath();
  if (path.empty()) return session_;
  std::string why;
  const std::optional<std::string> text = ReadBounded(path, kMaxSessionBytes, &why);
  if (!text) {
    if (!why.empty()) LogSink::Write(LogLevel::Error, "Social login: the stored session is unreadable: " + why);
    return session_;
  }
  const nlohmann::json node = nlohmann::json::parse(*text, nullptr, false);
  if (!node.is_object()) {
    LogSink::Write(LogLevel::Error, "Social login: the stored session is unreadable");
    return session_;
  }
  Session session;
  std::optional<std::string> userId = Text(node, "user_id"), token = Text(node, "token"), name = Text(node, "name"),
                             firstName = Text(node, "first_name"), business = Text(node, "token_for_business");
  const auto expires = node.find("expires");
  if (!userId || !token || !name || !firstName || !business || userId->empty() || expires == node.end() ||
      !expires->is_number_integer()) {
    LogSink::Write(LogLevel::Error, "Social login: the stored session is unreadable");
    return session_;
  }
  session.token.userId = *userId;
  session.token.tokenString = *token;
  session.token.expirationTime = expires->get<std::int64_t>();
  session.token.lastRefresh = node.value("last_refresh", std::int64_t{0});
  if (auto perms = node.find("permissions"); perms != node.end() && perms->is_array()) {
    for (const auto& p : *perms) {
      if (p.is_string()) session.token.permissions.push_back(p.get<std::string>());
    }
  }
  session.name = *name;
  session.firstName = *firstName;
  session.tokenForBusiness = *business;
  session_ = std::move(session);
  return session_;
}

void LocalSocialSdk::Store(const std::optional<Session>& session) {
  session_ = session;
  loaded_ = true;
  const std::filesystem::path path = SessionPath();
  if (path.empty()) return;
  std::error_code error;
  if (!session) {
    std::filesystem::remove(path, error);
    return;
  }
  nlohmann::json node = {{"user_id", session->token.userId},
                         {"token", session->token.tokenString},
                         {"expires", session->token.expirationTime},
                         {"last_refresh", session->token.lastRefresh},
                         {"permissions", session->token.permissions},
                         {"name", session->name},
                         {"first_name", session->firstName},
                         {"token_for_business", session->tokenForBusiness}};
  // It holds the access token: only this user may read it.
  const std::string problem = FileWrite::WriteDurably(path, node.dump(), FileWrite::kPrivateMode);
  if (!problem.empty()) LogSink::Write(LogLevel::Error, "Social login: the session could not be stored: " + problem);
}

bool LocalSocialSdk::IsLoggedIn() const {
  const std::optional<Session>& session = Loaded();
  return session.has_value() && session->token.expirationTime > Clock::UnixNow();
}

std::optional<AccessToken> LocalSocialSdk::CurrentAccessToken() const {
  if (!IsLoggedIn()) return std::nullopt;
  return Loaded()->token;
}

void LocalSocialSdk::LogInWithReadPermissions(const std::vector<std::string>& permissions, LoginDone done) {
  LogIn(permissions, std::move(done));
}

void LocalSocialSdk::LogInWithPublishPermissions(const std::vector<std::string>& permissions, LoginDone done) {
  LogIn(permissions, std::move(done));
}

void LocalSocialSdk::LogIn(const std::vector<std::string>& permissions, LoginDone done) {
  const LoginOutcome outcome = std::exchange(nextLogin_, LoginOutcome::Succeed);
  const std::string error = nextLoginError_;
  Answer([this, outcome, error, permissions, done = std::move(done)] {
    LoginResult result;
    if (outcome == LoginOutcome::Cancel) {
      result.cancelled = true;
    } else if (outcome == LoginOutcome::Fail) {
      result.error = error;
    } else {
      // The same local user comes back after a logout, as a real account would.
      const std::optional<Session> previous = Loaded();
      Session session;
      session.token.userId = previous ? previous->token.userId : RandomDigits(15);
      session.name = previous ? previous->name : kLocalName;
      session.firstName = previous ? previous->firstName : kLocalFirstName;
      session.tokenForBusiness = previous ? previous->tokenForBusiness : RandomHex(24);
      session.token.tokenString = RandomHex(48);
      session.token.lastRefresh = Clock::UnixNow();
      session.token.expirationTime = session.token.lastRefresh + kSessionSeconds;
      session.token.permissions = permissions;
      Store(session);
      result.rawResult = nlohmann::json{{"user_id", session.token.userId}, {"granted_permissions", permissions}}.dump();
    }
    if (done) done(result);
  });
}

void LocalSocialSdk::LogOut() {
  std::optional<Session> session = Loaded();
  if (!session) return;
  // The profile stays for the next login; only the token goes.
  session->token.tokenString.clear();
  session->token.expirationTime = 0;
  Store(session);
}

void LocalSocialSdk::LoseSession() { LogOut(); }

void LocalSocialSdk::GraphGet(const std::string& query, GraphDone done) {
  AppendRecent(graphRequests_, query);
  std::optional<std::string> error = std::exchange(nextGraphError_, std::nullopt);
  std::optional<std::vector<std::string>> only = std::exchange(nextMeFields_, std::nullopt);
  Answer([this, query, error, only, done = std::move(done)] {
    GraphResult result;
    const std::optional<Session>& session = Loaded();
    if (error) {
      result.error = *error;
    } else if (!IsLoggedIn() || !session) {
      result.error = "An active access token must be used to query information about the current user.";
    } else if (!query.starts_with("/me")) {
      result.error = "Unsupported request " + query;
    } else {
      nlohmann::ordered_json profile = {{"name", session->name},
                                        {"first_name", session->firstName},
                                        {"token_for_business", session->tokenForBusiness},
                                        {"id", session->token.userId}};
      for (auto it = profile.begin(); it != profile.end();) {
        const bool kept = !only || std::find(only->begin(), only->end(), it.key()) != only->end();
        it = kept ? std::next(it) : profile.erase(it);
      }
      result.resultDictionary = profile;
      result.rawResult = profile.dump();
    }
    if (done) done(result);
  });
}

void LocalSocialSdk::RefreshCurrentAccessToken(RefreshDone done) {
  Answer([this, done = std::move(done)] {
    RefreshResult result;
    std::optional<Session> session = Loaded();
    if (!IsLoggedIn() || !session) {
      result.error = "No active session";
    } else {
      session->token.lastRefresh = Clock::UnixNow();
      session->token.expirationTime = session->token.lastRefresh + kSessionSeconds;
      Store(session);
      result.accessToken = session->token;
    }
    if (done) done(result);
  });
}

void LocalSocialSdk::Answer(std::function<void()> answer) {
  if (holdAnswers_) {
    held_.push_back(std::move(answer));
    return;
  }
  if (Engine* engine = Engine::CurrentOrNull()) {
    engine->Dispatcher().Post(std::move(answer));
  } else {
    answer();
  }
}

void LocalSocialSdk::ReleaseAnswers() {
  std::deque<std::function<void()>> answers;
  answers.swap(held_);
  for (auto& answer : answers) answer();
}

void LocalSocialSdk::Restart() {
  loaded_ = false;
  session_.reset();
  initialized_ = false;
  held_.clear();
  graphRequests_.clear();
}

namespace {
SocialSdk*& Override() {
  static SocialSdk* sdk = nullptr;
  return sdk;
}
}  // namespace

SocialSdk& SocialSdk::Instance() {
  static LocalSocialSdk local;
  return Override() != nullptr ? *Override() : local;
}

void SocialSdk::SetInstance(SocialSdk* sdk) { Override() = sdk; }

}  // namespace platform::social
