/*
 * Checks a prefab request while it is being built, so a missing template raises an exception at
 * the sender and no such request reaches the bus.
 */
#include "navigation/slot_channel.h"

#include "core/util/exceptions.h"
#include "platform/scene/templates.h"

namespace Quenfold {

SlotChannel::AttachPrefab::AttachPrefab(std::string featureSlug, std::string prefabSlug, std::string slotName,
                                        CustomModalSetup callback, platform::SceneObject* searchInParent,
                                        bool fromPoolManager)
    : featureSlug(std::move(featureSlug)),
      prefabSlug(std::move(prefabSlug)),
      slotName(std::move(slotName)),
      callback(std::move(callback)),
      searchInParent(searchInParent),
      fromPoolManager(fromPoolManager) {
  // The members are read through this-> because the parameters of the same names have already been
  // moved from.
  if (!platform::TemplateRegistry::Has(this->featureSlug + "/" + this->prefabSlug)) {
    throw Exception("Cannot load prefab with slugs " + this->featureSlug + "-" + this->prefabSlug);
  }
}

}  // namespace Quenfold
