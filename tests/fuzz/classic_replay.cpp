// A stored unfinished round read from any main file and backup (split at the first NUL), as the
// game reads the saved round, then replayed onto a classic board dealt from its deal: the replay
// ends or fails without losing a card, and a failed replay leaves no stored move behind.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "board/model/board_channel_classic.h"
#include "board/undo/board_state_qf_module.h"
#include "board/undo/board_state_storage.h"
#include "board/undo/move_history_channel.h"
#include "board/undo/qf_move_history.h"
#include "classic_board/model/card_rules_klondike.h"
#include "classic_board/model/solitaire_board_model_klondike.h"
#include "classic_board/undo/move_history_dealer.h"
#include "classic_board/undo/move_manager.h"
#include "classic_board/undo/undo_manager.h"
#include "core/base/qf_behaviour.h"
#include "core/base/qf_model.h"
#include "core/bus/event_bus.h"
#include "core/storage/qf_player_prefs.h"
#include "fuzz/fuzz_support.h"
#include "round/players/player.h"
#include "round/players/player_managers.h"
#include "support/test_module_manager.h"

namespace {

using namespace Quenfold;
using namespace QuenfoldFuzz;

// One process runs many inputs, so whatever these singletons keep would carry over. The target
// calls this before writing its files and again after the replay, so each input starts from the
// same state.
void ResetProcess() {
  EventBus::ResetForTests();
  QFModel::ResetForTests();
  QFBehaviour::ResetForTests();
  BoardStateStorage::ResetForTests();
  QFPlayerPrefs::ResetForTests();
}

// Walks from piles to cards and checks the board's reverse map on the way. A card held by two
// piles fails in one of them, as the map names a single pile; a card dropped from its pile leaves
// held at 51.
void CheckEveryCardOnce(const RAVazuruzud::SolitaireBoardModel& board) {
  std::size_t held = 0;
  for (const CardPileModel* pile : board.allPiles) {
    for (RAVazuruzud::Card* card : pile->cards) {
      ++held;
      Check(board.GetPileForCard(card) == pile, "the board's map names the pile that holds each card");
    }
  }
  Check(held == 52 && board.cardModelToPileModel.size() == 52, "a replay loses no card and makes none");
}

void Replay() {
  TestModuleManager modules;
  BoardStateQFModule boardState;
  modules.Add(&boardState);
  // This load only tells whether there is a round to replay and which deal it was played on; the
  // dealer below is not handed it.
  std::shared_ptr<QFMoveHistory::MoveHistory> stored = QFMoveHistory::MoveHistory::LoadFromStorage();
  BoardStateStorage::ResetForTests();
  if (!stored) return;
  Player player;
  player.isLocalPlayer = true;
  auto board = std::make_unique<RAVazuruzud::SolitaireBoardModelKlondike>(
      stored->shuffleId, &player, nullptr, std::make_shared<RAVazuruzud::CardRulesKlondike>(false), 8);
  board->StartDeal();
  player.gameData->board = board.get();
  UndoPowerUp::UndoManager undo(&player, board.get());
  MoveManager moves(&player, false);
  player.managers->moveManager = &moves;
  bool failed = false;
  ListenerOwner listener;
  // Failure is reported only through this event, so the listener has to be in place before
  // DealCards; added later, failed would stay false and the check on the cleared history would be
  // skipped.
  EventBus::Instance().AddListener<MoveHistoryChannel::MoveFromHistoryFailed>(&listener, [&](auto&) { failed = true; });
  QFMoveHistory::MoveHistoryDealer dealer(&player);
  dealer.DealCards(board.get(), board->myBus, board->cardRules);
  CheckEveryCardOnce(*board);
  if (failed) Check(!moves.GetMoveHistory()->HasMoveHistory(), "a failed replay clears the stored round");
  // The handler writes to a local by reference, so it must be gone before this function returns.
  EventBus::Instance().RemoveAllListeners(&listener);
  BoardStateStorage::ResetForTests();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Run run;
  ResetProcess();
  auto [main, backup] = MainAndBackup(Text(data, size));
  // An input without a NUL leaves no backup file, which is a different case from an empty one.
  // Both files must be in place before Replay loads the round.
  WriteFile(DataFolder::Path() / "boardStateLocalStorageKey.dat", main);
  if (backup) WriteFile(DataFolder::Path() / "boardStateLocalStorageKey.bck", *backup);
  Replay();
  ResetProcess();
  return 0;
}
