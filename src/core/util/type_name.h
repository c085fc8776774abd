#pragma once

#include <string>
#include <typeindex>

namespace Quenfold {

// Readable class names for logs, slugs and records. Demangled once per type and kept, so the
// references stay valid for the life of the process. Safe from any thread.
//   FullTypeName:  "Quenfold::StickyChannel::SplashWaitForLoad"
//   ShortTypeName: "SplashWaitForLoad" (no namespace, no enclosing class)
const std::string& FullTypeName(std::type_index type);
const std::string& ShortTypeName(std::type_index type);

// The short name of a demangled name; exposed for the tests.
std::string ShortNameOf(const std::string& fullName);

}  // namespace Quenfold
