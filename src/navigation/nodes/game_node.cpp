/*
 * Runs a tournament round as a screen and chooses what follows it; a second node shows the
 * animation for a Won4K result. Attach puts up the game modal, opens the start screen and
 * announces the round. When the round end arrives, AtTournamentRoundEnd publishes a follow-up that
 * depends on the result, opens the end screen and closes this one. Each node gets its manager
 * through a sticky request made in its constructor, so mm and tm may still be null and are checked
 * before use.
 */
#include "navigation/nodes/game_node.h"

#include <cstdint>
#include <string>

#include "account/user_manager.h"
#include "core/bus/announced_provider.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/time/date_time_util.h"
#include "core/util/exceptions.h"
#include "core/util/logger.h"
#include "economy/currencies_channel.h"
#include "economy/paying_status.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/flows/qf_navigation_channel.h"
#include "round/game_channel.h"
#include "round/iend_game_result.h"
#include "round/result_type.h"
#include "tournaments/base_tournament_manager.h"
#include "tournaments/base_tournament_manager_qf_module.h"
#include "tournaments/itournament.h"
#include "ui/ftue_qf_module.h"

namespace Quenfold {
class MagicManager;
}  // namespace Quenfold

namespace Quenfold::Navigation {

namespace {

using RAVazuruzud::QFNavigationChannel;

ResourceOptions Entry(const std::string& feature, const std::string& resource, ResourceType type, int count) {
  return ResourceOptions(FeatureSkinElementSlugs(feature, resource, std::nullopt), type, count);
}

// The magic balance as its keeper answers on the bus; 0 when nobody answers.
int MagicBalance(IEventBus& bus) {
  int balance = 0;
  // The reply writes into a local variable, so this relies on the answer arriving before Publish
  // returns.
  bus.Publish(CurrenciesChannel::GetAvailableCurrency<Currency::Magic>([&balance](int quantity, std::int64_t) { balance = quantity; }));
  return balance;
}

bool IsWin(ResultType result) { return result == ResultType::Won || result == ResultType::Won4K; }

}  // namespace

// The listener only stores the pointer. RemoveAllListeners later drops this listener along with
// the round-end one, and mm then keeps its last value.
GameNode::GameNode() {
  eventBus->AddListener<StickyChannel::ProviderRequestAsync<MagicManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<MagicManager>& e) { mm = e.Instance(); });
}

void GameNode::Attach(const std::shared_ptr<QFScreen>& screen, const std::any& /*args*/) {
  tournamentModule = GetQFModule<TournamentManagerQFModule>();
  destroyModalImmediatelyAtDetach = true;
  ignoreExitTransition = true;
  // Registered before the round start is published below, so a round end raised while that message
  // is being handled is still heard.
  eventBus->AddListener<NavigationChannelTournament::TournamentRoundEnd>(
      this, [this](NavigationChannelTournament::TournamentRoundEnd& e) { AtTournamentRoundEnd(e); });
  AttachModalWithCallback(GetResourceSlug(kModalResource), screen);
  eventBus->Publish(NavigationChannel::Open(std::make_shared<QFNavigationChannel::GameStartMetaScreen>()));
  // The cooldown is stamped at the start of the round, not at its end, and before the round start
  // is announced.
  if (tournamentModule && tournamentModule->cooldown_enabled.AsBool()) {
    if (auto* manager = AnnouncedProvider<BaseTournamentManager>(*eventBus)) {
      manager->SetCooldownTimeStarted(DateTimeUtil::GetUnixTimestamp());
    }
  }
  eventBus->Publish(NavigationChannelTournament::TournamentRoundStart());
}

