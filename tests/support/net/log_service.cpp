/*
 * Puts one route on a server it does not own and answers posts there as the test has chosen. It
 * stores no posts: Posts rebuilds them from the server's request log.
 */
#include "support/net/log_service.h"

namespace qftest {

LogService::LogService(LoopbackServer& server) : server_(server) {
  server_.Route(kPath, [this](const LoopbackServer::Request&, int) {
    std::lock_guard lock(mutex_);
    switch (answer_) {
      case Answer::Accept: return LoopbackServer::Reply::Status(202, "{}");
      case Answer::Fail: return LoopbackServer::Reply::Status(503, "down");
      case Answer::Silent: break;
    }
    // Reached for Silent only; the request gets no answer until the server is released or stopped.
    return LoopbackServer::Reply::Of(LoopbackServer::Reply::Kind::Hang);
  });
}

void LogService::SetAnswer(Answer answer) {
  std::lock_guard lock(mutex_);
  answer_ = answer;
}

std::string LogService::AddressTemplate() const { return server_.BaseUrl() + kPath + "?token={TOKEN}&tag={TAG}"; }

std::vector<LogService::Post> LogService::Posts() const {
  std::vector<Post> posts;
  for (const LoopbackServer::Request& request : server_.Requests()) {
    if (request.path != kPath || request.method != "POST") continue;
    Post post;
    post.target = request.target;
    // Parses without exceptions, so a body that is not JSON still counts as a post, with a null
    // document.
    post.document = nlohmann::ordered_json::parse(request.body, nullptr, false);
    if (post.document.is_discarded()) post.document = nullptr;
    posts.push_back(std::move(post));
  }
  return posts;
}

}  // namespace qftest
