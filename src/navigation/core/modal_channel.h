#pragma once

#include <string>

#include "core/bus/game_event.h"

namespace Quenfold::Modals {
class ModalViewModel;
}

namespace Quenfold::Events {

// A modal's life and the player's close gestures, published on the modal's private bus, so two
// modals on the scene never hear each other.
struct ModalChannel : GameEvent {
  std::string channelName = "ModalChannel";

  struct AtModalAttach;
  struct AtModalShow;
  struct AtModalClickOverlay;
  struct AtModalTouchClose;
  struct AtModalHide;
  struct AtModalDetach;
  struct AtModalEnter;
  struct AtModalExit;
  struct AtModalFocusChange;
  struct AtModalInAnimationFinished;
  struct AtModalOutAnimationFinished;
};

struct ModalChannel::AtModalAttach : ModalChannel {
  explicit AtModalAttach(Modals::ModalViewModel* view) : modalViewModel(view) {}
  Modals::ModalViewModel* modalViewModel;
};
struct ModalChannel::AtModalShow : ModalChannel {};
struct ModalChannel::AtModalClickOverlay : ModalChannel {};
// The close button (false), the back key (true) or another close gesture; the content decides
// what closing means.
struct ModalChannel::AtModalTouchClose : ModalChannel {
  explicit AtModalTouchClose(bool backButton) : isBackButton_(backButton) {}
  bool isBackButton() const { return isBackButton_; }

 private:
  bool isBackButton_;
};
struct ModalChannel::AtModalHide : ModalChannel {};
struct ModalChannel::AtModalDetach : ModalChannel {};
struct ModalChannel::AtModalEnter : ModalChannel {};
struct ModalChannel::AtModalExit : ModalChannel {};
struct ModalChannel::AtModalFocusChange : ModalChannel {
  explicit AtModalFocusChange(bool newValue) : isFocused_(newValue) {}
  bool isFocused() const { return isFocused_; }

 private:
  bool isFocused_;
};
struct ModalChannel::AtModalInAnimationFinished : ModalChannel {};
struct ModalChannel::AtModalOutAnimationFinished : ModalChannel {};

}  // namespace Quenfold::Events
