/*
 * Runs the tournament and the practice match: it draws opponents, pairs them through a
 * progression, and moves on or ends when a round finishes. Init has to come first, as it sets the
 * module, seeds the opponents and subscribes to the bus; starting also needs a shuffle manager and
 * a user. The manager owns the drawn players, while models and progression work on plain pointers
 * to them. The number of the running round is kept in the preferences, so the next run can tell
 * that a tournament was cut short and count it as lost.
 */
#include "tournaments/manager/tournament_manager.h"

#include <algorithm>
#include <memory>
#include <string>

#include "account/user_manager.h"
#include "board/cards/shuffler.h"
#include "core/bus/announced_provider.h"
#include "core/bus/debug_channel.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/modules/module_registry.h"
#include "core/storage/db_helper.h"
#include "core/storage/qf_db_module.h"
#include "core/storage/qf_player_prefs.h"
#include "core/time/date_time_util.h"
#include "core/util/logger.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/flows/qf_navigation_channel.h"
#include "platform/maths/random.h"
#include "platform/system/application.h"
#include "quests/manager/quest_qf_module.h"
#include "round/deals/shuffle_manager.h"
#include "round/debug/debug_game.h"
#include "round/game_channel.h"
#include "round/players/player.h"
#include "services/notifications_channel.h"
#include "tournaments/base_tournament_manager_qf_module.h"
#include "tournaments/manager/opponents_table.h"
#include "tournaments/manager/tournament_model.h"
#include "tournaments/manager/tree_progression.h"
#include "tournaments/navigation_channel_tournament.h"
#include "tournaments/tournament_channel.h"
#include "ui/ftue_qf_module.h"

namespace Quenfold {

namespace {

// Registered during static initialisation, as is the factory below, so both are set up without any
// call from other code.
const ModuleRegistration<TournamentManagerQFModule> tournamentManagerRegistration;

// The module makes the manager through this, as the module's class sits in an earlier layer.
const bool factoryFilled = [] {
  TournamentManagerQFModule::Factory() = [](TournamentManagerQFModule& module) -> std::unique_ptr<BaseTournamentManager> {
    auto manager = std::make_unique<TournamentManager>();
    manager->Init(&module, QFDBModule::GetHelper());
    return manager;
  };
  return true;
}();

bool IsWin(const std::shared_ptr<IEndGameResult>& result) {
  return result && IEndGameResult::IsWin(result->GetResult());
}

}  // namespace

TournamentManager::TournamentManager() = default;

TournamentManager::~TournamentManager() {
  // The announcement is withdrawn only if it still names this manager; one made since by another
  // manager stays in place.
  if (AnnouncedProvider<BaseTournamentManager>() == this) {
    EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<BaseTournamentManager>>();
  }
}

void TournamentManager::Init(TournamentManagerQFModule* tournamentModule, DBHelper* database) {
  // Checked before any member is set or listener added, so a refused Init leaves the manager as it
  // was.
  if (tournamentModule == nullptr) throw InvalidOperationException(kNoModuleMessage);
  module = tournamentModule;
  questsV2Module = nullptr;
  TryGetQFModule(questsV2Module);
  dbHelper = database;
  if (dbHelper != nullptr) {
    opponentsTable = std::make_unique<OpponentsTable>(*dbHelper);
    try {
      dbHelper->Register(*opponentsTable);
    } catch (const std::exception& e) {
      // Rolled back with its savepoint: no opponents until the next registration seeds.
      Logger::Error(std::string("TournamentManager could not seed the opponents: ") + e.what());
    }
  }
  IEventBus& bus = EventBus::Instance();
  // The shuffle manager arrives by event, and RequireStartable refuses to start a game while it is
  // null.
  bus.AddListener<StickyChannel::ProviderRequestAsync<ShuffleManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<ShuffleManager>& e) { shuffleManager = e.Instance(); });
  if (UserManager::HasInstance()) userManager = &UserManager::Instance();
  bus.AddListener<GameChannel::StartGame>(this, [this](GameChannel::StartGame&) {
    gameResult.reset();
    // Opens the guard in AtGameFinished for the new round; without this, the end of every round
    // after the first would be ignored as a repeat.
    roundFinishHandled_ = false;
    // A return to the app clears the flag; the round that starts may be the one a kill ends.
    if (tournamentStarted && tournament_ && tournamentModel == tournament_.get()) KeepRunningRound();
  });
  bus.AddListener<GameChannel::PauseGame>(this, [this](GameChannel::PauseGame& e) {
    // A pause without a temporary result keeps the result heard before.
    if (e.temporaryResult) gameResult = e.temporaryResult;
  });
  bus.AddListener<GameChannel::TheGameHasFinished>(
      this, [this](GameChannel::TheGameHasFinished& e) { AtGameFinished(e.gameResult); });
  bus.AddListener<TournamentChannel::SetCooldownStartTime>(
      this, [this](TournamentChannel::SetCooldownStartTime& e) { SetCooldownTimeStarted(e.timestamp); });
  // Reads the mark of the previous run before this manager is announced, and so before others who
  // find it there could start a tournament and write a new mark.
  TakeCutShortTournament();
  // Comes after the members and listeners are set, so whoever receives the manager gets one that
  // is ready for use.
  bus.Publish(std::make_shared<StickyChannel::ProviderRequestAsync<BaseTournamentManager>>(this));
  if (platform::Application::IsDebugBuild()) {
    // Starts a tournament when none runs and shows its bracket.
    bus.Publish(DebugChannel::AddDebugFunction(kOpenBracketCommand, [this] {
      try {
        // The cast gives null both when there is no model and when the model is of another type.
        // Starting can throw without a user or shuffle manager, hence the catch.
        if (dynamic_cast<TournamentModel*>(tournamentModel) == nullptr) StartNewTournament();
        EventBus::Instance().Publish(
            NavigationChannel::Open(std::make_shared<RAVazuruzud::QFNavigationChannel::TournamentTreeScreen>()));
      } catch (const std::exception& e) {
        Logger::Error(std::string("TournamentManager cannot open the bracket: ") + e.what());
      }
    }));
  }
}

