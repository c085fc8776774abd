/*
 * Shows short-lived hint labels over the piles of a round. Start registers for the round events
 * and warms the label pool; each StartGame then hands over the board's bus, and the handlers added
 * in AtGameStart turn failed touches and drops into AddHintObject calls, and moves into
 * RemoveCardHintFromPile calls. activeHints (pile to label) and cardQueue (piles, oldest first)
 * describe the same set of labels and must change together. Finish drops the listeners and
 * releases what is left, at the round's end or on destruction.
 */
#include "classic_board/card_hints/solitaire_board_card_hint.h"

#include "account/stats/stats_manager.h"
#include "board/model/board_channel.h"
#include "board/model/board_channel_classic.h"
#include "classic_board/card.h"
#include "classic_board/card_hint_channel.h"
#include "classic_board/card_hints/card_hint_qf_module.h"
#include "classic_board/card_hints/card_hint_view_model.h"
#include "classic_board/card_pile_model.h"
#include "classic_board/model/i_card_rules.h"
#include "classic_board/solitaire_board_model.h"
#include "classic_board/views/card_view_model.h"
#include "classic_board/views/solitaire_board_klondike_vm.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/util/logger.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/core/resource_loader.h"
#include "platform/scene/object_pool.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "round/game_channel.h"

namespace Quenfold {

using RAVazuruzud::Card;
using RAVazuruzud::CardHint;
using RAVazuruzud::CardValue;
using RAVazuruzud::ICardRules;

namespace {

// Runs during static initialisation, so that the template is registered without a call from
// elsewhere. The bool exists just to give the lambda a place to run.
[[maybe_unused]] const bool solitaireBoardCardHintRegistered = [] {
  RuntimeFeatureBundle::InBuild()->AddTemplate(SolitaireBoardCardHint::kFeature, "default", SolitaireBoardCardHint::kResource,
                                               CardHintViewModel::Build);
  return true;
}();

// A null hint stays null through the conversion, so callers can test the result as they would the
// original.
std::shared_ptr<CardHint> Shared(std::unique_ptr<CardHint> hint) { return std::shared_ptr<CardHint>(std::move(hint)); }

}  // namespace

// Gives the name under which the labels are pooled. InitPool and AddHintObject must both use it,
// or the warmed objects would not be the ones spawned. A null prefab and a thrown exception both
// lead to the fallback, "Card/default/CardHint".
std::string SolitaireBoardCardHint::TemplateName() {
  try {
    if (auto prefab = ResourceLoader::LoadPrefab(std::string(kFeature), std::string(kResource))) return prefab->Name();
  } catch (const std::exception&) {
    // Not in this build's inventory: the template's own name serves.
  }
  return std::string(kFeature) + "/default/" + kResource;
}

void SolitaireBoardCardHint::AttachBoardModel(SolitaireBoardKlondikeVM* view) {
  boardViewModel = view;
  module = nullptr;
  try {
    // module is reset first, so a failed lookup leaves it null, which CardHintActiveInModule reads
    // as every kind being allowed.
    TryGetQFModule(module);
  } catch (const std::exception& e) {
    // No module manager: every kind of hint stays on.
    Logger::Exception(e);
  }
}

void SolitaireBoardCardHint::Start() {
  QFBehaviour::Start();
  AddListeners();
  InitPool();
}

void SolitaireBoardCardHint::OnDestroy() {
  Finish();
  QFBehaviour::OnDestroy();
}

// hasPool is static: the first instance warms ten labels and later instances skip the work.
void SolitaireBoardCardHint::InitPool() {
  if (hasPool) return;
  platform::ObjectPool::Instance().WarmUp(TemplateName(), 10);
  hasPool = true;
}

void SolitaireBoardCardHint::AddListeners() {
  eventBus->AddListener<StickyChannel::ProviderRequestAsync<StatsManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<StatsManager>& e) { statsManager = e.Instance(); });
  // Read right after the registration above, so the round listeners are added only if statsManager
  // is set by then. With the default of 3, a player with 3 played games still gets hints and one
  // with 4 does not.
  if (statsManager == nullptr || statsManager->GetNumPlayedGames() > numberOfGamesCardHintActive) return;
  eventBus->AddListener<GameChannel::StartGame>(this, [this](GameChannel::StartGame& e) { AtGameStart(e.boardBus); });
  eventBus->AddListener<GameChannel::BeforeStopGame>(this, [this](GameChannel::BeforeStopGame&) { Finish(); });
}

