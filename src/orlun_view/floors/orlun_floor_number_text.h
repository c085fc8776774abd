#pragma once

#include <string>

#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/text.h"

namespace Quenfold {

// A floor's number plate: writes the floor number into the text on its own object.
class OrlunFloorNumberText : public platform::Component {
 public:
  void Apply(int floorNumber) {
    if (auto* text = GetSceneObject()->GetComponent<platform::Text>()) text->SetText(std::to_string(floorNumber));
  }
};

}  // namespace Quenfold
