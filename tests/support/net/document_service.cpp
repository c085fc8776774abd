/*
 * Keeps documents in a map keyed by version, kind of identity and name, and answers each document
 * request by finding or creating the document, merging the delta into the game's entry and sending
 * back a decorated copy. Scripted behaviour is looked up by the number of the request, counted
 * from 0, so a test can aim at a request that has yet to come. One mutex guards the stores, the
 * counters and the script. A held reply waits on a condition variable, which gives the mutex up,
 * so the test can go on reading and scripting meanwhile.
 */
#include "support/net/document_service.h"

#include <algorithm>
#include <exception>

namespace qftest {
namespace {

using ojson = nlohmann::ordered_json;

// With now = 1700000000, "##date##" becomes "1700000000". The loop ends because the digits put in
// never contain a placeholder.
std::string Replaced(std::string text, std::int64_t now) {
  const std::string seconds = std::to_string(now);
  for (const std::string placeholder : {"##datetime##", "##date##"}) {
    for (std::size_t at; (at = text.find(placeholder)) != std::string::npos;) text.replace(at, placeholder.size(), seconds);
  }
  return text;
}

// Walks objects and arrays to any depth. Just string values change, and they stay strings; keys,
// numbers and booleans are kept as they are.
ojson ReplacedNode(const ojson& node, std::int64_t now) {
  if (node.is_string()) return Replaced(node.get<std::string>(), now);
  if (node.is_object() || node.is_array()) {
    ojson copy = node;
    for (auto& item : copy) item = ReplacedNode(item, now);
    return copy;
  }
  return node;
}

}  // namespace

DocumentService::DocumentService(LoopbackServer::Tls tls) : server_(tls) {
  server_.Route(kUserPath, [this](const LoopbackServer::Request& request, int) { return AnswerDocument(request, 1); });
  server_.Route(kUserPathV2, [this](const LoopbackServer::Request& request, int) { return AnswerDocument(request, 2); });
  server_.Route(kDataPushPath, [this](const LoopbackServer::Request& request, int) { return AnswerDataPush(request); });
  // The game's other reports to the same server are taken and forgotten.
  server_.Replies("/shuffleUsage/v1/Update", {LoopbackServer::Reply::Ok(R"({"status":200,"data":{}})")});
}

// Guest "abc" of version 1 is "1/guest/abc" and the social player "abc" is "1/social/abc", so
// equal names never meet.
std::string DocumentService::Key(int version, bool social, const std::string& identity) {
  return std::to_string(version) + (social ? "/social/" : "/guest/") + identity;
}

DocumentService::~DocumentService() {
  // The release comes first because a held handler waits without a time limit.
  ReleaseHeld();
  server_.Stop();
}

void DocumentService::Fault(Reply reply, std::size_t after) {
  std::lock_guard lock(mutex_);
  // After 3 requests, numbers 0 to 2 are used, so `after` = 1 aims at number 4. If that number
  // already has a fault the next free one is taken, which is what makes repeated calls queue up.
  std::size_t at = documentRequests_ + after;
  while (faults_.count(at) != 0) ++at;
  faults_.emplace(at, std::move(reply));
}

void DocumentService::Seed(int version, const std::string& identity, bool social, ojson data) {
  std::lock_guard lock(mutex_);
  // Parts the test left out are filled in so that AnswerDocument finds the shape it works on. The
  // id comes from the same counter as those of documents made by requests.
  if (!data.contains("dxlId")) data["dxlId"] = "dxl-" + std::to_string(nextId_++);
  if (!data.contains("globals")) data["globals"] = {{"device_id", ojson::array()}};
  if (social && !data["globals"].contains("btoken")) data["globals"]["btoken"] = identity;
  if (!data.contains("games")) data["games"] = ojson::array();
  documents_[Key(version, social, identity)] = std::move(data);
}

void DocumentService::ShareDocument(int version, const std::string& btoken, const std::string& deviceId) {
  std::lock_guard lock(mutex_);
  // This is an alias, not a copy: deltas sent under the social identity are written to the guest
  // document too. The guest document need not exist yet.
  shared_[Key(version, true, btoken)] = Key(version, false, deviceId);
}

void DocumentService::ReplyBtoken(std::optional<std::string> btoken, std::size_t after) {
  std::lock_guard lock(mutex_);
  // Unlike Fault, a second call for the same request number replaces the first.
  replyBtokens_[documentRequests_ + after] = std::move(btoken);
}

void DocumentService::HoldNext() {
  std::lock_guard lock(mutex_);
  holdNext_ = true;
}

void DocumentService::ReleaseHeld() {
  std::lock_guard lock(mutex_);
  // A request whose handler has not reached the hold yet is released too, not held for good.
  holdNext_ = false;
  holding_ = false;
  released_.notify_all();
}

void DocumentService::Refuse(bool on) {
  std::lock_guard lock(mutex_);
  refusing_ = on;
}

void DocumentService::DataPushFault(Reply reply) {
  std::lock_guard lock(mutex_);
  dataPushFaults_.push_back(std::move(reply));
}

void DocumentService::Grant(const std::string& dxlId, const std::string& name, std::int64_t value) {
  std::lock_guard lock(mutex_);
  // The first grant of a document finds a null value, which push_back turns into an array.
  grants_[dxlId].push_back({{"name", name}, {"value", value}});
}

void DocumentService::SetNow(std::int64_t unixSeconds) {
  std::lock_guard lock(mutex_);
  now_ = unixSeconds;
}

std::optional<ojson> DocumentService::GuestDocument(const std::string& deviceId, int version) const {
  std::lock_guard lock(mutex_);
  auto it = documents_.find(Key(version, false, deviceId));
  return it == documents_.end() ? std::nullopt : std::optional<ojson>(it->second);
}

std::optional<ojson> DocumentService::SocialDocument(const std::string& btoken, int version) const {
  std::lock_guard lock(mutex_);
  std::string key = Key(version, true, btoken);
  if (auto shared = shared_.find(key); shared != shared_.end()) key = shared->second;
  auto it = documents_.find(key);
  return it == documents_.end() ? std::nullopt : std::optional<ojson>(it->second);
}

std::optional<ojson> DocumentService::GameEntry(const ojson& data, const std::string& gameId) {
  if (!data.contains("games")) return std::nullopt;
  for (const ojson& game : data["games"]) {
    if (game.value("game_id", "") == gameId) return game;
  }
  return std::nullopt;
}

std::size_t DocumentService::DocumentRequests() const {
  std::lock_guard lock(mutex_);
  return documentRequests_;
}

std::size_t DocumentService::DataPushRequests() const {
  std::lock_guard lock(mutex_);
  return dataPushRequests_;
}

LoopbackServer::Reply DocumentService::AnswerDocument(const LoopbackServer::Request& request, int version) {
  std::unique_lock lock(mutex_);
  // The number is taken before any check, so faulted, refused and malformed requests count as
  // well.
  const std::size_t number = documentRequests_++;
  if (auto fault = faults_.find(number); fault != faults_.end()) {
    Reply reply = std::move(fault->second);
    faults_.erase(fault);
    return reply;
  }
  // Scripted faults come before this, so they are still used up while the service is refusing.
  if (refusing_) return Reply::Status(503, R"({"error":"unavailable"})");
  const std::string* game = request.Parameter("game");
  const std::string* device = request.Parameter("device_id");
  const std::string* token = request.Parameter("btoken");
  const std::string* json = request.Parameter("json");
  if (game == nullptr || game->empty() || device == nullptr || device->empty() || json == nullptr) {
    return Reply::Status(400, R"({"error":"missing parameters"})");
  }
  ojson delta;
  try {
    delta = ojson::parse(*json);
  } catch (const std::exception&) {
    return Reply::Status(400, R"({"error":"the delta is not JSON"})");
  }
  if (!delta.is_object()) return Reply::Status(400, R"({"error":"the delta is not an object"})");

  // An empty "btoken" counts as none, and the request is a guest's.
  const bool social = token != nullptr && !token->empty();
  std::string key = Key(version, social, social ? *token : *device);
  // Must come before the lookup, or a shared identity would get a document of its own.
  if (auto shared = shared_.find(key); shared != shared_.end()) key = shared->second;
  auto found = documents_.find(key);
  bool created = found == documents_.end();
  if (created) {
    ojson globals = {{"device_id", ojson::array({*device})}};
    if (social) globals["btoken"] = *token;
    ojson data = {{"dxlId", "dxl-" + std::to_string(nextId_++)}, {"globals", globals}, {"games", ojson::array()}};
    found = documents_.emplace(key, std::move(data)).first;
  }
  ojson& data = found->second;
  ojson& devices = data["globals"]["device_id"];
  if (std::find(devices.begin(), devices.end(), ojson(*device)) == devices.end()) devices.push_back(*device);
  ojson* entry = nullptr;
  for (ojson& one : data["games"]) {
    if (one.value("game_id", "") == *game) entry = &one;
  }
  if (entry == nullptr) {
    // A game the player never played is a new user of this game.
    created = true;
    data["games"].push_back({{"game_id", *game}, {"register_date", std::to_string(now_)}});
    entry = &data["games"].back();
  }
  // The merge goes one level deep: a key in the delta replaces the entry's old value whole, nested
  // objects included, and keys it does not name stay.
  for (auto it = delta.begin(); it != delta.end(); ++it) (*entry)[it.key()] = ReplacedNode(it.value(), now_);

  // From here on the work is on a copy, so "now", "new_user" and a scripted "btoken" reach the
  // client but are never stored.
  ojson reply = data;
  reply["now"] = now_;
  reply["new_user"] = created;
  if (auto btoken = replyBtokens_.find(number); btoken != replyBtokens_.end()) {
    // The outer find tells whether a change was scripted at all; an empty optional inside it means
    // the reply goes without a "btoken".
    if (btoken->second) {
      reply["globals"]["btoken"] = *btoken->second;
    } else {
      reply["globals"].erase("btoken");
    }
    replyBtokens_.erase(btoken);
  }
  if (holdNext_) {
    holdNext_ = false;
    holding_ = true;
    // The reply is already built, so requests answered during the wait do not change it. The
    // predicate guards against spurious wakeups.
    released_.wait(lock, [this] { return !holding_; });
  }
  return Reply::Ok(ojson({{"data", reply}}).dump());
}

LoopbackServer::Reply DocumentService::AnswerDataPush(const LoopbackServer::Request& request) {
  std::lock_guard lock(mutex_);
  ++dataPushRequests_;
  // A fault leaves before the grants are touched, so they are still there for the next push.
  if (!dataPushFaults_.empty()) {
    Reply reply = std::move(dataPushFaults_.front());
    dataPushFaults_.pop_front();
    return reply;
  }
  const std::string* id = request.Parameter("dxl_id");
  if (id == nullptr || id->empty()) return Reply::Status(400, R"({"error":"missing dxl_id"})");
  ojson grants = ojson::array();
  if (auto it = grants_.find(*id); it != grants_.end()) {
    // Taken out of the store as they are handed over, so a second push gets an empty array.
    grants = std::move(it->second);
    grants_.erase(it);
  }
  return Reply::Ok(ojson({{"data", grants}}).dump());
}

}  // namespace qftest
