#pragma once

#include <string>

#include "core/base/qf_behaviour.h"
#include "navigation/core/imodal_event_listener.h"
#include "platform/scene/handle.h"
#include "platform/tween/tween.h"
#include "ui/i_pool_release.h"

namespace platform {
class Button;
class SceneObject;
}  // namespace platform

namespace Quenfold {

// Put on a modal's template: the login or the logout button goes into the modal's slot
// "facebook_button_login" or "facebook_button_logout", whichever fits the session, and swaps one
// second after a login, logout or failed login.
class FacebookButtonModalAttacher : public QFBehaviour, public Modals::IModalEventListener {
 public:
  static constexpr const char* kLoginSlot = "facebook_button_login";
  static constexpr const char* kLogoutSlot = "facebook_button_logout";
  static constexpr float kSwapDelay = 1.0f;

  void AtModalInAnimationFinished(Events::ModalChannel::AtModalInAnimationFinished& e) override;
  void AtModalDetach(Events::ModalChannel::AtModalDetach& e) override;

  // The two buttons' templates, "MainMenuExtras/FacebookLogin" and "MainMenuExtras/FacebookLogout".
  static void RegisterTemplates();

  bool attachButtonAtStart = true;
  std::string skinSlug = "MainMenuExtras";
  std::string loginResourceSlug = "FacebookLogin";
  std::string logoutResourceSlug = "FacebookLogout";
  platform::Handle<platform::SceneObject> activeButton;
  bool closed = false;

 protected:
  void Start() override;

 private:
  void AttachButton();
  void AttachLoginButton();
  void AttachLogoutButton();
  void Attach(const std::string& resourceSlug, const char* slot, bool isLogout);
  void AttachLater(bool isLogout);
  void LoginClicked(platform::SceneObject* button);
  void LogoutClicked();
  static void Release(platform::SceneObject* button);

  bool listening_ = false;
  platform::Tween swap_;
};

// On the buttons' templates: hands a button back to the pool clean, interactable and under the
// name it was made with.
class FacebookButtonRecycler : public QFBehaviour, public IPoolRelease {
 public:
  void ReleaseObject() override;

  platform::Button* button = nullptr;  // found among the children on first need
  std::string originalName;

 protected:
  void Awake() override;
};

}  // namespace Quenfold
