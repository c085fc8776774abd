/*
 * Keeps one pile's card views in the order of the model's cards and leaves their placing to a
 * behaviour object that works on the same list. AttachModel comes first: it picks the behaviour,
 * listens to the model's bus and finds the optional scene parts. Adding or removing views changes
 * cardViews, then refreshes the letter, the draw input and the layout. Layout requests go through
 * canArrangeCards, which ForceArrangeCards bypasses. Reset drops listeners, views and behaviour,
 * and ReleaseObject also lets go of the model and returns the object to the pool.
 */
#include "classic_board/views/card_pile_view_model.h"

#include <algorithm>
#include <stdexcept>

#include "classic_board/card.h"
#include "classic_board/views/card_view_model.h"
#include "classic_board/views/draw_touch_input.h"
#include "core/util/exceptions.h"
#include "core/util/logger.h"
#include "platform/scene/object_pool.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace Quenfold {

using RAVazuruzud::Card;
using RAVazuruzud::CardFace;

// The result is cached in a handle, so the search by name runs again only when that handle is
// empty.
platform::SceneObject* CardPileViewModel::container() {
  if (!_container) {
    platform::SceneObject* own = GetSceneObject();
    platform::SceneObject* found = own->Find("Container");
    _container = found != nullptr ? found : own;
  }
  return _container.Get();
}

// The model must not be null, since its type is read at once. The behaviour has to be set before
// the first arrange below, which otherwise finds nothing to do the layout.
void CardPileViewModel::AttachModel(CardPileModel* model) {
  pileModel = model;
  const CardPileType type = model->pileType;
  if (type == CardPileType::Pile) {
    // The behaviour holds the address of cardViews, so later inserts and removals reach it without
    // a new call. viewBehaviour is declared after cardViews and is therefore destroyed before the
    // list it points to.
    SetNewBehaviour(std::make_unique<CardPileViewBehaviourPile>(this, &cardViews));
  } else if (type == CardPileType::Moving) {
    SetNewBehaviour(std::make_unique<CardPileViewBehaviourMovingPile>(this, &cardViews));
  } else {
    // Foundation, Deck_Draw and Deck_Discard land here. RemoveCardViews tests for this behaviour
    // and then skips the layout.
    SetNewBehaviour(std::make_unique<CardPileViewBehaviourDeck>(this, &cardViews));
  }
  // Has no effect while canArrangeCards is false, which is its initial value and its value after
  // ReleaseObject.
  ArrangeCardViews();
  model->pileBus->AddListener<PrivateChannel::PropertyUpdate<PileHighlight>>(
      static_cast<ListenerOwner*>(this), [this](PrivateChannel::PropertyUpdate<PileHighlight>& e) {
        // Drops updates sent by a model other than the attached one, and those that arrive after
        // the model was let go.
        if (e.sender != pileModel || pileModel == nullptr) return;
        if (platform::SceneObject* highlight = ui_highlight.Get()) highlight->SetActive(pileModel->IsHighlighted());
      });
  platform::SceneObject* object = GetSceneObject();
  object->SetName(CardPileTypeName(type));
  drawFunction = object->GetComponent<DrawTouchInput>();
  if (DrawTouchInput* input = drawFunction.Get()) {
    // For Pile and Foundation this is just the starting state, as UpdateDrawFunction switches it
    // when cards come and go. Deck_Draw keeps the value set here.
    input->SetEnabled(type == CardPileType::Pile || type == CardPileType::Foundation || type == CardPileType::Deck_Draw);
  }
  if (platform::Graphic* hitArea = object->GetComponent<platform::Graphic>()) {
    // A moving pile takes no pointer hits, so they can reach the pile beneath it.
    hitArea->SetRaycastTarget(type != CardPileType::Moving);
  }
  if (type == CardPileType::Pile || type == CardPileType::Foundation) {
    // The letter is a sibling of the pile, found through the parent. Without it letterText stays
    // null and UpdateLetterText returns early.
    platform::SceneObject* parent = object->Parent();
    platform::SceneObject* letter = parent != nullptr ? parent->Find("LetterText") : nullptr;
    letterText = letter != nullptr ? letter->GetComponent<platform::Text>() : nullptr;
    UpdateLetterText();
  }
}

