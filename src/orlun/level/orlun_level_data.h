#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/random/weight_utils.h"
#include "orlun/base/orlun_type_names.h"
#include "orlun_view/orlun_item_settings.h"
#include "platform/maths/color.h"

namespace Quenfold {

// The containers an item fits; its labels are their lower-case names.
struct OrlunContainerInsertable {
  std::vector<Container> slots;
  bool duplicateItem = true;
  std::vector<std::string> labels;

  bool FitsInContainer(Container container) const;
  void UpdateLabels();
};

// A place in a layout; its one label is its container's lower-case name.
struct OrlunContainerSlot {
  Container slot = Container::Ladder;
  std::string groupId;
  std::vector<std::string> labels;

  void UpdateLabels();
  // A label of the item equals one of the slot's.
  bool Fits(const OrlunContainerInsertable& insertable) const;
};

// Whether a special item may appear, and its kind.
class IOrlunItemValidator {
 public:
  virtual ~IOrlunItemValidator() = default;
  // collectionSlug may be none.
  virtual bool IsValid(int floorNumber, const std::string* collectionSlug) = 0;
  virtual SpecialOrlunItemType GetItemType() const = 0;
};

// A validator as the item data describes it; the validators register a factory per kind.
struct OrlunValidatorEntry {
  std::string kind;
  SpecialOrlunItemType itemType = SpecialOrlunItemType::Animation;
  bool onlyForHof = false;
  std::vector<std::string> itemCollectionSlug;
};

class OrlunValidatorFactories {
 public:
  using Factory = std::function<std::unique_ptr<IOrlunItemValidator>(const OrlunValidatorEntry&, const std::string& objectName)>;
  static void Register(std::string kind, Factory factory);
  static bool Has(std::string_view kind);
  // nullptr when the kind has no factory.
  static std::unique_ptr<IOrlunItemValidator> Create(const OrlunValidatorEntry& entry, const std::string& objectName);
};

// An item template: its name, its item id, the containers it fits and its validator, if special.
struct OrlunItemTemplate {
  std::string name;
  OrlunItemSettings item;
  OrlunContainerInsertable insertable;
  std::unique_ptr<IOrlunItemValidator> validator;
};

// One weighted collection of item templates.
class OrlunCollectionKeeper : public IWeight {
 public:
  OrlunCollectionKeeper(std::string slug, int weight, std::vector<const OrlunItemTemplate*> items);

  int GetWeight() const override { return weight; }
  void SetWeight(int newValue) override { weight = newValue; }
  std::string GetSplitTestResourceNameWeight() const { return "orlun_" + TrimmedLower(slug); }
  std::string ToString() const override { return slug; }

  // The templates for the container, shuffled with the seed; empty when there are none.
  std::vector<const OrlunItemTemplate*> GetAllItemsFor(Container container, int randomSeed) const;
  bool HasItem(std::string_view itemId) const { return GetItem(itemId) != nullptr; }
  const OrlunItemTemplate* GetItem(std::string_view itemId) const;
  // The templates in data order.
  const std::vector<const OrlunItemTemplate*>& Items() const { return items_; }

  std::string slug;
  int weight;

 private:
  std::vector<const OrlunItemTemplate*> items_;
  std::map<Container, std::vector<const OrlunItemTemplate*>> cachePrefabBySlot;
  std::map<std::string, const OrlunItemTemplate*, std::less<>> cachePrefabByItemId;
};

// A weighted set of colours for a floor.
class OrlunColorPalette : public IWeight {
 public:
  int GetWeight() const override { return weight; }
  void SetWeight(int newValue) override { weight = newValue; }
  std::string GetSplitTestResourceNameWeight() const { return "orlun_" + TrimmedLower(slug); }
  std::string ToString() const override { return slug; }
  bool IsValidForOrlunType(OrlunType type) const;
  // White, with an error, for a kind outside the six.
  platform::Color GetByPalette(ColorPalette type) const;

  std::string slug = "unnamed_palette";
  int weight = 100;
  platform::Color stair, backLight, backDark, backBottom, c1, c2;
  std::vector<OrlunType> validOrlunTypes{OrlunType::Default, OrlunType::Basement, OrlunType::TrickOrTreat};
};

// A floor layout: where its stair runs and which slots it has.
class OrlunLayout : public IWeight {
 public:
  virtual ~OrlunLayout() = default;
  int GetWeight() const override { return weight; }
  void SetWeight(int newValue) override { weight = newValue; }
  std::string GetSplitTestResourceNameWeight() const { return "orlun_" + TrimmedLower(Slug); }
  std::string ToString() const override { return Slug; }
  bool IsValidForOrlunType(OrlunType type) const;
  // Some slot of the layout fits the item.
  bool CanFitItem(const OrlunContainerInsertable& insertable) const;

  std::string Slug = "unnamed_layout";
  int weight = 100;
  bool mayBeGroundFloor = false;
  FloorStairPosition previousStairPosition = FloorStairPosition::A;
  FloorStairPosition myStairPosition = FloorStairPosition::A;
  std::vector<OrlunType> validOrlunTypes{OrlunType::Default, OrlunType::Basement};
  std::vector<OrlunContainerSlot> slots;
};

// A layout of the cross-promotion challenge.
class XpromoEventLayout : public OrlunLayout {
 public:
  enum class LayoutEventType { EventTo = 0, EventDefault = 1, EventFrom = 2 };
  bool IsValidForEventLayoutType(LayoutEventType type) const;
  std::vector<LayoutEventType> validLayoutTypes{LayoutEventType::EventTo, LayoutEventType::EventDefault,
                                                LayoutEventType::EventFrom};
};

// Only tells the trick-or-treat layouts apart.
class TrickOrTreatEventLayout : public OrlunLayout {};

}  // namespace Quenfold
