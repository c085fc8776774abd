#pragma once

#include <random>
#include <vector>

#include "board/model/board_v2_channel.h"
#include "board/model/solitaire_board_go_component.h"
#include "board_view/views/board_view_component.h"
#include "platform/scene/handle.h"
#include "platform/tween/tween.h"

namespace platform {
class SceneObject;
}


namespace Quenfold::BoardV2::Score {

// Floating "+n" numbers: one for every gain of the board's score, starting where the card scored.
// They stay out of the pool until the round stops.
class ScoringAnimationsVM : public SolitaireBoardGOComponent {
 public:
  static constexpr const char* kTemplate = "FloatingScores/ScoreAnimationNumber";
  // The template of feature "FloatingScores" that game screens put into their slot below.
  static constexpr const char* kFeature = "FloatingScores";
  static constexpr const char* kGeneratorTemplate = "ScoreAnimationGenerator";
  static constexpr const char* kGeneratorSlot = "score_animation_player";
  static constexpr const char* kOpponentGeneratorSlot = "score_animation_opponent";
  static constexpr const char* kSpawnedName = "ScoreAnimationNumber(on)";

  void Init(SolitaireBoardModel* board) override;

  platform::Handle<platform::SceneObject> lastFloatingScoreInstance;
  float bonusPointAnimationDelay = 0.5f;
  std::vector<platform::Handle<platform::SceneObject>> allFloatingScores;
  float maxRandomOffset = 0.0f;
  float numberMoveAnimDuration = 2.0f;
  float widthRandomFactor = 0.3f;

 protected:
  virtual void AddListeners();
  virtual void AtScoreUpdateEvent(BoardV2Channel::ScoreUpdateEvent& e);
  // Places the number and starts its animation after the delay.
  virtual void PositionAndStartAnimate(BoardV2Channel::ScoreUpdateEvent& e, float delay);
  void OnDestroy() override;

  platform::SceneObject* GenerateFloatingScore();
  // A value in [-maxRandomOffset, maxRandomOffset], the bound first taken from the number's width.
  float RandomOffset(platform::SceneObject& number);

  // The numbers' flights, stopped when the round stops.
  std::vector<platform::Tween> tweens_;
  // The board's view, asked once while it lives.
  BoardViewRef boardView_;

 private:
  void AtStopGame();
  // Leaves the count of boards being played, once.
  void StopPlaying();

  std::minstd_rand random_{20240521u};
  // Counted among the boards being played, from Init until the round stops.
  bool playing_ = false;
};

// The single-board game's numbers rise above the foundation that took the card.
class SinglePlayerScoringAnimationsVM : public ScoringAnimationsVM {
 public:
  float foundationYOffset = 100.0f;
  int verticalMovement = 100;
  float foundationZOffset = 500.0f;
  bool addRandomXOffset = true;

 protected:
  void PositionAndStartAnimate(BoardV2Channel::ScoreUpdateEvent& e, float delay) override;
};

// The floating number's template: a bold figure on the animation layer.
void RegisterFloatingScoreTemplate();

}  // namespace Quenfold::BoardV2::Score
