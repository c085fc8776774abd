#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/qf_behaviour.h"
#include "orlun_view/orlun_item_settings.h"
#include "platform/maths/vector.h"
#include "platform/ui/sprite.h"

namespace platform {
class Image;
class SceneObject;
}  // namespace platform

namespace Quenfold {

// The item component of an item on a floor: its skins and, for a repeatable picture, the tiles
// that fill its slot.
class OrlunItem : public QFBehaviour, public OrlunItemSettings {
 public:
  OrlunItem() = default;

  // Copies what the template sets.
  void SetSettings(const OrlunItemSettings& settings) { static_cast<OrlunItemSettings&>(*this) = settings; }

  // Shows the skin's sprites on the layers (Default when the item lacks that skin); the current
  // skin again only lays the tiles out anew.
  void ApplySkin(SkinType type);
  const Skin* HasSkin(SkinType type) const;
  // Lays the tiles out for the slot's size; without `recalculate` it only records where the
  // untiled picture stands.
  void ApplyTileable(bool recalculate);
  // Removes the tiles and puts the picture back where it stood.
  void RecycleTileable();
  void Recycle() { RecycleTileable(); }

  std::vector<platform::Image*> layers;
  std::map<SkinType, Skin> cachedSkins;
  SkinType currentSkin = SkinType::Default;
  int horizontalTileCount = 1;
  int verticalTileCount = 1;
  float halfWidth = 0.0f;
  float halfHeight = 0.0f;
  float maxWidth = 0.0f;
  float maxHeight = 0.0f;
  std::vector<platform::SceneObject*> tileableClones;
  platform::Vector2 origin{};
  std::vector<platform::Vector2> originalAnchoredPosition;

 protected:
  void Start() override;

 private:
  void CacheSkins();
  std::vector<platform::SceneObject*> Pictures() const;
  bool cached_ = false;
};

}  // namespace Quenfold
