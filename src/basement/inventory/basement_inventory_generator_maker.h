#pragma once

#include <vector>

#include "core/base/qf_behaviour.h"
#include "platform/scene/handle.h"

namespace platform {
class SceneObject;
}

// The generator drawn with its parts: entry 0 is the generator itself, entries 1 to N stand for
// the parts found. Used by the inventory, its details popup and the upgrade pages.
class BasementInventoryGeneratorMaker : public Quenfold::QFBehaviour {
 public:
  struct LightCardViewGeneratorPartType {
    platform::Handle<platform::SceneObject> image;
    platform::Handle<platform::SceneObject> newImage;
    platform::Handle<platform::SceneObject> disabledImage;
  };

  static constexpr const char* kFeature = "BasementInventory";
  static constexpr const char* kTemplate = "GeneratorMaker";
  static constexpr const char* kSlot = "basement_generator_maker";

  // Shows the parts up to partNumber (the last entry at most), greyed when disabled; the new part's
  // highlight, when asked and drawn, comes back.
  platform::SceneObject* MakeGenerator(int partNumber, bool isNewPart, bool disabled);

  std::vector<LightCardViewGeneratorPartType> lightCardImagesForGeneratorPart;
};

namespace Quenfold {

class BasementPrefabHelper {
 public:
  // A new generator widget in the "basement_generator_maker" slot under `parent`, drawn at once.
  static BasementInventoryGeneratorMaker* AttachGeneratorPrefab(platform::SceneObject* parent, int parts, bool disabled);
};

}  // namespace Quenfold
