#pragma once

#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/net/loopback_server.h"

namespace qftest {

// The log-collection service on a loopback server's path: it records every post and answers it
// as the test says, with a 2xx, a 5xx or nothing at all (until the server is released).
class LogService {
 public:
  enum class Answer { Accept, Fail, Silent };
  static constexpr const char* kPath = "/logs/errors";
  static constexpr const char* kToken = "test-log-token";

  explicit LogService(LoopbackServer& server);

  void SetAnswer(Answer answer);
  // The address template a game is given: "{TOKEN}" and "{TAG}" in its query.
  std::string AddressTemplate() const;

  struct Post {
    std::string target;
    nlohmann::ordered_json document;  // null when the body was not JSON
  };
  std::vector<Post> Posts() const;

 private:
  LoopbackServer& server_;
  mutable std::mutex mutex_;
  Answer answer_ = Answer::Accept;
};

}  // namespace qftest
