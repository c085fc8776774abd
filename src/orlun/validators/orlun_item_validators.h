#pragma once

#include <string>
#include <vector>

#include "core/base/qf_model.h"
#include "orlun/level/orlun_level_data.h"
#include "platform/base/liveness.h"

namespace Quenfold {

class OrlunManagerOffice;
class OrlunManagerOfficeHOFAndEvents;

// Items with this validator are never placed.
class AnimationModalOrlunItemValidator : public IOrlunItemValidator {
 public:
  explicit AnimationModalOrlunItemValidator(SpecialOrlunItemType type) : itemType(type) {}
  bool IsValid(int, const std::string*) override { return false; }
  SpecialOrlunItemType GetItemType() const override { return itemType; }
  SpecialOrlunItemType itemType;
};

// The two validators that ask the floor generator. They subscribe to its announcement once and
// keep what arrives, so asking them often costs no bus entries.
class OfficeItemValidator : public IOrlunItemValidator, public QFModel {
 protected:
  // The hall-of-fame-and-events office, or none (any other office, or none announced yet).
  OrlunManagerOfficeHOFAndEvents* Office();

 private:
  OrlunManagerOfficeHOFAndEvents* officeManager = nullptr;
  platform::LivenessWatch officeWatch_;
  bool subscribed_ = false;
};

// Shows only in a Basement Orlun, inside or outside the hall of fame as set.
class OrlunBasementOldFloorNumberItemValidator : public OfficeItemValidator {
 public:
  explicit OrlunBasementOldFloorNumberItemValidator(bool onlyForHof) : onlyForHof(onlyForHof) {}
  bool IsValid(int floorNumber, const std::string* collectionSlug) override;
  SpecialOrlunItemType GetItemType() const override { return SpecialOrlunItemType::BasementOldFloorNumber; }
  bool onlyForHof;
};

// A floor painting of one collection (or of all, with none set), inside or outside the hall of fame.
class CollectionFloorPaintingItemValidator : public OfficeItemValidator {
 public:
  CollectionFloorPaintingItemValidator(std::string slug, bool onlyForHof, std::string objectName)
      : itemCollectionSlug(std::move(slug)), onlyForHof(onlyForHof), objectName_(std::move(objectName)) {}
  bool IsValid(int floorNumber, const std::string* collectionSlug) override;
  SpecialOrlunItemType GetItemType() const override { return SpecialOrlunItemType::CollectionFloorPainting; }
  std::string itemCollectionSlug;
  bool onlyForHof;

 private:
  std::string objectName_;
};

// A box that belongs to the listed collections only.
class CollectionBoxItemValidator : public IOrlunItemValidator {
 public:
  explicit CollectionBoxItemValidator(std::vector<std::string> slugs) : itemCollectionSlug(std::move(slugs)) {}
  bool IsValid(int floorNumber, const std::string* collectionSlug) override;
  SpecialOrlunItemType GetItemType() const override { return SpecialOrlunItemType::CollectionBox; }
  std::vector<std::string> itemCollectionSlug;
};

}  // namespace Quenfold