// Takes an untyped pointer that must really be a Card, since the cast checks nothing. A null
// result means that there is no board or no view for the card.
platform::SceneObject* SolitaireBoardCardHint::ViewObjectOf(const void* card) const {
  if (boardViewModel == nullptr || card == nullptr) return nullptr;
  CardViewModel* view = boardViewModel->ViewOf(static_cast<const Card*>(card));
  return view != nullptr ? view->GetSceneObject() : nullptr;
}

void SolitaireBoardCardHint::AtGameStart(std::shared_ptr<IEventBus> bus) {
  if (!bus) return;
  userBoardBus = std::move(bus);
  IEventBus& b = *userBoardBus;
  // Looks the rules up at each event instead of keeping a pointer, so a board or model that is
  // absent at that moment yields null and the handler gives up.
  auto rules = [this]() -> const ICardRules* {
    RAVazuruzud::SolitaireBoardModel* model = boardViewModel != nullptr ? boardViewModel->getModel() : nullptr;
    return model != nullptr ? model->cardRules.get() : nullptr;
  };
  b.AddListener<SolitaireBoardCardHintChannel::AddCardHint>(
      this, [this](SolitaireBoardCardHintChannel::AddCardHint& e) { AddHintObject(e.pile, e.cardHint, e.target); });
  b.AddListener<SolitaireBoardCardHintChannel::RemoveCardHint>(
      this, [this](SolitaireBoardCardHintChannel::RemoveCardHint& e) { RemoveCardHintFromPile(e.pile, false); });
  // A move changes the top card at both ends, so a label on either pile would show a card that no
  // longer fits.
  b.AddListener<BoardChannel::MoveCardsFromPileToPile>(this, [this](BoardChannel::MoveCardsFromPileToPile& e) {
    RemoveCardHintFromPile(e.fromPile, false);
    RemoveCardHintFromPile(e.toPile, false);
  });
  b.AddListener<BoardChannel::MoveCardsFromPileToPileWithAnimation>(
      this, [this](BoardChannel::MoveCardsFromPileToPileWithAnimation& e) {
        RemoveCardHintFromPile(e.fromPile, false);
        RemoveCardHintFromPile(e.toPile, false);
      });
  b.AddListener<BoardChannel::MoveCardFromPileToPileFailed>(this, [this, rules](BoardChannel::MoveCardFromPileToPileFailed& e) {
    const ICardRules* r = rules();
    // An empty pile has no top card to derive a hint from.
    if (e.toPile == nullptr || e.toPile->cards.empty() || r == nullptr) return;
    Card* top = e.toPile->GetLastCard();
    std::shared_ptr<CardHint> hint = Shared(r->GetCardHintForCard(top, e.toPile));
    // An ace hint is dropped here and in the failed touch below.
    if (hint && hint->Value() != CardValue::ACE) AddHintObject(e.toPile, hint, ViewObjectOf(top));
  });
  b.AddListener<BoardChannel::TouchCardFailed>(this, [this, rules](BoardChannel::TouchCardFailed& e) {
    const ICardRules* r = rules();
    RAVazuruzud::SolitaireBoardModel* model = boardViewModel != nullptr ? boardViewModel->getModel() : nullptr;
    Card* card = e.cardViewModel != nullptr ? e.cardViewModel->GetCard() : nullptr;
    if (card == nullptr || r == nullptr || model == nullptr) return;
    CardPileModel* pile = model->GetTableauPileForCard(card);
    // Only the top card of a tableau pile counts: a touch on a card with others above it gives no
    // hint, as nothing can be laid on it.
    if (pile == nullptr || pile->GetLastCard() != card) return;
    std::shared_ptr<CardHint> hint = Shared(r->GetCardHintForCard(card, pile));
    if (hint && hint->Value() != CardValue::ACE) AddHintObject(pile, hint, e.cardViewModel->GetSceneObject());
  });
  b.AddListener<BoardChannel::TouchCardSucceded>(this, [this](BoardChannel::TouchCardSucceded& e) {
    RAVazuruzud::SolitaireBoardModel* model = boardViewModel != nullptr ? boardViewModel->getModel() : nullptr;
    Card* card = e.cardViewModel != nullptr ? e.cardViewModel->GetCard() : nullptr;
    if (card == nullptr || model == nullptr) return;
    if (CardPileModel* pile = model->GetTableauPileForCard(card)) RemoveCardHintFromPile(pile, false);
  });
  b.AddListener<BoardChannel::TouchCardDiscarded>(this, [this, rules](BoardChannel::TouchCardDiscarded& e) {
    const ICardRules* r = rules();
    RAVazuruzud::SolitaireBoardModel* model = boardViewModel != nullptr ? boardViewModel->getModel() : nullptr;
    Card* card = e.touchedCard != nullptr ? e.touchedCard->GetCard() : nullptr;
    if (card == nullptr || r == nullptr || model == nullptr) return;
    CardPileModel* pile = model->GetPileForCard(card);
    if (pile == nullptr || pile->pileType != CardPileType::Foundation) return;
    // The foundation hint is passed on without an ace test; a null hint is turned away inside
    // AddHintObject.
    AddHintObject(pile, Shared(r->GetCardHintForCard(card, pile)), e.touchedCard->GetSceneObject());
  });
  b.AddListener<BoardChannel::AfterCardsReachedDestination>(
      this, [this](BoardChannel::AfterCardsReachedDestination& e) { RemoveCardHintFromPile(e.pileTo, false); });
}