// The old behaviour is reset before it is destroyed. The new one is not asked to arrange anything,
// so the caller must do that.
void CardPileViewModel::SetNewBehaviour(std::unique_ptr<ICardPileViewBehaviour> behaviour) {
  if (viewBehaviour) viewBehaviour->Reset();
  viewBehaviour = std::move(behaviour);
}

void CardPileViewModel::SetNewBehaviourDynamic(float maxHeightForTableau, bool firstCardMoreSpace) {
  SetNewBehaviour(
      std::make_unique<CardPileViewBehaviourPileDynamic>(this, &cardViews, maxHeightForTableau, firstCardMoreSpace));
}

// The view's place comes from the model, so the card should be in the model before its view is
// added. With model cards A, B, C and views A, C, adding B gives index 1, below the size 2, and B
// goes between them. An index at or past the size, or a card the model does not hold, puts the
// view at the end.
void CardPileViewModel::InsertView(CardViewModel* view) {
  platform::SceneObject* object = view->GetSceneObject();
  object->SetParent(container(), false);
  // The conditional yields a temporary copy of the model's list, which the const reference keeps
  // alive until the function ends. Both iterators below belong to that one copy.
  const auto& cards = pileModel != nullptr ? pileModel->cards : CardPileModel::CardList{};
  auto at = std::find(cards.begin(), cards.end(), view->GetCard());
  const auto index = static_cast<std::size_t>(at - cards.begin());
  if (at == cards.end() || index >= cardViews.size()) {
    cardViews.push_back(view);
  } else {
    cardViews.insert(cardViews.begin() + static_cast<std::ptrdiff_t>(index), view);
    // Keeps the child order in the container in step with the list order.
    object->SetSiblingIndex(static_cast<int>(index));
  }
  ListenToCard(view);
}

// The listener captures the raw view pointer, so ForgetCard must run before the view goes away.
// The pile itself is the owner, which keeps this listener apart from those the view adds under its
// own name.
void CardPileViewModel::ListenToCard(CardViewModel* view) {
  Card* card = view->GetCard();
  if (card == nullptr || !card->myBus) return;
  card->myBus->AddListener<PrivateChannel::PropertyUpdateForView<CardFace>>(
      static_cast<ListenerOwner*>(this), [this, view](auto&) { AtCardFaceChanged(view); });
}

// Finds the bus through the view's card, so it must run while the view still has that card.
void CardPileViewModel::ForgetCard(CardViewModel* view) {
  Card* card = view != nullptr ? view->GetCard() : nullptr;
  if (card != nullptr && card->myBus) card->myBus->RemoveAllListeners(static_cast<ListenerOwner*>(this));
}

void CardPileViewModel::AddCardView(CardViewModel* view) {
  InsertView(view);
  UpdateLetterText();
  UpdateDrawFunction();
  ArrangeCardViews();
}

// Inserts the whole batch before one refresh, so the layout runs once however many views arrive.
void CardPileViewModel::AddCardViews(const std::vector<CardViewModel*>& views) {
  const bool turnUp = pileModel != nullptr && (pileModel->pileType == CardPileType::Foundation ||
                                               pileModel->pileType == CardPileType::Deck_Discard);
  for (CardViewModel* view : views) {
    InsertView(view);
    // The pile already listens to this card, but AtCardFaceChanged ignores types other than Pile,
    // so turning it here starts no layout halfway through the batch.
    if (turnUp && view->GetCard() != nullptr) view->GetCard()->TurnFaceUp(false);
  }
  UpdateLetterText();
  UpdateDrawFunction();
  ArrangeCardViews();
}

void CardPileViewModel::RemoveCardView(CardViewModel* view) { RemoveCardViews({view}); }

