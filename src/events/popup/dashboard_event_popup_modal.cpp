#include "events/popup/dashboard_event_popup_modal.h"

#include <exception>
#include <string>
#include <vector>

#include "core/bus/announced_provider.h"
#include "core/bus/event_bus.h"
#include "core/util/logger.h"
#include "events/dashboard_events_channel.h"
#include "events/dashboard_events_manager.h"
#include "events/manager/local_dashboard_events_manager.h"
#include "events/nodes/dashboard_event_popup_node.h"
#include "events/popup/dashboard_event_modal_attacher_for_popup.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/core/modal_view_model.h"
#include "navigation/core/insertable.h"
#include "navigation/screens/screen_art.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace Quenfold::DashboardEvents {

namespace {

using platform::SceneObject;
constexpr float kPanelHeight = 700.0f;

std::string PhaseText(const DashboardEvent& event, DashboardEvent::Status status) {
  if (event.eventCompletedByUser) return "You completed the event!\nWell played.";
  switch (status) {
    case DashboardEvent::Status::PreEvent: return "A new event starts soon.\nGet ready!";
    case DashboardEvent::Status::Active: return "The event is on now!\nDon't miss its offers.";
    case DashboardEvent::Status::PostEvent: return "The event is over.\nThanks for taking part!";
    default: return DashboardEventPopupModal::kNoEventText;
  }
}

SceneObject* BuildPopup(SceneObject* parent) {
  SceneObject* panel = nullptr;
  platform::Text* title = nullptr;
  SceneObject* content = ScreenArt::FramedModal(DashboardEventPopupNode::kModalResource, parent, kPanelHeight,
                                                DashboardEventPopupModal::kNoEventTitle, &panel, &title);
  auto* modal = content->AddComponent<DashboardEventPopupModal>();
  modal->title = title;
  // The event's own popup card fills the panel under the title; it carries the closing button.
  SceneObject* slot = ScreenArt::Box(DashboardEvents::DashboardEventModalAttacher::kDefaultSlot, panel,
                                     {760.0f, 440.0f}, ScreenArt::kCream, {0.0f, -70.0f});
  slot->AddComponent<Slot>(std::vector<std::string>{DashboardEvents::DashboardEventModalAttacher::kDefaultSlot});
  auto* attacher = panel->AddComponent<DashboardEventModalAttacherForPopup>();
  attacher->popupModalView = modal;
  return content;
}

// The round screen's event title labels, warmed up with it: a plate with the event's name.
SceneObject* BuildTitleLabel(SceneObject* parent, const char* name, platform::Color plate) {
  SceneObject* label = ScreenArt::Box(name, parent, {420.0f, 90.0f}, plate);
  ScreenArt::Label("Text", label, "", 40, ScreenArt::kCream, true);
  return label;
}

[[maybe_unused]] const bool dashboardEventPopupModalRegistered = [] {
  DashboardEventPopupModal::Register(*RuntimeFeatureBundle::InBuild());
  return true;
}();

}  // namespace

void DashboardEventPopupModal::Register(RuntimeFeatureBundle& bundle) {
  bundle.AddTemplate(DashboardEventPopupNode::kFeatureSlug, "default", DashboardEventPopupNode::kModalResource,
                     BuildPopup);
  bundle.AddTemplate(DashboardEventPopupNode::kFeatureSlug, "default", "DefaultEventTitleLabel", [](SceneObject* parent) {
    return BuildTitleLabel(parent, "DefaultEventTitleLabel", ScreenArt::kFelt);
  });
  bundle.AddTemplate(DashboardEventPopupNode::kFeatureSlug, "default", "ChallengeEventTitleLabel", [](SceneObject* parent) {
    return BuildTitleLabel(parent, "ChallengeEventTitleLabel", ScreenArt::kStop);
  });
}

void DashboardEventPopupModal::Start() {
  QFBehaviour::Start();
  if (platform::Button* ok = okButton.Get()) {
    ok->OnClick().AddListener([self = platform::Handle<DashboardEventPopupModal>(this)] {
      if (DashboardEventPopupModal* modal = self.Get()) modal->Finish();
    });
  }
}

void DashboardEventPopupModal::AtModalAttach(Events::ModalChannel::AtModalAttach& e) {
  viewModel_ = e.modalViewModel;
  EventBus::Instance().AddListener<DashboardEventsChannel::DashboardEventPopupButtonAction>(
      this, [this](DashboardEventsChannel::DashboardEventPopupButtonAction& action) {
        if (action.closeModal) Finish();
      });
  DashboardEventsManager* events = AnnouncedProvider<DashboardEventsManager>();
  const DashboardEvent* event = events != nullptr ? events->GetActiveEvent() : nullptr;
  if (event == nullptr) return;
  const DashboardEvent::Status status = events->GetActiveEventStatus();
  if (platform::Text* text = title.Get()) {
    text->SetText(event->name.empty() ? std::string(kNoEventTitle) : event->name);
  }
  if (platform::Text* text = body.Get()) text->SetText(PhaseText(*event, status));
  // The local events keep what was seen, as the server's events do.
  if (auto* local = dynamic_cast<LocalDashboardEventsManager*>(events)) local->MarkPopupSeen();
}

void DashboardEventPopupModal::AtModalClickClose(Events::ModalChannel::AtModalTouchClose&) { Finish(); }

void DashboardEventPopupModal::AtModalDetach(Events::ModalChannel::AtModalDetach&) {
  EventBus::Instance().RemoveAllListeners(this);
}

void DashboardEventPopupModal::ForceFinish() { Finish(); }

void DashboardEventPopupModal::Finish() {
  if (finished_) return;
  finished_ = true;
  try {
    if (Modals::ModalViewModel* view = viewModel_.Get()) view->Finish();
  } catch (const std::exception& ex) {
    Logger::Exception(ex);
  }
}

}  // namespace Quenfold::DashboardEvents
