#include "board/undo/klondike_move_history.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "board/cards/light_card.h"
#include "board/cards/playing_card.h"
#include "board/cards/treasure_hunt_card.h"
#include "board/model/move_payload.h"
#include "board/model/solitaire_board_model.h"
#include "board/undo/board_state_storage.h"
#include "board/undo/move_history_channel.h"
#include "board/undo/qf_move_history.h"
#include "core/bus/event_bus.h"
#include "core/util/exceptions.h"
#include "round/iround_player.h"

namespace Quenfold {

using BoardV2::MovePayload;
using BoardV2::Pile;
using Type = MovePayload::Type;

namespace {

bool IsTurnOrGrow(Type type) {
  return type == Type::FaceUp || type == Type::FaceDown || type == Type::LightCardGrow ||
         type == Type::TreasureHuntCardGrow;
}

bool IsDrawFromDeck(const MovePayload& move) {
  return (move.moveCardType == Type::CardTap || move.moveCardType == Type::PileToPile) && move.source &&
         move.source->type == Pile::Type::DeckDraw;
}

}  // namespace

KlondikeMoveHistory::KlondikeMoveHistory(BoardV2::SolitaireBoardModel* board) : MoveHistory(board) {
  // Room for a round's moves and a deck reset's cards, so a save grows neither as a round goes.
  storedMoves_.reserve(256);
  cardStates_.reserve(32);
  IEventBus& bus = EventBus::Instance();
  bus.AddListener<GameChannel::StartGame>(this, [this](GameChannel::StartGame& e) { AtStartGame(e); });
  bus.AddListener<MoveHistoryChannel::MoveFromHistoryStarted>(this, [this](auto&) { replaying_ = true; });
  bus.AddListener<MoveHistoryChannel::MoveFromHistoryFinished>(this, [this](auto&) { replaying_ = false; });
}

KlondikeMoveHistory::~KlondikeMoveHistory() { BoardStateStorage::DiscardBoardStateSave(this); }

void KlondikeMoveHistory::Add(const MovePayload& move) {
  MovePtr copy = CopyOf(move);
  bool joins = false;
  if (currentMoveSet && currentMoveSet->Count() > 0) {
    const MovePayload* first = currentMoveSet->GetFirstMove();
    // The first draw after a deck reset is undone together with the reset.
    const bool drawAfterReset = first->moveCardType == Type::DrawDeckReset && IsDrawFromDeck(*copy) &&
                                currentMoveSet->MovesCount(Type::CardTap) == 0 &&
                                currentMoveSet->MovesCount(Type::PileToPile) == 0;
    joins = drawAfterReset || IsTurnOrGrow(copy->moveCardType);
  }
  // Each kept move goes into the store's journal as it is made, so a crash of the game loses
  // none of it; the whole document follows at the save interval, which bounds what a crash of
  // the device can lose.
  if (storedDocument && !replaying_ && !IsTurnOrGrow(copy->moveCardType)) {
    const auto index = static_cast<std::size_t>(SavedMoveCount());
    std::size_t cardsAt = 0;
    std::string text = BoardV2::StoredText(*copy, cardsAt);
    BoardStateStorage::Instance().JournalMove(index, text);
    KeepStoredText(index, copy, std::move(text), cardsAt);
  }
  if (joins) {
    currentMoveSet->Add(copy);
  } else {
    std::unique_ptr<MoveSet> step = NewStep();
    step->Add(copy);
    currentMoveSet = step.get();
    history.push_back(std::move(step));
  }
  if (rawHistory.empty()) savedMoves_ = 0;
  if (!IsTurnOrGrow(copy->moveCardType)) ++savedMoves_;
  rawHistory.push_back(std::move(copy));
  RequestSave();
}

void KlondikeMoveHistory::UndoLastMove() {
  if (history.empty()) return;
  std::unique_ptr<MoveSet> step = std::move(history.back());
  history.pop_back();
  // A step that was undone can take no later card turn: the next move opens a step of its own.
  if (currentMoveSet == step.get()) currentMoveSet = nullptr;
  for (auto it = step->atomicMoves.rbegin(); it != step->atomicMoves.rend(); ++it) {
    const MovePtr& move = *it;
    auto raw = std::find(rawHistory.begin(), rawHistory.end(), move);
    if (raw != rawHistory.end()) {
      if (!IsTurnOrGrow((*raw)->moveCardType)) --savedMoves_;
      rawHistory.erase(raw);
    }
    MovePayload* reversed = MovePayload::Reverse(*move);
    reversed->moveCardSource = MovePayload::Source::Undo;
    if (myBoard) myBoard->ProcessMovePayload(*reversed);
  }
  GiveBack(std::move(step));
  ForgetFreeCopies();
  if (storedDocument && !replaying_) BoardStateStorage::Instance().JournalMoveCount(static_cast<std::size_t>(SavedMoveCount()));
  RequestSave();
}

MovePayload::Type KlondikeMoveHistory::GetLastMoveType() const {
  if (history.empty()) throw InvalidOperationException(kEmptyHistoryError);
  return history.back()->GetFirstMove()->moveCardType;
}

void KlondikeMoveHistory::SaveOnStorage() {
  if (!storedDocument) return;
  FillStoredDocument();
  BoardStateStorage::Instance().SaveBoardStateTextOnStorage(StoredText());
}

void KlondikeMoveHistory::RequestSave() {
  if (!storedDocument || replaying_) return;
  BoardStateStorage::Instance().RequestBoardStateTextSave(this, [this]() -> std::optional<std::string> {
    if (!storedDocument) return std::nullopt;
    FillStoredDocument();
    return StoredText();
  });
}

void KlondikeMoveHistory::ReadCardStates(const MovePayload& move, std::vector<CardState>& out) {
  out.clear();
  for (const BoardV2::CardPtr& card : move.cards) {
    CardState state{card.get(), static_cast<std::int32_t>(card->face), card->interactable,
                    static_cast<std::int32_t>(card->cardType), -1, -1, true};
    if (const auto* playing = card->AsPlayingCard()) {
      state.first = static_cast<std::int32_t>(playing->suit);
      state.second = static_cast<std::int32_t>(playing->value);
    } else if (const auto* light = card->AsLightCard()) {
      state.first = light->id;
    } else if (const auto* hunt = card->AsTreasureHuntCard()) {
      state.first = hunt->id;
    } else {
      state.known = false;
    }
    out.push_back(state);
  }
}

const std::string& KlondikeMoveHistory::CardText(const CardState& state, BoardV2::Card& card) {
  const std::uint64_t key = static_cast<std::uint64_t>(static_cast<std::uint32_t>(state.first)) << 32 |
                            static_cast<std::uint64_t>(static_cast<std::uint16_t>(state.second)) << 16 |
                            static_cast<std::uint64_t>(static_cast<std::uint8_t>(state.kind)) << 8 |
                            static_cast<std::uint64_t>(static_cast<std::uint8_t>(state.face) & 0x7f) << 1 |
                            static_cast<std::uint64_t>(state.interactable);
  auto [at, made] = cardTexts_.try_emplace(key);
  if (made) at->second = BoardV2::StoredText(card);
  return at->second;
}

void KlondikeMoveHistory::KeepStoredText(std::size_t index, const MovePtr& move, std::string text,
                                         std::size_t cardsAt) {
  // The next save finds the move's text made already, while its cards stay as they are now.
  if (index > storedMoves_.size()) return;
  if (index == storedMoves_.size()) storedMoves_.emplace_back();
  StoredMove& stored = storedMoves_[index];
  stored.move = move;
  ReadCardStates(*move, stored.cards);
  stored.head.assign(text, 0, cardsAt);
  stored.text = std::move(text);
}

std::string KlondikeMoveHistory::StoredText() {
  // A card's face and whether it may be touched are read when the move is written, and change
  // with later moves; the rest of a recorded move stays as it was.
  std::vector<CardState>& cards = cardStates_;
  std::size_t at = 0;
  for (const MovePtr& move : storedDocument->movePayloadList) {
    if (!move) continue;
    ReadCardStates(*move, cards);
    if (at == storedMoves_.size()) storedMoves_.emplace_back();
    StoredMove& stored = storedMoves_[at++];
    if (stored.move == move && stored.cards == cards) continue;
    const bool known = std::all_of(cards.begin(), cards.end(), [](const CardState& c) { return c.known; });
    if (stored.move == move && known && !stored.head.empty()) {
      // Only cards turned: the same head, and the cards' texts in their new states.
      stored.text = stored.head;
      for (std::size_t i = 0; i < cards.size(); ++i) {
        if (i != 0) stored.text += ',';
        stored.text += CardText(cards[i], *move->cards[i]);
      }
      stored.text += "]}";
    } else {
      stored.move = move;
      // The card list is the text's last member.
      std::size_t cardsAt = 0;
      stored.text = BoardV2::StoredText(*move, cardsAt);
      stored.head.assign(stored.text, 0, cardsAt);
    }
    stored.cards = cards;
  }
  storedMoves_.resize(at);
  std::vector<const std::string*> texts;
  texts.reserve(storedMoves_.size());
  for (const StoredMove& stored : storedMoves_) texts.push_back(&stored.text);
  return QFMoveHistory::DumpWithPayloadTexts(*storedDocument, texts);
}

int KlondikeMoveHistory::SavedMoveCount() const { return rawHistory.empty() ? 0 : savedMoves_; }

void KlondikeMoveHistory::FillStoredDocument() {
  std::vector<MovePtr> kept;
  kept.reserve(rawHistory.size());
  for (const MovePtr& move : rawHistory) {
    if (!IsTurnOrGrow(move->moveCardType)) kept.push_back(move);
  }
  storedDocument->ClearMoveHistory();
  storedDocument->AddMovesToMoveHistory(kept);
}

std::optional<ShuffleModel> KlondikeMoveHistory::CurrentShuffle() const {
  if (!myBoard || !myBoard->Deal()) return std::nullopt;
  return myBoard->Deal()->shuffle;
}

void KlondikeMoveHistory::AtStartGame(GameChannel::StartGame& e) {
  if (!storedDocument) return;
  if (std::optional<ShuffleModel> shuffle = CurrentShuffle()) {
    // Reported only when the number and the scenario both differ.
    if (storedDocument->shuffleId != -1 && storedDocument->shuffleId != shuffle->value &&
        storedDocument->scenario != shuffle->scenario) {
      LogDebugException("Started a game with a different shuffle id from move history!");
    }
    storedDocument->shuffleId = shuffle->value;
    storedDocument->scenario = shuffle->scenario;
  }
  // The round's modifiers go with a document that has no moves yet; without a deal it keeps its own.
  if (!storedDocument->HasAvailableMoves() && myBoard && myBoard->Deal()) storedDocument->modifiers = myBoard->Deal()->modifiers;
  if (storedDocument->startingPlayerLevel == -1) {
    if (IRoundPlayer* local = e.GetLocalPlayer()) storedDocument->startingPlayerLevel = local->GetLevel(false);
  }
  SaveOnStorage();
}

std::string KlondikeMoveHistory::ToString() const { return "KlondikeMoveHistory : Count = " + std::to_string(Count()); }

void KlondikeMoveHistory::CustomRelease() {
  storedMoves_.clear();
  BoardStateStorage::DiscardBoardStateSave(this);
  ClearAll();
  EventBus::Instance().RemoveAllListeners(this);
}

}  // namespace Quenfold