bool SolitaireBoardCardHint::CardHintActiveInModule(const CardHint& hint) const {
  return module == nullptr || module->CardHintActiveInModule(hint);
}

bool SolitaireBoardCardHint::DoesPileHaveHintCards(CardPileModel* pile) const {
  return pile != nullptr && activeHints.contains(pile);
}

// Shows a label over the pile, or retires the one already there. The hint is tested before it is
// dereferenced for the module's filter.
void SolitaireBoardCardHint::AddHintObject(CardPileModel* pile, std::shared_ptr<CardHint> hint, platform::SceneObject* target) {
  if (!hint || pile == nullptr || !CardHintActiveInModule(*hint)) return;
  CardPileModel* toRemove = nullptr;
  if (auto it = activeHints.find(pile); it != activeHints.end()) {
    // A pile with a label never gets a second one. With the default of 2 seconds, a repeat after
    // 1.5 seconds changes nothing, while one after 3 seconds hides the label without putting up a
    // new one.
    if (it->second == nullptr || it->second->GetViewTimeElapsed() <= timeForCardHintToBeRemoved) return;
    toRemove = pile;
  } else {
    platform::SceneObject* object = platform::ObjectPool::Instance().Spawn(TemplateName(), GetSceneObject());
    CardHintViewModel* label = object != nullptr ? object->GetComponent<CardHintViewModel>() : nullptr;
    if (label == nullptr) {
      Log(TAG, kNoLabelLine);
      return;
    }
    object->SetActive(true);
    object->GetTransform().ResetLocal();
    label->SetCardHint(hint);
    activeHints[pile] = label;
    label->Show(pile, hint, target, this);
    cardQueue.Enqueue(pile);
    // Over the limit the oldest label goes: with a limit of 2, a third pile makes the count 3 and
    // the first pile is dequeued. Its activeHints entry is still there, which the removal below
    // needs to find the label.
    if (cardQueue.Count() <= maxNumberOfCardHintsOnBoard) return;
    toRemove = cardQueue.Dequeue();
  }
  RemoveCardHintFromPile(toRemove, false);
}

void SolitaireBoardCardHint::RemoveCardHintFromPile(CardPileModel* pile, bool removedFromExpiredTime) {
  if (!DoesPileHaveHintCards(pile)) return;
  CardHintViewModel* label = activeHints[pile];
  // Both records are cleared before Hide, so a nested call for the same pile finds no label and
  // returns at once.
  activeHints.erase(pile);
  cardQueue.Remove(pile);
  if (label != nullptr) label->Hide(removedFromExpiredTime);
}

// Also removes the StartGame listener, so no later round is picked up unless AddListeners runs
// again. Labels are released directly, without Hide.
void SolitaireBoardCardHint::Finish() {
  if (eventBus != nullptr) eventBus->RemoveAllListeners(this);
  cardQueue.Clear();
  if (userBoardBus) userBoardBus->RemoveAllListeners(this);
  // The labels are taken out before release, so the loop walks a local map that calls back into
  // this object cannot alter. The clear is needed because a moved-from map has no guaranteed
  // content.
  auto labels = std::move(activeHints);
  activeHints.clear();
  for (auto& [pile, label] : labels) {
    if (label != nullptr) label->ReleaseObject();
  }
}

}  // namespace Quenfold
