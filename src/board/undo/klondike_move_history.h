#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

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
  // Asks for the round to be saved soon after a move (not while a saved round is replayed: its
  // file already holds every move of it).
  void RequestSave() override;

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
  // The stored text of the document, each kept move's text made again only when what it holds
  // changed since the last save.
  std::string StoredText();
  bool replaying_ = false;
  // SavedMoveCount's answer, kept as moves come and go: counting the whole history at each move
  // made a round's cost grow with the square of its moves. The history is only ever emptied
  // whole besides, so an empty one counts none.
  int savedMoves_ = 0;

  // What a move's stored text depends on beyond its own fixed fields: each card's state.
  struct CardState {
    const BoardV2::Card* card;
    std::int32_t face;
    bool interactable;
    std::int32_t kind;
    std::int32_t first;   // suit, or the event card's id
    std::int32_t second;  // value
    bool known;           // one of the three kinds of card, whose stored text the rest gives
    bool operator==(const CardState&) const = default;
  };
  struct StoredMove {
    MovePtr move;
    std::vector<CardState> cards;
    std::string text;
    // The text up to its card list, which alone changes once the move is recorded; empty when
    // the text could not be split there.
    std::string head;
  };
  static void ReadCardStates(const BoardV2::MovePayload& move, std::vector<CardState>& out);
  // Keeps the stored text of the round's index-th kept move, made for the journal as it was
  // added, for the next save to use.
  void KeepStoredText(std::size_t index, const MovePtr& move, std::string text, std::size_t cardsAt);
  // The stored text of one card in the given state, made once per state.
  const std::string& CardText(const CardState& state, BoardV2::Card& card);
  // The kept moves' texts, in the document's order.
  std::vector<StoredMove> storedMoves_;
  // The card states a save reads from each move, kept to be filled again.
  std::vector<CardState> cardStates_;
  std::unordered_map<std::uint64_t, std::string> cardTexts_;

  std::shared_ptr<QFMoveHistory::MoveHistory> storedDocument;
};

}  // namespace Quenfold
