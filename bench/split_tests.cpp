// The split-test read every feature makes: GetCurrentData then GetValueFor, with both payloads
// held (100 tests of 20 values each), so each call parses the split tests again and merges.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "net/split_tests/split_tests_manager.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "support/net/split_test_routes.h"

namespace {

void BM_GetCurrentDataThenGetValueFor(benchmark::State& state) {
  platform::Engine engine;
  auto* manager = platform::SceneObject::Create("SplitTests")->AddComponent<Quenfold::SplitTests::SplitTestsManager>();
  manager->featureEnabled = false;
  manager->abTestData = Quenfold::SplitTests::SplitTestsManager::ParsePayload(qftest::SplitTestPayloads::Many(100, 20));
  std::string configuration = qftest::SplitTestPayloads::Many(100, 20);
  // Other names, half of them the split tests' too.
  for (std::size_t at = 0; (at = configuration.find("_r1", at)) != std::string::npos; at += 3) configuration[at + 2] = 'x';
  manager->configurationData = Quenfold::SplitTests::SplitTestsManager::ParsePayload(configuration);
  int i = 0;
  for (auto _ : state) {
    auto data = manager->GetCurrentData();
    benchmark::DoNotOptimize(data->GetValueFor("t" + std::to_string(i++ % 100) + "_r7", "0")->AsInt());
  }
  state.SetLabel("100 tests of 20 values in each payload");
}
BENCHMARK(BM_GetCurrentDataThenGetValueFor)->Unit(benchmark::kMicrosecond);

}  // namespace
