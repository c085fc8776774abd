/*
 * Switches the images of the generator's parts to match a part count, and attaches such a widget
 * under a parent through a slot request. The request's callback finds the component and draws it
 * with MakeGenerator, so the caller of AttachGeneratorPrefab gets a drawn widget or null.
 */
#include "basement/inventory/basement_inventory_generator_maker.h"

#include <algorithm>
#include <exception>

#include "core/bus/event_bus.h"
#include "core/util/logger.h"
#include "navigation/core/slot_channel.h"
#include "platform/scene/scene_object.h"

platform::SceneObject* BasementInventoryGeneratorMaker::MakeGenerator(int partNumber, bool isNewPart, bool disabled) {
  // The cast comes before the subtraction, so an empty list gives -1 and not a huge unsigned
  // value; the loop is then skipped and null comes back.
  const int last = static_cast<int>(lightCardImagesForGeneratorPart.size()) - 1;
  partNumber = std::min(partNumber, last);
  for (int i = 0; i <= last; ++i) {
    LightCardViewGeneratorPartType& entry = lightCardImagesForGeneratorPart[static_cast<std::size_t>(i)];
    platform::SceneObject* image = entry.image.Get();
    platform::SceneObject* greyed = entry.disabledImage.Get();
    // With five entries and partNumber 2, entries 0 to 2 show either their normal or their greyed
    // image, and 3 and 4 show neither.
    if (i > partNumber) {
      if (greyed != nullptr) greyed->SetActive(false);
      if (image != nullptr) image->SetActive(false);
      continue;
    }
    if (greyed != nullptr) greyed->SetActive(disabled);
    if (image != nullptr) image->SetActive(!disabled);
  }
  // A negative count has hidden every entry and must not be used as an index below.
  if (!isNewPart || partNumber < 0) return nullptr;
  platform::SceneObject* fresh = lightCardImagesForGeneratorPart[static_cast<std::size_t>(partNumber)].newImage.Get();
  if (fresh == nullptr) return nullptr;
  fresh->SetActive(true);
  return fresh;
}

namespace Quenfold {

BasementInventoryGeneratorMaker* BasementPrefabHelper::AttachGeneratorPrefab(platform::SceneObject* parent, int parts,
                                                                             bool disabled) {
  // The callback writes to this local by reference, which is valid only because it runs before
  // Publish returns. It stays null when no instance is made or the request throws first.
  BasementInventoryGeneratorMaker* made = nullptr;
  try {
    // The slot manager inserts within the request, so the widget is drawn before this returns.
    EventBus::Instance().Publish(SlotChannel::AttachPrefab(
        BasementInventoryGeneratorMaker::kFeature, BasementInventoryGeneratorMaker::kTemplate,
        BasementInventoryGeneratorMaker::kSlot,
        [&made, parts, disabled](platform::SceneObject* instance) {
          made = instance != nullptr ? instance->GetComponentInChildren<BasementInventoryGeneratorMaker>() : nullptr;
          if (made != nullptr) made->MakeGenerator(parts, false, disabled);
        },
        parent, false));
  } catch (const std::exception& error) {
    Logger::Error(error.what());
  }
  return made;
}

}  // namespace Quenfold
