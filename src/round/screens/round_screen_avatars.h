#pragma once

namespace platform {
class SceneObject;
}

namespace Quenfold {

class Player;
namespace RAVazuruzud {
class AvatarView;
}

// The avatars of the round's start and results screens: taken from the object pool and given back.
namespace RoundScreenAvatars {

// An avatar bound to the player, its highlight on (and its glow when asked), placed on the
// placeholder; none without a player, and none (logged) when the build has no avatar template.
RAVazuruzud::AvatarView* Place(Player* player, platform::SceneObject* placeholder, bool glow);
// Every avatar under the object, inactive ones included, back to the pool.
void ReleaseAll(platform::SceneObject* object);

}  // namespace RoundScreenAvatars
}  // namespace Quenfold
