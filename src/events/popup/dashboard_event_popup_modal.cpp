/*
 * Builds the event popup and runs it from opening to close. The modal part receives the navigation
 * messages and decides when closing is allowed; the view model fetches the events manager, fills
 * in the title and listens for the card's button. Attaching links the two and starts the view
 * model's listeners, and closing or detaching removes them. Opening, button presses and closing
 * are reported on the bus as popup actions. A sale event closed by its button leads on to the shop
 * once the closing animation ends.
 */
#include "events/popup/dashboard_event_popup_modal.h"

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/util/logger.h"
#include "economy/currency_texts.h"
#include "events/dashboard_event.h"
#include "events/dashboard_events_bundles.h"
#include "events/dashboard_events_channel.h"
#include "events/dashboard_events_manager.h"
#include "events/nodes/dashboard_event_popup_node.h"
#include "events/popup/dashboard_event_modal_attacher_for_popup.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/core/insertable.h"
#include "navigation/core/modal_view_model.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/flows/qf_navigation_channel.h"
#include "navigation/screens/screen_art.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/text.h"

namespace Quenfold::DashboardEvents {

namespace {

using platform::SceneObject;
using PopupAction = DashboardEventsChannel::DashboardEventPopupAction;
constexpr float kPanelHeight = 700.0f;
constexpr const char* kPopupTitle = "Live events";

SceneObject* BuildPopup(SceneObject* parent) {
  SceneObject* panel = nullptr;
  platform::Text* title = nullptr;
  SceneObject* content = ScreenArt::FramedModal(DashboardEventPopupNode::kModalResource, parent, kPanelHeight, kPopupTitle,
                                                &panel, &title);
  // The modal and the view model sit on the same content object and are linked here; the later
  // handlers reach the title and the event through this link.
  auto* modal = content->AddComponent<DashboardEventPopupModal>();
  auto* view = content->AddComponent<DashboardEventPopupViewModel>();
  view->eventName = title;
  modal->viewModel = view;
  // The event's own popup card fills the panel under the title; it carries the closing button.
  SceneObject* slot = ScreenArt::Box(DashboardEventModalAttacher::kDefaultSlot, panel, {760.0f, 440.0f},
                                     ScreenArt::kCream, {0.0f, -70.0f});
  slot->AddComponent<Slot>(std::vector<std::string>{DashboardEventModalAttacher::kDefaultSlot});
  auto* attacher = panel->AddComponent<DashboardEventModalAttacherForPopup>();
  // This handle lets the attacher close the popup when it finds no card to show.
  attacher->popupModalView = modal;
  return content;
}

[[maybe_unused]] const bool dashboardEventPopupModalRegistered = [] {
  // Runs during static initialization, so the template is in the in-build bundle without an
  // explicit call from elsewhere.
  DashboardEventPopupModal::Register(*RuntimeFeatureBundle::InBuild());
  return true;
}();

void PublishPopupAction(const DashboardEventPopupViewModel* view, PopupAction::ActionType type) {
  // Without a view the action is still published, with a null event, so listeners must cope with
  // that.
  EventBus::Instance().Publish(PopupAction(view != nullptr ? view->GetDashboardEvent() : nullptr, type));
}

}  // namespace

void DashboardEventPopupModal::Register(RuntimeFeatureBundle& bundle) {
  bundle.AddTemplate(DashboardEventPopupNode::kFeatureSlug, "default", DashboardEventPopupNode::kModalResource,
                     BuildPopup);
}

void DashboardEventPopupModal::AtModalAttach(Events::ModalChannel::AtModalAttach& e) {
  myModalView = e.modalViewModel;
  if (DashboardEventPopupViewModel* view = viewModel.Get()) view->Init(this);
}

void DashboardEventPopupModal::AtModalInAnimationFinished(Events::ModalChannel::AtModalInAnimationFinished&) {
  // Closing is allowed only kCloseGateSeconds after the animation ends. The popup may be gone by
  // then, so the callback keeps a handle and checks it instead of using this.
  DelayedCall(kCloseGateSeconds, [self = platform::Handle<DashboardEventPopupModal>(this)] {
    if (DashboardEventPopupModal* modal = self.Get()) modal->inAnimationFinished = true;
  });
}

void DashboardEventPopupModal::AtModalClickOverlay(Events::ModalChannel::AtModalClickOverlay&) { Finish(false); }

void DashboardEventPopupModal::AtModalClickClose(Events::ModalChannel::AtModalTouchClose&) { Finish(false); }

void DashboardEventPopupModal::AtModalOutAnimationFinished(Events::ModalChannel::AtModalOutAnimationFinished&) {
  DashboardEventPopupViewModel* view = viewModel.Get();
  // The shop opens only after a close by the event's button; the overlay and the close button
  // leave the flag false. The event is still at hand because RemoveListeners clears no pointers.
  if (!closedFromEventButton || view == nullptr) return;
  const DashboardEvent* event = view->GetDashboardEvent();
  DashboardEventsManager* events = view->GetDashboardEventsManager();
  if (event == nullptr || events == nullptr || !event->IsSaleEvent()) return;
  // The status is read again at this point, as the event may have ended while the popup was open
  // or closing.
  if (events->GetActiveEventStatus() != DashboardEvent::Status::Active) return;
  EventBus::Instance().Publish(
      NavigationChannel::Open(std::make_shared<RAVazuruzud::QFNavigationChannel::MagicShopMetaScreen>()));
}

void DashboardEventPopupModal::AtModalDetach(Events::ModalChannel::AtModalDetach&) {
  if (DashboardEventPopupViewModel* view = viewModel.Get()) view->RemoveListeners();
}

void DashboardEventPopupModal::Finish(bool fromEventButton) {
  // A dropped request leaves the origin of the accepted one alone.
  if (!inAnimationFinished || modalClosing) return;
  closedFromEventButton = fromEventButton;
  // A close from the button has already been reported as ButtonPress, so Close is published just
  // for the other ways out.
  if (!fromEventButton) PublishPopupAction(viewModel.Get(), PopupAction::ActionType::Close);
  // Set before the modal is told to finish, so that another click during the closing animation is
  // dropped by the test at the top.
  modalClosing = true;
  if (DashboardEventPopupViewModel* view = viewModel.Get()) view->RemoveListeners();
  try {
    if (Modals::ModalViewModel* modalView = myModalView.Get()) modalView->Finish();
  } catch (const std::exception& ex) {
    Logger::Exception(ex);
  }
}

// Closes without the two tests of Finish, so it also works while the popup is still animating in.
// It leaves closedFromEventButton as it was.
void DashboardEventPopupModal::ForceFinish() {
  PublishPopupAction(viewModel.Get(), PopupAction::ActionType::Close);
  modalClosing = true;
  if (DashboardEventPopupViewModel* view = viewModel.Get()) view->RemoveListeners();
  try {
    if (Modals::ModalViewModel* modalView = myModalView.Get()) modalView->Finish();
  } catch (const std::exception& ex) {
    Logger::Exception(ex);
  }
}

DashboardEventPopupViewModel::~DashboardEventPopupViewModel() { RemoveListeners(); }

void DashboardEventPopupViewModel::Init(DashboardEventPopupModal* popup) {
  modal = popup;
  IEventBus& bus = EventBus::Instance();
  bus.AddListener<DashboardEventsChannel::DashboardEventPopupButtonAction>(
      this, [this](DashboardEventsChannel::DashboardEventPopupButtonAction& action) {
        DashboardEventPopupModal* owner = modal.Get();
        // The same gate as in Finish, checked earlier so that a press that comes too soon or
        // during closing is not reported either. A press with closeModal false is reported but
        // leaves the popup open.
        if (owner == nullptr || !owner->inAnimationFinished || owner->modalClosing) return;
        PublishPopupAction(this, PopupAction::ActionType::ButtonPress);
        if (action.closeModal) owner->Finish(true);
      });
  bus.AddListener<StickyChannel::ProviderRequestAsync<DashboardEventsManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<DashboardEventsManager>& e) { AtManager(e.Instance()); });
}

