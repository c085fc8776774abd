#pragma once

#include "core/base/qf_behaviour.h"
#include "navigation/core/imodal_event_listener.h"
#include "navigation/nodes/feature_nodes.h"
#include "platform/frame/routine.h"
#include "platform/scene/handle.h"

namespace Quenfold {

class TreeViewModel;
namespace Modals {
class ModalViewModel;
}

// The bracket's modal behaviour: starts the view when shown, lets the player close it (a quit
// before round 1, the quit question later) and lets its avatars go when it leaves.
class TreeModal : public QFBehaviour, public Modals::IModalEventListener {
 public:
  static constexpr const char* kFeatureSlug = Navigation::TournamentTreeNode::kFeatureSlug;
  static constexpr const char* kResourceSlug = Navigation::TournamentTreeNode::kModalResource;
  static constexpr const char* kOutAnimation = "OUT";

  void AtModalAttach(Events::ModalChannel::AtModalAttach& e) override;
  void AtModalShow(Events::ModalChannel::AtModalShow& e) override;
  void AtModalClickClose(Events::ModalChannel::AtModalTouchClose& e) override;
  void AtModalHide(Events::ModalChannel::AtModalHide& e) override;
  void AtModalDetach(Events::ModalChannel::AtModalDetach& e) override;
  void AtModalExit(Events::ModalChannel::AtModalExit& e) override;

  // Called by the template's "OUT" animation.
  void OutAnimationsFinished();
  // Called by the view when its animation is over; held while the quit question asked from the
  // bracket is open, so the question is not swept away with it.
  void TreeFinished();

  platform::Handle<Modals::ModalViewModel> modalViewModel;
  TreeViewModel* treeViewModel = nullptr;
  bool canClose = false;

 protected:
  void OnDestroy() override;

 private:
  void ReleaseAvatars();

  bool askingToQuit_ = false;
  bool finishHeld_ = false;
};

// Starts a bracket placed in a scene without a modal, a moment after the scene starts.
class TreeLauncher : public QFBehaviour {
 public:
  float delay = 0.2f;
  TreeViewModel* treeViewModel = nullptr;

 protected:
  void Start() override;

 private:
  platform::Routine Launch();
};

}  // namespace Quenfold
