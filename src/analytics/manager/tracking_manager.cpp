/*
 * Turns rounds, hints, undos, tutorial steps and tournament starts into events made of a category,
 * an action and a label. The handlers build these texts with the label helpers further down and
 * pass them to LogEvent, which adds currencies, level, time and default extras, calls Log and then
 * publishes the event on the global bus. The managers it reads arrive through announcements and
 * can be null until then, so most uses check first. Global subscriptions last as long as the
 * object, while those for a round's boards are made in AtStartGame and dropped in AtStopGame.
 */
#include "analytics/manager/tracking_manager.h"

#include <charconv>
#include <exception>

#include "account/dxl/dxl_document.h"
#include "account/dxl_event_channel.h"
#include "account/dxl_manager.h"
#include "account/facebook/facebook_manager.h"
#include "account/i_user_player.h"
#include "account/stats/stats_manager.h"
#include "account/user_manager.h"
#include "analytics/quests/quest_events_tracking_manager.h"
#include "analytics/common/tracking_event_fill.h"
#include "board/model/board_channel.h"
#include "board/model/board_channel_classic.h"
#include "board/model/board_v2_channel.h"
#include "board/model/solitaire_board_model.h"
#include "classic_board/card_pile_model.h"
#include "classic_board/hint_type.h"
#include "core/base/qf_model.h"
#include "core/bus/sticky_channel.h"
#include "core/time/date_time_util.h"
#include "core/time/timestamp_manager.h"
#include "core/util/exceptions.h"
#include "core/util/invariant_text.h"
#include "core/util/logger.h"
#include "economy/converters/currency_converter.h"
#include "economy/diamonds/diamonds_manager.h"
#include "economy/ishop_manager.h"
#include "economy/magic/magic_manager.h"
#include "economy/piggy_bank/piggy_bank_manager.h"
#include "economy/shop/shop_model.h"
#include "economy/shop_type.h"
#include "events/dashboard_event.h"
#include "events/dashboard_events_manager.h"
#include "leaderboards/leaderboard_tournament_score.h"
#include "leaderboards/leaderboard_types.h"
#include "net/split_tests/split_tests_manager.h"
#include "round/game/game_klondike_base.h"
#include "round/iround_player.h"
#include "round/players/player.h"
#include "round/results/round_result_base.h"
#include "tournaments/base_tournament_manager.h"
#include "tournaments/manager/tournament_manager.h"
#include "tournaments/manager/tournament_tracking.h"
#include "ui/ftue_channel.h"
#include "ui/ftue_storage.h"
#include "ui/tutorial/ftue_storage_default_mobile.h"

namespace Quenfold {

namespace {

// Keeps a member pointer in step with the announced provider of its type; T is deduced from the
// field, so the field's type alone selects the announcement. The pointer is stored as it comes,
// null included.
template <class T>
void TrackingStoreAnnounced(TrackingManager* owner, T*& field) {
  // The handler holds a reference to the owner's field, so the subscription must not outlive the
  // owner. It is registered under the owner so that RemoveAllListeners in the destructor drops it.
  EventBus::Instance().AddListener<StickyChannel::ProviderRequestAsync<T>>(
      static_cast<ListenerOwner*>(owner),
      [&field](StickyChannel::ProviderRequestAsync<T>& e) { field = e.Instance(); });
}

std::string TrackingRoundNumberText(int number) { return std::to_string(number); }

}  // namespace

// Start runs only after the delegated constructor has finished, so the provider subscriptions are
// in place before the first event is logged. From that point the object counts as constructed: if
// Start throws, the destructor still runs and removes the listeners.
TrackingManager::TrackingManager() : TrackingManager(DeferredStart{}) { Start(); }

// Subscribes to the providers without attaching the game handlers or logging the session start;
// whoever uses this form has to call Start separately.
TrackingManager::TrackingManager(DeferredStart) {
  ftueLastSlideTracked = -1;
  TrackingStoreAnnounced(this, tournamentManager);
  // Unlike the announced managers, this one is looked up a single time and no listener here fills
  // it in later. If it is null, TryCreateQuestEventTracking keeps returning early and events carry
  // no level from it.
  userManager = UserManager::HasInstance() ? &UserManager::Instance() : nullptr;
  TryCreateQuestEventTracking();
  TrackingStoreAnnounced(this, statsManager);
  TrackingStoreAnnounced(this, shopManager);
  // The managers that quest tracking depends on get their own handlers instead of the shared
  // helper, because each arrival may be the one that completes the set.
  EventBus::Instance().AddListener<StickyChannel::ProviderRequestAsync<MagicManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<MagicManager>& e) {
        magicManager = e.Instance();
        TryCreateQuestEventTracking();
      });
  EventBus::Instance().AddListener<StickyChannel::ProviderRequestAsync<IFtueStorage>>(
      this, [this](StickyChannel::ProviderRequestAsync<IFtueStorage>& e) {
        // The announcement carries the interface, but IsFTUEGame is asked of the concrete class,
        // hence the checked cast. A storage of another class leaves the previous pointer as it
        // was, while a null announcement clears it.
        auto* storage = dynamic_cast<FtueStorageDefaultMobile*>(e.Instance());
        // Logged, not raised: a replay at subscription would carry it out of the constructor.
        if (storage == nullptr && e.Instance() != nullptr) {
          Logger::Exception(InvalidCastException("The tutorial storage is no FtueStorageDefaultMobile"));
          return;
        }
        ftueManager = storage;
      });
  EventBus::Instance().AddListener<StickyChannel::ProviderRequestAsync<DiamondsManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<DiamondsManager>& e) {
        diamondsManager = e.Instance();
        TryCreateQuestEventTracking();
      });
  EventBus::Instance().AddListener<CurrencyConverter<Currency::Diamonds, Currency::Magic>::Announcement>(
      this, [this](CurrencyConverter<Currency::Diamonds, Currency::Magic>::Announcement& e) { diamondsToMagic = e.Instance(); });
  EventBus::Instance().AddListener<StickyChannel::ProviderRequestAsync<PiggyBankManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<PiggyBankManager>& e) {
        piggyBankManager = e.Instance();
        TryCreateQuestEventTracking();
      });
  TrackingStoreAnnounced(this, splitTestManager);
  TrackingStoreAnnounced(this, ldbTypesManager);
  TrackingStoreAnnounced(this, dxlManager);
  TrackingStoreAnnounced(this, dashboardEventsManager);
}

