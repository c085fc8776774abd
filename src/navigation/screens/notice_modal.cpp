/*
 * Builds a framed message with one button and closes it through the view model received on attach.
 * Build stores the button on the component, and AtModalAttach later connects its click to Finish,
 * the same exit that a touch close takes.
 */
#include "navigation/screens/notice_modal.h"

#include "navigation/core/modal_channel.h"
#include "navigation/core/modal_view_model.h"
#include "navigation/screens/screen_art.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace Quenfold {

namespace {

constexpr float kPanelHeight = 640.0f;

}  // namespace

platform::SceneObject* NoticeModal::Build(const std::string& name, platform::SceneObject* parent, const std::string& title,
                                          const std::string& message, const std::string& buttonLabel) {
  platform::SceneObject* panel = nullptr;
  // Also fills in panel, which the body and the button below need as their parent. The content is
  // what gets returned, and it carries the NoticeModal component.
  platform::SceneObject* content = ScreenArt::FramedModal(name, parent, kPanelHeight, title, &panel);
  platform::SceneObject* body = ScreenArt::Box("Body", panel, {760.0f, 230.0f}, ScreenArt::kCream, {0.0f, 40.0f});
  ScreenArt::Label("Text", body, message, 40, ScreenArt::kInk)->SetLineSpacing(1.2f);
  auto* notice = content->AddComponent<NoticeModal>();
  notice->button = ScreenArt::MakeFocusButton("Button", panel, {320.0f, 96.0f}, ScreenArt::kGo, buttonLabel, {0.0f, -200.0f});
  return content;
}

void NoticeModal::AtModalAttach(Events::ModalChannel::AtModalAttach& e) {
  // Stored ahead of the early return, so that each attach refreshes the view even when the button
  // is already wired.
  view_ = e.modalViewModel;
  platform::Button* pressed = button.Get();
  // A pooled modal comes back attached again: its button is wired once.
  if (pressed == nullptr || wired_) return;
  wired_ = true;
  // The click listener holds a handle instead of this, so a click that outlives the component
  // finds nothing and does nothing.
  platform::Handle<NoticeModal> self = this;
  pressed->OnClick().AddListener([self] {
    if (NoticeModal* me = self.Get()) me->Finish();
  });
}

void NoticeModal::AtModalClickClose(Events::ModalChannel::AtModalTouchClose&) { Finish(); }

void NoticeModal::Finish() {
  if (Modals::ModalViewModel* view = view_.Get()) view->Finish();
}

}  // namespace Quenfold
