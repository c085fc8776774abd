#pragma once

#include "core/base/qf_behaviour.h"
#include "platform/scene/handle.h"
#include "platform/tween/tween.h"

namespace platform {
class SceneObject;
}

namespace Quenfold {

// Shows the loading overlay on request and hides it a little later, so a quick show-hide-show
// never flickers.
class LoadingBlockerManager : public QFBehaviour {
 public:
  static constexpr const char* kSlotName = "general_loading";
  static constexpr const char* kFeatureSlug = "LoadingBlocker";
  static constexpr const char* kResourceSlug = "ModalLoading";

  void ShowLoading();
  void HideLoading();
  platform::SceneObject* LoadingBlocker() const { return loadingBlocker.Get(); }

  float minimumOnScreeenTime = 0.5f;

 protected:
  void Start() override;

 private:
  platform::Handle<platform::SceneObject> loadingBlocker;
  platform::Sequence hideSequence;
};

}  // namespace Quenfold
