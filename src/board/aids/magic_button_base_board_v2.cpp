/*
 * Turns a press into a MagicActionEvent on the board's bus: OnClick goes through the throttle,
 * AtTouch checks the board and the input gate, and PublishRequest sends. Init binds the button to
 * a board and its hint messages, and Start joins the global bus, whose shop messages lock and
 * unlock the Magic input with this button as owner. The end of the round or destruction drops the
 * listeners of both buses.
 */
#include "board/aids/magic_button_base_board_v2.h"

#include <exception>

#include "board/aids/input_blocker.h"
#include "board/model/board_channel.h"
#include "board/model/solitaire_board_managers.h"
#include "board/model/solitaire_board_model.h"
#include "core/bus/event_bus.h"
#include "core/time/throttle_callback.h"
#include "core/util/logger.h"
#include "economy/currency.h"
#include "economy/shop_channel.h"
#include "platform/scene/scene_object.h"
#include "round/game_channel.h"
#include "ui/widgets/animation_helper.h"

namespace Quenfold::BoardV2 {

MagicButtonBaseBoardV2::MagicButtonBaseBoardV2() = default;
MagicButtonBaseBoardV2::~MagicButtonBaseBoardV2() = default;

void MagicButtonBaseBoardV2::Init(SolitaireBoardModel* board) {
  myBoard = board;
  // Built once and kept through later Inits, so a new board does not restart the throttle. Init
  // rather than the constructor builds it because GetClickThrottleTime is virtual, and a base
  // constructor would not reach the derived override.
  if (!clickAction) {
    clickAction = std::make_unique<ThrottleCallback>([this] { AtTouch(); }, kClickThrottleName);
    clickAction->throttleTime = GetClickThrottleTime();
  }
  // Comes before the null check, so Init with a null board still leaves the former bus. It also
  // keeps a repeated Init on the same bus from handling each hint twice.
  RemoveBoardListeners();
  if (board == nullptr || !board->myBus) return;
  boardBus_ = board->myBus;
  board->myBus->AddListener<BoardV2Channel::AnimateMagicButtonHint>(this, [this](auto&) { AtAnimateHint(); });
  board->myBus->AddListener<BoardV2Channel::CancelMagicButtonHint>(
      this, [this](BoardV2Channel::CancelMagicButtonHint& e) { AtCancelHint(e); });
}

void MagicButtonBaseBoardV2::Start() {
  QFBehaviour::Start();
  if (!hintAnimationTarget) hintAnimationTarget = GetSceneObject();
  AddListeners();
}

void MagicButtonBaseBoardV2::AddListeners() {
  IEventBus& bus = EventBus::Instance();
  // Looks the blocker up at each message, so the lock goes to the board set at that moment;
  // without a board the message has no effect.
  auto lock = [this](bool locked) {
    if (InputBlocker* blocker = Blocker()) {
      if (locked) {
        blocker->LockItem(InputBlocker::BlockedComponent::Magic, this);
      } else {
        blocker->UnlockItem(InputBlocker::BlockedComponent::Magic, this);
      }
    }
  };
  bus.AddListener<GameChannel::BeforeStopGame>(this, [this](auto&) { RemoveListeners(); });
  bus.AddListener<ShopChannel::ShopModalOpened>(this, [lock](auto&) { lock(true); });
  bus.AddListener<ShopChannel::ShopModalFinished>(this, [lock](auto&) { lock(false); });
  bus.AddListener<ShopChannel::ConvertDuringRoundOpened>(this, [lock](auto&) { lock(true); });
  bus.AddListener<ShopChannel::ConvertDuringRoundFinished>(this, [lock](auto&) { lock(false); });
  // Goes straight to AtTouch and so skips the click throttle; the checks in AtTouch still apply.
  bus.AddListener<ShopChannel::UseCurrencyInShop<Currency::Magic>>(this, [this](auto&) { AtTouch(); });
}

void MagicButtonBaseBoardV2::RemoveListeners() {
  EventBus::Instance().RemoveAllListeners(this);
  RemoveBoardListeners();
}

void MagicButtonBaseBoardV2::RemoveBoardListeners() {
  if (auto bus = boardBus_.lock()) bus->RemoveAllListeners(this);
  boardBus_.reset();
}

void MagicButtonBaseBoardV2::OnClick() {
  if (clickAction) clickAction->Trigger();
}

bool MagicButtonBaseBoardV2::CheckRunningBoard() const {
  if (myBoard == nullptr || !myBoard->managers || !myBoard->myBus) {
    Logger::Warn("Game is not running but Magic is pressed.");
    return false;
  }
  return true;
}

// Null when there is no board or no registry; AtTouch takes a missing blocker as an open gate.
InputBlocker* MagicButtonBaseBoardV2::Blocker() const {
  return myBoard != nullptr && myBoard->managers ? myBoard->managers->GetComponent<InputBlocker>() : nullptr;
}

void MagicButtonBaseBoardV2::AtTouch() {
  if (!CheckRunningBoard()) return;
  InputBlocker* blocker = Blocker();
  if (blocker != nullptr && !blocker->CanClick(InputBlocker::BlockedComponent::Magic)) return;
  PublishRequest(false, animationStyle);
}

void MagicButtonBaseBoardV2::PublishRequest(bool drawTwoCards, MagicAnimationStyle style) {
  // Catches what derives from std::exception; anything else thrown by a handler passes on to the
  // caller.
  try {
    BoardV2Channel::MagicActionEvent request(drawTwoCards, false, style);
    myBoard->myBus->Publish(request);
  } catch (const std::exception& e) {
    Logger::Exception(e);
  }
}

void MagicButtonBaseBoardV2::AtAnimateHint() {
  hintAnimationRunning = true;
  if (myBoard && myBoard->myBus) {
    myBoard->myBus->Publish(BoardChannel::HintAnimationStart(HintPowerUp::HintType::Magic, GetSceneObject()));
  }
  AnimationHelper::StartAllAnimationsInChildren(hintAnimationTarget.Get(), kStartHintAnimation);
}

void MagicButtonBaseBoardV2::AtHintAnimationFinished() {
  hintAnimationRunning = false;
  if (myBoard && myBoard->myBus) {
    myBoard->myBus->Publish(BoardChannel::HintAnimationFinish(HintPowerUp::HintType::Magic, GetSceneObject()));
  }
}

void MagicButtonBaseBoardV2::AtCancelHint(BoardV2Channel::CancelMagicButtonHint& e) {
  // Read before the stop and the reset, because both this method and AtHintAnimationFinished clear
  // the flag and the callback must report the state that the cancel found.
  bool wasRunning = hintAnimationRunning;
  AnimationHelper::StartAllAnimationsInChildren(hintAnimationTarget.Get(), kStopAnimation);
  hintAnimationRunning = false;
  if (e.callback) e.callback(wasRunning);
}

void MagicButtonBaseBoardV2::OnDestroy() {
  // Virtual, so a derived button's version runs. It goes first so that no bus message reaches the
  // button once its board is cleared.
  RemoveListeners();
  myBoard = nullptr;
  SolitaireBoardGOComponent::OnDestroy();
}

}  // namespace Quenfold::BoardV2
