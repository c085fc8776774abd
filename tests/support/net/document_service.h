#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/net/loopback_server.h"

namespace qftest {

// The cloud document service on a loopback server: one document per identity (a guest by its
// "device_id", a social-login player by "btoken"), each request's delta merged into the entry of
// the game it names, "new_user" on a document's first reply, "now" from the service's clock; the
// data push hands out the grants of a document once. Tests script faults for the next requests.
class DocumentService {
 public:
  using Reply = LoopbackServer::Reply;
  static constexpr const char* kUserPath = "/dxl3/v1/User";
  static constexpr const char* kDataPushPath = "/orl1/v1/DataPush";

  explicit DocumentService(LoopbackServer::Tls tls = LoopbackServer::Tls::Off);

  LoopbackServer& Server() { return server_; }
  std::string BaseUrl() const { return server_.BaseUrl(); }

  // The next document requests get these replies, in turn, instead of the service's own.
  void Fault(Reply reply);
  void DataPushFault(Reply reply);
  // A grant the next data push of that document hands out.
  void Grant(const std::string& dxlId, const std::string& name, std::int64_t value);
  void SetNow(std::int64_t unixSeconds);

  // The stored documents' "data", by identity; none when the service never saw it.
  std::optional<nlohmann::ordered_json> GuestDocument(const std::string& deviceId) const;
  std::optional<nlohmann::ordered_json> SocialDocument(const std::string& btoken) const;
  // That document's entry of the game; none when absent.
  static std::optional<nlohmann::ordered_json> GameEntry(const nlohmann::ordered_json& data, const std::string& gameId);
  std::size_t DocumentRequests() const;
  std::size_t DataPushRequests() const;

 private:
  Reply AnswerDocument(const LoopbackServer::Request& request);
  Reply AnswerDataPush(const LoopbackServer::Request& request);

  LoopbackServer server_;
  mutable std::mutex mutex_;
  std::deque<Reply> faults_;
  std::deque<Reply> dataPushFaults_;
  std::map<std::string, nlohmann::ordered_json> guests_;
  std::map<std::string, nlohmann::ordered_json> socials_;
  std::map<std::string, nlohmann::ordered_json> grants_;
  std::int64_t now_ = 1'700'000'000;
  int nextId_ = 1;
  std::size_t documentRequests_ = 0;
  std::size_t dataPushRequests_ = 0;
};

}  // namespace qftest
