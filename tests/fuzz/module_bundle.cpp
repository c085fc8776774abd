// A module bundle from any text: it reads, or raises an error naming the file, and what reads
// passes the integrity check without fault.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "core/app/qf_module_bundle.h"
#include "core/modules/qf_module.h"
#include "core/util/exceptions.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  QuenfoldFuzz::Run run;
  std::unique_ptr<Quenfold::QFModuleBundle> bundle;
  try {
    bundle = Quenfold::QFModuleBundle::FromJson(QuenfoldFuzz::Text(data, size), "modules/fuzz.json");
  } catch (const Quenfold::Exception& e) {
    QuenfoldFuzz::Check(std::string_view(e.what()).find("modules/fuzz.json") != std::string_view::npos,
                        "a bundle that does not read names its file");
    return 0;
  }
  bundle->CheckBundleIntegrity();
  for (const auto& module : bundle->Modules()) {
    if (module) (void)module->Slug();
  }
  return 0;
}
