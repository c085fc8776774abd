#pragma once

#include <memory>

#include "core/base/qf_behaviour.h"
#include "navigation/core/imodal_event_listener.h"
#include "platform/scene/handle.h"

namespace platform {
class Button;
}

namespace Quenfold {
class QuestManager;
class QuestQFModule;
class ThrottleCallback;
namespace Modals {
class ModalViewModel;
}
}  // namespace Quenfold

namespace Quenfold::RAVazuruzud {

// The main menu's content: play, leaderboard and quests, and the extras, more-games and settings
// buttons it asks the slot manager to insert. Its buttons wake once the menu has come in.
class MainMenuViewModel : public QFBehaviour, public Modals::IModalEventListener {
 public:
  static constexpr const char* kFeatureSlug = "MainMenuExtras";
  static constexpr const char* kExtrasResource = "ExtrasBtn";
  static constexpr const char* kExtrasSlot = "extras_button";
  static constexpr const char* kQuestsResource = "QuestsV2Btn";
  static constexpr const char* kQuestsSlot = "quests_button";
  static constexpr const char* kSettingsResource = "SettingsButton";
  static constexpr const char* kSettingsSlot = "slot_settings_button";
  static constexpr const char* kMoreGamesFeature = "XpromoModalsAndBanners";
  static constexpr const char* kMoreGamesResource = "MoreGamesButton";
  static constexpr const char* kMoreGamesSlot = "slot_crosspromo_moregames_button";
  static constexpr const char* kPlayPath = "Panel/play";
  static constexpr const char* kLeaderboardPath = "Panel/leaderboard";

  MainMenuViewModel();
  ~MainMenuViewModel() override;

  void AtModalAttach(Events::ModalChannel::AtModalAttach& e) override;
  void AtModalShow(Events::ModalChannel::AtModalShow& e) override;
  void AtModalClickClose(Events::ModalChannel::AtModalTouchClose& e) override;
  void AtModalDetach(Events::ModalChannel::AtModalDetach& e) override;
  void AtModalInAnimationFinished(Events::ModalChannel::AtModalInAnimationFinished& e) override;

  void AtPlayButtonClick();
  void AtLeaderboardButtonClick();
  void AtQuestsV2ButtonClick();
  void AnimFinished();

  bool attachMoreGamesButton = true;
  bool attachSettingsButton = false;
  platform::Handle<platform::Button> extrasButton;
  platform::Handle<platform::Button> playButton;
  platform::Handle<platform::Button> leaderboardButton;
  QuestQFModule* questsV2Module = nullptr;
  QuestManager* questV2Manager = nullptr;
  platform::Handle<Modals::ModalViewModel> myModalView;
  platform::Handle<platform::SceneObject> playGO;
  std::unique_ptr<ThrottleCallback> questBtn;

 private:
  void AtQuestManager(QuestManager* manager);
};

// A reduced main menu with one play action.
class BasicMainMenuViewModel : public QFBehaviour, public Modals::IModalEventListener {
 public:
  BasicMainMenuViewModel();
  ~BasicMainMenuViewModel() override;

  void AtModalAttach(Events::ModalChannel::AtModalAttach& e) override;
  // Called by the template's play button.
  void PlayButtonClicked();
  void Finish();

  platform::Handle<Modals::ModalViewModel> myModalView;
  std::unique_ptr<ThrottleCallback> playCallback;
};

}  // namespace Quenfold::RAVazuruzud

namespace Quenfold {

// A menu-bar content that reacts to none of its modal's messages.
class MenuBarModal : public QFBehaviour, public Modals::IModalEventListener {};

}  // namespace Quenfold
