#pragma once

#include "navigation/core/imodal_event_listener.h"
#include "round/game/game_modal_klondike.h"

namespace Quenfold {

class RuntimeFeatureBundle;

// The modal listener of the Orlun game screen: the close and back buttons open the quit menu only
// while the round runs, from its start until it begins to stop.
class GameOrlunModal : public GameModalKlondike, public Modals::IModalEventListener {
 public:
  static constexpr const char* kFeatureSlug = "GameModal";
  static constexpr const char* kResourceSlug = "GameModal";
  static constexpr const char* kDebugResourceSlug = "DebugGameModal";
  static constexpr const char* kSkin = "default";
  // The debug commands' part of the screen, in development builds that register it.
  static constexpr const char* kDebugChildTemplate = "GameModal/DebugGameOrlun";

  // The game screen's templates ("GameModal", and "DebugGameModal" with the debug driver), in the
  // build's bundle from start-up.
  static void Register(RuntimeFeatureBundle& bundle);

  void AtModalAttach(Events::ModalChannel::AtModalAttach& e) override;
  void AtModalShow(Events::ModalChannel::AtModalShow& e) override;
  void AtModalClickClose(Events::ModalChannel::AtModalTouchClose& e) override;
  void AtModalDetach(Events::ModalChannel::AtModalDetach& e) override;
  void AtModalEnter(Events::ModalChannel::AtModalEnter& e) override;

  bool canClose = false;
};

}  // namespace Quenfold
