#pragma once

#include <string_view>

#include "orlun/orlun_types.h"
#include "platform/maths/color.h"
#include "platform/maths/vector.h"

namespace platform {
class SceneObject;
}

namespace Quenfold {

// How floors look: the place of each kind of slot in a floor and the shapes of an item drawn into
// its slot. Everything is drawn from rectangles tinted by the floor's palette (through
// OrlunColorPaletteBrush), so a new palette recolours a floor without rebuilding it.
struct OrlunFloorArt {
  static constexpr float kFloorWidth = 1000.0f;
  static constexpr float kFloorHeight = 640.0f;
  // The animation id that makes a closed box's outline pulse.
  static constexpr const char* kHighlight = "HIGHLIGHT";

  struct Place {
    platform::Vector2 center;
    platform::Vector2 size;
    int layer = 0;  // drawing order: lower first
  };

  // Where a slot of the kind sits in a floor whose stair ends at `stair`; centre from the floor's centre.
  static Place SlotPlace(Container kind, FloorStairPosition stair);

  // Fills `item` (a rect object the size of its slot) with the shapes of the item: its look is
  // picked from the words of its id, the slot kind and whether it is a closed box.
  static void DrawItem(platform::SceneObject* item, std::string_view itemId, Container kind, bool closedBox);

  // The winter holidays' dress of an item drawn by DrawItem into `look`: snow on every top that
  // nothing covers and, on furniture, a string of lights under the snow. Architecture has none.
  static void DrawWinterDress(platform::SceneObject* winter, const platform::SceneObject* look, Container kind);

  // A plain rectangle over the fractions (x0, y0) to (x1, y1) of the parent; fully clear draws nothing.
  static platform::SceneObject* Patch(platform::SceneObject* parent, const char* name, float x0, float y0, float x1, float y1,
                                      platform::Color color);

  // The floor's own frame that no item replaces: the facade around the room, a glimpse of the
  // neighbouring floors and the number plate's board.
  static void DrawFloorFrame(platform::SceneObject* floor);
};

}  // namespace Quenfold
