/*
 * Builds Klondike boards for tests and keeps a log of what a board's bus publishes. MakeBoard
 * constructs a board and normally deals it at once, Record hangs listeners on its bus that append
 * short names to heard, and ExpectMapExact compares the piles with the card-to-pile map. Record
 * has to run before the action under test, and heard keeps growing until a test clears it.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "board/model/board_channel_classic.h"
#include "classic_board/model/card_rules_klondike.h"
#include "classic_board/model/solitaire_board_model_klondike.h"
#include "support/core_fixture.h"

namespace Quenfold::RAVazuruzud {

// A dealt classic board and a record of what its bus says.
class ClassicBoardTest : public CoreTest {
 protected:
  using Source = BoardChannel::MoveCardSource;

  // With dealt false the deck stays in the first moving pile, so a test can listen before the deal
  // or run a dealer of its own.
  static std::unique_ptr<SolitaireBoardModelKlondike> MakeBoard(std::int32_t deal, bool dealt = true,
                                                                bool moveCardsFromFoundation = false) {
    auto board = std::make_unique<SolitaireBoardModelKlondike>(
        deal, nullptr, nullptr, std::make_shared<CardRulesKlondike>(moveCardsFromFoundation), 8);
    if (dealt) board->StartDeal();
    return board;
  }


 public:
  // A dealt board with one-way foundations, for helpers outside the fixture.
  static std::unique_ptr<SolitaireBoardModelKlondike> MakeBoardFor(std::int32_t deal) { return MakeBoard(deal); }

 protected:

  // The messages of one board's bus, in order, by short name.
  void Record(SolitaireBoardModel& board) {
    IEventBus& bus = *board.myBus;
    // The inner lambda takes auto& so that one helper fits each message type. It keeps the bare
    // pointer to the name, so names must outlive the listeners, as string literals do.
    auto note = [this](const char* name) { return [this, name](auto&) { heard.emplace_back(name); }; };
    bus.AddListener<BoardChannel::MoveCardsFromPileToPileBeforeBoardAction>(&recorder, note("before"));
    bus.AddListener<BoardChannel::UpdateMoveCardViewsFromPileToPile>(&recorder, note("views"));
    bus.AddListener<BoardChannel::AfterCardsReachedDestination>(&recorder, note("arrived"));
    bus.AddListener<BoardChannel::MoveCardFailed>(&recorder, note("failed"));
    bus.AddListener<BoardChannel::MoveCardFromPileToPileFailed>(&recorder, note("failedTarget"));
    bus.AddListener<BoardChannel::MoveCardsFromPileToPileStart>(&recorder, note("start"));
    bus.AddListener<BoardChannel::SendToFoundationAnimationStarted>(&recorder, note("toFoundation"));
    bus.AddListener<BoardChannel::SendToFoundationAnimationFinished>(&recorder, note("atFoundation"));
    bus.AddListener<BoardChannel::MovingPileAnimateTo>(&recorder, note("animateTo"));
    bus.AddListener<BoardChannel::AfterCardTurnFace>(&recorder, note("turned"));
    bus.AddListener<BoardChannel::CheckFaceDownCards>(&recorder, note("faceDown"));
  }

  // Every card is in exactly one pile, and the map names it.
  static void ExpectMapExact(const SolitaireBoardModel& board) {
    // The check per card would still pass if a card had dropped out of all piles; the total of 52
    // catches that.
    std::size_t held = 0;
    for (const CardPileModel* pile : board.allPiles) {
      for (Card* card : pile->cards) {
        ++held;
        EXPECT_EQ(board.GetPileForCard(card), pile) << card->ToString();
      }
    }
    EXPECT_EQ(held, 52u);
    EXPECT_EQ(board.cardModelToPileModel.size(), 52u);
  }

  ListenerOwner recorder;
  std::vector<std::string> heard;
};

}  // namespace Quenfold::RAVazuruzud
