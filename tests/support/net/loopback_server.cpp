#include "support/net/loopback_server.h"

#include <httplib.h>
#include <openssl/evp.h>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <algorithm>
#include <stdexcept>
#include "qf_build_paths.h"

#ifndef QF_TEST_CERTS_DIR
#error "QF_TEST_CERTS_DIR must name the folder of the test certificates"
#endif

namespace qftest {
namespace {

// Inspect looks for these inside an opened envelope when the test has asked for it.
constexpr const char* kClientParameters[] = {"client_identifier", "client_version", "client_session",
                                              "client_device", "client_timestamp"};

// Takes both letter cases; -1 marks any other character, and callers check for it before combining
// digits.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string Decoded(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out += ' ';
    } else if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
      // "%41" gives 4 * 16 + 1 = 65, the letter A. A broken escape such as "%zz" or a trailing
      // "%4" is kept as plain text.
      out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

Fields ParseFields(const std::string& text) {
  Fields fields;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('&', start);
    if (end == std::string::npos) end = text.size();
    // Splits before decoding, so an encoded "&" or "=" stays inside its value.
    const std::string pair = text.substr(start, end - start);
    // Only the first "=" separates, so a Base64 value keeps its padding. "a=1&&b" gives a with "1"
    // and b with an empty value; the empty pair is dropped.
    const std::size_t equals = pair.find('=');
    if (!pair.empty()) {
      fields.emplace_back(Decoded(pair.substr(0, equals)),
                          equals == std::string::npos ? std::string() : Decoded(pair.substr(equals + 1)));
    }
    start = end + 1;
  }
  return fields;
}

const std::string* Find(const Fields& fields, const std::string& key) {
  // The first of several equal keys wins. The pointer leads into the caller's fields and is good
  // only as long as they stay unchanged.
  auto it = std::find_if(fields.begin(), fields.end(), [&](const auto& f) { return f.first == key; });
  return it == fields.end() ? nullptr : &it->second;
}

std::string Hex(const unsigned char* bytes, std::size_t n) {
  // Lower case matters: Inspect compares this text with the envelope's "i" as it was sent.
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (std::size_t i = 0; i < n; ++i) {
    out += kDigits[bytes[i] >> 4];
    out += kDigits[bytes[i] & 15];
  }
  return out;
}

std::string FromBase64(const std::string& text) {
  if (text.size() % 4 != 0) throw std::runtime_error("Base64 of a bad length");
  std::string out(text.size() / 4 * 3, '\0');
  const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  if (n < 0) throw std::runtime_error("not Base64");
  // "QQ==" decodes to three bytes, and its two padding signs take the size down to 1.
  std::size_t size = static_cast<std::size_t>(n);
  // DecodeBlock counts the padding as zero bytes.
  for (std::size_t i = text.size(); i > 0 && text[i - 1] == '='; --i) --size;
  out.resize(size);
  return out;
}

std::string FromHex(const std::string& text) {
  if (text.size() % 2 != 0) throw std::runtime_error("hex of a bad length");
  std::string out;
  for (std::size_t i = 0; i < text.size(); i += 2) {
    const int hi = HexValue(text[i]);
    const int lo = HexValue(text[i + 1]);
    if (hi < 0 || lo < 0) throw std::runtime_error("not hex");
    out += static_cast<char>(hi * 16 + lo);
  }
  return out;
}

}  // namespace

OpenedEnvelope OpenEnvelope(const std::string& envelope, const std::string& passphrase) {
  // Failures in this function surface as exceptions, which Inspect turns into a recorded problem.
  // The ordered JSON type keeps the members as sent, so the check below can insist that "qfq"
  // comes first.
  const nlohmann::ordered_json outer = nlohmann::ordered_json::parse(FromBase64(envelope));
  if (!outer.is_object() || outer.size() != 3 || outer.begin().key() != "qfq") {
    throw std::runtime_error("outer object is not {qfq, i, s}");
  }
  OpenedEnvelope opened;
  opened.ivHex = outer.at("i").get<std::string>();
  opened.saltHex = outer.at("s").get<std::string>();
  const std::string salt = FromHex(opened.saltHex);
  if (salt.size() != 8) throw std::runtime_error("salt is not 8 bytes");
  unsigned char key[32];
  unsigned char iv[16];
  // Derives key and IV together from passphrase and salt, with MD5 and one round. The return value
  // is the key length, 32 bytes for AES-256.
  if (EVP_BytesToKey(EVP_aes_256_cbc(), EVP_md5(), reinterpret_cast<const unsigned char*>(salt.data()),
                     reinterpret_cast<const unsigned char*>(passphrase.data()), static_cast<int>(passphrase.size()), 1,
                     key, iv) != 32) {
    throw std::runtime_error("key derivation failed");
  }
  // Decryption uses this derived IV; the one sent in "i" is only handed back for comparison.
  opened.derivedIvHex = Hex(iv, 16);
  const std::string cipher = FromBase64(outer.at("qfq").get<std::string>());
  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  // One block more than the ciphertext, the room OpenSSL may need while decrypting.
  std::string plain(cipher.size() + 16, '\0');
  int written = 0;
  int last = 0;
  if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key, iv) != 1 ||
      EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()), &written,
                        reinterpret_cast<const unsigned char*>(cipher.data()), static_cast<int>(cipher.size())) != 1 ||
      EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()) + written, &last) != 1) {
    // A wrong passphrase usually shows up in the final step, as bad padding.
    throw std::runtime_error("the ciphertext does not decrypt");
  }
  // Cuts off the padding and the spare block.
  plain.resize(static_cast<std::size_t>(written + last));
  opened.innerText = std::move(plain);
  return opened;
}

