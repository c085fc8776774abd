/*
 * Builds, updates and releases the views of a board, following events on the board's bus. The
 * order is Init, AttachModel, the attached-container events that create and map pile views,
 * StartDeal, then card generation. From then on move events shift card views between pile views,
 * with the two model-to-view maps as the shared lookup. Views come from the object pool through
 * the prefabs component and go back in ReleaseObjectsToPools. The opponent board overrides card
 * generation and moves to show one card per foundation, and the TV board adjusts the tableau's
 * layout.
 */
#include "classic_board/views/solitaire_board_view_model.h"

#include <exception>
#include <string>

#include "classic_board/auto_end/auto_win_button.h"
#include "board/model/board_channel_classic.h"
#include "classic_board/card.h"
#include "classic_board/i_add_magic_button.h"
#include "classic_board/card_pile_model.h"
#include "classic_board/foundation_pile_model.h"
#include "classic_board/i_board_card_hint.h"
#include "classic_board/i_hint_power_up.h"
#include "classic_board/moving_pile_model.h"
#include "classic_board/solitaire_board_model.h"
#include "classic_board/views/card_pile_view_model.h"
#include "classic_board/views/card_view_model.h"
#include "classic_board/views/classic_card_view_input.h"
#include "classic_board/views/board_widgets.h"
#include "classic_board/views/deck_draw_after_reset.h"
#include "classic_board/views/magic_button.h"
#include "classic_board/views/magic_card_animator.h"
#include "classic_board/views/scoring_effects.h"
#include "classic_board/views/draw_touch_input.h"
#include "classic_board/views/solitaire_board_pile_controller.h"
#include "classic_board/views/solitaire_board_pile_animator.h"
#include "classic_board/undo_button.h"
#include "core/base/game_object_helper.h"
#include "core/bus/event_bus.h"
#include "core/util/exceptions.h"
#include "core/util/logger.h"
#include "platform/scene/engine.h"
#include "platform/scene/object_pool.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "round/game_channel.h"
#include "round/players/player.h"
#include "round/i_end_game_timer.h"
#include "round/solitaire_channel.h"
#include "navigation/core/insertable.h"
#include "navigation/core/slot_channel.h"

