#include "platform/scene/templates.h"

#include <algorithm>
#include <utility>

#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"

namespace platform {
namespace {

struct Entry {
  std::string name;
  TemplateRegistry::Factory factory;
};

// Function-local, so registrations made during static initialisation of other files are safe.
std::vector<Entry>& Entries() {
  static std::vector<Entry> entries;
  return entries;
}

std::vector<Entry>::iterator FindEntry(std::string_view name) {
  auto& entries = Entries();
  return std::find_if(entries.begin(), entries.end(),
                      [&](const Entry& e) { return e.name == name; });
}

}  // namespace

void TemplateRegistry::Register(std::string name, Factory factory) {
  if (auto it = FindEntry(name); it != Entries().end()) {
    it->factory = std::move(factory);
    return;
  }
  Entries().push_back(Entry{std::move(name), std::move(factory)});
}

void TemplateRegistry::Unregister(std::string_view name) {
  if (auto it = FindEntry(name); it != Entries().end()) Entries().erase(it);
}

bool TemplateRegistry::Has(std::string_view name) { return FindEntry(name) != Entries().end(); }

std::vector<std::string> TemplateRegistry::Names() {
  std::vector<std::string> names;
  for (const Entry& e : Entries()) names.push_back(e.name);
  return names;
}

SceneObject* TemplateRegistry::Instantiate(std::string_view name, SceneObject* parent) {
  auto it = FindEntry(name);
  if (it == Entries().end() || !it->factory) return nullptr;
  // Copy: the factory may register further templates, which can move the entries.
  Factory factory = it->factory;
  return factory(parent != nullptr ? parent : &Engine::Current().Root());
}

void TemplateRegistry::ResetForTests() { Entries().clear(); }

}  // namespace platform
