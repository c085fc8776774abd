// A configuration asset from any text, read as each asset class: it reads, or is missing with a
// reason; nothing else.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/config/config_api_keys.h"
#include "core/config/config_base_urls.h"
#include "core/config/config_main.h"
#include "core/config/config_manager.h"
#include "core/config/config_store.h"
#include "core/config/config_urls.h"
#include "core/config/config_version.h"
#include "fuzz/fuzz_support.h"
#include "platform/system/resources.h"

namespace {

// T decides how the same file is read. Since why starts out empty, any text in it after a failed
// load was put there by TryLoad; a successful load is not checked further.
template <class T>
void Load() {
  std::string why;
  if (!Quenfold::ConfigManager::TryLoad<T>("Fuzzed", &why)) {
    QuenfoldFuzz::Check(!why.empty(), "a missing asset says why");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  QuenfoldFuzz::Run run;
  const auto root = QuenfoldFuzz::DataFolder::Path() / "resources";
  std::filesystem::create_directories(root / "config");
  // The file name has to match the "Fuzzed" that Load asks for, and the root must be set before
  // the first load.
  QuenfoldFuzz::WriteFile(root / "config" / "Fuzzed.json", QuenfoldFuzz::Text(data, size));
  platform::Resources::SetRoot(root);
  Load<Quenfold::ConfigMain>();
  Load<Quenfold::ConfigApiKeys>();
  Load<Quenfold::ConfigBaseUrls>();
  Load<Quenfold::ConfigUrls>();
  Load<Quenfold::ConfigStore>();
  Load<Quenfold::ConfigVersion>();
  // The root is process-wide, so it is put back before the next input.
  platform::Resources::ResetForTests();
  return 0;
}
