/*
 * Checks that moves made on a classic board are recorded and that a stored record replays to the
 * same position. Seat joins a board, a player, undo and, if wanted, a MoveManager that listens on
 * the board's bus and fills a move history. Recording begins with StartGame and ends with
 * BeforeStopGame, both on the process-wide bus. MoveHistoryDealer takes the history from a
 * player's move manager and plays it on a freshly dealt board, and then reports a finish or a
 * failure, which the fixture counts.
 */
#include "classic_board/undo/move_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/undo/board_state_qf_module.h"
#include "board/undo/board_state_storage.h"
#include "board/undo/move_history_channel.h"
#include "classic_board/model/classic_board_fixture.h"
#include "classic_board/undo/move_history_dealer.h"
#include "classic_board/undo/undo_manager.h"
#include "core/bus/event_bus.h"
#include "round/game_channel.h"
#include "round/players/player.h"
#include "round/players/player_managers.h"
#include "support/test_module_manager.h"

namespace Quenfold {
namespace {

using RAVazuruzud::Card;
using RAVazuruzud::CardValue;
using RAVazuruzud::ClassicBoardTest;
using RAVazuruzud::SolitaireBoardModelKlondike;
using QFMoveHistory::MoveCardModel;
using QFMoveHistory::MoveCardPileModel;
using QFMoveHistory::MoveData;
using QFMoveHistory::MoveHistoryDealer;
using PileType = MoveCardPileModel::CardPileType;
using RecordSuit = MoveCardPileModel::CardSuit;

// Every pile's cards and faces, in pile order.
std::vector<std::string> Position(const RAVazuruzud::SolitaireBoardModel& board) {
  // The text of each card carries its face and any lock, so two equal positions agree in those as
  // well as in the order of the cards.
  std::vector<std::string> out;
  for (const CardPileModel* pile : board.allPiles) {
    std::string line = CardPileTypeName(pile->pileType);
    for (const Card* card : pile->cards) line += " " + card->ToString();
    out.push_back(line);
  }
  return out;
}

// One player's classic board with its undo and its move recording, as the round sets them up.
struct Seat {
  // The player and the board are made to point at each other before undo and the move manager are
  // built on them. The members are declared in the same order, so on destruction the two managers
  // go before the player and the board they were given.
  Seat(std::int32_t deal, bool record) : board(ClassicBoardTest::MakeBoardFor(deal)) {
    player.isLocalPlayer = true;
    player.gameData->board = board.get();
    board->player = &player;
    undo = std::make_unique<UndoPowerUp::UndoManager>(&player, board.get());
    if (record) {
      moves = std::make_unique<MoveManager>(&player, false);
      // The replay is handed just the player, so it has to find the recorder here. With record
      // false the player has none.
      player.managers->moveManager = moves.get();
    }
  }
  void Move(Card* card, CardPileModel* to, BoardChannel::MoveCardSource source = BoardChannel::MoveCardSource::PLAYER_INPUT) {
    // The source pile is looked up in the board's map, so a caller names just the card and its
    // target and cannot give a source that is out of date.
    board->myBus->Publish(
        BoardChannel::MoveCardsFromPileToPile(card, board->GetPileForCard(card), to, source, false, false, false));
  }
  // Draw and deck reset as the pile input does them.
  void Draw() {
    Card* top = board->pileDraw->GetLastCard();
    // Turned before the move, so that listeners to the move already see the card face up.
    top->TurnFaceUp(false);
    Move(top, board->pileDiscard);
  }
  void Reset() {
    // Top of the discard first, so a, b, c goes back as c, b, a and a is drawn first again.
    std::vector<Card*> back(board->pileDiscard->cards.rbegin(), board->pileDiscard->cards.rend());
    board->myBus->Publish(BoardChannel::MoveCardsFromPileToPile(back, board->pileDiscard, board->pileDraw,
                                                                BoardChannel::MoveCardSource::PLAYER_INPUT, false,
                                                                false, false));
    for (Card* card : back) card->TurnFaceDown();
    // Comes last, when the cards are back in the draw pile and face down, because it announces a
    // reset that is complete.
    board->myBus->Publish(BoardChannel::DeckReset(BoardChannel::MoveCardSource::PLAYER_INPUT));
  }
  void Undo() { board->myBus->Publish(BoardChannel::UndoActionEvent(true)); }

