#include "core/util/type_name.h"

#include <cxxabi.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <typeindex>
#include <unordered_map>

namespace Quenfold {
namespace {

struct Names {
  std::string full;
  std::string shortName;
};

const Names& NamesOfLocked(std::type_index type) {
  static std::mutex mutex;
  static std::unordered_map<std::type_index, Names> cache;
  std::lock_guard lock(mutex);
  auto it = cache.find(type);
  if (it != cache.end()) return it->second;
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  std::string full = status == 0 && demangled ? demangled.get() : type.name();
  std::string shortName = ShortNameOf(full);
  return cache.emplace(type, Names{std::move(full), std::move(shortName)}).first->second;
}

// The same few types are named over and over (each module lookup names its class): a thread
// keeps the last answer per slot, found by the address of the type's mangled name, which no
// other type shares. The cache's entries never move or go.
const Names& NamesOf(std::type_index type) {
  struct Recent {
    const char* name = nullptr;
    const Names* names = nullptr;
  };
  thread_local std::array<Recent, 256> recent{};
  const char* name = type.name();
  // Names lie close together: a multiply spreads the address over the slots.
  Recent& slot = recent[(reinterpret_cast<std::uintptr_t>(name) * 0x9E3779B97F4A7C15u) >> 56];
  if (slot.name != name) slot = {name, &NamesOfLocked(type)};
  return *slot.names;
}

}  // namespace

std::string ShortNameOf(const std::string& fullName) {
  // Cut after the last "::" that is outside template arguments and parentheses.
  std::size_t start = 0;
  int depth = 0;
  for (std::size_t i = 0; i < fullName.size(); ++i) {
    char c = fullName[i];
    if (c == '<' || c == '(') {
      ++depth;
    } else if (c == '>' || c == ')') {
      --depth;
    } else if (depth == 0 && c == ':' && i + 1 < fullName.size() && fullName[i + 1] == ':') {
      start = i + 2;
      ++i;
    }
  }
  return fullName.substr(start);
}

const std::string& FullTypeName(std::type_index type) { return NamesOf(type).full; }
const std::string& ShortTypeName(std::type_index type) { return NamesOf(type).shortName; }

}  // namespace Quenfold
