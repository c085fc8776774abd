#pragma once

#include <memory>

#include "core/base/qf_behaviour.h"
#include "navigation/core/imodal_event_listener.h"
#include "platform/scene/handle.h"
#include "platform/tween/tween.h"

namespace platform {
class SceneObject;
}
namespace Quenfold {
class DashboardEventsManager;
class IEventBus;
class ListenerOwner;
class RuntimeFeatureBundle;
namespace BoardV2 {
class SolitaireBoardModel;
}
namespace Modals {
class ModalViewModel;
}
}  // namespace Quenfold

namespace Quenfold::DashboardEvents {

// The detective magic's tutorial: a free magic, and the menu bar's magic button lent to it, in
// its place on the screen but above the modal, so the player's tap on it is the magic that opens
// the card choice. It ends only with that tap.
class DetectiveMagicFTUEModal : public QFBehaviour, public Modals::IModalEventListener {
 public:
  static constexpr const char* kResourceSlug = "detective_magic_ftue_modal";
  static constexpr const char* kHintAnimation = "Hint_image";
  static constexpr float kLoopSeconds = 3.0f;
  static constexpr float kMoveButtonDelay = 0.2f;

  // The template "DashboardEvents/detective_magic_ftue_modal".
  static void Register(RuntimeFeatureBundle& bundle);

  ~DetectiveMagicFTUEModal() override;

  void AtModalAttach(Events::ModalChannel::AtModalAttach& e) override;
  void AtModalInAnimationFinished(Events::ModalChannel::AtModalInAnimationFinished& e) override;
  void GiveUserMagic();
  // The first call only.
  void Finish();

  platform::Handle<platform::SceneObject> newMagicHolder;
  platform::Handle<platform::SceneObject> ribbonGO;
  int amountOfMagic = 1;
  bool modalClosing = false;
  bool listenersAdded = false;
  BoardV2::SolitaireBoardModel* myBoard = nullptr;
  platform::Handle<Modals::ModalViewModel> myModalView;
  DashboardEventsManager* dashboardEventsManager = nullptr;
  platform::Sequence loopTimer;
  bool loopRunning = false;

 private:
  void PlayButtonHint();
  void RemoveListeners();
  std::weak_ptr<IEventBus> boardBus_;
  std::unique_ptr<ListenerOwner> boardListener_;
};

}  // namespace Quenfold::DashboardEvents
