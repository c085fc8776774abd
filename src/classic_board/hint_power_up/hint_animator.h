#pragma once

#include <functional>
#include <memory>

#include "classic_board/card.h"
#include "classic_board/hint_type.h"
#include "classic_board/i_hint_power_up.h"
#include "core/base/qf_behaviour.h"
#include "platform/tween/tween.h"
#include "platform/maths/vector.h"
#include "platform/scene/handle.h"

namespace Quenfold {

class CardPileViewModel;
class CardViewModel;
class MovingPileModel;
namespace HintPowerUp {
class Hint;
}

// Shows the classic hint engine's proposals on the user's board: the card to move is highlighted,
// shakes and a copy of it slides to where it would go; a deck-reset or magic hint lifts and shakes
// its button. A touch, a deck reset, a moving pile, a pause or the round's end stops it.
class HintAnimator : public QFBehaviour, public IHintAnimator {
 public:
  static constexpr const char* kNoMovingPileMessage = "Hint cannot GetFirstFreeMovingPile. I Want My Own Pile!!";
  static constexpr const char* kReservedTag = "hint";
  static constexpr float kSlideSeconds = 1.5f;
  using AtFinish = std::function<void(bool success)>;
  using AtStart = std::function<void()>;

  HintAnimator();
  ~HintAnimator() override;

  void Init(SolitaireBoardKlondikeVM* viewModel, platform::SceneObject* deckResetObject,
            platform::SceneObject* magicButton) override;
  virtual void StopAnimation();
  bool Animating() const { return animating; }

  SolitaireBoardKlondikeVM* boardViewModel = nullptr;
  std::shared_ptr<IEventBus> solitaireBoardBus;
  bool animating = false;
  platform::Handle<platform::SceneObject> currentlyAnimatedGO;
  platform::Handle<platform::SceneObject> clonedCard;
  CardViewModel* sourceCard = nullptr;
  CardPileViewModel* sourcePile = nullptr;
  CardViewModel* destinationCard = nullptr;
  CardPileViewModel* destinationPile = nullptr;
  MovingPileModel* reservedMovingPile = nullptr;
  CardPileViewModel* reservedMovingPileView = nullptr;
  platform::Sequence runningRotateAnim;
  platform::Tween runningMoveAnim;
  platform::Vector3 oldScale{1.0f, 1.0f, 1.0f};
  platform::Handle<platform::SceneObject> deckReset;
  platform::Handle<platform::SceneObject> buttonMagic;
  bool magicHintEnabled = true;
  float minScaleMagicAnimation = 0.9f;
  AtFinish atFinishCallback;
  AtStart atStartCallback;

 protected:
  // One request: what moves, where it came from, and its type.
  struct Request {
    platform::Handle<platform::SceneObject> animatedObject;
    platform::Handle<platform::SceneObject> originalParent;
    platform::Vector3 originalLocalPosition{};
    HintPowerUp::HintType type = HintPowerUp::HintType::CardMove;
  };

  virtual void AnimateMoveDrawCard(HintPowerUp::Hint& hint, const std::shared_ptr<Request>& request);
  virtual void AnimateResetDeck(HintPowerUp::Hint& hint, const std::shared_ptr<Request>& request);
  virtual void AnimateMagicButton(HintPowerUp::Hint& hint, const std::shared_ptr<Request>& request);
  // Lifts the object onto the board's animation layer, remembering its place in the request.
  void Lift(platform::SceneObject* object, const std::shared_ptr<Request>& request);
  void DoHintRotateAndTranslateAnimation(platform::SceneObject* animated, platform::SceneObject* shaken,
                                         CardPileViewModel* targetPile, float scaleMin);
  void RequestCardHighlight(CardViewModel* card, bool on);
  void RequestPileHighlight(CardPileViewModel* pile, bool on);
  void OnDestroy() override;

 private:
  void AtRequest(HintPowerUp::Hint* hint, bool shouldBeTracked);
  void DoHintMoveAnimation(platform::SceneObject* card, CardPileViewModel* targetPile);
  void OnHintAnimationFinished();
  void RemoveListeners();

  // The card the sliding copy shows.
  std::unique_ptr<RAVazuruzud::Card> cloneModel_;
};

// The magic hint plays the magic button's own hint animation instead of lifting the button.
class HintAnimatorOrlun : public HintAnimator {
 public:
  static constexpr const char* kStartAnimation = "StartHintAnimation";
  static constexpr const char* kStopAnimation = "Stop";

  HintAnimatorOrlun();
  void Init(SolitaireBoardKlondikeVM* viewModel, platform::SceneObject* deckResetObject,
            platform::SceneObject* magicButton) override;
  void StopAnimation() override;

 protected:
  void AnimateMagicButton(HintPowerUp::Hint& hint, const std::shared_ptr<Request>& request) override;

 private:
  void RequestPileDehighlight();
};

}  // namespace Quenfold
