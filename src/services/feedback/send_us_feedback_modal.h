#pragma once

#include <any>
#include <memory>
#include <string>

#include "core/base/qf_behaviour.h"
#include "navigation/core/imodal_event_listener.h"
#include "navigation/core/node.h"
#include "platform/scene/handle.h"

namespace platform {
class SceneObject;
}

namespace Quenfold::Modals {
class ModalViewModel;
}

namespace Quenfold {

class RuntimeFeatureBundle;
class SendUsFeedbackViewModel;

// The support form's modal: hands itself to the form on its object, and closes on the close
// button or the back key.
class SendUsFeedbackModal : public QFBehaviour, public Modals::IModalEventListener {
 public:
  static constexpr const char* kFeatureSlug = "SendUsFeedbackModal";
  static constexpr const char* kModalResource = "SendUsFeedbackModal";

  static void RegisterTemplate(RuntimeFeatureBundle& bundle);
  // The form's content for its template.
  static platform::SceneObject* Build(platform::SceneObject* parent);

  void AtModalAttach(Events::ModalChannel::AtModalAttach& e) override;
  void AtModalClickClose(Events::ModalChannel::AtModalTouchClose& e) override;
  void AtModalDetach(Events::ModalChannel::AtModalDetach& e) override;

  void HideCloseButton();
  void ShowCloseButton();
  void Finish();

  platform::Handle<SendUsFeedbackViewModel> sendFeedbackViewModel;

 private:
  platform::Handle<Modals::ModalViewModel> myModalView;
};

// The node of the send-feedback screen: always valid, its modal is the form.
class SendUsFeedbackNode : public Navigation::Node {
 public:
  bool IsValid(const std::any&) override { return true; }
  void Attach(const std::shared_ptr<QFScreen>& screen, const std::any& args) override;
  void Deattach(const std::shared_ptr<QFScreen>&, const std::any&) override {}
  std::string GetFeatureSlug() override { return SendUsFeedbackModal::kFeatureSlug; }
};

}  // namespace Quenfold
