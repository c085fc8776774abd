#pragma once

#include <vector>

#include "board/cards/card.h"
#include "core/base/qf_behaviour.h"
#include "navigation/core/imodal_event_listener.h"
#include "platform/scene/handle.h"

namespace platform {
class Button;
}
namespace Quenfold {
class RuntimeFeatureBundle;
}
namespace Quenfold::Modals {
class ModalViewModel;
}

namespace Quenfold::DashboardEvents {

// The card choice of the detective-magic event: face-down cards the magic proposes, shown as
// backs; the one picked is played by magic. Without a card to propose it closes, and so does the
// close corner, without magic.
class DetectiveMagicModal : public QFBehaviour, public Modals::IModalEventListener {
 public:
  static constexpr const char* kResourceSlug = "detective_magic_modal";
  static constexpr const char* kNoCardsMessage = "No cards for magic during Detective Magic event!";

  // The template "DashboardEvents/detective_magic_modal".
  static void Register(RuntimeFeatureBundle& bundle);

  void AtModalAttach(Events::ModalChannel::AtModalAttach& e) override;
  void AtModalInAnimationFinished(Events::ModalChannel::AtModalInAnimationFinished& e) override;
  void AtModalClickClose(Events::ModalChannel::AtModalTouchClose& e) override;
  void Pick(int index);
  void Finish();

  std::vector<platform::Handle<platform::Button>> cardButtons;

 private:
  std::vector<BoardV2::CardPtr> cards_;
  platform::Handle<Modals::ModalViewModel> viewModel_;
  bool finished_ = false;
};

}  // namespace Quenfold::DashboardEvents
