/*
 * Sets up a full Klondike board for a computer player and replaces the parts of a round that would
 * answer its requests. Code under test publishes on the board's own bus; the seat's listeners
 * count the request and answer by publishing card moves on the same bus, where another listener
 * records their source. The base fixture provides the routine host and the user manager for as
 * long as a test runs.
 */
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "account/user_manager.h"
#include "board/model/board_channel_classic.h"
#include "classic_board/hints/hint_strategy.h"
#include "classic_board/model/card_rules_klondike.h"
#include "classic_board/model/solitaire_board_model_klondike.h"
#include "core/base/model_animator.h"
#include "core/bus/event_bus.h"
#include "platform/scene/scene_object.h"
#include "round/players/player.h"
#include "round/players/player_managers.h"
#include "support/core_fixture.h"

namespace Quenfold::OpponentTest {

using RAVazuruzud::Card;
using Source = BoardChannel::MoveCardSource;

// A classic board with what the classic round puts around a computer player: the hint engine,
// the pile input's deck reset and a stand-in for magic, which sends the lowest missing foundation
// card up and answers at once.
struct Seat {
  explicit Seat(std::int32_t deal, std::int32_t level = 1) {
    board = std::make_unique<RAVazuruzud::SolitaireBoardModelKlondike>(
        deal, &player, nullptr, std::make_shared<RAVazuruzud::CardRulesKlondike>(false), 8);
    board->StartDeal();
    player.gameData->board = board.get();
    player.SetLevel(level, false);
    hints = std::make_unique<HintPowerUp::HintStrategy>(board.get());
    player.managers->hintStrategy = hints.get();
    IEventBus& bus = *board->myBus;
    // Counts the request even when it is refused. An empty discard pile is always refused; a draw
    // pile that still has cards is refused unless the reset is forced.
    bus.AddListener<BoardChannel::DeckReset>(&listener, [this](BoardChannel::DeckReset& e) {
      ++deckResets;
      if (board->pileDiscard->cards.empty() || (!e.forceDeckReset && !board->pileDraw->cards.empty())) return;
      // Copied first, since the move changes the discard pile. A pile of A, B, C from bottom to
      // top is handed over as C, B, A, so A is on top again and is drawn first.
      std::vector<Card*> back(board->pileDiscard->cards.rbegin(), board->pileDiscard->cards.rend());
      bus_().Publish(BoardChannel::MoveCardsFromPileToPile(back, board->pileDiscard, board->pileDraw,
                                                           e.moveCardSource, false, false, false));
      for (Card* card : back) card->TurnFaceDown();
      board->cardRules->UpdateCardsInteractableProperty(board->pileDraw, e.moveCardSource);
    });
    bus.AddListener<BoardChannel::MagicActionEvent>(&listener, [this](BoardChannel::MagicActionEvent& e) {
      ++magicAsked;
      // With answerMagic off the callback is never run, which leaves the asker waiting.
      if (!answerMagic) return;
      const bool sent = SendLowestMissing();
      if (e.callback) e.callback(sent);
    });
    // Also records the moves the seat publishes itself, such as deck resets and magic.
    bus.AddListener<BoardChannel::MoveCardsFromPileToPile>(
        &listener, [this](BoardChannel::MoveCardsFromPileToPile& e) { moves.push_back(e.moveCardSource); });
  }
  ~Seat() {
    // The listeners capture this, so they go while the board and its bus still exist.
    board->myBus->RemoveAllListeners(&listener);
  }
  IEventBus& bus_() { return *board->myBus; }
  // Takes the first foundation, in the board's own order, without a king on top, and sends the
  // next card of that suit: the ace for an empty one, the six on a five. Suits are not compared.
  // False means every foundation is finished.
  bool SendLowestMissing() {
    for (const auto& [suit, foundation] : board->pileFoundations) {
      const Card* top = foundation->GetLastCard();
      if (top != nullptr && top->Value() == RAVazuruzud::CardValue::KING) continue;
      const auto next = top ? static_cast<RAVazuruzud::CardValue>(static_cast<int>(top->Value()) + 1)
                            : RAVazuruzud::CardValue::ACE;
      Card* card = board->GetCardBySuitAndValue(suit, next);
      CardPileModel* from = board->GetPileForCard(card);
      // The card may lie face down in its pile, so it is turned before it moves.
      card->TurnFaceUp(false);
      bus_().Publish(BoardChannel::MoveCardsFromPileToPile(card, from, foundation, Source::MAGIC, false, false, false));
      return true;
    }
    return false;
  }
  int CardsOnFoundations() const {
    int count = 0;
    for (const auto& [suit, foundation] : board->pileFoundations) count += foundation->GetCardsCount();
    return count;
  }

  // Declared before the board, which keeps a pointer to it, and so destroyed after it; the hint
  // engine, declared later, goes before the board.
  Player player;
  std::unique_ptr<RAVazuruzud::SolitaireBoardModelKlondike> board;
  std::unique_ptr<HintPowerUp::HintStrategy> hints;
  ListenerOwner listener;
  std::vector<Source> moves;
  int deckResets = 0;
  int magicAsked = 0;
  bool answerMagic = true;
};

// The engine with the routines' host and the user manager with its local player.
class OpponentTestBase : public CoreTest {
 protected:
  OpponentTestBase() {
    platform::SceneObject::Create(QFModel::kRoutineHostName)->AddComponent<ModelAnimator>();
    UserManager::SetInstance(&users);
    user = UserPlayerOf(users);
    user->Init();
  }
  // Clears the global pointer while the manager it names, a member, is still alive.
  ~OpponentTestBase() override { UserManager::SetInstance(nullptr); }
  // Every card is in exactly one pile, and the board's map names it.
  static void ExpectMapExact(const RAVazuruzud::SolitaireBoardModel& board) {
    // A card in two piles fails the map check for one of them; a lost card leaves the count below
    // 52.
    std::size_t held = 0;
    for (const CardPileModel* pile : board.allPiles) {
      for (Card* card : pile->cards) {
        ++held;
        EXPECT_EQ(board.GetPileForCard(card), pile) << card->ToString();
      }
    }
    EXPECT_EQ(held, 52u);
  }
  // Sixty steps to a second, rounded to the nearest: 0.33 s is 19.8, so 20 steps.
  void RunSeconds(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }
  float Now() { return static_cast<float>(engine().GetTime().TimeSinceStartPrecise()); }

  UserManager users;
  Player* user = nullptr;
};

}  // namespace Quenfold::OpponentTest
