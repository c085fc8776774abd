#pragma once

#include "core/base/qf_behaviour.h"
#include "platform/scene/handle.h"

namespace Quenfold::Modals {
class ModalViewModel;
}

namespace Quenfold {

// The base of the game screens' modal behaviours: what a modal of a round knows of its view.
class GameModalKlondike : public QFBehaviour {
 public:
  // The view model of the modal the behaviour sits on, once attached.
  platform::Handle<Modals::ModalViewModel> myModalView;
};

}  // namespace Quenfold
