#pragma once

#include <string>
#include <string_view>

namespace platform {

// Stand-in: the Android system properties ("java.lang.System" getProperty) read through the Java
// bridge. This machine has no Java side: nothing is set unless a test sets it.
class JavaSystemProperties {
 public:
  // The property's value; empty when unset.
  static std::string GetProperty(std::string_view name);
  static void SetForTests(std::string_view name, std::string value);
  static void ResetForTests();
};

}  // namespace platform
