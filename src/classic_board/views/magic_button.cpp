/*
 * Lets the player spend magic during a round. An accepted press publishes a request on the board's
 * bus and closes the button; when the board names the card that will move, the button answers with
 * the move itself, in the in-round variant after a star has flown to the card. Whether it can be
 * pressed is kept as a flag beside the widget's own state, and board, shop and balance messages
 * change it. Global listeners and board listeners are held apart, so a button can change boards
 * without losing the global ones.
 */
#include "classic_board/views/magic_button.h"

#include <exception>
#include <string>

#include "board/model/board_channel_classic.h"
#include "classic_board/card.h"
#include "classic_board/solitaire_board_model.h"
#include "classic_board/views/card_view_model.h"
#include "classic_board/views/solitaire_board_klondike_vm.h"
#include "core/base/game_object_helper.h"
#include "core/bus/event_bus.h"
#include "core/time/throttle_callback.h"
#include "core/util/logger.h"
#include "economy/magic/magic_qf_module.h"
#include "economy/shop_channel.h"
#include "platform/animation/particle_system.h"
#include "platform/animation/transform_tweens.h"
#include "platform/animation/tween_animation.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "round/game_channel.h"
#include "ui/widgets/animation_helper.h"

namespace Quenfold::MagicPowerUp {

namespace {
constexpr const char* kSpinGlow = "MAGIC_SPIN_GLOW";

void Arm(QFBehaviour& owner, platform::Tween& slot, float first, float every, std::function<void()> call) {
  // The next call is armed before the present one runs, so the callback can end the loop by
  // killing the slot; armed afterwards, the loop would come back. Owner and slot are captured by
  // reference and must outlive the pending call. With first 2 and every 3, calls come after 2, 5
  // and 8 seconds.
  slot = owner.DelayedCall(first, [&owner, &slot, every, call] {
    Arm(owner, slot, every, every, call);
    call();
  });
}

// A call after `first` seconds and then every `every` seconds, until `slot` is killed.
void Repeat(QFBehaviour& owner, platform::Tween& slot, float first, float every, std::function<void()> call) {
  // A loop still running in this slot is ended first, or both would go on and the slot could stop
  // just one.
  slot.Kill();
  Arm(owner, slot, first, every, std::move(call));
}
}  // namespace

// --- base ---

MagicButtonBase::MagicButtonBase() = default;
MagicButtonBase::~MagicButtonBase() = default;

void MagicButtonBase::Start() {
  QFBehaviour::Start();
  Init();
}

void MagicButtonBase::Init() {
  // The throttle must exist before a click arrives; OnPointerClick ignores clicks until then. Its
  // time comes from a virtual method, so a subclass can choose its own.
  clickTrigger = std::make_unique<ThrottleCallback>([this] { AtTouch(); }, "MagicButtonClickThrottle");
  clickTrigger->throttleTime = GetClickThrottleTime();
  if (!myButton) myButton = GetSceneObject()->GetComponent<platform::Button>();
  if (addListenersAtStart) AddListeners();
}

void MagicButtonBase::canPressButton(bool value) {
  platform::Button* button = myButton.Get();
  // The widget follows the flag only when this is wanted and the button is active in the scene.
  // The flag is stored regardless, so the two may differ.
  if (shouldSetButtonInteractable && button != nullptr && button->GetSceneObject()->ActiveInHierarchy()) {
    Logger::Error(std::string("myButton.interactable: ") + (value ? "True" : "False"));
    button->SetInteractable(value);
  }
  _canPressButton = value;
}

void MagicButtonBase::SetButtonInteractable(bool value) {
  if (platform::Button* button = myButton.Get()) button->SetInteractable(value);
}

void MagicButtonBase::OnPointerClick(platform::PointerEventData&) {
  if (clickTrigger) clickTrigger->Trigger();
}

void MagicButtonBase::AtTouch() {
  // Throttled clicks come here, and so does the shop's request to use magic, which skips the
  // throttle. The refusals below leave the button as it was.
  RAVazuruzud::SolitaireBoardModel* board = boardViewModel != nullptr ? boardViewModel->getModel() : nullptr;
  if (board == nullptr || !board->myBus) {
    Logger::Warn("Game is not running but Magic is pressed.");
    return;
  }
  if (board->powerupBlockers > 0) {
    Logger::Info("Ignored magic touch because powerupBlockers");
    return;
  }
  if (board->autoWinRunning) {
    Logger::Info("Ignored magic touch because auto win is running");
    return;
  }
  if (!PressAccepted()) return;
  try {
    // Whether two cards move is decided at the moment of the press, as the answer may depend on an
    // event that is running.
    BoardChannel::MagicActionEvent use(DrawsTwoCards());
    board->myBus->Publish(use);
    // Closes the button after a use; a later state, balance or shop message opens it again. If
    // publishing throws, this line is skipped.
    canPressButton(false);
  } catch (const std::exception& e) {
    // The button stays pressable.
    Logger::Exception(e);
  }
}

void MagicButtonBase::AttachToBoardBus(SolitaireBoardKlondikeVM* board) {
  // Without this the former board could still change the button or have it answer for its cards.
  if (boardBus_) boardBus_->RemoveAllListeners(static_cast<ListenerOwner*>(this));
  boardViewModel = board;
  AddBoardListeners();
}

void MagicButtonBase::AddListeners() {
  IEventBus& bus = EventBus::Instance();
  auto* self = static_cast<ListenerOwner*>(this);
  // Opening the shop or the conversion window closes the button, and finishing opens it again.
  // This goes through UpdateCanPress, which subclasses extend.
  bus.AddListener<ShopChannel::ShopModalOpened>(self, [this](auto&) { UpdateCanPress(false); });
  bus.AddListener<ShopChannel::ShopModalFinished>(self, [this](auto&) { UpdateCanPress(true); });
  bus.AddListener<ShopChannel::ConvertDuringRoundOpened>(self, [this](auto&) { UpdateCanPress(false); });
  bus.AddListener<ShopChannel::ConvertDuringRoundFinished>(self, [this](auto&) { UpdateCanPress(true); });
  bus.AddListener<ShopChannel::UseCurrencyInShop<Currency::Magic>>(self, [this](auto&) { AtTouch(); });
}

void MagicButtonBase::AddBoardListeners() {
  RAVazuruzud::SolitaireBoardModel* board = boardViewModel != nullptr ? boardViewModel->getModel() : nullptr;
  if (board == nullptr || !board->myBus) return;
  boardBus_ = board->myBus;
  auto* self = static_cast<ListenerOwner*>(this);
  boardBus_->AddListener<BoardChannel::MagicStateEvent>(self, [this](auto& e) { AtMagicStateEvent(e); });
  boardBus_->AddListener<BoardChannel::WhichCardWillMoveWithMagic>(
      self, [this](BoardChannel::WhichCardWillMoveWithMagic& e) { AtWhichCardWillMoveWithMagic(e); });
}

void MagicButtonBase::AtMagicStateEvent(BoardChannel::MagicStateEvent& e) {
  // Any state other than Enabled closes the button.
  canPressButton(e.state == MagicState::Enabled);
}

void MagicButtonBase::SetState(MagicState value) {
  state = value;
  BoardChannel::MagicStateEvent e(value);
  // Called directly instead of published, so the state reaches this button alone and subclass
  // overrides still apply.
  AtMagicStateEvent(e);
}

void MagicButtonBase::AtWhichCardWillMoveWithMagic(BoardChannel::WhichCardWillMoveWithMagic& e) {
  // The local copy keeps the bus alive while it publishes, even if a listener makes this button
  // drop its own reference.
  std::shared_ptr<IEventBus> bus = boardBus_;
  if (!bus) return;
  BoardChannel::MoveCardWithMagic move(e.cardToMoveWithMagic, e.fromPile, e.cardsuit, e.source, nullptr);
  bus->Publish(move);
}

void MagicButtonBase::UpdateCanPress(bool value) { canPressButton(value); }

void MagicButtonBase::RemoveListeners() {
  auto* self = static_cast<ListenerOwner*>(this);
  EventBus::Instance().RemoveAllListeners(self);
  // The flag is lowered before the board is forgotten. Afterwards a press finds no board and ends
  // with a warning until AttachToBoardBus gives a new one.
  canPressButton(false);
  if (boardBus_) boardBus_->RemoveAllListeners(self);
  boardBus_.reset();
  boardViewModel = nullptr;
}

void MagicButtonBase::ResetGlobalListeners() {
  // Listeners on the board's bus stay. Removing comes first, since adding on top would have
  // messages handled twice.
  EventBus::Instance().RemoveAllListeners(static_cast<ListenerOwner*>(this));
  AddListeners();
}

void MagicButtonBase::OnDestroy() {
  auto* self = static_cast<ListenerOwner*>(this);
  // Unlike RemoveListeners, this leaves the flag and the widget alone, because the object is going
  // away. The handlers capture this object and must not stay on either bus.
  EventBus::Instance().RemoveAllListeners(self);
  if (boardBus_) boardBus_->RemoveAllListeners(self);
  boardBus_.reset();
}

// --- with quantity ---

void MagicButtonWithQuantity::AskBalance() {
  // The number is set in the callback, so the text stays as it is until someone answers the
  // question.
  CurrenciesChannel::GetAvailableCurrency<Currency::Magic> ask(
      [this](int quantity, std::int64_t) { SetMagicQuantityText(quantity); });
  EventBus::Instance().Publish(ask);
}

void MagicButtonWithQuantity::Init() {
  MagicButtonBase::Init();
  try {
    module = GetQFModule<MagicQFModule>();
  } catch (const std::exception& e) {
    // Only subclasses read it; a scene without modules still has a working button.
    Logger::Warn(e.what());
  }
  AskBalance();
}

void MagicButtonWithQuantity::AddListeners() {
  MagicButtonBase::AddListeners();
  // Balance changes sent while the button was not listening were missed, so the number is fetched
  // again.
  AskBalance();
  IEventBus& bus = EventBus::Instance();
  auto* self = static_cast<ListenerOwner*>(this);
  bus.AddListener<GameChannel::BeforeStopGame>(self, [this](auto&) { AtBeforeStopGame(); });
  bus.AddListener<QuantityUpdate>(self, [this](QuantityUpdate& e) { AtMagicQuantityUpdate(e); });
  bus.AddListener<CurrenciesChannel::SetAvailableCurrencyByName>(
      self, [this](CurrenciesChannel::SetAvailableCurrencyByName& e) {
        if (e.currency == CurrencyName::Magic) SetMagicQuantityText(e.quantity);
      });
  bus.AddListener<ShopChannel::CurrencyAnimationFinished<Currency::Magic>>(
      self, [this](auto&) { onMagicQuantityAnimationFinished.Invoke(); });
  bus.AddListener<ShopChannel::ShopModalOpened>(self, [this](auto&) { onMagicQuantityAnimationFinished.Invoke(); });
  bus.AddListener<ShopChannel::ShopModalFinished>(self, [this](auto&) { onMagicQuantityAnimationFinished.Invoke(); });
  bus.AddListener<ShopChannel::GiftModalClaimed>(self, [this](auto&) { AskBalance(); });
  // Such an update changes the shown number only; whether the button can be pressed stays as it
  // was.
  bus.AddListener<CurrenciesChannel::CurrencyQuantityVisualUpdate<Currency::Magic>>(
      self, [this](auto& e) { SetMagicQuantityText(e.newValue); });
}

void MagicButtonWithQuantity::AtMagicQuantityUpdate(QuantityUpdate& e) {
  if (e.ShouldUpdateVisually()) SetMagicQuantityText(e.newValue);
  // A balance above zero opens the button, but zero does not close it. With newValue 0 the flag
  // keeps its value, and closing is left to the press and the state messages.
  if (e.newValue > 0) canPressButton(true);
  if (e.GetDifference() > 0 && e.source == CurrencyUpdateSource::Shop) onMagicQuantityUpdated.Invoke();
}

void MagicButtonWithQuantity::SetMagicQuantityText(int balance) {
  lastMagicValue = balance;
  if (platform::Text* text = magicQuantityText.Get()) text->SetText(std::to_string(balance));
}

void MagicButtonWithQuantity::AtMagicStateEvent(BoardChannel::MagicStateEvent& e) {
  // More lenient than the base class: a state that is neither Enabled nor Disabled counts as
  // enabled here.
  const bool enabled = e.state != MagicState::Disabled;
  // Sets the widget directly, because the flag's setter passes it over while the button is
  // inactive.
  SetButtonInteractable(enabled);
  canPressButton(enabled);
}

void MagicButtonWithQuantity::AtBeforeStopGame() {
  SetButtonInteractable(false);
  canPressButton(false);
  // Comes last because it forgets the board; the next round has to attach the button anew.
  RemoveListeners();
}

// --- the in-round button ---

void MagicButton::Init() {
  MagicButtonWithQuantity::Init();
  // The button starts out open; later messages may close it.
  canPressButton(true);
  Repeat(*this, spinLoop_, WAIT_TIME_BETWEEN_MAGIC_BTN_FLIP_ANIMATION, WAIT_TIME_BETWEEN_MAGIC_BTN_FLIP_ANIMATION,
         [this] { MagicButtonSpinAndGlow(); });
}

void MagicButton::AddListeners() {
  MagicButtonWithQuantity::AddListeners();
  IEventBus& bus = EventBus::Instance();
  auto* self = static_cast<ListenerOwner*>(this);
  bus.AddListener<BoardChannel::AnimateMagicButton>(self, [this](auto&) { AtAnimateMagicButton(); });
  bus.AddListener<BoardChannel::AnimateBeingBehind>(self, [this](BoardChannel::AnimateBeingBehind& e) {
    // The message is kept because the sparkles also depend on the press flag. When that changes,
    // UpdateCanPress judges again from the stored copy.
    lastBeingEvent = e;
    UpdateSparkles();
  });
}

void MagicButton::AtWhichCardWillMoveWithMagic(BoardChannel::WhichCardWillMoveWithMagic& e) {
  CardViewModel* card = boardViewModel != nullptr ? boardViewModel->ViewOf(e.cardToMoveWithMagic) : nullptr;
  platform::SceneObject* star = movingStar.Get();
  // Without a view for the card or without a star there is nothing to fly, so the move is
  // published at once rather than lost.
  if (card == nullptr || star == nullptr) {
    MagicButtonBase::AtWhichCardWillMoveWithMagic(e);
    return;
  }
  // The reset comes before the change of parent; done afterwards, it would put the star at the
  // layer's origin instead of its own starting place.
  GameObjectHelper::ResetLocalPositionScaleRotation(star);
  star->SetActive(true);
  if (platform::SceneObject* layer = boardViewModel->animationLayer.Get()) star->SetParent(layer, true);
  starTranslationAnimation.Kill();
  starTranslationAnimation =
      platform::MoveTo(star->GetTransform(), card->GetSceneObject()->GetTransform().Position(), 0.4f);
  // The message lives only while it is delivered, but the flight ends 0.4 seconds later, so the
  // callback carries a copy.
  BoardChannel::WhichCardWillMoveWithMagic request = e;
  starTranslationAnimation.OnComplete([this, request] { EndStarFlight(true, request); });
}

void MagicButton::EndStarFlight(bool publish, const BoardChannel::WhichCardWillMoveWithMagic& e) {
  // A flight that ends after the button left its board only hides the star.
  if (publish && boardBus_) {
    // The base method takes a reference it may change, hence a copy of the const message.
    BoardChannel::WhichCardWillMoveWithMagic copy = e;
    MagicButtonBase::AtWhichCardWillMoveWithMagic(copy);
  }
  if (platform::SceneObject* star = movingStar.Get()) {
    star->SetActive(false);
    // Back under the button, ready for the next flight's reset.
    star->SetParent(GetSceneObject(), false);
  }
}

void MagicButton::UpdateCanPress(bool value) {
  canPressButton(value);
  UpdateSparkles();
}

void MagicButton::UpdateSparkles() {
  if (lastBeingEvent && lastBeingEvent->shouldAnimate && canPressButton()) {
    // A loop that is already running is left alone, or frequent messages would keep restarting the
    // two-second wait and the sparkles might never play.
    if (!sparkleLoop_.IsActive()) Repeat(*this, sparkleLoop_, 2.0f, 3.0f, [this] { PlaySparkles(); });
  } else {
    sparkleLoop_.Kill();
  }
}

void MagicButton::PlaySparkles() {
  if (disabledMagicBtn) return;
  // The flag tells a list that was never set from an empty one: the first is an error, the second
  // plays nothing.
  if (!sparklesSet) {
    Logger::Error("animatedBeingBehindSparkles are null!");
    return;
  }
  for (const auto& sparkle : animatedBeingBehindSparkles)
    if (platform::ParticleSystem* system = sparkle.Get()) system->Play();
}

void MagicButton::StopMagicSparkleAnim() {
  // The loop ends first, so that no later round of sparkles follows the stop.
  sparkleLoop_.Kill();
  if (!sparklesSet) {
    Logger::Error("animatedBeingBehindSparkles are null!");
    return;
  }
  for (const auto& sparkle : animatedBeingBehindSparkles)
    if (platform::ParticleSystem* system = sparkle.Get()) {
      system->SetEmissionEnabled(false);
      system->Stop();
    }
}

void MagicButton::AtAnimateMagicButton() {
  if (platform::ParticleSystem* stars = animatedStars.Get()) {
    stars->Play();
  } else {
    Logger::Error("AtAnimateMagicButton animatedStars is null");
  }
}

void MagicButton::AtMagicStateEvent(BoardChannel::MagicStateEvent& e) {
  // Any state message ends the spin-and-glow and the sparkles for good.
  disabledMagicBtn = true;
  // Replaces the parent's rule without calling it: here just Enabled opens the button.
  const bool enabled = e.state == MagicState::Enabled;
  SetButtonInteractable(enabled);
  canPressButton(enabled);
  // The background follows the state, but without a picture for it the present one stays.
  platform::SpriteRef picture = enabled ? magicQuantityNormalImage : magicQuantityDisabledImage;
  if (platform::Image* background = magicQuantityBackgroundImage.Get())
    if (picture) background->SetSprite(picture);
}

void MagicButton::MagicButtonSpinAndGlow() {
  if (disabledMagicBtn) return;
  // Tweens that have not been created give an empty handle and are skipped. The glow animations
  // are then started by their id.
  for (platform::TweenAnimation* tween : GetSceneObject()->GetComponentsInChildren<platform::TweenAnimation>())
    if (platform::Tween running = tween->GetTween()) running.Restart();
  AnimationHelper::StartAllAnimationsInChildren(GetSceneObject(), kSpinGlow);
}

void MagicButton::AtBeforeStopGame() {
  // The parent goes first because it drops the board's bus. Finishing the star's flight below then
  // hides the star without publishing a move for a game that is stopping.
  MagicButtonWithQuantity::AtBeforeStopGame();
  StopMagicSparkleAnim();
  if (starTranslationAnimation.IsActive()) starTranslationAnimation.Kill(true);
}

// The flight's end callback uses this object, so it must not run once the object is gone.
void MagicButton::OnDestroy() {
  // The star flies on the animation layer, which outlives the button.
  starTranslationAnimation.Kill();
  MagicButtonWithQuantity::OnDestroy();
}

// --- icon ---

void MagicButtonIconSpinAndGlow::Start() {
  QFBehaviour::Start();
  platform::Sequence sequence = platform::CreateSequence();
  sequence.AppendInterval(loopTime);
  sequence.AppendCallback([this] { PlayIconAnimation(); });
  sequence.AppendInterval(loopTime);
  // Once the sequence ends, the stored handle is emptied and no longer refers to it.
  sequence.OnKill([this] { loop = platform::Tween(); });
  loop = sequence;
}

void MagicButtonIconSpinAndGlow::PlayIconAnimation() {
  // An icon without a linked button animates regardless; with one, it rests while the button
  // cannot be used.
  if (platform::Button* button = linkedButton.Get())
    if (!button->Interactable()) return;
  if (!animationTarget) animationTarget = GetSceneObject();
  AnimationHelper::StartAllAnimationsInChildren(animationTarget.Get(), kSpinGlow);
}

void MagicButtonIconSpinAndGlow::OnDestroy() {
  // The sequence's callbacks use this object, so a running one must end with it.
  if (loop.IsActive()) loop.Kill();
}

}  // namespace Quenfold::MagicPowerUp
