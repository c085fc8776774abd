/*
 * Teaches the player during early Klondike rounds by listening to board events and answering with
 * a bubble, a tapping finger, an input lock and an invisible clicker over the control to press.
 * Start asks for the services and waits for a round; StartGame stores the board bus, finds the
 * board view and subscribes. The board events then pick the undo, magic, king or foundation
 * lesson, and the flags ending in HintActive keep the lessons from overlapping. BeforeStopGame
 * closes what is open and drops the listeners. Bubbles, fingers and clickers are pooled, so they
 * are held through handles.
 */
#include "ui/tutorial/tutorial_bubble_manager.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "account/i_play_stats.h"
#include "board/hints/auto_hint_channel.h"
#include "board/model/board_channel.h"
#include "board/model/board_channel_classic.h"
#include "classic_board/board_messages_channel.h"
#include "classic_board/card.h"
#include "classic_board/card_pile_model.h"
#include "classic_board/hint.h"
#include "classic_board/hints/hint_strategy.h"
#include "classic_board/undo/undo_manager.h"
#include "classic_board/solitaire_board_model.h"
#include "classic_board/views/card_pile_view_model.h"
#include "classic_board/views/card_view_model.h"
#include "classic_board/views/magic_button.h"
#include "classic_board/views/solitaire_board_klondike_vm.h"
#include "classic_board/undo_button.h"
#include "core/bus/application_channel.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/util/exceptions.h"
#include "core/util/logger.h"
#include "economy/magic/magic_manager.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/screens/screen_art.h"
#include "platform/input/event_handlers.h"
#include "platform/input/pointer_event_data.h"
#include "platform/scene/engine.h"
#include "platform/scene/object_pool.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "round/game/game_modal_klondike.h"
#include "round/game_channel.h"
#include "round/iround_player.h"
#include "round/players/player.h"
#include "round/players/player_managers.h"
#include "ui/ftue_channel.h"
#include "ui/ftue_storage.h"
#include "ui/tutorial/ftue_storage_default_mobile.h"
#include "ui/tutorial/tap_hint_animation.h"
#include "ui/tutorial/tutorial_bubble.h"

