#include "platform/scene/object_pool.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "platform/base/verify.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/templates.h"
#include "platform/system/log_sink.h"

namespace platform {
namespace {
// Counts pools added and clears of the list: while it stands, a place taken before holds the
// same pool.
std::uint64_t poolListChanges = 0;
}  // namespace

ObjectPool& ObjectPool::Instance() {
  static ObjectPool pool;
  return pool;
}

void ObjectPool::ResetForTests() {
  ObjectPool& pool = Instance();
  pool.pools_.clear();
  pool.entries_.clear();
  pool.sweptSize_ = 0;
  ++poolListChanges;
  pool.container_.Reset();
}

namespace {
// The places of the pools asked for lately, the newest first: spawns ask for a few templates in
// turn, again and again. Only hints, checked against the name on use (each pool has its own name).
constexpr std::size_t kRecentPools = 4;
std::size_t recentPoolPlaces[kRecentPools] = {};

void NoteRecentPool(std::size_t place) {
  for (std::size_t i = kRecentPools - 1; i > 0; --i) recentPoolPlaces[i] = recentPoolPlaces[i - 1];
  recentPoolPlaces[0] = place;
}
}  // namespace

ObjectPool::Pool& ObjectPool::PoolFor(std::string_view templateName) {
  for (std::size_t place : recentPoolPlaces) {
    if (place < pools_.size() && pools_[place].name == templateName) return pools_[place];
  }
  for (Pool& p : pools_) {
    if (p.name == templateName) {
      NoteRecentPool(static_cast<std::size_t>(&p - pools_.data()));
      return p;
    }
  }
  NoteRecentPool(pools_.size());
  ++poolListChanges;
  pools_.push_back(Pool{std::string(templateName), {}, {}});
  return pools_.back();
}

const ObjectPool::Pool* ObjectPool::FindPool(std::string_view templateName) const {
  for (const Pool& p : pools_)
    if (p.name == templateName) return &p;
  return nullptr;
}

SceneObject* ObjectPool::Container() {
  if (SceneObject* c = container_.Get()) return c;
  // A new engine, or a container swept away with its scene: the idle instances went with it.
  SceneObject* c = SceneObject::Create("ObjectPool");
  c->SetActive(false);
  container_ = c;
  return c;
}

void ObjectPool::SweepIfGrown() {
  if (entries_.size() > 2 * sweptSize_ + 64) Sweep();
}

void ObjectPool::Sweep() {
  std::erase_if(entries_, [](const auto& entry) { return entry.second.object.IsDestroyed(); });
  for (Pool& p : pools_) std::erase_if(p.idle, [](const Handle<SceneObject>& h) { return h.IsDestroyed(); });
  sweptSize_ = entries_.size();
}

int ObjectPool::WarmUp(std::string_view templateName, int count) {
  if (!TemplateRegistry::Has(templateName)) {
    LogSink::Write(LogLevel::Error, "ObjectPool cannot warm up unknown template " + std::string(templateName));
    return 0;
  }
  SceneObject* container = Container();
  // Only the living count: one destroyed or going while pooled is made again.
  std::erase_if(PoolFor(templateName).idle,
                [](const Handle<SceneObject>& h) { return h.IsDestroyed() || h->IsPendingDestroy(); });
  int made = 0;
  while (static_cast<int>(PoolFor(templateName).idle.size()) < count) {
    SceneObject* instance = TemplateRegistry::Instantiate(templateName, container);
    if (instance == nullptr) break;
    instance->SetActive(false);
    PoolFor(templateName).idle.emplace_back(instance);
    entries_[instance] = Entry{Handle<SceneObject>(instance), 0, true};
    ++made;
  }
  SweepIfGrown();
  return made;
}

SceneObject* ObjectPool::Spawn(std::string_view templateName, SceneObject* parent) {
  if (!TemplateRegistry::Has(templateName)) {
    LogSink::Write(LogLevel::Error, "ObjectPool cannot spawn unknown template " + std::string(templateName));
    return nullptr;
  }
  Container();
  SceneObject* instance = nullptr;
  Handle<SceneObject> handle;  // the idle one's, kept for its entry
  Pool& pool = PoolFor(templateName);
  const std::size_t place = static_cast<std::size_t>(&pool - pools_.data());
  // The last one parked that is still alive; an instance whose destruction is pending must not
  // be handed out again.
  while (!pool.idle.empty() && instance == nullptr) {
    Handle<SceneObject> last = std::move(pool.idle.back());
    pool.idle.pop_back();
    if (last.IsDestroyed()) continue;
    if (last->IsPendingDestroy()) {
      entries_.erase(last.Get());
      continue;
    }
    instance = last.Get();
    handle = std::move(last);
    // Neither idle nor spawned while it moves: the entry stays for when it is.
    if (auto it = entries_.find(instance); it != entries_.end()) it->second.object.Reset();
  }
  const std::uint64_t poolsBefore = poolListChanges;
  if (instance != nullptr) {
    instance->SetParent(parent);
  } else {
    instance = TemplateRegistry::Instantiate(templateName, parent);
    if (instance == nullptr) return nullptr;
    handle = Handle<SceneObject>(instance);
  }
  // Moving or making it may have run code that cleared or added pools: then the place stands
  // while it still holds the name, which only one pool has.
  const std::size_t index =
      poolListChanges == poolsBefore || (place < pools_.size() && pools_[place].name == templateName)
          ? place
          : static_cast<std::size_t>(&PoolFor(templateName) - pools_.data());
  entries_[instance] = Entry{std::move(handle), index, false};
  SweepIfGrown();
  instance->SetActive(true);
  return instance;
}

void ObjectPool::Release(SceneObject* object) {
  if (object == nullptr) return;
  // One look-up answers both whether it is idle already and what it is.
  auto it = entries_.find(object);
  if (it != entries_.end() && it->second.idle && !it->second.object.IsDestroyed()) return;
  if (it != entries_.end() && it->second.object.IsDestroyed()) {
    entries_.erase(it);
    it = entries_.end();
  }
  if (it == entries_.end()) {
    LogSink::Write(LogLevel::Warning, "ObjectPool destroys " + object->Name() + ", which it did not spawn");
    SceneObject::Destroy(object);
    return;
  }
  const std::size_t index = it->second.pool;
  QF_VERIFY(index < pools_.size(), "a spawned instance names a pool that is gone");
  // Neither spawned nor idle while its callback runs and it moves.
  it->second.object.Reset();
  // Copy: the callback may spawn or release others and so change the pools.
  if (pools_[index].onRelease) {
    ReleaseCallback callback = pools_[index].onRelease;
    callback(*object);
  }
  Handle<SceneObject> alive(object);
  // One going away with its parent, or one whose pool is going (the scene closing), is not
  // kept: it could not leave the one or enter the other, and goes where it is.
  SceneObject* container = container_.Get();
  if (alive.IsDestroyed() || object->IsPendingDestroy() || object->BeingDestroyed() ||
      (container != nullptr && container->BeingDestroyed())) {
    entries_.erase(object);
    return;
  }
  object->SetActive(false);
  object->SetParent(Container());
  pools_[index].idle.push_back(alive);
  entries_[object] = Entry{std::move(alive), 0, true};
}

void ObjectPool::SetReleaseCallback(std::string_view templateName, ReleaseCallback callback) {
  PoolFor(templateName).onRelease = std::move(callback);
}

bool ObjectPool::IsIdle(const SceneObject* object) const {
  if (object == nullptr) return false;
  const auto it = entries_.find(object);
  return it != entries_.end() && it->second.idle && !it->second.object.IsDestroyed();
}

bool ObjectPool::IsSpawned(const SceneObject* object) const {
  if (object == nullptr) return false;
  const auto it = entries_.find(object);
  return it != entries_.end() && !it->second.idle && !it->second.object.IsDestroyed();
}

int ObjectPool::IdleCount(std::string_view templateName) const {
  const Pool* pool = FindPool(templateName);
  if (pool == nullptr) return 0;
  return static_cast<int>(std::count_if(pool->idle.begin(), pool->idle.end(),
                                        [](const Handle<SceneObject>& h) { return !h.IsDestroyed(); }));
}

int ObjectPool::SpawnedCount(std::string_view templateName) const {
  const Pool* pool = FindPool(templateName);
  if (pool == nullptr) return 0;
  const std::size_t index = static_cast<std::size_t>(pool - pools_.data());
  return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [&](const auto& entry) {
    return !entry.second.idle && entry.second.pool == index && !entry.second.object.IsDestroyed();
  }));
}

void ObjectPool::Clear() {
  for (Pool& p : pools_)
    for (Handle<SceneObject>& h : p.idle) SceneObject::Destroy(h.Get());
  pools_.clear();
  ++poolListChanges;
  entries_.clear();
  sweptSize_ = 0;
}

}  // namespace platform
