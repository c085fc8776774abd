/*
 * Holds what all kinds of card share: downcasts by exact class, the text forms of the face and the
 * interactable flag, and the trip between a live card and its stored string map. Going out, a
 * SerializedCard makes its source card fill a map, shares that map, and to_json writes it. Coming
 * in, from_json fills a map and DecodeAfterSerialization chooses the class from its "type" entry,
 * then lets the new card read its own fields. The base methods never write "type", so a card class
 * that is to be decoded has to add it.
 */
#include "board/cards/card.h"

#include <stdexcept>
#include <typeinfo>

#include "board/cards/light_card.h"
#include "board/cards/playing_card.h"
#include "board/cards/treasure_hunt_card.h"
#include "core/util/exceptions.h"
#include "core/util/stored_fields.h"

namespace Quenfold::BoardV2 {

namespace {

// The platform's boolean parser: "True" or "False" in any letter case.
bool TryParseBool(std::string_view text, bool& out) {
  // Folds only `a` to lower case, so `b` must already be lower case: "TRUE" equals "true", but
  // nothing would equal "True" passed as `b`.
  auto equalsNoCase = [](std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
      char c = a[i];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      if (c != b[i]) return false;
    }
    return true;
  };
  if (equalsNoCase(text, "true")) {
    out = true;
    return true;
  }
  if (equalsNoCase(text, "false")) {
    out = false;
    return true;
  }
  // `out` keeps its former value here, unlike TryParseFace, which overwrites its result on
  // failure.
  return false;
}

// The card's class is exactly C. The program is linked as one, so each class has one type_info:
// comparing addresses spares the name comparison a typeid comparison of two classes falls back to,
// which the board's card lookups paid on every card of another kind.
template <class C>
bool IsExactly(const Card& card) {
  return &typeid(card) == &typeid(C);
}

}  // namespace

Card::~Card() = default;

// The class decides, not cardType: a SerializedCard made from a playing card carries
// Type::PlayingCard and still gives null here, so the static_cast only runs on a real PlayingCard.
PlayingCard* Card::AsPlayingCard() {
  return IsExactly<PlayingCard>(*this) ? static_cast<PlayingCard*>(this) : nullptr;
}
const PlayingCard* Card::AsPlayingCard() const { return PlayingCard::Of(*this); }
LightCard* Card::AsLightCard() {
  return IsExactly<LightCard>(*this) ? static_cast<LightCard*>(this) : nullptr;
}
const LightCard* Card::AsLightCard() const {
  return IsExactly<LightCard>(*this) ? static_cast<const LightCard*>(this) : nullptr;
}
TreasureHuntCard* Card::AsTreasureHuntCard() {
  return IsExactly<TreasureHuntCard>(*this) ? static_cast<TreasureHuntCard*>(this) : nullptr;
}
const TreasureHuntCard* Card::AsTreasureHuntCard() const {
  return IsExactly<TreasureHuntCard>(*this) ? static_cast<const TreasureHuntCard*>(this) : nullptr;
}

std::string Card::ToStringAsPlayingCard() const {
  if (const PlayingCard* p = AsPlayingCard()) {
    return std::string(PlayingCard::ValueName(p->value)) + " : " + PlayingCard::SuitName(p->suit);
  }
  return ToString();
}

const char* Card::FaceName(Face face) { return face == Face::Up ? "Up" : "Down"; }

// Case matters: "Up" parses, "up" doesn't. A failed parse still writes Down into `face`.
bool Card::TryParseFace(std::string_view text, Face& face) {
  for (Face f : {Face::Up, Face::Down}) {
    if (text == FaceName(f)) {
      face = f;
      return true;
    }
  }
  face = Face::Down;
  return false;
}

Card::Face Card::ParseFace(std::string_view text) {
  // Needs no initial value, since TryParseFace writes it whether or not the text matches.
  Face face;
  if (!TryParseFace(text, face)) throw Exception("Unknown card face " + std::string(text) + "!");
  return face;
}

// Leaves cardType and myData alone: the kind is fixed at construction, and a copy must not take
// over the stored map of its source.
void Card::AssignCardFrom(const Card& other) {
  myBoard = other.myBoard;
  face = other.face;
  interactable = other.interactable;
}

