/*
 * Keeps a score label in step with its board: the board's own bus brings each new score, the
 * global bus brings the start, stop and resume of the game. Attaching stores the board, the
 * label's parent and its text, then subscribes, so it has to come before anything else. The start
 * writes the scorer's current value, and the stop drops the subscriptions on both buses. The plain
 * label also follows the being-behind flag, while the Orlun variant leaves that out and answers
 * each score with an animation.
 */
#include "round/score/score_view.h"

#include <exception>

#include "board/model/board_channel.h"
#include "board/model/board_v2_channel.h"
#include "board/model/solitaire_board_managers.h"
#include "board/model/solitaire_board_model.h"
#include "core/bus/event_bus.h"
#include "core/util/exceptions.h"
#include "core/util/formatting_utils.h"
#include "core/util/logger.h"
#include "platform/animation/tween_animation.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/text.h"
#include "round/game_channel.h"
#include "round/players/player.h"
#include "round/score/iboard_score_manager.h"
#include "ui/widgets/animation_helper.h"

namespace Quenfold::BoardV2::Score {

void ScoreView::AttachToBoardBus(SolitaireBoardModel* board) {
  myBoard = board;
  // The parent held at this moment is the home AtResumeGame returns the label to, so attach while
  // the label stands in its usual place.
  parent = GetSceneObject()->Parent();
  if (!scoreText) scoreText = GetSceneObject()->GetComponent<platform::Text>();
  AddListeners();
}

void ScoreView::ListenToScores() {
  // Without a board or its bus the label still follows the game's start, stop and resume.
  if (myBoard && myBoard->myBus) {
    myBoard->myBus->AddListener<BoardV2Channel::ScoreUpdateEvent>(
        this, [this](BoardV2Channel::ScoreUpdateEvent& e) { AtScoreUpdateEvent(e); });
  }
  IEventBus& bus = EventBus::Instance();
  bus.AddListener<GameChannel::StopGame>(this, [this](GameChannel::StopGame&) { AtStopGame(); });
  bus.AddListener<GameChannel::ResumeGame>(this, [this](GameChannel::ResumeGame&) { AtResumeGame(); });
  bus.AddListener<GameChannel::StartGame>(this, [this](GameChannel::StartGame&) { AtStartGame(); });
}

void ScoreView::AddListeners() {
  ListenToScores();
  EventBus::Instance().AddListener<BoardChannel::AnimateBeingBehind>(this, [this](BoardChannel::AnimateBeingBehind& e) {
    // Kept beyond this event, because each later score event reads it; a false value stops the
    // replays but leaves running tweens alone.
    animateBeingBehind = e.shouldAnimate;
    if (animateBeingBehind) AnimationHelper::StartAllAnimationsInChildren(GetSceneObject(), kBehindAnimation);
  });
}

void ScoreView::AtScoreUpdateEvent(BoardV2Channel::ScoreUpdateEvent& e) {
  SetScoreText(e.score);
  // An event without a player counts as the other side's gain and replays the highlight too.
  if (animateBeingBehind && !(e.player && e.player->IsLocalPlayer())) {
    // Each gain of the one ahead plays the highlight's tweens again from the top, delays included.
    for (platform::TweenAnimation* animation : GetSceneObject()->GetComponentsInChildren<platform::TweenAnimation>()) {
      if (animation->id == kBehindAnimation) animation->GetTween().Restart(true);
    }
  }
}

void ScoreView::AtStartGame() {
  IBoardScoreManager* scorer = myBoard && myBoard->managers ? myBoard->managers->GetComponent<IBoardScoreManager>() : nullptr;
  if (!scorer) throw Exception(kMissingScorerMessage);
  SetScoreText(scorer->GetScore());
}

void ScoreView::AtStopGame() {
  try {
    // Only this label's highlights: another board's label may still be red.
    if (platform::SceneObject* self = GetSceneObject()) {
      AnimationHelper::KillTweenAnimationsInChildren(self, kBehindAnimation);
      AnimationHelper::KillTweenAnimationsInChildren(self, kBehindOutAnimation);
    }
    EventBus::Instance().RemoveAllListeners(static_cast<ListenerOwner*>(this));
    // The board's bus holds its own subscription; clearing only the global bus would leave scores
    // still calling this label.
    if (myBoard && myBoard->myBus) myBoard->myBus->RemoveAllListeners(static_cast<ListenerOwner*>(this));
  } catch (const std::exception& e) {
    Logger::Exception(e);
  }
}

void ScoreView::AtResumeGame() {
  platform::SceneObject* home = parent.Get();
  if (!home || GetSceneObject()->Parent() == home) return;
  GetSceneObject()->SetParent(home);
  // Set after the move, so the scale used under the other parent does not carry over.
  GetSceneObject()->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
}

void ScoreView::SetScoreText(std::int64_t score) {
  if (scoreText) scoreText->SetText(FormattingUtils::GetFormattedNumberLocalized(score));
}

void ScoreView::ReleaseObject() { SetScoreText(0); }

void ScoreViewOrlun::AddListeners() { ListenToScores(); }

void ScoreView::PlayGainAnimation(const BoardV2Channel::ScoreUpdateEvent& e) {
  AnimationHelper::StartAllAnimationsInChildren(GetSceneObject(), e.isPositive() ? kGainAnimation : kNoGainAnimation);
}

void ScoreViewOrlun::AtScoreUpdateEvent(BoardV2Channel::ScoreUpdateEvent& e) {
  SetScoreText(e.score);
  PlayGainAnimation(e);
}

}  // namespace Quenfold::BoardV2::Score