std::int64_t TournamentManager::GetCooldown() { return module ? module->cooldown_time_seconds_to_wait.AsInt() : 0; }

IRoundPlayer* TournamentManager::GetLocalPlayer() { return userManager ? UserPlayerOf(*userManager) : nullptr; }

ITournament* TournamentManager::GetPracticeGameModel() { return practiceModel.get(); }

// Throws before the caller has changed anything. The returned user may still be null, which
// DrawBracket answers with an empty bracket.
Player* TournamentManager::RequireStartable() const {
  // The user manager may come up after this manager did.
  UserManager* users = userManager != nullptr ? userManager : UserManager::HasInstance() ? &UserManager::Instance() : nullptr;
  if (users == nullptr) throw InvalidOperationException(kNoUserMessage);
  if (shuffleManager == nullptr) throw InvalidOperationException(kNoShuffleMessage);
  return UserPlayerOf(*users);
}

// Returns the user and the drawn opponents in shuffled order, or an empty list if the user is null
// or the table yields too few. On failure the member lists are untouched and the partial draw is
// freed.
std::vector<Player*> TournamentManager::DrawBracket(Player* user, int opponents) {
  std::vector<std::unique_ptr<Player>> drawn;
  if (opponentsTable) drawn = opponentsTable->getOpponents(opponents);
  if (user == nullptr || static_cast<int>(drawn.size()) < opponents) {
    Logger::Error("TournamentManager cannot fill a bracket: " + std::to_string(drawn.size()) + " of " +
                  std::to_string(opponents) + " opponents" + (user ? "" : ", no user"));
    return {};
  }
  std::vector<Player*> players{user};
  // Plain pointers, which stay valid when the list is moved into its member below: the move hands
  // over the unique_ptrs and leaves the Player objects where they are.
  for (const auto& p : drawn) players.push_back(p.get());
  Shuffler<Player*> shuffler(platform::Random::Range(1, 1000));
  shuffler.ShuffleList(players);
  (opponents == 1 ? practiceOpponents_ : opponents_) = std::move(drawn);
  return players;
}

std::unique_ptr<ITreeProgression> TournamentManager::MakeProgression(std::vector<Player*>& players) const {
  if (questsV2Module != nullptr && questsV2Module->enabled.AsBool()) return std::make_unique<TreeProgressionFirstHalf>(players);
  return std::make_unique<TreeProgression>(players);
}

