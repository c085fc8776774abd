#pragma once

#include <string>
#include <string_view>

namespace platform {

// The Android system properties ("java.lang.System" getProperty) as our engine layer reads them
// through the Java bridge. This build has no Java side: nothing is set unless a test sets it.
class JavaSystemProperties {
 public:
  // The property's value; empty when unset.
  static std::string GetProperty(std::string_view name);
  static void SetForTests(std::string_view name, std::string value);
  static void ResetForTests();
};

}  // namespace platform
