/*
 * Keeps name-to-value strings in one process-wide map behind one mutex, and answers a lookup with
 * a copy, so no reference into the map outlives the lock.
 */
#include "platform/net/java_system_properties.h"

#include <map>
#include <mutex>

namespace platform {
namespace {

std::mutex mutex;
// Call with the mutex held; std::less<> lets find take a string_view without building a string.
std::map<std::string, std::string, std::less<>>& Values() {
  static std::map<std::string, std::string, std::less<>> values;
  return values;
}

}  // namespace

std::string JavaSystemProperties::GetProperty(std::string_view name) {
  std::lock_guard lock(mutex);
  auto it = Values().find(name);
  return it == Values().end() ? std::string() : it->second;
}

void JavaSystemProperties::SetForTests(std::string_view name, std::string value) {
  std::lock_guard lock(mutex);
  Values()[std::string(name)] = std::move(value);
}

void JavaSystemProperties::ResetForTests() {
  std::lock_guard lock(mutex);
  Values().clear();
}

}  // namespace platform
