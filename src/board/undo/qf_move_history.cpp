/*
 * Converts the saved round to and from JSON, brings documents of versions 1 and 2 up to 3, and
 * answers questions about the moves it holds. The readers check each record's shape and number
 * ranges, and Upgrade then turns the classic moves in `list` into live-board payloads in
 * `movePayloadList`. The two lists are separate state: taking or dropping a single move touches
 * `list` alone, and adding payloads touches the other alone. The stored text can be produced both
 * by to_json and by DumpWithPayloadTexts, so a member added, removed or moved in one has to change
 * in the other.
 */
#include "board/undo/qf_move_history.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>
#include <nlohmann/json.hpp>

#include "board/cards/pile.h"
#include "board/cards/playing_card.h"
#include "board/model/move_payload.h"
#include "board/undo/board_state_storage.h"
#include "board/undo/undo_move_payload.h"
#include "core/util/exceptions.h"
#include "core/util/logger.h"
#include "core/util/stored_fields.h"

namespace Quenfold::QFMoveHistory {

namespace {

using BoardV2::MovePayload;
using BoardV2::Pile;
using BoardV2::PlayingCard;

const char* CardSuitName(MoveCardPileModel::CardSuit suit) {
  static constexpr const char* kNames[] = {"SPADE", "DIAMOND", "HEART", "CLUB"};
  // A negative number becomes a huge size_t in this cast, so the single comparison below rejects
  // both ends: -1 and 4 both give "Unknown".
  auto i = static_cast<std::size_t>(suit);
  return i < std::size(kNames) ? kNames[i] : "Unknown";
}

const char* CardValueName(MoveCardModel::CardValue value) {
  static constexpr const char* kNames[] = {"ACE",   "TWO",  "THREE", "FOUR", "FIVE",  "SIX", "SEVEN",
                                           "EIGHT", "NINE", "TEN",   "JACK", "QUEEN", "KING"};
  auto i = static_cast<std::size_t>(value);
  return i < std::size(kNames) ? kNames[i] : "Unknown";
}

// An absent pile stays null. A tableau keeps only its number and a foundation only its suit, which
// is cast by number, so both suit enumerations must keep the same order. The moving pile has no
// counterpart and throws; from_json refuses it in version 1 and 2 rounds, before Upgrade would
// come here.
BoardV2::PilePtr PileFrom(const std::optional<MoveCardPileModel>& model) {
  if (!model) return nullptr;
  switch (model->pileType) {
    case MoveCardPileModel::CardPileType::Pile: return std::make_shared<Pile::Tableau>(model->pileNumber);
    case MoveCardPileModel::CardPileType::Foundation:
      return std::make_shared<Pile::Foundation>(static_cast<PlayingCard::Suit>(model->pileCardsSuit));
    case MoveCardPileModel::CardPileType::Deck_Discard: return std::make_shared<Pile::DeckDiscard>();
    case MoveCardPileModel::CardPileType::Deck_Draw: return std::make_shared<Pile::DeckDraw>();
    case MoveCardPileModel::CardPileType::Moving: break;
  }
  throw Exception(std::string("Could not get BoardV2 for ") + MoveCardPileModel::CardPileTypeName(model->pileType));
}

bool IsPile(const std::optional<MoveCardPileModel>& model, MoveCardPileModel::CardPileType type) {
  return model && model->pileType == type;
}

// A classic record the writer may store as null: none.
template <class T>
std::optional<T> OptionalRecord(const Json& j, const char* key) {
  const Json* member = StoredFields::Find(j, key);
  // A missing key and a stored null both read as none, so a pile that to_json wrote as null comes
  // back absent.
  if (!member || member->is_null()) return std::nullopt;
  std::optional<T> out;
  StoredFields::Within(key, [&] { out = member->get<T>(); });
  return out;
}

// Limits for the enumeration readers, each one more than the highest number in use: Moving is 4,
// so there are 5 pile types. A new enumerator needs its count raised here as well, or rounds that
// store it are refused as damaged.
constexpr std::int32_t kPileTypes = 5;
constexpr std::int32_t kSuits = 4;
constexpr std::int32_t kValues = 13;
constexpr std::int32_t kMoveSources = 9;
constexpr std::int32_t kModifiers = 6;

}  // namespace

const char* MoveCardPileModel::CardPileTypeName(CardPileType type) {
  static constexpr const char* kNames[] = {"Pile", "Foundation", "Deck_Discard", "Deck_Draw", "Moving"};
  auto i = static_cast<std::size_t>(type);
  return i < std::size(kNames) ? kNames[i] : "Unknown";
}

std::string MoveCardModel::ToString() const {
  return std::string("MoveCardModel: suit: ") + CardSuitName(cardSuit) + " value: " + CardValueName(cardValue);
}

std::string MoveData::ToString() const {
  const char* from = originalSource ? MoveCardPileModel::CardPileTypeName(originalSource->pileType) : "null";
  const char* to = originalDestination ? MoveCardPileModel::CardPileTypeName(originalDestination->pileType) : "null";
  return std::string("Move : from pile ") + from + "\n" + " to pile " + to + " " +
         BoardChannel::MoveCardSourceName(moveSource);
}

MoveHistory::MoveHistory() = default;
MoveHistory::~MoveHistory() = default;
MoveHistory::MoveHistory(const MoveHistory&) = default;
MoveHistory& MoveHistory::operator=(const MoveHistory&) = default;

// The upgrade changes the object the store handed over. Upgrading the same object again does
// nothing, because version 3 matches neither step.
std::shared_ptr<MoveHistory> MoveHistory::LoadFromStorage() {
  std::shared_ptr<MoveHistory> document = BoardStateStorage::Instance().GetBoardStateFromStorage();
  if (document) document->Upgrade();
  return document;
}

// The steps run in sequence, and each sets the version that the next one tests, so a version 1
// document passes through both. For example, a version 1 round with two moves and no modifiers
// ends as version 3 with AIHelper and two payloads. A further step belongs after these, together
// with a raised currentVersion.
void MoveHistory::Upgrade() {
  if (version == 1) {
    Logger::Info("Upgrading move history from v1 to v2");
    if (std::find(modifiers.begin(), modifiers.end(), ShuffleModifiers::AIHelper) == modifiers.end()) {
      modifiers.push_back(ShuffleModifiers::AIHelper);
    }
    version = 2;
  }
  if (version == 2) {
    // Converted moves keep their order and go behind any payloads already present. The classic
    // `list` stays filled, so both boards can read the upgraded document.
    for (const MoveData& move : list) movePayloadList.push_back(CopyFrom(move));
    startingPlayerLevel = -1;
    version = 3;
  }
}

std::shared_ptr<BoardV2::MovePayload> MoveHistory::CopyFrom(const MoveData& moveData) {
  std::shared_ptr<MovePayload> payload;
  switch (moveData.moveSource) {
    case BoardChannel::MoveCardSource::FREE_MAGIC:
      payload = std::make_shared<MovePayload>();
      payload->moveCardType = MovePayload::Type::FreeMagic;
      break;
    case BoardChannel::MoveCardSource::UNDO:
      // An undo needs the derived type, because UndoManager::ValidateMove casts to it to note the
      // type of the move being undone.
      payload = std::make_shared<UndoMovePayload>();
      payload->moveCardType = MovePayload::Type::Undo;
      break;
    case BoardChannel::MoveCardSource::MAGIC:
      payload = std::make_shared<MovePayload>();
      payload->moveCardType = MovePayload::Type::Magic;
      break;
    default:
      payload = std::make_shared<MovePayload>();
      // The remaining sources are told apart by their piles. Deck_Discard to Deck_Draw is the
      // reset of the draw deck; tableau 3 to a foundation is PileToPile, and so is a move with
      // either pile absent.
      payload->moveCardType = IsPile(moveData.originalSource, MoveCardPileModel::CardPileType::Deck_Discard) &&
                                      IsPile(moveData.originalDestination, MoveCardPileModel::CardPileType::Deck_Draw)
                                  ? MovePayload::Type::DrawDeckReset
                                  : MovePayload::Type::PileToPile;
      break;
  }
  // Absent cards and an empty list both give a payload without cards. Suit and value are cast by
  // number, as the classic and live cards share their numbering.
  if (moveData.movedCards) {
    for (const MoveCardModel& card : *moveData.movedCards) {
      payload->cards.push_back(std::make_shared<PlayingCard>(nullptr, static_cast<PlayingCard::Suit>(card.cardSuit),
                                                             static_cast<PlayingCard::Value>(card.cardValue)));
    }
  }
  // The stored source is replaced here whatever it was, so it survives only in the moveCardType
  // chosen above.
  payload->moveCardSource = MovePayload::Source::MoveHistoryDealer;
  payload->source = PileFrom(moveData.originalSource);
  payload->destination = PileFrom(moveData.originalDestination);
  return payload;
}

void MoveHistory::SaveOnStorage() { BoardStateStorage::Instance().SaveBoardStateOnStorage(this); }

// Returns the members to their new-document values but leaves `version` as it is.
void MoveHistory::Clear() {
  shuffleId = -1;
  scenario.clear();
  modifiers.clear();
  startingPlayerLevel = -1;
  ClearMoveHistory();
}

// Empties both lists, whereas ResetMoveHistory empties only the classic one. HasMoveHistory is
// false only when both are empty.
void MoveHistory::ClearMoveHistory() {
  list.clear();
  movePayloadList.clear();
}

// Only the pointers are copied: the payloads are shared with the caller, and a later change to one
// shows in the document.
void MoveHistory::AddMovesToMoveHistory(const std::vector<std::shared_ptr<BoardV2::MovePayload>>& payloads) {
  movePayloadList.insert(movePayloadList.end(), payloads.begin(), payloads.end());
}

void MoveHistory::RemoveLastMoveFromHistory() {
  if (!list.empty()) list.pop_back();
}

// Hands moves out newest first and removes them: with A, B, C stored it returns C and leaves A, B.
// The move is taken out of the vector before pop_back destroys its slot. The payload list is not
// consulted, so a round with payloads alone gives none.
std::optional<MoveData> MoveHistory::GetNextAvailableMove() {
  if (list.empty()) return std::nullopt;
  MoveData move = std::move(list.back());
  list.pop_back();
  return move;
}

std::optional<MoveData> MoveHistory::GetNextAvailableMoveWithoutRemoving() const {
  if (list.empty()) return std::nullopt;
  return list.back();
}

// With no moves in either list the answer is true for every modifier, so true does not prove that
// the modifier is stored.
bool MoveHistory::MoveHistoryHasModifier(ShuffleModifiers modifier) const {
  if (!HasMoveHistory()) return true;
  return std::find(modifiers.begin(), modifiers.end(), modifier) != modifiers.end();
}

// A round without moves matches anything, and a null or empty request matches only a round without
// modifiers. Otherwise this is a one-way test: each requested modifier must be stored, while extra
// stored ones are ignored. Stored AIHelper and Magnet match a request for Magnet, but not one for
// Magnet and Basement.
bool MoveHistory::MoveHistoryMatchesModifiers(const std::vector<ShuffleModifiers>* otherModifiers) const {
  if (!HasMoveHistory()) return true;
  if (!otherModifiers || otherModifiers->empty()) return modifiers.empty();
  return std::all_of(otherModifiers->begin(), otherModifiers->end(), [this](ShuffleModifiers m) {
    return std::find(modifiers.begin(), modifiers.end(), m) != modifiers.end();
  });
}

// Enumerations are stored as their numbers, so renumbering an enumerator would change the meaning
// of rounds already saved.
void to_json(Json& j, const MoveCardPileModel& pile) {
  j = Json{{"pileType", static_cast<std::int32_t>(pile.pileType)},
                     {"pileNumber", pile.pileNumber},
                     {"pileCardsSuit", static_cast<std::int32_t>(pile.pileCardsSuit)}};
}

// A stored number outside its enumeration would index past the names and the board's tables:
// such a file is damaged, as one of the wrong shape.
void from_json(const Json& j, MoveCardPileModel& pile) {
  using StoredFields::Enum;
  StoredFields::RequireObject(j);
  pile.pileType = Enum(j, "pileType", MoveCardPileModel::CardPileType::Pile, kPileTypes);
  pile.pileNumber = StoredFields::Int32(j, "pileNumber", 0);
  pile.pileCardsSuit = Enum(j, "pileCardsSuit", MoveCardPileModel::CardSuit::SPADE, kSuits);
}

void to_json(Json& j, const MoveCardModel& card) {
  j = Json{{"cardSuit", static_cast<std::int32_t>(card.cardSuit)},
                     {"cardValue", static_cast<std::int32_t>(card.cardValue)}};
}

void from_json(const Json& j, MoveCardModel& card) {
  using StoredFields::Enum;
  StoredFields::RequireObject(j);
  card.cardSuit = Enum(j, "cardSuit", MoveCardPileModel::CardSuit::SPADE, kSuits);
  card.cardValue = Enum(j, "cardValue", MoveCardModel::CardValue::ACE, kValues);
}

// Absent piles and cards are written as null rather than left out, so the four keys are present in
// each stored move.
void to_json(Json& j, const MoveData& move) {
  j = Json::object();
  j["originalSource"] = move.originalSource ? Json(*move.originalSource) : Json();
  j["originalDestination"] = move.originalDestination ? Json(*move.originalDestination) : Json();
  j["movedCards"] = move.movedCards ? Json(*move.movedCards) : Json();
  j["moveSource"] = static_cast<std::int32_t>(move.moveSource);
}

void from_json(const Json& j, MoveData& move) {
  StoredFields::RequireObject(j);
  move.originalSource = OptionalRecord<MoveCardPileModel>(j, "originalSource");
  move.originalDestination = OptionalRecord<MoveCardPileModel>(j, "originalDestination");
  // Cleared first so that a reused record keeps no old cards. A null or missing member leaves it
  // absent, while an empty array gives a present but empty list.
  move.movedCards.reset();
  if (const Json* cards = StoredFields::Find(j, "movedCards"); cards && !cards->is_null()) {
    // Called for its check that the member is a list; the result is not needed, since `cards`
    // already points at it.
    StoredFields::List(j, "movedCards");
    move.movedCards.emplace();
    StoredFields::ForEach(*cards, "movedCards", [&](const Json& card) { move.movedCards->push_back(card.get<MoveCardModel>()); });
  }
  move.moveSource = StoredFields::Enum(j, "moveSource", BoardChannel::MoveCardSource::DEALER, kMoveSources);
}

void to_json(Json& j, const MoveHistory& document) {
  Json modifiers = Json::array();
  for (ShuffleModifiers m : document.modifiers) modifiers.push_back(static_cast<std::int32_t>(m));
  Json payloads = Json::array();
  for (const auto& payload : document.movePayloadList) {
    // Null payloads are skipped, so the written array can be shorter than movePayloadList. Texts
    // given to DumpWithPayloadTexts must skip them too if both outputs are to match.
    if (payload) payloads.push_back(*payload);
  }
  j = Json::object();
  j["version"] = document.version;
  j["shuffleId"] = document.shuffleId;
  j["scenario"] = document.scenario;
  j["modifiers"] = std::move(modifiers);
  j["startingPlayerLevel"] = document.startingPlayerLevel;
  j["list"] = document.list;
  j["movePayloadList"] = std::move(payloads);
}

// The pointers must be non-null and their strings alive during the call. Each text is copied in
// unparsed, so a malformed one would spoil the whole document.
std::string DumpWithPayloadTexts(const MoveHistory& document, const std::vector<const std::string*>& payloadTexts) {
  // The members in the order to_json writes them; the payload list is spliced in last.
  Json modifiers = Json::array();
  for (ShuffleModifiers m : document.modifiers) modifiers.push_back(static_cast<std::int32_t>(m));
  // Only an estimate to spare reallocations: two texts of 50 bytes reserve 160 + 51 + 51 = 262,
  // the extra byte being for the comma. A longer result just makes the string grow.
  std::size_t size = 160;
  for (const std::string* text : payloadTexts) size += text->size() + 1;
  std::string out;
  out.reserve(size);
  out += "{\"version\":";
  out += std::to_string(document.version);
  out += ",\"shuffleId\":";
  out += std::to_string(document.shuffleId);
  out += ",\"scenario\":";
  // The scenario goes through Json to be quoted and escaped, which the plain integers around it do
  // not need.
  out += Json(document.scenario).dump();
  out += ",\"modifiers\":";
  out += modifiers.dump();
  out += ",\"startingPlayerLevel\":";
  out += std::to_string(document.startingPlayerLevel);
  out += ",\"list\":";
  out += Json(document.list).dump();
  out += ",\"movePayloadList\":[";
  for (std::size_t i = 0; i < payloadTexts.size(); ++i) {
    if (i != 0) out += ',';
    out += *payloadTexts[i];
  }
  out += "]}";
  return out;
}

// Members left out keep their new-document values (older writers stored fewer); a member of the
// wrong kind fails the load with its name, so a damaged file never reads as an empty round.
// The stored null is the document the store leaves when it has none.
void from_json(const Json& j, MoveHistory& document) {
  // Starting from a new document lets the loops below append without mixing in old entries, and
  // gives the fallback value for each absent member.
  document = MoveHistory();
  if (j.is_null()) return;
  if (!j.is_object()) throw Exception(std::string("The stored round is ") + j.type_name() + ", not an object");
  // The store writes null for no round, and every round it writes holds its members: an object
  // with none of them is no round of this game, and must not take the backup's place.
  static constexpr const char* kMembers[] = {"version", "shuffleId", "scenario", "modifiers",
                                             "startingPlayerLevel", "list", "movePayloadList"};
  // One known member is enough: an object holding only shuffleId loads with the other members at
  // their defaults, while an empty object throws.
  if (std::none_of(std::begin(kMembers), std::end(kMembers), [&j](const char* key) { return j.contains(key); })) {
    throw Exception("The stored round is an object with none of a round's members");
  }
  document.version = StoredFields::Int32(j, "version", document.version);
  document.shuffleId = StoredFields::Int32(j, "shuffleId", document.shuffleId);
  document.scenario = StoredFields::Text(j, "scenario", document.scenario);
  if (const Json* modifiers = StoredFields::List(j, "modifiers")) {
    StoredFields::ForEach(*modifiers, "modifiers", [&](const Json& m) {
      document.modifiers.push_back(StoredFields::EnumOf<ShuffleModifiers>(m, kModifiers));
    });
  }
  document.startingPlayerLevel = StoredFields::Int32(j, "startingPlayerLevel", document.startingPlayerLevel);
  if (const Json* list = StoredFields::List(j, "list")) {
    StoredFields::ForEach(*list, "list", [&](const Json& move) { document.list.push_back(move.get<MoveData>()); });
  }
  // An older round is read by turning each of its moves into a payload, and no payload goes
  // into or out of the moving pile: a move that names it makes the round damaged.
  if (document.version == 1 || document.version == 2) {
    // Checked here so that the load fails with the exact place: a moving destination in the third
    // move is reported as list[2].originalDestination.pileType. Version 3 rounds are not checked,
    // since Upgrade does not convert their list. An absent pile passes.
    for (std::size_t i = 0; i < document.list.size(); ++i) {
      const MoveData& move = document.list[i];
      for (const auto& [name, pile] : {std::pair{"originalSource", &move.originalSource},
                                       std::pair{"originalDestination", &move.originalDestination}}) {
        if (IsPile(*pile, MoveCardPileModel::CardPileType::Moving)) {
          throw DamagedFieldError("list[" + std::to_string(i) + "]." + name + ".pileType",
                                  "is the moving pile, which no move of a round can name");
        }
      }
    }
  }
  if (const Json* payloads = StoredFields::List(j, "movePayloadList")) {
    StoredFields::ForEach(*payloads, "movePayloadList", [&](const Json& stored) {
      auto payload = std::make_shared<MovePayload>();
      stored.get_to(*payload);
      document.movePayloadList.push_back(std::move(payload));
    });
  }
}

}  // namespace Quenfold::QFMoveHistory
