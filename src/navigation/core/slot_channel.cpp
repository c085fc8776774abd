/*
 * Builds the requests that put a template into a slot and finds a fitting slot among those just
 * attached. The constructors resolve the template at once, so a load failure reaches the code
 * creating the request, before anything is published.
 */
#include "navigation/core/slot_channel.h"

#include "core/util/logger.h"
#include "core/util/exceptions.h"
#include "navigation/core/insertable.h"
#include "navigation/core/resource_loader.h"
#include "platform/scene/scene_object.h"

namespace Quenfold {
namespace {

// A missing Insertable is logged, not raised: the request is still built with a null insertable,
// which its handler must expect.
Insertable* InsertableOf(platform::SceneObject* templateObject, const std::string& text) {
  Insertable* insertable = templateObject ? templateObject->GetComponent<Insertable>() : nullptr;
  if (insertable == nullptr) Logger::Error("Prefab " + text + " does not have Insertable");
  return insertable;
}

}  // namespace

SlotChannel::AttachPrefab::AttachPrefab(const std::string& featureSlug, const std::string& prefabSlug,
                                        std::string slot, CustomModalSetup onAttached,
                                        platform::SceneObject* searchIn, bool pooled)
    : slotName(std::move(slot)),
      prefabPath(prefabSlug),
      callback(std::move(onAttached)),
      searchInParent(searchIn),
      fromPoolManager(pooled) {
  // No skin is passed, so the loader takes the first skin that has the resource.
  auto prefab = ResourceLoader::LoadPrefab(featureSlug, prefabSlug);
  platform::SceneObject* prototype = prefab ? prefab->Prototype() : nullptr;
  if (prototype == nullptr) throw Exception("Cannot load prefab with slugs " + featureSlug + "-" + prefabSlug);
  // The prefab can be used unchecked here, because a null one leaves the prototype null and has
  // already raised above.
  insertable = InsertableOf(prototype, prefab->ToString());
}

SlotChannel::AttachPrefab::AttachPrefab(const FeatureSkinElementSlugs& slugs, std::string slot,
                                        CustomModalSetup onAttached, platform::SceneObject* searchIn, bool pooled)
    : slotName(std::move(slot)),
      prefabPath(slugs.resourceSlug),
      callback(std::move(onAttached)),
      searchInParent(searchIn),
      fromPoolManager(pooled) {
  auto prefab = ResourceLoader::LoadPrefab(slugs);
  platform::SceneObject* prototype = prefab ? prefab->Prototype() : nullptr;
  if (prototype == nullptr) throw Exception("Cannot load prefab " + slugs.ToString());
  insertable = InsertableOf(prototype, prefab->ToString());
}

SlotChannel::AttachPrefab::AttachPrefab(platform::SceneObject* templateObject, std::string slot,
                                        CustomModalSetup onAttached, platform::SceneObject* searchIn, bool pooled)
    : slotName(std::move(slot)), callback(std::move(onAttached)), searchInParent(searchIn), fromPoolManager(pooled) {
  // Unlike the two constructors above, a null template does not raise; it is logged under the name
  // "null". prefabPath stays unset, as no slug is known.
  insertable = InsertableOf(templateObject, templateObject ? templateObject->Name() : std::string("null"));
}

Slot* SlotChannel::AfterAttach::HasSlotFor(const Insertable& insertable) const {
  for (Slot* slot : childSlots) {
    // Null entries are skipped, and when several slots fit, their order in the list decides.
    if (slot != nullptr && slot->Fits(insertable)) return slot;
  }
  return nullptr;
}

}  // namespace Quenfold
