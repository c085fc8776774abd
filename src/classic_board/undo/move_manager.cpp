/*
 * Keeps the stored history in step with the moves on the player's classic board. The constructor
 * loads the history and listens on the master bus; the start of a game then stamps the history
 * with deal, modifiers and level, saves it, and adds the listeners on the board's own bus. Those
 * filter the move messages: an undo takes the last entry off, and other accepted moves go through
 * Record, which turns piles and cards into plain numbers with PileRecord. Magic moves are written
 * either when sent or on arrival, as the constructor's flag says.
 */
#include "classic_board/undo/move_manager.h"

#include <exception>

#include "board/model/board_channel_classic.h"
#include "classic_board/solitaire_board_model.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/util/logger.h"
#include "round/game/game_klondike_base.h"
#include "round/players/player.h"
#include "tournaments/base_tournament_manager.h"
#include "tournaments/itournament.h"

namespace Quenfold {

using Source = BoardChannel::MoveCardSource;
using PileRecordType = QFMoveHistory::MoveCardPileModel::CardPileType;
using RecordSuit = QFMoveHistory::MoveCardPileModel::CardSuit;

namespace {
// Records copy the board's numbers as they are.
constexpr bool SameNumber(auto a, auto b) { return static_cast<int>(a) == static_cast<int>(b); }
// The casts in PileRecord and Record would still compile if one enum were renumbered, and stored
// rounds would then name other piles or suits; these checks stop the build instead.
static_assert(SameNumber(CardPileType::Pile, PileRecordType::Pile) &&
              SameNumber(CardPileType::Foundation, PileRecordType::Foundation) &&
              SameNumber(CardPileType::Deck_Discard, PileRecordType::Deck_Discard) &&
              SameNumber(CardPileType::Deck_Draw, PileRecordType::Deck_Draw) &&
              SameNumber(CardPileType::Moving, PileRecordType::Moving));
static_assert(SameNumber(RAVazuruzud::CardSuit::SPADE, RecordSuit::SPADE) &&
              SameNumber(RAVazuruzud::CardSuit::DIAMOND, RecordSuit::DIAMOND) &&
              SameNumber(RAVazuruzud::CardSuit::HEART, RecordSuit::HEART) &&
              SameNumber(RAVazuruzud::CardSuit::CLUB, RecordSuit::CLUB));
// Compares the two ends only, so the values between them must be kept in step by hand.
static_assert(SameNumber(RAVazuruzud::CardValue::ACE, QFMoveHistory::MoveCardModel::CardValue::ACE) &&
              SameNumber(RAVazuruzud::CardValue::KING, QFMoveHistory::MoveCardModel::CardValue::KING));

bool IsMagic(Source source) { return source == Source::MAGIC || source == Source::FREE_MAGIC; }
}  // namespace

MoveManager::MoveManager(Player* owner, bool recordOnArrival)
    : player(owner),
      boardModel(owner != nullptr ? owner->ClassicBoard() : nullptr),
      moveHistory(QFMoveHistory::MoveHistory::LoadFromStorage()),
      recordMagicMovesOnReachDestination(recordOnArrival) {
  IEventBus& master = EventBus::Instance();
  master.AddListener<GameChannel::StartGame>(this, [this](GameChannel::StartGame& e) { AtStartGame(e); });
  master.AddListener<GameChannel::PauseGame>(this, [this](auto&) { isEnabled = false; });
  master.AddListener<GameChannel::ResumeGame>(this, [this](auto&) { isEnabled = true; });
  master.AddListener<GameChannel::BeforeStopGame>(this, [this](auto&) {
    try {
      // The flags are cleared before the listeners are removed, so they are right even if the
      // removal throws; the catch keeps such an error from the bus.
      isEnabled = false;
      autoWinActive = false;
      RemoveListenersFromAllBuses();
    } catch (const std::exception& e) {
      Logger::Exception(e);
    }
  });
  // The tournament manager arrives by message. Until then the pointer is null and AtStartGame
  // leaves the stored shuffle and scenario as they are.
  master.AddListener<StickyChannel::ProviderRequestAsync<BaseTournamentManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<BaseTournamentManager>& e) { baseTournamentManager = e.Instance(); });
}

MoveManager::~MoveManager() = default;

void MoveManager::ResetMoveHistory() {
  if (moveHistory) moveHistory->ResetMoveHistory();
}

std::string MoveManager::ToString() const {
  std::string who = player != nullptr && player->gameData ? player->ToString() : std::string("null");
  return std::string("MoveManager enabled = ") + (isEnabled ? "True" : "False") + " for player " + who + " has " +
         std::to_string(moveHistory ? moveHistory->GetAvailableMovesCount() : 0) + " available moves";
}

