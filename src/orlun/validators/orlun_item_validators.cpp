/*
 * Registers a factory for each of four item validator kinds and decides whether an item fits the
 * floor generator's state and the collection asked for. A factory copies from the item's data
 * entry the settings its kind needs. Two kinds reach the floor generator through Office() and
 * answer false while it returns none.
 */
#include "orlun/validators/orlun_item_validators.h"

#include <algorithm>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/util/logger.h"
#include "orlun/floors/orlun_manager_office.h"

namespace Quenfold {

namespace {

// The item data names its validators by these kinds.
const bool orlunItemValidatorsRegistered = [] {
  OrlunValidatorFactories::Register("AnimationModalOrlunItemValidator", [](const OrlunValidatorEntry& entry, const std::string&) {
    return std::make_unique<AnimationModalOrlunItemValidator>(entry.itemType);
  });
  OrlunValidatorFactories::Register("OrlunBasementOldFloorNumberItemValidator",
                                    [](const OrlunValidatorEntry& entry, const std::string&) {
                                      return std::make_unique<OrlunBasementOldFloorNumberItemValidator>(entry.onlyForHof);
                                    });
  // Only the first slug counts here; an empty list becomes an empty slug, which IsValid logs under
  // the object name kept for that.
  OrlunValidatorFactories::Register(
      "CollectionFloorPaintingItemValidator", [](const OrlunValidatorEntry& entry, const std::string& objectName) {
        return std::make_unique<CollectionFloorPaintingItemValidator>(
            entry.itemCollectionSlug.empty() ? std::string() : entry.itemCollectionSlug.front(), entry.onlyForHof, objectName);
      });
  OrlunValidatorFactories::Register("CollectionBoxItemValidator", [](const OrlunValidatorEntry& entry, const std::string&) {
    return std::make_unique<CollectionBoxItemValidator>(entry.itemCollectionSlug);
  });
  return true;
}();

}  // namespace

// Drops a dead office before anything is returned. The subscription stays, so a later announcement
// fills the pointer again. If the listener runs inside AddListener, the same call already returns
// the office.
OrlunManagerOfficeHOFAndEvents* OfficeItemValidator::Office() {
  if (officeManager != nullptr && !platform::IsAlive(officeWatch_)) officeManager = nullptr;
  if (officeManager == nullptr && !subscribed_) {
    subscribed_ = true;
    using Provider = StickyChannel::ProviderRequestAsync<OrlunManagerOffice>;
    EventBus::Instance().AddListener<Provider>(this, [this](Provider& e) {
      officeManager = dynamic_cast<OrlunManagerOfficeHOFAndEvents*>(e.Instance());
      officeWatch_ = officeManager ? officeManager->Watch() : platform::LivenessWatch();
    });
  }
  return officeManager;
}

// onlyForHof is matched exactly: false means outside the hall of fame only, not everywhere.
bool OrlunBasementOldFloorNumberItemValidator::IsValid(int /*floorNumber*/, const std::string* /*collectionSlug*/) {
  OrlunManagerOfficeHOFAndEvents* office = Office();
  return office != nullptr && office->currentOrlunType == OrlunType::Basement && office->IsInHOF() == onlyForHof;
}

bool CollectionFloorPaintingItemValidator::IsValid(int /*floorNumber*/, const std::string* collectionSlug) {
  OrlunManagerOfficeHOFAndEvents* office = Office();
  if (office == nullptr || office->IsInHOF() != onlyForHof) return false;
  // With no collection asked for, the painting passes whatever its own slug, once the hall-of-fame
  // check above has passed.
  if (collectionSlug == nullptr || collectionSlug->empty()) return true;
  if (itemCollectionSlug.empty()) {
    Logger::Error("Item collection slug not set for item: " + objectName_ + " - Item will be valid for all collections! ");
    return true;
  }
  return itemCollectionSlug == *collectionSlug;
}

// Without a collection a box is refused, where a painting could pass. An empty list refuses every
// slug.
bool CollectionBoxItemValidator::IsValid(int /*floorNumber*/, const std::string* collectionSlug) {
  if (collectionSlug == nullptr) return false;
  return std::find(itemCollectionSlug.begin(), itemCollectionSlug.end(), *collectionSlug) != itemCollectionSlug.end();
}

}  // namespace Quenfold
