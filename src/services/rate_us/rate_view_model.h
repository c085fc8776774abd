#pragma once

#include "core/base/qf_behaviour.h"
#include "navigation/core/imodal_event_listener.h"
#include "platform/scene/handle.h"

namespace platform {
class Button;
class SceneObject;
class Text;
}  // namespace platform

namespace Quenfold::Modals {
class ModalViewModel;
}

namespace Quenfold {

class RuntimeFeatureBundle;

// The rate-us prompt: "do you like" with yes and no, then "please rate" with yes and no; the last
// yes opens the store page. Showing it is what counts as asked, whatever the answer.
class RateViewModel : public QFBehaviour, public Modals::IModalEventListener {
 public:
  enum class RateModalType { likeUs = 0, rateUs = 1 };

  static constexpr const char* kFeatureSlug = "RateUsModal";
  static constexpr const char* kModalResource = "RateUs";

  static void RegisterTemplate(RuntimeFeatureBundle& bundle);
  static platform::SceneObject* Build(platform::SceneObject* parent);

  void AtModalAttach(Events::ModalChannel::AtModalAttach& e) override;
  void AtModalShow(Events::ModalChannel::AtModalShow& e) override;
  void AtModalClickClose(Events::ModalChannel::AtModalTouchClose& e) override;
  void AtModalDetach(Events::ModalChannel::AtModalDetach& e) override;

  void AtYes();
  void AtNo();
  bool OnSecondStep() const;

  platform::Handle<platform::SceneObject> yesGO;
  platform::Handle<platform::SceneObject> noGO;
  platform::Handle<platform::SceneObject> screen1Transform;
  platform::Handle<platform::SceneObject> screen2Transform;
  platform::Handle<platform::Text> doYouLikeText;
  platform::Handle<platform::Text> pleaseRateText;
  bool shouldSaveInDXLRateUsSeen = false;

 private:
  void Finish();
  static void Track(RateModalType type, bool yes);

  platform::Handle<Modals::ModalViewModel> myModalView;
  bool wired = false;
};

}  // namespace Quenfold
