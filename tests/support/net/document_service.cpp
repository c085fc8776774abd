#include "support/net/document_service.h"

#include <algorithm>
#include <exception>

namespace qftest {
namespace {

using ojson = nlohmann::ordered_json;

std::string Replaced(std::string text, std::int64_t now) {
  const std::string seconds = std::to_string(now);
  for (const std::string placeholder : {"##datetime##", "##date##"}) {
    for (std::size_t at; (at = text.find(placeholder)) != std::string::npos;) text.replace(at, placeholder.size(), seconds);
  }
  return text;
}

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
  server_.Route(kUserPath, [this](const LoopbackServer::Request& request, int) { return AnswerDocument(request); });
  server_.Route(kDataPushPath, [this](const LoopbackServer::Request& request, int) { return AnswerDataPush(request); });
}

void DocumentService::Fault(Reply reply) {
  std::lock_guard lock(mutex_);
  faults_.push_back(std::move(reply));
}

void DocumentService::DataPushFault(Reply reply) {
  std::lock_guard lock(mutex_);
  dataPushFaults_.push_back(std::move(reply));
}

void DocumentService::Grant(const std::string& dxlId, const std::string& name, std::int64_t value) {
  std::lock_guard lock(mutex_);
  grants_[dxlId].push_back({{"name", name}, {"value", value}});
}

void DocumentService::SetNow(std::int64_t unixSeconds) {
  std::lock_guard lock(mutex_);
  now_ = unixSeconds;
}

std::optional<ojson> DocumentService::GuestDocument(const std::string& deviceId) const {
  std::lock_guard lock(mutex_);
  auto it = guests_.find(deviceId);
  return it == guests_.end() ? std::nullopt : std::optional<ojson>(it->second);
}

std::optional<ojson> DocumentService::SocialDocument(const std::string& btoken) const {
  std::lock_guard lock(mutex_);
  auto it = socials_.find(btoken);
  return it == socials_.end() ? std::nullopt : std::optional<ojson>(it->second);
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

LoopbackServer::Reply DocumentService::AnswerDocument(const LoopbackServer::Request& request) {
  std::unique_lock lock(mutex_);
  ++documentRequests_;
  if (!faults_.empty()) {
    Reply reply = std::move(faults_.front());
    faults_.pop_front();
    return reply;
  }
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

  const bool social = token != nullptr && !token->empty();
  std::map<std::string, ojson>& store = social ? socials_ : guests_;
  const std::string& key = social ? *token : *device;
  auto found = store.find(key);
  const bool created = found == store.end();
  if (created) {
    ojson globals = {{"device_id", ojson::array({*device})}};
    if (social) globals["btoken"] = *token;
    ojson data = {{"dxlId", "dxl-" + std::to_string(nextId_++)}, {"globals", globals}, {"games", ojson::array()}};
    found = store.emplace(key, std::move(data)).first;
  }
  ojson& data = found->second;
  ojson& devices = data["globals"]["device_id"];
  if (std::find(devices.begin(), devices.end(), ojson(*device)) == devices.end()) devices.push_back(*device);
  ojson* entry = nullptr;
  for (ojson& one : data["games"]) {
    if (one.value("game_id", "") == *game) entry = &one;
  }
  if (entry == nullptr) {
    data["games"].push_back({{"game_id", *game}, {"register_date", std::to_string(now_)}});
    entry = &data["games"].back();
  }
  for (auto it = delta.begin(); it != delta.end(); ++it) (*entry)[it.key()] = ReplacedNode(it.value(), now_);

  ojson reply = data;
  reply["now"] = now_;
  reply["new_user"] = created;
  return Reply::Ok(ojson({{"data", reply}}).dump());
}

LoopbackServer::Reply DocumentService::AnswerDataPush(const LoopbackServer::Request& request) {
  std::lock_guard lock(mutex_);
  ++dataPushRequests_;
  if (!dataPushFaults_.empty()) {
    Reply reply = std::move(dataPushFaults_.front());
    dataPushFaults_.pop_front();
    return reply;
  }
  const std::string* id = request.Parameter("dxl_id");
  if (id == nullptr || id->empty()) return Reply::Status(400, R"({"error":"missing dxl_id"})");
  ojson grants = ojson::array();
  if (auto it = grants_.find(*id); it != grants_.end()) {
    grants = std::move(it->second);
    grants_.erase(it);
  }
  return Reply::Ok(ojson({{"data", grants}}).dump());
}

}  // namespace qftest
