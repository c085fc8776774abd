// Asio's coroutine header uses std::exchange without including it (Boost 1.74).
#include <utility>
// Boost 1.74 looks for clang's old experimental coroutines only; clang 16 has the standard ones.
#if defined(__clang__) && defined(__cpp_impl_coroutine) && !defined(BOOST_ASIO_HAS_CO_AWAIT)
#define BOOST_ASIO_HAS_CO_AWAIT 1
#endif

#include "platform/net/socket_io_client.h"

#include <openssl/ssl.h>

#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <algorithm>
#include <cmath>
#include <deque>
#include <optional>
#include <random>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/frame/dispatcher.h"
#include "platform/net/socket_io_packet.h"
#include "platform/scene/engine.h"
#include "platform/system/log_sink.h"

namespace platform {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using Ws = websocket::stream<beast::ssl_stream<beast::tcp_stream>>;
using Json = nlohmann::json;

// What the main thread knows; touched on the main thread only.
struct SocketIoClient::Shared {
  std::map<std::string, Handler> handlers;
  // Waiting acknowledgement handlers by packet id; an entry leaves when its answer arrives, or
  // with the rest on a disconnect or Close.
  std::unordered_map<std::int64_t, Handler> acks;
  std::int64_t nextAckId = 0;
  bool open = false;
  int attempts = 0;
  // Cleared by the client's destructor. Closures still queued at the dispatcher own a share of
  // this struct, so they can read the flag after the client is gone and do nothing.
  bool alive = true;
  // Bumped by Close: what the worker reports about an older run is stale.
  std::uint64_t generation = 0;
};

namespace {

struct ParsedUrl {
  std::string host;
  std::string port = "443";
  std::string target;  // path and query
};

// Splits the URL into what the resolver, the TLS check and the WebSocket handshake need. Anything
// but wss, a port that is not one to five digits, or an empty host throws, and since Worker calls
// this in its initialiser list, the throw comes before the thread exists.
ParsedUrl ParseUrl(const std::string& url) {
  constexpr std::string_view kScheme = "wss://";
  if (url.compare(0, kScheme.size(), kScheme) != 0) throw std::invalid_argument("Socket URL must be wss: " + url);
  std::string_view rest = std::string_view(url).substr(kScheme.size());
  const std::size_t slash = rest.find_first_of("/?");
  std::string_view authority = rest.substr(0, slash);
  std::string_view pathQuery = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
  ParsedUrl parsed;
  const std::size_t colon = authority.rfind(':');
  if (colon != std::string_view::npos) {
    parsed.port = std::string(authority.substr(colon + 1));
    authority = authority.substr(0, colon);
    if (parsed.port.empty() || parsed.port.size() > 5 ||
        !std::all_of(parsed.port.begin(), parsed.port.end(), [](char c) { return c >= '0' && c <= '9'; }))
      throw std::invalid_argument("Bad port in socket URL: " + url);
  }
  if (authority.empty()) throw std::invalid_argument("No host in socket URL: " + url);
  parsed.host = std::string(authority);
  std::string path = "/socket.io/";
  std::string query;
  const std::size_t question = pathQuery.find('?');
  if (question != std::string_view::npos) {
    query = std::string(pathQuery.substr(question + 1));
    pathQuery = pathQuery.substr(0, question);
  }
  // A missing path or a bare "/" keeps the default "/socket.io/".
  if (!pathQuery.empty() && pathQuery != "/") path = std::string(pathQuery);
  // The protocol parameters go first and the caller's query after them: a query of "a=1" on the
  // default path gives "/socket.io/?EIO=4&transport=websocket&a=1".
  parsed.target = path + "?EIO=4&transport=websocket" + (query.empty() ? "" : "&" + query);
  return parsed;
}

bool IsIpLiteral(const std::string& host) {
  boost::system::error_code error;
  asio::ip::make_address(host, error);
  return !error;
}

}  // namespace

// The network side. One thread runs the io_context, and the connection state below is touched
// there only, so it needs no lock. The main thread gets in through asio::post (Start, Stop, Emit)
// and results go back through Post and PostAck, tagged with the generation of their run. Run is
// the connection loop: ConnectOnce, then ReadLoop, then a delay before the next round.
struct SocketIoClient::Worker {
  // One connection: its stream and what waits to be written on it.
  struct Conn {
    explicit Conn(asio::io_context& io, asio::ssl::context& ssl) : ws(io, ssl), pingWatch(io) {}
    Ws ws;
    // The server pings every interval; silence past interval and time-out means it is gone.
    asio::steady_timer pingWatch;
    // Holds until ConnectOnce replaces it with the server's own interval plus time-out.
    std::chrono::milliseconds silenceLimit{45'000};
    bool pingTimedOut = false;
    // Beast allows one write at a time on a stream, so frames queue here and a single Write
    // coroutine, marked by `writing`, drains them in order.
    std::deque<std::string> outbox;
    bool writing = false;
    bool connected = false;  // the namespace acknowledged the connect
  };

