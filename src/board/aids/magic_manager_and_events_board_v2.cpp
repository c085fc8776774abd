/*
 * Replaces the plain magic use with a choice between face-down cards while the magic_discover
 * event is active, and leaves it to the base class otherwise. AtMagicActionEvent stores the
 * request and opens the choice screen; the player's pick then starts the magic, GetCardForMagic
 * hands that pick to the move, and AtAnimationFinished clears both. GetCardsForMagic ranks the
 * candidates by passing one score map through the numbered steps, whose order matters because step
 * 3 tests for an exact total and step 8 sorts. Step 5 plays its foundation moves on clones of the
 * board state.
 */
#include "board/aids/magic_manager_and_events_board_v2.h"

#include <algorithm>
#include <string>

#include "board/aids/input_blocker.h"
#include "board/cards/playing_card.h"
#include "board/model/board_controller.h"
#include "board/model/move_payload.h"
#include "board/model/solitaire_board_managers.h"
#include "board/model/solitaire_board_model.h"
#include "board/rules/klondike_card_rules.h"
#include "core/bus/announced_provider.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/util/logger.h"
#include "economy/currencies_channel.h"
#include "events/dashboard_events_manager.h"
#include "events/detective_magic_event_manager.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/core/qf_screen.h"
#include "navigation/flows/orlun_navigation_channel.h"
#include "platform/tween/tween.h"
#include "round/iround_player.h"

