/*
 * Answers which items, colours and layouts suit a container or a floor type. Items and slots meet
 * through lower-case labels derived from their containers, so UpdateLabels has to follow a change
 * of slots and come before Fits. A collection indexes its templates once, by container and by id,
 * and its lookups read only those indexes. Validator factories sit in one program-wide map keyed
 * by kind.
 */
#include "orlun/level/orlun_level_data.h"

#include <algorithm>
#include <utility>

#include "board/cards/shuffler.h"
#include "core/util/exceptions.h"
#include "core/util/logger.h"

namespace Quenfold {

namespace {

std::map<std::string, OrlunValidatorFactories::Factory, std::less<>>& Factories() {
  // Built on first use, so a factory registered during static initialisation finds the map ready
  // whatever order the source files are initialised in.
  static std::map<std::string, OrlunValidatorFactories::Factory, std::less<>> factories;
  return factories;
}

template <class List, class V>
bool Contains(const List& list, const V& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

bool OrlunContainerInsertable::FitsInContainer(Container container) const { return Contains(slots, container); }

void OrlunContainerInsertable::UpdateLabels() {
  labels.clear();
  for (Container c : slots) labels.push_back(TrimmedLower(ContainerName(c)));
}

void OrlunContainerSlot::UpdateLabels() { labels = {TrimmedLower(ContainerName(slot))}; }

// One shared label is enough. If either side has no labels, nothing fits.
bool OrlunContainerSlot::Fits(const OrlunContainerInsertable& insertable) const {
  for (const std::string& label : insertable.labels) {
    if (Contains(labels, label)) return true;
  }
  return false;
}

// Registering a kind again replaces its earlier factory.
void OrlunValidatorFactories::Register(std::string kind, Factory factory) { Factories()[std::move(kind)] = std::move(factory); }

bool OrlunValidatorFactories::Has(std::string_view kind) { return Factories().find(kind) != Factories().end(); }

std::unique_ptr<IOrlunItemValidator> OrlunValidatorFactories::Create(const OrlunValidatorEntry& entry, const std::string& objectName) {
  auto it = Factories().find(entry.kind);
  return it == Factories().end() ? nullptr : it->second(entry, objectName);
}

// Keeps plain pointers, so the templates must outlive the collection. Slots or ids changed after
// this point are not indexed again.
OrlunCollectionKeeper::OrlunCollectionKeeper(std::string slug, int weight, std::vector<const OrlunItemTemplate*> items)
    : slug(std::move(slug)), weight(weight), items_(std::move(items)) {
  for (const OrlunItemTemplate* item : items_) {
    for (Container c : item->insertable.slots) {
      auto& list = cachePrefabBySlot[c];
      // An item that names the same container twice still takes a single place in that container's
      // list.
      if (!Contains(list, item)) list.push_back(item);
    }
    // emplace leaves an existing entry alone, so on a clash the iterator points to the earlier
    // item and the message can name both.
    auto [it, added] = cachePrefabByItemId.emplace(item->item.itemId, item);
    if (!added) throw InvalidOperationException("Found 2 items with same id : " + it->second->name + " and " + item->name);
  }
}

std::vector<const OrlunItemTemplate*> OrlunCollectionKeeper::GetAllItemsFor(Container container, int randomSeed) const {
  std::vector<const OrlunItemTemplate*> copy;
  if (auto it = cachePrefabBySlot.find(container); it != cachePrefabBySlot.end()) copy = it->second;
  // Only the copy is shuffled. The index keeps its data order, so a given seed starts from the
  // same arrangement on each call.
  Shuffler<const OrlunItemTemplate*> shufflerer(randomSeed);
  shufflerer.ShuffleList(copy);
  return copy;
}

const OrlunItemTemplate* OrlunCollectionKeeper::GetItem(std::string_view itemId) const {
  auto it = cachePrefabByItemId.find(itemId);
  return it == cachePrefabByItemId.end() ? nullptr : it->second;
}

bool OrlunColorPalette::IsValidForOrlunType(OrlunType type) const { return Contains(validOrlunTypes, type); }

platform::Color OrlunColorPalette::GetByPalette(ColorPalette type) const {
  switch (type) {
    case ColorPalette::Stair: return stair;
    case ColorPalette::BackLight: return backLight;
    case ColorPalette::BackDark: return backDark;
    case ColorPalette::BackBottom: return backBottom;
    case ColorPalette::C1: return c1;
    case ColorPalette::C2: return c2;
  }
  Logger::Error("Color " + std::string(ColorPaletteName(type)) + " not implemented in OrlunColorPallette");
  return {};
}

bool OrlunLayout::IsValidForOrlunType(OrlunType type) const { return Contains(validOrlunTypes, type); }

bool OrlunLayout::CanFitItem(const OrlunContainerInsertable& insertable) const {
  for (const OrlunContainerSlot& s : slots) {
    if (s.Fits(insertable)) return true;
  }
  return false;
}

bool XpromoEventLayout::IsValidForEventLayoutType(LayoutEventType type) const { return Contains(validLayoutTypes, type); }

}  // namespace Quenfold
