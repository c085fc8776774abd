/*
 * Drives the board's moves through one re-entrant pipeline. A card turn caused by a move enters
 * ProcessMovePayload again, so depth_ picks separate scratch lists for each level and tells when
 * retired registries may be destroyed. Payloads that arrive during a pause wait in a queue, which
 * the resume event drains in order. Callees run under Guarded, so one that throws is logged and
 * the rest still get their turn. InitController must have made the controller before the first
 * payload is processed.
 */
#include "board/model/solitaire_board_model.h"

#include <exception>
#include <utility>

#include "board/cards/board_state.h"
#include "board/cards/playing_card.h"
#include "board/model/board_controller.h"
#include "board/model/move_payload.h"
#include "board/model/solitaire_board_managers.h"
#include "board/rules/klondike_card_rules_qf_module.h"
#include "core/bus/event_bus.h"
#include "core/util/exceptions.h"
#include "core/util/logger.h"
#include "core/util/type_name.h"
#include "platform/base/verify.h"
#include "round/game_channel.h"
#include "round/iround_player.h"

namespace Quenfold::BoardV2 {

namespace {

// One slot per AnimatorType value (0 to 2), shared by all boards; an empty function marks a type
// without an animator.
std::vector<SolitaireBoardModel::AnimatorFactory>& AnimatorFactories() {
  static std::vector<SolitaireBoardModel::AnimatorFactory> factories(3);
  return factories;
}

// One callee of the pipeline failed: logged, and the move goes on.
void LogFailure(const std::exception_ptr& failure) {
  // An exception_ptr cannot be inspected directly; rethrowing it lets the handlers sort it by
  // type.
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    Logger::Exception(e);
  } catch (...) {
    Logger::Error("A move pipeline step failed with an unknown exception");
  }
}

// True when the call returned, false when it threw. Results leave through captured variables,
// which keep whatever they held at the throw, so callers preset them to the failure value.
template <class F>
bool Guarded(F&& call) {
  try {
    call();
    return true;
  } catch (...) {
    LogFailure(std::current_exception());
    return false;
  }
}

}  // namespace

SolitaireBoardModel::AnimatorFactory SolitaireBoardModel::SetAnimatorFactory(AnimatorType type,
                                                                             AnimatorFactory factory) {
  // The unsigned cast turns a negative value into a huge index, so the single upper check rejects
  // both ends.
  auto index = static_cast<std::size_t>(type);
  if (index >= AnimatorFactories().size()) return {};
  // Affects only boards constructed later; an empty factory unregisters the type.
  return std::exchange(AnimatorFactories()[index], std::move(factory));
}

SolitaireBoardModel::SolitaireBoardModel(AnimatorType animatorType) {
  myBus = EventBus::BusFactory();
  auto index = static_cast<std::size_t>(animatorType);
  if (index >= AnimatorFactories().size()) throw NotImplementedException();
  const AnimatorFactory* factory = &AnimatorFactories()[index];
  if (!*factory) factory = &AnimatorFactories()[static_cast<std::size_t>(AnimatorType::Teleport)];
  // The factory receives a board still being built: the controller and the registries are not set
  // yet, so an animator may keep the pointer but not use those parts here.
  if (*factory) animator_ = (*factory)(this);
  boardAnimator = animator_.get();

  myBus->AddListener<BoardChannel::PlayerSentAllCards>(
      this, [this](BoardChannel::PlayerSentAllCards& e) { AtPlayerSentAllCards(e); });
  IEventBus& master = EventBus::Instance();
  master.AddListener<GameChannel::StopGame>(this, [this](GameChannel::StopGame&) { AtStopGame(); });
  // A pause needs no work of its own, because GamePaused reads the phase whenever a payload
  // arrives.
  master.AddListener<GameChannel::PauseGame>(this, [](GameChannel::PauseGame&) {});
  master.AddListener<GameChannel::ResumeGame>(this, [this](GameChannel::ResumeGame&) { AtResumeGame(); });
}

