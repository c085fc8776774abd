/*
 * Implements the operations on one stack of cards and the stored description of a pile. Lookups go
 * through FindCardIndex, which compares cards by what they are, while RemoveCard compares
 * pointers; a decoded card must therefore be exchanged for the pile's own through GetCard before
 * it can be removed. A stored pile holds its type and, for some kinds, a suit or an index, but no
 * cards. DecodeAfterSerialization thus returns an empty pile that only names which one is meant.
 */
#include "board/cards/pile.h"

#include <algorithm>

#include "board/cards/decimal_text.h"
#include "board/cards/playing_card.h"
#include "core/util/exceptions.h"
#include "core/util/logger.h"
#include "core/util/stored_fields.h"

namespace Quenfold::BoardV2 {

namespace {

// TypeName indexes this by the enum's number without a bound check, so the order must follow Type
// and a new type needs its name here.
constexpr const char* kTypeNames[] = {"Tableau", "Foundation", "DeckDiscard", "DeckDraw",
                                      "Initial", "LightDeck",  "TreasureHuntDeck"};

std::string CardText(const Card* card) { return card ? card->ToString() : std::string("null"); }

// The key also serves as the field name in the error text, as in "Could not parse index x!".
int ReadDecimal(const Pile::PileSerializableData& data, const std::string& key) {
  return ParseDecimal(data.Item(key), key);
}

}  // namespace

const std::array<Pile::Type, 7> Pile::Types = {Type::Tableau, Type::Foundation, Type::DeckDiscard, Type::DeckDraw,
                                               Type::Initial, Type::LightDeck,  Type::TreasureHuntDeck};

const char* Pile::TypeName(Type type) { return kTypeNames[static_cast<int>(type)]; }

Pile::~Pile() = default;

// Every entry is dereferenced without a check, here and in the other walks, so a pile must never
// hold a null card.
int Pile::ValidCount() const {
  return static_cast<int>(std::count_if(cards.begin(), cards.end(), [](const CardPtr& c) { return c->IsValid(); }));
}

int Pile::FaceDownCount() const {
  return static_cast<int>(
      std::count_if(cards.begin(), cards.end(), [](const CardPtr& c) { return c->face == Card::Face::Down; }));
}

int Pile::ValidFaceDownCount() const {
  return static_cast<int>(std::count_if(cards.begin(), cards.end(), [](const CardPtr& c) {
    return c->face == Card::Face::Down && c->IsValid();
  }));
}

int Pile::FindCardIndex(const Card* card) const {
  // Board lookups walk whole piles: a playing card of the pile is matched here as its own Matches
  // does (the class is final), without a virtual call that casts the wanted card again each time.
  // The wanted suit and value, and the pile's bounds, are read once: the virtual Matches of
  // another kind of card would otherwise have them loaded again for every card.
  const PlayingCard* wanted = card ? PlayingCard::Of(*card) : nullptr;
  // The Spade and Ace fallbacks are never compared: the loop tests `wanted` before it looks at
  // suit or value.
  const PlayingCard::Suit suit = wanted ? wanted->suit : PlayingCard::Suit::Spade;
  const PlayingCard::Value value = wanted ? wanted->value : PlayingCard::Value::Ace;
  const auto first = cards.begin();
  const auto last = cards.end();
  for (auto at = first; at != last; ++at) {
    const Card& c = **at;
    if (const PlayingCard* playing = PlayingCard::Of(c)) {
      // When the wanted card is null or of another kind, playing cards are passed over without a
      // call to Matches. With several equal cards the lowest index wins.
      if (wanted && playing->suit == suit && playing->value == value) return static_cast<int>(at - first);
    } else if (c.Matches(card)) {
      return static_cast<int>(at - first);
    }
  }
  return -1;
}

int Pile::GetCardIndex(const Card* card) const {
  int index = FindCardIndex(card);
  if (index == -1) Logger::Info("Could not find " + CardText(card) + " in " + ToString());
  return index;
}

CardPtr Pile::GetCard(const Card* card) const {
  int index = GetCardIndex(card);
  return index == -1 ? nullptr : cards[static_cast<std::size_t>(index)];
}

// Searches from index 0, so of several cards with this face the lowest in the stack is returned.
CardPtr Pile::GetFirstCard(Card::Face face) const {
  for (const CardPtr& c : cards) {
    if (c->face == face) return c;
  }
  return nullptr;
}

CardPtr Pile::GetCardAbove(const Card* card) const {
  int index = FindCardIndex(card);
  // "Above" means towards index 0: in a pile A, B, C the card above B is A. The test covers both a
  // miss (-1) and the lowest card (0), which has none above it.
  return index > 0 ? cards[static_cast<std::size_t>(index - 1)] : nullptr;
}

CardPtr Pile::GetCardBelow(const Card* card) const {
  int index = FindCardIndex(card);
  // The top card has nothing below it: in a pile of three its index is 2, and 2 + 1 reaches
  // Count().
  if (index == -1 || index + 1 >= Count()) return nullptr;
  return cards[static_cast<std::size_t>(index + 1)];
}

void Pile::GetCardsBelow(const Card* card, bool inclusive, CardList& out) const {
  // Cleared before the search, so a miss leaves the list empty instead of holding the result of an
  // earlier call.
  out.clear();
  int index = FindCardIndex(card);
  if (index == -1) return;
  // In a pile of five with the card at index 2, inclusive copies indices 2 to 4 and exclusive 3
  // and 4. For the top card asked exclusively this equals end(), and nothing is copied.
  auto first = cards.begin() + index + (inclusive ? 0 : 1);
  out.insert(out.end(), first, cards.end());
}

CardList Pile::GetCardsBelow(const Card* card, bool inclusive) const {
  CardList out;
  GetCardsBelow(card, inclusive, out);
  return out;
}

CardList Pile::GetCards(Card::Face face) const {
  CardList out;
  for (const CardPtr& c : cards) {
    if (c->face == face) out.push_back(c);
  }
  return out;
}

CardList Pile::GetCards(Card::Face face, Card::Type cardType) const {
  CardList out;
  for (const CardPtr& c : cards) {
    if (c->face == face && c->cardType == cardType) out.push_back(c);
  }
  return out;
}

CardList Pile::GetCards(Card::Type cardType) const {
  CardList out;
  for (const CardPtr& c : cards) {
    if (c->cardType == cardType) out.push_back(c);
  }
  return out;
}

// `index` may run from 0 to Count(), where Count() puts the card on top. The layout flags are not
// set here; MarkDirty does that separately.
void Pile::AddCardAtIndex(CardPtr card, int index) {
  cards.insert(cards.begin() + index, std::move(card));
}

// The list keeps its order: X, Y inserted at 1 into A, B gives A, X, Y, B.
void Pile::AddCardsAtIndex(const CardList& list, int index) {
  cards.insert(cards.begin() + index, list.begin(), list.end());
}

void Pile::RemoveCard(const Card* card) {
  // Compares pointers, so a clone that Matches would accept is not found here and the pile stays
  // as it was.
  auto it = std::find_if(cards.begin(), cards.end(), [card](const CardPtr& c) { return c.get() == card; });
  if (it == cards.end()) {
    Logger::Error("Could not remove " + CardText(card) + " from " + ToString());
    return;
  }
  cards.erase(it);
}

void Pile::RemoveCards(const CardList& list) {
  // Each card is looked up afresh, so the list needs no order and need not be contiguous in the
  // pile. A card that isn't found doesn't stop the rest from being removed.
  for (const CardPtr& c : list) RemoveCard(c.get());
}

void Pile::RemoveCardAtIndex(int index) { cards.erase(cards.begin() + index); }

// Removes `count` cards from `index` towards the top: 2 and 3 remove indices 2, 3 and 4. The
// caller must keep index + count within Count().
void Pile::RemoveCardsAtIndex(int index, int count) {
  cards.erase(cards.begin() + index, cards.begin() + index + count);
}

std::string Pile::GetLogCards() const {
  std::string text = std::string("Pile ") + TypeName(type);
  for (const CardPtr& c : cards) {
    text += c->ToString();
    text += ' ';
  }
  return text;
}

void Pile::LogCards() const { Logger::Info(GetLogCards()); }

// Starts a fresh map with the type as a number, not a name, so renumbering Type would change the
// meaning of stored piles. Kinds with more state add their entries afterwards.
void Pile::BeginSerializedData() {
  myData = std::make_shared<PileSerializableData>();
  myData->Add("type", std::to_string(static_cast<int>(type)));
}

void Pile::PrepareForSerialization() { BeginSerializedData(); }

void Pile::PrepareAfterSerialization() {
  // Without a map or a "type" entry the pile keeps the type its constructor gave it.
  if (myData && myData->ContainsKey("type")) type = static_cast<Type>(ReadDecimal(*myData, "type"));
}

std::string Pile::Foundation::ToString() const { return std::string("Foundation ") + PlayingCard::SuitName(suit); }

void Pile::Foundation::PrepareForSerialization() {
  BeginSerializedData();
  myData->Add("suit", std::to_string(static_cast<int>(suit)));
}

// Unlike the base step, this needs a map: myData is dereferenced unchecked for the suit.
void Pile::Foundation::PrepareAfterSerialization() {
  Pile::PrepareAfterSerialization();
  int s = ReadDecimal(*myData, "suit");
  // Checked before the cast, so a number outside 0 to 3 raises an exception instead of becoming a
  // Suit value without a name.
  if (s < 0 || s > 3) throw Exception("Could not parse suit " + std::to_string(s) + "!");
  suit = static_cast<PlayingCard::Suit>(s);
}

void Pile::Tableau::PrepareForSerialization() {
  BeginSerializedData();
  myData->Add("index", std::to_string(index));
}

// Takes whatever number is stored; whether a tableau with that index exists is not checked here.
void Pile::Tableau::PrepareAfterSerialization() {
  Pile::PrepareAfterSerialization();
  index = ReadDecimal(*myData, "index");
}

// The source writes its description into its own myData, and this object then shares that map
// instead of copying it.
Pile::SerializedPile::SerializedPile(Pile& source) : Pile(source.type) {
  source.PrepareForSerialization();
  myData = source.myData;
}

PilePtr Pile::SerializedPile::DecodeAfterSerialization() const {
  if (!myData || !myData->ContainsKey("type")) return nullptr;
  // Read from the map and not from this object's `type`, which from_json leaves as the constructor
  // set it.
  int typeNumber = ReadDecimal(*myData, "type");
  PilePtr pile;
  switch (typeNumber) {
    // The -1 here and the Club below are placeholders; PrepareAfterSerialization replaces them
    // with the stored index and suit.
    case static_cast<int>(Type::Tableau): pile = std::make_shared<Tableau>(-1); break;
    case static_cast<int>(Type::Foundation): pile = std::make_shared<Foundation>(PlayingCard::Suit::Club); break;
    case static_cast<int>(Type::DeckDiscard): pile = std::make_shared<DeckDiscard>(); break;
    case static_cast<int>(Type::DeckDraw): pile = std::make_shared<DeckDraw>(); break;
    case static_cast<int>(Type::Initial): pile = std::make_shared<InitialPile>(); break;
    case static_cast<int>(Type::LightDeck): pile = std::make_shared<LightDeck>(); break;
    case static_cast<int>(Type::TreasureHuntDeck): pile = std::make_shared<TreasureHuntDeck>(); break;
    default: throw Exception("Unknown pile type " + std::to_string(typeNumber));
  }
  // Must come before PrepareAfterSerialization, which reads its fields from this map.
  pile->myData = myData;
  pile->PrepareAfterSerialization();
  return pile;
}

void to_json(Json& j, const Pile::SerializedPile& pile) {
  j = Json::object();
  if (pile.myData) {
    j["myData"] = *pile.myData;
  } else {
    // Keeps the "myData" key present for from_json. Read back, the empty map decodes to no pile
    // instead of raising an error.
    j["myData"] = Pile::PileSerializableData();
  }
}

void from_json(const Json& j, Pile::SerializedPile& pile) {
  StoredFields::RequireObject(j);
  auto data = std::make_shared<Pile::PileSerializableData>();
  StoredFields::Within("myData", [&] { StoredFields::StringMap(StoredFields::Required(j, "myData"), *data); });
  // Comes last, so a failed read leaves the pile's former map in place.
  pile.myData = std::move(data);
}

}  // namespace Quenfold::BoardV2