  Worker(Options options, std::shared_ptr<Shared> shared, MainThreadDispatcher* dispatcher)
      : options(std::move(options)), url(ParseUrl(this->options.url)), shared(std::move(shared)), dispatcher(dispatcher) {
    // The context is set up before the thread starts, as connections on that thread use it. The
    // parameter has been moved from by now, hence this->options.
    ssl.set_verify_mode(asio::ssl::verify_peer);
    if (this->options.caFile.empty()) {
      ssl.set_default_verify_paths();
    } else {
      ssl.load_verify_file(this->options.caFile);
    }
    thread = std::thread([this] { io.run(); });
  }

  ~Worker() {
    // Stop makes the pending waits fail so that Run can end, and dropping the guard lets io.run
    // return once no work is left. Both happen on the worker thread, behind whatever was posted
    // earlier; the join then waits for the coroutines to finish.
    asio::post(io, [this] {
      Stop();
      guard.reset();
    });
    thread.join();
  }

  // --- main thread side: posts to the worker

  void Post(std::uint64_t generation, std::string event, Json args, std::optional<bool> open = std::nullopt,
            std::optional<int> attempts = std::nullopt) {
    // The closure owns a share of Shared and never touches the worker, so it may run after both
    // client and worker are gone.
    dispatcher->Post([shared = shared, generation, event = std::move(event), args = std::move(args), open, attempts] {
      // Checked when the closure runs, not when it is queued: a Close in between bumps the
      // generation and silences what was already on its way.
      if (!shared->alive || generation != shared->generation) return;
      // State changes come before the handler, so a handler that asks IsOpen or
      // ReconnectionAttempts sees the new values.
      if (open) shared->open = *open;
      if (attempts) shared->attempts = *attempts;
      if (event == "disconnect") shared->acks.clear();
      auto it = shared->handlers.find(event);
      if (it == shared->handlers.end() || !it->second) return;
      Handler handler = it->second;  // the handler may replace itself or drop the client
      handler(args);
    });
  }

  void PostAck(std::uint64_t generation, std::int64_t id, Json args) {
    dispatcher->Post([shared = shared, generation, id, args = std::move(args)] {
      if (!shared->alive || generation != shared->generation) return;
      auto it = shared->acks.find(id);
      if (it == shared->acks.end()) return;
      // Taken out of the map before the call: it runs once, and it may emit with a new
      // acknowledgement without disturbing the entry in use.
      Handler handler = std::move(it->second);
      shared->acks.erase(it);
      if (handler) handler(args);
    });
  }

  // --- worker thread

  void Start(std::uint64_t generation) {
    // One Run at a time. An Open during a live run changes nothing; an Open after Close, while the
    // old run is still unwinding, is remembered and started by Run's last lines.
    if (running) {
      if (stopping) pendingGeneration = generation;  // after the closing run has ended
      return;
    }
    running = true;
    stopping = false;
    attempts = 0;
    asio::co_spawn(io, Run(generation), asio::detached);
  }