// The argument must not be this pile's own cardViews, because erasing would invalidate the loop;
// GetAllCardViews gives a copy that can be passed.
void CardPileViewModel::RemoveCardViews(const std::vector<CardViewModel*>& views) {
  for (CardViewModel* view : views) {
    auto at = std::find(cardViews.begin(), cardViews.end(), view);
    // A view that is not in the list is skipped here but still loses the pile's listener below, so
    // repeated views do no harm.
    if (at != cardViews.end()) cardViews.erase(at);
    ForgetCard(view);
  }
  // Under the deck behaviour the remaining cards stay where they are after a removal.
  if (dynamic_cast<CardPileViewBehaviourDeck*>(viewBehaviour.get()) == nullptr) ArrangeCardViews();
  UpdateLetterText();
  UpdateDrawFunction();
}

void CardPileViewModel::ArrangeCardViews() {
  if (canArrangeCards) ForceArrangeCards();
}

void CardPileViewModel::ForceArrangeCards() {
  if (viewBehaviour) viewBehaviour->ArrangeCardViews();
}

std::vector<CardViewModel*> CardPileViewModel::GetVisibleCardViews() const {
  std::vector<CardViewModel*> visible;
  for (CardViewModel* view : cardViews)
    if (view->GetCard() != nullptr && view->GetCard()->IsInteractable()) visible.push_back(view);
  return visible;
}

// The model decides which cards follow, and the views are then matched by card pointer in that
// order. A card without a view here is left out.
std::vector<CardViewModel*> CardPileViewModel::GetCardsAfterCardView(const CardViewModel* view) const {
  if (view == nullptr || view->GetCard() == nullptr || pileModel == nullptr) return {};
  if (!view->GetCard()->IsInteractable() && pileModel->pileType != CardPileType::Deck_Draw) return {};
  std::vector<CardViewModel*> after;
  for (const Card* card : pileModel->GetVisibleCardsAfter(view->GetCard())) {
    for (CardViewModel* candidate : cardViews)
      if (candidate->GetCard() == card) after.push_back(candidate);
  }
  return after;
}

// The behaviour answers in the container's local space, and the result is turned into world space.
// A behaviour must be set, or the call logs and throws.
platform::Vector3 CardPileViewModel::GetNextVisibleCardPosition(int movingCardViewCount) {
  if (!viewBehaviour) {
    const std::string message = "CVM no behaviour " + (pileModel != nullptr ? pileModel->ToString() : std::string());
    Logger::Error(message);
    throw Exception(message);
  }
  const platform::Vector3 local = viewBehaviour->GetNextVisibleCardLocalPosition(movingCardViewCount);
  return container()->GetTransform().TransformPoint(local);
}

CardViewBounds CardPileViewModel::GetVisibleCardsBounds(const CardViewModel* view) const {
  const std::vector<CardViewModel*> visible = GetVisibleCardViews();
  if (visible.empty()) return {};
  // A view that is null or not interactable falls back to the lowest visible card, so the bounds
  // then cover the whole visible run.
  const CardViewModel* first =
      std::find(visible.begin(), visible.end(), view) != visible.end() ? view : visible.front();
  const CardViewModel* last = visible.back();
  const platform::Vector3 firstAt = first->GetSceneObject()->GetTransform().LocalPosition();
  const platform::Vector3 lastAt = last->GetSceneObject()->GetTransform().LocalPosition();
  const platform::RectTransform* firstRect = platform::RectTransform::Of(first->GetSceneObject());
  const platform::RectTransform* lastRect = platform::RectTransform::Of(last->GetSceneObject());
  const float lastHeight = lastRect != nullptr ? lastRect->GetRect().height : 0.0f;
  const float width = firstRect != nullptr ? firstRect->GetRect().width : 0.0f;
  // Local y is taken as a card's top edge, falling down the pile. With the first card at 0, the
  // last at -80 and a card height of 200, the height is 0 - (-80 - 200) = 280 and the centre lies
  // at y -140.
  const float height = firstAt.y - (lastAt.y - lastHeight);
  const platform::Vector3 localCentre{firstAt.x, firstAt.y - height / 2.0f, 0.0f};
  // The card views' local space is the container's.
  const platform::SceneObject* parent = first->GetSceneObject()->Parent();
  const platform::Vector3 centre = parent != nullptr ? parent->GetTransform().TransformPoint(localCentre) : localCentre;
  return {centre, {width, height}};
}

