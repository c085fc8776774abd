#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "classic_board/card_enums.h"
#include "core/base/qf_behaviour.h"
#include "platform/frame/routine.h"
#include "platform/render/mesh.h"
#include "platform/scene/handle.h"

namespace platform {
class SceneObject;
}

namespace Quenfold {
class FoundationPileModel;
namespace RAVazuruzud {
class Card;
}
}  // namespace Quenfold

namespace Quenfold::CardAnimations {

class Card2DAnimationPlayer;
class Card3DAnimationPlayer;

// The authoring scene of the celebrations: a classic user board whose foundations hold every card
// face up, and a menu with a button per celebration.
class AnimationTestSceneTesterScript : public QFBehaviour {
 public:
  static constexpr float kButtonStep = 150.0f;

  void StartAnimation(int index, bool is3d);
  void StartAnimation();
  void AddButtons();

  platform::Handle<platform::SceneObject> playMenu;
  Card2DAnimationPlayer* player = nullptr;
  Card3DAnimationPlayer* player3D = nullptr;
  platform::Handle<platform::SceneObject> animationLayer, pileClub, pileDiamond, pileHeart, pileSpade, boardGO;
  std::vector<std::unique_ptr<RAVazuruzud::Card>> cards;
  std::vector<std::unique_ptr<FoundationPileModel>> piles;

 protected:
  void Start() override;

 private:
  platform::Routine StartRoutine();
  void CreateCards();
  void MoveCardToPile(platform::SceneObject* card, RAVazuruzud::CardSuit suit);
  void AnimationFinished();
  platform::Routine AfterAnimation();
};

// One menu button: which celebration it plays.
class AnimationTestSceneAnimationButton : public platform::Component {
 public:
  platform::Handle<AnimationTestSceneTesterScript> testerScript;
  int animationIndex = -1;
  bool is3D = false;
};

class Card3D;
struct Card3DAnimationObject;
class Card3DMeshBuilder;

// Previews one 3D figure on a mock-up without any board: the cards fly to their poses one after
// another and the figure then turns for ever.
class Card3DTestAnimationPlayer : public QFBehaviour {
 public:
  static constexpr std::size_t kMaxEntries = 52;

  float animationDuration = 1.0f;
  float animationInterval = 0.1f;
  std::shared_ptr<const Card3DAnimationObject> animationData;
  platform::Handle<platform::SceneObject> container;
  platform::Handle<platform::SceneObject> gameMockup;
  std::shared_ptr<const Card3DMeshBuilder> card3DMeshBuilder;
  std::vector<Card3D*> cards;
  std::map<std::string, std::shared_ptr<const platform::Mesh>> meshes;

 protected:
  void Start() override;

 private:
  platform::Routine Preview();
};

}  // namespace Quenfold::CardAnimations
