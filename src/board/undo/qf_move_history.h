#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/model/board_channel.h"
#include "core/util/json.h"
#include "round/shuffle_modifiers.h"

namespace Quenfold::BoardV2 {
class MovePayload;
}

namespace Quenfold::QFMoveHistory {

// A classic board pile.
struct MoveCardPileModel {
  enum class CardPileType : std::int32_t { Pile = 0, Foundation = 1, Deck_Discard = 2, Deck_Draw = 3, Moving = 4 };
  enum class CardSuit : std::int32_t { SPADE = 0, DIAMOND = 1, HEART = 2, CLUB = 3 };

  MoveCardPileModel() = default;
  MoveCardPileModel(CardPileType type, std::int32_t number, CardSuit suit)
      : pileType(type), pileNumber(number), pileCardsSuit(suit) {}

  CardPileType pileType = CardPileType::Pile;
  std::int32_t pileNumber = 0;  // the tableau's index; -1 for the other piles
  CardSuit pileCardsSuit = CardSuit::SPADE;

  static const char* CardPileTypeName(CardPileType type);
};

// A classic board card; suit and value share the live board's numbers.
struct MoveCardModel {
  enum class CardValue : std::int32_t {
    ACE = 0,
    TWO,
    THREE,
    FOUR,
    FIVE,
    SIX,
    SEVEN,
    EIGHT,
    NINE,
    TEN,
    JACK,
    QUEEN,
    KING
  };

  MoveCardModel() = default;
  MoveCardModel(MoveCardPileModel::CardSuit suit, CardValue value) : cardSuit(suit), cardValue(value) {}

  MoveCardPileModel::CardSuit cardSuit = MoveCardPileModel::CardSuit::SPADE;
  CardValue cardValue = CardValue::ACE;

  std::string ToString() const;
};

// One classic move.
struct MoveData {
  MoveData() = default;
  MoveData(std::optional<MoveCardPileModel> source, std::optional<MoveCardPileModel> destination,
           std::optional<std::vector<MoveCardModel>> cards, BoardChannel::MoveCardSource moveSourceValue)
      : originalSource(source),
        originalDestination(destination),
        movedCards(std::move(cards)),
        moveSource(moveSourceValue) {}

  std::optional<MoveCardPileModel> originalSource;
  std::optional<MoveCardPileModel> originalDestination;
  std::optional<std::vector<MoveCardModel>> movedCards;
  BoardChannel::MoveCardSource moveSource = BoardChannel::MoveCardSource::DEALER;

  std::string ToString() const;
};

// The stored unfinished round, one document for both boards: the classic board keeps its moves
// in `list`, the live boards in `movePayloadList`.
class MoveHistory {
 public:
  static constexpr std::int32_t currentVersion = 3;

  MoveHistory();
  ~MoveHistory();
  // Copies share the stored payloads.
  MoveHistory(const MoveHistory&);
  MoveHistory& operator=(const MoveHistory&);

  std::int32_t version = currentVersion;
  std::int32_t shuffleId = -1;
  std::string scenario;
  std::vector<ShuffleModifiers> modifiers;
  std::int32_t startingPlayerLevel = -1;
  std::vector<MoveData> list;
  std::vector<std::shared_ptr<BoardV2::MovePayload>> movePayloadList;

  // Reads the stored document and upgrades it to the current version; none when the store failed.
  static std::shared_ptr<MoveHistory> LoadFromStorage();
  void SaveOnStorage();

  void Clear();
  void ClearMoveHistory();
  bool HasMoveHistory() const { return !list.empty() || !movePayloadList.empty(); }
  bool HasAvailableMoves() const { return !list.empty(); }
  std::int32_t GetAvailableMovesCount() const { return static_cast<std::int32_t>(list.size()); }
  void AddMoveToMoveHistory(MoveData moveData) { list.push_back(std::move(moveData)); }
  void AddMovesToMoveHistory(const std::vector<std::shared_ptr<BoardV2::MovePayload>>& payloads);
  void RemoveLastMoveFromHistory();
  std::optional<MoveData> GetNextAvailableMove();
  std::optional<MoveData> GetNextAvailableMoveWithoutRemoving() const;
  void ResetMoveHistory() { list = {}; }
  bool MoveHistoryHasModifier(ShuffleModifiers modifier) const;
  bool MoveHistoryMatchesModifiers(const std::vector<ShuffleModifiers>* otherModifiers) const;

  // Upgrades a document read from an older version; exposed for the tests.
  void Upgrade();
  // The live-board payload of one classic move.
  static std::shared_ptr<BoardV2::MovePayload> CopyFrom(const MoveData& moveData);
};

// The stored text of `document` with its live-board payloads given as their texts (each the dump
// of one payload, in order): the same bytes as the document's own dump, without writing every
// payload again at each save.
std::string DumpWithPayloadTexts(const MoveHistory& document, const std::vector<const std::string*>& payloadTexts);

void to_json(Json& j, const MoveCardPileModel& pile);
void from_json(const Json& j, MoveCardPileModel& pile);
void to_json(Json& j, const MoveCardModel& card);
void from_json(const Json& j, MoveCardModel& card);
void to_json(Json& j, const MoveData& move);
void from_json(const Json& j, MoveData& move);
void to_json(Json& j, const MoveHistory& document);
void from_json(const Json& j, MoveHistory& document);

}  // namespace Quenfold::QFMoveHistory
