/*
 * Drives the auto-win button from two buses: the master bus brings round start and end, the
 * board's bus the face-down check and card arrivals. AttachToBoard must run before the round
 * starts, because the board listeners are added by AtStartGame. Two paths lead to
 * BoardChannel::AutoWin: a tap goes through the throttle to Trigger, while toggle mode goes
 * through StartAutoWin. The board bus is held weakly, so the steps that need it are skipped once
 * it is gone.
 */
#include "classic_board/auto_end/auto_win_button.h"

#include <exception>
#include <string>

#include "board/aids/auto_win_button_qf_module.h"
#include "board/model/board_channel.h"
#include "board/model/board_channel_classic.h"
#include "classic_board/solitaire_board_model.h"
#include "core/bus/event_bus.h"
#include "core/time/throttle_callback.h"
#include "core/util/logger.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "round/game_channel.h"
#include "round/iround_player.h"
#include "ui/widgets/user_profile_settings.h"

namespace Quenfold {

AutoWinButton::AutoWinButton() = default;
AutoWinButton::~AutoWinButton() = default;

void AutoWinButton::AttachToBoard(std::shared_ptr<IEventBus> bus) {
  module = GetQFModule<AutoWinButtonQFModule>();
  boardBus = bus;
  autoWinRunning = false;
  eventTrigger = std::make_unique<ThrottleCallback>([this] { Trigger(); }, kTriggerName);
  eventTrigger->throttleTime = kThrottleTime;
  ShowButton(false);
  IEventBus& master = EventBus::Instance();
  master.AddListener<GameChannel::StartGame>(this, [this](GameChannel::StartGame& e) { AtStartGame(e.players); });
  master.AddListener<GameChannel::BeforeStopGame>(this, [this](auto&) { AtRoundEnd("before stop game"); });
  master.AddListener<GameChannel::TheGameHasFinished>(this, [this](auto&) { AtRoundEnd("game finish"); });
  button = GetSceneObject()->Find(kBackgroundName);
  message = GetSceneObject()->Find(kUserMessageName);
  if (platform::SceneObject* text = message.Get()) text->SetActive(false);
}

// Tests the module for null first; without one, toggle mode counts as off.
bool AutoWinButton::HasAutoWinToggleSetting() const {
  return module != nullptr && module->enabled.AsBool() && module->has_auto_win_toggle_setting.AsBool();
}

void AutoWinButton::AtStartGame(const std::vector<IRoundPlayer*>& players) {
  std::shared_ptr<IEventBus> bus = boardBus.lock();
  if (!bus) return;
  bus->AddListener<BoardChannel::CheckFaceDownCards>(
      this, [this](BoardChannel::CheckFaceDownCards& e) { AtCheckFaceDownCards(e.hasFaceDownCards); });
  if (!HasAutoWinToggleSetting()) return;
  for (IRoundPlayer* player : players) {
    if (player == nullptr || !player->IsLocalPlayer() || player->ClassicBoard() == nullptr) continue;
    // With nothing blocked at the start, an arrival may start auto-win without waiting for a
    // face-down check.
    if (player->ClassicBoard()->GetBlockedCardsCount() == 0) listenToCardSentEvent = true;
  }
  bus->AddListener<BoardChannel::AfterCardsReachedDestination>(this, [this](auto&) { AtCardsArrived(); });
}

void AutoWinButton::AtCheckFaceDownCards(bool hasFaceDownCards) {
  ShowButton(!hasFaceDownCards);
  if (!HasAutoWinToggleSetting()) return;
  if (hasFaceDownCards) {
    listenToCardSentEvent = false;
  } else if (RAVazuruzud::UserProfileSettings::AutoWinSetting()) {
    StartAutoWin();
  } else {
    // The setting is off now; keeping the flag up lets a later arrival start auto-win if the
    // player has switched it on meanwhile.
    listenToCardSentEvent = true;
    ShowButton(false);
  }
}

void AutoWinButton::AtCardsArrived() {
  if (!listenToCardSentEvent || !RAVazuruzud::UserProfileSettings::AutoWinSetting()) return;
  ShowButton(true);
  StartAutoWin();
}

void AutoWinButton::OnPointerClick(platform::PointerEventData& /*eventData*/) {
  if (!autoWinRunning && eventTrigger) eventTrigger->Trigger();
}

void AutoWinButton::Trigger() {
  if (std::shared_ptr<IEventBus> bus = boardBus.lock()) bus->Publish(BoardChannel::AutoWin(false));
  // A tap leaves nothing on screen to hide later, so the round listeners go as well.
  RemoveListeners();
  ShowButton(false);
}

void AutoWinButton::StartAutoWin() {
  if (autoWinRunning) return;
  // Set before publishing, so a handler that leads back here finds the run started and no second
  // AutoWin goes out.
  autoWinRunning = true;
  if (std::shared_ptr<IEventBus> bus = boardBus.lock()) bus->Publish(BoardChannel::AutoWin(false));
  // The round listeners stay, so that AtRoundEnd can still hide the message.
  RemoveBoardListeners();
  if (auto* control = GetSceneObject()->GetComponent<platform::Button>()) control->SetInteractable(false);
  if (platform::SceneObject* background = button.Get()) background->SetActive(false);
  if (platform::SceneObject* text = message.Get()) text->SetActive(true);
}

// Whichever round-end event comes first removes the listeners for both. An exception is logged
// here with the event's name instead of travelling on into the bus.
void AutoWinButton::AtRoundEnd(const char* what) {
  try {
    RemoveListeners();
    ShowButton(false);
  } catch (const std::exception& ex) {
    Logger::Error(std::string("Error removing listeners on AutoWinButton at ") + what + " : " + ex.what());
  }
}

void AutoWinButton::ShowButton(bool shown) { GetSceneObject()->SetActive(shown); }

void AutoWinButton::RemoveBoardListeners() {
  if (std::shared_ptr<IEventBus> bus = boardBus.lock()) bus->RemoveAllListeners(static_cast<ListenerOwner*>(this));
}

void AutoWinButton::RemoveListeners() {
  RemoveBoardListeners();
  EventBus::Instance().RemoveAllListeners(static_cast<ListenerOwner*>(this));
}

void AutoWinButton::OnDestroy() {
  RemoveBoardListeners();
  QFBehaviour::OnDestroy();
}

}  // namespace Quenfold
