#pragma once

#include "core/base/qf_behaviour.h"
#include "navigation/core/imodal_event_listener.h"
#include "platform/scene/handle.h"

namespace platform {
class SceneObject;
class Text;
}  // namespace platform

namespace Quenfold {

class OnlineUsersManager;
class SinglePlayerHelperQFModule;
class TournamentManager;
namespace Modals {
class ModalViewModel;
}

// Fills the round start ribbon: the round's title, the players online and the two avatars.
class GameStartViewModel : public QFBehaviour {
 public:
  static constexpr const char* kOnlineUsersPath = "StartRibbonElements/OnlineUsers";
  static constexpr const char* kOnlineUsersCountName = "OnlineUsersCountText";
  static constexpr const char* kNoOnlineUsersLabelMessage = "GameStartViewModel - OnlineUsersText in StartRibbon is null";
  static constexpr const char* kNoMatchMessage = "GameStartViewModel - no match available in current tournament model";

  void Init(TournamentManager* tManager);
  void InitAvatars();
  void SetOnlineUsersView(int currentOnlineUsers);

  platform::Handle<platform::SceneObject> userAvatarPlaceholder;
  platform::Handle<platform::SceneObject> opponentAvatarPlaceholder;
  platform::Handle<platform::Text> ribbonTitle;
  platform::Handle<platform::SceneObject> onlineUsersGO;
  platform::Handle<platform::Text> onlineUsersText;
  OnlineUsersManager* onlineUsersManager = nullptr;
  TournamentManager* tournamentManager = nullptr;

 private:
  void SetUpOnlineUsers();
};

// The round start ribbon's modal behaviour: drives the phases in, countdown and out, with or
// without an enter animation of its own, and lets the avatars go when it is detached. The player
// cannot close it; a round that ends meanwhile closes it.
class GameStartModal : public QFBehaviour, public Modals::IModalEventListener {
 public:
  static constexpr const char* kInAnimation = "IN";
  static constexpr const char* kOutAnimation = "OUT";
  static constexpr const char* kCountdownAnimation = "PLAY";
  static constexpr const char* kShortCountdownAnimation = "PLAY_SHORT";

  void AtModalAttach(Events::ModalChannel::AtModalAttach& e) override;
  void AtModalEnter(Events::ModalChannel::AtModalEnter& e) override;
  void AtModalShow(Events::ModalChannel::AtModalShow& e) override;
  void AtModalExit(Events::ModalChannel::AtModalExit& e) override;
  void AtModalDetach(Events::ModalChannel::AtModalDetach& e) override;

  // Called by the template's animations.
  void InAnimationsFinished();
  void Finished321();
  void OutAnimationsFinished();
  void PlayInSound();
  void PlayOutSound();

  platform::Handle<Modals::ModalViewModel> myModalView;
  GameStartViewModel* viewModel = nullptr;
  bool hadEnterAnimation = false;
  SinglePlayerHelperQFModule* aiHelperQFModule = nullptr;
  TournamentManager* tournamentManager = nullptr;

 private:
  void StartCountdown();
  void StartAnimations(const char* id);

  bool helperLookedUp_ = false;
};

}  // namespace Quenfold
