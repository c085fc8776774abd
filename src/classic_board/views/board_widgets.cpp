/*
 * Connects two pooled widgets to a board: a button that marks the player as stuck, and a label
 * that shows the score. Each listens on the board's bus for board events and on the global bus for
 * round events, with itself as the listener owner, so one call per bus removes all its listeners.
 * Attaching first drops the previous board's listeners, which lets an object be used again for
 * another board.
 */
#include "classic_board/views/board_widgets.h"

#include <exception>

#include "board/model/board_channel.h"
#include "classic_board/solitaire_board_model.h"
#include "core/bus/event_bus.h"
#include "core/bus/private_channel.h"
#include "core/time/throttle_callback.h"
#include "core/util/formatting_utils.h"
#include "core/util/logger.h"
#include "platform/animation/tween_animation.h"
#include "platform/scene/object_pool.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "round/game_channel.h"
#include "round/iround_player.h"
#include "round/players/player.h"
#include "round/players/player_game_data.h"
#include "ui/widgets/animation_helper.h"

namespace Quenfold {

// --- new-game button ---

NewGameButton::NewGameButton() = default;
NewGameButton::~NewGameButton() = default;

platform::Button* NewGameButton::button() {
  // Looked up on first use and again if the handle has become empty. The result can be null, so
  // callers check it.
  if (!_button) _button = GetSceneObject()->GetComponentInChildren<platform::Button>(true);
  return _button.Get();
}

void NewGameButton::SetInteractable(bool value) {
  if (platform::Button* control = button()) control->SetInteractable(value);
}

void NewGameButton::AttachToBoard(RAVazuruzud::SolitaireBoardModel* newBoard) {
  // Must run before the new board is stored, because Detach clears both the board pointer and the
  // old bus.
  Detach();
  board = newBoard;
  auto* self = static_cast<ListenerOwner*>(this);
  if (board != nullptr && board->myBus) {
    // The widget shares ownership of the bus, so it can still remove its listeners without going
    // through the board.
    boardBus_ = board->myBus;
    boardBus_->AddListener<BoardChannel::EnableNewGameButton>(self, [this](auto&) { SetButtonStatus(true); });
    boardBus_->AddListener<BoardChannel::AutoWin>(self, [this](auto&) { SetInteractable(false); });
  }
  EventBus::Instance().AddListener<GameChannel::BeforeStopGame>(self, [this](auto&) {
    SetInteractable(false);
    Detach();
  });
  eventTrigger = std::make_unique<ThrottleCallback>([this] { AtClick(); }, "NewGameButton");
  // The button stays hidden and locked until the board publishes EnableNewGameButton.
  GetSceneObject()->SetActive(false);
  SetInteractable(false);
}

void NewGameButton::SetButtonStatus(bool enabled) {
  GetSceneObject()->SetActive(enabled);
  SetInteractable(enabled);
}

void NewGameButton::OnPointerClick(platform::PointerEventData&) {
  platform::Button* control = button();
  // The click arrives at this component and not through the button control, so the locked state
  // has to be checked by hand. Without a control the click goes on to the throttle.
  if (control != nullptr && !control->Interactable()) return;
  if (eventTrigger) eventTrigger->Trigger();
}

void NewGameButton::AtClick() {
  if (board == nullptr) return;
  // Has to come before Detach, which sets board to null.
  if (board->player != nullptr && board->player->gameData) board->player->gameData->SetStuck(true);
  // The watch is taken before Detach and tested after it, so no member is used if this object has
  // gone in the meantime.
  const platform::LivenessWatch alive = Liveness();
  Detach();
  if (!platform::IsAlive(alive)) return;
  if (setInactiveOnClick) {
    GetSceneObject()->SetActive(false);
  } else {
    SetInteractable(false);
  }
}

void NewGameButton::Detach() {
  auto* self = static_cast<ListenerOwner*>(this);
  // Listeners come off before the bus pointer is dropped, since the pointer is needed to reach
  // them. A second call finds no bus and does no harm to a later attach.
  if (boardBus_) boardBus_->RemoveAllListeners(self);
  boardBus_.reset();
  EventBus::Instance().RemoveAllListeners(self);
  // The throttle stays (it may be running this); without a board a click does nothing.
  board = nullptr;
}

void NewGameButton::ReleaseObject() {
  // A button waiting in the pool must not react to events of the board it last served.
  Detach();
  platform::ObjectPool::Instance().Release(GetSceneObject());
}

void NewGameButton::OnDestroy() {
  // The listeners capture this and would otherwise be called on a destroyed object.
  auto* self = static_cast<ListenerOwner*>(this);
  if (boardBus_) boardBus_->RemoveAllListeners(self);
  EventBus::Instance().RemoveAllListeners(self);
}

// --- score label ---

namespace RAVazuruzud {

namespace {
constexpr const char* kRedScore = "RedScore";
}

void ScoreView::AttachToBoardBus(SolitaireBoardModel* newBoard) {
  // Runs while boardBus still points to the old bus; after the assignment those listeners could no
  // longer be reached. AddListeners comes last because it reads the new bus.
  RemoveListeners();
  board = newBoard;
  boardBus = newBoard != nullptr ? newBoard->myBus : nullptr;
  parent = GetSceneObject()->Parent();
  AddListeners();
}

void ScoreView::AddListeners() {
  auto* self = static_cast<ListenerOwner*>(this);
  if (boardBus)
    boardBus->AddListener<BoardChannel::ScoreUpdateEvent>(self, [this](BoardChannel::ScoreUpdateEvent& e) {
      SetScore(e.score);
      // The red animation is replayed only while the player is behind and the score event belongs
      // to a non-local player. Tweens with another id, or without a running tween to restart, are
      // passed over.
      if (animateBeingBehind && e.player != nullptr && !e.player->IsLocalPlayer())
        for (platform::TweenAnimation* tween : GetSceneObject()->GetComponentsInChildren<platform::TweenAnimation>(true))
          if (tween->id == kRedScore)
            if (platform::Tween running = tween->GetTween()) running.Restart(true);
    });
  IEventBus& bus = EventBus::Instance();
  bus.AddListener<BoardChannel::AnimateBeingBehind>(self, [this](BoardChannel::AnimateBeingBehind& e) {
    // Kept in a member so that later score events can replay the animation; a true value also
    // starts it at once.
    animateBeingBehind = e.shouldAnimate;
    if (animateBeingBehind) AnimationHelper::StartAllAnimationsInChildren(GetSceneObject(), kRedScore);
  });
  // Fills the label from the stored score at the start, before any score event has come in.
  bus.AddListener<GameChannel::StartGame>(self, [this](auto&) {
    if (board != nullptr && board->player != nullptr && board->player->gameData)
      SetScore(board->player->gameData->GetPlayerScore());
  });
  bus.AddListener<GameChannel::StopGame>(self, [this](auto&) { AtStopGame(); });
  bus.AddListener<GameChannel::ResumeGame>(self, [this](auto&) { AtResumeGame(); });
}

void ScoreView::SetScore(std::int64_t score) {
  if (platform::Text* text = scoreText.Get()) text->SetText(FormattingUtils::GetFormattedNumberLocalized(score));
}

void ScoreView::AtStopGame() {
  // Stopping the animations may throw; catching it here makes sure the listeners are still
  // removed. They go before boardBus is reset, because RemoveListeners needs it.
  try {
    if (platform::SceneObject* object = GetSceneObject()) {
      AnimationHelper::KillTweenAnimationsInChildren(object, std::string_view(kRedScore));
      AnimationHelper::KillTweenAnimationsInChildren(object, std::string_view("RedScoreOut"));
    }
  } catch (const std::exception& e) {
    Logger::Exception(e);
  }
  RemoveListeners();
  boardBus.reset();
}

void ScoreView::AtResumeGame() {
  platform::SceneObject* home = parent.Get();
  // The label may have been moved under another object during the round. On resume it returns to
  // the parent remembered at attach and to full scale; if it never left, or that parent is gone,
  // nothing changes.
  if (home == nullptr || GetSceneObject()->Parent() == home) return;
  GetSceneObject()->SetParent(home, false);
  GetSceneObject()->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
}

void ScoreView::RemoveListeners() {
  auto* self = static_cast<ListenerOwner*>(this);
  EventBus::Instance().RemoveAllListeners(self);
  if (boardBus) boardBus->RemoveAllListeners(self);
}

void ScoreView::ReleaseObject() {
  // Clears the old score so that the next user of the pooled label does not start with it.
  if (platform::Text* text = scoreText.Get()) text->SetText("0");
}

void ScoreView::OnDestroy() { RemoveListeners(); }

}  // namespace RAVazuruzud
}  // namespace Quenfold