void MoveManager::AtStartGame(const GameChannel::StartGame& e) {
  isEnabled = true;
  if (!moveHistory || boardModel == nullptr) return;
  if (baseTournamentManager != nullptr && baseTournamentManager->GetCurrentTournamentModel() != nullptr) {
    const ShuffleModel deal = baseTournamentManager->GetCurrentTournamentModel()->GetCurrentShuffle();
    if (moveHistory->shuffleId != -1 && moveHistory->shuffleId != deal.value && moveHistory->scenario != deal.scenario)
      LogDebugException(kShuffleMismatch);
    moveHistory->shuffleId = deal.value;
    moveHistory->scenario = deal.scenario;
  }
  // A history that already holds moves belongs to a resumed round and keeps the modifiers it began
  // with.
  if (!moveHistory->HasAvailableMoves() && e.game != nullptr) moveHistory->modifiers = e.game->GetModifiers();
  // -1 marks a level not yet set, so a resumed round keeps its first level too.
  if (moveHistory->startingPlayerLevel == -1 && player != nullptr) moveHistory->startingPlayerLevel = player->GetLevel(false);
  moveHistory->SaveOnStorage();

  IEventBus& bus = *boardModel->myBus;
  bus.AddListener<BoardChannel::AutoWin>(this, [this](auto&) { autoWinActive = true; });
  bus.AddListener<BoardChannel::MoveCardsFromPileToPile>(this, [this](BoardChannel::MoveCardsFromPileToPile& m) {
    // After auto-win starts, only magic moves get past this line.
    if (autoWinActive && !IsMagic(m.moveCardSource)) return;
    // Left to the arrival listener below; written here as well, the move would be in the history
    // twice.
    if (recordMagicMovesOnReachDestination && IsMagic(m.moveCardSource)) return;
    // Cards laid out before the deal is done are not moves of the player, and a rollback is not
    // recorded as a move of its own.
    if (!boardModel->dealWasDone || m.isRollback) return;
    // A move into a moving pile is only a stage on the way. For tableau to moving pile to
    // foundation, the first message is dropped and the second is recorded, with its source taken
    // from GetOriginalFrom.
    if (m.fromPile == m.toPile || (m.toPile != nullptr && m.toPile->IsMovingPile())) return;
    // An undo shortens the history instead of adding to it: after three recorded moves, one undo
    // leaves two.
    if (m.moveCardSource == Source::UNDO) {
      moveHistory->RemoveLastMoveFromHistory();
      return;
    }
    Record(m.GetOriginalFrom(), m.toPile, m.sentCards, m.moveCardSource);
  });
  if (recordMagicMovesOnReachDestination) {
    // A magic move enters the history here only once its cards have landed, so one that never
    // arrives leaves no entry.
    bus.AddListener<BoardChannel::AfterCardsReachedDestination>(
        this, [this](BoardChannel::AfterCardsReachedDestination& m) {
          if (IsMagic(m.moveCardSource)) Record(m.GetOriginalFrom(), m.pileTo, m.cards, m.moveCardSource);
        });
  }
}

QFMoveHistory::MoveCardPileModel MoveManager::PileRecord(const CardPileModel* pile) const {
  QFMoveHistory::MoveCardPileModel record;
  record.pileType = static_cast<PileRecordType>(pile->pileType);
  // Both lookups throw for a pile they do not know, so each is asked only for its own pile type.
  // The third tableau gives number 2 and SPADE, the heart foundation -1 and HEART, the draw pile
  // -1 and SPADE; the suit has a meaning only for foundations.
  record.pileNumber = pile->pileType == CardPileType::Pile ? boardModel->GetPileNumberForTableauPile(pile) : -1;
  record.pileCardsSuit = pile->pileType == CardPileType::Foundation
                             ? static_cast<RecordSuit>(boardModel->GetSuitForFoundationPile(pile))
                             : RecordSuit::SPADE;
  return record;
}

void MoveManager::Record(const CardPileModel* from, const CardPileModel* to,
                         const std::vector<RAVazuruzud::Card*>& cards, Source source) {
  if (from == nullptr || to == nullptr) return;
  std::vector<QFMoveHistory::MoveCardModel> moved;
  moved.reserve(cards.size());
  // Cards are stored by suit and value, in the order sent, because pointers mean nothing after a
  // restart; the replay finds them again by these two.
  for (const RAVazuruzud::Card* card : cards)
    moved.emplace_back(static_cast<RecordSuit>(card->Suit()),
                       static_cast<QFMoveHistory::MoveCardModel::CardValue>(card->Value()));
  moveHistory->AddMoveToMoveHistory(QFMoveHistory::MoveData(PileRecord(from), PileRecord(to), std::move(moved), source));
}

}  // namespace Quenfold
