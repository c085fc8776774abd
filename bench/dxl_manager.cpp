// The document manager on a full document: what one custom-data change costs (applied to the
// local copy, the whole "custom_data" queued again, the send and backup debounces restarted),
// and what one adopted reply costs (parsed, checked, copied, announced).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <utility>

#include <nlohmann/json.hpp>

#include "account/dxl/dxl_document.h"
#include "account/dxl/plain_dxl_manager.h"
#include "account/dxl_event_channel.h"
#include "account/dxl_qf_module.h"
#include "account/idxl_provider.h"
#include "account/user_manager.h"
#include "core/app/qf_module_manager_mockup.h"
#include "core/bus/event_bus.h"
#include "core/config/game_utils.h"
#include "core/storage/device_utils.h"
#include "platform/scene/engine.h"
#include "platform/system/application.h"
#include "platform/system/log_sink.h"

namespace {

using namespace Quenfold;

// The requests are not measured: the transport answers nothing.
class NoTransport : public IDXLProvider {
 public:
  void UpdateDocumentToServer(int, const std::string&, Json&, const StringDictionary&, OnSuccess, OnFailed, bool,
                              std::function<void()>) override {}
  bool DidNotExceedMaxRetries() const override { return true; }
};

// A player's document as it stands after a long play: this game's entry with 60 custom-data
// objects, currencies, references and platforms, and four other games.
Json FullReply() {
  Json custom = Json::object();
  for (int i = 0; i < 60; ++i) {
    Json history = Json::array();
    for (int j = 0; j < 20; ++j) history.push_back({{"id", "item-" + std::to_string(j)}, {"t", 1700000000 + j}});
    custom["feature_" + std::to_string(i)] = {{"version", 3}, {"entries", history}};
  }
  Json games = Json::array();
  games.push_back({{"game_id", GameUtils::GetGameID()},
                   {"register_date", "1690000000"},
                   {"ai_level", "12"},
                   {"custom_data", custom},
                   {"currency", Json::array({{{"n", "magic"}, {"q", "40"}, {"t", "1700000000"}}})},
                   {"references", Json::array({"a", "b", "c"})},
                   {"platforms", Json::array({"android"})}});
  for (int g = 0; g < 4; ++g) games.push_back({{"game_id", "OTHER" + std::to_string(g)}, {"custom_data", custom}});
  return {{"data",
           {{"dxlId", "dxl-bench"},
            {"globals", {{"device_id", Json::array({DeviceUtils::GetDeviceID()})}}},
            {"games", games},
            {"now", 1700000000},
            {"new_user", false}}}};
}

// The manager started on its own module, with the full document in force.
struct Setup {
  Setup() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qf-bench-dxl-XXXXXX").string();
    if (char* made = ::mkdtemp(pattern.data())) dataDir = made;
    platform::Application::SetPersistentDataPath(dataDir);
    engine = std::make_unique<platform::Engine>();
    UserManager::SetInstance(&users);
    modules = std::make_unique<QFModuleManagerMockup>();
    DXLQFModule::ManagerFactory factory = std::exchange(DXLQFModule::Factory(), nullptr);
    auto module = std::make_unique<DXLQFModule>();
    module->facebook_connection.OverwriteValue("false");
    modules->AddFakeModule(std::move(module));
    DXLQFModule::Factory() = std::move(factory);
    manager = std::make_unique<PlainDXLManager>(nullptr, std::make_unique<NoTransport>());
    reply = FullReply();
    manager->updateProjectParams = Json::object();  // the start's login times, which never went out
    manager->UpdateDocumentToServerSuccessResponse(reply, false);
    if (!manager->HasData()) {
      for (const auto& line : quiet.Lines()) std::fprintf(stderr, "%s\n", line.text.c_str());
      std::abort();
    }
  }
  ~Setup() {
    manager.reset();
    modules->Destroy();
    modules.reset();
    UserManager::SetInstance(nullptr);
    engine.reset();
    std::error_code ignored;
    if (!dataDir.empty() && dataDir.filename().string().starts_with("qf-bench-dxl-")) std::filesystem::remove_all(dataDir, ignored);
  }

  platform::LogSink::Capture quiet;
  std::filesystem::path dataDir;
  std::unique_ptr<platform::Engine> engine;
  UserManager users;
  std::unique_ptr<QFModuleManagerMockup> modules;
  std::unique_ptr<PlainDXLManager> manager;
  Json reply;
};

void CustomDataChange(benchmark::State& state) {
  Setup setup;
  int i = 0;
  for (auto _ : state) {
    EventBus::Instance().Publish(DxlEventChannel::CustomDataUpdated("feature_" + std::to_string(i++ % 60),
                                                                    Json{{"version", 3}, {"n", i}}, true));
  }
}
// Time per iteration is µs per change.
BENCHMARK(CustomDataChange)->Iterations(10'000)->Unit(benchmark::kMicrosecond);

void AdoptedReply(benchmark::State& state) {
  Setup setup;
  for (auto _ : state) {
    setup.manager->updateProjectParams = Json::object();
    setup.manager->UpdateDocumentToServerSuccessResponse(setup.reply, false);
  }
  if (!setup.manager->HasData()) state.SkipWithError("the reply was not adopted");
}
// Time per iteration is ms per reply.
BENCHMARK(AdoptedReply)->Iterations(100)->Unit(benchmark::kMillisecond);

}  // namespace
