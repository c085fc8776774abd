#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace httplib {
class Server;
}

namespace qftest {

using Fields = std::vector<std::pair<std::string, std::string>>;

// A server on 127.0.0.1 and a port the system picks, started and stopped by a test. It speaks
// the game's request protocol: it opens the envelope, checks the client parameters and answers
// each path with the replies the test chose. With TLS it serves the test certificate, which
// clients trust through CaFile() alone.
class LoopbackServer {
 public:
  enum class Tls { Off, On };

  // What the server made of one request.
  struct Request {
    std::string method;
    std::string path;
    std::string target;       // path and query as sent
    std::string body;         // as sent
    Fields form;              // the form (POST) or query (GET) fields, in order
    // The parameters inside the envelope, in order, when it came with one that opened.
    std::optional<nlohmann::ordered_json> inner;
    std::string innerText;
    // Protocol faults found (a bad envelope, a missing client parameter, ...).
    std::vector<std::string> problems;

    const std::string* Field(const std::string& key) const;
    // The request's parameters: the envelope's when there was one, else the form's.
    Fields Parameters() const;
    const std::string* Parameter(const std::string& key) const;
  };

  struct Reply {
    enum class Kind {
      Normal,    // status and body
      Hang,      // never answers until released (the connection then closes)
      CutShort,  // announces the body's length, sends half of it and drops the connection
      Huge,      // a body of `size` bytes
      Endless,   // a body without a length that never ends while the client reads
      Drip,      // a body without a length, one byte every `every`, until the client leaves
      Chunked,   // `body` sent in chunks, without a length header
    };
    static Reply Ok(std::string body) { return {200, std::move(body)}; }
    static Reply Status(int status, std::string body = {}) { return {status, std::move(body)}; }
    static Reply Of(Kind kind, std::size_t size = 0) { return {200, {}, kind, size}; }
    static Reply Drip(std::chrono::milliseconds every) { return {200, {}, Kind::Drip, 0, every}; }

    int status = 200;
    std::string body;
    Kind kind = Kind::Normal;
    std::size_t size = 0;
    std::chrono::milliseconds every{0};
    // Extra headers of the reply ("Location" of a redirect).
    Fields headers = {};
  };
  // Called on a server thread with the request and its number on the path (0 for the first).
  using Handler = std::function<Reply(const Request& request, int index)>;

  explicit LoopbackServer(Tls tls = Tls::Off);
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  // "http://127.0.0.1:<port>" or "https://127.0.0.1:<port>".
  std::string BaseUrl() const;
  int Port() const { return port_; }
  // The test CA's certificate file.
  static std::string CaFile();
  // An address where nothing listens.
  static std::string ClosedAddress();

  // Unknown paths answer 404, or go to the fallback when there is one.
  void Route(const std::string& path, Handler handler);
  void Fallback(Handler handler);
  // Answers the path with these replies in turn; the last one repeats.
  void Replies(const std::string& path, std::vector<Reply> replies);
  // The client parameters every enveloped request must carry (on by default).
  void ExpectClientParameters(bool expect);
  // Keeps connections open between requests (off by default, so that stopping is immediate).
  void KeepAlive(bool keep);

  std::vector<Request> Requests() const;
  std::size_t RequestCount() const;
  // Waits on a condition (no sleeping) until that many requests came in; false on the limit.
  bool WaitForRequests(std::size_t count, std::chrono::milliseconds limit = std::chrono::seconds(30));
  // Every protocol fault seen so far.
  std::vector<std::string> Problems() const;

  // Lets every held reply go.
  void Release();
  void Stop();

 private:
  Request Inspect(const std::string& method, const std::string& path, const std::string& target,
                  const std::string& body, const std::string& query);
  Reply Answer(const Request& request);
  void Hold();
  // Waits that long, or less when the server stops; false when it stops.
  bool Pause(std::chrono::milliseconds length);

  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  std::atomic<bool> listenEnded_{false};
  int port_ = 0;
  int listenSocket_ = -1;
  bool tls_ = false;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::map<std::string, Handler> routes_;
  Handler fallback_;
  std::map<std::string, int> counts_;
  std::vector<Request> requests_;
  bool expectClientParameters_ = true;
  bool keepAlive_ = false;
  bool released_ = false;
  bool stopping_ = false;
};

// The envelope opened the way the server does: Base64 of the outer JSON, its "qfq" decrypted with
// the key and IV that EVP_BytesToKey (MD5, one round) makes of the passphrase and "s". Throws
// std::runtime_error with the reason when anything does not fit.
struct OpenedEnvelope {
  std::string innerText;
  std::string ivHex;      // "i" as sent
  std::string saltHex;    // "s" as sent
  std::string derivedIvHex;
};
OpenedEnvelope OpenEnvelope(const std::string& envelope, const std::string& passphrase);

}  // namespace qftest