void DashboardEventPopupViewModel::AtManager(DashboardEventsManager* manager) {
  dashboardEventsManager = manager;
  dashboardEvent = manager != nullptr ? manager->GetActiveEvent() : nullptr;
  if (dashboardEvent != nullptr) {
    std::string key;
    try {
      key = DashboardEventsBundles::GetNameLocalizationKey(dashboardEvent->functionalityBundle);
    } catch (const std::exception&) {
      // A bundle whose name lookup throws ends up with an empty key, and the title then falls back
      // to the event's own name.
      key.clear();
    }
    // With a name and a key, the name backs up the localized text; with no name, the key serves as
    // its own fallback.
    const std::string fallback = dashboardEvent->name.empty() ? key : dashboardEvent->name;
    if (!key.empty()) {
      CurrencyTexts::SetLocalizedText(eventName.Get(), key, fallback);
    } else if (platform::Text* text = eventName.Get()) {
      text->SetText(fallback);
    }
  }
  // Published after the event is stored, so that the action carries it. Without a manager or an
  // active event it still goes out, with a null event.
  PublishPopupAction(this, PopupAction::ActionType::Open);
}

void DashboardEventPopupViewModel::RemoveListeners() { EventBus::Instance().RemoveAllListeners(this); }

}  // namespace Quenfold::DashboardEvents
