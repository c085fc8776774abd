#include "account/facebook/facebook_session_expired.h"

#include <exception>
#include <vector>

#include "account/facebook/facebook_buttons.h"
#include "account/facebook/facebook_manager.h"
#include "account/facebook/facebook_qf_module.h"
#include "account/facebook_channel.h"
#include "account/facebook_session_expired_manager.h"
#include "core/bus/event_bus.h"
#include "core/util/logger.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/core/insertable.h"
#include "navigation/core/modal_view_model.h"
#include "navigation/core/node_factory.h"
#include "navigation/core/slot_channel.h"
#include "navigation/screens/screen_art.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace Quenfold {

namespace {

using platform::SceneObject;

const Navigation::NodeRegistration<FacebookSessionExpiredNode> facebookSessionExpiredRegistration{FacebookSessionExpiredNode::kScreenName};

}  // namespace

bool FacebookSessionExpiredNode::IsValid(const std::any& /*args*/) {
  FacebookQFModule* module = nullptr;
  TryGetQFModule(module);
  if (module == nullptr || !module->session_expired_popup.AsBool()) return false;
  return FacebookManager::HasInstance() && FacebookManager::Instance().IsSessionExpired();
}

void FacebookSessionExpiredNode::Attach(const std::shared_ptr<QFScreen>& screen, const std::any& /*args*/) {
  AttachModalWithCallback(GetResourceSlug(kModalResource), screen);
}

std::optional<NodeResources> FacebookSessionExpiredNode::GetResourcePaths() {
  return NodeResources({ResourceOptions(GetResourceSlug(kModalResource), ResourceType::Required, 1)});
}

void FacebookSessionExpiredModal::AtModalAttach(Events::ModalChannel::AtModalAttach& e) {
  viewModel = e.modalViewModel;
  if (platform::Button* cancel = cancelButton.Get()) cancel->SetInteractable(false);
  EventBus::Instance().AddListener<FacebookChannel::FacebookButtonPressed>(this, [this](auto&) {
    userLoggedIn = true;
    try {
      FacebookSessionExpiredManager::Instance().userLoggedInFromSessionExpired = true;
    } catch (const std::exception& ex) {
      Logger::Exception(ex);
    }
    Finish();
  });
}

void FacebookSessionExpiredModal::Start() {
  QFBehaviour::Start();
  if (platform::Button* cancel = cancelButton.Get()) {
    cancel->OnClick().AddListener([self = platform::Handle<FacebookSessionExpiredModal>(this)] {
      if (FacebookSessionExpiredModal* modal = self.Get()) modal->NotNowClicked();
    });
  }
}

void FacebookSessionExpiredModal::AtModalInAnimationFinished(Events::ModalChannel::AtModalInAnimationFinished&) {
  DelayedCall(kCancelDelay, [this] {
    if (platform::Button* cancel = cancelButton.Get()) cancel->SetInteractable(true);
  });
}

bool FacebookSessionExpiredModal::CanCancel() const {
  const platform::Button* cancel = cancelButton.Get();
  return cancel != nullptr && cancel->IsInteractable();
}

// The close corner and the back button wait for the cancel too.
void FacebookSessionExpiredModal::AtModalClickClose(Events::ModalChannel::AtModalTouchClose&) { NotNowClicked(); }

void FacebookSessionExpiredModal::NotNowClicked() {
  if (!CanCancel()) return;
  userLoggedIn = false;
  Finish();
}

void FacebookSessionExpiredModal::Finish() {
  if (finished_) return;
  finished_ = true;
  EventBus::Instance().Publish(FacebookChannel::SessionExpiredAction(userLoggedIn));
  try {
    if (Modals::ModalViewModel* view = viewModel.Get()) view->Finish();
  } catch (const std::exception& ex) {
    Logger::Exception(ex);
  }
}

void FacebookSessionExpiredModal::AtModalOutAnimationFinished(Events::ModalChannel::AtModalOutAnimationFinished&) {
  EventBus::Instance().RemoveAllListeners(static_cast<ListenerOwner*>(this));
}

// --- Template ---

namespace {

constexpr float kPanelHeight = 740.0f;

SceneObject* BuildPrompt(SceneObject* parent) {
  SceneObject* panel = nullptr;
  SceneObject* content = ScreenArt::FramedModal(FacebookSessionExpiredNode::kModalResource, parent, kPanelHeight,
                                                "Session expired", &panel);
  SceneObject* body = ScreenArt::Box("Body", panel, {760.0f, 230.0f}, ScreenArt::kCream, {0.0f, 70.0f});
  platform::Text* text = ScreenArt::Label(
      "Text", body, "Your Facebook session has expired.\nLog in again to keep your progress\nsafe on all your devices.",
      40, ScreenArt::kInk);
  text->SetLineSpacing(1.2f);

  SceneObject* slot = platform::CreateUiObject(FacebookButtonModalAttacher::kLoginSlot, panel);
  auto* rect = platform::RectTransform::Of(slot);
  rect->SetSizeDelta({320.0f, 96.0f});
  rect->SetAnchoredPosition({0.0f, -110.0f});
  slot->AddComponent<Slot>(std::vector<std::string>{FacebookButtonModalAttacher::kLoginSlot});

  auto* modal = content->AddComponent<FacebookSessionExpiredModal>();
  modal->cancelButton =
      ScreenArt::MakeFocusButton("NotNowButton", panel, {320.0f, 96.0f}, ScreenArt::kStop, "Not now", {0.0f, -240.0f});
  // Only the login button: a logout from here would make no sense.
  content->AddComponent<FacebookButtonModalAttacher>();
  return content;
}

[[maybe_unused]] const bool facebookSessionExpiredRegistered = [] {
  RuntimeFeatureBundle::InBuild()->AddTemplate(FacebookSessionExpiredNode::kFeatureSlug, "default",
                                               FacebookSessionExpiredNode::kModalResource, BuildPrompt);
  return true;
}();

}  // namespace

}  // namespace Quenfold
