/*
 * Measures the wall time and client CPU time of 1,000 requests sent through WebRequest to a
 * loopback server in a forked child. Run starts the child once, then sets up an engine for each
 * iteration, sends requests up to a limit in flight and ticks the engine until the callbacks have
 * counted every one as ended. The sequential and concurrent benchmarks differ only in that limit,
 * 1 or 1,000.
 */
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/base/model_animator.h"
#include "core/base/qf_model.h"
#include "core/util/string_dictionary.h"
#include "net/web/web_request.h"
#include "platform/net/http_client.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/system/application.h"
#include "platform/system/log_sink.h"
#include "support/net/loopback_server.h"

namespace {

constexpr int kRequests = 1000;

// The loopback server runs in a child process, so the process times measured here are the
// client's alone.
class ServerProcess {
 public:
  // Two pipes join the processes: one carries the port number up to the parent, the other carries
  // no data and tells the child, by closing, when to stop.
  ServerProcess() {
    int toParent[2];
    int toChild[2];
    if (pipe(toParent) != 0 || pipe(toChild) != 0) std::abort();
    pid_ = fork();
    if (pid_ == 0) {
      close(toParent[0]);
      // Needed for the shutdown: while the child held a write end of its own, the read below would
      // never see end of file.
      close(toChild[1]);
      qftest::LoopbackServer server;
      server.KeepAlive(true);
      server.Replies("/bench", {qftest::LoopbackServer::Reply::Ok(R"({"data":{"ok":true}})")});
      const int port = server.Port();
      if (write(toParent[1], &port, sizeof port) != sizeof port) _exit(1);
      char byte;
      // Blocks until the parent's end closes, which also happens when the parent dies, so the
      // server does not linger.
      while (read(toChild[0], &byte, 1) > 0) {
      }
      server.Stop();
      // Leaves without running the exit handlers and static destructors copied from the parent by
      // the fork.
      _exit(server.Problems().empty() ? 0 : 2);
    }
    close(toParent[1]);
    close(toChild[0]);
    keepAlive_ = toChild[1];
    // Waits until the server has a port, so Url() is usable once the constructor returns. With the
    // parent's write end closed above, a child that dies early gives a short read instead of a
    // hang.
    if (read(toParent[0], &port_, sizeof port_) != sizeof port_) std::abort();
    close(toParent[0]);
  }
  ~ServerProcess() {
    // Must come before waitpid, as the child exits only after this end closes.
    close(keepAlive_);
    int status = 0;
    waitpid(pid_, &status, 0);
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/bench"; }

 private:
  pid_t pid_ = -1;
  int keepAlive_ = -1;
  int port_ = 0;
};

// User plus system time of all threads in this process; the server child is not included.
double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// `done` includes the failures, because the loop in Run waits on it and would not end if a failed
// request went uncounted.
struct Counts {
  int done = 0;
  int failed = 0;
};

// `concurrent` requests in flight at a time until kRequests have ended, over the given transport.
void Run(benchmark::State& state, int concurrent) {
  static ServerProcess server;  // forked before the engine starts any thread
  platform::LogSink::Capture quiet;
  const std::filesystem::path data = std::filesystem::temp_directory_path() / "qf-bench-web-request";
  platform::Application::SetPersistentDataPath(data);
  const auto type = static_cast<Quenfold::WebRequest::RequestType>(state.range(0));
  for (auto _ : state) {
    platform::Engine engine;
    platform::SceneObject::Create(Quenfold::QFModel::kRoutineHostName)->AddComponent<Quenfold::ModelAnimator>();
    // Shared with the callbacks, so one that is kept longer than this scope still has a valid
    // object to count into.
    auto counts = std::make_shared<Counts>();
    Quenfold::WebRequest::WebRequestCallback callbacks;
    callbacks.onSuccess = [counts](const Quenfold::WebRequest::Result&) { ++counts->done; };
    callbacks.onFail = [counts](const Quenfold::WebRequest::Result&) {
      ++counts->done;
      ++counts->failed;
    };
    Quenfold::WebRequest::Options options;
    options.requestType = type;
    platform::HttpClient& client = platform::HttpClient::Instance();

    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = CpuSeconds();
    int sent = 0;
    while (counts->done < kRequests) {
      // With a limit of 1, the second request waits until the first is counted; with 1,000, all go
      // out before the first tick.
      while (sent < kRequests && sent - counts->done < concurrent) {
        Quenfold::StringDictionary params{{"game", "bench"}, {"json", R"({ "ai_level":"3"})"}};
        Quenfold::WebRequest::Create()->Execute(server.Url(), params, callbacks, options);
        ++sent;
      }
      // Read before the tick, so a request completing during it already moves the count past
      // `seen` and the wait below need not sit out its 100 ms.
      const std::uint64_t seen = client.CompletedCount();
      const int before = counts->done;
      engine.Tick(1.0f / 60.0f);
      // Wait for the worker only when this frame ended nothing; otherwise send more first.
      if (counts->done == before) client.WaitForCompletion(seen, std::chrono::milliseconds(100));
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double cpu = CpuSeconds() - cpuStart;
    // Reported in place of the library's own clock, which keeps the engine's setup and teardown
    // out of the result.
    state.SetIterationTime(seconds);
    state.counters["requests_per_s"] = kRequests / seconds;
    state.counters["client_cpu_us_per_request"] = cpu / kRequests * 1e6;
    state.counters["failed"] = counts->failed;
  }
  std::filesystem::remove_all(data);
}

// One request after another: a round trip each, over a kept connection.
void BM_WebRequestSequential(benchmark::State& state) { Run(state, 1); }
// Every request at once; the client opens up to its connection limit and queues the rest.
void BM_WebRequestConcurrent(benchmark::State& state) { Run(state, kRequests); }

// One iteration already holds 1,000 requests. The arguments 0 and 1 are the request types that Run
// casts from state.range(0).
BENCHMARK(BM_WebRequestSequential)->Arg(0)->Arg(1)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WebRequestConcurrent)->Arg(0)->Arg(1)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
