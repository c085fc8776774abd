/*
 * Handles taps on the pile's own area rather than on a card. Clicks go through a throttle and then
 * split by pile type: the draw pile asks for a deck reset, an empty tableau pile or foundation
 * asks for a hint, other piles stay quiet. The hint is taken back by a matching message once the
 * pile shows cards, so adding and removing share one function that builds it.
 */
#include "classic_board/views/draw_touch_input.h"

#include "board/model/board_channel_classic.h"
#include "classic_board/card_hint_channel.h"
#include "classic_board/card_pile_model.h"
#include "classic_board/solitaire_board_model.h"
#include "classic_board/views/card_pile_view_model.h"
#include "classic_board/views/solitaire_board_klondike_vm.h"
#include "core/bus/event_bus.h"
#include "core/time/throttle_callback.h"

namespace Quenfold {
namespace {

using RAVazuruzud::CardHint;
using RAVazuruzud::CardValue;

// The card an empty tableau pile or foundation waits for; none for other piles.
std::shared_ptr<CardHint> HintFor(const CardPileViewModel& view, const RAVazuruzud::SolitaireBoardModel& board,
                                  RAVazuruzud::CardSuit kingSuit) {
  CardPileModel* pile = view.GetModel();
  if (pile == nullptr) return nullptr;
  // The king's suit comes from the caller because an empty tableau pile has no suit of its own; a
  // foundation's suit is asked of the board. With the default setting the hint is the king of
  // clubs.
  if (pile->pileType == CardPileType::Pile) return std::make_shared<CardHint>(kingSuit, CardValue::KING, false);
  if (pile->pileType == CardPileType::Foundation)
    return std::make_shared<CardHint>(board.GetSuitForFoundationPile(pile), CardValue::ACE, true);
  return nullptr;
}

}  // namespace

DrawTouchInput::DrawTouchInput() = default;
// Defined here because the header only declares ThrottleCallback, and destroying the unique_ptr
// needs the full type.
DrawTouchInput::~DrawTouchInput() = default;

void DrawTouchInput::OnPointerClick(platform::PointerEventData&) {
  if (!eventTrigger) {
    // Created at the first click, so a pile that is never tapped has no throttle.
    eventTrigger = std::make_unique<ThrottleCallback>([this] { AtTap(); }, "DrawTouchInput");
    eventTrigger->throttleTime = kThrottleSeconds;
  }
  eventTrigger->Trigger();
}

void DrawTouchInput::AtTap() {
  if (pileViewModel == nullptr || boardViewModel == nullptr) return;
  RAVazuruzud::SolitaireBoardModel* board = boardViewModel->getModel();
  CardPileModel* pile = pileViewModel->GetModel();
  if (board == nullptr || pile == nullptr || !board->myBus) return;
  if (pile->pileType == CardPileType::Deck_Draw) {
    // A reset needs both the board's consent and no touch blockers. Either way the tap ends here,
    // so the draw pile never asks for a hint.
    if (board->CanDoDeckReset(true) && boardViewModel->touchCardBlockers == 0)
      board->myBus->Publish(BoardChannel::DeckReset(BoardChannel::MoveCardSource::PLAYER_INPUT, false));
    return;
  }
  // The count is of card views, so what the player sees on the pile decides, not the model.
  if (pileViewModel->GetCardViewCount() != 0) return;
  SolitaireBoardCardHintChannel::AddCardHint add;
  add.cardHint = HintFor(*pileViewModel, *board, kingHintCardSuit);
  if (!add.cardHint) return;
  add.target = GetSceneObject();
  add.pile = pile;
  board->myBus->Publish(add);
}

void DrawTouchInput::RemoveCardHint() {
  // The reverse of the test in AtTap: while the pile shows no cards the hint stays.
  if (pileViewModel == nullptr || boardViewModel == nullptr || pileViewModel->GetCardViewCount() == 0) return;
  RAVazuruzud::SolitaireBoardModel* board = boardViewModel->getModel();
  if (board == nullptr || !board->myBus) return;
  SolitaireBoardCardHintChannel::RemoveCardHint remove;
  // This is a new object equal to the one that was added, so it cannot be matched by pointer.
  // kingHintCardSuit must keep its value between the two calls, or the removal names another king.
  remove.cardHint = HintFor(*pileViewModel, *board, kingHintCardSuit);
  if (!remove.cardHint) return;
  remove.pile = pileViewModel->GetModel();
  board->myBus->Publish(remove);
}

}  // namespace Quenfold
