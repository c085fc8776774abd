/*
 * Runs the quit confirmation from its attach to its close. Init binds the buttons, subscribes to
 * the event bus and starts the in animation; the tournament manager's announcement then supplies
 * the type and round number that choose the question and fill the published messages. Continue,
 * Quit and navigation all meet in Hide, which acts once and starts the fade. The end of the fade
 * leads to HideFinishedRoutine, where resetStack and isInTree select the way the modal closes. A
 * round stop skips the fade and closes at once.
 */
#include "round/quit_screen/quit_screen_view_model.h"

#include <memory>

#include "core/base/game_object_helper.h"
#include "core/bus/announced_provider.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/quit_screen_channel.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "round/game/game_klondike_base.h"
#include "round/game_channel.h"
#include "round/quit_screen/quit_screen_modal.h"
#include "tournaments/base_tournament_manager.h"
#include "tournaments/itournament.h"
#include "ui/widgets/animation_helper.h"

namespace Quenfold {

namespace {

// A missing parent, child or component gives null, so a template without one of the parts still
// loads.
template <class T>
T* ChildComponent(platform::SceneObject* parent, const char* name) {
  platform::SceneObject* child = parent != nullptr ? parent->Find(name) : nullptr;
  return child != nullptr ? child->GetComponent<T>() : nullptr;
}

}  // namespace

void QuitScreenViewModel::Start() {
  QFBehaviour::Start();
  LoadComponents();
}

// The bus listeners capture a raw this, so they must be gone before the object is.
void QuitScreenViewModel::OnDestroy() { RemoveListeners(); }

void QuitScreenViewModel::LoadComponents() {
  // Start and Init both come here and either may be first; the flag makes the later call a no-op.
  if (componentsLoaded) return;
  componentsLoaded = true;
  platform::SceneObject* object = GetSceneObject();
  myModal = object->GetComponent<QuitScreenModal>();
  platform::SceneObject* ribbon = GameObjectHelper::FindChildRecursive(object, kRibbon);
  tournamentText = ChildComponent<platform::Text>(ribbon, kTournamentText);
  roundText = ChildComponent<platform::Text>(ribbon, kRoundText);
  continueButton = ChildComponent<platform::Button>(ribbon, kContinueButton);
  quitButton = ChildComponent<platform::Button>(ribbon, kQuitButton);
}

void QuitScreenViewModel::Init(bool inTree) {
  isInTree = inTree;
  LoadComponents();

  platform::Handle<QuitScreenViewModel> self(this);
  auto bind = [&self](platform::Button* button, void (QuitScreenViewModel::*action)()) {
    if (button == nullptr) return;
    // Clearing first leaves one action on each button even when it is bound again.
    button->OnClick().RemoveAllListeners();
    button->OnClick().AddListener([self, action] {
      if (QuitScreenViewModel* live = self.Get()) (live->*action)();
    });
  };
  bind(continueButton.Get(), &QuitScreenViewModel::Continue);
  bind(quitButton.Get(), &QuitScreenViewModel::Quit);

  IEventBus& bus = EventBus::Instance();
  // The sticky announcement answers at once when the manager is there, else when it comes.
  bus.AddListener<StickyChannel::ProviderRequestAsync<BaseTournamentManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<BaseTournamentManager>& e) { AtTournamentManager(e.Instance()); });
  bus.AddListener<StickyChannel::ProviderRequestAsync<GameKlondikeBase>>(
      this, [this](StickyChannel::ProviderRequestAsync<GameKlondikeBase>& e) { gameManager = e.Instance(); });
  bus.AddListener<GameChannel::StartGame>(this, [this](GameChannel::StartGame&) {
    if (isInTree) Hide();
  });
  // The round's end opens its own screens in the frame of its stop; the confirmation leaves at
  // once, while it is still the top screen, or it would stay over them.
  bus.AddListener<GameChannel::StopGame>(this, [this](GameChannel::StopGame&) {
    // Listeners go first, so messages sent while the modal closes no longer reach this view model.
    RemoveListeners();
    if (myModal != nullptr) myModal->FinishAtOnce();
  });
  bus.AddListener<NavigationChannel::Open>(this, [this](NavigationChannel::Open&) { Hide(); });
  bus.AddListener<NavigationChannel::Close>(this, [this](NavigationChannel::Close&) { Hide(); });

  AnimationHelper::StartAllAnimationsInChildren(GetSceneObject(), kInAnimation);
}

