#pragma once

#include <memory>

#include "core/base/qf_behaviour.h"
#include "navigation/core/imodal_event_listener.h"
#include "platform/scene/handle.h"

namespace platform {
class Button;
class SceneObject;
}  // namespace platform

namespace Quenfold {

class ExtendedMenuViewModel;
class IFtueStorage;
class ThrottleCallback;
namespace Modals {
class ModalViewModel;
}

// The extended menu's modal: closes on a non-local identity switch and when an event action asks
// it to, and opens the magic shop after its exit when a sale event closed it.
class ExtendedMenuModal : public QFBehaviour, public Modals::IModalEventListener {
 public:
  void AtModalAttach(Events::ModalChannel::AtModalAttach& e) override;
  void AtModalClickClose(Events::ModalChannel::AtModalTouchClose& e) override;
  void AtModalDetach(Events::ModalChannel::AtModalDetach& e) override;
  void AtModalOutAnimationFinished(Events::ModalChannel::AtModalOutAnimationFinished& e) override;
  void Finish();

  platform::Handle<ExtendedMenuViewModel> menuViewModel;
  platform::Handle<Modals::ModalViewModel> viewModel;
  bool closedFromSaleEvent = false;
};

// The menu's entries: leaderboard, statistics, tutorial, feedback, settings and the collection.
class ExtendedMenuViewModel : public QFBehaviour {
 public:
  ExtendedMenuViewModel();
  ~ExtendedMenuViewModel() override;

  void Init(ExtendedMenuModal* modal);
  void RemoveListeners();
  void OnInputBlockerClicked();

  platform::Handle<platform::SceneObject> inputBlockerWithLoading;
  platform::Handle<platform::SceneObject> inputBlocker;
  platform::Handle<platform::Button> leaderboardButton;
  platform::Handle<platform::Button> myStatsButton;
  platform::Handle<platform::Button> ftueButton;
  platform::Handle<platform::Button> sendUsFeedbackButton;
  platform::Handle<platform::Button> settingsButton;
  platform::Handle<ExtendedMenuModal> menuModal;
  std::unique_ptr<ThrottleCallback> ldbBtnClick;
  std::unique_ptr<ThrottleCallback> myStatsBtnClick;
  std::unique_ptr<ThrottleCallback> ftueBtnClick;
  std::unique_ptr<ThrottleCallback> sendUsFeedbackBtnClick;
  std::unique_ptr<ThrottleCallback> settingsBtnClick;

 private:
  void WireButtons();
  void AttachCollectionButton();
};

// The menu's way into the achievements collection; it ends the achievements tutorial.
class CollectionModalButton : public QFBehaviour {
 public:
  static constexpr const char* kAchievementsFlow = "achievements";

  CollectionModalButton();
  ~CollectionModalButton() override;

  void Init();
  void PlayAnimation(bool withDelay);

  IFtueStorage* ftueStorage = nullptr;
  std::unique_ptr<ThrottleCallback> achBtnClick;
  bool achievementsButtonAnimationPlaying = false;
};

}  // namespace Quenfold
