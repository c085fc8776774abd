#pragma once

#include <cstdint>
#include <string>

#include "core/base/qf_behaviour.h"

namespace Quenfold {

// The title ribbon of the tournament, round-result and cross-promotion views: one background
// child per kind, each with its title text.
class RibbonViewModel : public QFBehaviour {
 public:
  enum class Backgrounds : std::int32_t {
    TournamentRed = 0,
    GameResultWin = 1,
    GameResultLose = 2,
    GameResultDraw = 3,
    CrossPromo = 4,
  };
  static const char* ToString(Backgrounds background);

  // The game's ribbon, `width` wide, with every background hidden until Init picks one.
  static RibbonViewModel* Build(platform::SceneObject* parent, float width);

  // Shows the background of that kind with the text; an empty text keeps the template's title.
  // The other backgrounds are left as they are. Raises when the ribbon lacks that background or
  // its title.
  void Init(const std::string& text, Backgrounds backgroundName);
  // Makes the ribbon as wide as that background's title needs (never under kMinWidth), with the
  // band and its tails moved to the new edges. A ribbon without that title keeps its width.
  void FitWidthToTitle(Backgrounds backgroundName);

  static constexpr float kMinWidth = 320.0f;
  // The band's room beside the title, on each side, and the tails' reach past the band.
  static constexpr float kTitlePadding = 60.0f;
  static constexpr float kTailReach = 20.0f;
};

}  // namespace Quenfold