  // Ends the run without waiting for it: each cancel or close makes the matching co_await in Run,
  // ConnectOnce or ReadLoop fail, and they then see `stopping`. Frames still buffered and an Open
  // not yet honoured are dropped. A later Start clears the flag.
  void Stop() {
    stopping = true;
    pendingGeneration.reset();
    buffered.clear();
    delay.cancel();
    watchdog.cancel();
    resolver.cancel();
    if (conn) {
      conn->pingWatch.cancel();
      beast::get_lowest_layer(conn->ws).close();
    }
  }

  void Emit(std::string frame) {
    // `connected` is set only after the namespace has acknowledged; until then frames wait in
    // `buffered`, which Run flushes.
    if (conn && conn->connected) {
      Send(conn, std::move(frame));
    } else {
      buffered.push_back(std::move(frame));
    }
  }

  void Send(const std::shared_ptr<Conn>& c, std::string frame) {
    c->outbox.push_back(std::move(frame));
    if (c->writing) return;
    // Set before the spawn, so a second Send ahead of the coroutine's first step only queues its
    // frame instead of starting another writer.
    c->writing = true;
    asio::co_spawn(io, Write(c), asio::detached);
  }

  asio::awaitable<void> Write(std::shared_ptr<Conn> c) {
    while (!c->outbox.empty()) {
      // The buffer handed to async_write points into this local, which stays alive in the
      // coroutine frame until the write ends.
      std::string frame = std::move(c->outbox.front());
      c->outbox.pop_front();
      try {
        co_await c->ws.async_write(asio::buffer(frame), asio::use_awaitable);
      } catch (const boost::system::system_error&) {
        c->outbox.clear();  // the read side reports the loss
      }
    }
    c->writing = false;
  }

  int BackoffMs() {
    // Doubling from the first delay, with half of it as jitter, never past the longest.
    double ms = options.reconnectionDelayMs * std::pow(2.0, std::min(attempts, 30));
    std::uniform_real_distribution<double> jitter(-0.5, 0.5);
    ms += ms * jitter(random);
    // The clamp comes after the jitter: a base of 4000 gives 2000 to 5000 under the default
    // maximum, and a base of 16000 always gives 5000. It also keeps the value within int.
    return static_cast<int>(std::clamp(ms, 0.0, static_cast<double>(std::max(0, options.reconnectionDelayMaxMs))));
  }

  // One run, from Start until Stop, a server disconnect, or the end of the retries. `attempts`
  // counts the retries since the last connect. With the default of 5, the first failure leads to
  // retry 1, and the failure of retry 5 posts "reconnect_failed".
  asio::awaitable<void> Run(std::uint64_t generation) {
    while (!stopping) {
      std::string error = co_await ConnectOnce();
      if (stopping) break;
      if (error.empty()) {
        // Read before the reset: a connect on the third retry posts "connect" and then "reconnect"
        // [3], while a first connect posts no "reconnect".
        const int reconnected = attempts;
        attempts = 0;
        Post(generation, "connect", Json::array(), true, 0);
        if (reconnected > 0) Post(generation, "reconnect", Json::array({reconnected}));
        // Nothing suspends between here and the clear, so an Emit posted meanwhile runs later and
        // its frame lands behind the buffered ones.
        for (std::string& frame : buffered) Send(conn, std::move(frame));
        buffered.clear();
        const std::string reason = co_await ReadLoop(generation);
        // From here Emit buffers again for the next connection, and a silence timer still pending
        // finds nothing to do.
        conn->connected = false;
        beast::get_lowest_layer(conn->ws).close();
        if (stopping) break;  // Close already told the main thread
        Post(generation, "disconnect", Json::array({reason}), false);
        if (reason == "io server disconnect") break;  // the server meant it: no reconnection
      } else {
        Post(generation, "error", Json::array({error}), false, attempts);
      }
      if (!options.reconnection) break;
      if (attempts >= options.reconnectionAttempts) {
        attempts = 0;
        Post(generation, "reconnect_failed", Json::array(), false, 0);
        break;
      }
      // The delay is computed before the increment, so the first retry uses the exponent 0, the
      // plain first delay.
      delay.expires_after(std::chrono::milliseconds(BackoffMs()));
      ++attempts;
      Post(generation, "reconnect_attempt", Json::array({attempts}), std::nullopt, attempts);
      try {
        co_await delay.async_wait(asio::use_awaitable);
      } catch (const boost::system::system_error&) {
      }
    }
    running = false;
    // The run is over and `running` is false, so Start accepts the Open that came during the
    // closing, under that Open's generation.
    if (pendingGeneration) {
      const std::uint64_t next = *pendingGeneration;
      pendingGeneration.reset();
      Start(next);
    }
  }