void TournamentManager::StartNewTournament() {
  Player* user = RequireStartable();
  int opponents = module->number_of_opponents.AsInt();
  if (opponents != kBracketOpponents) {
    // The bracket screen has eight slots; other sizes end early or never.
    Logger::Error("TournamentManager number_of_opponents " + std::to_string(opponents) + " is not supported, using 7");
    opponents = kBracketOpponents;
  }
  // Drawn into a side list first, so a refused start changes nothing.
  std::vector<std::unique_ptr<Player>> previous = std::move(opponents_);
  std::vector<Player*> players = DrawBracket(user, opponents);
  if (players.empty()) {
    opponents_ = std::move(previous);
    return;
  }
  tournamentStarted = true;
  progression = MakeProgression(players);
  std::vector<ShuffleModel> deals;
  // One deal for each round, chosen up front; only a draw replaces the deal of a round later.
  for (int round = 1; round <= progression->GetMaxNumberOfRounds(); ++round) {
    deals.push_back(shuffleManager->GetRandomShuffleModelForGame(round, TournamentType::Normal, 0));
  }
  // The model receives the match lists generated by the progression, so both work on the same
  // bracket.
  tournament_ = std::make_unique<TournamentModel>(players, std::move(deals), progression->GetMaxNumberOfRounds(),
                                                  progression->GetGeneratedPlayerMatches());
  // AtGameFinished treats a result as a tournament round only while this pointer equals the owned
  // tournament, so it has to follow each new model.
  tournamentModel = tournament_.get();
  lastPlayedMatch.reset();
  // Developers may start at the final.
  if (platform::Application::IsDebugBuild() && DebugGame::goToLastRound) {
    // One step fewer than there are rounds: with three rounds it runs twice, from round 1 to round
    // 3.
    for (int i = 1; i < progression->GetMaxNumberOfRounds(); ++i) progression->DoProgress();
  }
  // Saved after the possible jump to the final, so the stored number is the round that is really
  // about to be played.
  KeepRunningRound();
  EventBus::Instance().Publish(TournamentChannel::TournamentStarted(TournamentType::Normal));
}

void TournamentManager::StartPracticeMatch() {
  Player* user = RequireStartable();
  std::vector<Player*> players = DrawBracket(user, 1);
  if (players.empty()) return;
  progression = MakeProgression(players);
  ShuffleModel deal;
  FtueQFModule* ftue = nullptr;
  TryGetQFModule(ftue);
  if (ftue != nullptr && ftue->ftue_v2_enabled.AsBool()) {
    // With the first-time flow enabled, the practice match uses the configured fixed deal instead
    // of a random one.
    deal = ShuffleModel(ftue->first_game_fixed_shuffle_id.AsInt(), true);
  } else {
    deal = shuffleManager->GetRandomShuffleModelForGame(1, TournamentType::Practice, 0);
  }
  practiceModel = std::make_unique<PracticeGameModel>(deal);
  // The first list holds the matches of round 1; with the user and one opponent, that is where the
  // practice pairing is found.
  const auto& round1 = progression->GetGeneratedPlayerMatches()->front();
  if (!round1.empty()) practiceModel->SetTournamentPlayerMatches(round1.front());
  EventBus::Instance().Publish(TournamentChannel::TournamentStarted(TournamentType::Practice));
}

// Handles the end of a round. A win advances or finishes the tournament, a draw keeps the round
// but changes its deal, and any other result ends the tournament as lost. Navigation hears of it
// afterwards, when the state is already up to date.
void TournamentManager::AtGameFinished(const std::shared_ptr<IEndGameResult>& result) {
  if (!result) {
    Logger::Error(kBadResultMessage);
    return;
  }
  if (roundFinishHandled_) {
    Logger::Error("TournamentManager heard a second end of the same round, ignored");
    return;
  }
  roundFinishHandled_ = true;
  gameResult = result;
  IEventBus& bus = EventBus::Instance();
  if (tournament_ && tournamentModel == tournament_.get()) {
    // Match and round number are taken before the switch, because a win moves the bracket on and
    // the event has to describe the round just played.
    lastPlayedMatch = tournament_->GetCurrentUserMatch();
    const int round = tournament_->GetRoundNumber();
    switch (result->GetResult()) {
      case ResultType::Won:
      case ResultType::Won4K:
        GoToNextRound();
        break;
      case ResultType::Draw:
        // The round is played again, so it gets a fresh deal; without a shuffle manager the
        // current one is kept.
        tournament_->OverwriteShuffleId(round, shuffleManager ? shuffleManager->GetRandomShuffleModelForGame(
                                                                    round, tournament_->GetTournamentType(), 0)
                                                              : tournament_->GetCurrentShuffle());
        break;
      default:
        EndTournament(false, false);
        break;
    }
    bus.Publish(NavigationChannelTournament::TournamentRoundEnd(result, round, tournamentModel));
    // After the round's end was heard: the score clears the flag there.
    if (tournamentStarted) KeepRunningRound();
  } else if (practiceModel) {
    lastPlayedMatch = practiceModel->GetPracticeMatch();
    bus.Publish(NavigationChannelTournament::TournamentRoundEnd(result, PracticeGameModel::PRACTICE_ROUND_INDEX,
                                                                practiceModel.get()));
  }
  Logger::Info(std::string("TournamentManager round finished with ") + ResultTypeName(result->GetResult()));
}

void TournamentManager::GoToNextRound() {
  if (tournament_->GetRoundNumber() != progression->GetMaxNumberOfRounds()) {
    progression->DoProgress();
    return;
  }
  // In the last round there is no next pairing to build, so the winner is settled here, before the
  // end is announced to listeners that may ask for it.
  progression->SelectWinnerAtEndTournament();
  EndTournament(true, false);
  ResetCooldown();
}