void QuitScreenViewModel::AtTournamentManager(BaseTournamentManager* manager) {
  // Once the player has chosen, the confirmation is no longer shown.
  if (manager == nullptr || tournamentKnown || alreadyFinished) return;
  ITournament* tournament = manager->tournamentModel;
  // The classic manager plays its practice game outside a tournament; another manager (the Orlun
  // one) is asked only for its running tournament.
  if (tournament == nullptr) tournament = manager->GetPracticeGameModel();
  if (tournament == nullptr) return;
  tournamentKnown = true;
  tournamentType = tournament->GetTournamentType();
  roundNumber = tournament->GetRoundNumber();
  SetText();
  EventBus::Instance().Publish(QuitScreenChannel::QuitScreenOpened(tournamentType, roundNumber, isInTree));
}

void QuitScreenViewModel::SetText() {
  // Exactly one question is left active: the practice text for Practice, the tournament text for
  // every other type.
  const bool practice = tournamentType == TournamentType::Practice;
  if (platform::Text* text = roundText.Get()) text->GetSceneObject()->SetActive(practice);
  if (platform::Text* text = tournamentText.Get()) text->GetSceneObject()->SetActive(!practice);
}

// QuitScreenClosed is published only here; navigation that hides the screen calls Hide directly
// and sends no such message.
void QuitScreenViewModel::Continue() {
  if (alreadyFinished) return;
  EventBus::Instance().Publish(QuitScreenChannel::QuitScreenClosed(tournamentType, roundNumber, isInTree));
  Hide();
}

void QuitScreenViewModel::Quit() {
  if (alreadyFinished) return;
  IEventBus& bus = EventBus::Instance();
  bus.Publish(QuitScreenChannel::Quit(tournamentType, roundNumber, isInTree));
  // Must be set before the fade can end, because HideFinishedRoutine reads it to tell a quit from
  // a continue.
  resetStack = true;
  if (isInTree) {
    if (auto* manager = AnnouncedProvider<BaseTournamentManager>(bus)) manager->EndTournament(false, true);
  }
  // Comes before the forfeit so that alreadyFinished is set and the buttons are disabled by the
  // time the round begins to stop.
  Hide();
  // The forfeit ends the round, and its stop closes this modal.
  if (!isInTree) {
    if (GameKlondikeBase* game = gameManager.Get()) game->UserForfeit();
  }
}

void QuitScreenViewModel::Hide() {
  if (alreadyFinished) return;
  // Set before anything else, so the first call wins: navigation that follows a click neither
  // restarts the fade nor lets Continue or Quit act again.
  alreadyFinished = true;
  platform::SceneObject* object = GetSceneObject();
  AnimationHelper::StartAllAnimationsInChildren(object, kOutAnimation);
  for (platform::Button* button : object->GetComponentsInChildren<platform::Button>(true)) button->SetInteractable(false);
}

void QuitScreenViewModel::HideFinished() { StartRoutine(HideFinishedRoutine()); }

platform::Routine QuitScreenViewModel::HideFinishedRoutine() {
  // Waiting a frame lets the animation's completion callback return before the modal is taken
  // down.
  co_await platform::NextFrame();
  // After Continue or navigation, resetStack is false and the modal finishes itself. After Quit in
  // the tree the whole navigation stack is reset; after Quit in a round nothing is done here, as
  // the StopGame listener closes the modal.
  if (!resetStack) {
    RemoveListeners();
    if (myModal != nullptr) myModal->Finish();
  } else if (isInTree) {
    EventBus::Instance().Publish(NavigationChannel::ResetStack());
  }
  // A round given up closes this modal with its stop.
}

void QuitScreenViewModel::RemoveListeners() { EventBus::Instance().RemoveAllListeners(this); }

}  // namespace Quenfold
