#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "board_view/card_animations/card_3d_assets.h"
#include "board_view/card_animations/card_animation_player.h"
#include "platform/frame/routine.h"
#include "platform/maths/vector.h"
#include "platform/scene/handle.h"

namespace platform {
class Camera3D;
class SceneObject;
}  // namespace platform

namespace Quenfold::CardAnimations {

class Card3D;

// Hides the user's foundation cards, stacks 52 3D cards over the foundations, flies each to its
// pose in a figure, spins the figure once and shrinks it away, through a camera of its own that
// is on only while it plays.
class Card3DAnimationPlayer : public CardAnimationPlayer {
 public:
  static constexpr const char* kNoPositionsLine = "No foundation positions for the 3D cards!";
  static constexpr float kCardInterval = 0.1f;

  void Play() override { Play(-1); }
  void Play(int index) override;
  void Stop() override;
  void Release() override;
  int AnimationCount() override { return static_cast<int>(fourKings3DAnimations.size()); }

  std::vector<std::shared_ptr<const Card3DAnimationObject>> fourKings3DAnimations;
  platform::Handle<platform::Camera3D> cameraToUse;
  platform::Handle<platform::SceneObject> scaleContainer;
  std::shared_ptr<const Card3DMeshBuilder> card3DMeshBuilder;
  platform::Vector3 global3dCameraPosition{138.0f, 194.0f, -393.0f};
  platform::Vector3 cardScale{47.0f, 47.0f, 47.0f};
  platform::Vector3 finishedObjectPosition{138.0f, 138.0f, 150.0f};
  platform::Vector3 finishedObjectRotation{340.0f, 0.0f, 0.0f};
  float animationDuration = 1.0f;
  float customScalerScale = 1.0f;
  std::map<std::string, std::shared_ptr<const platform::Mesh>> meshes;
  std::map<CardSuit, platform::Vector3> foundationPositions;
  std::vector<Card3D*> cards;

  void GenerateMeshes();
  void GenerateCards();
  void GetFoundationPositions();
  void GetFoundationPositionsBoardV2();
  void AnimateCard(Card3D* card, const CardData* data, float duration, float delay);
  void FinalAnimation(float delay);
  void ReleaseMeshes();

 private:
  platform::Routine PlayRoutine(int index);
  std::shared_ptr<const platform::Mesh> MeshNamed(const std::string& name) const;

  platform::Tween finalSequence_;
  // Where the camera stood before the first showing, given back at the release.
  bool cameraSaved_ = false;
  platform::Vector3 cameraPosition_{};
  platform::Vector3 cameraScale_{1.0f, 1.0f, 1.0f};
};

}  // namespace Quenfold::CardAnimations