namespace Quenfold::BoardV2 {


namespace {

using EventsManagerAnnounced = StickyChannel::ProviderRequestAsync<DashboardEventsManager>;
using SelfAnnounced = StickyChannel::ProviderRequestAsync<MagicManagerAndEventsBoardV2>;
using TutorialScreen = Orlun::OrlunNavigationChannel::DetectiveMagicFTUEScreen;

bool IsTutorialScreen(const QFScreen* screen) {
  static const TutorialScreen kTutorial;
  return QFScreen::Same(screen, &kTutorial);
}

// Only for playing cards: the result of AsPlayingCard is used unchecked. Score maps qualify
// because GetDefaultCardValues lets no other card in.
int ValueOf(const Card& card) { return static_cast<int>(card.AsPlayingCard()->value); }

int& PointsOf(MagicManagerAndEventsBoardV2::ScoreMap& scores, const CardPtr& card) {
  for (auto& [scored, points] : scores) {
    if (scored == card) return points;
  }
  // A card missing from the map gets this scratch value, zeroed on each call: reads give 0 and
  // points added to it are lost.
  static int none;
  none = 0;
  return none;
}

bool Contains(const CardList& cards, const Card& card) {
  return std::any_of(cards.begin(), cards.end(), [&](const CardPtr& c) { return c->Matches(&card); });
}

// The face-up playing card of lowest (or highest) value in the pile, the earliest on ties.
CardPtr ExtremeFaceUp(const Pile& pile, bool lowest) {
  CardPtr best;
  for (const CardPtr& card : pile.cards) {
    if (card->face != Card::Face::Up || card->AsPlayingCard() == nullptr) continue;
    if (!best || (lowest ? ValueOf(*card) < ValueOf(*best) : ValueOf(*card) > ValueOf(*best))) best = card;
  }
  return best;
}

// The first foundation of the state that takes the card from its pile, judged face up.
PilePtr FoundationFor(const BoardState& state, const BoardV2::ICardRules& rules, const CardPtr& card, const Pile& from) {
  const Card::Face face = card->face;
  card->face = Card::Face::Up;
  PilePtr found;
  const CardList one{card};
  for (const PilePtr& foundation : state.GetFoundations()) {
    if (rules.CanAddCards(one, from, *foundation)) {
      found = foundation;
      break;
    }
  }
  // The card may belong to the live board, so its real face has to return on both outcomes. That
  // is why the loop breaks instead of returning from inside.
  card->face = face;
  return found;
}

// Adds one for each foundation that accepts the card. If two accept it the result is 2, and step 5
// then evaluates the card twice.
int CountFoundationsFor(const BoardState& state, const BoardV2::ICardRules& rules, const CardPtr& card, const Pile& from) {
  const Card::Face face = card->face;
  card->face = Card::Face::Up;
  int count = 0;
  const CardList one{card};
  for (const PilePtr& foundation : state.GetFoundations()) count += rules.CanAddCards(one, from, *foundation);
  card->face = face;
  return count;
}

}  // namespace

MagicManagerAndEventsBoardV2::MagicManagerAndEventsBoardV2(BoardV2::SolitaireBoardModel* board)
    : MagicManagerBoardV2(board) {
  IEventBus& bus = EventBus::Instance();
  // Stays null until the events manager announces itself; until then the event counts as inactive,
  // unless a development build forces it.
  bus.AddListener<EventsManagerAnnounced>(this, [this](EventsManagerAnnounced& e) { eventsManager = e.Instance(); });
  bus.AddListener<NavigationChannel::AutoOpen>(this, [this](NavigationChannel::AutoOpen& e) {
    if (e.screen && IsTutorialScreen(e.screen.get())) detectiveMagicFTUEOpened = true;
  });
  bus.AddListener<NavigationChannel::AutoClose>(this, [this](NavigationChannel::AutoClose& e) {
    if (e.sender && IsTutorialScreen(e.sender.get())) detectiveMagicFTUEOpened = false;
  });
  bus.Publish(std::make_shared<SelfAnnounced>(this));
}

MagicManagerAndEventsBoardV2::~MagicManagerAndEventsBoardV2() {
  platform::KillTarget(this);
  // The card choice and the debug panel look the magic up by its announcement.
  WithdrawProvider(this);
}

void MagicManagerAndEventsBoardV2::ForceSetDetectiveMagicEventAction() {
#ifdef QF_DEVELOPMENT_BUILD
  debugDetectiveMagic = true;
#endif
}

bool MagicManagerAndEventsBoardV2::IsDetectiveMagicActive() const {
#ifdef QF_DEVELOPMENT_BUILD
  if (debugDetectiveMagic) return true;
#endif
  const DashboardEvent* active = eventsManager != nullptr ? eventsManager->GetActiveEvent() : nullptr;
  return active != nullptr && eventsManager->GetActiveEventStatus() == DashboardEvent::Status::Active &&
         active->functionalityBundle == kMagicDiscover;
}

DetectiveMagicEventManager* MagicManagerAndEventsBoardV2::GetDetectiveMagicManager() const {
  if (eventsManager == nullptr) return nullptr;
  // The cast gives null both for a missing manager and for one of another type, so callers have to
  // check the result.
  return dynamic_cast<DetectiveMagicEventManager*>(eventsManager->GetEventInternalManager(kMagicDiscover));
}

// Dereferences the board, its controller and the state unchecked; whatever goes through here needs
// a board that is already set up.
BoardState& MagicManagerAndEventsBoardV2::State() const { return *myBoard->boardController->boardState; }

int MagicManagerAndEventsBoardV2::NumberOfFaceDownCards() const {
  return State().TableauCardCount(Card::Face::Down);
}

int MagicManagerAndEventsBoardV2::Balance() const {
  int balance = 0;
  // The answer has to come while Publish runs, because the callback writes to a local variable.
  // Without an answer the balance reads as 0.
  EventBus::Instance().Publish(CurrenciesChannel::GetAvailableCurrency<Currency::Magic>(
      [&balance](int quantity, std::int64_t) { balance = quantity; }));
  return balance;
}

void MagicManagerAndEventsBoardV2::AtMagicActionEvent(BoardV2Channel::MagicActionEvent& e) {
  if (!IsDetectiveMagicActive()) return MagicManagerBoardV2::AtMagicActionEvent(e);
  // A choice needs at least two face-down cards. A balance of 3 with one such card falls through
  // to the base class, while a balance of 0 with five of them still opens the choice if the
  // tutorial screen is up.
  if ((Balance() > 0 || detectiveMagicFTUEOpened) && NumberOfFaceDownCards() >= 2) {
    // Kept as a copy because the pick arrives long after this handler has returned.
    actionEvent = e;
    platform::Sequence wait = platform::CreateSequence();
    wait.AppendInterval(detectiveMagicFTUEOpened ? 0.5f : 0.0f);
    wait.AppendCallback([] {
      EventBus::Instance().Publish(NavigationChannel::Open(
          std::make_shared<Orlun::OrlunNavigationChannel::DetectiveMagicScreen>(QFScreen::ScreenType::Modal)));
    });
    // Ties the sequence to this object, so the KillTarget call in the destructor also ends a
    // pending opening.
    wait.SetTarget(this);
    wait.Play();
    return;
  }
  MagicManagerBoardV2::AtMagicActionEvent(e);
}

bool MagicManagerAndEventsBoardV2::TutorialRunning() const {
  DetectiveMagicEventManager* manager = GetDetectiveMagicManager();
  return manager != nullptr && manager->HasSeenFTUEPopup() && !manager->IsFTUEComplete();
}

void MagicManagerAndEventsBoardV2::SendMagicPayload(bool freeMagic, float startDelay) {
  if (!myBoard) return;
  MovePayload* payload = freeMagic ? MovePayload::FreeMagic() : MovePayload::Magic();
  // While the tutorial is running the inputs stay unlocked; otherwise the payload is the key of
  // the lock, and the base class releases it with the same payload when the animation finishes.
  if (!TutorialRunning()) {
    if (auto* blocker = myBoard->managers ? myBoard->managers->GetComponent<InputBlocker>() : nullptr) {
      blocker->LockAllItems(payload);
    }
  }
  // Has to be set before the payload is processed, since the board receives it in the next call.
  payload->animationStartDelay = startDelay;
  myBoard->ProcessMovePayload(*payload);
}

void MagicManagerAndEventsBoardV2::AtValidMove(MovePayload& payload) {
  // Only the local player's own magic is charged; moves of other players or from other sources
  // leave the balance alone.
  if (!myBoard || !myBoard->player || !myBoard->player->IsLocalPlayer()) return;
  if (payload.moveCardSource != MovePayload::Source::PlayerInput || payload.moveCardType != MovePayload::Type::Magic)
    return;
  DetectiveMagicEventManager* manager = GetDetectiveMagicManager();
  if (manager != nullptr && manager->IsEventFTUEEnabled() && manager->HasSeenFTUEPopup() && !manager->IsFTUEComplete()) {
    // The tutorial's use is free; the buttons redraw the unchanged balance.
    manager->MarkFTUEComplete();
    const int balance = Balance();
    // With a balance of 4 both quantities are 4, so listeners such as the magic button write 4
    // again. The return then skips the charge below.
    CurrenciesChannel::CurrencyQuantityVisualUpdate<Currency::Magic> update(balance, balance,
                                                                           CurrencyUpdateSource::FTUEReward);
    EventBus::Instance().Publish(update);
    return;
  }
  EventBus::Instance().Publish(
      CurrenciesChannel::UpdateCurrencyQuantity<Currency::Magic>(-1, CurrencyUpdateSource::InGame));
}

void MagicManagerAndEventsBoardV2::UserMagicForCardSelectedByUser(const CardPtr& card) {
  // A pick counts only while a request is stored, that is, after AtMagicActionEvent opened the
  // choice and before AtAnimationFinished cleared it.
  if (!card || !actionEvent) return;
  // The board may have moved on since the choice opened: a pick that no longer lies face down in
  // the tableau is refused before anything is charged.
  PilePtr pile = State().GetPileForCard(card.get());
  if (!pile || pile->type != Pile::Type::Tableau || card->face != Card::Face::Down) {
    Logger::Warn("Detective magic pick " + card->ToString() + " no longer lies face down; no magic used");
    return;
  }
  // Must be stored before UseMagic, which reads it back through GetCardForMagic for the flight
  // target, as does ValidateMove when it fills in the move.
  cardSelectedByUser = card;
  // Copied so that the values outlive a reset of actionEvent while the magic is being played.
  const BoardV2Channel::MagicActionEvent request = *actionEvent;
  UseMagic(request.magicAnimationStyle, request.doNotConsumeMagic, 0.0f);
}

CardPtr MagicManagerAndEventsBoardV2::GetCardForMagic() {
  if (IsDetectiveMagicActive() && cardSelectedByUser) return cardSelectedByUser;
  return MagicManagerBoardV2::GetCardForMagic();
}

void MagicManagerAndEventsBoardV2::AtAnimationFinished(MovePayload& payload) {
  // Dropping the pick here keeps the next magic from asking for the same card again; a new pick
  // needs a new request.
  actionEvent.reset();
  cardSelectedByUser.reset();
  MagicManagerBoardV2::AtAnimationFinished(payload);
}

// ---- Scoring of the face-down cards ----

void MagicManagerAndEventsBoardV2::GetDefaultCardValues(ScoreMap& scores) const {
  // Cards enter pile by pile with 0 points. This order decides later ties, since the picks compare
  // strictly and the sort in step 8 is stable.
  for (const PilePtr& pile : State().GetTableauPiles()) {
    for (const CardPtr& card : pile->GetBlockedCards()) {
      // Event cards are never offered: the choice compares playing-card values.
      if (card->AsPlayingCard() != nullptr) scores.emplace_back(card, 0);
    }
  }
}

std::vector<CardPtr> MagicManagerAndEventsBoardV2::GetFirstAndSecondCardForMagic(const ScoreMap& scores) const {
  std::vector<CardPtr> picks;
  // Each round takes the lowest value not yet picked, the earlier entry on ties: values 9, 3, 5, 3
  // give both threes. A single candidate gives one pick, and an empty map none.
  for (int round = 0; round < 2; ++round) {
    CardPtr best;
    for (const auto& [card, points] : scores) {
      if (std::find(picks.begin(), picks.end(), card) != picks.end()) continue;
      if (!best || ValueOf(*card) < ValueOf(*best)) best = card;
    }
    if (best) picks.push_back(best);
  }
  return picks;
}

void MagicManagerAndEventsBoardV2::DoStep_1_ForMagic(ScoreMap& scores) const {
  auto* rules = dynamic_cast<const BoardV2::KlondikeCardRules*>(myBoard->boardController->cardRules.get());
  // Without Klondike rules steps 1 and 2 add nothing, and step 3 then finds no card with its total
  // either.
  if (rules == nullptr) return;
  for (auto& [card, points] : scores) {
    for (const PilePtr& pile : State().GetTableauPiles()) {
      CardPtr lowest = ExtremeFaceUp(*pile, true);
      // Tests the candidate against the low end of a face-up run: in 9, 8, 7 that is the 7. The
      // break grants the points once, however many piles fit.
      if (lowest && rules->CanPlaceCardOverCard(*card, *lowest)) {
        points += rule_1_points;
        break;
      }
    }
  }
}

void MagicManagerAndEventsBoardV2::DoStep_2_ForMagic(ScoreMap& scores) const {
  auto* rules = dynamic_cast<const BoardV2::KlondikeCardRules*>(myBoard->boardController->cardRules.get());
  if (rules == nullptr) return;
  for (auto& [card, points] : scores) {
    for (const PilePtr& pile : State().GetTableauPiles()) {
      CardPtr highest = ExtremeFaceUp(*pile, false);
      // The reverse of step 1: here the head of the run is tested against the candidate, so in 9,
      // 8, 7 it is the 9 that would move.
      if (highest && rules->CanPlaceCardOverCard(*highest, *card)) {
        points += rule_2_points;
        break;
      }
    }
  }
}

std::vector<CardPtr> MagicManagerAndEventsBoardV2::DoStep_3_ForMagic(ScoreMap& scores) const {
  std::vector<CardPtr> scored;
  for (auto& [card, points] : scores) {
    // Only a card that met both earlier rules stands at exactly 5 + 2 = 7, and it rises to 11. Run
    // after step 4, the test would miss such a card, which could already stand at 7 + 4 = 11.
    if (points == rule_1_points + rule_2_points) {
      points += rule_3_points;
      scored.push_back(card);
    }
  }
  return scored;
}

void MagicManagerAndEventsBoardV2::DoStep_4_ForMagic(ScoreMap& scores) const {
  const BoardV2::ICardRules& rules = *myBoard->boardController->cardRules;
  for (auto& [card, points] : scores) {
    PilePtr pile = State().GetPileForCard(card.get());
    // Granted once even if several foundations accept the card; step 5 is where their number
    // counts.
    if (pile && FoundationFor(State(), rules, card, *pile)) points += rule_4_points;
  }
}

// Sends the card to a foundation of the given state, then follows the cards this frees, depth
// first. The state is changed on the way, so callers pass a clone. The counter is shared by all
// branches, and the limit caps their sum rather than the depth.
void MagicManagerAndEventsBoardV2::Simulate(const CardPtr& card, std::unique_ptr<BoardState>& state, bool first,
                                            int limit, const CardList& defaults, int& sent) const {
  if (sent >= limit) return;
  const BoardV2::ICardRules& rules = *myBoard->boardController->cardRules;
  // The card passed in may belong to another state, such as the live board or the source of a
  // clone, so its counterpart in this state is looked up and moved.
  CardPtr own = state->GetCard(card.get());
  if (!own) return;
  PilePtr from = state->GetPileForCard(own.get());
  if (!from) return;
  CardPtr beneath;
  if (!first && from->type == Pile::Type::Tableau) {
    // Read before the card is removed, while its neighbour can still be found through it. The
    // revealed card itself, marked by first, releases no neighbour.
    CardPtr below = from->GetCardAbove(own.get());
    if (below && below->face == Card::Face::Up) beneath = below;
  }
  PilePtr foundation = FoundationFor(*state, rules, own, *from);
  if (!foundation) return;
  from->RemoveCard(own.get());
  own->face = Card::Face::Up;
  foundation->AddCard(own);
  // Cloned after this move but before the search below alters the state, so the branch for the
  // neighbour starts from the board as it stands now.
  std::unique_ptr<BoardState> copy = state->Clone();
  ++sent;

  const PlayingCard* moved = own->AsPlayingCard();
  for (const PilePtr& pile : state->GetTableauPiles()) {
    CardPtr top = pile->GetLastCard();
    const PlayingCard* next = top ? top->AsPlayingCard() : nullptr;
    // Looks for the next card of the same suit: after a five of hearts, a six of hearts lying face
    // up at the end of a pile. Cards in defaults are passed over because they could go up without
    // any magic.
    if (next == nullptr || top->face != Card::Face::Up || next->suit != moved->suit ||
        static_cast<int>(next->value) != static_cast<int>(moved->value) + 1 || Contains(defaults, *top)) {
      continue;
    }
    Simulate(top, state, false, limit, defaults, sent);
    break;
  }
  if (first || !beneath) return;
  Simulate(beneath, copy, false, limit, defaults, sent);
}

void MagicManagerAndEventsBoardV2::DoStep_5_ForMagic(ScoreMap& scores) const {
  const BoardV2::ICardRules& rules = *myBoard->boardController->cardRules;
  const BoardState& state = State();
  CardList entries;
  for (auto& [card, points] : scores) {
    PilePtr pile = state.GetPileForCard(card.get());
    if (!pile) continue;
    // One entry per accepting foundation, so a card that two of them accept is simulated twice and
    // gains its points twice.
    for (int i = CountFoundationsFor(state, rules, card, *pile); i > 0; --i) entries.push_back(card);
  }
  CardList defaults;
  for (const PilePtr& pile : state.GetTableauPiles()) {
    CardPtr top = pile->GetLastCard();
    if (top && top->face == Card::Face::Up && FoundationFor(state, rules, top, *pile)) defaults.push_back(top);
  }
  for (const CardPtr& card : entries) {
    int sent = 0;
    // Each run needs a fresh clone, as Simulate leaves the state altered.
    std::unique_ptr<BoardState> copy = state.Clone();
    // The limit is 3 + 1 because the revealed card counts as sent too; the next line takes it off
    // again, and the max keeps a run that sent nothing at 0 instead of -1.
    Simulate(card, copy, true, rule_5_max_cards_send + 1, defaults, sent);
    sent = std::max(0, sent - 1);
#ifdef QF_DEVELOPMENT_BUILD
    const PlayingCard* playing = card->AsPlayingCard();
    Logger::Info("Rule 5 " + std::string(PlayingCard::ValueName(playing->value)) + PlayingCard::SuitName(playing->suit) +
                 " => cardsSendAfter: " + std::to_string(sent));
#endif
    // Two points for each card that follows: one follower gives 2, three give the cap of 6. The
    // cap holds per entry, so a card listed twice can gain 12.
    PointsOf(scores, card) += std::min(rule_5_max_cards_send * rule_5_points, rule_5_points * sent);
  }
}

void MagicManagerAndEventsBoardV2::DoStep_6_ForMagic(ScoreMap& scores) const {
  for (auto& [card, points] : scores) {
    PilePtr pile = State().GetPileForCard(card.get());
    if (!pile) continue;
    CardPtr lowest;
    for (const CardPtr& down : pile->GetBlockedCards()) {
      if (down->AsPlayingCard() != nullptr && (!lowest || ValueOf(*down) < ValueOf(*lowest))) lowest = down;
    }
    // Compares the card itself, not its value, so of two equal lowest cards in a pile only the
    // first found gets the point.
    if (lowest == card) points += rule_6_points;
  }
}

void MagicManagerAndEventsBoardV2::DoStep_7_ForMagic(ScoreMap& scores) const {
  int most = 0;
  // The maximum is needed before any card can be scored. Piles that share it all count: with 6, 6
  // and 3 face-down cards, candidates in both piles of 6 gain the point.
  for (const PilePtr& pile : State().GetTableauPiles()) most = std::max(most, pile->FaceDownCount());
  for (auto& [card, points] : scores) {
    PilePtr pile = State().GetPileForCard(card.get());
    if (pile && pile->type == Pile::Type::Tableau && pile->FaceDownCount() == most) points += rule_7_points;
  }
}

CardPtr MagicManagerAndEventsBoardV2::DoStep_8_ForMagic(ScoreMap& scores,
                                                        const std::vector<CardPtr>& firstAndSecond) const {
  // Reorders the caller's map, highest points first; GetCardsForMagic can still read points
  // afterwards because PointsOf searches by card.
  std::stable_sort(scores.begin(), scores.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  CardPtr third;
  int thirdPoints = 0;
  for (const auto& [card, points] : scores) {
    if (std::find(firstAndSecond.begin(), firstAndSecond.end(), card) != firstAndSecond.end()) continue;
    // The first card not yet picked has the most points, and a later one replaces it only with
    // equal points and a lower value. Given a nine with 11, a four with 11 and a two with 7, the
    // four wins.
    if (!third || (points == thirdPoints && ValueOf(*card) < ValueOf(*third))) {
      third = card;
      thirdPoints = points;
    }
  }
  return third;
}

MagicManagerAndEventsBoardV2::ScoreMap MagicManagerAndEventsBoardV2::GetCardsForMagic() {
  ScoreMap scores;
  GetDefaultCardValues(scores);
  // The first two picks go by card value alone and are taken before any scoring; points decide
  // only the third.
  std::vector<CardPtr> picks = GetFirstAndSecondCardForMagic(scores);
  DoStep_1_ForMagic(scores);
  DoStep_2_ForMagic(scores);
  DoStep_3_ForMagic(scores);
  DoStep_4_ForMagic(scores);
  DoStep_5_ForMagic(scores);
  DoStep_6_ForMagic(scores);
  DoStep_7_ForMagic(scores);
  if (CardPtr third = DoStep_8_ForMagic(scores, picks)) picks.push_back(third);
  // Rebuilt in pick order because the sorted map no longer has it. It holds fewer than three
  // entries when there are fewer candidates.
  ScoreMap result;
  for (const CardPtr& card : picks) result.emplace_back(card, PointsOf(scores, card));
  return result;
}

}  // namespace Quenfold::BoardV2
