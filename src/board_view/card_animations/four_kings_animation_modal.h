#pragma once

#include <optional>
#include <vector>

#include "board/cards/shuffler.h"
#include "core/base/qf_behaviour.h"
#include "navigation/core/imodal_event_listener.h"
#include "platform/maths/vector.h"
#include "platform/scene/handle.h"

namespace Quenfold::Modals {
class ModalViewModel;
}

namespace Quenfold::CardAnimations {

class CardAnimationPlayer;

// The four-kings celebration: picks the next (player, animation) pair of a list that every
// showing shares, plays it, and closes when the player says it has ended. A tap on the overlay
// doubles the speed once; nothing closes it early.
class FourKingsAnimationModal : public QFBehaviour, public Modals::IModalEventListener {
 public:
  static constexpr const char* kTag = "4KingsAnimation";
  static constexpr float ANIMATION_SPEED_NORMAL = 1.0f;
  static constexpr float ANIMATION_SPEED_FAST = 2.0f;
  static constexpr const char* kNoAnimationsLine = "Trying to play 4kings animation but no animations assigned to player!";

  // Its pair and its end go to the debug log, so a run shows what played and when it ended.
  FourKingsAnimationModal() { enabledLogging = true; }
  ~FourKingsAnimationModal() override;

  void AtModalAttach(Events::ModalChannel::AtModalAttach& e) override;
  void AtModalShow(Events::ModalChannel::AtModalShow& e) override;
  void AtModalClickOverlay(Events::ModalChannel::AtModalClickOverlay& e) override;

  // The pairs not shown yet, shared by every showing for the life of the process (x player, y animation).
  static std::optional<std::vector<platform::Vector2>>& randomIndexList();
  static void ResetForTests() { randomIndexList().reset(); }

  platform::Handle<Modals::ModalViewModel> myModalView;
  // Handles: the players may go before the modal when their objects are torn down.
  std::vector<platform::Handle<CardAnimationPlayer>> animationPlayers;
  CardAnimationPlayer* currentAnimationPlayer = nullptr;
  bool animationIsSetToFast = false;
  std::optional<Shuffler<platform::Vector2>> shuffler;

 protected:
  void InitRandomIndices();
  platform::Vector2 GetRandomIndex();
  // Asks the modal view to close (it acts on the first call only).
  virtual void FinishModal();

 private:
  void Init();
  void PlayAnimation();
  void AnimationFinished();
};

}  // namespace Quenfold::CardAnimations