// Must run once per instance, since a second run would subscribe the handlers again. Listeners
// come first, then the announcement of this manager, then the session event, so whoever needs the
// manager has been told of it before the first event goes out.
void TrackingManager::Start() {
  AttachListeners();
  TryCreateQuestEventTracking();
  EventBus::Instance().Publish(StickyChannel::ProviderRequestAsync<TrackingManager>(this));
  const bool connected = FacebookManager::HasInstance() && FacebookManager::Instance().isLoggedInAndHasData();
  LogEvent("Session", "Start", connected ? "FB Connect" : "No FB Connect");
}

// The board buses are separate from the global bus and can outlive this object, so they need their
// own removal. The handlers capture this, and one left behind would be called on a destroyed
// manager.
TrackingManager::~TrackingManager() {
  RemoveBoardListeners();
  EventBus::Instance().RemoveAllListeners(this);
}

// Safe to call repeatedly: it does nothing once the tracker exists or while one of its four
// managers is missing. The announcements may therefore come in any order, and the last one needed
// creates the tracker. The tracker is given the pointers of that moment, and a later announcement
// does not rebuild it.
void TrackingManager::TryCreateQuestEventTracking() {
  if (questEventTracking || userManager == nullptr || magicManager == nullptr || diamondsManager == nullptr ||
      piggyBankManager == nullptr) {
    return;
  }
  questEventTracking =
      std::make_unique<QuestEventsTrackingManager>(userManager, magicManager, diamondsManager, piggyBankManager);
}

// Builds, completes and sends one event; exceptions derived from std::exception are logged here
// and do not reach the caller. That covers only the body: a label helper that throws while the
// arguments are being evaluated does so in the caller, before this function is entered.
void TrackingManager::LogEvent(const std::string& category, const std::string& action, const std::string& label,
                               std::int64_t value, const ExtrasList* extras) {
  TrackingChannel::LogEvent e;
  try {
    e.category = category;
    e.action = action;
    e.label = label;
    e.value = value;
    for (const auto& [name, quantity] : GetAllCurrenciesFromProject()) e.AddCurrency(name, quantity);
    // A missing user is no reason to drop the event; it goes out without a level being set here,
    // and the warning appears only with logging enabled.
    if (userManager != nullptr && userManager->userPlayer() != nullptr) {
      e.ai_level = userManager->userPlayer()->GetLevel(false);
    } else if (enabledLogging) {
      Logger::Warn("LogEvent but userModel is not ready yet.");
    }
    e.timestamp = DateTimeUtil::GetUnixTimestampMillis();
    // The caller's extras go in before the defaults, because AddDefaultExtras asks Holds for
    // several names and leaves those already present alone. In the other order the caller's
    // DXL_ID, MULTIPLIER or EVENT_SLUG would no longer take precedence.
    TrackingEventFill::CopyExtras(e, extras);
    AddDefaultExtras(e);
    Log(e);
  } catch (const std::exception& ex) {
    Logger::Exception(ex);
    // An event that failed while being built or logged is not published, so listeners never
    // receive a half-filled one.
    return;
  }
  // Publishing has its own try block: by now Log has already run, and an exception from a listener
  // must not break the game code that reported the event.
  try {
    EventBus::Instance().Publish(e);
  } catch (const std::exception& ex) {
    Logger::Exception(ex);
  }
}

