#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "board/cards/board_state.h"
#include "board/cards/playing_card.h"
#include "board/cards/shuffler.h"
#include "board/model/board_controller.h"
#include "board/model/deck_dealer.h"
#include "board/model/move_payload.h"
#include "board/model/solitaire_board_managers.h"
#include "board/model/solitaire_board_model.h"
#include "board/rules/klondike_card_rules.h"
#include "board/rules/klondike_card_rules_qf_module.h"
#include "core/base/qf_behaviour.h"
#include "core/base/qf_model.h"
#include "core/bus/event_bus.h"
#include "core/modules/iqf_module_manager.h"
#include "core/modules/qf_module_channel.h"
#include "round/iround_player.h"
#include "round/round_phase.h"
#include "support/engine_fixture.h"
#include "support/test_module_manager.h"

namespace Quenfold::BoardTest {

using Quenfold::TestModuleManager;

// The board types every board test names.
using BoardV2::Card;
using BoardV2::CardList;
using BoardV2::CardPtr;
using BoardV2::MovePayload;
using BoardV2::Pile;
using BoardV2::PilePtr;
using BoardV2::PlayingCard;
using BoardV2::SolitaireBoardModel;

// "HeartQueen" style names, as PlayingCard::ToString writes them.
inline std::string Name(const BoardV2::Card& card) { return card.ToString(); }

inline std::vector<std::string> Names(const BoardV2::CardList& cards) {
  std::vector<std::string> out;
  for (const auto& c : cards) out.push_back(c->ToString());
  return out;
}

// The device's user as the board sees a player, without the round behind it.
class LocalTestPlayer : public IRoundPlayer {
 public:
  bool IsLocalPlayer() const override { return true; }
  bool IsUsingOpponentBoard() const override { return false; }
  std::int32_t GetLevel(bool) const override { return 0; }
  RAVazuruzud::SolitaireBoardModel* ClassicBoard() const override { return nullptr; }
};

// A fresh engine and module manager; boards dealt from a deal number, played by the device's user
// in the phase the test sets. The round's tests put a round driver and its player behind them.
class BoardTest : public EngineTest {
 protected:
  BoardTest() { modules.Add(&rulesModule); }

  void TearDown() override {
    // Let the payloads of this test go back to their pools while the engine still runs.
    Step(2);
    EngineTest::TearDown();
  }

  // A board as the head-to-head driver builds one, dealt from `dealNumber`.
  std::unique_ptr<BoardV2::SolitaireBoardModel> MakeBoard(
      std::int32_t dealNumber, bool deal = true,
      BoardV2::SolitaireBoardModel::AnimatorType type = BoardV2::SolitaireBoardModel::AnimatorType::Teleport) {
    auto board = BoardV2::SolitaireBoardModel::Create(type);
    board->player = &BoardPlayer();
    board->boardController->cardRules = std::make_unique<BoardV2::KlondikeCardRules>();
    Shuffler<BoardV2::CardPtr> shuffler(dealNumber);
    board->boardController->boardState->AddCards(board->CreateCards(), BoardV2::Pile::Type::Initial, &shuffler);
    board->managers = std::make_unique<BoardV2::SolitaireBoardManagers>();
    board->SetPhase(BoardPhase());
    auto* dealer = board->managers->AddComponent<BoardV2::DeckDealer>(board.get());
    if (deal) dealer->DealCards();
    return board;
  }

  // The phase of the round as its driver tells a board: paused or not, dealt, started or over.
  static void SetPaused(BoardV2::SolitaireBoardModel& board, bool paused) {
    board.SetPhase(RoundPhases::WithPause(board.Phase(), paused));
  }
  static void SetDealt(BoardV2::SolitaireBoardModel& board) { board.SetPhase(RoundPhases::Dealt(board.Phase())); }
  static void SetStarted(BoardV2::SolitaireBoardModel& board, bool started) {
    board.SetPhase(started ? RoundPhases::Started(board.Phase()) : RoundPhases::Over(board.Phase()));
  }

  static BoardV2::BoardState& State(BoardV2::SolitaireBoardModel& board) {
    return *board.boardController->boardState;
  }
  static BoardV2::Pile& Tableau(BoardV2::SolitaireBoardModel& board, int index) {
    return *State(board).GetTableauPiles()[static_cast<std::size_t>(index)];
  }
  static BoardV2::CardPtr FindCard(BoardV2::SolitaireBoardModel& board, BoardV2::PlayingCard::Suit suit,
                                   BoardV2::PlayingCard::Value value) {
    BoardV2::PlayingCard probe(nullptr, suit, value);
    return State(board).GetCard(&probe);
  }

  // Processes a tap on the card and answers whether it was accepted.
  static bool Tap(BoardV2::SolitaireBoardModel& board, const BoardV2::CardPtr& card) {
    return board.ProcessMovePayload(*BoardV2::MovePayload::CardTap(card));
  }
  static bool ResetDeck(BoardV2::SolitaireBoardModel& board) {
    return board.ProcessMovePayload(*BoardV2::MovePayload::ResetDrawDeck());
  }

  TestModuleManager modules;
  KlondikeCardRulesQFModule rulesModule;
  // Who plays the boards made, and in which phase of the round they start.
  virtual IRoundPlayer& BoardPlayer() { return localPlayer; }
  virtual RoundPhase BoardPhase() const { return phase; }
  LocalTestPlayer localPlayer;
  RoundPhase phase = RoundPhase::NotDealt;
};

}  // namespace Quenfold::BoardTest
