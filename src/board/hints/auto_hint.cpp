/*
 * Shows hints unasked when no valid move comes for a while. Two tween sequences drive it:
 * initialTimer runs a card-move check and then an any-hint check, and loopTimer repeats the hint
 * after that. Game and board events lead to Start, Pause and Stop, while callbacks hung on move
 * payloads cancel the shown hint and restart the wait. The checks do nothing unless enabled_ is
 * set, and released_, once set, bars a new start. The settings variant changes the behaviour
 * through GetHint and RestartTimer.
 */
#include "board/hints/auto_hint.h"

#include <algorithm>

#include "board/hints/auto_hint_channel.h"
#include "board/hints/hint.h"
#include "board/hints/hint_manager.h"
#include "board/hints/hint_strategy.h"
#include "board/model/board_channel.h"
#include "board/model/move_payload.h"
#include "board/model/solitaire_board_managers.h"
#include "board/model/solitaire_board_model.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "net/split_tests/split_tests_manager.h"
#include "platform/tween/tween.h"
#include "round/game_channel.h"
#include "ui/widgets/user_profile_settings.h"
#include "ui/widgets/user_profile_settings_channel.h"

namespace Quenfold::BoardV2::Hint {

namespace {

std::int32_t ReadSeconds(SplitTestServerData& data, const char* key, const char* defaultValue) {
  return data.GetValueFor(key, defaultValue)->AsInt();
}

}  // namespace

AutoHint::AutoHint(SolitaireBoardModel* board) : SolitaireBoardComponent(board) {
  IEventBus& bus = EventBus::Instance();
  // An announcement made earlier is replayed here, so the timers get the split-test values.
  bus.AddListener<StickyChannel::ProviderRequestAsync<SplitTests::SplitTestsManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<SplitTests::SplitTestsManager>& e) {
        SplitTests::SplitTestsManager* manager = e.Instance();
        // Without data the defaults of 6, 10 and 10 seconds stay in place.
        if (!manager || !manager->HasData()) return;
        std::shared_ptr<SplitTestServerData> data = manager->GetCurrentData();
        availableCardMoveFirstTime = ReadSeconds(*data, kAvailableMovesKey, "6");
        noCardMoveFirstTime = ReadSeconds(*data, kNoMovesKey, "10");
        hintLoopTime = ReadSeconds(*data, kRepeatKey, "10");
      });
  // Must follow the listener above: the intervals are fixed when the sequences are built, so a
  // later announcement changes the fields but not the timers.
  BuildTimers();
  bus.AddListener<GameChannel::StartGame>(this, [this](auto&) { Start(); });
  bus.AddListener<GameChannel::ResumeGame>(this, [this](auto&) { Start(); });
  bus.AddListener<GameChannel::PauseGame>(this, [this](auto&) { Pause(); });
  bus.AddListener<GameChannel::BeforeStopGame>(this, [this](auto&) { Stop(); });
  bus.AddListener<GameChannel::StopGame>(this, [this](auto&) { Stop(); });
  // Named with its class because an override in a subclass cannot be reached from this
  // constructor.
  AutoHint::AddBoardBusListeners();
}

AutoHint::~AutoHint() { platform::KillTarget(this); }

// The second interval counts from the first check. With 6 and 10 the checks come at 6 s and, 4 s
// later, at 10 s; with 12 and 10 the difference of -2 becomes 0.
void AutoHint::BuildTimers() {
  const float first = static_cast<float>(std::max(0, availableCardMoveFirstTime));
  // A remote configuration may put the second check before the first; it then follows at once.
  const float second = static_cast<float>(std::max(0, noCardMoveFirstTime - availableCardMoveFirstTime));
  initialTimer = platform::CreateSequence();
  initialTimer.AppendInterval(first);
  initialTimer.AppendCallback([this] { FirstCheck(); });
  initialTimer.AppendInterval(second);
  initialTimer.AppendCallback([this] { SecondCheck(); });
  // Keeps the sequence after it has run to its end, so that RestartTimer can rewind and play it
  // again.
  initialTimer.SetAutoKill(false);
  initialTimer.SetTarget(this);
  initialTimer.Pause();

  loopTimer = platform::CreateSequence();
  // At least one second, since an endless loop with an interval of zero would have no wait between
  // its checks.
  loopTimer.AppendInterval(static_cast<float>(std::max(1, hintLoopTime)));
  loopTimer.AppendCallback([this] { RepeatCheck(); });
  loopTimer.SetLoops(-1);
  loopTimer.SetAutoKill(false);
  loopTimer.SetTarget(this);
  loopTimer.Pause();
}

void AutoHint::AddBoardBusListeners() {
  if (!myBoard || !myBoard->myBus) return;
  IEventBus& boardBus = *myBoard->myBus;
  boardBus.AddListener<AutoHintChannel::PauseAutoHint>(this, [this](auto&) { Pause(); });
  boardBus.AddListener<AutoHintChannel::ResumeAutoHint>(this, [this](auto&) { Start(); });
  boardBus.AddListener<BoardChannel::AutoWin>(this, [this](auto&) { Stop(); });
}

void AutoHint::Start() {
  if (released_) return;
  enabled_ = true;
  RestartTimer();
}

// The timers are rewound rather than frozen, so after a resume the full wait begins again. A hint
// already on show is not cancelled here.
void AutoHint::Pause() {
  if (released_) return;
  enabled_ = false;
  RewindTimers();
}

// Final, unlike Pause: the release drops the listeners and sets released_, so a later Start has no
// effect.
void AutoHint::Stop() {
  enabled_ = false;
  CancelHintAnimation();
  CustomRelease();
}

