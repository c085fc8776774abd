/*
 * Runs the round start ribbon from attach to detach and fills its texts and avatars. Attaching
 * finds the view and hands it the tournament manager; after that, modal events and animation
 * callbacks take turns moving the ribbon through its in, countdown and out animations. The flag
 * hadEnterAnimation picks between two orders: with an enter event the countdown starts on show,
 * without one it starts when the in-animation ends. The end of the countdown and the end of the
 * round both close the modal through Finished321.
 */
#include "round/screens/game_start_modal.h"

#include <exception>
#include <memory>
#include <string>

#include "core/bus/announced_provider.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/util/logger.h"
#include "navigation/core/modal_view_model.h"
#include "navigation/core/node.h"
#include "navigation/core/node_transition_common_element.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/text.h"
#include "round/game_channel.h"
#include "round/levels/single_player_helper_qf_module.h"
#include "round/players/player.h"
#include "round/screens/round_screen_avatars.h"
#include "services/localization/localized_string.h"
#include "tournaments/itournament.h"
#include "tournaments/manager/tournament_manager.h"
#include "tournaments/manager/online_users_manager.h"
#include "tournaments/manager/online_users_qf_module.h"
#include "tournaments/manager/player_match.h"
#include "tournaments/tournament_channel.h"
#include "ui/avatars/avatar_view.h"
#include "ui/widgets/animation_helper.h"
#include "ui/widgets/ui_text_extension.h"

