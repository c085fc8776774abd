#include "platform/scene/templates.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/scene/engine.h"
#include "platform/scene/handle.h"
#include "platform/scene/scene_object.h"
#include "platform/system/resources.h"

namespace platform {
namespace {

constexpr const char* kPrototypeHolderName = "Templates";

struct Entry {
  std::string name;
  TemplateRegistry::Factory factory;
  Handle<SceneObject> prototype;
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

// The hidden parent of the prototypes: inactive, so nothing on them wakes or draws.
SceneObject* PrototypeHolder() {
  static Handle<SceneObject> holder;
  if (SceneObject* live = holder.Get()) return live;
  SceneObject* made = SceneObject::Create(kPrototypeHolderName);
  made->SetActive(false);
  holder = made;
  return made;
}

}  // namespace

void TemplateRegistry::Register(std::string name, Factory factory) {
  if (auto it = FindEntry(name); it != Entries().end()) {
    it->factory = std::move(factory);
    SceneObject::Destroy(it->prototype.Get());
    it->prototype.Reset();
    return;
  }
  Entries().push_back(Entry{std::move(name), std::move(factory), {}});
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

std::shared_ptr<const TemplateAsset> TemplateRegistry::Asset(std::string_view name) {
  if (!Has(name)) return nullptr;
  return std::make_shared<const TemplateAsset>(std::string(name));
}

SceneObject* TemplateRegistry::Prototype(std::string_view name) {
  auto it = FindEntry(name);
  if (it == Entries().end() || !it->factory) return nullptr;
  if (SceneObject* kept = it->prototype.Get()) return kept;
  std::string key = it->name;
  SceneObject* built = Instantiate(key, PrototypeHolder());
  // The factory may have registered templates, which can move the entries.
  if (auto again = FindEntry(key); again != Entries().end()) again->prototype = built;
  return built;
}

std::string TemplateRegistry::TemplateOf(const SceneObject* object) {
  if (object == nullptr) return {};
  for (const Entry& e : Entries()) {
    if (e.prototype.Get() == object) return e.name;
  }
  return {};
}

void TemplateRegistry::ResetForTests() { Entries().clear(); }

AssetRef LoadAsset(std::string_view path) {
  if (auto asset = TemplateRegistry::Asset(path)) return asset;
  if (std::optional<std::string> text = Resources::LoadText(path)) {
    return std::make_shared<const TextAsset>(std::string(path), std::move(*text));
  }
  return nullptr;
}

}  // namespace platform
