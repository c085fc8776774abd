/*
 * Keeps one process-wide list of class names and factories, searched linearly by exact name.
 * Register looks a name up before adding it, which keeps names unique and lets Create use the
 * first match.
 */
#include "core/modules/module_registry.h"

#include <algorithm>
#include <utility>

namespace Quenfold {
namespace {

using Entries = std::vector<std::pair<std::string, ModuleRegistry::Factory>>;

// Made on first use, so registrations from static objects of any file find it.
Entries& Registry() {
  // Built before the first registration's constructor ends, so it is destroyed after static
  // registrations, whose destructors still call Unregister.
  static Entries entries;
  return entries;
}

Entries::iterator FindEntry(std::string_view name) {
  auto& entries = Registry();
  return std::find_if(entries.begin(), entries.end(),
                      [name](const auto& entry) { return entry.first == name; });
}

}  // namespace

void ModuleRegistry::Register(std::string className, Factory factory) {
  auto it = FindEntry(className);
  if (it != Registry().end()) {
    // The entry keeps its place: registering A, B, then A again leaves Names at A, B.
    it->second = std::move(factory);
  } else {
    Registry().emplace_back(std::move(className), std::move(factory));
  }
}

void ModuleRegistry::Unregister(std::string_view className) {
  auto it = FindEntry(className);
  if (it != Registry().end()) Registry().erase(it);
}

bool ModuleRegistry::Has(std::string_view className) { return FindEntry(className) != Registry().end(); }

std::unique_ptr<QFModule> ModuleRegistry::Create(std::string_view className) {
  auto it = FindEntry(className);
  // The factory runs from inside the list, so it must not register or unregister names.
  return it == Registry().end() ? nullptr : it->second();
}

std::vector<std::string> ModuleRegistry::Names() {
  std::vector<std::string> names;
  for (const auto& entry : Registry()) names.push_back(entry.first);
  return names;
}

}  // namespace Quenfold
