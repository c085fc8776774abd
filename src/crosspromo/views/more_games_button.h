#pragma once

#include <memory>
#include <string>

#include "core/base/qf_behaviour.h"
#include "navigation/core/imodal_event_listener.h"
#include "platform/scene/handle.h"
#include "ui/i_pool_release.h"

namespace Quenfold {

class ThrottleCallback;

// The "more games" button: a tap opens an interstitial of the more-games zone, at most one a
// second.
class MoreGamesButtonViewModel : public QFBehaviour, public IPoolRelease {
 public:
  static constexpr const char* kThrottleName = "MoreGamesButtonOnClick";
  static constexpr const char* kButtonPath = "Button";

  MoreGamesButtonViewModel();
  ~MoreGamesButtonViewModel() override;
  void Start() override;
  void ReleaseObject() override {}

  std::unique_ptr<ThrottleCallback> callback;
};

// Puts the more-games button into its modal's slot when cross-promotion has an interstitial for
// it, and hides the empty slot otherwise.
class MoreGamesButtonAttacher : public QFBehaviour, public Modals::IModalEventListener {
 public:
  static constexpr const char* kFeatureSlug = "XpromoModalsAndBanners";
  static constexpr const char* kResourceSlug = "MoreGamesButton";

  void AtModalAttach(Events::ModalChannel::AtModalAttach& e) override;
  void AtModalDetach(Events::ModalChannel::AtModalDetach& e) override;

  std::string slotName = "slot_crosspromo_moregames_button";
  platform::Handle<platform::SceneObject> button;
};

}  // namespace Quenfold
