/*
 * Checks three kinds of cards, playing, light and treasure hunt, from matching and text to
 * storing, decoding and consumption. The cards are built with a null board, so what is tested here
 * comes from the card alone. A stored card goes from the card into a list of key and value pairs,
 * through JSON, and back by way of DecodeAfterSerialization. Consumption reaches managers through
 * process-wide state, the power manager's instance and the event bus, which outlives a test. The
 * tests that put a local recorder there therefore take it out again before the recorder is
 * destroyed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "basement/power/basement_power_manager.h"
#include "board/cards/light_card.h"
#include "board/cards/playing_card.h"
#include "board/cards/treasure_hunt_card.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/util/exceptions.h"
#include "events/dashboard_events_manager.h"
#include "events/the_treasure_hunt_event_manager.h"

namespace Quenfold::BoardV2 {
namespace {

using Suit = PlayingCard::Suit;
using Value = PlayingCard::Value;

// Playing cards match on suit and value, light cards on id. The second light card is marked
// consumed to show that this state plays no part in the match.
TEST(CardTest, MatchesByKindAndValueNotIdentity) {
  PlayingCard queen(nullptr, Suit::Heart, Value::Queen);
  PlayingCard otherQueen(nullptr, Suit::Heart, Value::Queen);
  PlayingCard king(nullptr, Suit::Heart, Value::King);
  LightCard light(nullptr, 7);
  LightCard sameLight(nullptr, 7);
  sameLight.consumed = true;
  LightCard otherLight(nullptr, 8);
  // Has the same id as the light card, so the mismatch in both directions shows that the kind is
  // compared as well as the number.
  TreasureHuntCard hunt(nullptr, 7);

  struct Case {
    const Card* a;
    const Card* b;
    bool matches;
  };
  const Case cases[] = {
      {&queen, &otherQueen, true}, {&queen, &king, false},      {&queen, nullptr, false},
      {&light, &sameLight, true},  {&light, &otherLight, false}, {&light, &hunt, false},
      {&hunt, &light, false},      {&queen, &light, false},
  };
  // The other card may be null, which is a plain mismatch; the message has to guard against it
  // too, since it is built when the check fails.
  for (const auto& c : cases) {
    EXPECT_EQ(c.a->Matches(c.b), c.matches) << c.a->ToString() << " / " << (c.b ? c.b->ToString() : "null");
  }
  // A clone is a separate object that still matches the card it came from.
  auto clone = queen.Clone();
  EXPECT_TRUE(queen.Matches(clone.get()));
  EXPECT_NE(clone.get(), &queen);
}

// Each typed view gives back the very same card when the kind fits and null when it does not, so
// callers test the pointer before using it.
TEST(CardTest, KindViewsAndValidity) {
  // A fresh master bus: an announcement kept from another test would name a manager long gone.
  EventBus::ResetForTests();
  PlayingCard ten(nullptr, Suit::Club, Value::Ten);
  LightCard light(nullptr, 1);
  TreasureHuntCard hunt(nullptr, 2);
  EXPECT_TRUE(ten.IsPlayingCard());
  EXPECT_EQ(light.AsPlayingCard(), nullptr);
  EXPECT_EQ(light.AsLightCard(), &light);
  EXPECT_EQ(hunt.AsTreasureHuntCard(), &hunt);
  EXPECT_EQ(hunt.AsLightCard(), nullptr);
  EXPECT_TRUE(ten.IsValid());
  // This card has never been given a type or value through InitCard, yet it is valid; being
  // consumed is what ends validity below.
  EXPECT_TRUE(light.IsValid());
  hunt.ConsumeCard();  // no treasure-hunt manager runs: only marked
  EXPECT_TRUE(hunt.consumed);
  EXPECT_FALSE(hunt.IsValid());
}

TEST(CardTest, TextForms) {
  PlayingCard ten(nullptr, Suit::Club, Value::Ten);
  // The two text forms put suit and value in opposite order, so they cannot stand in for each
  // other.
  EXPECT_EQ(ten.ToString(), "ClubTen");
  EXPECT_EQ(ten.ToStringAsPlayingCard(), "Ten : Club");
  LightCard light(nullptr, 4);
  // InitCard sets type, value and the initialized mark but leaves the id from the constructor,
  // hence 3 and 4 side by side in the text.
  light.InitCard(LightCard::LightType::Lamp, 3);
  EXPECT_EQ(light.ToString(), " LightCard: Lamp val: 3 id: 4 initialized  NOT consumed");
  // Before InitCard the value reads -1 and the type is Chest, so the type in this text says
  // nothing until the card is initialized.
  TreasureHuntCard hunt(nullptr, 9);
  EXPECT_EQ(hunt.ToString(), " TreasureHuntCard: Chest val: -1 id: 9 NOT initialized  NOT consumed");
  // A type outside the names is told as unknown, never read past them.
  for (int outside : {-1, 4, 1000}) {
    // Compares the characters; a plain equality check on C strings would compare their addresses.
    EXPECT_STREQ(LightCard::LightTypeName(static_cast<LightCard::LightType>(outside)), "Unknown") << outside;
  }
  // The negative number matters as much as the large ones: a check against the upper end alone
  // would let -1 through as an index.
  for (int outside : {-1, 2, 1000}) {
    EXPECT_STREQ(TreasureHuntCard::HuntCardTypeName(static_cast<TreasureHuntCard::HuntCardType>(outside)), "Unknown") << outside;
  }
}

TEST(CardTest, StoredQueenOfHeartsDecodesToTheSameCard) {
  PlayingCard queen(nullptr, Suit::Heart, Value::Queen);
  queen.face = Card::Face::Up;
  queen.interactable = false;
  // Face and interactable are set away from what the other cards here use, so a decoder that
  // ignored the stored entries would be noticed.
  Card::SerializedCard stored(queen);
  ASSERT_TRUE(stored.myData);
  // Both pointers are the same map: storing fills the map on the card and the stored form shares
  // it, without a copy.
  EXPECT_EQ(stored.myData, queen.myData);
  // The comparison includes the order of the entries, because the JSON text below depends on it.
  // Booleans are written as words with a capital letter.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"face", "Up"}, {"interactable", "False"}, {"type", "playing_card"}, {"suit", "Heart"}, {"value", "Queen"}};
  EXPECT_EQ(stored.myData->Entries(), expected);

  // Through the JSON form and back; the map keeps its lists, keys first.
  const Json json = stored;
  // Keys and values are two parallel lists, so an entry is found by position: the third key, type,
  // belongs to the third value, playing_card.
  EXPECT_EQ(json.dump(), R"({"myData":{"keys":["face","interactable","type","suit","value"],)"
                         R"("values":["Up","False","playing_card","Heart","Queen"]}})");
  Card::SerializedCard loaded;
  from_json(json, loaded);
  CardPtr decoded = loaded.DecodeAfterSerialization();
  // A plain pointer into the decoded card, valid only as long as decoded holds it.
  const PlayingCard* card = decoded->AsPlayingCard();
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->suit, Suit::Heart);
  EXPECT_EQ(card->value, Value::Queen);
  EXPECT_EQ(card->face, Card::Face::Up);
  EXPECT_FALSE(card->interactable);
  // No entry names a board, so a decoded card comes back without one.
  EXPECT_EQ(card->myBoard, nullptr);
}

// An event card's type, value and marks are not stored. The value 3 comes back as -1 and both
// marks are down, so a decoded card needs InitCard again before its value means anything.
TEST(CardTest, StoredEventCardKeepsOnlyItsId) {
  LightCard light(nullptr, 42);
  light.InitCard(LightCard::LightType::Lamp, 3);
  light.consumed = true;
  CardPtr decoded = Card::SerializedCard(light).DecodeAfterSerialization();
  const LightCard* card = decoded->AsLightCard();
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->id, 42);
  EXPECT_EQ(card->value, -1);
  EXPECT_FALSE(card->initialized);
  EXPECT_FALSE(card->consumed);

  TreasureHuntCard hunt(nullptr, 5);
  EXPECT_EQ(Card::SerializedCard(hunt).DecodeAfterSerialization()->AsTreasureHuntCard()->id, 5);
}

// The cases follow the order of decoding: type first, then face and interactable, then what the
// kind itself needs. Each map is wrong at one step and may lack later keys, since decoding stops
// at the first problem. Face must be spelled exactly, while interactable is accepted as True, TRUE
// and true.
TEST(CardTest, BadStoredCardsFailWithTheirMessages) {
  struct Case {
    std::vector<std::pair<std::string, std::string>> map;
    std::string message;
  };
  const Case cases[] = {
      {{{"face", "Up"}}, "Missing type from SerializedCard!"},
      {{{"type", "joker"}}, "Unknown card type joker"},
      {{{"type", "playing_card"}, {"face", "up"}, {"interactable", "True"}}, "Could not parse face up"},
      {{{"type", "playing_card"}, {"face", "Up"}, {"interactable", "yes"}}, "Could not parse interactable yes"},
      {{{"type", "playing_card"}, {"face", "Down"}, {"interactable", "TRUE"}, {"suit", "Hearts"}, {"value", "Ace"}},
       "Could not parse Suit Hearts!"},
      {{{"type", "playing_card"}, {"face", "Down"}, {"interactable", "true"}, {"suit", "Heart"}, {"value", "1"}},
       "Could not parse Value 1!"},
      {{{"type", "light_card"}, {"face", "Down"}, {"interactable", "False"}, {"id", "x7"}}, "Could not parse id x7!"},
  };
  for (const auto& c : cases) {
    Card::SerializedCard stored;
    stored.myData = std::make_shared<Card::CardSerializableData>();
    for (const auto& [k, v] : c.map) stored.myData->Add(k, v);
    try {
      stored.DecodeAfterSerialization();
      // Reached only when decoding succeeds; without it a bad card that decodes would pass the
      // test in silence.
      ADD_FAILURE() << "no error for " << c.message;
    } catch (const Exception& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
  // A map without a key the kind needs fails the lookup.
  Card::SerializedCard noValue;
  noValue.myData = std::make_shared<Card::CardSerializableData>();
  noValue.myData->Add("type", "playing_card");
  noValue.myData->Add("face", "Down");
  noValue.myData->Add("interactable", "True");
  noValue.myData->Add("suit", "Club");
  // A missing type has a message of its own, but a missing value surfaces as the lookup's own
  // exception, which callers have to expect as well.
  EXPECT_THROW(noValue.DecodeAfterSerialization(), KeyNotFoundException);
}

// The stored form offers the card operations but only carries data: it has to be decoded before it
// can be matched, cloned or checked.
TEST(CardTest, SerializedCardRefusesCardOperations) {
  PlayingCard ace(nullptr, Suit::Spade, Value::Ace);
  Card::SerializedCard stored(ace);
  EXPECT_THROW(stored.Matches(&ace), Exception);
  EXPECT_THROW(stored.Clone(), Exception);
  EXPECT_THROW(stored.IsValid(), Exception);
  EXPECT_THROW(stored.CustomRelease(), NotImplementedException);
}

TEST(CardTest, NameLookupsAreExactAndFallBackToTheFirstValue) {
  Card::Face face = Card::Face::Up;
  EXPECT_TRUE(Card::TryParseFace("Up", face));
  EXPECT_EQ(face, Card::Face::Up);
  // The variable still holds Up from the call before, so reading Down afterwards proves that a
  // failed parse overwrites it. A caller cannot preload a default and count on keeping it.
  EXPECT_FALSE(Card::TryParseFace("UP", face));
  EXPECT_EQ(face, Card::Face::Down);
  EXPECT_THROW(Card::ParseFace("up"), Exception);

  // Starts away from the fallback for the same reason; a failed suit parse leaves Spade and a
  // failed value parse leaves Ace.
  Suit suit = Suit::Club;
  EXPECT_FALSE(PlayingCard::TryParseSuit("club", suit));
  EXPECT_EQ(suit, Suit::Spade);
  EXPECT_EQ(PlayingCard::ParseSuit("Diamond"), Suit::Diamond);
  Value value = Value::King;
  // Values are stored by name, so digits are refused even where a card has a number.
  EXPECT_FALSE(PlayingCard::TryParseValue("10", value));
  EXPECT_EQ(value, Value::Ace);
  EXPECT_EQ(PlayingCard::ParseValue("Jack"), Value::Jack);
  EXPECT_EQ(LightCard::ParseLightType("Generator"), LightCard::LightType::Generator);
  EXPECT_THROW(LightCard::ParseLightType("Torch"), Exception);
  EXPECT_EQ(TreasureHuntCard::ParseHuntCardType("Key"), TreasureHuntCard::HuntCardType::Key);
  // Spaces around the number are accepted, but the text must be a whole number, as the next line
  // shows.
  EXPECT_EQ(LightCard::ParseLightValue(" 12 "), 12);
  EXPECT_THROW(TreasureHuntCard::ParseHuntValue("1.5"), Exception);
}

// Notes the id of each card handed over, so the test can tell both that the call came and which
// card it was for.
class RecordingPowerManager : public BasementPowerManager {
 public:
  void ConsumeLightCard(LightCard& card) override { consumed.push_back(card.id); }
  std::vector<int> consumed;
};

TEST(CardTest, LightCardConsumptionNeedsThePowerManager) {
  LightCard light(nullptr, 3);
  BasementPowerManager::SetInstance(nullptr);
  // With no manager the call throws before the card is marked, so a failed consumption leaves the
  // card usable.
  EXPECT_THROW(light.ConsumeCard(), Exception);
  EXPECT_FALSE(light.consumed);

  RecordingPowerManager power;
  BasementPowerManager::SetInstance(&power);
  light.ConsumeCard();
  // The instance is a plain pointer to a local object, so it is taken out before that object goes
  // out of scope.
  BasementPowerManager::SetInstance(nullptr);
  EXPECT_EQ(power.consumed, std::vector<int>{3});
  EXPECT_TRUE(light.consumed);
  EXPECT_FALSE(light.IsValid());
}

class RecordingHuntManager : public TheTreasureHuntEventManager {
 public:
  void ConsumeTreasureHuntCard(TreasureHuntCard& card) override { consumed.push_back(card.id); }
  std::vector<int> consumed;
};

class RecordingEventsManager : public DashboardEventsManager {
 public:
  // Answers to one bundle name and gives null for others, so the card finds its manager only if it
  // asks with exactly this name.
  IDashboardEventInternalManager* GetEventInternalManager(std::string_view bundle) override {
    return bundle == "the_treasure_hunt" ? &hunt : nullptr;
  }
  // Handed out by address, so it lives exactly as long as the events manager around it.
  RecordingHuntManager hunt;
};

TEST(CardTest, TreasureHuntCardGoesToTheAnnouncedEventManager) {
  EventBus::ResetForTests();
  RecordingEventsManager events;
  // The announcement goes out before the card exists. The card still finds the manager because the
  // sticky channel keeps the last announcement for those who ask later.
  EventBus::Instance().Publish(
      std::make_shared<StickyChannel::ProviderRequestAsync<DashboardEventsManager>>(&events));
  TreasureHuntCard hunt(nullptr, 11);
  EXPECT_EQ(hunt.GetTreasureHuntManager(), &events.hunt);
  hunt.ConsumeCard();
  EXPECT_EQ(events.hunt.consumed, std::vector<int>{11});
  EXPECT_TRUE(hunt.consumed);
  // The card does not stay subscribed.
  EXPECT_EQ(EventBus::Instance().GetNumberOfListeners<StickyChannel::ProviderRequestAsync<DashboardEventsManager>>(),
            0);
  // The kept announcement points at the local events manager, so it must be dropped before the
  // test returns.
  EventBus::ResetForTests();
}

}  // namespace
}  // namespace Quenfold::BoardV2
