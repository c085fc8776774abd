#pragma once

namespace platform {
class SceneObject;
}

namespace Quenfold {

class RuntimeFeatureBundle;

// The round start ribbon, the results screen (with its title ribbon) and the new-game menu.
namespace RoundScreenTemplates {
void Register(RuntimeFeatureBundle& bundle);
// The results screen of the duel, whose figures come from each player's board.
platform::SceneObject* BuildHeadToHeadResults(platform::SceneObject* parent);
}

}  // namespace Quenfold