const std::string* LoopbackServer::Request::Field(const std::string& key) const { return Find(form, key); }

Fields LoopbackServer::Request::Parameters() const {
  // Once an envelope has been opened, its members stand in for the form fields. A member that is
  // not a string appears as its JSON text.
  if (!inner) return form;
  Fields fields;
  for (auto it = inner->begin(); it != inner->end(); ++it) {
    fields.emplace_back(it.key(), it.value().is_string() ? it.value().get<std::string>() : it.value().dump());
  }
  return fields;
}

const std::string* LoopbackServer::Request::Parameter(const std::string& key) const {
  if (!inner) return Field(key);
  auto it = inner->find(key);
  // Stricter than Parameters: a member holding the number 5 is listed there as "5" but gives null
  // here.
  return it != inner->end() && it->is_string() ? &it->get_ref<const std::string&>() : nullptr;
}

LoopbackServer::LoopbackServer(Tls tls) : tls_(tls == Tls::On) {
  if (tls_) {
    const std::string dir = QF_TEST_CERTS_DIR;
    server_ = std::make_unique<httplib::SSLServer>((dir + "/server.pem").c_str(), (dir + "/server.key").c_str());
  } else {
    server_ = std::make_unique<httplib::Server>();
  }
  // With TLS this also catches a certificate or key that could not be loaded.
  if (!server_->is_valid()) throw std::runtime_error("the loopback server could not be set up");
  // Enough threads for every connection the client keeps open at once.
  server_->new_task_queue = [] { return new httplib::ThreadPool(64); };
  server_->set_keep_alive_max_count(100'000);
  // An idle kept-alive connection occupies a worker thread, so a short timeout in seconds gives it
  // back soon.
  server_->set_keep_alive_timeout(1);
  auto handle = [this](const httplib::Request& req, httplib::Response& res) {
    std::string query;
    // Taken from the raw target, because ParseFields does its own decoding.
    if (const std::size_t mark = req.target.find('?'); mark != std::string::npos) query = req.target.substr(mark + 1);
    Request request = Inspect(req.method, req.path, req.target, req.body, query);
    const Reply reply = Answer(request);
    res.status = reply.status;
    {
      std::lock_guard lock(mutex_);
      if (!keepAlive_) res.set_header("Connection", "close");
    }
    for (const auto& [name, value] : reply.headers) res.set_header(name, value);
    switch (reply.kind) {
      case Reply::Kind::Normal:
        res.set_content(reply.body, "application/json");
        break;
      case Reply::Kind::Hang:
        // Blocks this worker until Release or Stop; after that the client gets a 503.
        Hold();
        res.status = 503;
        break;
      case Reply::Kind::CutShort: {
        // The full length is announced but half is sent: 500 of the 1000 filler bytes. The library
        // then asks again with offset 500, and the refusal breaks the connection off.
        const std::string body = reply.body.empty() ? std::string(1000, 'x') : reply.body;
        res.set_content_provider(body.size(), "application/json",
                                 [body](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                   if (offset > 0) return false;  // drops the connection
                                   sink.write(body.data(), body.size() / 2);
                                   return true;
                                 });
        break;
      }
      case Reply::Kind::Huge: {
        // The announced size is produced from one shared 64 KiB chunk, so a huge body takes no
        // memory of its own. The minimum keeps the last write within that size.
        const std::size_t size = reply.size;
        res.set_content_provider(size, "application/json",
                                 [](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                   static const std::string chunk(64 * 1024, 'x');
                                   (void)offset;
                                   return sink.write(chunk.data(), std::min(length, chunk.size()));
                                 });
        break;
      }
      case Reply::Kind::Endless:
        // done is never called, so the body goes on until a write fails or the server shuts down.
        res.set_chunked_content_provider("application/json", [](std::size_t, httplib::DataSink& sink) {
          static const std::string chunk(64 * 1024, 'x');
          return sink.write(chunk.data(), chunk.size());
        });
        break;
      case Reply::Kind::Chunked: {
        const std::string body = reply.body;
        res.set_chunked_content_provider("application/octet-stream", [body](std::size_t offset, httplib::DataSink& sink) {
          // The first call sends the whole body and done then ends it properly; an empty body ends
          // at once.
          if (offset < body.size() && !sink.write(body.data() + offset, body.size() - offset)) return false;
          sink.done();
          return true;
        });
        break;
      }
      case Reply::Kind::Drip: {
        const std::chrono::milliseconds every = reply.every;
        res.set_chunked_content_provider("application/json", [this, every](std::size_t, httplib::DataSink& sink) {
          // Sends one space per interval. Pause returns false when the server stops, which ends
          // the reply; Release does not end it.
          return Pause(every) && sink.write(" ", 1);
        });
        break;
      }
    }
  };
  // The library listens with a backlog of five; many connections at once need more. Accepted
  // sockets take no-delay from the listening one, so a reply's header and body go out at once.
  server_->set_socket_options([this](int sock) {
    // Setting this callback replaces the library's own, so its defaults are applied here first.
    httplib::default_socket_options(sock);
    const int on = 1;
    setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    listenSocket_ = sock;
  });
  server_->Get(".*", handle);
  server_->Post(".*", handle);
  port_ = server_->bind_to_any_port("127.0.0.1");
  if (port_ <= 0) throw std::runtime_error("the loopback server found no port");
  // The bind has already started listening; a second listen on the same socket only changes the
  // backlog, so it has to come after the bind.
  if (listenSocket_ >= 0) ::listen(listenSocket_, 1024);
  thread_ = std::thread([this] {
    server_->listen_after_bind();
    // Lets the constructor's wait below finish even if listening ends before the server was seen
    // running.
    listenEnded_ = true;
  });
  // A stop that came before the accept loop runs would be lost, and the loop would never end.
  while (!server_->is_running() && !listenEnded_) std::this_thread::yield();
}

LoopbackServer::~LoopbackServer() { Stop(); }

void LoopbackServer::Stop() {
  {
    std::lock_guard lock(mutex_);
    // Set and announced before the join, because workers in Hold or Pause must return before the
    // server can wind down. A second Stop finds no thread to join, so the destructor may follow an
    // explicit one.
    stopping_ = true;
  }
  changed_.notify_all();
  if (server_) server_->stop();
  if (thread_.joinable()) thread_.join();
}

std::string LoopbackServer::BaseUrl() const {
  return std::string(tls_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_);
}

std::string LoopbackServer::CaFile() { return std::string(QF_TEST_CERTS_DIR) + "/ca.pem"; }

std::string LoopbackServer::ClosedAddress() {
  // Binds a port, then lets it go: nothing listens there afterwards.
  httplib::Server probe;
  const int port = probe.bind_to_any_port("127.0.0.1");
  probe.stop();
  return "http://127.0.0.1:" + std::to_string(port);
}

void LoopbackServer::Route(const std::string& path, Handler handler) {
  std::lock_guard lock(mutex_);
  // A later handler for the same path replaces the earlier one, but the path's request count goes
  // on.
  routes_[path] = std::move(handler);
}

void LoopbackServer::Fallback(Handler handler) {
  std::lock_guard lock(mutex_);
  fallback_ = std::move(handler);
}

void LoopbackServer::Replies(const std::string& path, std::vector<Reply> replies) {
  if (replies.empty()) replies.push_back(Reply::Ok("{}"));
  Route(path, [replies = std::move(replies)](const Request&, int index) {
    // The last reply repeats: with two replies, requests 0, 1 and 2 get the first, the second and
    // the second. The index counts from the server's start, so a list set after one request begins
    // at its second reply.
    return replies[std::min<std::size_t>(static_cast<std::size_t>(index), replies.size() - 1)];
  });
}

void LoopbackServer::KeepAlive(bool keep) {
  std::lock_guard lock(mutex_);
  keepAlive_ = keep;
}

void LoopbackServer::ExpectClientParameters(bool expect) {
  std::lock_guard lock(mutex_);
  expectClientParameters_ = expect;
}

LoopbackServer::Request LoopbackServer::Inspect(const std::string& method, const std::string& path,
                                                const std::string& target, const std::string& body,
                                                const std::string& query) {
  Request request;
  request.method = method;
  request.path = path;
  request.target = target;
  request.body = body;
  // For a POST only the body is read; its query string adds no fields.
  request.form = ParseFields(method == "POST" ? body : query);
  // Anything wrong with an envelope is noted in the request's problems, and the request is still
  // answered.
  const std::string* envelope = request.Field("__zqkq");
  const std::string* ts = request.Field("__zqkt");
  if (envelope != nullptr) {
    if (method != "POST") request.problems.push_back("an envelope outside a POST body");
    if (ts == nullptr || ts->size() < 3) {
      request.problems.push_back("an envelope without its __zqkt");
    } else if (request.form.size() != 2) {
      request.problems.push_back("an envelope with other fields next to it");
    } else {
      try {
        // The passphrase is the last three characters of "__zqkt": "12345" gives "345". The size
        // check above keeps the subtraction from wrapping.
        OpenedEnvelope opened = OpenEnvelope(*envelope, ts->substr(ts->size() - 3));
        if (opened.ivHex != opened.derivedIvHex) request.problems.push_back("\"i\" is not the derived IV");
        if (FromHex(opened.saltHex).find('\0') != std::string::npos) request.problems.push_back("a zero salt byte");
        request.innerText = opened.innerText;
        request.inner = nlohmann::ordered_json::parse(opened.innerText);
        for (auto it = request.inner->begin(); it != request.inner->end(); ++it) {
          if (!it.value().is_string()) request.problems.push_back("inner member " + it.key() + " is not a string");
        }
      } catch (const std::exception& e) {
        request.problems.push_back(std::string("the envelope does not open: ") + e.what());
        // Without the inner object, Parameters and Parameter fall back to the raw form fields.
        request.inner.reset();
      }
    }
  }
  bool expect = false;
  {
    // Copies the flag, so the checks run without the lock.
    std::lock_guard lock(mutex_);
    expect = expectClientParameters_;
  }
  if (expect && request.inner) {
    for (const char* key : kClientParameters) {
      if (request.Parameter(key) == nullptr) request.problems.push_back(std::string("missing ") + key);
    }
  }
  return request;
}

LoopbackServer::Reply LoopbackServer::Answer(const Request& request) {
  Handler handler;
  int index = 0;
  {
    std::lock_guard lock(mutex_);
    // Logged before the handler runs, so WaitForRequests sees a request even while its reply is
    // held.
    requests_.push_back(request);
    index = counts_[request.path]++;
    auto it = routes_.find(request.path);
    // Copies the handler and calls it after the lock is gone. A handler may therefore block or use
    // this server's own methods, and replacing its route meanwhile does no harm.
    if (it != routes_.end()) handler = it->second;
    else if (fallback_) handler = fallback_;
  }
  changed_.notify_all();
  if (!handler) return Reply::Status(404, "{\"error\":\"no such path\"}");
  return handler(request, index);
}

void LoopbackServer::Hold() {
  std::unique_lock lock(mutex_);
  // Nothing here sets released_ back, so after Release later hanging replies return at once.
  changed_.wait(lock, [this] { return released_ || stopping_; });
}

bool LoopbackServer::Pause(std::chrono::milliseconds length) {
  std::unique_lock lock(mutex_);
  // wait_for gives the condition's value, so true here means the full time passed without a stop.
  return !changed_.wait_for(lock, length, [this] { return stopping_; });
}

void LoopbackServer::Release() {
  {
    std::lock_guard lock(mutex_);
    released_ = true;
  }
  changed_.notify_all();
}

std::vector<LoopbackServer::Request> LoopbackServer::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

std::size_t LoopbackServer::RequestCount() const {
  std::lock_guard lock(mutex_);
  return requests_.size();
}

bool LoopbackServer::WaitForRequests(std::size_t count, std::chrono::milliseconds limit) {
  std::unique_lock lock(mutex_);
  // Counts requests on all paths since the start, not since this call; false means the limit came
  // first.
  return changed_.wait_for(lock, limit, [&] { return requests_.size() >= count; });
}

std::vector<std::string> LoopbackServer::Problems() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> all;
  for (const Request& r : requests_) {
    for (const std::string& p : r.problems) all.push_back(r.path + ": " + p);
  }
  return all;
}

}  // namespace qftest
