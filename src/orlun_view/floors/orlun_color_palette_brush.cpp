/*
 * Recolours the image on the brush's own object, picking the colour from a palette or taking it
 * directly; without an image it does nothing.
 */
#include "orlun_view/floors/orlun_color_palette_brush.h"

#include <algorithm>

#include "orlun/level/orlun_level_data.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/image.h"

namespace Quenfold {

void OrlunColorPaletteBrush::Apply(const OrlunColorPalette* palette) {
  if (palette == nullptr) return;
  Apply(palette->GetByPalette(whatColor));
}

void OrlunColorPaletteBrush::Apply(platform::Color color) {
  auto* image = GetSceneObject()->GetComponent<platform::Image>();
  if (image == nullptr) return;
  // For c = 0.4, shade 1.5 goes halfway to white, 0.7, and shade 0.5 gives 0.2.
  auto tone = [this](float c) { return shade >= 1.0f ? c + (1.0f - c) * (shade - 1.0f) : c * shade; };
  image->SetColor({std::clamp(tone(color.r), 0.0f, 1.0f), std::clamp(tone(color.g), 0.0f, 1.0f),
                   std::clamp(tone(color.b), 0.0f, 1.0f), color.a});
}

}  // namespace Quenfold
