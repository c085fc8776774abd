#pragma once

#include <cstdint>

#include "core/base/qf_behaviour.h"
#include "navigation/core/imodal_event_listener.h"
#include "platform/scene/handle.h"

namespace platform {
class SceneObject;
}

namespace Quenfold {

class RuntimeFeatureBundle;

// Stand-in: the Orlun game modal shows the plain round on the board view; the Orlun game screen grows it.
class GameOrlunModal : public QFBehaviour, public Modals::IModalEventListener {
 public:
  static constexpr const char* kFeatureSlug = "GameModal";
  static constexpr const char* kResourceSlug = "GameModal";
  static constexpr const char* kSkin = "default";

  // The game modal's template, in the build's bundle from start-up.
  static void Register(RuntimeFeatureBundle& bundle);
  // The deal of the next round shown.
  static inline std::int32_t deal = 1;

  void AtModalClickClose(Events::ModalChannel::AtModalTouchClose& e) override;

  bool canClose = true;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  platform::Handle<platform::SceneObject> board;
};

}  // namespace Quenfold