SolitaireBoardModel::~SolitaireBoardModel() {
  if (runningUserBoard_ == this) runningUserBoard_ = nullptr;
  // Payloads still waiting would otherwise never go back to their pools.
  for (MovePayload* queued : movePayloadQueue) queued->Release();
  movePayloadQueue.clear();
}

// Runs from Create, after construction: a virtual call inside the constructor would not reach a
// variant's override.
void SolitaireBoardModel::InitController() { boardController = std::make_unique<BoardController>(this); }

void DashboardEventsSolitaireBoardModel::InitController() {
  boardController = std::make_unique<DashboardEventsBoardController>(this);
}

void BasementSolitaireBoardModel::InitController() {
  boardController = std::make_unique<BasementBoardController>(this);
}

CardList SolitaireBoardModel::CreateCards() {
  CardList cards;
  cards.reserve(52);
  // Values outside, suits inside: the four suits of one value lie together, so index 5 is the
  // second suit of the second value.
  for (PlayingCard::Value value : PlayingCard::Values) {
    for (PlayingCard::Suit suit : PlayingCard::Suits) cards.push_back(std::make_shared<PlayingCard>(this, suit, value));
  }
  return cards;
}

bool SolitaireBoardModel::GamePaused() const { return RoundPhases::IsPaused(phase_); }

bool SolitaireBoardModel::ProcessMovePayload(MovePayload& payload) {
  if (GamePaused()) {
    // The queue holds a bare pointer, so the payload must stay alive until it is resumed or
    // released. The true answer says nothing about whether the move will prove valid.
    movePayloadQueue.push_back(&payload);
    return true;
  }

  // A level's lists are made the first time that depth is reached: a move uses entry 0, a card
  // turn it causes entry 1. Each entry is held by pointer, so the reference below stays good when
  // a nested run grows the vector.
  if (static_cast<std::size_t>(depth_) == runLists_.size()) runLists_.push_back(std::make_unique<RunLists>());
  RunLists& lists = *runLists_[static_cast<std::size_t>(depth_)];
  ++depth_;

  // Each step guards its own callees; this guard keeps the closing steps for anything else.
  Guarded([&] {
    // Listeners attach before the vote so that they can hear the valid or invalid callback.
    AttachListeners(payload, lists);
    Validate(payload, lists);
    Apply(payload);
    // Guarded on its own so that a failing animation does not skip the card turns below.
    Guarded([&] { Animate(payload); });
    CheckFaceDownCards(payload);
    // Fires after CheckFaceDownCards has sent the nested turns; a turn payload itself does not
    // raise it.
    if (payload.isValid && !payload.IsCardFaceChange()) payload.TriggerAfterCardFaceChangeCallback();
  });
  // Outside the guard, so it also closes a run whose steps threw. The level still counts here, and
  // a move sent from the callback uses lists of its own.
  payload.TriggerProcessFinishedCallback();

  --depth_;
  QF_VERIFY(depth_ >= 0, "the move pipeline left more levels than it entered");
  // Read first, since FinishedProcessing may give the payload back to its pool.
  const bool valid = payload.isValid;
  payload.FinishedProcessing();
  // Only the outermost run may destroy them; an outer level could still be calling into their
  // components.
  if (depth_ == 0) releasedManagers_.clear();
  return valid;
}

void SolitaireBoardModel::Animate(MovePayload& payload) {
  if (boardAnimator) {
    boardAnimator->Animate(payload);
    return;
  }
  // Nothing shows this board: the payload is done as soon as it is applied. Card turns (the deal
  // makes many) go back to their pool when their processing ends; the others a frame later, so
  // whoever sent them can still read their outcome.
  payload.TriggerAnimationFinishedCallback();
  // The pipeline still reads a card turn after this step, hence the flag in place of an immediate
  // release.
  if (payload.isValid && payload.IsCardFaceChange()) {
    payload.releaseAfterProcessing = true;
  } else {
    payload.Release();
  }
}