namespace Quenfold {

namespace {

using Source = BoardChannel::MoveCardSource;
using HintPowerUp::HintType;
constexpr const char* kMain = FtueStorageDefaultMobile::MAIN_PROGRESS;
constexpr const char* kUndoFlow = FtueStorageDefaultMobile::UNDO_TUTORIAL;

// Null both for a null player and for a player of another kind, so callers have one case to
// handle.
PlayerManagers* ManagersOf(IRoundPlayer* player) {
  auto* classic = dynamic_cast<Player*>(player);
  return classic != nullptr ? classic->managers.get() : nullptr;
}

}  // namespace

TutorialBubbleManager::TutorialBubbleManager() = default;

// The listeners capture this as a raw pointer, so they have to leave the global bus and the board
// bus before the object goes.
TutorialBubbleManager::~TutorialBubbleManager() {
  RemoveBusListeners();
  EventBus::Instance().RemoveAllListeners(static_cast<ListenerOwner*>(this));
}

// Zero also stands for missing stats, so checks for exactly one played game fail until the stats
// service has answered.
int TutorialBubbleManager::GamesPlayed() const { return statsManager != nullptr ? statsManager->GetNumPlayedGames() : 0; }
bool TutorialBubbleManager::MainFinished() const { return ftueStorage != nullptr && ftueStorage->HasFinished(kMain); }
// With the main tutorial finished, a count of 1 still makes a tutorial round and a count of 2 does
// not; while it is unfinished, the count does not matter.
bool TutorialBubbleManager::IsTutorialRound() const { return !MainFinished() || GamesPlayed() == 1; }
int TutorialBubbleManager::MagicBalance() const {
  return magicManager != nullptr ? magicManager->GetAvailableCurrency() : 0;
}

// Gate for the whole manager. Without storage it is off; while the main tutorial is unfinished it
// is on whatever the count; after that it stays on up to 3 played games and goes off at 4.
bool TutorialBubbleManager::IsTutorialBubbleManagerValid() const {
  if (ftueStorage == nullptr) return false;
  return !MainFinished() || (statsManager != nullptr && GamesPlayed() < 4);
}

void TutorialBubbleManager::Start() {
  QFBehaviour::Start();
  IEventBus& bus = EventBus::Instance();
  auto* self = static_cast<ListenerOwner*>(this);
  // These requests come before the validity check below because that check reads ftueStorage and
  // statsManager. If no storage has arrived by then, Start returns without adding the round
  // listeners.
  bus.AddListener<StickyChannel::ProviderRequestAsync<IPlayStats>>(
      self, [this](StickyChannel::ProviderRequestAsync<IPlayStats>& e) { statsManager = e.Instance(); });
  bus.AddListener<StickyChannel::ProviderRequestAsync<IFtueStorage>>(
      self, [this](StickyChannel::ProviderRequestAsync<IFtueStorage>& e) { ftueStorage = e.Instance(); });
  bus.AddListener<StickyChannel::ProviderRequestAsync<MagicManager>>(
      self, [this](StickyChannel::ProviderRequestAsync<MagicManager>& e) { magicManager = e.Instance(); });
  if (!IsTutorialBubbleManagerValid()) return;
  auto* modal = GetSceneObject()->GetComponentInParent<GameModalKlondike>();
  if (modal == nullptr) throw InvalidOperationException("Could not find game modal in parents!");
  topContainer = modal->GetSceneObject();
  // Slots are looked up by name among the direct children. A text whose slot is not found has no
  // entry, and ShowTutorialBubble then puts its bubble under this object.
  for (const auto& [text, childName] : bubbleParentSlotNames) {
    for (const auto& child : GetSceneObject()->Children()) {
      if (child && child->Name() == childName) bubbleParents[text] = child.get();
    }
  }
  bus.AddListener<GameChannel::StartGame>(self, [this](GameChannel::StartGame& e) {
    // Asked again here because the tutorial progress and the game count can change between Start
    // and the round.
    if (!IsTutorialBubbleManagerValid()) return;
    boardBus = e.boardBus;
    localPlayer = e.GetLocalPlayer();
    // boardBus must be set by now: FindBoardView compares each board's bus with it to find the
    // user's board, and SubscribeBoard dereferences it. isEnabled has to be set too, or the
    // lessons would refuse to show.
    isEnabled = true;
    FindBoardView();
    SubscribeBoard();
    if (statsManager != nullptr && GamesPlayed() == 1) {
      if (platform::SceneObject* blocker = gameBlocker.Get()) blocker->SetActive(true);
      // This opening block uses the blocker alone, without LockInput, so inputLocked is unchanged
      // and the board bus hears nothing. The delayed call holds a handle and does nothing if the
      // blocker is gone.
      platform::Handle<platform::SceneObject> blocker = gameBlocker;
      DelayedCall(kFirstRoundBlockSeconds, [blocker] {
        if (platform::SceneObject* object = blocker.Get()) object->SetActive(false);
      });
    }
    EventBus::Instance().AddListener<ApplicationChannel::ApplicationResumedInGame>(
        static_cast<ListenerOwner*>(this), [this](auto&) {
          // A lock that was held when the app went away is applied again, with the same choice
          // about pausing the game.
          if (inputLocked) LockInput(gamePaused);
        });
    EventBus::Instance().AddListener<ApplicationChannel::ApplicationPausedInGame>(static_cast<ListenerOwner*>(this),
                                                                                  [](auto&) {});
  });
  bus.AddListener<GameChannel::BeforeStopGame>(self, [this](GameChannel::BeforeStopGame&) {
    if (IsTutorialBubbleManagerValid()) {
      // Cleared first, so that no bubble and no undo or magic lesson can start during the
      // clean-up.
      isEnabled = false;
      HideTutorialBubble("");
      if (kingToEmptyPilesHintShown) SetCardsTouchable(true);
      RemoveDummyClicker();
    }
    // Runs even when the tutorial is no longer valid. It removes the StartGame listener as well,
    // because that has the same owner, so a manager serves one round.
    RemoveBusListeners();
  });
}

void TutorialBubbleManager::RemoveBusListeners() {
  EventBus::Instance().RemoveAllListeners(static_cast<ListenerOwner*>(this));
  if (boardBus) boardBus->RemoveAllListeners(static_cast<ListenerOwner*>(this));
}

// Safety net for the lock taken when the first card is drawn: if no bubble is up at the deadline
// and input is still locked, it unlocks. With a deadline of 11.0, a call that arrives at 10.7 does
// not act but waits another 0.3.
void TutorialBubbleManager::WatchFirstDraw(double drawnAt) {
  // A timer made before this frame's tweens run is given the whole frame's time, part of it
  // before the draw: with long frames it would fire early, ahead of the foundation bubble the
  // draw leads to. What is left of the second is waited for again.
  const double deadline = drawnAt + kStuckSeconds;
  const auto now = [] { return platform::Engine::Current().GetTime().TimeSinceStartPrecise(); };
  // The clamp to zero covers a deadline that has already passed, which would give a negative
  // delay.
  DelayedCall(static_cast<float>(std::max(0.0, deadline - now())), [this, drawnAt, deadline, now] {
    if (now() < deadline) {
      WatchFirstDraw(drawnAt);
      return;
    }
    // A bubble on screen means the lesson did start, and its own hiding lifts the lock, so only a
    // lock without a bubble counts as stuck.
    if (activeTutorialBubble.Get() == nullptr && inputLocked) {
      Logger::Error("FTUEv2 : User got stuck when drawing first card! Unlocking input now!");
      UnlockInput(true, true);
    }
  });
}

// Fills in the board view and the two buttons where their handles are empty, so repeated calls
// cost little and a destroyed view is looked up again. A missing board throws here; a missing
// button stays null, and the lesson that needs it throws.
void TutorialBubbleManager::FindBoardView() {
  platform::SceneObject* modal = topContainer.Get();
  if (modal == nullptr) throw InvalidOperationException("Could not find Solitaire board!");
  if (boardViewModel.Get() == nullptr) {
    // The opponent's board is a board view too: the user's is the one drawing the round's board bus.
    for (SolitaireBoardKlondikeVM* board : modal->GetComponentsInChildren<SolitaireBoardKlondikeVM>(true)) {
      RAVazuruzud::SolitaireBoardModel* model = board->getModel();
      if (model != nullptr && boardBus && model->myBus == boardBus) {
        boardViewModel = board;
        break;
      }
      // The first board found is kept as a fallback. A later board with the matching bus replaces
      // it and ends the search.
      if (boardViewModel.Get() == nullptr) boardViewModel = board;
    }
    if (boardViewModel.Get() == nullptr) throw InvalidOperationException("Could not find Solitaire board!");
  }
  if (magicButton.Get() == nullptr) magicButton = modal->GetComponentInChildren<MagicPowerUp::MagicButton>(true);
  if (undoButton.Get() == nullptr) undoButton = modal->GetComponentInChildren<IUndoButton>(true);
}

void TutorialBubbleManager::SubscribeBoard() {
  Logger::Info("TBM : AddBoardListeners: " + std::to_string(reinterpret_cast<std::uintptr_t>(boardBus.get())));
  auto* self = static_cast<ListenerOwner*>(this);
  boardBus->AddListener<BoardChannel::MoveCardsFromPileToPileStart>(self, [this](BoardChannel::MoveCardsFromPileToPileStart& e) {
    // The hint is taken as the move starts, so it tells what the player could have done instead.
    // Without a hint the remaining checks are skipped, which is why they can dereference it.
    std::unique_ptr<HintPowerUp::Hint> hint = AvailableHint();
    if (hint == nullptr) {
      hintAvailableAtCardMoveStart = false;
      return;
    }
    // Remembers that a card move other than one to a foundation was on offer.
    // AfterCardsReachedDestination compares this with the hint after a draw to see whether the
    // player drew past it.
    hintAvailableAtCardMoveStart = UndoHintIsValid() && hint->type == HintType::CardMove &&
                                   !(hint->pileDestination != nullptr &&
                                     hint->pileDestination->pileType == CardPileType::Foundation);
    // Drawing the ace of diamonds in a tutorial round locks input without pausing. The lock is
    // meant to last until the foundation bubble hides, and WatchFirstDraw lifts it if no bubble
    // appears.
    if (e.fromPile != nullptr && e.fromPile->pileType == CardPileType::Deck_Draw && IsTutorialRound() &&
        !e.sentCards.empty() && e.sentCards.front() != nullptr &&
        e.sentCards.front()->Suit() == RAVazuruzud::CardSuit::DIAMOND &&
        e.sentCards.front()->Value() == RAVazuruzud::CardValue::ACE) {
      LockInput(false);
      WatchFirstDraw(platform::Engine::Current().GetTime().TimeSinceStartPrecise());
    }
    if (e.fromPile != nullptr && e.fromPile->pileType == CardPileType::Deck_Draw && IsTutorialRound() &&
        KingHintAllowed() && MovesKingOfSpadesToEmptyPile(*hint))
      DoKingsToEmptyPiles();
    // Must come after the king check: DoKingsToEmptyPiles sets kingToEmptyPilesHintActive, and
    // without that the finger it has just shown would be hidden at once.
    if (!magicHintActive && !kingToEmptyPilesHintActive) HideTapAnimation();
  });
  boardBus->AddListener<BoardChannel::AfterCardsReachedDestination>(self, [this](BoardChannel::AfterCardsReachedDestination& e) {
    // A null destination is read as Moving, which matches none of the pile checks below.
    const CardPileType to = e.pileTo != nullptr ? e.pileTo->pileType : CardPileType::Moving;
    if (to == CardPileType::Pile && kingToEmptyPilesHintActive) EndKingHint();
    if (to == CardPileType::Foundation) {
      if (undoUsedInUndoHint) {
        undoUsedInUndoHint = false;
        UnlockInput(true, true);
      }
      // With a balance below 1, the numOfCardsSendWithMagic counter is used up first: if it stands
      // at 2, two cards only lower it and the third is the first to raise cardsSentToFoundation.
      if (MagicBalance() < 1 && numOfCardsSendWithMagic > 0) {
        --numOfCardsSendWithMagic;
      } else {
        ++cardsSentToFoundation;
        DoHintForCardsSendToFoundation();
      }
    }
    if (to == CardPileType::Deck_Discard && e.moveCardSource == Source::PLAYER_INPUT) {
      // The missed-move case: a card move was available when the player drew, and no other lesson
      // is open. If the hint after the draw is no longer a card move, undo is the way back to it.
      // The flag is then cleared, so one missed move gives one lesson.
      if (UndoHintIsValid() && hintAvailableAtCardMoveStart && !undoHintActive && !kingToEmptyPilesHintActive &&
          !magicHintActive) {
        std::unique_ptr<HintPowerUp::Hint> now = AvailableHint();
        if (now != nullptr && now->type != HintType::CardMove) {
          DoUndoHint(false);
          hintAvailableAtCardMoveStart = false;
        }
      }
    }
    // Second half of the undo lesson. DoUndoHint requested the undo; now that the cards are back,
    // the move the player had missed should be the hint again, and it is shown with a clicker over
    // its card. If it is not a card move, the lock is lifted and the lesson stops.
    if (e.moveCardSource == Source::UNDO && undoUsedInUndoHint) {
      std::unique_ptr<HintPowerUp::Hint> hint = AvailableHint();
      if (hint == nullptr || hint->type != HintType::CardMove) {
        Logger::Error(std::string("FTUE v2 Undo hint error : Expected card move auto hint, but got ") +
                      (hint != nullptr ? HintPowerUp::HintTypeName(hint->type) : std::string("null")));
        UnlockInput(true, true);
        return;
      }
      LockInput(true);
      FindBoardView();
      // The event gets a raw pointer, while hint itself is freed when this handler returns.
      boardBus->Publish(BoardChannel::HintAnimationRequestEvent(hint.get(), false));
      CardViewModel* view = nullptr;
      if (SolitaireBoardKlondikeVM* board = boardViewModel.Get()) {
        auto found = board->cardModelToViewModel.find(hint->cardToMove);
        if (found != board->cardModelToViewModel.end()) view = found->second;
      }
      // The tap comes later, when the view may be gone, so the callback holds a handle and checks
      // it. If the card has no view at all, CreateDummyClicker throws.
      platform::Handle<CardViewModel> card = view;
      CreateDummyClicker(view != nullptr ? view->GetSceneObject() : nullptr, [this, card] {
        undoUsedInUndoHint = false;
        // The touch lock is lifted before the click is passed on, so that the card's own handler
        // does not meet a locked board.
        UnlockInput(true, true);
        boardBus->Publish(AutoHintChannel::ResumeAutoHint());
        // The clicker lies over the card: the tap is the card's own tap-to-move.
        CardViewModel* tapped = card.Get();
        auto* input = tapped != nullptr ? tapped->GetSceneObject()->GetComponent<platform::IPointerClickHandler>() : nullptr;
        if (input != nullptr) {
          platform::PointerEventData click;
          input->OnPointerClick(click);
        }
      });
    }
  });
  boardBus->AddListener<BoardChannel::HintAnimationStart>(self, [this](BoardChannel::HintAnimationStart& e) {
    // The other way into the king lesson, besides a draw: with exactly one game played, it starts
    // when the hint animation picks up a king of any suit.
    if (GamesPlayed() != 1 || !KingHintAllowed() || e.type != HintType::CardMove || e.animatedObject == nullptr) return;
    auto* view = e.animatedObject->GetComponent<CardViewModel>();
    if (view != nullptr && view->card != nullptr && view->card->Value() == RAVazuruzud::CardValue::KING)
      DoKingsToEmptyPiles();
  });
  boardBus->AddListener<BoardChannel::HintAnimationFinish>(self, [this](BoardChannel::HintAnimationFinish& e) {
    // After a hint animation the finger taps once, without repeating. The magic and king lessons
    // keep their own looping finger, which this would replace.
    if ((e.type == HintType::CardMove || e.type == HintType::DrawCard) && !magicHintActive && !kingToEmptyPilesHintActive)
      ShowTapAnimationHint(e.animatedObject, false, false);
  });
  boardBus->AddListener<BoardChannel::HintAnimationCancelled>(self, [this](BoardChannel::HintAnimationCancelled&) {
    // A cancel can arrive before the finger is up. The flag then makes ShowTapAnimationHint drop
    // the next finger, which would point at a hint already called off.
    if (activeTapHint.Get() != nullptr) HideTapAnimation();
    else ignoreNextTapAnimation = true;
  });
  // A valid undo finishes the undo flow whether or not the lesson prompted it. With 2 or 3 games
  // played, UndoHintIsValid then returns false.
  boardBus->AddListener<BoardChannel::UndoActionEventValid>(self, [this](BoardChannel::UndoActionEventValid&) {
    if (ftueStorage == nullptr) return;
    ftueStorage->SetStepFor(FtueStorageDefaultMobile::UNDO_TUTORIAL_DONE, kUndoFlow, false);
    ftueStorage->SetFinished(true, kUndoFlow);
  });
  boardBus->AddListener<BoardChannel::DeckReset>(self, [this](BoardChannel::DeckReset&) {
    // Counted before the call, because DoMagicHint goes ahead only while the count is exactly 1.
    ++resetDeckNumber;
    DoMagicHint();
  });
}

// The caller owns the result. Null can mean that the strategy found nothing, or that the player
// has no managers or no strategy.
std::unique_ptr<HintPowerUp::Hint> TutorialBubbleManager::AvailableHint() const {
  PlayerManagers* managers = ManagersOf(localPlayer);
  if (managers == nullptr || managers->hintStrategy == nullptr) return nullptr;
  return managers->hintStrategy->getAvailableHint();
}

// Locks do not nest: inputLocked is a plain flag, so one UnlockInput ends any number of LockInput
// calls. Touch is held off twice, by the full-size blocker and by the lock event on the board bus,
// and both have to be undone together.
void TutorialBubbleManager::LockInput(bool pauseGame) {
  Logger::Info(std::string("TBM : LockInput - pauseGame: ") + (pauseGame ? "True" : "False"));
  inputLocked = true;
  if (platform::SceneObject* blocker = gameBlocker.Get()) blocker->SetActive(true);
  if (pauseGame) {
    EventBus::Instance().Publish(GameChannel::PauseGame());
    gamePaused = true;
  }
  if (boardBus) boardBus->Publish(BoardChannel::SetInputTouchLocked(true, kLockSender));
}

// unpauseGame publishes the resume without looking at gamePaused, so it also does so after a lock
// that did not pause. removeAll takes away the clicker, bubble and finger too; the king lesson
// passes false to keep its bubble and finger while the player moves.
void TutorialBubbleManager::UnlockInput(bool unpauseGame, bool removeAll) {
  Logger::Info(std::string("TBM : UnlockInput - unpauseGame: ") + (unpauseGame ? "True" : "False"));
  inputLocked = false;
  if (platform::SceneObject* blocker = gameBlocker.Get()) blocker->SetActive(false);
  if (unpauseGame) {
    EventBus::Instance().Publish(GameChannel::ResumeGame());
    gamePaused = false;
  }
  if (boardBus) boardBus->Publish(BoardChannel::SetInputTouchLocked(false, kLockSender));
  if (removeAll) {
    RemoveDummyClicker();
    HideTutorialBubble("");
    HideTapAnimation();
  }
}

void TutorialBubbleManager::PublishStep(int eventType, int eventNumber) {
  EventBus::Instance().Publish(FtueChannel::FtueV2Step(GamesPlayed(), static_cast<FtueV2EventType>(eventType), eventNumber));
}

// With 1 game played, the lesson may come three times, at undoTutorialsShown 0, 1 and 2. With 2 or
// 3 it comes once, and only while the undo flow is unfinished. Other counts, 0 included, set no
// limit.
bool TutorialBubbleManager::UndoHintIsValid() const {
  const int played = GamesPlayed();
  if (played == 2 || played == 3)
    return ftueStorage != nullptr && !ftueStorage->HasFinished(kUndoFlow) && undoTutorialsShown == 0;
  if (played == 1) return undoTutorialsShown < 3;
  return true;
}

// First half of the undo lesson: it pauses the game and the auto hint, then waits for a tap on a
// clicker over the undo button. skipChecks bypasses UndoHintIsValid but not the test for a running
// round.
void TutorialBubbleManager::DoUndoHint(bool skipChecks) {
  // Outside a round (the debug menu can ask any time) there is no board to teach on.
  if (!isEnabled || !boardBus) return;
  if (!skipChecks && !UndoHintIsValid()) return;
  Logger::Info("TBM : DoUndoHint");
  undoHintActive = true;
  ++undoTutorialsShown;
  PublishStep(static_cast<int>(FtueV2EventType::Undo), 0);
  LockInput(true);
  boardBus->Publish(AutoHintChannel::PauseAutoHint());
  ShowTutorialBubble(kUndo, false, false, false, nullptr);
  boardBus->Publish(BoardChannel::UndoButtonChangeState(true));
  IUndoButton* button = undoButton.Get();
  if (button == nullptr) throw InvalidOperationException("Could not find undo button!");
  // The last argument marks the undo lesson, which lets the finger show after the main tutorial is
  // finished and more than one game has been played.
  ShowTapAnimationHint(button->GetSceneObject(), true, true);
  CreateDummyClicker(button->GetSceneObject(), [this] {
    Logger::Info("TBM : click - close UndoHint");
    HideTutorialBubble(kUndo);
    HideTapAnimation();
    UnlockInput(true, true);
    PlayerManagers* managers = ManagersOf(localPlayer);
    if (managers != nullptr && managers->undoManager != nullptr && managers->undoManager->HasAvailableMoves()) {
      boardBus->Publish(BoardChannel::UndoActionEvent(true));
      undoUsedInUndoHint = true;
      // Locked again until the undone cards arrive, when AfterCardsReachedDestination takes over.
      // The auto hint stays paused through this and is resumed by the clicker over the card,
      // whereas the branch below resumes it at once.
      LockInput(true);
    } else {
      boardBus->Publish(AutoHintChannel::ResumeAutoHint());
      Logger::Error("FTUE v2 Undo hint error : Undo hint shown but no valid undo move!");
    }
    undoHintActive = false;
  });
}

void TutorialBubbleManager::DoMagicHint() {
  if (!isEnabled || !boardBus) return;
  // Tied to the first deck reset of the round. If the balance is 0 at that reset, the lesson is
  // not made up later, since the count is 2 at the next one.
  if (resetDeckNumber != 1 || magicManager == nullptr || MagicBalance() < 1) return;
  if (MainFinished() && GamesPlayed() > 1) return;
  Logger::Info("TBM : DoMagicHint");
  magicHintActive = true;
  PublishStep(static_cast<int>(FtueV2EventType::Magic), 0);
  LockInput(true);
  boardBus->Publish(AutoHintChannel::PauseAutoHint());
  ShowTutorialBubble(kMagic, false, false, false, nullptr);
  MagicPowerUp::MagicButton* button = magicButton.Get();
  if (button == nullptr) throw InvalidOperationException("Could not find magic button!");
  ShowTapAnimationHint(button->GetSceneObject(), true, false);
  CreateDummyClicker(button->GetSceneObject(), [this] {
    Logger::Info("TBM : click - close MagicHint");
    HideTutorialBubble(kMagic);
    HideTapAnimation();
    boardBus->Publish(BoardChannel::MagicActionEvent());
    UnlockInput(true, true);
    boardBus->Publish(AutoHintChannel::ResumeAutoHint());
    // Cleared last, so that board events raised by the calls above still find this lesson active
    // and do not start another on top of it.
    magicHintActive = false;
  });
}

// The first three flags keep lessons from overlapping. The last one stays set after
// DoKingsToEmptyPiles has run, so the king lesson is not repeated.
bool TutorialBubbleManager::KingHintAllowed() const {
  return !magicHintActive && !undoHintActive && !kingToEmptyPilesHintActive && !kingToEmptyPilesHintShown;
}

// True for a hint that moves the king of spades to a tableau pile with no card views. The hint
// names a pile model, so the matching view is searched by pointer; a model without a view gives
// false.
bool TutorialBubbleManager::MovesKingOfSpadesToEmptyPile(const HintPowerUp::Hint& hint) const {
  if (hint.type != HintType::CardMove || hint.cardToMove == nullptr || hint.pileDestination == nullptr) return false;
  if (hint.cardToMove->Suit() != RAVazuruzud::CardSuit::SPADE ||
      hint.cardToMove->Value() != RAVazuruzud::CardValue::KING || hint.pileDestination->pileType != CardPileType::Pile)
    return false;
  SolitaireBoardKlondikeVM* board = boardViewModel.Get();
  if (board == nullptr) return false;
  for (CardPileViewModel* pile : board->pilesTableauView) {
    if (pile != nullptr && pile->pileModel == hint.pileDestination) return pile->cardViews.empty();
  }
  return false;
}

// Sets the flag on the top card of each tableau pile, the level at which DoKingsToEmptyPiles
// switches cards off, and on the deck and foundations.
void TutorialBubbleManager::SetCardsTouchable(bool touchable) {
  SolitaireBoardKlondikeVM* board = boardViewModel.Get();
  if (board == nullptr) return;
  for (CardPileViewModel* pile : board->pilesTableauView) {
    if (CardViewModel* top = pile != nullptr ? pile->GetLastCardView() : nullptr) top->canDragAndTouchDuringTutorial = touchable;
  }
  SetDeckAndFoundationsTouchable(*board, touchable);
}

// Unlike in the tableau, all card views of these piles are set, not just the top ones. Null piles
// are skipped.
void TutorialBubbleManager::SetDeckAndFoundationsTouchable(SolitaireBoardKlondikeVM& board, bool touchable) {
  std::vector<CardPileViewModel*> piles;
  for (const auto& [suit, foundation] : board.pileFoundationsView) piles.push_back(foundation);
  piles.push_back(board.pileDiscardView);
  piles.push_back(board.pileDrawView);
  for (CardPileViewModel* pile : piles) {
    if (pile == nullptr) continue;
    for (CardViewModel* view : pile->cardViews) view->canDragAndTouchDuringTutorial = touchable;
  }
}

// Leaves the kings on top of tableau piles as the cards to move, and keeps the lesson open until
// cards land on a tableau pile, where EndKingHint undoes it. FindBoardView throws when there is no
// board, so the view can be dereferenced below.
void TutorialBubbleManager::DoKingsToEmptyPiles() {
  Logger::Info("TBM : DoKingsToEmptyPiles");
  kingToEmptyPilesHintActive = true;
  PublishStep(static_cast<int>(FtueV2EventType::MoveKing), 0);
  FindBoardView();
  std::vector<CardViewModel*> kings;
  for (CardPileViewModel* pile : boardViewModel.Get()->pilesTableauView) {
    CardViewModel* top = pile != nullptr ? pile->GetLastCardView() : nullptr;
    if (top == nullptr) continue;
    // With tops of king, five, empty and king, both kings are collected, the five is switched off,
    // and the finger later points at the first king.
    if (top->card != nullptr && top->card->Value() == RAVazuruzud::CardValue::KING) kings.push_back(top);
    else top->canDragAndTouchDuringTutorial = false;
  }
  if (kings.empty()) throw InvalidOperationException("No kings found in tableau piles!");
  LockInput(true);
  SetDeckAndFoundationsTouchable(*boardViewModel.Get(), false);
  SetMagicState(MagicPowerUp::MagicState::Disabled);
  if (IUndoButton* button = undoButton.Get()) button->SetInteractable(false);
  ShowTutorialBubble(kKings, false, false, false, nullptr);
  ShowTapAnimationHint(kings.front()->GetSceneObject(), true, false);
  kingToEmptyPilesHintShown = true;
  // Input opens again straight away, because the player has to move the king personally. The
  // bubble and finger stay, and the cards switched off above are what limits the choice.
  UnlockInput(true, false);
}

// Reverses DoKingsToEmptyPiles: cards, magic and undo come back, and the full unlock also removes
// the bubble and finger. The active flag falls last, so a lesson cannot start halfway through.
void TutorialBubbleManager::EndKingHint() {
  SetCardsTouchable(true);
  SetMagicState(MagicPowerUp::MagicState::Enabled);
  if (IUndoButton* button = undoButton.Get()) button->SetInteractable(true);
  UnlockInput(true, true);
  kingToEmptyPilesHintActive = false;
}

// The state goes to the button and also to listeners on the bus of the local player's board;
// either part is skipped when it is missing.
void TutorialBubbleManager::SetMagicState(MagicPowerUp::MagicState state) {
  if (MagicPowerUp::MagicButton* button = magicButton.Get()) button->SetState(state);
  RAVazuruzud::SolitaireBoardModel* board = localPlayer != nullptr ? localPlayer->ClassicBoard() : nullptr;
  if (board != nullptr && board->myBus) board->myBus->Publish(BoardChannel::MagicStateEvent(state));
}

// The third counted card brings the first bubble. The fourth brings the second if the first has
// gone by then, otherwise a later card does. After both have been shown, nothing more happens.
void TutorialBubbleManager::DoHintForCardsSendToFoundation() {
  if (!IsTutorialRound() || cardsSentToFoundation < 3) return;
  if (kingToEmptyPilesHintActive || magicHintActive || scoredPointsHintActive) return;
  if (!cardToFoundationShown) {
    cardToFoundationShown = true;
    ShowFoundationBubble(kFoundation);
  } else if (!cardToFoundationShownFirst) {
    cardToFoundationShownFirst = true;
    ShowFoundationBubble(kFoundationFirst);
  }
}

void TutorialBubbleManager::ShowFoundationBubble(const char* text) {
  scoredPointsHintActive = true;
  // Converting one side to std::string compares the characters; comparing two const char pointers
  // would compare addresses.
  PublishStep(static_cast<int>(FtueV2EventType::Foundation), text == std::string(kFoundation) ? 1 : 2);
  ShowTutorialBubble(text, true, true, true, [this](bool clicked) {
    // The callback gets true for a tap and false once the bubble has hidden. The flag is cleared
    // at the second, so the next foundation bubble waits until this one has finished its out
    // animation.
    if (!clicked) scoredPointsHintActive = false;
  });
  // Paired with the unlockInput argument above: the bubble's hide callback is what calls
  // UnlockInput.
  LockInput(true);
}

// callback can run twice for one bubble, with true at the tap and with false after the out
// animation. unlockInput asks for a full unlock at that second point. Outside a round nothing is
// shown and callback is not called.
void TutorialBubbleManager::ShowTutorialBubble(const std::string& text, bool closeAtClick, bool autoHide,
                                               bool unlockInput, std::function<void(bool)> callback) {
  if (!isEnabled) return;
  HideTutorialBubble(text);
  Logger::Info("TBM : ShowTutorialBubble " + text);
  // The board's own message bubble lies where the tutorial's do: one voice at a time.
  if (boardBus) boardBus->Publish(BoardMessagesChannel::HideMessage());
  auto parent = bubbleParents.find(text);
  platform::SceneObject* under = parent != bubbleParents.end() ? parent->second.Get() : GetSceneObject();
  platform::Handle<TutorialBubbleManager> self = this;
  // The hide callback has to recognise its own bubble, which does not exist until Create returns.
  // This shared handle is captured empty and filled in afterwards.
  auto gone = std::make_shared<platform::Handle<TutorialBubble>>();
  TutorialBubble* bubble = TutorialBubble::Create(
      text, {}, under, closeAtClick,
      [callback] {
        if (callback) callback(true);
      },
      autoHide,
      [self, gone, unlockInput, callback] {
        TutorialBubbleManager* manager = self.Get();
        if (manager == nullptr) return;
        // Only this bubble is forgotten, and a newer bubble showing keeps its lock and stays.
        TutorialBubble* active = manager->activeTutorialBubble.Get();
        if (active == gone->Get()) manager->activeTutorialBubble = nullptr;
        if (unlockInput && (active == nullptr || active == gone->Get())) manager->UnlockInput(true, true);
        if (callback) callback(false);
      });
  if (bubble == nullptr) return;
  *gone = bubble;
  activeTutorialBubble = bubble;
  bubble->Show();
}

// text goes into the log and does not select a bubble: whichever one is active is hidden, so
// callers can pass an empty string.
void TutorialBubbleManager::HideTutorialBubble(const std::string& text) {
  TutorialBubble* bubble = activeTutorialBubble.Get();
  if (bubble == nullptr || bubble->released) return;
  Logger::Info("TBM : HideTutorialBubble " + text);
  // Forgotten before Hide, so that when the hide callback runs, a non-null active bubble can only
  // be a newer one, whose lock must be kept.
  activeTutorialBubble = nullptr;
  bubble->Hide();
  // The fallback releases the bubble it was started for, never a newer one.
  // The pool may have handed the same object out again by then: the showing counts tell them apart.
  platform::Handle<TutorialBubble> hiding = bubble;
  const int showing = bubble->showings;
  // If the bubble was hidden in showing 3 and reused since, its count is at least 4, and the late
  // call leaves it alone.
  DelayedCall(kHideFallbackSeconds, [hiding, showing] {
    TutorialBubble* late = hiding.Get();
    if (late != nullptr && late->showings == showing) late->Release();
  });
}

// Fingers and clickers are placed in the animation container's local space, while their targets
// live elsewhere in the scene, so the position goes through world space. A missing target or
// container gives the origin.
platform::Vector3 TutorialBubbleManager::InContainer(platform::SceneObject* object) const {
  platform::SceneObject* container = animationContainer.Get();
  if (object == nullptr || container == nullptr) return {};
  return container->GetTransform().InverseTransformPoint(object->GetTransform().Position());
}

// Once the main tutorial is finished and more than one game has been played, only the undo lesson
// gets a finger. A repeating finger is a chain of single taps, each of which reads the target's
// position again, so it follows a target that moves.
void TutorialBubbleManager::ShowTapAnimationHint(platform::SceneObject* at, bool repeat, bool fromUndoHint) {
  if (MainFinished() && GamesPlayed() > 1 && !fromUndoHint) return;
  HideTapAnimation();
  // The undo lesson's finger neither obeys nor uses up the flag, so it stays set for the next
  // ordinary finger.
  if (!fromUndoHint && ignoreNextTapAnimation) {
    ignoreNextTapAnimation = false;
    Logger::Info("TBM : ShowTapAnimationHint IGNORED");
    return;
  }
  Logger::Info("TBM : ShowTapAnimationHint");
  platform::SceneObject* container = animationContainer.Get();
  platform::Handle<TutorialBubbleManager> self = this;
  platform::Handle<platform::SceneObject> target = at;
  activeTapHint = TapHintAnimation::Create(InContainer(at), container != nullptr ? container : GetSceneObject(),
                                           [self, target, repeat, fromUndoHint] {
                                             TutorialBubbleManager* manager = self.Get();
                                             if (manager == nullptr) return;
                                             // Cleared before the repeat, because
                                             // ShowTapAnimationHint starts by releasing the active
                                             // tap, and this one is still inside its own ending
                                             // and releases itself afterwards.
                                             manager->activeTapHint = nullptr;
                                             if (repeat && target.Get() != nullptr)
                                               manager->ShowTapAnimationHint(target.Get(), true, fromUndoHint);
                                           });
}

// Also ends a repeating finger: Release drops the tap's callback, and that callback is what starts
// the next round.
void TutorialBubbleManager::HideTapAnimation() {
  TapHintAnimation* tap = activeTapHint.Get();
  activeTapHint = nullptr;
  if (tap != nullptr) tap->Release();
}

// Lays an invisible button of the target's size over it, so that the tap runs the lesson's
// callback instead of reaching the control. At most one exists, so the old one goes first. A null
// target or one without a RectTransform throws; a failed spawn just leaves no clicker.
void TutorialBubbleManager::CreateDummyClicker(platform::SceneObject* goToCopy, std::function<void()> clickCallback) {
  RemoveDummyClicker();
  Logger::Info("TBM : CreateDummyClicker");
  if (goToCopy == nullptr) throw InvalidOperationException("Trying to create dummy clicker on null object!");
  auto* rect = goToCopy->GetComponent<platform::RectTransform>();
  if (rect == nullptr) throw InvalidOperationException("No rect transform found on " + goToCopy->Name());
  platform::SceneObject* container = animationContainer.Get();
  platform::SceneObject* clicker = platform::ObjectPool::Instance().Spawn(kDummyClicker, container);
  if (clicker == nullptr) return;
  clicker->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
  clicker->GetTransform().SetLocalPosition(InContainer(goToCopy));
  if (auto* own = clicker->GetComponent<platform::RectTransform>()) {
    const platform::Vector2 size = rect->Size();
    own->SetSizeWithCurrentAnchors(platform::RectTransform::Axis::Horizontal, size.x);
    own->SetSizeWithCurrentAnchors(platform::RectTransform::Axis::Vertical, size.y);
  }
  if (auto* button = clicker->GetComponent<platform::Button>()) button->OnClick().AddListener(std::move(clickCallback));
  dummyClicker = clicker;
}

void TutorialBubbleManager::RemoveDummyClicker() {
  platform::SceneObject* clicker = dummyClicker.Get();
  dummyClicker = nullptr;
  if (clicker == nullptr) return;
  Logger::Info("TBM : RemoveDummyClicker: " + clicker->Name());
  // The button goes back to the pool with the clicker, and a listener left on it would fire in the
  // next lesson that uses the object.
  if (auto* button = clicker->GetComponent<platform::Button>()) button->OnClick().RemoveAllListeners();
  platform::ObjectPool::Instance().Release(clicker);
}

namespace {

platform::SceneObject* BuildDummyClicker(platform::SceneObject* parent) {
  platform::SceneObject* root = platform::SceneObject::Create("DummyClicker", parent);
  root->AddComponent<platform::RectTransform>();
  // Clear, but hit by pointers above the blocker.
  root->AddComponent<platform::Image>()->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
  root->AddComponent<platform::Button>();
  return root;
}

// Both anchors sit at one point, so the place keeps the bubble's size on any screen, and its
// position is the distance from that point to its centre.
platform::SceneObject* BubblePlace(const char* name, platform::SceneObject* parent, platform::Vector2 anchor,
                                   platform::Vector2 at, float tailX, bool tail = true) {
  platform::SceneObject* place = platform::SceneObject::Create(name, parent);
  auto* rect = place->AddComponent<platform::RectTransform>();
  rect->SetAnchors(anchor, anchor);
  rect->SetPivot({0.5f, 0.5f});
  rect->SetSizeDelta(TutorialBubble::kSize);
  rect->SetAnchoredPosition(at);
  auto* slot = place->AddComponent<TutorialBubbleSlot>();
  slot->tailX = tailX;
  slot->tail = tail;
  return place;
}

[[maybe_unused]] const bool tutorialBubbleManagerRegistered = [] {
  TutorialBubbleManager::RegisterTemplates(*RuntimeFeatureBundle::InBuild());
  return true;
}();

}  // namespace

// Builds the manager's object tree under parent, which must lie below a GameModalKlondike or Start
// throws when the tutorial is active. The bubble places have to stay direct children with these
// names, because Start finds them that way.
TutorialBubbleManager* TutorialBubbleManager::BuildLayer(platform::SceneObject* parent) {
  platform::SceneObject* root = platform::SceneObject::Create("TutorialBubbleManager", parent);
  root->AddComponent<platform::RectTransform>()->Stretch();
  // The blocker first: a bubble that closes on a tap lies above it, and so do the tap hints and
  // the dummy clicker.
  platform::SceneObject* blocker = platform::SceneObject::Create("GameBlocker", root);
  blocker->AddComponent<platform::RectTransform>()->Stretch();
  blocker->AddComponent<platform::Image>()->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
  blocker->AddComponent<platform::Button>();
  blocker->SetActive(false);
  // Just above the game screen's bottom bar, their tails at the score (left), undo (middle) and
  // magic (right); the kings' bubble over the tableau.
  constexpr platform::Vector2 kBottom{0.5f, 0.0f};
  constexpr float kAboveBar = 390.0f;
  // A tail ends up at the place's x plus tailX, measured from the middle of the screen: -110 - 140
  // = -250 here, -20 for undo, and 110 + 290 = 400 for magic. Moving a place means changing its
  // tailX by the opposite amount.
  BubblePlace("ScoresTutorialBubbleSlot", root, kBottom, {-110.0f, kAboveBar}, -140.0f);
  BubblePlace("MissedUndoBubbleSlot", root, kBottom, {-20.0f, kAboveBar}, 0.0f);
  BubblePlace("MagicTutorialBubbleSlot", root, kBottom, {110.0f, kAboveBar}, 290.0f);
  BubblePlace("KingsToEmptyPilesBubbleSlot", root, {0.5f, 0.5f}, {0.0f, -120.0f}, 0.0f, false);
  platform::SceneObject* layer = platform::SceneObject::Create("AnimationContainer", root);
  layer->AddComponent<platform::RectTransform>()->Stretch();
  auto* manager = root->AddComponent<TutorialBubbleManager>();
  manager->gameBlocker = blocker;
  manager->animationContainer = layer;
  platform::Handle<TutorialBubbleManager> self = manager;
  blocker->GetComponent<platform::Button>()->OnClick().AddListener([self] {
    if (TutorialBubbleManager* live = self.Get()) live->OnTutorialBubbleManagerBlockerClick();
  });
  return manager;
}

// Registers the bubble and the finger along with the clicker, so one call gives a bundle the three
// templates the lessons spawn.
void TutorialBubbleManager::RegisterTemplates(RuntimeFeatureBundle& bundle) {
  bundle.AddTemplate("TutorialModal", "default", "DummyClicker", BuildDummyClicker);
  TutorialBubble::RegisterTemplates(bundle);
  TapHintAnimation::RegisterTemplates(bundle);
}

}  // namespace Quenfold