void TrackingManager::AddDefaultExtras(TrackingChannel::LogEvent& e) {
  TrackingEventFill::AddSplitTestVersion(e, splitTestManager);
  TrackingEventFill::AddPayingStatus(e, userManager);
  if (dxlManager != nullptr && dxlManager->currentDocument != nullptr && !TrackingEventFill::Holds(e, Extras::DXL_ID)) {
    e.AddExtras(Extras::DXL_ID, dxlManager->currentDocument->dxlID);
  }
  LeaderboardTournamentScoreQFModule* scoreModule = nullptr;
  // The order of the conditions matters: scoreModule is null until TryGetQFModule has succeeded,
  // and the score may still be null in an enabled module. If one of them fails, no MULTIPLIER is
  // added here.
  if (!TrackingEventFill::Holds(e, Extras::MULTIPLIER) && QFModel::TryGetQFModule(scoreModule) && scoreModule->enabled.AsBool() &&
      scoreModule->GetLdbTournamentScore() != nullptr) {
    e.AddExtras(Extras::MULTIPLIER, std::to_string(scoreModule->GetLdbTournamentScore()->GetScoreMultiplier()));
  }
  // Three outcomes: without an event the slug is "none", with an event in Active status it is that
  // event's slug, and with an event in another status no EVENT_SLUG is added here.
  if (!TrackingEventFill::Holds(e, Extras::EVENT_SLUG)) {
    const DashboardEvent* active = dashboardEventsManager ? dashboardEventsManager->GetActiveEvent() : nullptr;
    if (active == nullptr) {
      e.AddExtras(Extras::EVENT_SLUG, std::string("none"));
    } else if (dashboardEventsManager->GetActiveEventStatus() == DashboardEvent::Status::Active) {
      e.AddExtras(Extras::EVENT_SLUG, active->slug);
    }
  }
  TrackingEventFill::AddRoundNumber(e, tournamentManager);
}

std::vector<std::pair<CurrencyName, int>> TrackingManager::GetAllCurrenciesFromProject() {
  return TrackingEventFill::Currencies(magicManager, diamondsManager, piggyBankManager);
}

int TrackingManager::GetCurrentMagicQuantity() { return magicManager ? magicManager->GetAvailableCurrency() : 0; }

// Reports the magic balance at most once per reset period, using a timestamp kept in the custom
// data as the next due time. The stored value is compared with the server timestamp, so both must
// stay in the same unit.
void TrackingManager::SendMagicBalanceAtSessionStart() {
  const std::int64_t now = TimestampManager::Instance().GetServerTimestamp();
  // Due unless a stored time proves otherwise, so a missing document or a missing key leads to a
  // report.
  bool due = true;
  if (dxlManager != nullptr && dxlManager->currentDocument != nullptr) {
    const Json* custom = dxlManager->currentDocument->projectCustomDataFields();
    if (custom != nullptr && custom->is_object() && custom->contains(kMagicBalanceKey)) {
      const Json& stored = (*custom)[kMagicBalanceKey];
      std::int64_t next = 0;
      if (stored.is_number_integer()) {
        next = stored.get<std::int64_t>();
      } else if (stored.is_string()) {
        // The value is published further down as text, so the string form has to be read as well
        // as a number. from_chars leaves next at 0 when the text does not start with a number or
        // the number does not fit, and 0 counts as due.
        const std::string text = stored.get<std::string>();
        std::from_chars(text.data(), text.data() + text.size(), next);
      }
      // With now at 1500, a stored 1000 is due, while 2000 is not. An equal 1500 is not due
      // either, as the comparison is strict.
      due = next == 0 || next < now;
    }
  }
  if (!due) return;
  // The new due time is worked out from the server's now, not the device clock, and is published
  // before the event is logged.
  const std::int64_t reset =
      DateTimeUtil::GetUnixTimestampUtc(DateTimeUtil::GetResetTimeForTimeStamp(now, kMagicBalanceResetHour));
  Logger::Info("Timestamp mbs: " + std::to_string(reset));
  EventBus::Instance().Publish(DxlEventChannel::CustomDataUpdated(kMagicBalanceKey, std::to_string(reset), false));
  LogEvent("Login", "Magic", "Magic balance", GetCurrentMagicQuantity(), nullptr);
}

