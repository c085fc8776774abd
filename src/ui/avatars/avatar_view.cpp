#include "ui/avatars/avatar_view.h"

#include <string>

#include "platform/maths/color.h"
#include "platform/scene/object_pool.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "ui/widgets/shape_sprites.h"

namespace Quenfold {

namespace {

using platform::Color;
using platform::SceneObject;

constexpr float kSize = 220.0f;

SceneObject* Disc(const char* name, SceneObject* parent, float diameter, Color color, platform::Vector2 offset = {}) {
  SceneObject* object = platform::CreateUiObject(name, parent);
  auto* rect = platform::RectTransform::Of(object);
  rect->SetSizeDelta({diameter, diameter});
  rect->SetAnchoredPosition(offset);
  auto* image = object->AddComponent<platform::Image>();
  image->SetSprite(ShapeSprites::Disc("avatar_disc_" + std::to_string(static_cast<int>(diameter)), static_cast<int>(diameter)));
  image->SetColor(color);
  return object;
}

}  // namespace

void BaseAvatarView::ReleaseObject() {
  playerModel = nullptr;
  if (SceneObject* object = GetSceneObject()) platform::ObjectPool::Instance().Release(object);
}

namespace RAVazuruzud {

void AvatarView::SetHightlight(bool newValue) {
  if (SceneObject* ring = GetSceneObject()->Find("Hightlight")) ring->SetActive(newValue);
}

void AvatarView::SetGlow(bool newValue) {
  if (SceneObject* glow = GetSceneObject()->Find("Glow")) glow->SetActive(newValue);
}

SceneObject* AvatarView::BuildStandInTemplate(SceneObject* parent) {
  SceneObject* root = platform::CreateUiObject(kResourceSlug, parent);
  platform::RectTransform::Of(root)->SetSizeDelta({kSize, kSize});
  Disc("Glow", root, kSize * 1.25f, Color{1.0f, 0.85f, 0.35f, 0.35f})->SetActive(false);
  Disc("Hightlight", root, kSize, Color::FromBytes(232, 184, 64))->SetActive(false);
  SceneObject* mask = Disc("PhotoMask", root, kSize * 0.9f, Color::FromBytes(70, 120, 160));
  // A head and shoulders, the default picture of a player without one.
  Disc("Shoulders", mask, kSize * 0.5f, Color::FromBytes(226, 232, 240), {0.0f, -kSize * 0.2f});
  Disc("Head", mask, kSize * 0.34f, Color::FromBytes(226, 232, 240), {0.0f, kSize * 0.12f});
  root->AddComponent<AvatarView>();
  return root;
}

}  // namespace RAVazuruzud
}  // namespace Quenfold
