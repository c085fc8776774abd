/*
 * Puts pooled avatar views on a round screen's placeholders and hands them back later. Place loads
 * the template just to learn its name, then spawns from the pool by that name; ReleaseAll finds
 * the avatars again by walking the object tree, so no record of placed avatars is kept between the
 * two calls.
 */
#include "round/screens/round_screen_avatars.h"

#include <memory>
#include <string>

#include "core/base/game_object_helper.h"
#include "core/util/logger.h"
#include "navigation/core/resource_loader.h"
#include "platform/scene/object_pool.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/templates.h"
#include "ui/avatars/avatar_view.h"

namespace Quenfold::RoundScreenAvatars {

RAVazuruzud::AvatarView* Place(Player* player, platform::SceneObject* placeholder, bool glow) {
  if (player == nullptr || placeholder == nullptr) return nullptr;
  std::shared_ptr<const platform::TemplateAsset> prefab = ResourceLoader::LoadPrefab(
      std::string(BaseAvatarView::kFeatureSlug), std::string(BaseAvatarView::kResourceSlug));
  if (!prefab) {
    Logger::Error("The round screens find no avatar template");
    return nullptr;
  }
  platform::SceneObject* object = platform::ObjectPool::Instance().Spawn(prefab->Name(), placeholder);
  auto* avatar = object ? object->GetComponent<RAVazuruzud::AvatarView>() : nullptr;
  if (avatar == nullptr) return nullptr;
  avatar->AttachModel(player);
  avatar->SetHightlight(true);
  if (glow) avatar->SetGlow(true);
  // The local reset must follow the parenting: position, scale and rotation are then zeroed
  // against the placeholder, not a former parent.
  object->SetParent(placeholder);
  GameObjectHelper::ResetLocalPositionScaleRotation(object);
  object->SetActive(true);
  return avatar;
}

void ReleaseAll(platform::SceneObject* object) {
  if (object == nullptr) return;
  for (RAVazuruzud::AvatarView* avatar : object->GetComponentsInChildren<RAVazuruzud::AvatarView>(true)) {
    avatar->ReleaseObject();
  }
}

}  // namespace Quenfold::RoundScreenAvatars
