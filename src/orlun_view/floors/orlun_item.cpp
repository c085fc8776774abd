/*
 * Dresses an item in a skin, one sprite per layer, and repeats a tileable item's pictures across
 * its slot. ApplySkin is the entry: a new skin swaps the layers' sprites, while the skin already
 * worn leads to ApplyTileable measuring the slot and laying out the grid. Start takes that second
 * path. The grid moves the original pictures, so ApplyTileable first records their positions and
 * RecycleTileable puts them back when it removes the tiles.
 */
#include "orlun_view/floors/orlun_item.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "core/util/exceptions.h"
#include "core/util/logger.h"
#include "navigation/core/insertable.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace Quenfold {

namespace {

const char* SkinName(OrlunItem::SkinType type) {
  return type == OrlunItem::SkinType::WinterHoliday ? "WinterHoliday" : "Default";
}

platform::Vector2 SizeOf(const platform::SceneObject* object) {
  const auto* rt = object->GetComponent<platform::RectTransform>();
  return rt ? rt->Size() : platform::Vector2{};
}

// A copy of a picture made of images: the same sprites, colours and sizes, under `parent`.
platform::SceneObject* CopyPicture(const platform::SceneObject* source, platform::SceneObject* parent) {
  platform::SceneObject* copy = platform::CreateUiObject(source->Name(), parent);
  auto* rt = platform::RectTransform::Of(copy);
  if (const auto* from = source->GetComponent<platform::RectTransform>()) {
    rt->SetAnchorMin(from->AnchorMin());
    rt->SetAnchorMax(from->AnchorMax());
    rt->SetPivot(from->Pivot());
    rt->SetSizeDelta(from->SizeDelta());
    rt->SetAnchoredPosition(from->AnchoredPosition());
  }
  if (const auto* image = source->GetComponent<platform::Image>()) {
    auto* made = copy->AddComponent<platform::Image>();
    made->SetSprite(image->GetSprite());
    made->SetColor(image->GetColor());
    made->SetEnabled(image->Enabled());
  }
  // Copying the active flag keeps a picture's hidden parts hidden in its tiles too.
  copy->SetActive(source->ActiveSelf());
  for (std::size_t i = 0; i < source->ChildCount(); ++i) CopyPicture(source->Child(i), copy);
  return copy;
}

}  // namespace

// Runs once, from Start or from an earlier ApplySkin; later changes to `skins` are not picked up.
// If a type is listed twice, emplace keeps the first entry.
void OrlunItem::CacheSkins() {
  if (cached_) return;
  cached_ = true;
  for (const Skin& skin : skins) cachedSkins.emplace(skin.type, skin);
  if (!cachedSkins.contains(SkinType::Default)) Logger::Error("Item " + GetSceneObject()->Name() + " missing default skin!");
}

void OrlunItem::Start() {
  QFBehaviour::Start();
  // The skins are read once the template's settings are in place.
  CacheSkins();
  ApplySkin(currentSkin);
}

// Looks only in the cache, so it finds nothing until CacheSkins has run. The pointer refers to the
// cached entry, not to a copy owned by the caller.
const OrlunItem::Skin* OrlunItem::HasSkin(SkinType type) const {
  auto it = cachedSkins.find(type);
  return it == cachedSkins.end() ? nullptr : &it->second;
}

void OrlunItem::ApplySkin(SkinType type) {
  CacheSkins();
  if (type == currentSkin) {
    ApplyTileable(true);
    return;
  }
  if (layers.empty()) return;
  const Skin* skin = HasSkin(type);
  // A missing skin falls back to the default one, and currentSkin then records Default instead of
  // the requested type.
  if (skin == nullptr) {
    type = SkinType::Default;
    skin = HasSkin(type);
  }
  // Sprites are matched to layers by index, so the counts must agree: three layers with a
  // two-sprite skin throw. The check precedes the loop, so a mismatch leaves the layers and
  // currentSkin untouched.
  if (skin == nullptr || skin->layers.size() != layers.size()) {
    throw InvalidOperationException(itemId + " Layers do not match with " + SkinName(type));
  }
  for (std::size_t i = 0; i < layers.size(); ++i) {
    platform::Image* layer = layers[i];
    const platform::SpriteRef& sprite = skin->layers[i];
    platform::Color color = layer->GetColor();
    layer->SetSprite(sprite);
    // Only alpha changes, which keeps the layer's tint. A layer without a sprite also goes
    // inactive, and ApplyTileable relies on that to leave it out of the measuring and the copying.
    color.a = sprite ? 1.0f : 0.0f;
    layer->SetColor(color);
    layer->SetEnabled(sprite != nullptr);
    layer->GetSceneObject()->SetActive(sprite != nullptr);
  }
  currentSkin = type;
  ApplyTileable(false);
}

// Lists what gets tiled: the first child for an unboxing container, otherwise the layers' objects.
// The order has to stay stable, because originalAnchoredPosition is matched to it by index.
std::vector<platform::SceneObject*> OrlunItem::Pictures() const {
  std::vector<platform::SceneObject*> pictures;
  if (isUnboxingContainer) {
    if (GetSceneObject()->ChildCount() > 0) pictures.push_back(GetSceneObject()->Child(0));
    return pictures;
  }
  for (platform::Image* layer : layers) pictures.push_back(layer->GetSceneObject());
  return pictures;
}