std::string CardPileViewModel::ToString() const {
  const char* type = pileModel != nullptr ? CardPileTypeName(pileModel->pileType) : "none";
  return std::string("Card Pile View ") + type + " has " + std::to_string(cardViews.size()) + " cards ";
}

void CardPileViewModel::UpdateLetterText() {
  platform::Text* letter = letterText.Get();
  if (letter == nullptr) return;
  // A single card view whose object is inactive counts as an empty pile, so the letter shows
  // through.
  const bool show = cardViews.empty() || (cardViews.size() == 1 && !cardViews.front()->GetSceneObject()->ActiveSelf());
  if (letter->Enabled() != show) letter->SetEnabled(show);
}

// On Pile and Foundation the draw input works just while the pile has no views. Filling the pile
// also takes away a hint that may be showing.
void CardPileViewModel::UpdateDrawFunction() {
  DrawTouchInput* input = drawFunction.Get();
  if (input == nullptr || pileModel == nullptr) return;
  if (pileModel->pileType != CardPileType::Pile && pileModel->pileType != CardPileType::Foundation) return;
  if (cardViews.empty()) {
    input->SetEnabled(true);
  } else {
    input->SetEnabled(false);
    input->RemoveCardHint();
  }
}

// A turned card can change the spacing of a tableau pile, so the layout is redone. A card can opt
// out through ignoreArrangeCardForMagicCard.
void CardPileViewModel::AtCardFaceChanged(CardViewModel* view) {
  if (pileModel == nullptr || pileModel->pileType != CardPileType::Pile) return;
  if (view->GetCard() != nullptr && view->GetCard()->ignoreArrangeCardForMagicCard) return;
  if (dynamic_cast<CardPileViewBehaviourDeck*>(viewBehaviour.get()) != nullptr) return;
  ArrangeCardViews();
}

// Cards are forgotten before the list is cleared, since the list is what leads to their buses.
// pileModel is kept, and ReleaseObject still needs it after this call.
void CardPileViewModel::Reset() {
  if (pileModel != nullptr && pileModel->pileBus) pileModel->pileBus->RemoveAllListeners(static_cast<ListenerOwner*>(this));
  for (CardViewModel* view : cardViews) ForgetCard(view);
  cardViews.clear();
  if (platform::SceneObject* highlight = ui_highlight.Get()) highlight->SetActive(false);
  if (viewBehaviour) viewBehaviour->Reset();
  viewBehaviour.reset();
  letterText = nullptr;
}

void CardPileViewModel::ReleaseObject() {
  // The check runs before anything is changed, so a throw leaves the pile as it was.
  platform::SceneObject* holder = container();
  for (const auto& child : holder->Children()) {
    if (child != nullptr && child->GetComponent<CardViewModel>() != nullptr)
      throw Exception("Cannot release PileVM because has cards in it");
  }
  Reset();
  // Removes the listeners of every owner on the model's bus, while Reset removed just this view's
  // own.
  if (pileModel != nullptr && pileModel->pileBus) pileModel->pileBus->ClearAllEventListeners();
  pileModel = nullptr;
  // The flags go back to their initial values because the pooled object may serve another pile.
  _movingPileReserved = false;
  canArrangeCards = false;
  GetSceneObject()->SetName("PileOutOfJob");
  platform::ObjectPool::Instance().Release(GetSceneObject());
}

// Expects the pile view on the same object. Until Start runs pile is null, and the handlers below
// then do nothing, as they do when the pile has no model.
void CardPileHighlighter::Start() {
  QFBehaviour::Start();
  pile = GetSceneObject()->GetComponent<CardPileViewModel>();
}

void CardPileHighlighter::AtSelect() {
  if (pile != nullptr && pile->GetModel() != nullptr) pile->GetModel()->SetHighlight(PileHighlight::HIGHLIGHTED);
}

void CardPileHighlighter::AtDeselect() {
  if (pile != nullptr && pile->GetModel() != nullptr) pile->GetModel()->SetHighlight(PileHighlight::NOT_HIGHLIGHTED);
}

}  // namespace Quenfold