void AutoHint::RewindTimers() {
  initialTimer.Rewind();
  loopTimer.Rewind();
}

void AutoHint::RestartTimer() {
  RewindTimers();
  initialTimer.Play();
}

bool AutoHint::IsDragging() const { return myBoard && myBoard->IsDragging(); }

// Null when a link on the way to the strategy is missing. A hint that is returned belongs to the
// caller, who must show or release it.
Hint* AutoHint::AvailableHint(bool magicOnly) const {
  if (!myBoard || !myBoard->managers) return nullptr;
  HintManager* manager = myBoard->managers->GetComponent<HintManager>();
  if (!manager || !manager->strategy) return nullptr;
  return magicOnly ? manager->strategy->GetAvailableMagicHint() : manager->strategy->GetAvailableHint();
}

Hint* AutoHint::GetHint() {
  if (IsDragging()) return nullptr;
  return AvailableHint(false);
}

void AutoHint::CancelHintAnimation() {
  if (myBoard && myBoard->boardAnimator) myBoard->boardAnimator->CancelHintAnimation();
}

void AutoHint::Show(Hint* hint) {
  // A hint the board does not show is not passed on, so it goes back to its pool here.
  if (!myBoard || !myBoard->ProcessMovePayload(*hint)) hint->ReleaseNow();
}

void AutoHint::FirstCheck() {
  if (!enabled_) return;
  Hint* hint = GetHint();
  if (!hint) return;
  // Too early for other kinds of hint. The hint goes back and initialTimer runs on to SecondCheck.
  if (hint->type != HintPowerUp::HintType::CardMove) {
    hint->ReleaseNow();
    return;
  }
  // Keeps SecondCheck from following a hint that was just shown; loopTimer takes over. With the
  // defaults, hints come at 6 s, 16 s, 26 s and so on.
  initialTimer.Rewind();
  if (myBoard && myBoard->myBus) myBoard->myBus->Publish(BoardChannel::AutoHintActionEvent());
  Show(hint);
  loopTimer.Play();
}

void AutoHint::SecondCheck() {
  if (!enabled_) return;
  initialTimer.Rewind();
  if (Hint* hint = GetHint()) {
    if (myBoard && myBoard->myBus) myBoard->myBus->Publish(BoardChannel::AutoHintActionEvent());
    Show(hint);
  }
  // The loop starts even when no hint was found, so one that turns up later is still shown. The
  // rewind matters when the settings listener calls this while the loop is already running.
  loopTimer.Rewind();
  loopTimer.Play();
}

void AutoHint::RepeatCheck() {
  if (!enabled_) return;
  if (Hint* hint = GetHint()) Show(hint);
}

void AutoHint::AttachListeners(MovePayload& payload) {
  // Hint payloads pass through the same pipeline; listening to them would let a hint cancel itself
  // and restart the wait.
  if (released_ || !myBoard || !RoundPhases::IsStarted(myBoard->Phase()) || payload.moveCardSource == MovePayload::Source::Hint) return;
  payload.validCallback.Add(this, [this](MovePayload& p) { AtValidMove(p); });
  payload.animationFinished.Add(this, [this](MovePayload& p) { AtAnimationFinished(p); });
}

void AutoHint::AtValidMove(MovePayload& payload) {
  if (!enabled_ || payload.moveCardSource == MovePayload::Source::Hint) return;
  const bool dragStart = payload.moveCardType == MovePayload::Type::DragStart;
  if (!payload.IsCardMove() && !dragStart) return;
  // A drag start gets this far too, so the hint vanishes as soon as the player picks up a card.
  CancelHintAnimation();
  // The drop that follows a drag start restarts the timers.
  if (!dragStart) RestartTimer();
}

void AutoHint::AtAnimationFinished(MovePayload& payload) {
  if (!enabled_ || payload.moveCardSource == MovePayload::Source::Hint || !payload.IsCardMove()) return;
  CancelHintAnimation();
  // Restarted a second time after AtValidMove, so that the wait counts from the end of the
  // animation and not from the move.
  RestartTimer();
}

void AutoHint::CustomRelease() {
  released_ = true;
  enabled_ = false;
  // Stops both timers, as each has this object as its target. The listeners must go too, because
  // their lambdas hold this pointer.
  platform::KillTarget(this);
  if (myBoard && myBoard->myBus) myBoard->myBus->RemoveAllListeners(this);
  EventBus::Instance().RemoveAllListeners(this);
}

AutoHintWithSettings::AutoHintWithSettings(SolitaireBoardModel* board) : AutoHint(board) { AddSettingsListener(); }

void AutoHintWithSettings::AddSettingsListener() {
  EventBus::Instance().AddListener<UserProfileSettingsChannel::AutoHint>(
      this, [this](UserProfileSettingsChannel::AutoHint& e) {
        if (!e.value) {
          // The timers keep running; while the loop runs only magic hints come.
          CancelHintAnimation();
          return;
        }
        // Switching the setting on shows a hint at once instead of after the wait. While paused,
        // SecondCheck returns early and the timers just stay rewound.
        RewindTimers();
        SecondCheck();
      });
}

Hint* AutoHintWithSettings::GetHint() {
  if (IsDragging()) return nullptr;
  // Setting on asks for any hint, setting off for magic hints only.
  return AvailableHint(!RAVazuruzud::UserProfileSettings::AutoHintSetting());
}

// With the setting off the rewind still happens, so a loop that was running ends at the player's
// next card move.
void AutoHintWithSettings::RestartTimer() {
  RewindTimers();
  if (RAVazuruzud::UserProfileSettings::AutoHintSetting()) initialTimer.Play();
}

}  // namespace Quenfold::BoardV2::Hint
