#pragma once

#include <memory>
#include <vector>

#include "board_view/card_animations/card_3d_assets.h"
#include "board_view/card_animations/path_template.h"

namespace platform {
class SceneObject;
}

namespace Quenfold::CardAnimations {

// The celebration's content from resources/kings/ (the content tool's files), read once; a file
// that is missing or damaged is logged and left out.
struct FourKingsContent {
  std::shared_ptr<const Card3DMeshBuilder> meshBuilder;
  std::vector<std::shared_ptr<const Card3DAnimationObject>> figures;
  std::vector<PathTemplateData> paths;

  static const FourKingsContent& Shipped();
};

class Card2DAnimationPlayer;
class Card3DAnimationPlayer;

struct CelebrationPlayers {
  Card2DAnimationPlayer* player2D = nullptr;
  Card3DAnimationPlayer* player3D = nullptr;
};
// A 2D path player with the shipped path templates and a 3D player with the shipped figures, its
// camera and container, under `parent`, for a screen of width x height points.
CelebrationPlayers AddCelebrationPlayers(platform::SceneObject* parent, float width, float height);

// The modal content "4KingsAnimationModal": the modal component over a 2D path player with the
// shipped path templates and a 3D player with the shipped figures, camera and container, laid
// out for the screen as it is now.
platform::SceneObject* BuildFourKingsModal(platform::SceneObject* parent);
// Places the 3D player's camera and container for a screen of width x height points.
void FitThreeDPlayer(Card3DAnimationPlayer& player, float width, float height);

}  // namespace Quenfold::CardAnimations