void OrlunItem::ApplyTileable(bool recalculate) {
  platform::SceneObject* parent = GetSceneObject()->Parent();
  if (!tileable || parent == nullptr || parent->GetComponent<Slot>() == nullptr) return;
  const std::vector<platform::SceneObject*> pictures = Pictures();
  // Recorded once, before the grid shifts anything; recording again later would take shifted
  // positions for the original ones.
  if (originalAnchoredPosition.empty()) {
    for (platform::SceneObject* picture : pictures) {
      originalAnchoredPosition.push_back(platform::RectTransform::Of(picture)->AnchoredPosition());
    }
  }
  if (!recalculate) return;
  const platform::Vector2 slot = SizeOf(parent);
  for (platform::Image* layer : layers) {
    if (!layer->GetSceneObject()->ActiveSelf()) continue;
    const platform::Vector2 size = SizeOf(layer->GetSceneObject());
    maxWidth = std::max(maxWidth, size.x);
    maxHeight = std::max(maxHeight, size.y);
  }
  // A picture without size would need endless tiles.
  if (maxWidth <= 0.0f || maxHeight <= 0.0f) return;
  // The origin is the centre of the top left tile, measured from the slot's centre. For a 300 by
  // 100 slot and 100 by 100 pictures it is (50 - 150, 50 - 50) = (-100, 0), and the three columns
  // sit at x = -100, 0 and 100.
  halfWidth = std::nearbyint(maxWidth * 0.5f);
  halfHeight = std::nearbyint(maxHeight * 0.5f);
  origin = {halfWidth - slot.x * 0.5f, slot.y * 0.5f - halfHeight};
  // Only whole tiles count, with at least one each way: a slot 250 wide holds two pictures of 100
  // and leaves 50 uncovered.
  const int columns = std::max(1, static_cast<int>(std::floor(slot.x / maxWidth)));
  const int rows = std::max(1, static_cast<int>(std::floor(slot.y / maxHeight)));
  if (columns == horizontalTileCount && rows == verticalTileCount) return;
  horizontalTileCount = columns;
  verticalTileCount = rows;
  if (columns <= 1 && rows <= 1) {
    RecycleTileable();
    return;
  }
  if (!tileableClones.empty() && static_cast<std::size_t>(columns * rows) == tileableClones.size() + 1) return;
  RecycleTileable();
  // RecycleTileable sets both counts to 1 when it removes tiles, so they are stored again;
  // otherwise the comparison above would not recognise this grid on the next call.
  horizontalTileCount = columns;
  verticalTileCount = rows;
  const platform::Vector2 itemSize = SizeOf(GetSceneObject());
  for (int i = 0; i < columns; ++i) {
    for (int j = 0; j < rows; ++j) {
      // The item's own pictures serve as the first cell, so a grid of 3 by 2 creates five tiles,
      // not six.
      if (i == 0 && j == 0) {
        for (platform::SceneObject* picture : pictures) {
          auto* rt = platform::RectTransform::Of(picture);
          const platform::Vector2 at = rt->AnchoredPosition();
          rt->SetAnchoredPosition({at.x + origin.x, at.y + origin.y});
        }
        continue;
      }
      platform::SceneObject* tile =
          platform::CreateUiObject("Tile-" + std::to_string(i) + "-" + std::to_string(j), GetSceneObject());
      auto* rt = platform::RectTransform::Of(tile);
      rt->SetSizeDelta(itemSize);
      // Rows after the first go down the slot.
      rt->SetAnchoredPosition({origin.x + static_cast<float>(i) * maxWidth, origin.y - static_cast<float>(j) * maxHeight});
      tileableClones.push_back(tile);
      for (platform::SceneObject* picture : pictures) {
        if (!picture->ActiveSelf()) continue;
        platform::SceneObject* copy = CopyPicture(picture, tile);
        copy->GetTransform().ResetLocal();
        platform::RectTransform::Of(copy)->SetAnchoredPosition({0.0f, 0.0f});
      }
    }
  }
}

// Without tiles nothing happens, and the counts and positions stay as they are. Otherwise the
// pictures return to their recorded places, which a rebuild needs because the first cell adds the
// origin to the current position: without the reset, an origin of -100 would move a picture to
// -200 the second time.
void OrlunItem::RecycleTileable() {
  if (!tileable || tileableClones.empty()) return;
  horizontalTileCount = 1;
  verticalTileCount = 1;
  for (platform::SceneObject* tile : tileableClones) platform::SceneObject::DestroyImmediate(tile);
  tileableClones.clear();
  const std::vector<platform::SceneObject*> pictures = Pictures();
  for (std::size_t i = 0; i < pictures.size() && i < originalAnchoredPosition.size(); ++i) {
    platform::RectTransform::Of(pictures[i])->SetAnchoredPosition(originalAnchoredPosition[i]);
  }
}

}  // namespace Quenfold
