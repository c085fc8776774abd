/*
 * Measures how long the local player has been idle and asks for a hint animation when a limit is
 * reached. Board and game events arrive through bus listeners, which set isEnabled and call
 * StartCountingTime; that resets the count and, while a game runs, starts a one-second ticker. A
 * tick passes through ManageTimePassed: TickProposal measures the seconds and fetches a hint,
 * ShowWhenDue checks the limit for its type, and SendEventToAnimateHint publishes the request on
 * the board's bus. SetBoardViewModel has to come first, since it supplies that bus and subscribes.
 * The settings-aware subclass filters the tick by the player's preference.
 */
#include "classic_board/hint_power_up/auto_hint.h"

#include <exception>
#include <string>

#include "board/hints/auto_hint_channel.h"
#include "board/model/board_channel.h"
#include "board/model/board_channel_classic.h"
#include "classic_board/hint.h"
#include "classic_board/hints/hint_strategy.h"
#include "classic_board/solitaire_board_model.h"
#include "classic_board/views/solitaire_board_klondike_vm.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/modules/split_test_resource.h"
#include "core/modules/split_test_server_data.h"
#include "core/time/date_time_util.h"
#include "core/util/logger.h"
#include "crosspromo/xpromo_channel.h"
#include "economy/shop_channel.h"
#include "net/split_tests/split_tests_manager.h"
#include "platform/tween/tween.h"
#include "round/game_channel.h"
#include "round/iround_player.h"
#include "round/players/player.h"
#include "round/players/player_managers.h"
#include "ui/widgets/user_profile_settings.h"
#include "ui/widgets/user_profile_settings_channel.h"

