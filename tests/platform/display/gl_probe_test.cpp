#include "platform/display/gl_probe.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Mesa's own switch to software drawing decides before any display is asked (none is open here).
TEST(GlProbeTest, MesaToldToDrawInSoftwareMeansSoftware) {
  const char* before = std::getenv("LIBGL_ALWAYS_SOFTWARE");
  const std::optional<std::string> kept = before != nullptr ? std::optional<std::string>(before) : std::nullopt;
  struct Case {
    const char* value;  // null: not set
    bool software;
  };
  const Case cases[] = {{nullptr, false}, {"", false}, {"0", false}, {"false", false}, {"1", true}, {"true", true}};
  for (const Case& c : cases) {
    if (c.value == nullptr) {
      unsetenv("LIBGL_ALWAYS_SOFTWARE");
    } else {
      setenv("LIBGL_ALWAYS_SOFTWARE", c.value, 1);
    }
    EXPECT_EQ(platform::OpenGlRunsInSoftware(nullptr), c.software) << (c.value != nullptr ? c.value : "(not set)");
  }
  if (kept) {
    setenv("LIBGL_ALWAYS_SOFTWARE", kept->c_str(), 1);
  } else {
    unsetenv("LIBGL_ALWAYS_SOFTWARE");
  }
}

}  // namespace