  std::unique_ptr<SolitaireBoardModelKlondike> board;
  Player player;
  std::unique_ptr<UndoPowerUp::UndoManager> undo;
  std::unique_ptr<MoveManager> moves;
};

class MoveManagerTest : public ClassicBoardTest {
 protected:
  // The stored round is process-wide: each test starts without one.
  MoveManagerTest() {
    // Runs before the storage module is added, so that the module cannot pick up the round of an
    // earlier test.
    BoardStateStorage::ResetForTests();
    modules.Add(&boardState);
    // Replays report on the shared bus and not on the board's, so these counters see replays of
    // all seats. Tests that replay several times set them back to 0 first.
    EventBus::Instance().AddListener<MoveHistoryChannel::MoveFromHistoryFailed>(&recorder, [this](auto&) { ++failed; });
    EventBus::Instance().AddListener<MoveHistoryChannel::MoveFromHistoryFinished>(&recorder,
                                                                                  [this](auto&) { ++finished; });
  }
  ~MoveManagerTest() override { BoardStateStorage::ResetForTests(); }
  void StartRound(Player& player) {
    // The recorder starts to write with this message; moves made before it are lost to the
    // history.
    EventBus::Instance().Publish(GameChannel::StartGame({&player}, nullptr, nullptr));
  }
  // Replays `document` onto a fresh board of the deal, as the next start of the app does.
  std::unique_ptr<Seat> Replay(std::int32_t deal, const QFMoveHistory::MoveHistory& document) {
    // The seat needs a recorder, as its history object is what receives the stored document. The
    // document is copied into that object, so the original in the caller's hands is not touched by
    // the replay.
    auto seat = std::make_unique<Seat>(deal, true);
    *seat->moves->moveHistory = document;
    MoveHistoryDealer dealer(&seat->player);
    dealer.DealCards(seat->board.get(), seat->board->myBus, seat->board->cardRules);
    return seat;
  }

