/*
 * Puts a login or logout button into a modal's slot and swaps it as the social session changes.
 * The attacher asks the manager for the session, has the slot system build the matching button
 * from templates registered during static initialization, and wires the click in the attach
 * callback. A click starts the login or logout; the replacement button comes from the bus events
 * that follow, after a delay. Buttons go back to the pool through the recycler on the same object.
 * Once the modal detaches, the attacher places no more buttons.
 */
#include "account/facebook/facebook_buttons.h"

#include <exception>
#include <memory>
#include <vector>

#include "account/facebook/facebook_manager.h"
#include "account/facebook_channel.h"
#include "core/bus/event_bus.h"
#include "core/util/logger.h"
#include "economy/currency_texts.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/core/insertable.h"
#include "navigation/core/slot_channel.h"
#include "navigation/screens/screen_art.h"
#include "platform/scene/object_pool.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/templates.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace Quenfold {

namespace {

constexpr platform::Vector2 kButtonSize{320.0f, 96.0f};
constexpr platform::Color kSocialBlue = platform::Color::FromBytes(59, 89, 152);
constexpr platform::Color kLogoutGrey = platform::Color::FromBytes(110, 110, 118);
constexpr LocalizationKey kLogInKey = "ACCOUNT_LOG_IN";
constexpr LocalizationKey kLogOutKey = "ACCOUNT_LOG_OUT";

// HasInstance comes first because Instance() throws while no manager exists; without a manager the
// player counts as logged out.
bool LoggedInWithData() { return FacebookManager::HasInstance() && FacebookManager::Instance().isLoggedInAndHasData(); }

void RegisterButton(const char* resource, const char* slot, LocalizationKey key, const char* label, platform::Color color) {
  // The bundle asset and the template must share this path, for example
  // "MainMenuExtras/FacebookLogin", so that the asset leads to the builder below.
  const std::string path = std::string("MainMenuExtras/") + resource;
  RuntimeFeatureBundle::InBuild()->AddAsset("MainMenuExtras", "default", resource,
                                            std::make_shared<const platform::TemplateAsset>(path));
  // The builder outlives this call and keeps resource, slot and label as bare pointers, so callers
  // must pass string literals or other static text.
  platform::TemplateRegistry::Register(path, [resource, slot, key, label, color](platform::SceneObject* parent) {
    platform::SceneObject* made = platform::CreateUiObject(resource, parent);
    made->AddComponent<Insertable>(std::vector<std::string>{slot});
    platform::RectTransform::Of(made)->SetSizeDelta(kButtonSize);
    platform::Button* button = ScreenArt::MakeFocusButton("Button", made, kButtonSize, color, label);
    CurrencyTexts::SetLocalizedText(button->GetSceneObject()->Find("Label")->GetComponent<platform::Text>(), key, label);
    // Release() looks for IPoolRelease on this root object, not on its children, so the recycler
    // has to sit here.
    made->AddComponent<FacebookButtonRecycler>();
    return made;
  });
}

[[maybe_unused]] const bool facebookButtonsRegistered = (FacebookButtonModalAttacher::RegisterTemplates(), true);

}  // namespace

void FacebookButtonModalAttacher::RegisterTemplates() {
  RegisterButton("FacebookLogin", kLoginSlot, kLogInKey, "Log in", kSocialBlue);
  RegisterButton("FacebookLogout", kLogoutSlot, kLogOutKey, "Log out", kLogoutGrey);
}

void FacebookButtonModalAttacher::Start() {
  QFBehaviour::Start();
  if (attachButtonAtStart) AttachButton();
}

// The later of two alternative moments: with attachButtonAtStart false the button waits until the
// modal has finished animating in, and Start() attaches nothing.
void FacebookButtonModalAttacher::AtModalInAnimationFinished(Events::ModalChannel::AtModalInAnimationFinished&) {
  if (!attachButtonAtStart) AttachButton();
}

void FacebookButtonModalAttacher::AttachButton() {
  // The listeners are added on the first attach only, so a repeated call does not make each event
  // schedule its swap twice.
  if (!listening_) {
    listening_ = true;
    IEventBus& bus = EventBus::Instance();
    // The argument names the button to show, not the event: a login brings the logout button,
    // while a logout or failed login brings the login button.
    bus.AddListener<FacebookChannel::Login>(this, [this](auto&) { AttachLater(true); });
    bus.AddListener<FacebookChannel::Logout>(this, [this](auto&) { AttachLater(false); });
    bus.AddListener<FacebookChannel::LoginFailed>(this, [this](auto&) { AttachLater(false); });
  }
  if (LoggedInWithData()) {
    AttachLogoutButton();
  } else {
    AttachLoginButton();
  }
}

void FacebookButtonModalAttacher::AttachLater(bool isLogout) {
  // A newer event replaces the pending swap. With a login at 0 s and a logout at 0.5 s, just the
  // login button is attached, at 1.5 s.
  swap_.Kill();
  swap_ = DelayedCall(kSwapDelay, [this, isLogout] {
    if (closed) return;
    if (isLogout) {
      AttachLogoutButton();
    } else {
      AttachLoginButton();
    }
  });
}

