#include "platform/scene/templates.h"

#include <optional>
#include <unordered_map>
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

struct NameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};

// The entries in registration order, with their places by name and by prototype: pools and slots
// look templates up many times a frame.
struct Registry {
  std::vector<Entry> entries;
  std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>> byName;
  // May name a prototype since destroyed, whose address a later object took: checked on use.
  std::unordered_map<const SceneObject*, std::size_t> byPrototype;

  void Reindex() {
    byName.clear();
    byPrototype.clear();
    for (std::size_t i = 0; i < entries.size(); ++i) {
      byName.emplace(entries[i].name, i);
      if (const SceneObject* kept = entries[i].prototype.Get()) byPrototype.emplace(kept, i);
    }
  }
};

// Function-local, so registrations made during static initialisation of other files are safe.
Registry& R() {
  static Registry registry;
  return registry;
}

std::vector<Entry>& Entries() { return R().entries; }

// The places of the entries found lately, the newest first: pools ask for a few templates in
// turn many times a frame, and comparing names costs less than hashing one. Only hints, checked
// on use (names are unique).
constexpr std::size_t kRecentEntries = 4;
std::size_t recentEntryPlaces[kRecentEntries] = {};

std::vector<Entry>::iterator FindEntry(std::string_view name) {
  Registry& r = R();
  for (std::size_t place : recentEntryPlaces) {
    if (place < r.entries.size() && r.entries[place].name == name) {
      return r.entries.begin() + static_cast<std::ptrdiff_t>(place);
    }
  }
  auto it = r.byName.find(name);
  if (it == r.byName.end()) return r.entries.end();
  for (std::size_t i = kRecentEntries - 1; i > 0; --i) recentEntryPlaces[i] = recentEntryPlaces[i - 1];
  recentEntryPlaces[0] = it->second;
  return r.entries.begin() + static_cast<std::ptrdiff_t>(it->second);
}

void SetPrototype(Entry& entry, SceneObject* prototype) {
  Registry& r = R();
  entry.prototype = prototype;
  if (prototype == nullptr) return;
  const std::size_t place = static_cast<std::size_t>(&entry - r.entries.data());
  auto [it, added] = r.byPrototype.try_emplace(prototype, place);
  // One object standing for two templates answers for the one registered first.
  if (!added && !(it->second < place && r.entries[it->second].prototype.Get() == prototype)) it->second = place;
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
  Registry& r = R();
  r.byName.emplace(name, r.entries.size());
  r.entries.push_back(Entry{std::move(name), std::move(factory), {}});
}

void TemplateRegistry::Unregister(std::string_view name) {
  if (auto it = FindEntry(name); it != Entries().end()) {
    Entries().erase(it);
    R().Reindex();
  }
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
  if (auto again = FindEntry(key); again != Entries().end()) SetPrototype(*again, built);
  return built;
}

std::string TemplateRegistry::TemplateOf(const SceneObject* object) {
  if (object == nullptr) return {};
  const Registry& r = R();
  auto it = r.byPrototype.find(object);
  if (it == r.byPrototype.end() || it->second >= r.entries.size()) return {};
  const Entry& e = r.entries[it->second];
  return e.prototype.Get() == object ? e.name : std::string();
}

void TemplateRegistry::ResetForTests() {
  Registry& r = R();
  r.entries.clear();
  r.byName.clear();
  r.byPrototype.clear();
}

AssetRef LoadAsset(std::string_view path) {
  if (auto asset = TemplateRegistry::Asset(path)) return asset;
  if (std::optional<std::string> text = Resources::LoadText(path)) {
    return std::make_shared<const TextAsset>(std::string(path), std::move(*text));
  }
  return nullptr;
}

}  // namespace platform
