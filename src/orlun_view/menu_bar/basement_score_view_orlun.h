#pragma once

#include "board/model/board_v2_channel.h"
#include "round/score/score_view.h"

namespace platform {
class Text;
}

namespace Quenfold {

class PlayerStorageOrlunBase;

// The basement's running score on the Orlun menu bar, under the event's name. A gain plays
// "CorrectMove", anything else "WrongMove"; a tap opens the basement's transition popup.
class BasementScoreViewOrlun : public BoardV2::Score::ScoreView {
 public:
  // Opens the transition popup as a modal, even after the move into the basement.
  void OnScoreClick();
  // Titles the label with the event's name in the current language.
  void AtLanguageUpdated();

  platform::Text* label = nullptr;

 protected:
  void Start() override;
  void AddListeners() override;
  void AtScoreUpdateEvent(BoardV2Channel::ScoreUpdateEvent& e) override;
};

// Beside the basement's score: the Orlun score stored at the end of the last round, which the
// basement's rounds leave as it was. It shows nothing new until the Orlun storage is known.
class BasementOldScoreViewOrlun : public BoardV2::Score::ScoreView {
 public:
  void OnScoreClick();

  PlayerStorageOrlunBase* orlunStorage = nullptr;

 protected:
  void AddListeners() override;
  void AtStartGame() override;
  void AtScoreUpdateEvent(BoardV2Channel::ScoreUpdateEvent& e) override;

 private:
  void ShowStoredScore();
};

}  // namespace Quenfold
