#pragma once

#include <cstdint>

#include "platform/scene/component.h"
#include "platform/ui/sprite.h"

namespace platform {
class SceneObject;
}

namespace Quenfold {

// The stars a card leaves behind while magic carries it: the trail rides on the card's graphics
// and sheds sparkles onto the layer the card flies on, just under the card, where they stay,
// shrink, turn and fade; a few more twinkle round the card itself. The sparkles outlive the
// trail, so a card that lands still leaves its last ones to fade.
class CardStarTrail : public platform::Component {
 public:
  static constexpr const char* kTemplate = "Card/CardStarTrail";
  static constexpr const char* kSparkleName = "StarSparkle";
  static constexpr const char* kSparkleTemplate = "Card/StarSparkle";

  // The sparkle picture, shared by every trail.
  static platform::SpriteRef SparkleSprite();
  // Builds the trail's object under `parent`: the template's factory.
  static platform::SceneObject* Make(platform::SceneObject* parent);
  // One sparkle under `parent`: its template's factory.
  static platform::SceneObject* MakeSparkle(platform::SceneObject* parent);
  // A trail taken from the pool or made, under `parent`, as a new one would start; given back
  // with Give, it waits hidden for the next flight. Sparkles are pooled the same way.
  static platform::SceneObject* Take(platform::SceneObject* parent);
  static void Give(platform::SceneObject* trail);

  // Seconds between two sparkles, and how long one lasts.
  float interval = 0.018f;
  float sparkleLife = 0.65f;

 protected:
  void Update() override;

 private:
  // The layer the card flies on: the parent of the container the card's graphics ride in.
  platform::SceneObject* FlightLayer() const;
  void Shed();
  float Random01();
  void Restart();

  float sinceShed_ = 0.0f;
  float age_ = 0.0f;
  std::uint32_t seed_ = 0x2545F491u;
};

// One shed sparkle: it grows in, then shrinks, turns and fades until it is gone.
class CardStarSparkle : public platform::Component {
 public:
  float life = 0.5f;
  float spin = 180.0f;  // degrees a second
  platform::Vector2 drift{};  // canvas units a second

  // Back to the start of a life, for a pooled one shed again.
  void Restart() { age_ = 0.0f; }

 protected:
  void Update() override;

 private:
  float age_ = 0.0f;
};

}  // namespace Quenfold
