/*
 * Provides the navigation nodes around the practice round: the round itself, the screen after it
 * and the practice start screen. Their constructors subscribe to sticky provider events, and the
 * manager and storage pointers stay null until a provider is delivered. IsValid decides whether a
 * node may open, and Attach then shows its modal. When the round ends, PracticeGameNode hands the
 * result to the game-end screen and closes itself. The ftue_v2_enabled setting decides when "main"
 * moves to step 2: as the round is admitted when it is off, with the payout after the round when
 * it is on.
 */
#include "ui/tutorial/practice_nodes.h"

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/util/logger.h"
#include "economy/currencies_channel.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/core/node_factory.h"
#include "navigation/flows/qf_navigation_channel.h"
#include "round/game_channel.h"
#include "round/iend_game_result.h"
#include "round/result_type.h"
#include "tournaments/base_tournament_manager.h"
#include "tournaments/manager/tournament_manager.h"
#include "tournaments/navigation_channel_tournament.h"
#include "ui/ftue_qf_module.h"
#include "ui/ftue_storage.h"

namespace Quenfold {

namespace {

using QF = RAVazuruzud::QFNavigationChannel;
// The same key and step as MAIN_PROGRESS and FTUE_PRACTICE_GAME_PLAYED in the storage class;
// changed here alone, the nodes and the slides would work on different flows or steps.
constexpr const char* kMain = "main";
constexpr int kPracticePlayed = 2;

// These objects exist for their constructors, which run at static initialization; nothing else
// here refers to them.
const Navigation::NodeRegistration<PracticeGameNode> practiceRegistration{PracticeGameNode::kScreenName};
const Navigation::NodeRegistration<AfterPracticeNode> afterPracticeRegistration{AfterPracticeNode::kScreenName};
const Navigation::NodeRegistration<PracticeTournamentStartScreenNode> practiceStartRegistration{
    PracticeTournamentStartScreenNode::kScreenName};

// The classic manager only: the Orlun one leaves the field empty.
void ListenForManager(const void* owner, TournamentManager*& into) {
  // The listener writes through a reference to the node's field, so it must be removed before the
  // node dies; the destructors do this with the same owner pointer.
  EventBus::Instance().AddListener<StickyChannel::ProviderRequestAsync<BaseTournamentManager>>(
      owner, [&into](StickyChannel::ProviderRequestAsync<BaseTournamentManager>& e) {
        // A manager of another type gives null, which also replaces a pointer delivered earlier.
        into = dynamic_cast<TournamentManager*>(e.Instance());
      });
}

void ListenForStorage(const void* owner, IFtueStorage*& into) {
  EventBus::Instance().AddListener<StickyChannel::ProviderRequestAsync<IFtueStorage>>(
      owner, [&into](StickyChannel::ProviderRequestAsync<IFtueStorage>& e) { into = e.Instance(); });
}

// A missing module counts as switched off, so a true result also guarantees that the module
// pointer is not null.
bool SecondTutorial(const FtueQFModule* module) { return module != nullptr && module->ftue_v2_enabled.AsBool(); }

}  // namespace

// --- PracticeGameNode ---

PracticeGameNode::PracticeGameNode() {
  ListenForManager(static_cast<const void*>(this), tm);
  ListenForStorage(static_cast<const void*>(this), sm);
  ftueModule = GetQFModule<FtueQFModule>();
}

PracticeGameNode::~PracticeGameNode() { EventBus::Instance().RemoveAllListeners(static_cast<const void*>(this)); }

bool PracticeGameNode::SecondTutorialOn() const { return SecondTutorial(ftueModule); }

// More than a test: with a classic manager present, a positive answer has already started the
// practice match and reset the cooldown.
bool PracticeGameNode::IsValid(const std::any& /*args*/) {
  if (sm == nullptr) {
    Logger::Error("PracticeGameNode is missing StatsManager");
    return false;
  }
  if (sm->HasFinished(kMain)) return false;
  // Without the classic manager the node may still open, but no match is started and no step is
  // written here.
  if (tm == nullptr) return true;
  tm->StartPracticeMatch();
  tm->ResetCooldown();
  // With the second tutorial on, the step waits for PayOutUserAtPracticeEnd, which writes it
  // together with the reward.
  if (!SecondTutorialOn()) sm->SetStepFor(kPracticePlayed, kMain, false);
  return true;
}

void PracticeGameNode::Attach(const std::shared_ptr<QFScreen>& screen, const std::any& /*args*/) {
  destroyModalImmediatelyAtDetach = true;
  ignoreExitTransition = true;
  // Subscribed before the round start is published below, so that a round end following at once is
  // not missed.
  eventBus->AddListener<NavigationChannelTournament::TournamentRoundEnd>(
      this, [this](NavigationChannelTournament::TournamentRoundEnd& e) { AtRoundEnd(e.result); });
  AttachModalWithCallback(FeatureSkinElementSlugs("GameModal", "GameModal", std::nullopt), screen);
  eventBus->Publish(NavigationChannel::Open(std::make_shared<QF::GameStartMetaScreen>()));
  eventBus->Publish(NavigationChannelTournament::TournamentRoundStart());
}

void PracticeGameNode::Deattach(const std::shared_ptr<QFScreen>& /*screen*/, const std::any& /*args*/) {
  eventBus->RemoveAllListeners(this);
}

void PracticeGameNode::Resume(const std::any& /*args*/) { eventBus->Publish(GameModalResumed()); }

void PracticeGameNode::AtRoundEnd(const std::shared_ptr<IEndGameResult>& result) {
  // Dropping the listeners first means that one round end is handled once, even if another is
  // published while the screens change.
  eventBus->RemoveAllListeners(this);
  // Taken before the game-end screen opens, so that the close below names this node's screen and
  // not the new one.
  const std::shared_ptr<QFScreen> own = screen();
  // With the second tutorial the game-end sequence follows every result, a forfeit too.
  if (SecondTutorialOn()) {
    PayOutUserAtPracticeEnd();
    eventBus->Publish(NavigationChannel::Open(std::make_shared<QF::GameEndMetaScreen>(), result));
    eventBus->Publish(NavigationChannel::Close(own));
    return;
  }
  // A forfeit skips the game-end screen and resets the whole stack. A null result is not a forfeit
  // and goes on to the game-end screen.
  if (result && result->GetResult() == ResultType::Forfeit) {
    EventBus::Instance().Publish(NavigationChannel::CloseTransitionsAndResetStack());
    return;
  }
  eventBus->Publish(NavigationChannel::Open(std::make_shared<QF::GameEndMetaScreen>(), result));
  eventBus->Publish(NavigationChannel::Close(own));
  // Without magic the magic shop follows.
  eventBus->Publish(CurrenciesChannel::CheckAvailableCurrency<Currency::Magic>(1, nullptr));
}

void PracticeGameNode::PayOutUserAtPracticeEnd() {
  // A flow that is already finished is not paid again. The first test also ensures that ftueModule
  // can be dereferenced below.
  if (!SecondTutorialOn() || sm == nullptr || sm->HasFinished(kMain)) return;
  eventBus->Publish(CurrenciesChannel::UpdateCurrencyQuantity<Currency::Magic>(ftueModule->ftue_finished_reward.AsInt(),
                                                                               CurrencyUpdateSource::FTUEReward));
  sm->SetStepFor(kPracticePlayed, kMain, false);
}

// --- AfterPracticeNode ---

AfterPracticeNode::AfterPracticeNode() {
  ListenForManager(static_cast<const void*>(this), tm);
  ListenForStorage(static_cast<const void*>(this), ftueManager);
  ftueModule = GetQFModule<FtueQFModule>();
  IEventBus& bus = EventBus::Instance();
  // Sampled before the game stops and not in Attach: by then PracticeGameNode may have advanced
  // "main" itself, and a player on the first practice round would be taken for one rewarded
  // earlier.
  bus.AddListener<GameChannel::BeforeStopGame>(static_cast<const void*>(this), [this](GameChannel::BeforeStopGame&) {
    if (SecondTutorial(ftueModule) && ftueManager != nullptr && ftueManager->HasFinished(kMain)) rewardAlreadyReceived = true;
  });
  // Kept so that IsValid can accept the node when it is opened without a result in its arguments.
  bus.AddListener<GameChannel::TheGameHasFinished>(
      static_cast<const void*>(this), [this](GameChannel::TheGameHasFinished& e) { lastGameResult = e.gameResult; });
}

AfterPracticeNode::~AfterPracticeNode() { EventBus::Instance().RemoveAllListeners(static_cast<const void*>(this)); }

bool AfterPracticeNode::IsValid(const std::any& args) {
  // The screen belongs to a practice round only: a practice model must exist and no tournament
  // model may be present.
  if (tm == nullptr || tm->tournamentModel != nullptr || tm->practiceModel == nullptr) return false;
  // The pointer form of any_cast gives null for arguments of another type instead of throwing. In
  // that case, or when the pointer held is empty, the result remembered from TheGameHasFinished
  // stays in use.
  if (const auto* result = std::any_cast<std::shared_ptr<IEndGameResult>>(&args); result != nullptr && *result) {
    lastGameResult = *result;
  }
  return lastGameResult != nullptr;
}

void AfterPracticeNode::Attach(const std::shared_ptr<QFScreen>& screen, const std::any& /*args*/) {
  AttachModalWithCallback(GetResourceSlug(rewardAlreadyReceived ? "DummyPrefab" : "AfterPracticePrefab"), screen);
}

// --- PracticeTournamentStartScreenNode ---

PracticeTournamentStartScreenNode::PracticeTournamentStartScreenNode() { ListenForManager(static_cast<const void*>(this), tm); }

PracticeTournamentStartScreenNode::~PracticeTournamentStartScreenNode() {
  EventBus::Instance().RemoveAllListeners(static_cast<const void*>(this));
}

// A missing manager does not block the screen; only a tournament already started does.
bool PracticeTournamentStartScreenNode::IsValid(const std::any& /*args*/) { return tm == nullptr || !tm->tournamentStarted; }

void PracticeTournamentStartScreenNode::Attach(const std::shared_ptr<QFScreen>& screen, const std::any& /*args*/) {
  if (tm != nullptr) {
    tm->StartPracticeMatch();
  } else {
    // The missing manager is only logged: the modal below is attached all the same, without a
    // practice match having been started.
    Logger::Error(missingManagerLine);
  }
  AttachModalWithCallback(GetResourceSlug(kModalResource), screen);
}

}  // namespace Quenfold