  // One attempt from name lookup to namespace acknowledgement. Answers an empty string on success
  // and the failure text otherwise; exceptions from the steps are turned into that text, so Run
  // sees no throw from them. The local `c` keeps this connection alive through every suspension.
  asio::awaitable<std::string> ConnectOnce() {
    conn = std::make_shared<Conn>(io, ssl);
    std::shared_ptr<Conn> c = conn;
    struct Attempt {
      bool done = false;
      bool timedOut = false;
    };
    // Shared with the watchdog's handler, which may still run after this coroutine has returned.
    auto attempt = std::make_shared<Attempt>();
    watchdog.expires_after(std::chrono::milliseconds(std::max(1, options.timeoutMs)));
    watchdog.async_wait([this, c, attempt](const boost::system::error_code& error) {
      // Cancelling cannot recall a handler that is already queued after expiry; such a handler
      // arrives without an error, and `done` stops it.
      if (error || attempt->done) return;  // the attempt ended first
      attempt->timedOut = true;
      resolver.cancel();
      beast::get_lowest_layer(c->ws).close();
    });
    std::string failure;
    try {
      auto endpoints = co_await resolver.async_resolve(url.host, url.port, asio::use_awaitable);
      co_await beast::get_lowest_layer(c->ws).async_connect(endpoints, asio::use_awaitable);
      SSL* native = c->ws.next_layer().native_handle();
      // Server name indication carries host names, not addresses, so an IP literal is left out. It
      // has to be set before the TLS handshake, as does the verify callback.
      if (!IsIpLiteral(url.host)) SSL_set_tlsext_host_name(native, url.host.c_str());
      // verify_peer alone checks the certificate chain; this also ties the certificate to the host
      // from the URL.
      c->ws.next_layer().set_verify_callback(asio::ssl::host_name_verification(url.host));
      co_await c->ws.next_layer().async_handshake(asio::ssl::stream_base::client, asio::use_awaitable);
      // Bounds messages until the server has announced its own limit.
      c->ws.read_message_max(1'000'000);
      // GCC 12 mishandles temporaries inside co_await expressions: every argument is a named local.
      const std::string hostHeader = url.host + (url.port == "443" ? "" : ":" + url.port);
      co_await c->ws.async_handshake(hostHeader, url.target, asio::use_awaitable);
      c->ws.text(true);
      socket_io::OpenInfo open;
      for (;;) {
        std::string frame = co_await ReadFrame(*c);
        auto packet = socket_io::ParseEnginePacket(frame);
        if (!packet || packet->type != socket_io::EngineType::Open) continue;
        auto info = socket_io::ParseOpen(packet->data);
        if (!info) throw std::runtime_error("bad handshake");
        open = *info;
        break;
      }
      // The announced size may be as high as ParseOpen lets through; an announcement of 50'000'000
      // still leaves a limit of 16'000'000.
      c->ws.read_message_max(static_cast<std::size_t>(std::min<std::int64_t>(open.maxPayload, 16'000'000)));
      // Engine.IO message "4" holding a Socket.IO connect "0" for the default namespace. It is
      // written directly, as the pongs below are: `connected` is still false, so no Write
      // coroutine shares the stream yet.
      const std::string connectFrame = "40";
      co_await c->ws.async_write(asio::buffer(connectFrame), asio::use_awaitable);
      for (;;) {
        std::string frame = co_await ReadFrame(*c);
        auto packet = socket_io::ParseEnginePacket(frame);
        if (!packet) continue;
        // The server may ping before it acknowledges the namespace, and ReadLoop is not there yet
        // to answer.
        if (packet->type == socket_io::EngineType::Ping) {
          const std::string pong = "3";
          co_await c->ws.async_write(asio::buffer(pong), asio::use_awaitable);
          continue;
        }
        if (packet->type == socket_io::EngineType::Close) throw std::runtime_error("transport close");
        if (packet->type != socket_io::EngineType::Message) continue;
        auto message = socket_io::ParsePacket(packet->data);
        if (!message || message->nsp != "/") continue;
        if (message->type == socket_io::PacketType::Connect) break;
        if (message->type == socket_io::PacketType::ConnectError) {
          // A refusal may be an object with a "message" string, which becomes the "error"
          // argument; other shapes get the fixed text.
          const Json& data = message->data;
          throw std::runtime_error(data.is_object() && data.contains("message") && data["message"].is_string()
                                       ? data["message"].get<std::string>()
                                       : std::string("connect error"));
        }
      }
      // For example an interval of 25000 and a time-out of 20000 allow 45 seconds without a frame.
      c->silenceLimit = std::chrono::milliseconds(open.pingIntervalMs + open.pingTimeoutMs);
      c->connected = true;
    } catch (const boost::system::system_error& e) {
      failure = e.code().message();
    } catch (const std::exception& e) {
      failure = e.what();
    }
    attempt->done = true;
    watchdog.cancel();
    // The watchdog's close shows up above as an aborted operation; this replaces that text with
    // the real cause.
    if (attempt->timedOut) failure = "timeout";
    if (!failure.empty()) {
      beast::get_lowest_layer(c->ws).close();
    }
    co_return failure;
  }

