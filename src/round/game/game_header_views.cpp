/*
 * Fills the tournament header from the score module's LeaderboardTournamentScore. The multiplier
 * and round views show their value at start, optionally stepping from the previous value to the
 * current one after a delay. The score view instead waits for StartGame on the master bus, finds
 * the user's board through the running driver and then follows that board's bus, recomputing the
 * total at each score message. The base Start has to run before the score is read or the master
 * bus used, since it supplies both the module and the bus.
 */
#include "round/game/game_header_views.h"

#include <algorithm>
#include <string>
#include <typeinfo>

#include "board/model/board_v2_channel.h"
#include "board/model/solitaire_board_managers.h"
#include "board/model/solitaire_board_model.h"
#include "core/bus/event_bus.h"
#include "core/util/exceptions.h"
#include "core/util/formatting_utils.h"
#include "core/util/logger.h"
#include "core/util/type_name.h"
#include "leaderboards/leaderboard_tournament_score.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/text.h"
#include "round/game/game_klondike_base.h"
#include "round/game/game_sdr1_board_v2.h"
#include "round/game_channel.h"
#include "round/players/player_game_data_board_v2.h"
#include "ui/widgets/animation_helper.h"

namespace Quenfold {

void GameHeaderViewBase::Start() {
  QFBehaviour::Start();
  // A module assigned beforehand is kept; the lookup only fills an empty pointer.
  if (scoreModule == nullptr) scoreModule = GetQFModule<LeaderboardTournamentScoreQFModule>();
  if (scoreModule == nullptr) throw Exception(kMissingModuleMessage);
}

// --- The twins ---

void GameHeaderValueView::Start() {
  GameHeaderViewBase::Start();
  tournamentScore = scoreModule->ldbTournamentScore;
  if (tournamentScore == nullptr) return;
  // With useOldValue, animateAtStart and a delay of 1 s in round 3, the label reads 2 at once and
  // changes to 3 with its animation a second later.
  ShowValue(useOldValue ? OldValue() : CurrentValue(), false);
  if (animateAtStart && updateDelay > 0.0f) {
    delaySequence = DelayedCall(updateDelay, [this] {
      if (tournamentScore) ShowValue(CurrentValue(), true);
    });
  } else if (!useOldValue) {
    // Without a delay only the current value is animated in; an old value stays as shown.
    ShowValue(CurrentValue(), animateAtStart);
  }
}

void GameHeaderValueView::OnDestroy() {
  // The delayed call captures this view, so it must not outlive it.
  if (delaySequence) delaySequence.Kill();
  GameHeaderViewBase::OnDestroy();
}

void GameHeaderValueView::Show(platform::Text* label, const char* prefix, const char* animationId, int value,
                               bool animated) {
  if (animated) AnimationHelper::StartAllAnimationsInChildren(GetSceneObject(), animationId);
  // The floor matters in round 1, whose old value is 0: the label reads 1 both before and after
  // the step.
  if (label) label->SetText(prefix + std::to_string(std::max(1, value)));
}

int GameMultiplierView::CurrentValue() const { return tournamentScore->scoreMultiplier; }
int GameMultiplierView::OldValue() const {
  // A multiplier of 5 with a round win worth 2 was 3 before the win.
  return tournamentScore->scoreMultiplier - tournamentScore->GetMultiplierValueForRoundWin();
}
void GameMultiplierView::SetTournamentMultiplier(int multiplierValue, bool animated) {
  Show(multiplierText.Get(), "x", kUpdateAnimation, multiplierValue, animated);
}

int GameRoundView::CurrentValue() const { return tournamentScore->GetCurrentRound(); }
int GameRoundView::OldValue() const { return tournamentScore->GetCurrentRound() - 1; }
void GameRoundView::SetTournamentRound(int round, bool animated) {
  Show(roundText.Get(), "", kUpdateAnimation, round, animated);
}

// --- The live tournament score ---

void GameTournamentScoreView::Start() {
  // Done before the base Start, which raises without the module: the container is hidden even
  // then.
  if (platform::SceneObject* container = containerForLeaderboard.Get()) container->SetActive(false);
  GameHeaderViewBase::Start();
  AttachOnce();
}

void GameTournamentScoreView::AttachOnce() {
  if (listenersAttached) return;
  listenersAttached = true;
  tournamentScore = scoreModule->ldbTournamentScore;
  if (tournamentScore) SetTournamentScore(tournamentScore->tournamentScore);
  eventBus->AddListener<GameChannel::StartGame>(this, [this](GameChannel::StartGame&) { AtStartGame(); });
}

void GameTournamentScoreView::AtStartGame() {
  GameKlondikeBase* driver = GameKlondikeBase::Instance();
  if (driver == nullptr) return;
  auto* headToHead = dynamic_cast<GameSDR1BoardV2*>(driver);
  if (headToHead == nullptr) {
    // The view belongs on the head-to-head screen; any other driver is a fault of the screen's
    // template, which the live score cannot follow.
    Logger::Error("GameTournamentScoreView expects the head-to-head driver, not " + ShortTypeName(typeid(*driver)));
    return;
  }
  // Dropped before the new board is taken, so a replaced board no longer moves the score and a
  // repeated StartGame on the same board does not listen twice.
  if (std::shared_ptr<IEventBus> old = boardBus_.lock()) old->RemoveAllListeners(this);
  game = headToHead;
  userBoard_ = game->GetUserBoard();
  if (userBoard_ == nullptr || !userBoard_->myBus) return;
  boardBus_ = userBoard_->myBus;
  userBoard_->myBus->AddListener<BoardV2Channel::ScoreUpdateEvent>(
      this, [this](BoardV2Channel::ScoreUpdateEvent& e) { AtScoreUpdate(e.score); });
}

void GameTournamentScoreView::AtScoreUpdate(std::int64_t score) {
  if (tournamentScore == nullptr) return;
  if (score == 0 && userBoard_ != nullptr) {
    // A reset to 0 comes before the board's own score has settled: the board's score counts.
    if (auto* data = userBoard_->managers->GetComponent<BoardV2::PlayerGameDataBoardV2>()) score = data->Score();
  }
  // The stored tournament score is not changed here, so the round's score has to be its running
  // total, not an increment: 1000 before the round, 250 so far and a multiplier of 3 show 1750.
  SetTournamentScore(tournamentScore->tournamentScore + score * tournamentScore->scoreMultiplier);
  AnimationHelper::StartAllAnimationsInChildren(GetSceneObject(), kUpdateAnimation);
}

void GameTournamentScoreView::SetTournamentScore(std::int64_t score) {
  const std::string text = FormattingUtils::GetFormattedNumberLocalized(score);
  if (platform::Text* label = tournamentScoreText.Get()) label->SetText(text);
  if (platform::Text* label = tournamentScoreTextForLeaderboard.Get()) label->SetText(text);
}

void GameTournamentScoreView::OnDestroy() {
  if (std::shared_ptr<IEventBus> bus = boardBus_.lock()) bus->RemoveAllListeners(this);
  // Guarded because the view may be destroyed before Start has supplied the bus.
  if (eventBus) eventBus->RemoveAllListeners(this);
  GameHeaderViewBase::OnDestroy();
}

}  // namespace Quenfold
