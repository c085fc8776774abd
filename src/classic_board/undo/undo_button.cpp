/*
 * Turns clicks on two kinds of undo control into throttled undo requests on the board bus, and
 * shows on the control whether an undo is possible. Both must first be attached to a board bus;
 * state messages then reach Apply, which sets the control. SetInteractable works as an outer gate:
 * while it is off, clicks send nothing and state messages change nothing. At the end of the round
 * both drop their listeners, click action and bus, and need a new attach to work again.
 */
#include "classic_board/undo/undo_button.h"

#include <exception>

#include "board/model/board_channel.h"
#include "core/bus/event_bus.h"
#include "core/time/throttle_callback.h"
#include "core/util/logger.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "round/game_channel.h"

namespace Quenfold::UndoPowerUp {

namespace {
constexpr const char* kThrottleName = "UndoTouchInput";

// The click both kinds share: one undo request, paid when undos are capped.
std::unique_ptr<ThrottleCallback> MakeClick(const std::shared_ptr<IEventBus>* bus, const bool* enabled) {
  // Takes pointers to the owner's members, not copies, so each click sees the bus and the gate as
  // they are at that moment. The owner must therefore outlive the action, which it does by holding
  // it.
  auto click = std::make_unique<ThrottleCallback>(
      [bus, enabled] {
        if (!*enabled || !*bus) return;
        Logger::Info("UndoTouch UndoActionEvent");
        BoardChannel::UndoActionEvent request(true);
        (*bus)->Publish(request);
      },
      kThrottleName);
  click->throttleTime = UndoButton::kThrottleSeconds;
  return click;
}
}  // namespace

UndoButton::UndoButton() = default;
UndoButton::~UndoButton() {
  if (boardBus) boardBus->RemoveAllListeners(static_cast<ListenerOwner*>(this));
}

void UndoButton::Start() {
  IUndoButton::Start();
  // AttachToBoardBus may have run earlier and found the button already.
  if (button == nullptr) button = GetSceneObject()->GetComponent<platform::Button>();
  if (button != nullptr) button->OnClick().AddListener([this] { OnClick(); });
  MakeClickAction();
}

void UndoButton::MakeClickAction() {
  // Made on demand, since the end of a round drops the action. A click after that builds a new
  // one, which sends nothing while boardBus is null.
  if (!clickAction) clickAction = MakeClick(&boardBus, &backButtonEnabledDuringTutorial);
}

void UndoButton::OnClick() {
  MakeClickAction();
  clickAction->Trigger();
}

void UndoButton::Apply(bool active) {
  // A state that comes before the round starts is kept, not shown: an active state sent during the
  // deal lights the button only when StartGame applies it.
  if (!gameStarted) {
    stateBeforeGameStarted = active;
    return;
  }
  if (backButtonEnabledDuringTutorial && button != nullptr) button->SetInteractable(active);
}

void UndoButton::AttachToBoardBus(std::shared_ptr<IEventBus> bus) {
  boardBus = std::move(bus);
  if (button == nullptr) button = GetSceneObject()->GetComponent<platform::Button>();
  // Forgets the state held for an earlier board, so the button stays off until this board reports
  // that an undo is possible.
  stateBeforeGameStarted = false;
  if (button != nullptr) button->SetInteractable(false);
  IEventBus& master = EventBus::Instance();
  master.AddListener<GameChannel::StartGame>(this, [this](auto&) {
    gameStarted = true;
    Apply(stateBeforeGameStarted);
  });
  master.AddListener<GameChannel::BeforeStopGame>(this, [this](auto&) { TurnOffForTheRound(); });
  if (!boardBus) return;
  boardBus->AddListener<BoardChannel::UndoButtonChangeState>(
      this, [this](BoardChannel::UndoButtonChangeState& e) { Apply(e.shouldBeActive); });
  boardBus->AddListener<BoardChannel::AutoWin>(this, [this](auto&) { TurnOffForTheRound(); });
}

void UndoButton::TurnOffForTheRound() {
  try {
    if (button != nullptr) button->SetInteractable(false);
    // Needs the bus pointer, so boardBus is reset only at the end.
    if (boardBus)
      boardBus->RemoveAllListeners(static_cast<ListenerOwner*>(this));
    else
      Logger::Error("boardBus is null ");
    EventBus::Instance().RemoveAllListeners(static_cast<ListenerOwner*>(this));
    // Makes the next attached board hold its states back again until its own StartGame.
    gameStarted = false;
    clickAction.reset();
    boardBus.reset();
  } catch (const std::exception& e) {
    Logger::Exception(e);
  }
}

void UndoButton::SetInteractable(bool isInteractable) {
  IUndoButton::SetInteractable(isInteractable);
  // The flag outlasts this call: with false, a later active state cannot switch the button on
  // again.
  backButtonEnabledDuringTutorial = isInteractable;
  if (button != nullptr) button->SetInteractable(isInteractable);
}

UndoTouchInput::UndoTouchInput() = default;
UndoTouchInput::~UndoTouchInput() { Forget(); }

void UndoTouchInput::AttachToBoardBus(std::shared_ptr<IEventBus> bus) {
  boardBus = std::move(bus);
  button = GetSceneObject()->GetComponent<platform::Button>();
  if (platform::SceneObject* arrow = GetSceneObject()->Find("ArrowImage"))
    ArrowImage = arrow->GetComponent<platform::Image>();
  // With listenToStateChangedEvent off, the control neither follows the undo state nor starts as
  // inactive; it keeps the look it has.
  if (listenToStateChangedEvent && boardBus)
    boardBus->AddListener<BoardChannel::UndoButtonChangeState>(
        this, [this](BoardChannel::UndoButtonChangeState& e) { Apply(e.shouldBeActive); });
  EventBus::Instance().AddListener<GameChannel::BeforeStopGame>(this, [this](auto&) { Forget(); });
  clickEvent = MakeClick(&boardBus, &backButtonEnabledDuringTutorial);
  if (listenToStateChangedEvent) Apply(false);
}

void UndoTouchInput::Forget() {
  // Runs at the round's end and again in the destructor; the second run finds the action and bus
  // already empty and passes over them.
  clickEvent.reset();
  if (boardBus) boardBus->RemoveAllListeners(static_cast<ListenerOwner*>(this));
  EventBus::Instance().RemoveAllListeners(static_cast<ListenerOwner*>(this));
  boardBus.reset();
}

void UndoTouchInput::Apply(bool active) {
  // Unlike UndoButton, this control shows a state at once, even before the round starts.
  if (!backButtonEnabledDuringTutorial) return;
  if (button != nullptr) button->SetInteractable(active);
  if (ArrowImage != nullptr) ArrowImage->SetSprite(active ? undoActive : undoInactive);
}

void UndoTouchInput::OnPointerClick(platform::PointerEventData&) {
  // Pointer clicks arrive here without passing through the button, so the gate is checked inside
  // the action. Before attaching and after Forget there is no action, and the click is ignored.
  if (clickEvent) clickEvent->Trigger();
}

void UndoTouchInput::SetInteractable(bool isInteractable) {
  IUndoButton::SetInteractable(isInteractable);
  backButtonEnabledDuringTutorial = isInteractable;
  if (button != nullptr) button->SetInteractable(isInteractable);
}

}  // namespace Quenfold::UndoPowerUp
