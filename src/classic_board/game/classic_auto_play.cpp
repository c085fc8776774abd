/*
 * Plays the user's board by itself in debug builds, one tap at a time. Two debug functions switch
 * playing on and off; while it is on, Update lets the tutorial be answered first, then waits for
 * the touch layer to open and for its own interval to pass, and then taps the next hint. When no
 * hint is left, the user is marked as stuck and playing goes off.
 */
#include "classic_board/game/classic_auto_play.h"

#include <memory>

#include "board/model/board_channel_classic.h"
#include "classic_board/game/game.h"
#include "classic_board/hint.h"
#include "classic_board/hints/hint_strategy.h"
#include "classic_board/solitaire_board_model.h"
#include "classic_board/views/solitaire_board_klondike_vm.h"
#include "core/bus/debug_channel.h"
#include "core/bus/event_bus.h"
#include "platform/input/pointer_event_data.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/system/application.h"
#include "platform/ui/button.h"
#include "round/players/player.h"
#include "round/players/player_game_data.h"
#include "round/players/player_managers.h"
#include "ui/tutorial/tutorial_bubble.h"
#include "ui/tutorial/tutorial_bubble_manager.h"

namespace Quenfold::RAVazuruzud {

bool ClassicAutoPlay::TapNextHint(Game& game) {
  Player* user = game.user;
  SolitaireBoardModel* board = user && user->gameData ? user->gameData->board : nullptr;
  SolitaireBoardKlondikeVM* view = game.userSolitaireBoardViewModel;
  HintPowerUp::HintStrategy* hints = user && user->managers ? user->managers->hintStrategy : nullptr;
  // True here means "not finished": a board that is still missing a part is simply asked again
  // after the next interval, whereas false would make Update end the round.
  if (board == nullptr || view == nullptr || hints == nullptr) return true;
  if (board->IsBoardBusyWithAnimation()) return true;
  std::unique_ptr<HintPowerUp::Hint> hint = hints->getAvailableHint();
  // A Magic hint counts as having no move left, because this player taps cards and resets the deck
  // but uses no magic.
  if (!hint || hint->type == HintPowerUp::HintType::Magic) return false;
  if (hint->type == HintPowerUp::HintType::ResetDeck) {
    board->myBus->Publish(BoardChannel::DeckReset(BoardChannel::MoveCardSource::PLAYER_INPUT));
    return true;
  }
  BoardChannel::TouchCard touch;
  touch.touchedCard = view->ViewOf(hint->cardToMove);
  // A card without a view sends no touch, yet the result is still true, so the hint is asked for
  // again next time.
  if (touch.touchedCard != nullptr) board->myBus->Publish(touch);
  return true;
}

bool ClassicAutoPlay::AnswerTutorial(Game& game, float deltaTime) {
  if (tutorial_.Get() == nullptr) tutorial_ = game.GetSceneObject()->GetComponentInChildren<TutorialBubbleManager>(true);
  TutorialBubbleManager* tutorial = tutorial_.Get();
  if (tutorial == nullptr || !tutorial->isEnabled) return false;
  platform::SceneObject* clicker = tutorial->dummyClicker.Get();
  auto* button = clicker != nullptr && clicker->ActiveInHierarchy() ? clicker->GetComponent<platform::Button>() : nullptr;
  TutorialBubble* bubble = tutorial->activeTutorialBubble.Get();
  // The clicker has precedence: a bubble is tapped only when there is no active clicker button.
  const bool tapsBubble = button == nullptr && bubble != nullptr && !bubble->released && bubble->closeOnClick;
  if (button == nullptr && !tapsBubble) {
    // With nothing to tap the wait starts afresh, so the next target gets its full reading time.
    // At 0.5 s a frame, 2.5 s reaches zero on the fifth frame with a target, and that frame may
    // tap.
    readWait_ = kReadSeconds;
    // The first round's blocker: nothing on the board takes a touch yet.
    platform::SceneObject* blocker = tutorial->gameBlocker.Get();
    return blocker != nullptr && blocker->ActiveInHierarchy();
  }
  readWait_ -= deltaTime;
  // A bubble takes taps only once it is in and has been up a moment.
  if (readWait_ > 0.0f || (tapsBubble && !bubble->canClick)) return true;
  readWait_ = kReadSeconds;
  if (button != nullptr) {
    button->Press();
  } else {
    platform::PointerEventData tap;
    bubble->OnPointerClick(tap);
  }
  return true;
}

void ClassicAutoPlay::Start() {
  if (!platform::Application::IsDebugBuild()) return;
  QFBehaviour::Start();
  // The callbacks stay with the debug channel, so they hold a handle and check it instead of
  // relying on this object being alive.
  platform::Handle<ClassicAutoPlay> self = this;
  eventBus->Publish(DebugChannel::AddDebugFunction(kOn, [self] {
    if (ClassicAutoPlay* live = self.Get()) live->playing = true;
  }));
  eventBus->Publish(DebugChannel::AddDebugFunction(kOff, [self] {
    if (ClassicAutoPlay* live = self.Get()) live->playing = false;
  }));
}

void ClassicAutoPlay::OnDestroy() {
  if (!eventBus) return;
  for (const char* name : {kOn, kOff}) {
    DebugChannel::RemoveDebugFunction remove;
    remove.name = name;
    eventBus->Publish(remove);
  }
}

void ClassicAutoPlay::Update() {
  if (!playing) return;
  Game* game = GetSceneObject()->GetComponentInParent<Game>();
  if (game == nullptr || !game->playersInitialized) return;
  const float deltaTime = platform::Engine::Current().GetTime().DeltaTime();
  // The tutorial goes first because its taps must work even while the touch layer is locked; the
  // lock holds back hint taps only.
  if (AnswerTutorial(*game, deltaTime) || game->TouchInputLocked()) return;
  wait_ -= deltaTime;
  if (wait_ > 0.0f) return;
  // Set anew, not added to what is left, so one long frame yields a single tap and no burst to
  // catch up.
  wait_ = kInterval;
  if (!TapNextHint(*game)) {
    // Out of moves: as a player pressing the new-game button, the user is stuck and the round
    // ends on the scores; giving up would forfeit the whole tournament.
    Player* user = game->user;
    if (user != nullptr && user->gameData) user->gameData->SetStuck(true);
    playing = false;
  }
}

}  // namespace Quenfold::RAVazuruzud
