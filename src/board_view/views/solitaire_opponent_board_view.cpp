/*
 * Keeps four card views, one per suit, and moves each on to the newest card of its suit instead of
 * making a view per card. CreateCardViews registers the placeholder aces in cardToCardView;
 * GetCardView and UpdateCardView then search that list by suit and ignore the value.
 * UpdateCardView swaps the registered card and, for the first card of a foundation, places the
 * view using the pile registry from CachePileViews and the height calculator from CreateCardViews,
 * so both must have run by then.
 */
#include "board_view/views/solitaire_opponent_board_view.h"

#include "board/cards/board_state.h"
#include "board/cards/pile.h"
#include "board/cards/playing_card.h"
#include "board/model/board_controller.h"
#include "board/model/solitaire_board_model.h"
#include "board_view/views/card_view.h"
#include "board_view/views/pile_view.h"
#include "board_view/views/pile_view_height_calculator.h"
#include "core/util/exceptions.h"
#include "core/util/logger.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/rect_transform.h"

namespace Quenfold {

using BoardV2::Card;
using BoardV2::Pile;
using BoardV2::PlayingCard;

namespace {

// Gives null for a null card as well as for a card of another kind, so callers need one check for
// both.
const PlayingCard* AsPlayingCard(const Card* card) { return dynamic_cast<const PlayingCard*>(card); }

}  // namespace

void SolitaireOpponentBoardView::InitAtStart() {
  // The base goes first so that the two lookups below have the last word on canvasScaler and
  // canvas.
  SolitaireBoardView::InitAtStart();
  // Only the nearest parents: the opponent's board sits inside the user's screen.
  canvasScaler = GetSceneObject()->GetComponentInParent<platform::CanvasScaler>();
  canvas = GetSceneObject()->GetComponentInParent<platform::Canvas>();
}

void SolitaireOpponentBoardView::CreateCardViews() {
  cardToCardView.clear();
  cardHeight = 0.0f;
  for (PlayingCard::Suit suit : {PlayingCard::Suit::Spade, PlayingCard::Suit::Diamond, PlayingCard::Suit::Heart,
                                 PlayingCard::Suit::Club}) {
    SpawnCardPrefab(std::make_shared<PlayingCard>(board, suit, PlayingCard::Value::Ace));
  }
  PileView* first = foundationPiles.empty() ? nullptr : foundationPiles.front();
  // Without a first foundation, or when it has no rectangle, the pile height falls back to
  // cardHeight.
  defaultPileHeight = first && first->rectTransform() ? first->rectTransform()->Size().y : cardHeight;
  pileViewHeightCalculator_ = MakeHeightCalculator();
}

void SolitaireOpponentBoardView::CachePileViews() {
  pileToPileView.clear();
  if (!board) return;
  const BoardV2::BoardState& state = *board->boardController->boardState;
  CacheFoundationPileViews(state);
  for (Pile::Type type : {Pile::Type::Tableau, Pile::Type::DeckDiscard, Pile::Type::DeckDraw, Pile::Type::LightDeck,
                          Pile::Type::TreasureHuntDeck}) {
    // Indices are tried from 0 until GetPile gives none: with seven tableau piles, 0 to 6 are
    // registered and 7 ends the scan. The null view records the pile as known but not shown.
    for (int i = 0;; ++i) {
      BoardV2::PilePtr pile = state.GetPile(type, i);
      if (!pile) break;
      pileToPileView.emplace_back(pile.get(), nullptr);
    }
  }
}

// Asked for the seven of hearts while the ace of hearts is registered, this gives the hearts view.
// A card that is no playing card gives null, a suit with no entry raises.
CardView* SolitaireOpponentBoardView::GetCardView(const Card* card) {
  const PlayingCard* asked = AsPlayingCard(card);
  if (!asked) return nullptr;
  for (const auto& [registered, view] : cardToCardView) {
    const PlayingCard* shown = AsPlayingCard(registered.get());
    if (!shown || shown->suit != asked->suit) continue;
    if (!view) {
      Logger::Error("Card view is null for " + card->ToString());
      return nullptr;
    }
    return view;
  }
  throw Exception("Could not find CardView for " + card->ToString());
}

DrawDeckInput* SolitaireOpponentBoardView::GetDrawDeckInput() {
  throw Exception("Opponent board does not have DrawDeckInput!");
}

void SolitaireOpponentBoardView::UpdateCardView(const std::shared_ptr<Card>& newCard) {
  const PlayingCard* asked = AsPlayingCard(newCard.get());
  if (!asked) return;
  CardView* view = nullptr;
  for (auto it = cardToCardView.begin(); it != cardToCardView.end(); ++it) {
    const PlayingCard* shown = AsPlayingCard(it->first.get());
    if (!shown || shown->suit != asked->suit) continue;
    view = it->second;
    // The view is copied out before the erase, which invalidates the iterator; the loop must be
    // left at once.
    cardToCardView.erase(it);
    break;
  }
  if (!view) return;
  view->AttachCard(newCard);
  view->UpdateUI();
  // Registering the view under the new card keeps one entry per suit. The entry moves to the end
  // of the list, which suit lookups don't mind.
  cardToCardView.emplace_back(newCard, view);
  BoardV2::PilePtr pile = board ? board->boardController->boardState->GetPileForCard(newCard.get()) : nullptr;
  // A foundation that already held cards holds this view already: only its face changed.
  if (!pile || pile->Count() > 1) return;
  PileView* pileView = GetPileView(pile.get());
  PileViewHeightCalculator* layout = pileViewHeightCalculator();
  if (!pileView || !layout) return;
  const auto& positions = layout->GetCardPositions(*pile);
  const int index = pile->GetCardIndex(newCard.get());
  if (index < 0 || static_cast<std::size_t>(index) >= positions.size()) return;
  pileView->AddCard(*view);
  view->GetTransform().SetLocalPosition(positions[static_cast<std::size_t>(index)]);
  view->GetTransform().SetLocalEulerAngles({});
}

}  // namespace Quenfold
