#include "core/util/icu_library.h"

#include <dlfcn.h>

#include <unicode/uvernum.h>

#include <string>

#include "core/util/logger.h"

namespace Quenfold {
namespace {

// The i18n library brings the common one it stands on; a look-up through its handle finds both.
void* IcuHandle() {
  static void* const handle = [] {
    void* opened = ::dlopen("libicui18n.so." U_ICU_VERSION_SHORT, RTLD_LAZY | RTLD_LOCAL);
    if (opened == nullptr) {
      const char* why = ::dlerror();
      Logger::Error(std::string("Cannot open ICU: ") + (why != nullptr ? why : "unknown reason"));
    }
    return opened;
  }();
  return handle;
}

}  // namespace

void* IcuSymbol(const char* versionedName) {
  void* handle = IcuHandle();
  return handle == nullptr ? nullptr : ::dlsym(handle, versionedName);
}

}  // namespace Quenfold