void GameNode::AtTournamentRoundEnd(NavigationChannelTournament::TournamentRoundEnd& e) {
  ITournament* tournament = e.tournamentModel;
  // A missing result counts as a loss and a missing tournament as unfinished, so the log line and
  // the switch work without either.
  const ResultType result = e.result ? e.result->GetResult() : ResultType::Lost;
  const bool finished = tournament && tournament->IsFinishedWithFinalePlayed();
  Logger::Info(std::string("[NavMgr] AtTournamentRoundEnd result ") + ResultTypeName(result) + " next round =  " +
               std::to_string(tournament ? tournament->GetRoundNumber() : 0) + " isFinished " +
               (finished ? "True" : "False"));
  // Taken before any follow-up is published and used for the losing results. The shop test at the
  // end asks again, so a change made in between counts there.
  const int balance = MagicBalance(*eventBus);

  switch (result) {
    case ResultType::Won:
    case ResultType::Won4K:
      if (finished) {
        eventBus->Publish(NavigationChannel::Continue(std::make_shared<QFNavigationChannel::TournamentWinMetaScreen>()));
      } else {
        eventBus->Publish(NavigationChannel::Continue(std::make_shared<QFNavigationChannel::TournamentMetaScreen>()));
      }
      break;
    case ResultType::Draw:
      // The tournament manager has already chosen the new deal.
      eventBus->Publish(NavigationChannel::Continue(std::make_shared<QFNavigationChannel::TournamentRoundScreen>()));
      break;
    case ResultType::Lost:
    case ResultType::Lost4K:
    case ResultType::Abandon:
      // A loser who still has magic, say a balance of 3, gets no follow-up from this switch and
      // goes straight on to the end screen below.
      if (balance == 0) {
        eventBus->Publish(
            NavigationChannel::Continue(std::make_shared<QFNavigationChannel::AfterLoseTournamentMetaScreen>()));
      }
      break;
    case ResultType::Forfeit:
      // A forfeit resets the whole stack and skips the end screen, the close and the shop offer.
      // The listeners stay registered on this path until Deattach removes them.
      eventBus->Publish(NavigationChannel::CloseTransitionsAndResetStack());
      return;
    default:
      throw Exception("Unknown Result type " + std::string(ResultTypeName(result)));
  }

  // Removed before the messages below go out, so a second round end cannot run this method again
  // while the screens change.
  eventBus->RemoveAllListeners(this);
  eventBus->Publish(NavigationChannel::Open(std::make_shared<QFNavigationChannel::GameEndMetaScreen>(), e.result));
  eventBus->Publish(NavigationChannel::Close(screen()));

  // Only the shop offer is given up without the manager; the end screen and the close have already
  // been published.
  if (mm == nullptr) {
    Logger::Error(kNoMagicManagerMessage);
    return;
  }
  // Without a user manager the player counts as non-paying, so the shop then depends on a won last
  // round.
  const PayingStatus paying = UserManager::HasInstance() ? UserManager::Instance().UserPayingStatus()
                                                          : PayingStatus::nonPayer;
  // No build holds the welcome gift yet, so no gift is ever available.
  const bool welcomeGiftAvailable = false;
  // Played rounds are numbered from zero: with 4 rounds the last is number 3, so a win there
  // qualifies and a win in round 2 does not.
  const bool lastRoundWon = IsWin(result) && tournament &&
                            e.lastPlayedRoundNumber == tournament->GetNumberOfRounds() - 1;
  // With no magic left, a player of any other status than nonPayer is offered the shop after a
  // win, draw or loss alike; a nonPayer only after winning the last round.
  if (MagicBalance(*eventBus) == 0 && !welcomeGiftAvailable && (paying != PayingStatus::nonPayer || lastRoundWon)) {
    Logger::Info(kZeroMagicShopMessage);
    eventBus->Publish(NavigationChannel::Continue(std::make_shared<QFNavigationChannel::MagicShopMetaScreen>()));
  }
}

// Covers a node that leaves without a round end, whose listeners would otherwise still point at
// it.
void GameNode::Deattach(const std::shared_ptr<QFScreen>& /*screen*/, const std::any& /*args*/) {
  eventBus->RemoveAllListeners(this);
}

void GameNode::Resume(const std::any& /*args*/) { eventBus->Publish(GameModalResumed()); }

std::optional<NodeResources> GameNode::GetResourcePaths() {
  using enum ResourceType;
  NodeResources resources({
      Entry("GameModal", "GameModal", Required, 1),
      Entry("PlayerBoard", "SolitaireBoard", Required, 1),
      Entry("PlayerBoard", "SolitaireBoardOpponent", Required, 1),
      Entry("PlayerBoard", "PlayerFoundation", Pooled, 2),
      Entry("PlayerBoard", "GameboardPiles", Pooled, 1),
      Entry("DeckContainer", "DeckContainer", Pooled, 1),
      Entry("ScoreText", "ScoreTextContainer", Required, 1),
      Entry("FloatingScores", "ScoreAnimationGenerator", Pooled, 2),
      Entry("PlayerBoard", "PlayersNamesContainer", Pooled, 1),
      Entry("Card", "Card", Pooled, 58),
      Entry("Pile", "Pile", Pooled, 30),
      Entry("Avatar", "Avatar", Pooled, 20),
      Entry("FloatingScores", "ScoreAnimationNumber", Pooled, 15),
  });
  // With the flag on, three tutorial pieces join the list at three copies each, making 16 entries
  // instead of 13.
  if (auto* ftue = GetQFModule<FtueQFModule>(); ftue && ftue->ftue_v2_enabled.AsBool()) {
    for (const char* resource : {"TutorialBubble", "TapHintAnimation", "DummyClicker"}) {
      resources.AddResource(FeatureSkinElementSlugs("TutorialModal", resource, std::nullopt), Pooled, 3);
    }
  }
  return resources;
}

FourKingsAnimationNode::FourKingsAnimationNode() {
  eventBus->AddListener<StickyChannel::ProviderRequestAsync<BaseTournamentManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<BaseTournamentManager>& e) { tm = e.Instance(); });
}

// Declines while no manager has answered, when there is no result yet, and for a plain Won; only
// Won4K lets the animation open.
bool FourKingsAnimationNode::IsValid(const std::any& /*args*/) {
  if (tm == nullptr) return false;
  std::shared_ptr<IEndGameResult> result = tm->GetGameResult();
  return result && result->GetResult() == ResultType::Won4K;
}

void FourKingsAnimationNode::Attach(const std::shared_ptr<QFScreen>& screen, const std::any& /*args*/) {
  destroyModalImmediatelyAtDetach = true;
  ignoreExitTransition = true;
  AttachModalWithCallback(GetResourceSlug(kModalResource), screen);
}

void FourKingsAnimationNode::Deattach(const std::shared_ptr<QFScreen>& /*screen*/, const std::any& /*args*/) {
  eventBus->RemoveAllListeners(this);
}

std::optional<NodeResources> FourKingsAnimationNode::GetResourcePaths() {
  // Fifty-two pooled copies are enough to show a full deck at once.
  return NodeResources({Entry(kFeatureSlug, "3DCard", ResourceType::Pooled, 52)});
}

}  // namespace Quenfold::Navigation