namespace Quenfold {

using HintPowerUp::Hint;
using HintPowerUp::HintType;

// The ticker and the listeners capture a raw this, so both must be gone before the object is.
// OnDestroy does the same work earlier; a second pass finds nothing left to remove.
AutoHint::~AutoHint() {
  platform::KillTarget(this);
  RemoveListeners();
}

void AutoHint::OnDestroy() {
  platform::KillTarget(this);
  RemoveListeners();
}

// AddListeners is virtual, so a subclass's extra listeners are registered from here too. With a
// null view model or model the bus stays null and just the game-wide listeners are added.
void AutoHint::SetBoardViewModel(SolitaireBoardKlondikeVM* viewModel) {
  boardViewModel = viewModel;
  RAVazuruzud::SolitaireBoardModel* board = viewModel ? viewModel->getModel() : nullptr;
  Logger::Info(std::string("[AutoHint] enabled for player ") +
               (board && board->player ? static_cast<Player*>(board->player)->GetFirstName() : std::string("none")));
  solitaireBoardBus = board ? board->myBus : nullptr;
  AddListeners();
  RequestValuesForSplitTests();
}

// The limits keep their current values until a manager that has data is delivered. The fallback
// strings equal the field defaults, so a key without a value changes nothing.
void AutoHint::RequestValuesForSplitTests() {
  EventBus::Instance().AddListener<StickyChannel::ProviderRequestAsync<SplitTests::SplitTestsManager>>(
      static_cast<ListenerOwner*>(this), [this](StickyChannel::ProviderRequestAsync<SplitTests::SplitTestsManager>& e) {
        SplitTests::SplitTestsManager* manager = e.Instance();
        if (manager == nullptr || !manager->HasData()) return;
        std::shared_ptr<SplitTestServerData> data = manager->GetCurrentData();
        availableMovesFirstTime = data->GetValueFor(kAvailableMovesKey, "6")->AsInt();
        noMovesFirstTime = data->GetValueFor(kNoMovesKey, "10")->AsInt();
        // One repeat value serves both kinds of hint: with 12, later hints of an idle period come
        // at least 12 seconds apart, whether or not a card move exists.
        availableMovesSecondTime = noMovesSecondTime = data->GetValueFor(kRepeatKey, "10")->AsInt();
      });
}

void AutoHint::AddListeners() {
  auto* self = static_cast<ListenerOwner*>(this);
  if (solitaireBoardBus) {
    IEventBus& bus = *solitaireBoardBus;
    bus.AddListener<BoardChannel::MovingPileStartDrag>(self, [this](auto&) {
      if (!boardListenersActive) return;
      // The count is stopped before isEnabled goes false, because StartCountingTime returns at
      // once when it is false. Swapping the two lines would leave the ticker running; the pause,
      // auto-win and stop handlers keep the same order.
      StartCountingTime(false);
      isEnabled = false;
    });
    bus.AddListener<BoardChannel::AfterCardsReachedDestination>(self, [this](auto&) {
      if (!boardListenersActive) return;
      RAVazuruzud::SolitaireBoardModel* board = boardViewModel ? boardViewModel->getModel() : nullptr;
      // Cards landing before dealWasDone is set are part of the deal, not player progress, and
      // must not start the count.
      if (board == nullptr || !board->dealWasDone) return;
      isEnabled = true;
      StartCountingTime(true);
    });
    bus.AddListener<BoardChannel::MoveCardsFromPileToPile>(self, [this](BoardChannel::MoveCardsFromPileToPile& e) {
      // A drag switched hints off; a move that is rolled back switches them on again here, while
      // an ordinary move waits for AfterCardsReachedDestination.
      if (!boardListenersActive || !e.isRollback) return;
      isEnabled = true;
      StartCountingTime(true);
    });
    auto restart = [this](auto&) {
      if (boardListenersActive) StartCountingTime(true);
    };
    bus.AddListener<BoardChannel::UndoActionEvent>(self, restart);
    bus.AddListener<BoardChannel::HintActionEvent>(self, restart);
    bus.AddListener<BoardChannel::MagicActionEvent>(self, restart);
    bus.AddListener<BoardChannel::AutoWin>(self, [this](auto&) {
      StartCountingTime(false);
      isEnabled = false;
    });
    // Clearing boardListenersActive shuts out the handlers that check it, so a card landing during
    // the pause can't switch hints back on.
    bus.AddListener<AutoHintChannel::PauseAutoHint>(self, [this](auto&) {
      StartCountingTime(false);
      isEnabled = false;
      boardListenersActive = false;
    });
    bus.AddListener<AutoHintChannel::ResumeAutoHint>(self, [this](auto&) {
      isEnabled = true;
      boardListenersActive = true;
      StartCountingTime(true);
    });
  }
  IEventBus& master = EventBus::Instance();
  // These two leave isEnabled alone, so closing a promo or the shop restarts the count only if
  // hints were on at that moment.
  master.AddListener<XPromoChannel::XPromoClosed>(self, [this](auto&) { StartCountingTime(true); });
  master.AddListener<ShopChannel::ShopModalFinished>(self, [this](auto&) { StartCountingTime(true); });
  // Unsubscribing drops the StartGame listener as well, so another round needs a new
  // SetBoardViewModel call.
  master.AddListener<GameChannel::TheGameHasFinished>(self, [this](auto&) {
    StartCountingTime(false);
    RemoveListeners();
  });
  master.AddListener<GameChannel::PauseGame>(self, [this](auto&) {
    StartCountingTime(false);
    isEnabled = false;
  });
  master.AddListener<GameChannel::ResumeGame>(self, [this](auto&) {
    isEnabled = true;
    StartCountingTime(true);
  });
  master.AddListener<GameChannel::BeforeStopGame>(self, [this](auto&) { AtStop(); });
  master.AddListener<GameChannel::StopGame>(self, [this](auto&) { AtStop(); });
  master.AddListener<GameChannel::StartGame>(self, [this](auto&) { AtStartGame(); });
}

void AutoHint::AtStartGame() {
  RAVazuruzud::SolitaireBoardModel* board = boardViewModel ? boardViewModel->getModel() : nullptr;
  // The end-game bus is picked up when the game starts and kept in endGameBus_, so that
  // RemoveListeners can later unsubscribe from the same one.
  if (board != nullptr && board->endGameManagerBus) {
    endGameBus_ = board->endGameManagerBus;
    endGameBus_->AddListener<BoardChannel::UserGotStuck>(static_cast<ListenerOwner*>(this),
                                                         [this](BoardChannel::UserGotStuck& e) {
                                                           if (e.user != nullptr && e.user->IsLocalPlayer()) {
                                                             StartCountingTime(true);
                                                           }
                                                         });
  }
  // Both flags must be set before the call: with isEnabled false it returns at once, and with
  // gameRunning false it resets the count but starts no ticker.
  gameRunning = true;
  isEnabled = true;
  StartCountingTime(true);
}

void AutoHint::AtStop() {
  try {
    StartCountingTime(false);
    gameRunning = false;
    isEnabled = false;
    RemoveListeners();
  } catch (const std::exception& error) {
    Logger::Exception(error);
  }
}

void AutoHint::StopCounting() { platform::KillTarget(this); }

// Begins a new idle period or, with false, ends the current one. Clearing afterFirstTime brings
// back the first-hint limits, and -1 marks that no tick has measured the new period yet.
void AutoHint::StartCountingTime(bool shouldStart) {
  if (!isEnabled) return;
  afterFirstTime = false;
  if (timePassed >= 1) StopCounting();
  timePassed = -1;
  if (!shouldStart) {
    StopCounting();
    return;
  }
  if (!gameRunning) return;
  platform::Sequence check = platform::CreateSequence();
  // The callback precedes the interval, so a loop checks first and then waits a second. SetTarget
  // is what lets StopCounting find this sequence by KillTarget.
  check.AppendCallback([this] { ManageTimePassed(); });
  check.AppendInterval(1.0f);
  check.SetLoops(-1);
  check.SetTarget(this);
  check.Play();
  timeWhenStarted = DateTimeUtil::GetUnixTimestamp();
}

// Gives null when a link from view model to strategy is missing, which callers treat as nothing to
// propose. The caller owns the returned hint.
std::unique_ptr<Hint> AutoHint::GetNextAvailableMoves() const {
  RAVazuruzud::SolitaireBoardModel* board = boardViewModel ? boardViewModel->getModel() : nullptr;
  auto* player = board ? static_cast<Player*>(board->player) : nullptr;
  HintPowerUp::HintStrategy* strategy = player && player->managers ? player->managers->hintStrategy : nullptr;
  return strategy ? strategy->getAvailableHint() : nullptr;
}

std::unique_ptr<Hint> AutoHint::TickProposal() {
  timePassed = static_cast<std::int32_t>(DateTimeUtil::GetUnixTimestamp() - timeWhenStarted);
  // The card-move limit gates every hint type, so the strategy isn't searched on earlier ticks. A
  // no-moves limit below it therefore has no effect until this one is reached.
  if (timePassed < (afterFirstTime ? availableMovesSecondTime : availableMovesFirstTime)) return nullptr;
  return GetNextAvailableMoves();
}

// With the default limits a card move shows at 6 seconds. A draw, deck-reset or magic hint found
// at 6 is discarded and looked up again on the following ticks until 10.
void AutoHint::ShowWhenDue(Hint& hint, std::int32_t first, std::int32_t repeat) {
  if (timePassed < (afterFirstTime ? repeat : first)) return;
  const bool firstOfPeriod = !afterFirstTime;
  SendEventToAnimateHint(hint);
  // Raised after sending, because SendEventToAnimateHint reads the flag to tell the first hint of
  // an idle period from a repeat.
  if (firstOfPeriod) afterFirstTime = true;
}

void AutoHint::ManageTimePassed() {
  std::unique_ptr<Hint> hint = TickProposal();
  if (!hint) return;
  if (hint->type == HintType::CardMove) {
    ShowWhenDue(*hint, availableMovesFirstTime, availableMovesSecondTime);
  } else {
    ShowWhenDue(*hint, noMovesFirstTime, noMovesSecondTime);
  }
}

void AutoHint::SendEventToAnimateHint(Hint& nextHint) {
  Logger::Info("[AutoHint] " + HintPowerUp::HintTypeName(nextHint.type) + " after " + std::to_string(timePassed) + " s");
  // The next limit is measured from this hint, not from the last player action. The log line above
  // needs the old timePassed, so the reset follows it.
  timePassed = -1;
  timeWhenStarted = DateTimeUtil::GetUnixTimestamp();
  if (!solitaireBoardBus) return;
  if (!afterFirstTime) solitaireBoardBus->Publish(BoardChannel::AutoHintActionEvent());
  // The event carries a raw pointer to a hint that the tick owns and frees on return, so a handler
  // must copy what it needs.
  solitaireBoardBus->Publish(BoardChannel::HintAnimationRequestEvent(&nextHint, false));
}

void AutoHint::RemoveListeners() {
  auto* self = static_cast<ListenerOwner*>(this);
  EventBus::Instance().RemoveAllListeners(self);
  if (solitaireBoardBus) solitaireBoardBus->RemoveAllListeners(self);
  if (endGameBus_) endGameBus_->RemoveAllListeners(self);
  endGameBus_.reset();
}

// --- AutoHintWithSettings ---

void AutoHintWithSettings::SetBoardViewModel(SolitaireBoardKlondikeVM* viewModel) {
  AutoHint::SetBoardViewModel(viewModel);
  autoHintEnabled = RAVazuruzud::UserProfileSettings::AutoHintSetting();
}

void AutoHintWithSettings::AddListeners() {
  AutoHint::AddListeners();
  EventBus::Instance().AddListener<UserProfileSettingsChannel::AutoHint>(
      static_cast<ListenerOwner*>(this), [this](UserProfileSettingsChannel::AutoHint& e) { autoHintEnabled = e.value; });
}

void AutoHintWithSettings::AtStartGame() {
  AutoHint::AtStartGame();
  autoHintEnabled = RAVazuruzud::UserProfileSettings::AutoHintSetting();
}

void AutoHintWithSettings::ManageTimePassed() {
  if (autoHintEnabled) {
    AutoHint::ManageTimePassed();
    return;
  }
  // With the setting off, other proposals are dropped without resetting the count. If a magic hint
  // first turns up after 25 idle seconds, it is already past the default limit of 10 and shows on
  // that tick.
  std::unique_ptr<Hint> hint = TickProposal();
  if (hint && hint->type == HintType::Magic) ShowWhenDue(*hint, noMovesFirstTime, noMovesSecondTime);
}

}  // namespace Quenfold
