#pragma once

#include <condition_variable>
#include <cstddef>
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

// The cloud document service on a loopback server, versions 1 and 2 apart: one document per
// identity (a guest by its "device_id", a social-login player by "btoken"), each request's delta
// merged into the entry of the game it names, "new_user" on a document's first reply, "now" from
// the service's clock; the data push hands out the grants of a document once. Tests script
// faults for coming requests, documents that already exist, two identities sharing one document,
// a reply with another or no "btoken", and replies held back until released.
class DocumentService {
 public:
  using Reply = LoopbackServer::Reply;
  static constexpr const char* kUserPath = "/dxl3/v1/User";
  static constexpr const char* kUserPathV2 = "/dxl3/v2/User";
  static constexpr const char* kDataPushPath = "/orl1/v1/DataPush";

  explicit DocumentService(LoopbackServer::Tls tls = LoopbackServer::Tls::Off);
  // Lets a held reply go and stops the server before the stores it reads go away.
  ~DocumentService();

  LoopbackServer& Server() { return server_; }
  std::string BaseUrl() const { return server_.BaseUrl(); }

  // The next document requests get these replies, in turn, instead of the service's own; with
  // `after`, that many requests are answered normally first.
  void Fault(Reply reply, std::size_t after = 0);
  // A document the identity already has (its "data" without "games" entries is fine).
  void Seed(int version, const std::string& identity, bool social, nlohmann::ordered_json data);
  // Requests of that social identity are answered with the device's guest document.
  void ShareDocument(int version, const std::string& btoken, const std::string& deviceId);
  // The next reply (after `after` others) carries this "btoken" in its globals (none: without one).
  void ReplyBtoken(std::optional<std::string> btoken, std::size_t after = 0);
  // The next document reply waits until ReleaseHeld (the request is already applied).
  void HoldNext();
  void ReleaseHeld();
  // While on, every document request fails with 503, as a service that is down would.
  void Refuse(bool on);
  void DataPushFault(Reply reply);
  // A grant the next data push of that document hands out.
  void Grant(const std::string& dxlId, const std::string& name, std::int64_t value);
  void SetNow(std::int64_t unixSeconds);

  // The stored documents' "data", by identity; none when the service never saw it.
  std::optional<nlohmann::ordered_json> GuestDocument(const std::string& deviceId, int version = 1) const;
  std::optional<nlohmann::ordered_json> SocialDocument(const std::string& btoken, int version = 1) const;
  // That document's entry of the game; none when absent.
  static std::optional<nlohmann::ordered_json> GameEntry(const nlohmann::ordered_json& data, const std::string& gameId);
  std::size_t DocumentRequests() const;
  std::size_t DataPushRequests() const;

 private:
  Reply AnswerDocument(const LoopbackServer::Request& request, int version);
  // The stored key of an identity: version, kind and name.
  static std::string Key(int version, bool social, const std::string& identity);
  Reply AnswerDataPush(const LoopbackServer::Request& request);

  LoopbackServer server_;
  mutable std::mutex mutex_;
  std::condition_variable released_;
  std::map<std::size_t, Reply> faults_;  // by the number of the request they answer
  std::deque<Reply> dataPushFaults_;
  std::map<std::string, nlohmann::ordered_json> documents_;
  std::map<std::string, std::string> shared_;  // a social key answered with a guest key
  std::map<std::size_t, std::optional<std::string>> replyBtokens_;  // by request number
  bool refusing_ = false;
  bool holdNext_ = false;
  bool holding_ = false;
  std::map<std::string, nlohmann::ordered_json> grants_;
  std::int64_t now_ = 1'700'000'000;
  int nextId_ = 1;
  std::size_t documentRequests_ = 0;
  std::size_t dataPushRequests_ = 0;
};

}  // namespace qftest
