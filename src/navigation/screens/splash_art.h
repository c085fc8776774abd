#pragma once

namespace platform {
class SceneObject;
class Slider;
class Text;
}  // namespace platform

namespace Quenfold {

// The look of the start-up screens: the game's title over a fan of cards, a progress bar and a
// line of text under it, on the felt.
class SplashArt {
 public:
  struct Parts {
    platform::Slider* bar = nullptr;
    platform::Text* funny = nullptr;
  };
  // Draws into `parent`, which fills the screen; the text label's object is named "Funny".
  static Parts Draw(platform::SceneObject* parent);
};

}  // namespace Quenfold
