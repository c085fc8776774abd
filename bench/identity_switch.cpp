// One identity switch of the identity-aware document manager against the loopback document
// service (in this process, so its time is counted too): the write under the identity being
// left, the fetches of both documents, the decision, and the merge into the new identity that
// the manager adopts. Reported: ms per switch and the bytes its requests sent.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "account/dxl_qf_module.h"
#include "account/i_social_login.h"
#include "account/identities/dxl_manager_multiple_identities.h"
#include "account/support/fake_social_login.h"
#include "account/user_manager.h"
#include "core/app/qf_module_manager_mockup.h"
#include "core/base/model_animator.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/config/config_base_urls.h"
#include "core/config/config_manager.h"
#include "core/config/config_reader.h"
#include "core/config/config_urls.h"
#include "core/storage/qf_player_prefs.h"
#include "net/web/web_request.h"
#include "platform/net/http_client.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/system/application.h"
#include "platform/system/log_sink.h"
#include "support/net/document_service.h"

namespace {

using namespace Quenfold;

// Reads a small settings JSON built around base. The text goes in unescaped, so a quote or
// backslash in it would break the JSON. It must run before the module is added, so that the
// manager's requests go to the loopback service from the start.
void UseApiBase(const std::string& base) {
  ConfigReader reader(R"({"class":"ConfigBaseUrls","configType":"Staging","qfapi_base":")" + base + "\"}", "ConfigBaseUrls.json");
  auto urls = std::make_shared<ConfigBaseUrls>();
  urls->Read(reader);
  ConfigManager::ConfigUrls().SetConfigBaseUrls(urls);
}

// Adds up the requests from index from onwards: the target's length plus, per form field, key,
// value and 2 for the = and & around them, so a=bc counts 1 + 2 + 2 = 5. Headers are left out, and
// from equal to the request count gives 0.
std::size_t BytesSent(const qftest::DocumentService& service, std::size_t from) {
  std::size_t bytes = 0;
  const auto requests = const_cast<qftest::DocumentService&>(service).Server().Requests();
  for (std::size_t i = from; i < requests.size(); ++i) {
    bytes += requests[i].target.size();
    for (const auto& [key, value] : requests[i].form) bytes += key.size() + value.size() + 2;
  }
  return bytes;
}

void IdentitySwitch(benchmark::State& state) {
  platform::LogSink::Capture quiet;
  std::string pattern = (std::filesystem::temp_directory_path() / "qf-bench-switch-XXXXXX").string();
  const char* made = ::mkdtemp(pattern.data());
  // mkdtemp writes the final name over the X's inside pattern, which is why that string is not
  // const. Without a folder the run stops here, before the data path is set.
  if (made == nullptr) std::abort();
  const std::filesystem::path data = made;
  platform::Application::SetPersistentDataPath(data);
  {
    platform::Engine engine;
    platform::SceneObject::Create(QFModel::kRoutineHostName)->AddComponent<ModelAnimator>();
    WebRequest::SetDebugAccessCodeForTests(std::string("0a1b2c3d4e5f6a7b"));
    qftest::DocumentService service;
    UseApiBase(service.BaseUrl());
    UserManager users;
    UserManager::SetInstance(&users);
    FakeSocialLogin social;
    EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<ISocialLogin>>(&social));
    QFPlayerPrefs::SetPref(DXLManagerMultipleIdentitiesSimplified::kMigrateAccountToNewDXLKey, true);
    auto modules = std::make_unique<QFModuleManagerMockup>();
    auto module = std::make_unique<DXLQFModule>();
    // The flag is set before the module is added, and the unchecked static_cast below relies on
    // chief being the multiple-identities manager.
    module->multiple_identities.OverwriteValue("true");
    DXLQFModule* dxl = modules->AddFakeModule(std::move(module));
    auto& manager = static_cast<DXLManagerMultipleIdentitiesSimplified&>(*dxl->chief);

    platform::HttpClient& client = platform::HttpClient::Instance();
    // Runs frames until done() holds and returns false after 10 s of real time. The completion
    // count is read before the tick, so a request that completes during it is not waited for
    // again. Asking done() once more after the tick spares a finished switch up to 20 ms of
    // waiting, which would count as switch time.
    auto pump = [&](const std::function<bool()>& done) {
      const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      while (!done()) {
        if (std::chrono::steady_clock::now() > limit) return false;
        const std::uint64_t seen = client.CompletedCount();
        engine.Tick(1.0f / 60.0f);
        if (!done()) client.WaitForCompletion(seen, std::chrono::milliseconds(20));
      }
      return true;
    };
    // Start-up traffic is waited out here, so the first timed switch does not pay for it.
    if (!pump([&] { return manager.isActive && !manager.blankRequestRunning; })) {
      state.SkipWithError("the manager did not go live");
      return;
    }
    std::size_t bytes = 0;
    int failed = 0;
    int round = 0;
    for (auto _ : state) {
      // The tokens run fb-bench-0, fb-bench-1 and so on, so no round switches to a token already
      // used.
      const std::string token = "fb-bench-" + std::to_string(round++);
      social.token = token;
      const std::size_t before = service.Server().RequestCount();
      bool done = false;
      manager.ChangeFacebookIdentity(
          MyAccountActionType::Login, token, [&](MyAccountActionType, std::shared_ptr<DXLDocumentWallet>) { done = true; },
          [&] {
            // A failure also sets done, so the wait ends and the loop goes on; its time and bytes
            // stay in the averages.
            ++failed;
            done = true;
          });
      if (!pump([&] { return done; })) {
        state.SkipWithError("the switch did not end");
        break;
      }
      bytes += BytesSent(service, before);
    }
    state.counters["bytes_sent_per_switch"] = benchmark::Counter(static_cast<double>(bytes) / state.iterations());
    state.counters["failed"] = failed;
    // The modules go while users and social still exist, and the instance pointer is cleared
    // before users leaves scope.
    modules->Destroy();
    UserManager::SetInstance(nullptr);
    client.CancelAll();
  }
  std::error_code ignored;
  // The name is checked before the recursive delete, and the error_code overload reports a failed
  // delete without throwing.
  if (data.filename().string().starts_with("qf-bench-switch-")) std::filesystem::remove_all(data, ignored);
}
// Time per iteration is ms per switch.
BENCHMARK(IdentitySwitch)->Iterations(50)->Unit(benchmark::kMillisecond);

}  // namespace
