// The split-test answer, the configuration answer and a cache entry (split at NUL bytes), read as
// the split-test manager reads them: only a refusal of the payload is thrown, and what is read
// merges, answers every lookup and parses again from its kept response into the same values.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/modules/split_test_server_data.h"
#include "fuzz/fuzz_support.h"
#include "net/split_tests/split_tests_manager.h"

namespace {

using namespace QuenfoldFuzz;
using Quenfold::SplitTestServerData;

std::shared_ptr<SplitTestServerData> Read(const std::string& text) {
  try {
    return Quenfold::SplitTests::SplitTestsManager::ParsePayload(text);
  } catch (const nlohmann::json::exception&) {
  } catch (const Quenfold::SplitTestPayloadException&) {
  }
  return nullptr;
}

void CheckReadsAgain(const std::shared_ptr<SplitTestServerData>& data) {
  if (!data) return;
  const std::vector<std::string> names = data->GetAllResourceNames();
  SplitTestServerData again(data->rawServerResponse());
  Check(again.GetAllResourceNames() == names, "a payload parses again into the same names");
  for (const std::string& name : names) {
    Check(again.GetValueFor(name)->AsString() == data->GetValueFor(name)->AsString(), "and the same values");
  }
  Check(data->allTests().size() <= SplitTestServerData::kMaxTests, "at most 100 tests");
  (void)data->GetFirstOpenedSplitTest();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Run run;
  const std::vector<std::string> parts = Parts(Text(data, size));
  std::vector<std::shared_ptr<SplitTestServerData>> read;
  for (const std::string& part : parts) read.push_back(Read(part));
  for (const auto& payload : read) CheckReadsAgain(payload);
  const auto abTests = read[0];
  const auto configuration = read.size() > 1 ? read[1] : nullptr;
  auto merged = SplitTestServerData::Merge(abTests, configuration);
  Check(merged != nullptr, "a merge always answers");
  if (configuration) {
    for (const std::string& name : configuration->GetAllResourceNames()) {
      Check(merged->HasResource(name), "the merge holds every configuration value");
      if (abTests && abTests->HasResource(name)) {
        Check(merged->GetValueFor(name)->AsString() == abTests->GetValueFor(name)->AsString(), "split tests win");
      }
    }
  }
  SplitTestServerData::Merge(nullptr, nullptr)->GetValueFor("x", "1");
  return 0;
}