// Expects AtStartGame to have stored this round's buses; a bus that is null is skipped.
// RemoveBoardListeners is the counterpart, so a bus added here must be released there too.
void TrackingManager::AddBoardListeners() {
  if (solitaireBoardBus) {
    solitaireBoardBus->AddListener<BoardChannel::HintActionEventValid>(this, [this](BoardChannel::HintActionEventValid&) {
      // A hint in an FTUE game yields two events, one under "FTUE" with the game number and one
      // under "Game" with the round. The check must come first, because GetFTUEGameNumberLabel
      // throws outside such games.
      if (IsFTUEGame()) LogEvent("FTUE", "Hint", GetFTUEGameNumberLabel());
      LogEvent("Game", "Hint", GetTournamentTrackingLabel(0, false));
    });
    solitaireBoardBus->AddListener<BoardChannel::AutoHintActionEvent>(this, [this](BoardChannel::AutoHintActionEvent&) {
      LogEvent("Game", "Auto-hint", GetTournamentTrackingLabel(0, false));
    });
    solitaireBoardBus->AddListener<BoardChannel::UndoActionEventValid>(
        this, [this](BoardChannel::UndoActionEventValid&) { AtUndoActionEventValid(); });
  }
  // This event travels on the global bus, not on a board's, so it needs no board to be present but
  // has to be removed separately when the round ends.
  EventBus::Instance().AddListener<BoardChannel::MagicAtChanceActionEvent>(
      this, [this](BoardChannel::MagicAtChanceActionEvent& e) {
        LogEvent("Game", GetAiMagicTrackingAction(e.probabilityToUseMagic), GetTournamentTrackingLabel(0, false));
      });
  // One handler serves up to three buses. An event without a user is labelled as the AI's.
  const auto stuck = [this](BoardChannel::UserGotStuck& e) {
    LogEvent("Game", "Stuck", e.user != nullptr && e.user->IsLocalPlayer() ? "user press new game" : "AI press new game");
  };
  if (solitaireBoardBus) {
    solitaireBoardBus->AddListener<BoardChannel::HintAnimationStart>(
        this, [this](BoardChannel::HintAnimationStart& e) { AtHintAnimationStart(static_cast<int>(e.type)); });
    solitaireBoardBus->AddListener<BoardChannel::HintAnimationFinish>(this, [](BoardChannel::HintAnimationFinish&) {});
    solitaireBoardBus->AddListener<BoardChannel::UserGotStuck>(this, stuck);
  }
  if (opponentSolitaireBoardBus) opponentSolitaireBoardBus->AddListener<BoardChannel::UserGotStuck>(this, stuck);
  if (endGameBus) endGameBus->AddListener<BoardChannel::UserGotStuck>(this, stuck);
}

// Works from the stored bus pointers, so it must run before they are reset or replaced. It also
// takes off the foundation listeners of AtStartGame if they never fired.
void TrackingManager::RemoveBoardListeners() {
  if (solitaireBoardBus) solitaireBoardBus->RemoveAllListeners(this);
  // Also the opponent's: a later round that keeps this bus would otherwise hear it twice.
  if (opponentSolitaireBoardBus) opponentSolitaireBoardBus->RemoveAllListeners(this);
  if (endGameBus) endGameBus->RemoveAllListeners(this);
  // Removed by event type: the general RemoveAllListeners on the global bus would also drop the
  // provider and game handlers that must last beyond the round.
  EventBus::Instance().RemoveAllListeners<BoardChannel::MagicAtChanceActionEvent>(this);
}

