#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board_view/views/board_view_component.h"
#include "platform/base/liveness.h"
#include "platform/maths/vector.h"
#include "platform/tween/tween.h"

namespace platform {
class SceneObject;
}

namespace Quenfold {
class EventCardView;
}

namespace Quenfold::BoardV2 {
class BlockerAnimator;
class Card;
}  // namespace Quenfold::BoardV2

namespace Quenfold::BoardV2::Animations {

// The shared show of a played event card: its face rises over the board while the board is blocked,
// the object it stands for grows and flies to its place on the game screen, then the face fades away
// and is destroyed. The kinds of card say what is announced and where the object goes.
class EventCardAnimator : public BoardViewComponent {
 public:
  explicit EventCardAnimator(SolitaireBoardModel* board);
  ~EventCardAnimator() override;

  // Completes what runs: faces are destroyed, the board let go and the finish announced.
  void CustomRelease() override;
  void CleanRunningAnimations();

  float smallDelay = 0.1f;
  float cardFaceGrowDuration = 0.5f;
  float cardFaceFadeDuration = 0.5f;
  float objectGrowDuration = 0.3f;
  float objectMoveDuration = 1.0f;
  float objectFadeDuration = 1.0f;
  platform::Vector3 growScale{1.2f, 1.2f, 1.2f};
  platform::Vector3 shrinkScale{0.3f, 0.3f, 0.3f};
  platform::Vector3 cardFaceDestination{0.0f, 118.0f, 0.0f};
  platform::Vector3 cardFaceGrowSize{0.96f, 0.96f, 0.96f};
  // The sequences of this animator that run.
  std::vector<platform::Sequence> runningCardAnimations;

 protected:
  // Blocks the board's input, announces the start and plays the card's sequence. The face is already
  // in the dummy container.
  void Animate(EventCardView& view, platform::SceneObject* dummy);

  virtual std::string SequenceIdPrefix() const = 0;
  virtual void PublishStart() = 0;
  virtual void PublishObjectStart(const std::shared_ptr<Card>& card) = 0;
  virtual void PublishObjectEnd(const std::shared_ptr<Card>& card) = 0;
  virtual void PublishFinish(const std::shared_ptr<Card>& card) = 0;
  // A copy of the face's object, or none.
  virtual platform::SceneObject* ObjectToAnimate(EventCardView& view) = 0;
  // Where the object flies, in world space; the zero point when the card has no place.
  virtual platform::Vector3 GetObjectDestination(const EventCardView& view) = 0;
  virtual platform::Vector3 GetCardFaceDestination() const { return cardFaceDestination; }
  // Opens a screen and calls back when it is done.
  using ScreenOpener = std::function<void(std::function<void()> done)>;
  // A screen of the card's mode due before its object flies, or none.
  virtual ScreenOpener ScreenBeforeObject(const std::shared_ptr<Card>& card);

  // The world position of the running round driver's battery or banner slot; zero without one.
  static platform::Vector3 SlotPosition(bool batterySlot);

 private:
  struct Show;
  platform::Sequence CardSequence(const std::shared_ptr<Show>& show);
  platform::Sequence SecondPart(const std::shared_ptr<Show>& show);
  platform::Sequence ObjectSequence(const std::shared_ptr<Show>& show);
  void Finish(Show& show);
  void Forget(const platform::Sequence& sequence);
  BlockerAnimator* Blocker();

  // Screens that call back after the round was released find nothing to resume.
  platform::Liveness alive_;
};

}  // namespace Quenfold::BoardV2::Animations
