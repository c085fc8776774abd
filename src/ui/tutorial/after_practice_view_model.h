#pragma once

#include "core/base/qf_behaviour.h"
#include "navigation/core/imodal_event_listener.h"
#include "platform/scene/handle.h"
#include "platform/frame/routine.h"

namespace platform {
class Image;
class SceneObject;
class Text;
}  // namespace platform

namespace Quenfold {

class RuntimeFeatureBundle;

namespace Modals {
class ModalViewModel;
}

// The screen after the practice round: it announces the tutorial's magic reward, counts the
// balance up to it and invites the player into a real tournament. The practice round's node pays
// the reward; this screen only shows it.
class AfterPracticeViewModel : public QFBehaviour, public Modals::IModalEventListener {
 public:
  static constexpr const char* kFeatureSlug = "AfterPracticeGame";
  static constexpr const char* kResourceSlug = "AfterPracticePrefab";
  static constexpr const char* kDummyResourceSlug = "DummyPrefab";

  // The screen's template and the dummy's.
  static void Register(RuntimeFeatureBundle& bundle);

  void AtModalAttach(Events::ModalChannel::AtModalAttach& e) override;
  void AtModalInAnimationFinished(Events::ModalChannel::AtModalInAnimationFinished& e) override;
  void AtModalClickClose(Events::ModalChannel::AtModalTouchClose& e) override;
  void AtModalDetach(Events::ModalChannel::AtModalDetach& e) override;

  platform::Handle<platform::SceneObject> infoBubbleBlocker;
  platform::Handle<platform::Text> mainText;
  platform::Handle<platform::Image> magicIcon;
  platform::Handle<Modals::ModalViewModel> myModalView;

 private:
  platform::Routine RewardAnimation(int reward);
};

// Shown instead when the reward came before: it only takes the player back to the root screen.
class AfterPracticeDummyViewModel : public QFBehaviour, public Modals::IModalEventListener {
 public:
  void AtModalShow(Events::ModalChannel::AtModalShow& e) override;

 private:
  platform::Routine ResetAfterTwoFrames();
};

// "DummyTournamentStart": nothing to show, so it closes once it is in and the sequence goes on.
class DummyTournamentStartViewModel : public QFBehaviour, public Modals::IModalEventListener {
 public:
  static constexpr const char* kFeatureSlug = "TreeModal";
  static constexpr const char* kResourceSlug = "DummyTournamentStart";

  void AtModalAttach(Events::ModalChannel::AtModalAttach& e) override { myModalView = e.modalViewModel; }
  void AtModalInAnimationFinished(Events::ModalChannel::AtModalInAnimationFinished& e) override;

 private:
  platform::Handle<Modals::ModalViewModel> myModalView;
};

}  // namespace Quenfold