void SolitaireBoardModel::AttachListeners(MovePayload& payload, RunLists& lists) {
  // The lists are reused by later runs at this level and the registries only append, so old
  // entries must go first.
  lists.listeners.clear();
  if (managers) managers->GetMoveListeners(lists.listeners);
  if (sharedManagers) sharedManagers->GetMoveListeners(lists.listeners);
  for (IMoveCallbackListener* listener : lists.listeners) Guarded([&] { listener->AttachListeners(payload); });
}

// Asks the board's components, the shared ones, the controller and then the animator. A refusal
// does not stop the round, so rejectedBy names every validator that refused.
void SolitaireBoardModel::Validate(MovePayload& payload, RunLists& lists) {
  lists.validators.clear();
  if (managers) managers->GetMoveValidators(lists.validators);
  if (sharedManagers) sharedManagers->GetMoveValidators(lists.validators);
  lists.validators.push_back(boardController.get());
  if (boardAnimator) lists.validators.push_back(boardAnimator);
  for (IMoveValidator* validator : lists.validators) {
    bool result = false;
    // A validator that fails counts as a refusal.
    Guarded([&] { result = validator->ValidateMove(payload); });
    if (!result) {
      // typeid on the dereferenced pointer gives the concrete class. Two refusals read as
      // "First,Second,", with the closing comma kept.
      payload.rejectedBy += ShortTypeName(typeid(*validator));
      payload.rejectedBy += ',';
    }
    // A refusal sticks: answers of true, false, true leave the payload invalid, as does arriving
    // invalid.
    payload.isValid = payload.isValid && result;
  }
}

void SolitaireBoardModel::Apply(MovePayload& payload) {
  if (payload.isValid) {
    if (!Guarded([&] { boardController->DoMove(payload); })) {
      // The piles were left as they were; the move stands refused.
      payload.isValid = false;
      const BoardController& controller = *boardController;
      payload.rejectedBy += ShortTypeName(typeid(controller));
      payload.rejectedBy += ',';
    }
  }
  // Tested again rather than joined to the block above, because a failed DoMove has just turned
  // the move invalid and must lead to the invalid callback.
  if (payload.isValid) {
    const auto source = payload.moveCardSource;
    // A card turn's animation flips the card where it lies and reads no kept pile.
    if (source != MovePayload::Source::Dealer && source != MovePayload::Source::Hint &&
        source != MovePayload::Source::PlayerHelper && !payload.IsCardFaceChange()) {
      // Taken before the valid callback and the card turns, both of which can change the piles.
      payload.CapturePilesAfter(*boardController->boardState);
    }
    payload.TriggerValidCallback();
  } else {
    payload.TriggerInvalidCallback();
  }
}

bool SolitaireBoardModel::ShouldCheckFaceDownCards(const MovePayload& payload) const {
  using Type = MovePayload::Type;
  // A valid DragStart skips the check, so the end of the drag has to make it even when the drop is
  // refused.
  if (!payload.isValid) return payload.moveCardType == Type::DragEnd;
  switch (payload.moveCardType) {
    case Type::DragStart:
    // Answering false for card turns ends the recursion: a turn causes no further turns.
    case Type::FaceUp:
    case Type::FaceDown:
    case Type::BatteryRefill:
      return false;
    default:
      return payload.moveCardSource != MovePayload::Source::Hint;
  }
}

// The turn takes over its cause's source and delay, so source-based rules and timing treat both
// alike. The turn must not be touched after processing, as it may already be back in its pool.
void SolitaireBoardModel::TurnCard(MovePayload& cause, const CardPtr& card, const PilePtr& pile, bool faceUp) {
  MovePayload* turn = faceUp ? MovePayload::TurnFaceUp(card, pile) : MovePayload::TurnFaceDown(card, pile);
  turn->moveCardSource = cause.moveCardSource;
  turn->animationStartDelay = cause.animationStartDelay;
  ProcessMovePayload(*turn);
}

