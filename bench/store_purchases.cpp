/*
 * Measures store purchases made strictly one after another, with each receipt checked by an HTTP
 * server in a forked child process. The benchmark points the base URL at the child's port, then
 * for each pass wires up the local store, the packages, the purchase manager and the IAP layer.
 * Purchases start as events on the bus, and a listener counts their ends while the loop ticks the
 * engine. Several of these parts are process-wide instances, so they are set before the purchases
 * and reset after them.
 */
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/base/model_animator.h"
#include "core/bus/event_bus.h"
#include "core/config/config_base_urls.h"
#include "core/config/config_main.h"
#include "core/config/config_manager.h"
#include "core/config/config_reader.h"
#include "core/config/config_urls.h"
#include "core/storage/qf_player_prefs.h"
#include "core/util/invariant_text.h"
#include "economy/iap_channel.h"
#include "economy/packages/catalogs.h"
#include "economy/packages/currency_assets.h"
#include "economy/store/iap_layer.h"
#include "economy/store/purchase_manager.h"
#include "economy/store/store_iap_initializer.h"
#include "platform/net/http_client.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "economy/store/local_store.h"
#include "platform/system/log_sink.h"
#include "support/net/loopback_server.h"
#include "temp_data_folder.h"

namespace {

constexpr int kPurchases = 1000;

// Built from the configured project code, lowercased: a code name "Abc" would give
// "/abc/v1/AndroidPurchase".
std::string CheckPath() {
  return "/" + Quenfold::InvariantText::ToLower(Quenfold::ConfigMain::ProjectCodeName(Quenfold::ConfigManager::ConfigMain().projectCode)) +
         "/v1/AndroidPurchase";
}

// The receipt server runs in a child process, so the process times measured here are the
// client's alone.
class ServerProcess {
 public:
  // Two pipes join the processes: one carries the port to the parent, the other carries no data
  // and only tells the child when to stop. The child must close its copy of that second pipe's
  // write end, or its read would never see the end of the file.
  ServerProcess() {
    int toParent[2];
    int toChild[2];
    if (pipe(toParent) != 0 || pipe(toChild) != 0) std::abort();
    pid_ = fork();
    if (pid_ == 0) {
      close(toParent[0]);
      close(toChild[1]);
      qftest::LoopbackServer server;
      server.KeepAlive(true);
      server.Replies(CheckPath(), {qftest::LoopbackServer::Reply::Ok("{}")});
      const int port = server.Port();
      // Sent only once the reply is set up, so the parent cannot make a request before the server
      // can answer it.
      if (write(toParent[1], &port, sizeof port) != sizeof port) _exit(1);
      char byte;
      // Blocks until the parent closes its end, in the destructor or by ending in any way, so the
      // child does not outlive it.
      while (read(toChild[0], &byte, 1) > 0) {
      }
      server.Stop();
      // _exit skips the static destructors and the flushing of stdio buffers, both of which the
      // child copied from the parent.
      _exit(server.Problems().empty() ? 0 : 2);
    }
    close(toParent[1]);
    close(toChild[0]);
    keepAlive_ = toChild[1];
    // Waits for the child's port. If the child ends without writing it, the read returns 0 and the
    // benchmark aborts.
    if (read(toParent[0], &port_, sizeof port_) != sizeof port_) std::abort();
    close(toParent[0]);
  }
  // The close has to come before the wait: the child leaves its read loop only when this end is
  // closed, so the other order would hang.
  ~ServerProcess() {
    close(keepAlive_);
    int status = 0;
    waitpid(pid_, &status, 0);
  }
  std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  pid_t pid_ = -1;
  int keepAlive_ = -1;
  int port_ = 0;
};

// User and system time of all threads in this process; RUSAGE_SELF leaves the server child out. 1
// s + 2 s and 300,000 + 400,000 microseconds give 3.7.
double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// PurchaseStart to PurchaseEnd, one purchase after another, through the local store with Google
// receipts that the server checks.
void BM_StorePurchases(benchmark::State& state) {
  static ServerProcess server;  // forked before the engine starts any thread
  platform::LogSink::Capture quiet;
  TempDataFolder folder;
  Quenfold::ConfigReader reader(R"({"class":"ConfigBaseUrls","configType":"Staging","qfapi_base":")" + server.Base() + "\"}",
                                "ConfigBaseUrls.json");
  auto urls = std::make_shared<Quenfold::ConfigBaseUrls>();
  urls->Read(reader);
  Quenfold::ConfigManager::ConfigUrls().SetConfigBaseUrls(urls);
  platform::store::LocalStore store;
  platform::store::PurchaseService::SetInstance(&store);
  for (auto _ : state) {
    platform::Engine engine;
    platform::SceneObject::Create(Quenfold::QFModel::kRoutineHostName)->AddComponent<Quenfold::ModelAnimator>();
    store.Restart();
    store.SetReceiptStore(platform::store::LocalStore::kGooglePlay);
    Quenfold::CurrencyAssets::SetInstance(std::make_unique<Quenfold::CurrencyAssets>(
        std::vector<Quenfold::IProductProvider*>{&Quenfold::DefaultMagicPackages::Instance()}));
    Quenfold::QFIAP::PurchaseManager manager;
    int ended = 0, succeeded = 0;
    Quenfold::EventBus::Instance().AddListener<Quenfold::IAPChannel::PurchaseEnd>(
        &manager, [&](Quenfold::IAPChannel::PurchaseEnd& e) {
          ++ended;
          // Adds 1 for a success and 0 for any other result, while `ended` counts both, so a
          // refused purchase does not stall the loop.
          succeeded += e.result == Quenfold::PurchaseResult::success;
        });
    Quenfold::QFIAP::IAPLayer::Instance().Init(&manager, 5, [](bool) {});
    engine.Tick(1.0f / 60.0f);
    Quenfold::CurrencyPackage* package = Quenfold::CurrencyAssets::Instance().GetPackage("4_magic_5");
    platform::HttpClient& client = platform::HttpClient::Instance();

    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = CpuSeconds();
    for (int i = 0; i < kPurchases; ++i) {
      Quenfold::EventBus::Instance().Publish(Quenfold::IAPChannel::PurchaseStart(package));
      // Purchase i has ended once `ended` reaches i + 1, so the next one never starts before it.
      while (ended <= i) {
        // Read before the tick, so a request that completes during the tick already counts as
        // newer than `seen`.
        const std::uint64_t seen = client.CompletedCount();
        engine.Tick(1.0f / 60.0f);
        if (ended <= i) client.WaitForCompletion(seen, std::chrono::milliseconds(100));
      }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double cpu = CpuSeconds() - cpuStart;
    state.SetIterationTime(seconds);
    state.counters["purchases_per_s"] = kPurchases / seconds;
    state.counters["client_cpu_us_per_purchase"] = cpu / kPurchases * 1e6;
    state.counters["not_accepted"] = kPurchases - succeeded;
    // The IAP layer was given a pointer to this pass's manager, so it is reset before the manager
    // goes out of scope.
    Quenfold::QFIAP::IAPLayer::ResetInstance();
    Quenfold::QFIAP::StoreIAP::StoreIAPInitializer::ResetInstance();
    Quenfold::CurrencyAssets::ResetInstance();
    Quenfold::DefaultMagicPackages::ResetInstance();
  }
  // The service was given the address of the local `store`, so it is cleared before the function
  // returns.
  platform::store::PurchaseService::SetInstance(nullptr);
}

BENCHMARK(BM_StorePurchases)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