namespace Quenfold {

// --- The view ---

void GameStartViewModel::Init(TournamentManager* tManager) {
  tournamentManager = tManager;
  // A tournament model takes precedence over a practice one; with neither, the title keeps the
  // text it has. In round 2 the localized string gets "2" as its round_number.
  if (tManager != nullptr && tManager->tournamentModel != nullptr) {
    if (platform::Text* title = ribbonTitle.Get()) {
      const std::string round = std::to_string(tManager->tournamentModel->GetRoundNumber());
      UITextExtension::SetLocalizedText(title,
                                        LocalizedString::Get("GAME_START_ROUND", LocalizationDictionary{{"round_number", round}}));
    }
  } else if (tManager != nullptr && tManager->GetPracticeGameModel() != nullptr) {
    UITextExtension::SetLocalizedText(ribbonTitle.Get(), LocalizedString::Get("PRACTICE_START_RIBBON"));
  }
  // The online count is an extra: an exception while setting it up is logged and the ribbon still
  // opens.
  try {
    SetUpOnlineUsers();
  } catch (const std::exception& error) {
    Logger::Exception(error);
  }
}

void GameStartViewModel::SetUpOnlineUsers() {
  platform::SceneObject* online = GetSceneObject()->Find(kOnlineUsersPath);
  onlineUsersGO = online;
  platform::SceneObject* count = online ? online->Find(kOnlineUsersCountName) : nullptr;
  onlineUsersText = count ? count->GetComponent<platform::Text>() : nullptr;
  onlineUsersManager = AnnouncedProvider<OnlineUsersManager>();
  // The handles and the manager are stored before this check, so without the object the label
  // handle is empty and SetOnlineUsersView logs an error instead of writing.
  if (online == nullptr) {
    Logger::Warn("GameStartViewModel - the start ribbon template has no OnlineUsers object");
    return;
  }
  OnlineUsersQFModule* module = nullptr;
  TryGetQFModule(module);
  // The count shows only when there is a manager to ask and the module is present and enabled;
  // otherwise the whole object is hidden, not just its number.
  if (onlineUsersManager == nullptr || module == nullptr || !module->enabled.AsBool()) {
    online->SetActive(false);
    return;
  }
  online->SetActive(true);
  SetOnlineUsersView(onlineUsersManager->GetOnlineUsers());
}

void GameStartViewModel::SetOnlineUsersView(int currentOnlineUsers) {
  platform::Text* label = onlineUsersText.Get();
  if (label == nullptr) {
    Logger::Error(kNoOnlineUsersLabelMessage);
    return;
  }
  label->SetText(std::to_string(currentOnlineUsers));
}

// Takes the match from the tournament model, or from the practice model when there is none. Needs
// Init to have stored the manager first; without a match it logs an error and leaves both
// placeholders as they are.
void GameStartViewModel::InitAvatars() {
  std::shared_ptr<PlayerMatch> match;
  if (tournamentManager != nullptr && tournamentManager->tournamentModel != nullptr) {
    match = tournamentManager->tournamentModel->GetCurrentUserMatch();
  } else if (tournamentManager != nullptr && tournamentManager->GetPracticeGameModel() != nullptr) {
    match = tournamentManager->GetPracticeGameModel()->GetCurrentUserMatch();
  }
  if (match == nullptr) {
    Logger::Error(kNoMatchMessage);
    return;
  }
  IRoundPlayer* user = match->GetLocalPlayer();
  // The local player may sit in either seat, so the opponent is found by comparison: if player 1
  // is the user it is player 2, otherwise player 1.
  IRoundPlayer* opponent = match->GetPlayer1() == user ? match->GetPlayer2() : match->GetPlayer1();
  RoundScreenAvatars::Place(AsPlayer(user), userAvatarPlaceholder.Get(), true);
  RoundScreenAvatars::Place(AsPlayer(opponent), opponentAvatarPlaceholder.Get(), true);
}

// --- The modal ---

void GameStartModal::AtModalAttach(Events::ModalChannel::AtModalAttach& e) {
  myModalView = e.modalViewModel;
  if (!eventBus) eventBus = &EventBus::Instance();
  viewModel = GetSceneObject()->GetComponentInChildren<GameStartViewModel>(true);
  if (viewModel != nullptr) {
    eventBus->AddListener<StickyChannel::ProviderRequestAsync<BaseTournamentManager>>(
        this, [this](StickyChannel::ProviderRequestAsync<BaseTournamentManager>& announced) {
          // A manager of another kind leaves the pointer null, which Init accepts.
          tournamentManager = dynamic_cast<TournamentManager*>(announced.Instance());
        });
    // Comes after the listener is added, so that a manager stored by then reaches the view.
    viewModel->Init(tournamentManager);
  }
  eventBus->AddListener<GameChannel::TheGameHasFinished>(this, [this](GameChannel::TheGameHasFinished&) { Finished321(); });
}

void GameStartModal::AtModalEnter(Events::ModalChannel::AtModalEnter&) {
  // Must be set before the show event and the end of the in-animation, which both branch on it.
  hadEnterAnimation = true;
  StartAnimations(kInAnimation);
  PlayInSound();
}

void GameStartModal::AtModalShow(Events::ModalChannel::AtModalShow&) {
  // After an enter event the in-animation has already been started, so only the countdown is left
  // to start. Without one, this event does the work of entering: it places the avatars, then
  // starts the in-animation and its sound.
  if (hadEnterAnimation) {
    StartCountdown();
  } else {
    if (viewModel != nullptr) viewModel->InitAvatars();
    StartAnimations(kInAnimation);
    PlayInSound();
  }
  EventBus::Instance().Publish(GameChannel::StartRibbonPlay());
}

void GameStartModal::AtModalExit(Events::ModalChannel::AtModalExit&) {
  StartAnimations(kOutAnimation);
  PlayOutSound();
}

void GameStartModal::AtModalDetach(Events::ModalChannel::AtModalDetach&) {
  // Avatars carried over by a transition go back to the pool like the ribbon's own, without the
  // marker that would let the next transition carry them again.
  for (auto* avatar : GetSceneObject()->GetComponentsInChildren<RAVazuruzud::AvatarView>(true)) {
    for (auto* marker : avatar->GetSceneObject()->GetComponents<Navigation::NodeTransitionCommonElement>()) {
      marker->commonId.clear();
      marker->SetEnabled(false);
    }
  }
  RoundScreenAvatars::ReleaseAll(GetSceneObject());
  EventBus::Instance().Publish(TournamentChannel::GameStartModalAnimationExited());
}

// Without an enter event this starts the countdown that AtModalShow held back. With one, the
// countdown belongs to AtModalShow, and here the navigation node is only told that entering is
// over.
void GameStartModal::InAnimationsFinished() {
  if (!hadEnterAnimation) {
    StartCountdown();
    return;
  }
  Modals::ModalViewModel* view = myModalView.Get();
  if (Navigation::Node* node = view ? view->node() : nullptr) node->AfterEnterAnimationFinished();
}

// Reached from the template's animation or from the end of the round. The listeners go first, so a
// round that ends after the countdown does not call this again.
void GameStartModal::Finished321() {
  EventBus::Instance().RemoveAllListeners(this);
  if (Modals::ModalViewModel* view = myModalView.Get()) view->Finish();
}

void GameStartModal::OutAnimationsFinished() {
  // Repeated here because the modal can also exit without passing through Finished321.
  EventBus::Instance().RemoveAllListeners(this);
  Modals::ModalViewModel* view = myModalView.Get();
  if (Navigation::Node* node = view ? view->node() : nullptr) node->AfterExitAnimationFinished();
}

void GameStartModal::PlayInSound() { EventBus::Instance().Publish(TournamentChannel::GameStartModalAnimationInStarted()); }

void GameStartModal::PlayOutSound() {
  EventBus::Instance().Publish(TournamentChannel::GameStartModalAnimationOutStarted());
}

void GameStartModal::StartCountdown() {
  // The flag, not the pointer, records the lookup, since null is a valid outcome and would
  // otherwise cause a new search each time. Whether the module is enabled is still read at each
  // countdown.
  if (!helperLookedUp_) {
    helperLookedUp_ = true;
    TryGetQFModule(aiHelperQFModule);
  }
  const bool helperOn = aiHelperQFModule != nullptr && aiHelperQFModule->enabled.AsBool();
  StartAnimations(helperOn ? kShortCountdownAnimation : kCountdownAnimation);
}

void GameStartModal::StartAnimations(const char* id) { AnimationHelper::StartAllAnimationsInChildren(GetSceneObject(), id); }

}  // namespace Quenfold