  TestModuleManager modules;
  BoardStateQFModule boardState;
  int failed = 0;
  int finished = 0;
};

TEST_F(MoveManagerTest, ARecordedRoundReplaysToTheSamePosition) {
  Seat played(23, true);
  StartRound(played.player);
  RAVazuruzud::SolitaireBoardModel& b = *played.board;
  // Draws through the whole deck, a deck reset, an undone draw, magic and a tableau move.
  while (!b.pileDraw->cards.empty()) played.Draw();
  // Follows the full run through the deck, so the replay has to put 24 cards back in the right
  // order before the later draws can match.
  played.Reset();
  played.Draw();
  played.Draw();
  played.Undo();
  Card* ace = b.GetCardBySuitAndValue(RAVazuruzud::CardSuit::HEART, CardValue::ACE);
  ace->TurnFaceUp(false);  // as magic does
  played.Move(ace, b.pileFoundations.at(RAVazuruzud::CardSuit::HEART), BoardChannel::MoveCardSource::MAGIC);
  played.Draw();
  const auto& list = played.moves->GetMoveHistory()->list;
  // 24 draws, the reset, two more draws less the undone one, the magic move and the last draw: 24
  // + 1 + 2 - 1 + 1 + 1 = 28.
  ASSERT_GE(list.size(), 28u);
  EXPECT_EQ(list.back().moveSource, BoardChannel::MoveCardSource::PLAYER_INPUT);
  EXPECT_EQ(list.back().originalSource->pileType, PileType::Deck_Draw);
  // Deck piles have no number of their own, so -1 is stored and the type alone names the pile.
  EXPECT_EQ(list.back().originalSource->pileNumber, -1);
  // The record before the newest is the magic move. A foundation is found by its suit, so the suit
  // has to be stored with it.
  EXPECT_EQ(list[list.size() - 2].originalDestination->pileCardsSuit, RecordSuit::HEART);
  const auto endPosition = Position(b);

  auto replayed = Replay(23, *played.moves->GetMoveHistory());
  EXPECT_EQ(failed, 0);
  // One notice for the whole replay, not one for each of its moves.
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(Position(*replayed->board), endPosition);
  ExpectMapExact(*replayed->board);
}

TEST_F(MoveManagerTest, RecordingSkipsWhatCannotBeReplayed) {
  Seat seat(31, true);
  RAVazuruzud::SolitaireBoardModel& b = *seat.board;
  seat.Draw();  // before the round starts: not recorded
  StartRound(seat.player);
  // A reference to the live list, so the checks below see each change without fetching it again.
  auto& list = seat.moves->GetMoveHistory()->list;
  EXPECT_TRUE(list.empty());
  // Same pile, a moving target and a rollback are not recorded.
  Card* top = b.pilesTableau[3]->GetLastCard();
  seat.Move(top, b.pilesTableau[3]);
  // The two messages make up a drag that is called off: into a moving pile, then back with the
  // first of the three flags set, which marks the rollback.
  b.myBus->Publish(BoardChannel::MoveCardsFromPileToPile(b.pileDiscard->GetLastCard(), b.pileDiscard,
                                                         b.pileMovingFamily[2], BoardChannel::MoveCardSource::PLAYER_INPUT,
                                                         false, false, false));
  b.myBus->Publish(BoardChannel::MoveCardsFromPileToPile(b.pileMovingFamily[2]->cards, b.pileMovingFamily[2],
                                                         b.pileDiscard, BoardChannel::MoveCardSource::PLAYER_INPUT, true,
                                                         false, false));
  EXPECT_TRUE(list.empty());
  // The dragged card's record names the pile it really left.
  b.myBus->Publish(BoardChannel::MoveCardsFromPileToPile(b.pilesTableau[6]->GetLastCard(), b.pilesTableau[6],
                                                         b.pileMovingFamily[2], BoardChannel::MoveCardSource::PLAYER_INPUT,
                                                         false, false, false));
  b.myBus->Publish(BoardChannel::MoveCardsFromPileToPile(b.pileMovingFamily[2]->cards, b.pileMovingFamily[2],
                                                         b.pilesTableau[6], BoardChannel::MoveCardSource::PLAYER_INPUT,
                                                         false, true, false));
  // Picking the card up adds no record and dropping it adds one. Its source is column 6, not the
  // moving pile named in the message, since a moving pile would mean nothing to a later replay.
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].originalSource->pileType, PileType::Pile);
  EXPECT_EQ(list[0].originalSource->pileNumber, 6);
  // An undo takes the newest record back; with nothing stored it changes nothing.
  b.myBus->Publish(BoardChannel::MoveCardsFromPileToPile(b.pilesTableau[6]->GetLastCard(), b.pilesTableau[6],
                                                         b.pilesTableau[5], BoardChannel::MoveCardSource::UNDO, false,
                                                         false, false));
  // The piles of the undo message play no part here: it names columns 6 and 5, while the record
  // removed was a drop on column 6.
  EXPECT_TRUE(list.empty());
  seat.Undo();
  EXPECT_TRUE(list.empty());
  // While auto-win runs only magic is recorded.
  b.myBus->Publish(BoardChannel::AutoWin());
  // The same draw would be recorded in normal play, so the empty list shows the effect of AutoWin
  // alone.
  seat.Draw();
  EXPECT_TRUE(list.empty());
  Card* ace = b.GetCardBySuitAndValue(RAVazuruzud::CardSuit::CLUB, CardValue::ACE);
  seat.Move(ace, b.pileFoundations.at(RAVazuruzud::CardSuit::CLUB), BoardChannel::MoveCardSource::FREE_MAGIC);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].moveSource, BoardChannel::MoveCardSource::FREE_MAGIC);
  // After the round's end nothing more is recorded.
  EventBus::Instance().Publish(GameChannel::BeforeStopGame());
  // Magic was still recorded during auto-win, so it is the strictest probe that the end of the
  // round stops all recording.
  seat.Move(b.GetCardBySuitAndValue(RAVazuruzud::CardSuit::SPADE, CardValue::ACE),
            b.pileFoundations.at(RAVazuruzud::CardSuit::SPADE), BoardChannel::MoveCardSource::MAGIC);
  EXPECT_EQ(list.size(), 1u);
  EXPECT_FALSE(seat.moves->IsEnabled());
}