namespace Quenfold {

using RAVazuruzud::Card;
using Suit = RAVazuruzud::CardSuit;
using RAVazuruzud::CardValue;

namespace {

// These names must match the children of the foundation container, since Child throws when one
// cannot be found.
const char* FoundationChild(Suit suit) {
  switch (suit) {
    case Suit::SPADE: return "Pile_spade";
    case Suit::DIAMOND: return "Pile_diamond";
    case Suit::HEART: return "Pile_heart";
    case Suit::CLUB: return "Pile_club";
  }
  return "";
}

// A null container and a missing child end in the same exception, so the Fill methods can use the
// result as a parent without checking it.
platform::SceneObject* Child(platform::SceneObject* container, const std::string& name, const std::string& message) {
  platform::SceneObject* found = container != nullptr ? container->Find(name) : nullptr;
  if (found == nullptr) throw Exception(message);
  return found;
}

}  // namespace

// --- templates ---

void SolitaireBoardViewPrefabs::Awake() {
  // The discard name alone decides for all five pile templates: when it is empty, the other four
  // are overwritten too. Whoever sets a different template for one pile must therefore set the
  // discard name as well.
  if (pileDiscardPrefab.empty()) {
    pileDiscardPrefab = pileDrawPrefab = pileFoundationPrefab = pileTableauPrefab = pileMovingPrefab = kPileTemplate;
  }
  if (cardPrefab.empty()) cardPrefab = kCardTemplate;
}

// A pooled object can carry the state of its last use, so its transform is reset and its place
// image switched on again, which matters after it has served as a moving pile. The result is null
// if the pool yields nothing or the object has no CardPileViewModel.
CardPileViewModel* SolitaireBoardViewPrefabs::SpawnPile(const std::string& name, platform::SceneObject* parent) {
  platform::SceneObject* object = platform::ObjectPool::Instance().Spawn(name, parent);
  if (object == nullptr) return nullptr;
  GameObjectHelper::ResetLocalPositionScaleRotation(object);
  if (auto* place = object->GetComponent<platform::Image>()) place->SetEnabled(true);
  return object->GetComponent<CardPileViewModel>();
}

CardPileViewModel* SolitaireBoardViewPrefabs::FillFoundation(platform::SceneObject* container, Suit suit) {
  const std::string child = FoundationChild(suit);
  return SpawnPile(pileFoundationPrefab,
                   Child(container, child, "Cannot find " + child + " child in AttachedFoundationInsertableGO"));
}

// Numbering starts at 0 because AtAttachedTableau passes the vector index. A board with seven
// tableau piles needs children named Pile0 to Pile6.
CardPileViewModel* SolitaireBoardViewPrefabs::FillPileTableau(platform::SceneObject* container, int pileIndex) {
  const std::string child = "Pile" + std::to_string(pileIndex);
  return SpawnPile(pileTableauPrefab,
                   Child(container, child, "Cannot find " + child + " child in AttachedTableauInsertableGO"));
}

CardPileViewModel* SolitaireBoardViewPrefabs::FillPileDraw(platform::SceneObject* container) {
  return SpawnPile(pileDrawPrefab, Child(container, "Draw", "Cannot find Draw child in drawAndDiscardInsertableGO"));
}

CardPileViewModel* SolitaireBoardViewPrefabs::FillPileDiscard(platform::SceneObject* container) {
  return SpawnPile(pileDiscardPrefab,
                   Child(container, "Discard", "Cannot find Discard child in drawAndDiscardInsertableGO"));
}

CardPileViewModel* SolitaireBoardViewPrefabs::FillPileMoving(platform::SceneObject* container) {
  CardPileViewModel* pile = SpawnPile(pileMovingPrefab, container);
  // A moving pile has no place of its own to show.
  if (pile != nullptr)
    if (auto* place = pile->GetSceneObject()->GetComponent<platform::Image>()) place->SetEnabled(false);
  return pile;
}

CardViewModel* SolitaireBoardViewPrefabs::FillCard(platform::SceneObject* father) {
  platform::SceneObject* object = platform::ObjectPool::Instance().Spawn(cardPrefab, father);
  if (object == nullptr) return nullptr;
  // The parent is settled before the reset, so the reset values are relative to the pile the card
  // belongs to.
  object->SetParent(father, false);
  GameObjectHelper::ResetLocalPositionScaleRotation(object);
  return object->GetComponent<CardViewModel>();
}

// --- the base ---

CardPileViewModel* SolitaireBoardKlondikeVM::ViewOf(const CardPileModel* pile) const {
  for (const auto& [model, view] : pileModelToViewModel)
    if (model == pile) return view;
  return nullptr;
}

// A card has no entry until MakeCardView has run for it, so callers have to expect null, above all
// before the cards are generated.
CardViewModel* SolitaireBoardKlondikeVM::ViewOf(const Card* card) const {
  auto found = cardModelToViewModel.find(card);
  return found != cardModelToViewModel.end() ? found->second : nullptr;
}

// Gives a touch input on the pile its way back to view and board, then records the pair. A model
// that is already mapped keeps its position in the list and only its view is replaced, so
// attaching a container twice creates no duplicate entry.
void SolitaireBoardKlondikeVM::MapPile(CardPileModel* model, CardPileViewModel* view) {
  if (view != nullptr)
    if (auto* input = view->GetSceneObject()->GetComponent<DrawTouchInput>()) {
      input->pileViewModel = view;
      input->boardViewModel = this;
    }
  for (auto& entry : pileModelToViewModel) {
    if (entry.first == model) {
      entry.second = view;
      return;
    }
  }
  pileModelToViewModel.emplace_back(model, view);
}

// Walks the suits in a written-out order, not in map order. MapPile appends in this order, and
// card generation later follows it.
void SolitaireBoardKlondikeVM::AtAttachedFoundation(platform::SceneObject* container) {
  pileFoundationsView.clear();
  for (Suit suit : {Suit::SPADE, Suit::DIAMOND, Suit::HEART, Suit::CLUB}) {
    CardPileViewModel* view = viewPrefabs.Get()->FillFoundation(container, suit);
    CardPileModel* model = boardModel->pileFoundations.at(suit);
    view->AttachModel(model);
    pileFoundationsView[suit] = view;
    MapPile(model, view);
  }
}

// The view at index i belongs to the model's tableau pile i; both the container's child name and
// pilesTableauView rely on that match.
void SolitaireBoardKlondikeVM::AtAttachedTableau(platform::SceneObject* container) {
  pilesTableauView.clear();
  for (std::size_t i = 0; i < boardModel->pilesTableau.size(); ++i) {
    CardPileViewModel* view = viewPrefabs.Get()->FillPileTableau(container, static_cast<int>(i));
    view->AttachModel(boardModel->pilesTableau[i]);
    pilesTableauView.push_back(view);
    MapPile(boardModel->pilesTableau[i], view);
  }
}

// Both views are kept in their own fields as well as in the map, because AtStartDeal refuses to
// deal for the local player while either is missing.
void SolitaireBoardKlondikeVM::AtAttachedDrawAndDiscard(platform::SceneObject* container) {
  pileDrawView = viewPrefabs.Get()->FillPileDraw(container);
  if (pileDrawView == nullptr) throw Exception("BVM pileDrawView missing");
  pileDrawView->AttachModel(boardModel->pileDraw);
  MapPile(boardModel->pileDraw, pileDrawView);
  pileDiscardView = viewPrefabs.Get()->FillPileDiscard(container);
  pileDiscardView->AttachModel(boardModel->pileDiscard);
  MapPile(boardModel->pileDiscard, pileDiscardView);
}

// Each moving pile model gets its own view under the shared layer. Mapping it is what lets the
// pile animator and the pile controller reach it through ViewOf.
void SolitaireBoardKlondikeVM::AtAttachedMovingLayer(platform::SceneObject* container) {
  pileMovingFamilyView.clear();
  pileMovingFamilyView.reserve(boardModel->pileMovingFamily.size());
  for (MovingPileModel* moving : boardModel->pileMovingFamily) {
    CardPileViewModel* view = viewPrefabs.Get()->FillPileMoving(container);
    view->AttachModel(moving);
    MapPile(moving, view);
  }
}

// Checks that piles are mapped, prepares the helper components on the same object and only then
// starts the deal. The helpers are optional, and a missing one is skipped. The pile animator, the
// magic animator and the automatic draw serve the local player's board only, while the controller
// is initialised for any player.
void SolitaireBoardKlondikeVM::AtStartDeal() {
  if (boardModel == nullptr) throw Exception("SolitaireBoard received StartDeal but no model was attached");
  if (pileModelToViewModel.empty()) throw Exception("SolitaireBoard start deal but no model to views. Missing preinit?");
  const bool local = boardModel->player != nullptr && boardModel->player->IsLocalPlayer();
  if (local && (pileDiscardView == nullptr || pileDrawView == nullptr))
    throw Exception("SolitaireBoard start deal but no pile views. Missing preinit?");
  if (local) {
    if (auto* animator = GetSceneObject()->GetComponent<SolitaireBoardPileAnimator>()) animator->Init(this, boardModel->myBus);
    if (auto* magic = GetSceneObject()->GetComponent<MagicCardAnimator>()) magic->Init(this, boardModel->myBus);
  }
  // Init looks up pile views through ViewOf, so the containers must have been attached by now.
  if (auto* controller = GetSceneObject()->GetComponent<SolitaireBoardPileController>()) controller->Init(this);
  // Attached before the deal, so that the dealing moves count as deck moves too.
  if (local)
    if (auto* autoDraw = GetSceneObject()->GetComponent<DeckDrawAfterReset>()) autoDraw->AttachBoard(this);
  boardModel->StartDeal();
}

// Creates the view, connects its touch input to this board and records it in cardModelToViewModel.
// The record matters twice: ViewOf finds the card through it, and ReleaseObjectsToPools returns to
// the pool just the card views listed there.
CardViewModel* SolitaireBoardKlondikeVM::MakeCardView(Card* card, CardPileViewModel* pile) {
  CardViewModel* view = viewPrefabs.Get()->FillCard(pile->GetSceneObject());
  view->AttachModel(card);
  if (auto* input = view->GetSceneObject()->GetComponent<RAVazuruzud::CardViewInput>()) {
    input->boardViewModel = this;
    input->solitaireBoardBus = boardModel->myBus;
    input->cardViewModel = view;
  }
  cardModelToViewModel[card] = view;
  return view;
}

// Spreads the work over frames to avoid one long stall: 4 foundations, 7 tableau piles, draw,
// discard and 2 moving piles would take 15 frames. Moves made meanwhile change the model but no
// views, because viewsCreated is still false.
platform::Routine SolitaireBoardKlondikeVM::GenerateCardsAfterDeal() {
  // A copy, because the routine sleeps between piles and the member list may be changed or cleared
  // in the meantime, which would invalidate the loop.
  const auto piles = pileModelToViewModel;
  for (const auto& [model, pile] : piles) {
    // There is no wait inside a pile, so its card list is read within a single frame.
    for (Card* card : model->cards) pile->AddCardView(MakeCardView(card, pile));
    pile->GetSceneObject()->SetActive(true);
    pile->canArrangeCards = true;
    pile->ForceArrangeCards();
    co_await platform::NextFrame();
  }
  // Set first: a listener may move a card at once, and its views must follow.
  viewsCreated = true;
  BoardChannel::BoardGeneratedCards generated;
  boardModel->myBus->Publish(generated);
}

// Adds the views to an event that so far names only models, then passes it to each card view. The
// first loop finishes before any card view is told, so all of them see complete lists. A card
// without a view leaves null at its index, which keeps sentCardsVM parallel to sentCards.
void SolitaireBoardKlondikeVM::AtMoveCardsFromPileToPileStart(BoardChannel::MoveCardsFromPileToPileStart& e) {
  if (!viewsCreated) return;
  if (!boardModel->isMyPile(e.fromPile))
    throw Exception("MoveCardsFromPileToPileStart but the fromPile is not from this board" + boardModel->ToString() +
                    " pile " + (e.fromPile != nullptr ? e.fromPile->ToString() : std::string("none")));
  if (!boardModel->isMyPile(e.toPile))
    throw Exception("MoveCardsFromPileToPileStart but the toPile is not from this board" + boardModel->ToString() +
                    " pile " + (e.toPile != nullptr ? e.toPile->ToString() : std::string("none")));
  e.fromPileVM = ViewOf(e.fromPile);
  e.toPileVM = ViewOf(e.toPile);
  e.sentCardsVM.assign(e.sentCards.size(), nullptr);
  for (std::size_t i = 0; i < e.sentCards.size(); ++i) {
    if (!boardModel->isMyCard(e.sentCards[i])) throw Exception("MoveCardsFromPileToPileStart but Card is not from this board");
    e.sentCardsVM[i] = ViewOf(e.sentCards[i]);
  }
  for (CardViewModel* view : e.sentCardsVM)
    if (view != nullptr) view->AtMoveCardsFromPileToPileStart(e);
}

// Follows a move by shifting the card views from one pile view to the other. Cards without a view
// are left out, so cardViewsToMove can be shorter than sentCards, and a pile without a view is
// skipped on its side.
void SolitaireBoardKlondikeVM::AtUpdateMoveCardViewsFromPileToPile(
    const BoardChannel::UpdateMoveCardViewsFromPileToPile& e) {
  if (!viewsCreated) return;
  if (pileModelToViewModel.empty()) throw Exception("SBVM move card but missing pile views");
  if (cardModelToViewModel.empty()) throw Exception("SBVM move card but missing card views");
  cardViewsToMove.clear();
  for (const Card* card : e.sentCards)
    if (CardViewModel* view = ViewOf(card)) cardViewsToMove.push_back(view);
  CardPileViewModel* from = ViewOf(e.fromPile);
  CardPileViewModel* to = ViewOf(e.toPile);
  // Taken out of the old pile before joining the new one, so no card view is listed in two piles
  // at once.
  if (from != nullptr) from->RemoveCardViews(cardViewsToMove);
  if (to != nullptr) to->AddCardViews(cardViewsToMove);
  const bool magic = e.moveCardSource == BoardChannel::MoveCardSource::MAGIC ||
                     e.moveCardSource == BoardChannel::MoveCardSource::FREE_MAGIC;
  // On a magic move into a moving pile the first card is put at the pile's own origin, so that no
  // offset from its former pile remains.
  if (magic && e.toPile != nullptr && e.toPile->IsMovingPile() && !cardViewsToMove.empty())
    cardViewsToMove.front()->GetSceneObject()->GetTransform().SetLocalPosition({});
}

// Cards go back before piles because a card's object was created as a child of its pile's object.
// An exception is logged and not passed on, so the release steps of the derived classes still run.
void SolitaireBoardKlondikeVM::ReleaseObjectsToPools() {
  try {
    for (const auto& [card, view] : cardModelToViewModel) view->ReleaseObject();
    cardModelToViewModel.clear();
    for (const auto& [model, view] : pileModelToViewModel) view->ReleaseObject();
    pileModelToViewModel.clear();
  } catch (const std::exception& e) {
    Logger::Exception(e);
  }
}

// The flag is set on the cards lying in the piles at this moment, so the call has an effect only
// once the cards have been handed to the piles.
void SolitaireBoardKlondikeVM::DisableWrongMoves() {
  if (boardModel == nullptr) return;
  for (CardPileModel* pile : boardModel->allPiles)
    for (Card* card : pile->cards) card->sendWrongMoveEvent = false;
}

// --- the full board ---

void SolitaireBoardViewModel::Init() {
  // A prefabs component already on the object is used, otherwise one is added. The two maps are
  // emptied without releasing their views, so a board that is used again must have called
  // ReleaseObjectsToPools before.
  platform::SceneObject* object = GetSceneObject();
  viewPrefabs = object->GetComponent<SolitaireBoardViewPrefabs>();
  if (!viewPrefabs) viewPrefabs = object->AddComponent<SolitaireBoardViewPrefabs>();
  pileModelToViewModel.clear();
  cardModelToViewModel.clear();
  animationLayer = platform::Engine::Current().FindObject("AnimationLayer");
}

// Subscribes to the board's bus and to the master bus. The board must not be null, as its bus is
// read at once. If a model was attached before, its listeners are removed first; without that,
// moves on the old board would still reach these views.
void SolitaireBoardViewModel::AttachModel(RAVazuruzud::SolitaireBoardModel* board) {
  if (boardModel != nullptr) {
    DetachListeners();
    boardModel = nullptr;
  }
  boardModel = board;
  // The bus is held in a shared pointer of its own, so DetachListeners can unregister without
  // going through the model.
  listenedBus = board->myBus;
  IEventBus& bus = *listenedBus;
  auto* self = static_cast<ListenerOwner*>(this);
  bus.AddListener<BoardChannel::UpdateMoveCardViewsFromPileToPile>(
      self, [this](BoardChannel::UpdateMoveCardViewsFromPileToPile& e) { AtUpdateMoveCardViewsFromPileToPile(e); });
  bus.AddListener<SolitaireChannel::StartDeal>(self, [this](auto&) { AtStartDeal(); });
  // The routine is virtual, so the same event starts the opponent board's shorter version.
  bus.AddListener<BoardChannel::GenerateCardsAfterDeal>(self, [this](auto&) { StartRoutine(GenerateCardsAfterDeal()); });
  bus.AddListener<SolitaireChannel::AttachedFoundation>(self, [this](auto& e) { AtAttachedFoundation(e.view); });
  bus.AddListener<SolitaireChannel::AttachedTableau>(self, [this](auto& e) { AtAttachedTableau(e.view); });
  bus.AddListener<SolitaireChannel::AttachedDrawAndDiscard>(self, [this](auto& e) { AtAttachedDrawAndDiscard(e.view); });
  bus.AddListener<SolitaireChannel::AttachedMovingLayer>(self, [this](auto& e) { AtAttachedMovingLayer(e.view); });
  // These six event types differ only in their template argument, so each handler passes its own
  // marker text. The texts must match the branches in AtConnectPowerUp, where an unknown one does
  // nothing.
  bus.AddListener<SolitaireChannel::ConnectPowerUpToBoardBus<GameBoardInsertable::UseUndo>>(
      self, [this](auto& e) { AtConnectPowerUp(e.prefabInstance, "UseUndo"); });
  bus.AddListener<SolitaireChannel::ConnectPowerUpToBoardBus<GameBoardInsertable::AutoEnd>>(
      self, [this](auto& e) { AtConnectPowerUp(e.prefabInstance, "AutoEnd"); });
  bus.AddListener<SolitaireChannel::ConnectPowerUpToBoardBus<GameBoardInsertable::UseHint>>(
      self, [this](auto& e) { AtConnectPowerUp(e.prefabInstance, "UseHint"); });
  bus.AddListener<SolitaireChannel::ConnectPowerUpToBoardBus<GameBoardInsertable::CardHint>>(
      self, [this](auto& e) { AtConnectPowerUp(e.prefabInstance, "CardHint"); });
  bus.AddListener<SolitaireChannel::ConnectPowerUpToBoardBus<GameBoardInsertable::UseMagic>>(
      self, [this](auto& e) { AtConnectPowerUp(e.prefabInstance, "UseMagic"); });
  bus.AddListener<SolitaireChannel::ConnectPowerUpToBoardBus<GameBoardInsertable::BuyMagic>>(
      self, [this](auto& e) { AtConnectPowerUp(e.prefabInstance, "BuyMagic"); });
  bus.AddListener<SolitaireChannel::AttachedScoreViewToPlayer>(self, [this](auto& e) { AtAttachedScoreView(e); });
  bus.AddListener<SolitaireChannel::AttachedAvatarToPlayer>(self, [this](auto& e) { AtAttachedAvatar(e); });
  bus.AddListener<SolitaireChannel::AttachedNameViewToPlayer>(self, [this](auto& e) { AtAttachedNameView(e); });
  bus.AddListener<SolitaireChannel::AttachedScoreAnimations>(self, [this](auto& e) { AtAttachedScoreAnimation(e.prefabInstance); });
  bus.AddListener<BoardChannel::EnableNewGameButton>(self, [this](auto&) { AtEnabledNewGameButton(); });
  bus.AddListener<BoardChannel::StartEndGameTimer>(self, [this](BoardChannel::StartEndGameTimer& e) { AtEndGameTimerStart(e); });
  bus.AddListener<BoardChannel::StartNarrowLossTimer>(
      self, [this](BoardChannel::StartNarrowLossTimer& e) { AtNarrowLossTimerStart(e.minutes); });
  bus.AddListener<BoardChannel::MoveCardsFromPileToPileStart>(
      self, [this](BoardChannel::MoveCardsFromPileToPileStart& e) { AtMoveCardsFromPileToPileStart(e); });
  {
    IEventBus* master = &EventBus::Instance();
    master->AddListener<GameChannel::PauseGame>(self, [this](auto&) { isEnabled = false; });
    master->AddListener<GameChannel::ResumeGame>(self, [this](auto&) { isEnabled = true; });
    // After the round's stop the views no longer follow moves, even if the model keeps publishing.
    master->AddListener<GameChannel::StopGame>(self, [this](auto&) { DetachListeners(); });
  }
  // Runs last, when listenedBus is set and the common listeners are in place.
  AttachCustomListeners();
}

// Can be called repeatedly, for instance at the round's stop and again on destruction: the second
// call finds no board bus and only repeats the removal on the master bus.
void SolitaireBoardViewModel::DetachListeners() {
  if (listenedBus) listenedBus->RemoveAllListeners(static_cast<ListenerOwner*>(this));
  listenedBus.reset();
  EventBus::Instance().RemoveAllListeners(static_cast<ListenerOwner*>(this));
}

void SolitaireBoardViewModel::OnDestroy() { DetachListeners(); }

void SolitaireBoardViewModel::ReleaseObjectsToPools() {
  SolitaireBoardKlondikeVM::ReleaseObjectsToPools();
  // An avatar the pool already took back (with the screen's other pooled widgets) is left alone.
  if (platform::SceneObject* avatar = avatarGO.Get(); avatar != nullptr && avatarView != nullptr &&
                                                      platform::ObjectPool::Instance().IsSpawned(avatar))
    avatarView->ReleaseObject();
  // View and handle are cleared together, so a second release finds nothing to give back.
  avatarView = nullptr;
  avatarGO = nullptr;
  if (platform::SceneObject* numbers = scoreAnimationsGO.Get())
    if (auto* release = numbers->GetComponent<ScoringAnimationsViewModel>()) release->ReleaseObject();
  scoreAnimationsGO = nullptr;
}

// Connects a freshly placed power-up to this board by looking for the component its kind needs.
// Undo, use-magic and buy-magic throw when their button is missing; for the other kinds an absent
// component is simply skipped.
void SolitaireBoardViewModel::AtConnectPowerUp(platform::SceneObject* prefabInstance, const char* marker) {
  if (prefabInstance == nullptr || boardModel == nullptr) return;
  const std::string kind = marker;
  if (kind == "UseUndo") {
    auto* button = prefabInstance->GetComponentInChildren<IUndoButton>(true);
    if (button == nullptr) throw Exception("UseUndo prefab is missing UndoTouchInput component.");
    button->AttachToBoardBus(boardModel->myBus);
  } else if (kind == "AutoEnd") {
    if (auto* button = prefabInstance->GetComponentInChildren<AutoWinButton>(true)) button->AttachToBoard(boardModel->myBus);
  } else if (kind == "UseHint") {
    // The hint button's object carries the button, its animator and the idle auto-hint.
    if (auto* button = prefabInstance->GetComponentInChildren<IHintButton>(true)) button->AttachToBoardBus(boardModel->myBus);
    // The animator receives the two buttons as they are known at this moment. The UseMagic branch
    // below sets magicBtnGO, so the order in which the power-ups are connected matters.
    if (auto* animator = prefabInstance->GetComponentInChildren<IHintAnimator>(true))
      animator->Init(this, deckResetGO.Get(), magicBtnGO.Get());
    if (auto* autoHint = prefabInstance->GetComponentInChildren<IAutoHint>(true)) autoHint->SetBoardViewModel(this);
  } else if (kind == "CardHint") {
    if (auto* hints = prefabInstance->GetComponentInChildren<IBoardCardHint>(true)) hints->AttachBoardModel(this);
  } else if (kind == "UseMagic") {
    auto* button = prefabInstance->GetComponentInChildren<MagicPowerUp::MagicButtonBase>(true);
    if (button == nullptr) throw Exception("UseMagic prefab is missing MagicButton component.");
    magicBtnGO = prefabInstance;
    button->AttachToBoardBus(this);
  } else if (kind == "BuyMagic") {
    auto* button = prefabInstance->GetComponentInChildren<IAddMagicButton>(true);
    if (button == nullptr) throw Exception("BuyMagic prefab is missing AddMagicButton component.");
    button->boardModel = boardModel;
  }
}

namespace {

// The component on the object, else on the scene object of that name.
template <class T>
T* WidgetOn(platform::SceneObject* object, const std::string& name) {
  // The name is looked up only when no object was given. An object that lacks the component does
  // not fall back to the name, and the result is then null.
  if (object == nullptr && !name.empty()) object = platform::Engine::Current().FindObject(name);
  return object != nullptr ? object->GetComponent<T>() : nullptr;
}

std::string WidgetName(platform::SceneObject* object, const std::string& name) {
  return object != nullptr ? object->Name() : name;
}

}  // namespace

// Follows the board named in the event and not boardModel, so a score view can be tied to
// whichever board the publisher chose. A missing component is logged and the round goes on without
// it.
void SolitaireBoardViewModel::AtAttachedScoreView(SolitaireChannel::AttachedScoreViewToPlayer& e) {
  auto* view = WidgetOn<RAVazuruzud::ScoreView>(e.textViewObject, e.textViewName);
  if (view == nullptr) {
    Logger::Error("Could not attach score view! Missing component on " + WidgetName(e.textViewObject, e.textViewName));
    return;
  }
  view->AttachToBoardBus(e.board);
}

void SolitaireBoardViewModel::AtAttachedNameView(SolitaireChannel::AttachedNameViewToPlayer& e) {
  auto* view = WidgetOn<PlayerNameView>(e.textViewObject, e.textViewName);
  if (view == nullptr) {
    Logger::Error("Could not attach name view! Missing component on " + WidgetName(e.textViewObject, e.textViewName));
    return;
  }
  // The player comes from the event, whereas the avatar below takes the player of the attached
  // board.
  view->AttachModel(e.player);
}

void SolitaireBoardViewModel::AtAttachedAvatar(SolitaireChannel::AttachedAvatarToPlayer& e) {
  if (e.view == nullptr || boardModel == nullptr) return;
  avatarView = e.view->GetComponent<IAvatarView>();
  // The object is remembered only if it has an avatar component, so at release time view and
  // handle are either both set or both empty.
  avatarGO = avatarView != nullptr ? e.view : nullptr;
  if (avatarView == nullptr) {
    Logger::Error("Could not attach avatar view! Missing component on " + e.view->Name());
    return;
  }
  avatarView->AttachModel(boardModel->player);
  // An avatar that arrives with a transition starts out inactive, and this method does not show it
  // again.
  if (e.withTransition) e.view->SetActive(false);
}

// A null object clears the earlier handle. The object is remembered even without the animations
// component, since the release step looks for that component again.
void SolitaireBoardViewModel::AtAttachedScoreAnimation(platform::SceneObject* object) {
  scoreAnimationsGO = object;
  if (object == nullptr) return;
  if (auto* numbers = object->GetComponent<ScoringAnimationsViewModel>()) numbers->AttachToBoardBus(this);
}

// Returns the timer already held or makes one, so the end-game and narrow-loss events share a
// single timer per board. Null means the pool gave no object or the object has no timer component,
// and callers have to check for it.
RAVazuruzud::IEndGameTimer* SolitaireBoardViewModel::MakeEndGameTimer() {
  if (RAVazuruzud::IEndGameTimer* existing = endGameTimerGO.Get())
    return existing;
  platform::SceneObject* object = platform::ObjectPool::Instance().Spawn(RAVazuruzud::IEndGameTimer::kTemplate);
  if (object == nullptr) {
    Logger::Error("Could not make the end game timer");
    return nullptr;
  }
  // The slot event places the timer on screen. An object without an Insertable stays where the
  // pool put it.
  if (auto* insertable = object->GetComponent<Insertable>())
    EventBus::Instance().Publish(SlotChannel::AttachGameObject(insertable, "slot_end_game_timer"));
  object->SetName("EndGameTimer");
  endGameTimerGO = object->GetComponent<RAVazuruzud::IEndGameTimer>();
  return endGameTimerGO.Get();
}

// When the timer concerns this board's own player, the new-game button is removed first. It is
// found by the name that AtEnabledNewGameButton gives it, so the two strings must stay equal.
void SolitaireBoardViewModel::AtEndGameTimerStart(BoardChannel::StartEndGameTimer& e) {
  if (boardModel == nullptr) return;
  if (boardModel->shouldHandleNewGameButton && e.player == boardModel->player)
    if (platform::SceneObject* button = platform::Engine::Current().FindObject("NewGameButton"))
      platform::SceneObject::Destroy(button);
  if (RAVazuruzud::IEndGameTimer* timer = MakeEndGameTimer()) {
    timer->endManagerBus = boardModel->endGameManagerBus;
    timer->StartTimer(false);
  }
}

void SolitaireBoardViewModel::AtNarrowLossTimerStart(std::int32_t minutes) {
  if (boardModel == nullptr) return;
  // Read before MakeEndGameTimer, which fills the handle and would make the answer true every
  // time.
  const bool existed = static_cast<bool>(endGameTimerGO);
  RAVazuruzud::IEndGameTimer* timer = MakeEndGameTimer();
  if (timer == nullptr) return;
  // Minutes are added on every call, but a timer already active is not started again. A first call
  // with 3 minutes adds 3 and starts the timer; a second with 2 while it is active only adds 2.
  timer->AddMinutesToCounter(minutes, true);
  if (existed && timer->GetSceneObject()->ActiveSelf()) return;
  timer->StartTimer(true);
  timer->endManagerBus = boardModel->endGameManagerBus;
}

// Reached through the event that the pile controller publishes once per round. Boards that do not
// handle the button ignore it.
void SolitaireBoardViewModel::AtEnabledNewGameButton() {
  if (boardModel == nullptr || !boardModel->shouldHandleNewGameButton) return;
  platform::SceneObject* object = platform::ObjectPool::Instance().Spawn(kNewGameButtonTemplate);
  if (object == nullptr) {
    Logger::Error("Could not make the new game button");
    return;
  }
  if (auto* insertable = object->GetComponent<Insertable>())
    EventBus::Instance().Publish(SlotChannel::AttachGameObject(insertable, "slot_new_game"));
  // AtEndGameTimerStart searches for this name when it removes the button.
  object->SetName("NewGameButton");
  if (auto* button = object->GetComponent<NewGameButton>()) {
    button->AttachToBoard(boardModel);
    button->SetButtonStatus(true);
  }
}

// --- the small opponent board ---

platform::Routine SolitaireBoardOpponentViewModel::GenerateCardsAfterDeal() {
  // Makes one display card per foundation instead of a view for every dealt card. It starts as a
  // hidden ace that belongs to this object and not to the model's piles; later moves only change
  // its value and visibility. A foundation without a mapped view is passed over.
  for (const auto& [suit, foundation] : boardModel->pileFoundations) {
    CardPileViewModel* view = ViewOf(foundation);
    if (view == nullptr) continue;
    suitFoundations[suit] = view;
    displayCards.push_back(std::make_unique<Card>(suit, CardValue::ACE));
    Card* display = displayCards.back().get();
    display->TurnFaceUp(false);
    CardViewModel* cardView = MakeCardView(display, view);
    cardView->GetSceneObject()->SetActive(false);
    view->AddCardView(cardView);
    view->ForceArrangeCards();
    // Lets the model name a pile for a card it did not deal. ReleaseObjectsToPools must erase this
    // entry before the display card is destroyed, or the model would keep a dangling pointer.
    boardModel->cardModelToPileModel[display] = foundation;
  }
  for (const auto& [suit, foundation] : boardModel->pileFoundations) {
    if (foundation->cards.empty()) continue;
    if (CardPileViewModel* view = ViewOf(foundation))
      for (CardViewModel* cardView : view->GetCardViews()) cardView->GetSceneObject()->SetActive(true);
  }
  viewsCreated = true;
  // Keeps the function a coroutine like the one it overrides, although it never waits. All the
  // work is done in one step, and BoardGeneratedCards is not published here.
  co_return;
}

// Refreshes the display card of one foundation and leaves the pile views alone. Moves that neither
// leave nor reach a foundation are ignored. The first card's suit picks the foundation, which fits
// because a foundation holds a single suit.
void SolitaireBoardOpponentViewModel::AtUpdateMoveCardViewsFromPileToPile(
    const BoardChannel::UpdateMoveCardViewsFromPileToPile& e) {
  if (!viewsCreated || e.sentCards.empty()) return;
  const bool touchesFoundation = (e.fromPile != nullptr && e.fromPile->pileType == CardPileType::Foundation) ||
                                 (e.toPile != nullptr && e.toPile->pileType == CardPileType::Foundation);
  if (!touchesFoundation) return;
  const Suit suit = e.sentCards.front()->Suit();
  auto entry = suitFoundations.find(suit);
  if (entry == suitFoundations.end()) return;
  CardViewModel* display = entry->second->GetFirstCardView();
  if (display == nullptr) return;
  const CardPileModel* foundation = boardModel->pileFoundations.at(suit);
  // The state is read from the model's foundation, so the event has to come after the model has
  // changed. When a five lands on a four the display shows five; when that move is undone it shows
  // four again, and an emptied foundation hides it.
  if (foundation->cards.empty()) {
    display->GetSceneObject()->SetActive(false);
  } else {
    display->GetSceneObject()->SetActive(true);
    display->GetCard()->Value(foundation->GetLastCard()->Value());
  }
}

// The order protects the display cards' users: first the model forgets them, then the base returns
// their views to the pool, and only then are the cards themselves destroyed.
void SolitaireBoardOpponentViewModel::ReleaseObjectsToPools() {
  if (boardModel != nullptr)
    for (const auto& card : displayCards) boardModel->cardModelToPileModel.erase(card.get());
  SolitaireBoardKlondikeVM::ReleaseObjectsToPools();
  suitFoundations.clear();
  displayCards.clear();
}

// --- TV ---

void SolitaireBoardVMtvOS::AtAttachedTableau(platform::SceneObject* container) {
  // The base must run first, since the loop below works on the views it maps.
  SolitaireBoardKlondikeVM::AtAttachedTableau(container);
  const platform::RectTransform* rect = platform::RectTransform::Of(container);
  const float height = rect != nullptr ? rect->GetRect().height : 0.0f;
  // The map can also hold foundation, draw or moving piles, so the pile type picks out the ones to
  // change. Each gets the height of the whole container as the room for its cards, or 0 when the
  // container has no rectangle.
  for (const auto& [model, view] : pileModelToViewModel)
    if (model->pileType == CardPileType::Pile) view->SetNewBehaviourDynamic(height, false);
}

}  // namespace Quenfold
