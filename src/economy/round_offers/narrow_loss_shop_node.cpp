/*
 * Decides whether a lost tournament round is followed by a shop offer, and attaches that offer as
 * a modal. The tournament manager arrives over the event bus and is kept for later checks. IsValid
 * weighs the shown flag, a forced request, the magic balance and the last result, in that order;
 * Attach sets the flag, and the next tournament round start clears it.
 */
#include "economy/round_offers/narrow_loss_shop_node.h"

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/util/logger.h"
#include "economy/currencies_channel.h"
#include "economy/currency.h"
#include "navigation/core/node_factory.h"
#include "round/results/end_game_result.h"
#include "round/results/end_game_result_board_v2.h"
#include "tournaments/base_tournament_manager.h"
#include "tournaments/navigation_channel_tournament.h"

namespace Quenfold {

namespace {
const Navigation::NodeRegistration<NarrowLossShopNode> narrowLossShopNodeRegistration{NarrowLossShopNode::kScreenName};

using TournamentProvider = StickyChannel::ProviderRequestAsync<BaseTournamentManager>;

// The classic and the BoardV2 results; any other kind is none.
const RoundResultBase* AsRoundResult(const IEndGameResult* result) {
  if (const auto* classic = dynamic_cast<const RAVazuruzud::EndGameResult*>(result)) return classic;
  if (const auto* boardV2 = dynamic_cast<const BoardV2::EndGameResultBoardV2*>(result)) return boardV2;
  return nullptr;
}
}  // namespace

// Both subscriptions are made once here; a round start re-arms the offer.
NarrowLossShopNode::NarrowLossShopNode() {
  IEventBus& bus = EventBus::Instance();
  // Until a provider event arrives tm stays null, and IsNarrowLoss then logs an error and refuses
  // the offer.
  bus.AddListener<TournamentProvider>(this, [this](TournamentProvider& e) { tm = e.Instance(); });
  bus.AddListener<NavigationChannelTournament::TournamentRoundStart>(this, [this](auto&) { alreadyOpened = false; });
}

NarrowLossShopNode::~NarrowLossShopNode() { EventBus::Instance().RemoveAllListeners(this); }

bool NarrowLossShopNode::IsValid(const std::any& args) {
  if (alreadyOpened) return false;
  // The pointer form of any_cast yields null for an empty or differently typed argument, so such a
  // call falls through to the ordinary checks instead of throwing.
  if (const bool* forced = std::any_cast<bool>(&args); forced != nullptr && *forced) return true;
  // The balance comes back through the callback; if nobody answers, it stays 0 and the player
  // counts as out of magic.
  int magic = 0;
  EventBus::Instance().Publish(CurrenciesChannel::GetAvailableCurrency<Currency::Magic>(
      [&magic](int quantity, std::int64_t /*timestamp*/) { magic = quantity; }));
  if (magic >= 1) return false;
  const bool valid = IsNarrowLoss();
  Logger::Info(std::string("NLS : Should open narrow loss shop ") + (valid ? "True" : "False"));
  return valid;
}

bool NarrowLossShopNode::IsNarrowLoss() const {
  if (tm == nullptr) {
    Logger::Error(kNoManagerError);
    return false;
  }
  const std::shared_ptr<IEndGameResult> result = tm->GetGameResult();
  const RoundResultBase* round = AsRoundResult(result.get());
  if (round == nullptr) {
    Logger::Error(kNotATournamentError);
    return false;
  }
  // The limit is inclusive: with maxPointDifference at 3, a loss by 3 points qualifies and a loss
  // by 4 does not.
  return round->result == ResultType::Lost && round->GetLossPointDifference() <= maxPointDifference &&
         round->hasFaceDownCards;
}

void NarrowLossShopNode::Attach(const std::shared_ptr<QFScreen>& screen, const std::any& /*args*/) {
  // The offer comes and goes without the node transitions' animation.
  ignoreEnterTransition = true;
  ignoreExitTransition = true;
  alreadyOpened = true;
  AttachModalWithCallback(GetResourceSlug(kResourceSlug), screen);
}

}  // namespace Quenfold