// Subscriptions for the manager's whole life; handlers that belong to a single round's board go
// into AddBoardListeners instead.
void TrackingManager::AttachListeners() {
  IEventBus& bus = EventBus::Instance();
  AttachShopListeners();
  AttachCommonServiceListeners();
  AttachDefaultServiceListeners();
  bus.AddListener<GameChannel::StartGame>(this, [this](GameChannel::StartGame& e) { AtStartGame(e); });
  bus.AddListener<GameChannel::StopGame>(this, [this](GameChannel::StopGame&) { AtStopGame(); });
  bus.AddListener<NavigationChannelTournament::TournamentRoundStart>(
      this, [this](NavigationChannelTournament::TournamentRoundStart&) { AtTournamentRoundStart(); });
  bus.AddListener<NavigationChannelTournament::TournamentRoundEnd>(
      this, [this](NavigationChannelTournament::TournamentRoundEnd& e) { AtTournamentRoundEnd(e); });
  bus.AddListener<TournamentChannel::TournamentStarted>(
      this, [this](TournamentChannel::TournamentStarted& e) { AtTournamentStarted(e); });
  bus.AddListener<TournamentChannel::TournamentOriginChanged>(this, [this](TournamentChannel::TournamentOriginChanged& e) {
    // The new origin depends on the previous one. MainMenu followed by TournamentCooldownAfterLoss
    // is stored as TournamentCooldown and later reported as "Cooldown"; after a different origin
    // the same event stays as it is and is reported as "Tournament lost".
    const bool cooldown = tournamentStartOrigin == TournamentStartOrigin::MainMenu &&
                          e.origin == TournamentStartOrigin::TournamentCooldownAfterLoss;
    tournamentStartOrigin = cooldown ? TournamentStartOrigin::TournamentCooldown : e.origin;
  });
  bus.AddListener<BoardV2Channel::MagicUsedWhileCurrentHintIsMagic>(this, [this](BoardV2Channel::MagicUsedWhileCurrentHintIsMagic&) {
    auto* knockout = dynamic_cast<TournamentManager*>(tournamentManager);
    const bool practice = knockout != nullptr && !knockout->IsInTournamentRound();
    LogEvent("Magic", "Magic after hint", practice ? "Practice" : GetTournamentTrackingLabel(0, false));
  });
  bus.AddListener<TournamentChannel::AfterPracticeOpen>(
      this, [this](TournamentChannel::AfterPracticeOpen&) { LogEvent("FTUE", "Congratulations", "Open"); });
  bus.AddListener<TournamentChannel::AfterPracticeStartTournament>(
      this, [this](TournamentChannel::AfterPracticeStartTournament&) { LogEvent("FTUE", "Congratulations", "Play"); });
  bus.AddListener<FtueChannel::AfterPracticeClosed>(
      this, [this](FtueChannel::AfterPracticeClosed&) { LogEvent("FTUE", "Congratulations", "Close"); });
  bus.AddListener<NavigationChannelTournament::FTUETracking>(
      this, [this](NavigationChannelTournament::FTUETracking& e) { AtFTUETrackingEvent(e); });
  bus.AddListener<FtueChannel::FtueV2Step>(this, [this](FtueChannel::FtueV2Step& e) {
    std::string label;
    // An event type without a case leaves the label empty, and the event is still logged.
    // Foundation number 2 gives "Foundation 2".
    switch (e.eventType) {
      case FtueV2EventType::Foundation: label = "Foundation " + std::to_string(e.eventNumber); break;
      case FtueV2EventType::Magic: label = "Magic"; break;
      case FtueV2EventType::Undo: label = "Undo game " + std::to_string(e.gameNumber); break;
      case FtueV2EventType::MoveKing: label = "Move king"; break;
    }
    LogEvent("FTUE", "Tutorial", label);
  });
  bus.AddListener<NavigationChannelTournament::RateUsTracking>(this, [this](NavigationChannelTournament::RateUsTracking& e) {
    // 0 like us, 1 rate us.
    if (e.modalType != 0 && e.modalType != 1) return;
    LogEvent("FTUE", e.modalType == 1 ? "Rate us" : "Like us", e.pressedYes ? "Yes" : "No");
  });
}

// Stores the round's buses, logs the start and only then connects the board listeners, so the
// "Play" events precede those caused by moves on the board.
void TrackingManager::AtStartGame(GameChannel::StartGame& e) {
  isGameRunning = true;
  ftueLastSlideTracked = -1;
  solitaireBoardBus = e.boardBus;
  endGameBus = e.endGameBus;
  if (e.game != nullptr) {
    // Only the first player who is not local is considered, whether or not a board is found for
    // them. The static cast relies on the round's players being Player objects.
    for (IRoundPlayer* player : e.players) {
      if (player == nullptr || player->IsLocalPlayer()) continue;
      try {
        BoardV2::SolitaireBoardModel* board = e.game->GetPlayerBoard(static_cast<Player*>(player));
        if (board != nullptr) opponentSolitaireBoardBus = board->myBus;
      } catch (const std::exception& ex) {
        // A driver with one board refuses; the round has no opponent board to hear.
        Logger::Exception(ex);
      }
      break;
    }
  }
  if (IsFTUEGame()) {
    LogEvent("FTUE", "Play", GetFTUEGameNumberLabel());
    if (solitaireBoardBus) {
      // Meant for the first card only: the handler unsubscribes its own event type once a
      // foundation has been reached, so later cards are not logged. A card landing on another pile
      // returns earlier and leaves the listener waiting.
      solitaireBoardBus->AddListener<BoardChannel::AfterCardsReachedDestination>(
          this, [this](BoardChannel::AfterCardsReachedDestination& reached) {
            if (reached.pileTo == nullptr || reached.pileTo->pileType != CardPileType::Foundation) return;
            if (IsFTUEGame()) LogEvent("FTUE", "Send to foundation", GetFTUEGameNumberLabel());
            if (solitaireBoardBus) solitaireBoardBus->RemoveAllListeners<BoardChannel::AfterCardsReachedDestination>(this);
          });
      // The same step for boards that announce the first foundation card through an event of its
      // own, so there is no pile to check.
      solitaireBoardBus->AddListener<BoardV2Channel::FirstCardSentToFoundation>(
          this, [this](BoardV2Channel::FirstCardSentToFoundation&) {
            if (IsFTUEGame()) LogEvent("FTUE", "Send to foundation", GetFTUEGameNumberLabel());
            if (solitaireBoardBus) solitaireBoardBus->RemoveAllListeners<BoardV2Channel::FirstCardSentToFoundation>(this);
          });
    }
  }
  LogEvent("Game", "Play", GetTournamentTrackingLabel(0, false));
  LogEvent("Sum", "Game", "Play");
  AddBoardListeners();
}

