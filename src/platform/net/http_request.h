#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// One HTTP exchange as the game asks for it.
struct HttpRequest {
  enum class Method { Get, Post };

  Method method = Method::Post;
  std::string url;
  // POST only: sent URL-encoded as application/x-www-form-urlencoded, in this order. An empty
  // form posts an empty body.
  std::vector<std::pair<std::string, std::string>> form;
  // POST only: when set, sent as it is with this content type instead of the form.
  std::string contentType;
  std::string body;
  // False closes the connection after the exchange instead of keeping it for the next one.
  bool keepAlive = true;
  // Milliseconds the whole exchange may take, from Send to the last byte, however steadily the
  // server trickles; 0 or less takes the client's default.
  long timeoutMs = 0;
  // A reply body past this many bytes fails the transfer; 0 takes the client's limit.
  std::size_t maxResponseBytes = 0;
};

// What came back. A transfer that failed (no answer, a broken connection, a reply cut short or
// too large, a time-out, a cancel) has `error` set and counts as no response, even when a status
// line had arrived.
struct HttpResponse {
  bool Completed() const { return error.empty(); }

  int statusCode = 0;       // 0 when no status line arrived
  std::string statusLine;   // "HTTP/1.1 200 OK"
  std::string reason;       // "OK"
  // The reply's headers in arrival order, after a first "STATUS" entry holding the status line
  // (the engine convention the request code reads).
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  std::string error;
  bool aborted = false;     // cancelled by the game
  bool timedOut = false;    // the client's own connect or read time-out
  bool timeLimitPassed = false;  // the exchange took longer than its whole time limit
};

}  // namespace platform