  // Answers the next text message, skipping binary ones. Each read gets a fresh buffer, so a
  // skipped message leaves nothing behind. A lost or closed connection throws system_error to the
  // caller.
  asio::awaitable<std::string> ReadFrame(Conn& c) {
    for (;;) {
      beast::flat_buffer buffer;
      co_await c.ws.async_read(buffer, asio::use_awaitable);
      if (!c.ws.got_text()) continue;  // the game's server sends no binary
      co_return beast::buffers_to_string(buffer.data());
    }
  }

  // Called before each read. Setting a new expiry aborts the previous wait, so any text frame, not
  // just a ping, restarts the limit. The weak pointer keeps the timer's handler from prolonging
  // the life of a connection that has been replaced.
  static void WatchForSilence(const std::shared_ptr<Conn>& c) {
    c->pingWatch.expires_after(c->silenceLimit);
    c->pingWatch.async_wait([weak = std::weak_ptr<Conn>(c)](const boost::system::error_code& error) {
      auto c = weak.lock();
      if (error || !c || !c->connected) return;
      // Set before the close, so that when the pending read fails ReadLoop can tell "ping timeout"
      // from "transport close".
      c->pingTimedOut = true;
      beast::get_lowest_layer(c->ws).close();
    });
  }

  // Reads until the connection ends and answers the reason, which becomes the "disconnect"
  // argument. Only "io server disconnect" makes Run give up; the other reasons lead to a reconnect
  // if the options allow it. Frames that do not parse are skipped.
  asio::awaitable<std::string> ReadLoop(std::uint64_t generation) {
    std::shared_ptr<Conn> c = conn;
    for (;;) {
      WatchForSilence(c);
      std::string frame;
      try {
        frame = co_await ReadFrame(*c);
      } catch (const boost::system::system_error&) {
        c->pingWatch.cancel();
        co_return c->pingTimedOut ? "ping timeout" : "transport close";
      }
      auto packet = socket_io::ParseEnginePacket(frame);
      if (!packet) continue;
      switch (packet->type) {
        case socket_io::EngineType::Ping:
          // Goes through the outbox, since a Write may be in progress.
          Send(c, "3");
          break;
        case socket_io::EngineType::Close:
          co_return "transport close";
        case socket_io::EngineType::Message: {
          auto message = socket_io::ParsePacket(packet->data);
          if (!message || message->nsp != "/") break;
          if (message->type == socket_io::PacketType::Disconnect) co_return "io server disconnect";
          if (message->type == socket_io::PacketType::Event) {
            // ParsePacket has made sure that data is an array starting with a string.
            // ["chat","hi"] is posted as event "chat" with the arguments ["hi"].
            std::string name = message->data[0].get<std::string>();
            message->data.erase(message->data.begin());
            Post(generation, std::move(name), std::move(message->data));
          } else if (message->type == socket_io::PacketType::Ack) {
            // The id is present: ParsePacket refuses an acknowledgement without one.
            PostAck(generation, *message->id, std::move(message->data));
          }
          break;
        }
        default:
          break;
      }
    }
  }