void SolitaireBoardModel::CheckFaceDownCards(MovePayload& payload) {
  using Type = MovePayload::Type;
  if (!ShouldCheckFaceDownCards(payload)) return;

  // An undo turns no cards here but still reaches the count at the end.
  const bool fromUndo = payload.moveCardType == Type::Undo || payload.moveCardSource == MovePayload::Source::Undo;
  if (!fromUndo) {
    // Cards returned to the draw pile are turned face down, those of a magic move face up; if both
    // held, face down would win.
    const bool backToDraw = payload.moveCardType == Type::DrawDeckReset ||
                            (payload.moveCardType == Type::PileToPile && payload.source && payload.destination &&
                             payload.source->type == Pile::Type::DeckDiscard &&
                             payload.destination->type == Pile::Type::DeckDraw);
    if (backToDraw || payload.IsMagicMove()) {
      // Every moved card, in list order; the list may not change under the nested payloads.
      for (std::size_t i = 0; i < payload.cards.size(); ++i) {
        CardPtr card = payload.cards[i];
        TurnCard(payload, card, payload.destination, !backToDraw);
      }
    } else {
      // Corrects the top card alone: down on the draw pile, up elsewhere. If a move leaves a
      // tableau pile with three face-down cards, the last of them is turned up and the other two
      // stay. Null and empty piles are skipped.
      auto lookAt = [&](const PilePtr& pile) {
        if (!pile || pile->cards.empty()) return;
        // An owning copy, because the nested payload may change the pile while the card is still
        // in use.
        CardPtr top = pile->cards.back();
        if (pile->type == Pile::Type::DeckDraw) {
          if (top->face == Card::Face::Up) TurnCard(payload, top, pile, false);
        } else if (top->face == Card::Face::Down) {
          TurnCard(payload, top, pile, true);
        }
      };
      const PilePtr& source = payload.source;
      // The tops of these three kinds of source pile are left as they lie.
      if (source && source->type != Pile::Type::Initial && source->type != Pile::Type::LightDeck &&
          source->type != Pile::Type::TreasureHuntDeck) {
        lookAt(source);
      }
      lookAt(payload.destination);
    }
  }

  // The face-down cards of each kind still in play, counted in one walk: this runs after every move.
  int playing = 0;
  int other = 0;
  for (const PilePtr& pile : boardController->boardState->GetTableauPiles()) {
    for (const CardPtr& card : pile->cards) {
      if (card->face != Card::Face::Down) continue;
      const Card::Type type = card->cardType;
      const bool counted =
          type == Card::Type::PlayingCard || type == Card::Type::LightCard || type == Card::Type::TreasureHuntCard;
      // A playing card is always valid (the class is final): no call to ask it.
      if (!counted || (!PlayingCard::Of(*card) && !card->IsValid())) continue;
      ++(type == Card::Type::PlayingCard ? playing : other);
    }
  }
  // Two face-down playing cards and one light card are published as true, 2, 1.
  PublishFaceDownCards(playing + other != 0, playing, other);
}

void SolitaireBoardModel::PublishFaceDownCards(bool hasFaceDownCards, int playingCards, int otherCards) {
  // One message per nesting level: a hearer may process moves that publish again.
  if (static_cast<std::size_t>(publishDepth_) == faceDownMessages_.size()) {
    faceDownMessages_.push_back(std::make_unique<BoardChannel::CheckFaceDownCards>());
  }
  // Held by pointer and reused, so a nested publish neither moves this message nor overwrites the
  // counts later hearers will read.
  BoardChannel::CheckFaceDownCards& message = *faceDownMessages_[static_cast<std::size_t>(publishDepth_)];
  message.hasFaceDownCards = hasFaceDownCards;
  message.numberOfFaceDownPlayingCards = playingCards;
  message.numberOfFaceDownOtherCards = otherCards;
  ++publishDepth_;
  // A hearer that throws must not skip the decrement below.
  Guarded([&] { myBus->Publish(message); });
  --publishDepth_;
  QF_VERIFY(publishDepth_ >= 0, "face-down publishes left more levels than they entered");
}