void Card::BeginSerializedData() {
  // A new map each time, so a SerializedCard still holding the previous one keeps its contents
  // when the card is serialized again.
  myData = std::make_shared<CardSerializableData>();
  myData->Add("face", FaceName(face));
  myData->Add("interactable", interactable ? "True" : "False");
}

void Card::PrepareForSerialization() { BeginSerializedData(); }

// myData must be set before this runs. Overrides call it first and then read the entries of their
// own kind.
void Card::PrepareAfterSerialization() {
  const std::string& faceText = myData->Item("face");
  if (!TryParseFace(faceText, face)) throw Exception("Could not parse face " + faceText);
  const std::string& interactableText = myData->Item("interactable");
  if (!TryParseBool(interactableText, interactable)) {
    throw Exception("Could not parse interactable " + interactableText);
  }
}

// The kind given here is only a starting value. from_json doesn't change it, and decoding goes by
// the map's "type" entry instead.
Card::SerializedCard::SerializedCard() : Card(nullptr, Type::PlayingCard) {}

// The source can't be const, because serializing replaces its myData. Afterwards both cards point
// to the same map.
Card::SerializedCard::SerializedCard(Card& source) : Card(nullptr, source.cardType) {
  source.PrepareForSerialization();
  myData = source.myData;
}

// This and the next overrides exist because Card declares them pure or gives them a body that does
// nothing. A stored card has no parsed state to answer from, so they throw.
bool Card::SerializedCard::Matches(const Card*) const {
  throw Exception("Do not call Matches on SerializedCard!");
}
std::shared_ptr<Card> Card::SerializedCard::Clone() const {
  throw Exception("Do not call Clone on SerializedCard!");
}
bool Card::SerializedCard::IsValid() const { throw Exception("Do not call IsValid on SerializedCard!"); }
void Card::SerializedCard::CustomRelease() { throw NotImplementedException(); }
void Card::SerializedCard::AssignFrom(const Card&) {
  throw Exception("Do not call Clone on SerializedCard!");
}

std::string Card::SerializedCard::ToString() const {
  return myData ? "SerializedCard " + myData->ToString() : std::string("SerializedCard");
}

CardPtr Card::SerializedCard::DecodeAfterSerialization() const {
  if (!myData || !myData->ContainsKey("type")) throw Exception("Missing type from SerializedCard!");
  const std::string& type = myData->Item("type");
  CardPtr card;
  if (type == PlayingCard::kSerializedType) {
    card = std::make_shared<PlayingCard>(nullptr, PlayingCard::Suit::Club, PlayingCard::Value::Ace);
  } else if (type == LightCard::kSerializedType) {
    // The id 0 is a placeholder that PrepareAfterSerialization replaces with the stored "id".
    card = std::make_shared<LightCard>(nullptr, 0);
  } else if (type == TreasureHuntCard::kSerializedType) {
    card = std::make_shared<TreasureHuntCard>(nullptr, 0);
  } else {
    throw Exception("Unknown card type " + type);
  }
  // The map has to be attached first, because PrepareAfterSerialization reads from it. The decoded
  // card shares it with this object.
  card->myData = myData;
  card->PrepareAfterSerialization();
  return card;
}

void to_json(Json& j, const Card::SerializedCard& card) {
  j = Json::object();
  if (card.myData) {
    j["myData"] = *card.myData;
  } else {
    // Writes an empty map rather than leaving the key out, since from_json asks for "myData". Such
    // a card can't be decoded later: it has no "type".
    j["myData"] = Card::CardSerializableData();
  }
}

void from_json(const Json& j, Card::SerializedCard& card) {
  StoredFields::RequireObject(j);
  auto data = std::make_shared<Card::CardSerializableData>();
  StoredFields::Within("myData", [&] { StoredFields::StringMap(StoredFields::Required(j, "myData"), *data); });
  // Assigned only once the whole map has been read, so a throw above leaves the card with its
  // former map.
  card.myData = std::move(data);
}

}  // namespace Quenfold::BoardV2
