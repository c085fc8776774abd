#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <unordered_map>
#include <vector>

#include "board/model/board_channel.h"
#include "core/base/qf_behaviour.h"
#include "core/base/qf_model.h"
#include "platform/animation/particle_system.h"
#include "platform/maths/vector.h"
#include "platform/scene/handle.h"
#include "platform/tween/ease.h"
#include "ui/i_pool_release.h"

namespace platform {
class RectTransform;
class SceneObject;
}  // namespace platform

namespace Quenfold {

class CardPileModel;
class SolitaireBoardKlondikeVM;
namespace RAVazuruzud {
class Card;
}

// Floating "+n" numbers of a classic board: each gain of score flies from the card that scored
// (or the opponent's foundation) to this component's place.
class ScoringAnimationsViewModel : public QFBehaviour, public IPoolRelease {
 public:
  static constexpr const char* kNumberTemplate = "FloatingScores/ScoreAnimationNumber";

  void AttachToBoardBus(SolitaireBoardKlondikeVM* board);
  void ReleaseObject() override;
  virtual void AddListeners();
  virtual void AtScoreUpdateEvent(BoardChannel::ScoreUpdateEvent& e);
  virtual void PositionAnStartAnimate(platform::SceneObject* instance, const std::vector<RAVazuruzud::Card*>& cards,
                                      float animationDelay);

  SolitaireBoardKlondikeVM* boardView = nullptr;
  std::shared_ptr<IEventBus> boardBus;
  platform::Handle<platform::SceneObject> lastFloatingScoreInstance;
  std::vector<platform::Handle<platform::SceneObject>> allFloatingScores;
  float maxRandomOffset = 0.0f;
  float numberMoveAnimDuration = 2.0f;
  float widthRandomFactor = 0.3f;
  float bonusPointAnimationDelay = 0.5f;

 protected:
  void OnDestroy() override;
  float RandomOffset(platform::SceneObject& number);

  std::minstd_rand random_{20240611u};
};

namespace RAVazuruzud {

// The single-board game's numbers rise above the user's foundation.
class SinglePlayerScoringAnimationsVM : public ScoringAnimationsViewModel {
 public:
  void PositionAnStartAnimate(platform::SceneObject* instance, const std::vector<Card*>& cards,
                              float animationDelay) override;

  float foundationYOffset = 100.0f;
  int verticalMovement = 100;
  bool addRandomXOffset = true;
};

}  // namespace RAVazuruzud

// The number template's part: marks the number used once its animation starts, and on release
// rewinds it, fades it out and hands it back to the pool.
class ScoringAnimationsNumber : public QFBehaviour, public IPoolRelease {
 public:
  void AtStartAnim() { used = true; }
  void ReleaseObject() override;

  bool used = false;
  bool resetAlphaOnRelease = true;

 protected:
  void OnDestroy() override;
};

// Clears the card and pile highlights of the user's board after each move and deck reset.
class CardHighlightManager : public QFModel {
 public:
  explicit CardHighlightManager(std::shared_ptr<IEventBus> userBoardBus);
  ~CardHighlightManager() override;

  std::shared_ptr<IEventBus> solitaireBoardBus;
  bool gameStarted = false;
  std::vector<RAVazuruzud::Card*> highlightedCards;
  std::vector<CardPileModel*> highlightedPiles;

 private:
  void ClearAll();
};

// A two-layer tilt of a card-like picture.
class CardParallax : public QFBehaviour {
 public:
  void SetOffsets(float horizontal, float vertical);
  void Reset() { SetOffsets(0.0f, 0.0f); }

  platform::Handle<platform::SceneObject> backLayer, frontLayer;
  float offsetRotateXFactor = 0.1f;
  float offsetRotateYFactor = 0.1f;
  float pressHorizontal = 0.0f;
  float pressVertical = 0.0f;
  bool autoDemo = false;

 private:
  void Apply();
};

// Pulls the particles of the system on its object into a target box: after `delay` seconds of
// free flight each particle eases to the box and arrives as its life ends.
class ParticleAttractor : public QFBehaviour {
 public:
  float delay = 0.0f;
  // The target box, in world units: centre and half sizes.
  platform::Handle<platform::SceneObject> target;
  platform::Vector3 targetExtents{50.0f, 50.0f, 0.0f};
  platform::Ease ease = platform::Ease::InQuad;

 protected:
  void Start() override;
  void Update() override;

 private:
  platform::Vector3 ClosestPoint(platform::Vector3 from) const;

  platform::Handle<platform::ParticleSystem> system_;
  std::vector<platform::Particle> particles_;
  std::unordered_map<std::uint32_t, platform::Vector3> toPositions_, fromPosition_;
  std::unordered_map<std::uint32_t, float> timers_;
};

}  // namespace Quenfold
