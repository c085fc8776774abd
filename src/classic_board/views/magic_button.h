#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "board/model/board_channel.h"
#include "classic_board/magic_state.h"
#include "core/base/qf_behaviour.h"
#include "economy/currencies_channel.h"
#include "economy/currency.h"
#include "platform/input/event_handlers.h"
#include "platform/scene/handle.h"
#include "platform/tween/tween.h"
#include "platform/ui/sprite.h"
#include "platform/ui/ui_event.h"

namespace platform {
class Button;
class Image;
class ParticleSystem;
class SceneObject;
class Text;
}  // namespace platform

namespace Quenfold {
class MagicQFModule;
class SolitaireBoardKlondikeVM;
class ThrottleCallback;
}  // namespace Quenfold

namespace Quenfold::MagicPowerUp {

// The magic button's logic: a throttled click that asks the board to use magic, a "can press"
// state that follows the board's magic state and the shops, and the relay that turns the board's
// choice of card into the request to move it.
class MagicButtonBase : public QFBehaviour, public platform::IPointerClickHandler {
 public:
  MagicButtonBase();
  ~MagicButtonBase() override;

  bool canPressButton() const { return _canPressButton; }
  void canPressButton(bool value);

  void OnPointerClick(platform::PointerEventData& eventData) override;
  virtual float GetClickThrottleTime() const { return 1.0f; }
  virtual void Init();
  virtual void AtTouch();
  virtual void AttachToBoardBus(SolitaireBoardKlondikeVM* board);
  virtual void AddListeners();
  virtual void AddBoardListeners();
  virtual void AtMagicStateEvent(BoardChannel::MagicStateEvent& e);
  virtual void AtWhichCardWillMoveWithMagic(BoardChannel::WhichCardWillMoveWithMagic& e);
  virtual void UpdateCanPress(bool value);
  void RemoveListeners();
  void ResetGlobalListeners();
  // The tutorial's switch: the button reacts as to the board's magic state message.
  void SetState(MagicState value);
  // The state the tutorial set last.
  MagicState state = MagicState::Enabled;

  SolitaireBoardKlondikeVM* boardViewModel = nullptr;
  platform::Handle<platform::Button> myButton;
  bool shouldSetButtonInteractable = false;
  bool addListenersAtStart = true;
  std::unique_ptr<ThrottleCallback> clickTrigger;

 protected:
  void Start() override;
  void OnDestroy() override;
  void SetButtonInteractable(bool value);
  // The last check of a press, after the board's: whether it may use magic now.
  virtual bool PressAccepted() { return canPressButton(); }
  // Whether the magic of an accepted press moves two cards.
  virtual bool DrawsTwoCards() { return false; }

  bool _canPressButton = false;
  std::shared_ptr<IEventBus> boardBus_;
};

// Shows the magic balance, with two scene events for its animations.
class MagicButtonWithQuantity : public MagicButtonBase {
 public:
  using QuantityUpdate = CurrenciesChannel::CurrencyQuantityHasBeenUpdated<Currency::Magic>;

  void Init() override;
  void AddListeners() override;
  void AtMagicStateEvent(BoardChannel::MagicStateEvent& e) override;
  virtual void AtMagicQuantityUpdate(QuantityUpdate& e);
  virtual void AtBeforeStopGame();
  void SetMagicQuantityText(int balance);

  platform::Handle<platform::Text> magicQuantityText;
  platform::UIEvent<> onMagicQuantityUpdated;
  platform::UIEvent<> onMagicQuantityAnimationFinished;
  MagicQFModule* module = nullptr;
  int lastMagicValue = 0;

 private:
  void AskBalance();
};

// The classic board's in-round button: a star flies from it to the card that magic moves, the
// icon spins and glows every 15 s, sparkles play while the player is behind.
class MagicButton : public MagicButtonWithQuantity {
 public:
  static constexpr float WAIT_TIME_BETWEEN_MAGIC_BTN_FLIP_ANIMATION = 15.0f;

  void Init() override;
  void AddListeners() override;
  void AtWhichCardWillMoveWithMagic(BoardChannel::WhichCardWillMoveWithMagic& e) override;
  void UpdateCanPress(bool value) override;
  void AtMagicStateEvent(BoardChannel::MagicStateEvent& e) override;
  void AtBeforeStopGame() override;
  void MagicButtonSpinAndGlow();
  void StopMagicSparkleAnim();

  platform::Handle<platform::ParticleSystem> animatedStars;
  std::vector<platform::Handle<platform::ParticleSystem>> animatedBeingBehindSparkles;
  bool sparklesSet = true;  // false: the template has no sparkle array
  platform::Handle<platform::SceneObject> movingStar;
  platform::Handle<platform::Image> magicQuantityBackgroundImage;
  platform::SpriteRef magicQuantityNormalImage;
  platform::SpriteRef magicQuantityDisabledImage;
  bool disabledMagicBtn = false;
  std::optional<BoardChannel::AnimateBeingBehind> lastBeingEvent;
  platform::Tween starTranslationAnimation;

 protected:
  void OnDestroy() override;

 private:
  void UpdateSparkles();
  void PlaySparkles();
  void AtAnimateMagicButton();
  void EndStarFlight(bool publish, const BoardChannel::WhichCardWillMoveWithMagic& e);

  platform::Tween spinLoop_;
  platform::Tween sparkleLoop_;
};

// Plays the spin-and-glow of a magic button's icon once, 15 s after it starts.
class MagicButtonIconSpinAndGlow : public QFBehaviour {
 public:
  platform::Handle<platform::Button> linkedButton;
  platform::Handle<platform::SceneObject> animationTarget;
  float loopTime = 15.0f;
  platform::Tween loop;

  void PlayIconAnimation();

 protected:
  void Start() override;
  void OnDestroy() override;
};

}  // namespace Quenfold::MagicPowerUp
