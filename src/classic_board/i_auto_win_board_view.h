#pragma once

namespace platform {
class SceneObject;
}

namespace Quenfold::RAVazuruzud {

class Card;

// What the auto-win runner needs of a classic board's view: the scene object of a card's view,
// where its touch input listens. The classic board view implements it.
class IAutoWinBoardView {
 public:
  virtual ~IAutoWinBoardView() = default;
  // None when the card has no view.
  virtual platform::SceneObject* CardViewObject(const Card* card) const = 0;
};

}  // namespace Quenfold::RAVazuruzud