  asio::io_context io;
  // Keeps io.run from returning while no connection is open; the destructor releases it.
  asio::executor_work_guard<asio::io_context::executor_type> guard{io.get_executor()};
  asio::ssl::context ssl{asio::ssl::context::tls_client};
  tcp::resolver resolver{io};
  asio::steady_timer delay{io};
  asio::steady_timer watchdog{io};
  // Must stay declared before `url`, which is parsed from it during construction.
  Options options;
  ParsedUrl url;
  std::shared_ptr<Shared> shared;
  MainThreadDispatcher* dispatcher;
  std::shared_ptr<Conn> conn;
  std::vector<std::string> buffered;  // emitted before the connect
  std::optional<std::uint64_t> pendingGeneration;
  bool running = false;
  bool stopping = false;
  int attempts = 0;
  std::minstd_rand random{std::random_device{}()};
  std::thread thread;
};

SocketIoClient::SocketIoClient(Options options)
    : shared_(std::make_shared<Shared>()) {
  const bool autoConnect = options.autoConnect;
  // Needs a current engine. The worker keeps a bare pointer to its dispatcher, which therefore has
  // to outlive the client.
  worker_ = std::make_unique<Worker>(std::move(options), shared_, &Engine::Current().Dispatcher());
  if (autoConnect) Open();
}

// The flag goes first, so results still queued for the main thread are dropped; the reset then
// joins the worker thread.
SocketIoClient::~SocketIoClient() {
  shared_->alive = false;
  worker_.reset();
}

void SocketIoClient::On(const std::string& event, Handler handler) { shared_->handlers[event] = std::move(handler); }

void SocketIoClient::Open() {
  Worker* worker = worker_.get();
  // The bare pointer is good because ~Worker joins the thread before the object goes. The
  // generation is read now, on the main thread, where Close changes it.
  asio::post(worker->io, [worker, generation = shared_->generation] { worker->Start(generation); });
}

void SocketIoClient::Close() {
  Worker* worker = worker_.get();
  asio::post(worker->io, [worker] { worker->Stop(); });
  // Makes everything the worker posted for this run stale, so the "disconnect" below is the only
  // one heard. All state is settled before the handler is called, so it may call Open again.
  ++shared_->generation;
  shared_->acks.clear();
  shared_->attempts = 0;
  if (!shared_->open) return;
  shared_->open = false;
  auto it = shared_->handlers.find("disconnect");
  if (it == shared_->handlers.end() || !it->second) return;
  // Called through a copy, as the handler may replace its own entry in the map.
  Handler handler = it->second;
  std::shared_ptr<Shared> keep = shared_;  // the handler may drop the client
  handler(Json::array({"io client disconnect"}));
}

void SocketIoClient::Emit(const std::string& event, const Json& args, Handler ack) {
  socket_io::Packet packet;
  packet.type = socket_io::PacketType::Event;
  packet.data = Json::array({event});
  // An array is spread into separate arguments, null adds none, and any other value becomes one:
  // event "chat" with "hi" gives ["chat","hi"].
  if (args.is_array()) {
    for (const Json& arg : args) packet.data.push_back(arg);
  } else if (!args.is_null()) {
    packet.data.push_back(args);
  }
  if (ack) {
    // Registered before the frame is posted, so the entry exists by the time an answer can arrive.
    packet.id = shared_->nextAckId++;
    shared_->acks[*packet.id] = std::move(ack);
  }
  Worker* worker = worker_.get();
  asio::post(worker->io, [worker, frame = socket_io::EncodeMessage(packet)]() mutable { worker->Emit(std::move(frame)); });
}

bool SocketIoClient::IsOpen() const { return shared_->open; }
int SocketIoClient::ReconnectionAttempts() const { return shared_->attempts; }

}  // namespace platform