TEST_F(MoveManagerTest, MagicRecordedOnArrivalWhenAsked) {
  // The seat is made without a recorder, so the one built below, with its flag set to true, is the
  // one that listens to this board.
  Seat seat(31, false);
  MoveManager moves(&seat.player, true);
  StartRound(seat.player);
  RAVazuruzud::SolitaireBoardModel& b = *seat.board;
  Card* ace = b.GetCardBySuitAndValue(RAVazuruzud::CardSuit::DIAMOND, CardValue::ACE);
  seat.Move(ace, b.pileFoundations.at(RAVazuruzud::CardSuit::DIAMOND), BoardChannel::MoveCardSource::MAGIC);
  // Exactly one record: the move and the card's arrival must not both add one.
  ASSERT_EQ(moves.GetMoveHistory()->list.size(), 1u);
  EXPECT_EQ(moves.GetMoveHistory()->list[0].originalDestination->pileType, PileType::Foundation);
}

TEST_F(MoveManagerTest, ReplayFailureTable) {
  // The suit matters for foundations alone, so the column cases leave it at its default.
  auto pile = [](PileType type, std::int32_t number, RecordSuit suit = RecordSuit::SPADE) {
    return MoveCardPileModel(type, number, suit);
  };
  // Deal 31's opening, read from a fresh board.
  auto fresh = std::make_unique<Seat>(31, false);
  const Card* t0 = fresh->board->pilesTableau[0]->GetLastCard();
  // Copied by suit and value, because the card objects die with the fresh board and the replay
  // runs on another one.
  const MoveCardModel t0Card(static_cast<RecordSuit>(t0->Suit()), static_cast<MoveCardModel::CardValue>(t0->Value()));
  // The bottom card of the last column has six cards on it, so a player's move cannot take it to a
  // foundation.
  const Card* buried = fresh->board->pilesTableau[6]->cards[0];
  const MoveCardModel buriedCard(static_cast<RecordSuit>(buried->Suit()),
                                 static_cast<MoveCardModel::CardValue>(buried->Value()));
  // The position right after the deal, against which the boards are compared after a failed
  // replay.
  const auto dealt = Position(*fresh->board);
  fresh.reset();
  struct Case {
    const char* name;
    MoveData move;
  };
  using Src = BoardChannel::MoveCardSource;
  // Each case stores a single move that cannot be played. The first six fail while the piles or
  // cards are being looked up, the last one when the rules are asked.
  const std::vector<Case> cases = {
      {"tableau index past 6", MoveData(pile(PileType::Pile, 7), pile(PileType::Pile, 1), std::vector{t0Card}, Src::PLAYER_INPUT)},
      {"negative tableau index", MoveData(pile(PileType::Pile, -1), pile(PileType::Pile, 1), std::vector{t0Card}, Src::PLAYER_INPUT)},
      {"stored moving pile", MoveData(pile(PileType::Moving, -1), pile(PileType::Pile, 1), std::vector{t0Card}, Src::PLAYER_INPUT)},
      {"no source", MoveData(std::nullopt, pile(PileType::Pile, 1), std::vector{t0Card}, Src::PLAYER_INPUT)},
      {"no card list", MoveData(pile(PileType::Pile, 0), pile(PileType::Pile, 1), std::nullopt, Src::PLAYER_INPUT)},
      {"card not in its pile", MoveData(pile(PileType::Pile, 1), pile(PileType::Pile, 2), std::vector{t0Card}, Src::PLAYER_INPUT)},
      {"refused by the rules", MoveData(pile(PileType::Pile, 6), pile(PileType::Foundation, -1, RecordSuit::CLUB),
                                        std::vector{buriedCard}, Src::PLAYER_INPUT)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The counters belong to the fixture and would otherwise add up over the cases.
    failed = finished = 0;
    QFMoveHistory::MoveHistory document;
    // Given a real number so that the -1 expected below shows that the failed replay cleared the
    // document.
    document.shuffleId = 31;
    document.list = {c.move};
    auto seat = Replay(31, document);
    // A failure is reported once and excludes the finish notice. The history is emptied as well,
    // so the same bad record is not left to be replayed again.
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(finished, 0);
    EXPECT_FALSE(seat->moves->GetMoveHistory()->HasMoveHistory());
    EXPECT_EQ(seat->moves->GetMoveHistory()->shuffleId, -1);
    auto position = Position(*seat->board);
    // A move that cannot be resolved must leave the deal exactly as it was. For the refused move
    // the position is left unchecked, as that one gets as far as the rules.
    if (std::string(c.name) != "refused by the rules") {
      EXPECT_EQ(position, dealt);
    }
  }
}

TEST_F(MoveManagerTest, StoredSourcesMapOneToOne) {
  using Src = BoardChannel::MoveCardSource;
  // What the replay plays for each stored kind, and whether the rules are asked.
  for (Src stored : {Src::DEALER, Src::PLAYER_INPUT, Src::MAGIC, Src::UNDO, Src::HINT, Src::AUTO_END, Src::MAGNET,
                     Src::CONTROLLER, Src::FREE_MAGIC}) {
    SCOPED_TRACE(BoardChannel::MoveCardSourceName(stored));
    // A board used just to find a suitable card; the replay runs on a second board of the same
    // deal, where that card lies in the same place.
    auto probe = std::make_unique<Seat>(31, false);
    const Card* ace = nullptr;
    for (const CardPileModel* p : probe->board->pilesTableau)
      for (const Card* c : p->cards)
        if (c->Value() == CardValue::ACE && ace == nullptr && c != p->GetLastCard()) ace = c;
    ASSERT_NE(ace, nullptr);
    // The column number, suit and card record are plain values, taken while the probe exists.
    // After its reset the ace pointer must not be used.
    const int from = probe->board->GetPileNumberForTableauPile(probe->board->GetPileForCard(ace));
    const auto suit = static_cast<RecordSuit>(ace->Suit());
    const MoveCardModel card(suit, MoveCardModel::CardValue::ACE);
    probe.reset();
    QFMoveHistory::MoveHistory document;
    // The stored source kind is the one thing that differs between the runs, so different results
    // can come from nothing else.
    document.list = {MoveData(MoveCardPileModel(PileType::Pile, from, RecordSuit::SPADE),
                              MoveCardPileModel(PileType::Foundation, -1, suit), std::vector{card}, stored)};
    failed = finished = 0;
    std::vector<Src> played;
    ListenerOwner listener;
    auto seat = std::make_unique<Seat>(31, true);
    // Added before the replay starts, so that its moves are logged. The log stays empty when a
    // move is refused, because no move message is published then.
    seat->board->myBus->AddListener<BoardChannel::MoveCardsFromPileToPile>(
        &listener, [&](BoardChannel::MoveCardsFromPileToPile& e) { played.push_back(e.moveCardSource); });
    *seat->moves->moveHistory = document;
    MoveHistoryDealer dealer(&seat->player);
    dealer.DealCards(seat->board.get(), seat->board->myBus, seat->board->cardRules);
    // A buried ace: only magic may carry it, undo has nothing to take back and changes nothing.
    if (stored == Src::MAGIC || stored == Src::FREE_MAGIC) {
      // Both magic kinds are played as MAGIC: a stored FREE_MAGIC does not come back as itself.
      EXPECT_EQ(played, std::vector<Src>{Src::MAGIC});
      EXPECT_EQ(finished, 1);
    } else if (stored == Src::UNDO) {
      // An undo with nothing to take back is not an error, so the replay goes on to its normal
      // finish without a move.
      EXPECT_TRUE(played.empty());
      EXPECT_EQ(finished, 1);
    } else {
      // The remaining kinds have to pass the rules, which do not let a card leave from under
      // others.
      EXPECT_TRUE(played.empty());
      EXPECT_EQ(failed, 1);
    }
    // The callback writes to the local played, so it is taken off the bus before the locals go
    // away.
    seat->board->myBus->RemoveAllListeners(&listener);
  }
}

TEST_F(MoveManagerTest, StartOfRoundStoresTheDealAndLevel) {
  Seat seat(31, true);
  // Set before the round starts, because the level is written into the history at that moment.
  seat.player.SetLevel(9, false);
  StartRound(seat.player);
  const auto& document = *seat.moves->GetMoveHistory();
  // Compared with what the player reports and not with 9, so the test depends just on the two
  // agreeing.
  EXPECT_EQ(document.startingPlayerLevel, seat.player.GetLevel(false));
  EXPECT_NE(seat.moves->ToString().find(" has 0 available moves"), std::string::npos);
  // Without a stored round the dealer does nothing.
  Seat other(31, false);
  MoveHistoryDealer dealer(&other.player);
  // The rules may be null here: without a move manager the dealer returns before it needs them,
  // and it reports neither a finish nor a failure.
  dealer.DealCards(other.board.get(), other.board->myBus, nullptr);
  EXPECT_EQ(finished, 0);
  EXPECT_EQ(failed, 0);
}

}  // namespace
}  // namespace Quenfold
