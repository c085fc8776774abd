#pragma once

#include "core/base/qf_behaviour.h"
#include "navigation/core/imodal_event_listener.h"
#include "navigation/screens/quit_screen_node.h"
#include "platform/scene/handle.h"

namespace Quenfold {

class QuitScreenViewModel;
class RuntimeFeatureBundle;
namespace Modals {
class ModalViewModel;
}

// The modal behaviour of the quit-round confirmation: its attach starts the view model, its close
// button and the back key keep playing. A tap on the overlay does nothing.
class QuitScreenModal : public QFBehaviour, public Modals::IModalEventListener, public IQuitScreenTarget {
 public:
  static constexpr const char* kSkin = "default";

  // The confirmation's template, in the build's bundle from start-up.
  static void Register(RuntimeFeatureBundle& bundle);

  void SetInTree(bool inTree) override { isInTree = inTree; }

  void AtModalAttach(Events::ModalChannel::AtModalAttach& e) override;
  void AtModalClickClose(Events::ModalChannel::AtModalTouchClose& e) override;

  // Takes the modal off (its out animation, then the node's close).
  void Finish();
  // Closes without the frame's out animation.
  void FinishAtOnce();

  QuitScreenViewModel* quitScreenViewModel = nullptr;
  bool isInTree = false;

 private:
  platform::Handle<Modals::ModalViewModel> myModalView;
};

}  // namespace Quenfold
