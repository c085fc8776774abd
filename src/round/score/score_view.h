#pragma once

#include <cstdint>

#include "board/model/board_v2_channel.h"
#include "core/base/qf_behaviour.h"
#include "platform/scene/handle.h"
#include "ui/i_pool_release.h"

namespace platform {
class SceneObject;
class Text;
}  // namespace platform

namespace Quenfold::BoardV2 {
class SolitaireBoardModel;
}

namespace Quenfold::BoardV2::Score {

// A board's score as text, rewritten at every score announcement of the board, with a red
// highlight while the user is behind.
class ScoreView : public QFBehaviour, public IPoolRelease {
 public:
  static constexpr const char* kMissingScorerMessage = "Board is missing IBoardScoreManager";
  static constexpr const char* kBehindAnimation = "RedScore";
  static constexpr const char* kBehindOutAnimation = "RedScoreOut";
  static constexpr const char* kGainAnimation = "CorrectMove";
  static constexpr const char* kNoGainAnimation = "WrongMove";

  // Binds the label to the board for this round; the text is the label's own when none was set.
  void AttachToBoardBus(SolitaireBoardModel* board);
  void ReleaseObject() override;

  platform::Text* scoreText = nullptr;
  SolitaireBoardModel* myBoard = nullptr;
  bool animateBeingBehind = false;
  platform::Handle<platform::SceneObject> parent;

 protected:
  virtual void AddListeners();
  virtual void AtScoreUpdateEvent(BoardV2Channel::ScoreUpdateEvent& e);
  virtual void AtStartGame();
  virtual void SetScoreText(std::int64_t score);
  // The board-bus subscription every label makes.
  void ListenToScores();
  // The Orlun labels' answer to a score: "CorrectMove" for a gain, "WrongMove" for anything else.
  void PlayGainAnimation(const BoardV2Channel::ScoreUpdateEvent& e);
  void AtStopGame();
  void AtResumeGame();
};

// The Orlun game's label: a gain plays "CorrectMove", anything else "WrongMove".
class ScoreViewOrlun : public ScoreView {
 protected:
  void AddListeners() override;
  void AtScoreUpdateEvent(BoardV2Channel::ScoreUpdateEvent& e) override;
};

}  // namespace Quenfold::BoardV2::Score