void FacebookButtonModalAttacher::AttachLoginButton() { Attach(loginResourceSlug, kLoginSlot, false); }
void FacebookButtonModalAttacher::AttachLogoutButton() { Attach(logoutResourceSlug, kLogoutSlot, true); }

void FacebookButtonModalAttacher::Attach(const std::string& resourceSlug, const char* slot, bool isLogout) {
  if (closed) return;
  // One button at a time: a swap hands the other one back first.
  if (platform::SceneObject* old = activeButton.Get()) Release(old);
  // Emptied before the request, so a failed attach leaves no handle to the button just released.
  activeButton = nullptr;
  try {
    EventBus::Instance().Publish(SlotChannel::AttachPrefab(
        skinSlug, resourceSlug, slot,
        [this, isLogout](platform::SceneObject* made) {
          if (made == nullptr) {
            if (isLogout) Logger::Error("logoutGO is null after attach");
            return;
          }
          made->SetActive(true);
          activeButton = made;
          auto* button = made->GetComponentInChildren<platform::Button>(true);
          if (button == nullptr) return;
          platform::Handle<platform::SceneObject> object = made;
          // The click can come after the attacher or the button is gone, so both are held as
          // handles and looked up again at that time.
          button->OnClick().AddListener([self = platform::Handle<FacebookButtonModalAttacher>(this), object, isLogout] {
            FacebookButtonModalAttacher* attacher = self.Get();
            if (attacher == nullptr) return;
            if (isLogout) {
              attacher->LogoutClicked();
            } else {
              attacher->LoginClicked(object.Get());
            }
          });
        },
        GetSceneObject(), true));
  } catch (const std::exception& ex) {
    Logger::Exception(ex);
  }
}

void FacebookButtonModalAttacher::LoginClicked(platform::SceneObject* button) {
  EventBus::Instance().Publish(FacebookChannel::FacebookButtonPressed(false));
  try {
    FacebookManager::Instance().LoginFB();
  } catch (const std::exception& ex) {
    Logger::Exception(ex);
  }
  // The button goes back at once, whatever the login call did, so it cannot be pressed again while
  // the login runs.
  if (button != nullptr) Release(button);
  activeButton = nullptr;
}

void FacebookButtonModalAttacher::LogoutClicked() {
  EventBus::Instance().Publish(FacebookChannel::FacebookButtonPressed(true));
  // Remembered before Logout(), which publishes an event whose listeners may change activeButton.
  platform::SceneObject* button = activeButton.Get();
  if (button == nullptr) {
    Logger::Error("logoutGO is null after pressing it.");
    return;
  }
  try {
    FacebookManager::Instance().Logout();
  } catch (const std::exception& ex) {
    Logger::Exception(ex);
  }
  // Released only if it is still the active one; a button that took its place meanwhile is left
  // alone.
  if (activeButton.Get() == button) {
    Release(button);
    activeButton = nullptr;
  }
}

void FacebookButtonModalAttacher::Release(platform::SceneObject* button) {
  if (auto* pooled = button->GetComponent<IPoolRelease>()) {
    pooled->ReleaseObject();
  } else {
    Logger::Error("logoutGO missing IPoolRelease");
  }
}

// Hands the button back, then cancels the pending swap and the listeners, and sets closed so that
// a late call to Attach() does nothing.
void FacebookButtonModalAttacher::AtModalDetach(Events::ModalChannel::AtModalDetach&) {
  if (platform::SceneObject* button = activeButton.Get()) {
    if (auto* pooled = button->GetComponent<IPoolRelease>()) pooled->ReleaseObject();
  }
  activeButton = nullptr;
  swap_.Kill();
  EventBus::Instance().RemoveAllListeners(static_cast<ListenerOwner*>(this));
  listening_ = false;
  closed = true;
}

void FacebookButtonRecycler::Awake() {
  QFBehaviour::Awake();
  // A name set beforehand is kept; otherwise the object's name at this point is the one restored
  // on release.
  if (originalName.empty()) originalName = GetSceneObject()->Name();
}

void FacebookButtonRecycler::ReleaseObject() {
  try {
    // An object already being destroyed must not enter the pool, where it could be handed out
    // again.
    if (IsPendingDestroy()) return;
    if (button == nullptr) button = GetSceneObject()->GetComponentInChildren<platform::Button>(true);
    if (button == nullptr) return;
    button->SetInteractable(true);
    // Attach() adds a click listener on each use, so those of the last use must go or a reused
    // button would also call its former attacher.
    button->OnClick().RemoveAllListeners();
    GetSceneObject()->SetName(originalName);
    // Comes last, because after this the pool may give the object to someone else.
    platform::ObjectPool::Instance().Release(GetSceneObject());
  } catch (const std::exception& e) {
    Logger::Exception(e);
  }
}

}  // namespace Quenfold