// Listeners are removed while the bus pointers are still set; after the resets there would be
// nothing left to remove them from.
void TrackingManager::AtStopGame() {
  try {
    isGameRunning = false;
    RemoveBoardListeners();
    solitaireBoardBus.reset();
    endGameBus.reset();
  } catch (const std::exception& ex) {
    Logger::Exception(ex);
  }
}

void TrackingManager::AtUndoActionEventValid() {
  if (IsFTUEGame()) LogEvent("FTUE", "Undo", GetFTUEGameNumberLabel());
  LogEvent("Game", "Undo", GetTournamentTrackingLabel(0, false));
  if (questEventTracking) questEventTracking->AtUserUsedUndo();
}

// Logs magic hints only, though each hint that starts clears afterMagicHint. The flag is set again
// for a magic hint when there is no Klondike game with a user board.
void TrackingManager::AtHintAnimationStart(int hintType) {
  afterMagicHint = false;
  auto* knockout = dynamic_cast<TournamentManager*>(tournamentManager);
  // A null tournament manager ends up as "Practice" here, because the cast of a null pointer gives
  // null. GetTournamentTrackingLabel would throw in that case.
  const std::string label =
      knockout != nullptr && knockout->IsInTournamentRound() ? GetTournamentTrackingLabel(0, false) : "Practice";
  if (hintType != static_cast<int>(HintPowerUp::HintType::Magic)) return;
  if (GameKlondikeBase::Instance() == nullptr || GameKlondikeBase::Instance()->GetUserBoard() == nullptr) {
    afterMagicHint = true;
  }
  LogEvent("Magic", "Magic hint", label);
}

void TrackingManager::AtTournamentRoundStart() {
  if (tournamentTracking) tournamentTracking->RoundStarted();
}

// Logs a finished round from the totals to the details: the "Sum" events, a narrow loss, the FTUE
// event, the "Game" event, and last the quest tracker. The extras carry the round number given by
// the event itself.
void TrackingManager::AtTournamentRoundEnd(NavigationChannelTournament::TournamentRoundEnd& e) {
  const ExtrasList extras{{&Extras::ROUND_NUMBER, TrackingRoundNumberText(e.lastPlayedRoundNumber)}};
  const std::optional<ResultType> result =
      e.result ? std::optional<ResultType>(e.result->GetResult()) : std::nullopt;
  if (e.result && e.result->IsAnyWin()) LogEvent("Sum", "Game", "Win", &extras);
  if (e.result && e.result->IsAnyLose()) LogEvent("Sum", "Game", "Lose", &extras);
  // Without a result the action is empty, and the closing "Game" event is still logged.
  const std::string action = result ? GetGameResultAction(*result) : std::string();
  const std::string label = GetTournamentTrackingLabel(e.lastPlayedRoundNumber, false);
  // GetFTUEGameNumberLabel can throw, for instance when the played count is above 5. Catching it
  // here keeps the "Game" event and the quest tracker's call from being lost.
  try {
    if (result == ResultType::Lost || result == ResultType::Lost4K) {
      const auto* classic = dynamic_cast<const RoundResultBase*>(e.result.get());
      const std::int64_t difference = classic != nullptr ? classic->GetLossPointDifference() : 0;
      // A loss by 3 gives "3 points", while a loss by 6 is not narrow. A result that is no
      // RoundResultBase counts as 0 and is left out as well.
      if (difference >= 1 && difference <= 5) {
        LogEvent("Game", "Narrow loss", std::to_string(difference) + " points", &extras);
      }
    }
    if (IsFTUEGame()) LogEvent("FTUE", action, GetFTUEGameNumberLabel(), &extras);
  } catch (const std::exception& ex) {
    Logger::Exception(ex);
  }
  LogEvent("Game", action, label, &extras);
  if (questEventTracking) questEventTracking->AtTournamentRoundEnd(e);
}