void TournamentManager::StartCooldown() {
  SetCooldownTimeStarted(DateTimeUtil::GetUnixTimestamp());
  EventBus::Instance().Publish(NotificationsChannel::ScheduleNotification(NotificationType::CooldownCleared));
}

// The cooldown starts and the stored round is erased before the event goes out, so listeners
// already see the finished state. The event carries the tournament model if there is one,
// otherwise the practice model.
void TournamentManager::EndTournament(bool userWon, bool quitFromTree) {
  if (!userWon && module != nullptr && module->cooldown_enabled.AsBool()) StartCooldown();
  tournamentStarted = false;
  ForgetRunningRound();
  ITournament* ended = tournamentModel != nullptr ? tournamentModel : practiceModel.get();
  EventBus::Instance().Publish(TournamentChannel::TournamentEnded(userWon, quitFromTree, ended));
}

void TournamentManager::KeepRunningRound() {
  if (!tournament_) return;
  QFPlayerPrefs::SetPref(kRunningRoundKey, tournament_->GetRoundNumber());
  QFPlayerPrefs::SetPref(kLeftDuringTournamentKey, 1);
  // At once: the run may end any moment from here on.
  QFPlayerPrefs::Save(true);
}

void TournamentManager::ForgetRunningRound() {
  // Skips the forced save when neither key is present.
  if (!QFPlayerPrefs::HasKey(kRunningRoundKey) && !QFPlayerPrefs::HasKey(kLeftDuringTournamentKey)) return;
  QFPlayerPrefs::DeletePref(kRunningRoundKey);
  QFPlayerPrefs::DeletePref(kLeftDuringTournamentKey);
  QFPlayerPrefs::Save(true);
}

void TournamentManager::TakeCutShortTournament() {
  // A missing key reads as 0, which stands for no interrupted tournament, since rounds count from
  // 1.
  cutShortRound_ = QFPlayerPrefs::GetPref(kRunningRoundKey, 0);
  if (cutShortRound_ <= 0) {
    cutShortRound_ = 0;
    return;
  }
  // The flag stays for the tournament score, which resets the multiplier when it loads.
  QFPlayerPrefs::DeletePref(kRunningRoundKey);
  // The deletion is saved at once, so an interrupted tournament is reported in one run only, even
  // if this run is killed too.
  QFPlayerPrefs::Save(true);
  Logger::Info("TournamentManager: the last run left its tournament in round " + std::to_string(cutShortRound_) +
               ", which counts as lost");
  EventBus::Instance().AddListener<NavigationChannel::AutoOpen>(this, [this](NavigationChannel::AutoOpen& e) {
    // The lose screen waits until the first screen opens by itself, and the flag keeps later
    // openings of that screen from showing it again.
    if (cutShortTold_ || e.screen == nullptr || e.screen->name() != kFirstScreenName) return;
    cutShortTold_ = true;
    EventBus::Instance().Publish(NavigationChannel::Open(
        std::make_shared<RAVazuruzud::QFNavigationChannel::LeaderboardLoseScreen>(Navigation::ScreenType::Modal), true));
  });
}

std::int64_t TournamentManager::GetCooldownSecondsRemained() {
  if (module != nullptr && !module->cooldown_enabled.AsBool()) {
    // Switched off: a fixed wait after anything but a win, which does not count down.
    return gameResult && !IsWin(gameResult) ? GetCooldown() : 0;
  }
  // Start plus wait minus now, never below 0. With a start at 1000 and a wait of 300 seconds, 200
  // remain at 1100, and at 1500 the result of -200 becomes 0.
  return std::max<std::int64_t>(0, GetTimeCooldownStarted() + GetCooldown() - DateTimeUtil::GetUnixTimestamp());
}

void TournamentManager::ResetCooldown() {
  // Moves the start back by the full wait, so nothing remains: at time 10000 with a wait of 600
  // the start becomes 9400, and 9400 + 600 - 10000 is 0. The notification of the cooldown's end is
  // cancelled with it.
  SetCooldownTimeStarted(DateTimeUtil::GetUnixTimestamp() - GetCooldown());
  EventBus::Instance().Publish(NotificationsChannel::CancelNotification(NotificationType::CooldownCleared));
}

bool TournamentManager::IsInTournamentRound() const { return tournamentModel != nullptr && tournamentModel->GetRoundNumber() > 0; }

// Gives 0 until a tournament or practice match has created a progression.
int TournamentManager::GetTotalNumberOfRounds() const { return progression ? progression->GetMaxNumberOfRounds() : 0; }

}  // namespace Quenfold
