#pragma once

namespace platform {
class SceneObject;
}

namespace Quenfold {

class RuntimeFeatureBundle;

// The head-to-head game screen and the pieces its round places: the opponent's strip at the top
// (avatar, name, score, countdown and the opponent's foundations at half size), the user's board
// in the middle and the user's strip at the bottom (avatar, name, score, hint, undo and magic).
namespace HeadToHeadScreenTemplates {
inline constexpr const char* kScreenFeature = "GameModal";
inline constexpr const char* kScreenResource = "GameModal";
inline constexpr const char* kScoresFeature = "ScoreText";
inline constexpr const char* kScoresResource = "ScoreTextContainer";
// The skin of the duel's screen and score texts, put first in their features by the variant.
inline constexpr const char* kSedrinSkin = "sedrin";

// The pieces only the duel uses (its timer, new-game, magic and hint buttons, the board view and
// the names); in the build's bundle from start-up.
void RegisterPieces(RuntimeFeatureBundle& bundle);
// The game screen and its score texts, which take the place of the Orlun game's of the same
// names: the Sedrin variant installs them.
void RegisterScreen(RuntimeFeatureBundle& bundle);
// The game screen with its driver, round modal and application manager.
platform::SceneObject* BuildScreen(platform::SceneObject* parent);
}  // namespace HeadToHeadScreenTemplates

}  // namespace Quenfold