// Practice returns at once and leaves the tracking of an earlier tournament untouched.
void TrackingManager::AtTournamentStarted(TournamentChannel::TournamentStarted& e) {
  if (e.tournamentType == TournamentType::Practice) return;
  tournamentTracking = std::make_unique<TournamentTracking>();
  // The quest tracker gets a plain pointer while ownership stays here. Assigning a new
  // TournamentTracking destroys the old one, so each replacement must be handed on before the
  // quest tracker uses it again.
  if (questEventTracking) questEventTracking->SetTournamentTracking(tournamentTracking.get());
  if (tournamentStartOrigin == TournamentStartOrigin::None) {
    Logger::Error("Tracking - tournament started from unknown origin!");
    return;
  }
  LogEvent("Tournament start", GetTournamentOriginAction(tournamentStartOrigin),
           GetNetworkConnectionTypeLabel(DeviceUtils::GetNetworkConnectionType()));
}

// Screens are counted from 0 and reported from 1, so screenShown 0 becomes "Slide 1". Slides shown
// from a game need an FTUE game, as their label throws otherwise, and they do not change
// ftueLastSlideTracked.
void TrackingManager::AtFTUETrackingEvent(NavigationChannelTournament::FTUETracking& e) {
  if (e.fromGame) {
    LogEvent("FTUE", "Slide " + std::to_string(e.screenShown + 1), GetFTUEGameNumberLabel());
    return;
  }
  ftueLastSlideTracked = e.screenShown;
  LogEvent("FTUE", "Tutorial", "Slide " + std::to_string(e.screenShown + 1));
}

bool TrackingManager::IsFTUEGame() const { return ftueManager != nullptr && ftueManager->IsFTUEGame(); }

// Gives "Practice" outside a tournament round, even if a round number is passed in. Inside one, a
// number other than 0 is used as it is, and 0 means the current model's round. Throws while no
// tournament manager has been announced; the unnamed flag has no effect.
std::string TrackingManager::GetTournamentTrackingLabel(int customRoundNumber, bool) {
  if (tournamentManager == nullptr) throw Exception("TM: TournamentManager is null!");
  auto* knockout = dynamic_cast<TournamentManager*>(tournamentManager);
  // Any other manager (the Orlun climb's) has no tournament rounds.
  if (knockout == nullptr || !knockout->IsInTournamentRound()) return "Practice";
  if (customRoundNumber != 0) return "Round " + std::to_string(customRoundNumber);
  ITournament* model = knockout->GetCurrentTournamentModel();
  return "Round " + std::to_string(model != nullptr ? model->GetRoundNumber() : 0);
}

// Callers must check IsFTUEGame first, since this throws otherwise. Without a stats manager the
// label is empty.
std::string TrackingManager::GetFTUEGameNumberLabel() {
  if (!IsFTUEGame()) {
    throw Exception("Method GetFTUEGameNumberLabel() should only be used in FTUE games (numPlayedGames <= 5)");
  }
  if (statsManager == nullptr) return "";
  const int played = statsManager->GetNumPlayedGames();
  if (played < 1) {
    // More than a read: a count below 1 is raised to 1 in the stats manager, so later readers see
    // the first game as well.
    statsManager->SetNumPlayedGames(1, true);
    return "First Game";
  }
  static constexpr const char* kGameLabels[] = {"First Game", "Second Game", "Third Game", "Fourth Game", "Fifth Game"};
  // The count starts at 1 and the table at 0, so 3 games played reads index 2, "Third Game".
  // Values below 1 have been dealt with above, which keeps the index in range.
  if (played <= 5) return kGameLabels[played - 1];
  throw Exception("game number " + std::to_string(played) + " is not a FTUE game");
}

std::string TrackingManager::GetUserPayingStatus() {
  // Without a user manager the status is any, which has no case in the overload below: an error is
  // logged and the text is empty.
  return GetUserPayingStatus(userManager ? userManager->UserPayingStatus() : PayingStatus::any);
}

std::string TrackingManager::GetUserPayingStatus(PayingStatus payingStatus) {
  switch (payingStatus) {
    case PayingStatus::nonPayer: return "non-payer";
    case PayingStatus::regular: return "regular";
    case PayingStatus::dolphin: return "dolphin";
    case PayingStatus::whale: return "whale";
    default:
      Logger::Error(std::string(ToString(payingStatus)) + " not implemented in GetUserPayingStatus");
      return "";
  }
}

std::string TrackingManager::GetGameResultAction(ResultType gameResult) {
  switch (gameResult) {
    case ResultType::Won: return "Win points";
    case ResultType::Won4K: return "Win 4k";
    case ResultType::Draw: return "Draw";
    case ResultType::Lost: return "Lose points";
    case ResultType::Lost4K: return "Lose 4k";
    case ResultType::Forfeit: return "Forfeit";
    case ResultType::LosePower: return "Lose power";
    default:
      Logger::Error("Abandon not implemented in GetGameResultAction");
      return "";
  }
}