bool SolitaireBoardModel::ProcessHint(MovePayload& hint) {
  // Unlike a move, a hint that comes during a pause is dropped, not queued.
  if (GamePaused()) return false;
  if (static_cast<std::size_t>(depth_) == runLists_.size()) runLists_.push_back(std::make_unique<RunLists>());
  RunLists& lists = *runLists_[static_cast<std::size_t>(depth_)];
  ++depth_;
  Guarded([&] {
    AttachListeners(hint, lists);
    // Only the controller looks at a hint, and its answer is not used: the valid callback follows
    // either way.
    Guarded([&] { boardController->ValidateMove(hint); });
    hint.TriggerValidCallback();
    Guarded([&] { Animate(hint); });
  });
  --depth_;
  QF_VERIFY(depth_ >= 0, "the move pipeline left more levels than it entered");
  if (depth_ == 0) releasedManagers_.clear();
  return true;
}

void SolitaireBoardModel::CheckBlockedCards(bool withDelay) {
  if (withDelay) {
    DelayedCall(0.1f, [this] { CheckBlockedCards(false); });
    return;
  }
  // Does nothing before InitController has made the controller.
  if (!boardController || !boardController->boardState) return;
  const int n = boardController->boardState->TableauCardCount(Card::Face::Down);
  PublishFaceDownCards(n > 0, n, 0);
}

bool SolitaireBoardModel::OneWayFoundationsEnabled() const {
  KlondikeCardRulesQFModule* module = nullptr;
  // Without the module the rule counts as off.
  return TryGetQFModule(module) && module && module->one_way_foundations.AsBool();
}

bool SolitaireBoardModel::ResetUndoHistoryAtFoundationMove() const {
  // Asked only with one-way foundations on; a build without the module answers false.
  KlondikeCardRulesQFModule* module = GetQFModule<KlondikeCardRulesQFModule>();
  return module && module->owf_undo_disabled.AsBool();
}

bool SolitaireBoardModel::isLocalUser() const {
  if (!player) throw Exception("Check if player is null first!");
  return player->IsLocalPlayer() || !player->IsUsingOpponentBoard();
}

void SolitaireBoardModel::AtPlayerSentAllCards(BoardChannel::PlayerSentAllCards&) {
  BoardChannel::UserFinishedGame finished(player, true, false);
  // Sent on the board's private bus from a local object, so hearers must not keep a reference to
  // it.
  myBus->Publish(finished);
}

void SolitaireBoardModel::AtStopGame() {
  // Ends resume handling as well: payloads still queued then wait for Release or the destructor.
  myBus->RemoveAllListeners(this);
  EventBus::Instance().RemoveAllListeners(this);
}

// The driver must set the running phase before it sends the event; otherwise the loop stops at
// once and the queue stays as it is.
void SolitaireBoardModel::AtResumeGame() {
  CheckBlockedCards(true);
  while (!movePayloadQueue.empty()) {
    // Checked each time round, as a processed payload may lead to a new pause. Without it
    // ProcessMovePayload would put each payload back in the queue and the loop would not end.
    if (GamePaused()) return;
    MovePayload* next = movePayloadQueue.front();
    // Removed before processing, so that a Release during the move does not release it a second
    // time.
    movePayloadQueue.pop_front();
    ProcessMovePayload(*next);
  }
}

void SolitaireBoardModel::Release() {
  if (animator_) {
    // A failing animator must not keep the components and the bus from being released.
    Guarded([&] { animator_->Release(); });
  }
  if (managers) {
    managers->Release();
    // A payload being processed may still be calling into the components.
    if (depth_ > 0) releasedManagers_.push_back(std::move(managers));
    managers.reset();
  }
  // Only forgotten here, since other boards may still use it.
  sharedManagers = nullptr;
  myBus->ClearAllEventListeners();
  for (MovePayload* queued : movePayloadQueue) queued->Release();
  // Emptied so that the destructor does not release the same payloads again.
  movePayloadQueue.clear();
}

}  // namespace Quenfold::BoardV2
