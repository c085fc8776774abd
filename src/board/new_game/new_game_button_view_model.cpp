/*
 * Keeps the button container hidden until the board's bus reports EnableNewGameButton, and turns a
 * tap into a stuck mark on the round data. Init does the wiring and may run again; ReleaseObject
 * undoes it, after which OnClick does nothing until the next Init.
 */
#include "board/new_game/new_game_button_view_model.h"

#include "board/model/board_channel.h"
#include "board/model/board_component_interfaces.h"
#include "board/model/solitaire_board_managers.h"
#include "board/model/solitaire_board_model.h"
#include "core/bus/event_bus.h"
#include "core/time/throttle_callback.h"
#include "platform/scene/scene_object.h"

namespace Quenfold::BoardV2 {

NewGameButtonViewModel::NewGameButtonViewModel() = default;

NewGameButtonViewModel::~NewGameButtonViewModel() { RemoveListeners(); }

void NewGameButtonViewModel::Init(SolitaireBoardModel* board) {
  myBoard = board;
  Show(false);
  throttleClick = std::make_unique<ThrottleCallback>([this] { ClickAction(); }, "NewGameButton");
  // Drops the registration made by an earlier Init while boardBus_ still points at that bus.
  RemoveListeners();
  if (board == nullptr || !board->myBus) return;
  boardBus_ = board->myBus;
  board->myBus->AddListener<BoardChannel::EnableNewGameButton>(
      this, [this](BoardChannel::EnableNewGameButton& e) { Show(e.enabled); });
}

void NewGameButtonViewModel::OnClick() {
  if (throttleClick) throttleClick->Trigger();
}

void NewGameButtonViewModel::ClickAction() {
  if (myBoard != nullptr && myBoard->managers) {
    if (auto* data = myBoard->managers->GetComponent<IPlayerRoundData>()) data->SetIsStuck(true);
  }
  // The button goes away even when there was no round data to mark.
  Show(false);
}

void NewGameButtonViewModel::Show(bool shown) {
  if (platform::SceneObject* container = buttonContainer.Get()) container->SetActive(shown);
}

void NewGameButtonViewModel::ReleaseObject() {
  throttleClick.reset();
  RemoveListeners();
}

void NewGameButtonViewModel::RemoveListeners() {
  if (auto bus = boardBus_.lock()) bus->RemoveAllListeners(this);
  boardBus_.reset();
  EventBus::Instance().RemoveAllListeners(this);
}

}  // namespace Quenfold::BoardV2