std::string TrackingManager::GetTournamentOriginAction(TournamentStartOrigin o) {
  switch (o) {
    case TournamentStartOrigin::MainMenu: return "Main menu";
    case TournamentStartOrigin::TournamentWin: return "Tournament won";
    // Both origins share one label; only the rewrite to TournamentCooldown in the origin listener
    // sets a cooldown reached from the main menu apart.
    case TournamentStartOrigin::TournamentCooldownAfterLoss:
    case TournamentStartOrigin::TournamentLost: return "Tournament lost";
    case TournamentStartOrigin::TournamentCooldown: return "Cooldown";
    case TournamentStartOrigin::AfterPractice: return "Practice";
    case TournamentStartOrigin::TournamentWithoutCooldown: return "Tournament without cooldown";
    case TournamentStartOrigin::GPGQuest: return "Quests modal";
    case TournamentStartOrigin::Leaderboard: return "Leaderboard";
    default:
      Logger::Error("None not implemented in GetTournamentOriginAction");
      return "";
  }
}

std::string TrackingManager::GetNetworkConnectionTypeLabel(DeviceUtils::NetworkConnectionType n) {
  switch (n) {
    case DeviceUtils::NetworkConnectionType::no_internet: return "No internet";
    case DeviceUtils::NetworkConnectionType::mobile_internet: return "Mobile internet";
    case DeviceUtils::NetworkConnectionType::wifi: return "Wifi";
  }
  // The switch has no default, so a compiler that checks enum switches can point out a new
  // connection type. A value outside the cases ends here and yields an empty label.
  Logger::Error(std::to_string(static_cast<int>(n)) + " not implemented in GetNetworkConnectionTypeLabel");
  return "";
}

std::string TrackingManager::GetAiMagicTrackingAction(int chance) { return "AI magic " + std::to_string(chance); }

std::string TrackingManager::GetReachZeroCurrencyAction(CurrencyName currencyName) {
  return "Reach 0 " + InvariantText::ToLower(ToString(currencyName));
}

std::string TrackingManager::GetConversionActionLabel(const std::string& convertedAmount, CurrencyName currencyName) {
  return "Convert " + convertedAmount + " " + InvariantText::ToLower(ToString(currencyName));
}

// Finds the shop's tracking name in two stages: by its type, then, for types without a case, by
// comparing the whole ShopType with the known shops. The miss-out flag matters only for sale and
// upsell.
std::string TrackingManager::GetShopTrackingData(const QFIAP::ShopType& shopType, CurrencyName currencyName,
                                                 bool isMissOut) {
  using ShopType = QFIAP::ShopType;
  switch (shopType.type) {
    case ShopType::Type::welcomeShop: return "Welcome shop";
    case ShopType::Type::zeroShop:
      // A currency without a name for this shop type leaves the switch and reaches the exception
      // at the end; a zeroShop for KeepMultiplier is one such case.
      if (currencyName == CurrencyName::Diamonds) return "0 diamonds shop";
      break;
    case ShopType::Type::defaultShop:
      if (currencyName == CurrencyName::Diamonds) return "Default diamonds shop";
      if (currencyName == CurrencyName::KeepMultiplier) return "Multiplier shop";
      break;
    default: {
      if (shopType == ShopType::sale() || shopType == ShopType::upsell()) return isMissOut ? "Sale missout" : "Sale main";
      if (shopType == ShopType::narrowLoss()) return "Narrow loss shop";
      if (shopType == ShopType::convertDuringRound()) return "Convert diamonds during round";
      if (shopType == ShopType::menuShop()) return "Menu shop";
      if (shopType == ShopType::leaderboardRewardShop()) return "Reset leaderboard";
      if (shopType == ShopType::specialSaleEventShop() || shopType == ShopType::specialSaleEventZeroShop()) {
        return "Sale shop";
      }
      if (shopType == ShopType::diamondsPiggyBankCurrencyInfoShop()) return "Info bubble shop";
      break;
    }
  }
  // Throws instead of returning an empty name, so a shop type added elsewhere needs an entry above
  // before its events can be named.
  throw Exception("Implement the new shop type in TrackingManager.GetShopTrackingData " + shopType.ToString());
}

std::string TrackingManager::GetShopCategory(const QFIAP::ShopModel* shop, bool isMissOut) {
  if (shop == nullptr) throw Exception("Trying to get shop category from null shop model!");
  return GetShopTrackingData(shop->GetShopType(), shop->GetShopType().currency, isMissOut);
}

// Uses the paying status held by the shop model, not the user manager's current one, so the two
// can differ.
std::string TrackingManager::GetUserPayingStatus(const QFIAP::ShopModel& shopModel) {
  return GetUserPayingStatus(shopModel.GetUserPayingStatus());
}

}  // namespace Quenfold
