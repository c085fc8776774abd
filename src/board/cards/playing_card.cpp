/*
 * Gives a playing card its text forms and carries it through comparing, copying, saving and
 * loading. Everything rests on two name tables indexed by enum number: SuitName and ValueName read
 * them, the parsers search them through these two, and ToString uses names joined from them at
 * compile time. Saving writes the names as text, and loading parses them back and throws on a text
 * no table holds.
 */
#include "board/cards/playing_card.h"

#include <array>
#include <cstddef>
#include <iterator>
#include <string>

#include "core/util/exceptions.h"

namespace Quenfold::BoardV2 {

namespace {
// The order must follow the numbers of Suit, since the lookup is by index. These spellings also go
// into saved cards, so a changed name makes cards saved before it fail to load.
constexpr const char* kSuitNames[] = {"Spade", "Diamond", "Heart", "Club"};
constexpr const char* kValueNames[] = {"Ace",  "Two",  "Three", "Four", "Five",  "Six", "Seven",
                                       "Eight", "Nine", "Ten",   "Jack", "Queen", "King"};
}  // namespace

const std::array<PlayingCard::Suit, 4> PlayingCard::Suits = {Suit::Spade, Suit::Diamond, Suit::Heart,
                                                             Suit::Club};
const std::array<PlayingCard::Value, 13> PlayingCard::Values = {
    Value::Ace,   Value::Two,  Value::Three, Value::Four, Value::Five,  Value::Six, Value::Seven,
    Value::Eight, Value::Nine, Value::Ten,   Value::Jack, Value::Queen, Value::King};

PlayingCard::PlayingCard(SolitaireBoardModel* board, Suit suit, Value value)
    : Card(board, Type::PlayingCard), suit(suit), value(value) {}

// A null card or one of another kind matches nothing. The board is not compared, so equal cards of
// two boards match.
bool PlayingCard::Matches(const Card* card) const {
  const PlayingCard* other = card ? card->AsPlayingCard() : nullptr;
  return other && other->suit == suit && other->value == value;
}

std::shared_ptr<Card> PlayingCard::Clone() const { return CloneByAssigning(*this, myBoard, suit, value); }

void PlayingCard::AssignFrom(const Card& other) {
  // The cast is unchecked: the caller must pass a PlayingCard, as AssignOrClone does by comparing
  // the classes first.
  const auto& o = static_cast<const PlayingCard&>(other);
  AssignCardFrom(o);
  suit = o.suit;
  value = o.value;
}

void PlayingCard::PrepareForSerialization() {
  BeginSerializedData();
  myData->Add("type", std::string(kSerializedType));
  myData->Add("suit", SuitName(suit));
  myData->Add("value", ValueName(value));
}

void PlayingCard::PrepareAfterSerialization() {
  Card::PrepareAfterSerialization();
  const std::string& suitText = myData->Item("suit");
  // A failed parse has already written its fallback, Spade or Ace, into the card when the
  // exception leaves.
  if (!TryParseSuit(suitText, suit)) throw Exception("Could not parse Suit " + suitText + "!");
  const std::string& valueText = myData->Item("value");
  if (!TryParseValue(valueText, value)) throw Exception("Could not parse Value " + valueText + "!");
}

namespace {
// Every card's name, made once: views name the cards they show many times a move.
struct PlayingCardName {
  // The longest names, such as "DiamondThree", take 12 characters, so 16 hold them all.
  char text[16] = {};
  std::size_t size = 0;
};
// Suit 2 and value 11 give "Heart" and then "Queen", with size ending at 10.
constexpr auto kPlayingCardNames = [] {
  std::array<std::array<PlayingCardName, std::size(kValueNames)>, std::size(kSuitNames)> names{};
  for (std::size_t s = 0; s < names.size(); ++s) {
    for (std::size_t v = 0; v < names[s].size(); ++v) {
      PlayingCardName& name = names[s][v];
      for (const char* c = kSuitNames[s]; *c; ++c) name.text[name.size++] = *c;
      for (const char* c = kValueNames[v]; *c; ++c) name.text[name.size++] = *c;
    }
  }
  return names;
}();
}  // namespace

std::string PlayingCard::ToString() const {
  const PlayingCardName& name = kPlayingCardNames[static_cast<std::size_t>(suit)][static_cast<std::size_t>(value)];
  return std::string(name.text, name.size);
}

const char* PlayingCard::SuitName(Suit s) { return kSuitNames[static_cast<int>(s)]; }
const char* PlayingCard::ValueName(Value v) { return kValueNames[static_cast<int>(v)]; }

// The match is exact, case included. The output is written even on failure, so only the returned
// flag tells a real Spade from the fallback.
bool PlayingCard::TryParseSuit(std::string_view text, Suit& out) {
  for (Suit s : Suits) {
    if (text == SuitName(s)) {
      out = s;
      return true;
    }
  }
  out = Suit::Spade;
  return false;
}

PlayingCard::Suit PlayingCard::ParseSuit(std::string_view text) {
  // Needs no initial value, since TryParseSuit sets it on both paths.
  Suit s;
  if (!TryParseSuit(text, s)) throw Exception("Could not parse Suit " + std::string(text) + "!");
  return s;
}

bool PlayingCard::TryParseValue(std::string_view text, Value& out) {
  for (Value v : Values) {
    if (text == ValueName(v)) {
      out = v;
      return true;
    }
  }
  out = Value::Ace;
  return false;
}

PlayingCard::Value PlayingCard::ParseValue(std::string_view text) {
  Value v;
  if (!TryParseValue(text, v)) throw Exception("Could not parse Value " + std::string(text) + "!");
  return v;
}

}  // namespace Quenfold::BoardV2
