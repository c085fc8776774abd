/*
 * Measures how many API calls per second the client completes over its persistent socket and the
 * CPU time they cost, with one call in flight and with up to 100. The setup points the data
 * folder, base URLs and HTTP settings at test values, then each pass connects a new manager and
 * sends its calls while ticking the engine by hand. The reply callbacks and the send loop share
 * the same counters, so finished calls decide both when more are sent and when the pass ends.
 */
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "core/base/model_animator.h"
#include "core/base/qf_model.h"
#include "core/config/config_base_urls.h"
#include "core/config/config_manager.h"
#include "core/config/config_reader.h"
#include "core/config/config_urls.h"
#include "core/time/persistent_connection.h"
#include "net/connection/persistent_connection_manager.h"
#include "net/persistent_connection_qf_module.h"
#include "platform/net/http_client.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/system/application.h"
#include "platform/system/log_sink.h"
#include "support/socket_server/socket_server.h"
#include "qf_build_paths.h"

namespace {

constexpr int kCalls = 1000;

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// API calls over the persistent socket to the test socket server (a node process of its own, so
// the process times are the client's: the manager, the socket thread and the frames).
void Run(benchmark::State& state, int inFlight) {
  platform::LogSink::Capture quiet;
  // mkdtemp fills in the X's in place, so it needs a writable string. `made` points into this
  // buffer, so `pattern` must stay alive and unchanged until the folder is removed at the end.
  std::string pattern = (std::filesystem::temp_directory_path() / "qf-bench-socket-XXXXXX").string();
  const char* made = ::mkdtemp(pattern.data());
  if (made == nullptr) std::abort();
  platform::Application::SetPersistentDataPath(made);
  qftest::SocketServer server;
  Quenfold::ConfigReader reader(R"({"class":"ConfigBaseUrls","configType":"Production","qfapi_base":"https://api.bench/"})",
                                "ConfigBaseUrls.json");
  auto urls = std::make_shared<Quenfold::ConfigBaseUrls>();
  urls->Read(reader);
  Quenfold::ConfigManager::ConfigUrls().SetConfigBaseUrls(urls);
  platform::HttpClient::Settings settings;
  settings.caFile = std::string(QF_TEST_CERTS_DIR) + "/ca.pem";
  platform::HttpClient::Instance().SetSettings(settings);
  for (auto _ : state) {
    platform::Engine engine;
    platform::SceneObject::Create(Quenfold::QFModel::kRoutineHostName)->AddComponent<Quenfold::ModelAnimator>();
    Quenfold::PersistentConnectionQFModule module;
    module.socket_io_url.OverwriteValue(server.Host());
    Quenfold::PersistentConnectionManager manager(module);
    manager.Connect();
    // Connecting takes a number of frames, so the engine is ticked until the status changes. This
    // comes before the clocks are read and stays out of the results.
    while (manager.GetCurrentStatus() != Quenfold::PersistentConnectionStatus::Connected) {
      engine.Tick(1.0f / 60.0f);
      server.WaitForOutput(std::chrono::milliseconds(2));
    }
    int done = 0;
    int failed = 0;
    auto ok = [&](const auto&, int, const auto&) { ++done; };
    // A failure counts as done too; otherwise its slot would never free up and the loop below
    // would not end.
    auto fail = [&](const auto&, int, const auto&) {
      ++done;
      ++failed;
    };
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = CpuSeconds();
    int sent = 0;
    while (done < kCalls) {
      // `sent - done` is the number in flight. With a limit of 100 the first pass sends 100; if 7
      // then finish, the next pass sends up to 107.
      while (sent < kCalls && sent - done < inFlight) {
        manager.WebRequest("https://api.bench/dxl3/v1/User", {{"game", "bench"}, {"json", R"({"ai_level":"3"})"}}, ok,
                           fail, 30000);
        ++sent;
      }
      const int before = done;
      engine.Tick(1.0f / 60.0f);
      // Waits only after a frame that finished nothing, so replies are followed at once by new
      // calls.
      if (done == before) server.WaitForOutput(std::chrono::milliseconds(1));
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double cpu = CpuSeconds() - cpuStart;
    state.SetIterationTime(seconds);
    state.counters["calls_per_s"] = kCalls / seconds;
    state.counters["client_cpu_us_per_call"] = cpu / kCalls * 1e6;
    state.counters["failed"] = failed;
    // Done while the module and engine still exist; the locals then go in reverse order, manager
    // first and engine last.
    manager.Destroy();
  }
  std::error_code ignored;
  std::filesystem::remove_all(made, ignored);
}

void BM_SocketCallsOneAtATime(benchmark::State& state) { Run(state, 1); }
void BM_SocketCalls100InFlight(benchmark::State& state) { Run(state, 100); }

// One iteration is enough, as it already holds all the calls; manual time keeps setup and
// connecting out of the figure.
BENCHMARK(BM_SocketCallsOneAtATime)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SocketCalls100InFlight)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
