#pragma once

#include "core/base/qf_behaviour.h"
#include "ui/i_pool_release.h"

namespace platform {
class SceneObject;
}

namespace Quenfold {

class Player;

// Stand-in: the avatar on an avatar's template, bound to one player and handed back to the object
// pool; the UI kit grows it (picture, flag, ribbon).
class BaseAvatarView : public QFBehaviour, public IPoolRelease {
 public:
  static constexpr const char* kFeatureSlug = "Avatar";
  static constexpr const char* kResourceSlug = "Avatar";

  virtual void AttachModel(Player* newModel) { playerModel = newModel; }
  Player* GetModel() const { return playerModel; }
  // Unbinds the player and returns the avatar's object to its pool.
  void ReleaseObject() override;

  Player* playerModel = nullptr;
};

namespace RAVazuruzud {

// Stand-in: the avatar with its highlight and glow.
class AvatarView : public BaseAvatarView {
 public:
  void SetHightlight(bool newValue);
  void SetGlow(bool newValue);

  // A portrait frame with a highlight ring and a glow behind it, until the avatars draw their own.
  static platform::SceneObject* BuildStandInTemplate(platform::SceneObject* parent);
};

}  // namespace RAVazuruzud
}  // namespace Quenfold
