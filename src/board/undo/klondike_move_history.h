#pragma once

#include <memory>
#include <optional>
#include <string>

#include "board/undo/move_history.h"
#include "round/game_channel.h"
#include "round/shuffle_model.h"

namespace Quenfold {

// The move history every game uses. With a stored document (given by the move-history dealer)
// it writes the round's moves into it.
class KlondikeMoveHistory : public BoardV2::Undo::MoveHistory {
 public:
  static constexpr const char* kEmptyHistoryError =
      "Move history is empty. Check Count before calling GetLastMoveType!";

  explicit KlondikeMoveHistory(BoardV2::SolitaireBoardModel* board);
  ~KlondikeMoveHistory() override;

  void Add(const BoardV2::MovePayload& move) override;
  void UndoLastMove() override;
  BoardV2::MovePayload::Type GetLastMoveType() const override;
  std::shared_ptr<QFMoveHistory::MoveHistory> moveHistoryForStorage() const override { return storedDocument; }
  void SetMoveHistoryForStorage(std::shared_ptr<QFMoveHistory::MoveHistory> document) override {
    storedDocument = std::move(document);
  }
  // Writes the moves the board cannot make again by itself into the document and saves it.
  void SaveOnStorage() override;

  // How many of the round's moves a save keeps (card turns follow from the others).
  int SavedMoveCount() const;

  // The shuffle the board was dealt from, or none when it is not known.
  std::optional<ShuffleModel> CurrentShuffle() const;

  std::string ToString() const;
  void CustomRelease() override;

 private:
  void AtStartGame(GameChannel::StartGame& e);
  // Fills the document with the moves the board cannot make again by itself.
  void FillStoredDocument();
  // Asks for the round to be saved soon after a move (not while a saved round is replayed: its
  // file already holds every move of it).
  void RequestSave();
  bool replaying_ = false;

  std::shared_ptr<QFMoveHistory::MoveHistory> storedDocument;
};

}  // namespace Quenfold
