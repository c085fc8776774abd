/*
 * Checks move payloads, the objects that describe one move: how they are pooled and released,
 * built, reversed, stored as JSON and copied for the history, and how they notify listeners. A
 * pooled payload goes from free to in use and, after a release, back to free a frame later, so
 * many tests step the engine between releasing and checking. Payloads made outside the pool have
 * the status Unassigned and are left alone by a release. The fixture drops the pools before each
 * test, so counts of free payloads start from the same point.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/board_fixture.h"
#include "board/cards/light_card.h"
#include "board/cards/treasure_hunt_card.h"

namespace Quenfold::BoardTest {
namespace {

using Type = MovePayload::Type;
using Source = MovePayload::Source;
using Status = MovePayload::Status;

// A pooled class of its own, so the tests see its pool from the first fill.
class SmallPoolPayload : public MovePayload {
 public:
  // Small enough for a test to empty the pool by hand; the pool takes the number from the payload
  // class.
  static constexpr int kPoolSize = 5;
};

class MovePayloadTest : public EngineTest {
 protected:
  // Each test starts with no pool, as the first board of a process does.
  MovePayloadTest() { MovePayload::ObjectPool::ResetForTests(); }

  // Shares its name with the card class. A name before a double colon is looked up as a type or
  // namespace only, so Card::Face in the tests still means the class.
  CardPtr Card(PlayingCard::Suit s, PlayingCard::Value v) { return std::make_shared<PlayingCard>(nullptr, s, v); }
};

TEST_F(MovePayloadTest, FirstGetFillsThePoolAndAnEmptyPoolHandsOutUnpooledPayloads) {
  using Pool = MovePayload::ObjectPool;
  EXPECT_FALSE(Pool::IsFilled<SmallPoolPayload>());
  // The id counter is static and runs on across tests, so only its growth can be checked.
  const std::int32_t idBefore = MovePayload::currentInstanceId;
  std::vector<SmallPoolPayload*> taken;
  taken.push_back(Pool::Get<SmallPoolPayload>());
  // The first Get builds the whole pool at once: five payloads take five ids, one is handed out
  // and four stay free.
  EXPECT_EQ(MovePayload::currentInstanceId - idBefore, SmallPoolPayload::kPoolSize);
  EXPECT_EQ(Pool::FreeCount<SmallPoolPayload>(), 4);
  EXPECT_EQ(taken[0]->status, Status::InUse);
  // Starts at one because the first payload is already taken; the four taken here leave the pool
  // empty without an error yet.
  for (int i = 1; i < SmallPoolPayload::kPoolSize; ++i) taken.push_back(Pool::Get<SmallPoolPayload>());
  EXPECT_FALSE(logs.Contains("pool is empty"));

  // The sixth request still gets a usable payload, but the error is logged and the payload does
  // not belong to the pool.
  SmallPoolPayload* extra = Pool::Get<SmallPoolPayload>();
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, "MovePayload(SmallPoolPayload) pool is empty. Increase pool size!"));
  EXPECT_EQ(extra->status, Status::Unassigned);
  // Released like the others on purpose: the pool must end with five free payloads, not six.
  extra->Release();
  for (auto* p : taken) p->Release();
  // Releases take effect on a later frame, so the counts are read after a step.
  Step();
  EXPECT_EQ(Pool::FreeCount<SmallPoolPayload>(), SmallPoolPayload::kPoolSize);
  EXPECT_EQ(Pool::ActiveCount<SmallPoolPayload>(), 0);
  // The payloads wait in order of release: the one taken first comes back first.
  EXPECT_EQ(Pool::Get<SmallPoolPayload>(), taken[0]);
  taken[0]->ReleaseNow();
}

TEST_F(MovePayloadTest, ReleaseWaitsAFrameAndKeepsTypeAndSource) {
  CardPtr card = Card(PlayingCard::Suit::Club, PlayingCard::Value::Five);
  MovePayload* p = MovePayload::Magnet(card);
  p->isValid = false;
  p->rejectedBy = "BoardController,";
  p->sourceCardIndex = 3;
  int calls = 0;
  p->validCallback.Add(this, [&](MovePayload&) { ++calls; });
  // A release only schedules the return. Until the next frame the cards, listeners and status stay
  // as they are, so code that still handles the move in this frame can read them.
  p->Release();
  EXPECT_EQ(p->status, Status::InUse);
  EXPECT_EQ(p->cards, CardList{card});
  EXPECT_EQ(p->validCallback.Count(), 1);

  Step();
  // On its return the payload is wiped: cards and listeners go, the refusal is cleared and the
  // index is back at -1, so the next user does not inherit them.
  EXPECT_EQ(p->status, Status::Free);
  EXPECT_TRUE(p->cards.empty());
  EXPECT_EQ(p->validCallback.Count(), 0);
  EXPECT_TRUE(p->isValid);
  EXPECT_EQ(p->rejectedBy, "");
  EXPECT_EQ(p->sourceCardIndex, -1);
  // Kind and source are not wiped. A free payload still shows those of its last use, so only the
  // status tells whether it is in use.
  EXPECT_EQ(p->moveCardType, Type::CardTap);
  EXPECT_EQ(p->moveCardSource, Source::Magnet);
  // A second release of a free payload does not return it twice.
  const int free = MovePayload::ObjectPool::FreeCount<MovePayload>();
  p->ReleaseNow();
  EXPECT_EQ(MovePayload::ObjectPool::FreeCount<MovePayload>(), free);
}

// Two releases are asked for one use: the scheduled one is still pending when the payload is
// returned by hand and handed out again. When it comes due it must recognise that the use it was
// meant for is over, or it would wipe the payload under its new user.
TEST_F(MovePayloadTest, AReleaseMeantForAnEarlierUseLeavesTheNextUserAlone) {
  MovePayload* p = MovePayload::CardTap(Card(PlayingCard::Suit::Heart, PlayingCard::Value::Ace));
  p->Release();
  p->ReleaseNow();  // returned early, by hand
  // Take every free payload until this one comes round again.
  std::vector<MovePayload*> others;
  // An empty pool keeps handing out new payloads, so the loop below ends only because p is among
  // the free ones.
  MovePayload* again = nullptr;
  while ((again = MovePayload::ObjectPool::Get<MovePayload>()) != p) others.push_back(again);
  Step();  // the first release comes due now
  EXPECT_EQ(p->status, Status::InUse);
  p->ReleaseNow();
  for (auto* o : others) o->ReleaseNow();
}

TEST_F(MovePayloadTest, UnpooledPayloadsAreNeverReturned) {
  MovePayload* magic = MovePayload::Magic();
  EXPECT_EQ(magic->moveCardType, Type::Magic);
  EXPECT_EQ(magic->moveCardSource, Source::PlayerInput);
  EXPECT_EQ(magic->status, Status::Unassigned);
  const int free = MovePayload::ObjectPool::FreeCount<MovePayload>();
  // Asks for a release once processing ends. The flag is taken back, but an unpooled payload is
  // neither wiped nor added to the free ones, so its index stays 4.
  magic->releaseAfterProcessing = true;
  magic->sourceCardIndex = 4;
  magic->FinishedProcessing();
  EXPECT_FALSE(magic->releaseAfterProcessing);
  EXPECT_EQ(magic->sourceCardIndex, 4);
  EXPECT_EQ(MovePayload::ObjectPool::FreeCount<MovePayload>(), free);
  EXPECT_EQ(MovePayload::FreeMagic()->moveCardType, Type::FreeMagic);
  EXPECT_EQ(MovePayload::BatteryRefill()->moveCardType, Type::BatteryRefill);
}

// Undoing a move swaps the piles and their indices and turns the kind into the one that leads
// back. Turning up and down swap, magic moves become plain pile moves, and a drag goes back as a
// tap. The source is kept.
TEST_F(MovePayloadTest, ReverseSwapsPilesAndIndicesAndMapsTheType) {
  const CardList cards = {Card(PlayingCard::Suit::Club, PlayingCard::Value::Ace),
                          Card(PlayingCard::Suit::Club, PlayingCard::Value::Two),
                          Card(PlayingCard::Suit::Club, PlayingCard::Value::Three)};
  PilePtr a = std::make_shared<Pile::DeckDiscard>();
  PilePtr b = std::make_shared<Pile::DeckDraw>();
  struct Case {
    Type type;
    Type reversed;
  };
  const Case cases[] = {{Type::Magic, Type::PileToPile},  {Type::FreeMagic, Type::PileToPile},
                        {Type::FaceUp, Type::FaceDown},   {Type::FaceDown, Type::FaceUp},
                        {Type::DragEnd, Type::CardTap},   {Type::CardTap, Type::CardTap},
                        {Type::DrawDeckReset, Type::DrawDeckReset}};
  for (const auto& c : cases) {
    MovePayload original;
    original.moveCardType = c.type;
    original.moveCardSource = Source::PlayerInput;
    original.cards = cards;
    original.source = a;
    original.destination = b;
    original.sourceCardIndex = 0;
    // Both piles are empty, so no card stands at 7: the numbers are swapped as they are, 0 and 7
    // becoming 7 and 0, without a look into the piles.
    original.destinationCardIndex = 7;
    MovePayload* r = MovePayload::Reverse(original);
    EXPECT_EQ(r->moveCardType, c.reversed);
    EXPECT_EQ(r->moveCardSource, Source::PlayerInput);
    EXPECT_EQ(r->source, b);
    EXPECT_EQ(r->destination, a);
    EXPECT_EQ(r->sourceCardIndex, 7);
    EXPECT_EQ(r->destinationCardIndex, 0);
    // Only the deck reset turns the order of the cards, so Ace, Two, Three comes back as Three,
    // Two, Ace; the other kinds keep a run as it lay.
    EXPECT_EQ(Names(r->cards), c.type == Type::DrawDeckReset
                                   ? (std::vector<std::string>{"ClubThree", "ClubTwo", "ClubAce"})
                                   : Names(cards));
    r->ReleaseNow();
  }
}

TEST_F(MovePayloadTest, FactoriesFillTheirFields) {
  auto initial = std::make_shared<Pile::InitialPile>();
  auto tableau = std::make_shared<Pile::Tableau>(3);
  const CardList cards = {Card(PlayingCard::Suit::Spade, PlayingCard::Value::Four),
                          Card(PlayingCard::Suit::Spade, PlayingCard::Value::Five)};
  // This card lies below the dealt ones, so the first dealt card has index 1 in the source instead
  // of 0.
  initial->AddCard(Card(PlayingCard::Suit::Heart, PlayingCard::Value::Two));
  initial->AddCards(cards);
  tableau->AddCard(Card(PlayingCard::Suit::Heart, PlayingCard::Value::King));
  MovePayload* deal = MovePayload::CardDeal(cards, initial, tableau);
  EXPECT_EQ(deal->moveCardType, Type::PileToPile);
  EXPECT_EQ(deal->moveCardSource, Source::Dealer);
  EXPECT_EQ(deal->sourceCardIndex, 1);
  // One card is already in the tableau pile, so the first dealt card will land at index 1.
  EXPECT_EQ(deal->destinationCardIndex, 1);
  deal->ReleaseNow();

  MovePayload* up = MovePayload::TurnFaceUp(cards[0], tableau);
  EXPECT_EQ(up->moveCardType, Type::FaceUp);
  EXPECT_EQ(up->moveCardSource, Source::Controller);
  // Turning a card does not move it, so source and destination are the same pile.
  EXPECT_EQ(up->source, tableau);
  EXPECT_EQ(up->destination, tableau);
  up->ReleaseNow();
  MovePayload* grow = MovePayload::EventCardGrowUpAndMove(cards[0], tableau, initial, Type::LightCardGrow);
  EXPECT_EQ(grow->moveCardSource, Source::PlayerInput);
  // The growing card is not in the tableau pile given as its source, and the index stays at the -1
  // that a fresh payload has.
  EXPECT_EQ(grow->sourceCardIndex, -1);
  grow->ReleaseNow();
  MovePayload* reset = MovePayload::ResetDrawDeck();
  EXPECT_TRUE(reset->cards.empty());
  reset->ReleaseNow();
}

TEST_F(MovePayloadTest, ToStringOfARefusedTapNamesTheRefusers) {
  MovePayload* tap = MovePayload::CardTap(Card(PlayingCard::Suit::Heart, PlayingCard::Value::Queen));
  tap->source = std::make_shared<Pile::Tableau>(4);
  // A missing destination is written as null, and a valid payload has no part about refusals at
  // all.
  EXPECT_EQ(tap->ToString(), "MovePayload CardTap PlayerInput FirstCard:HeartQueen Source:Tableau 4 Destination:null isValid:True");
  tap->isValid = false;
  // Each refuser is written with a comma after it, so the text ends in a comma too.
  tap->rejectedBy = "BoardController,BoardAnimator,";
  EXPECT_EQ(tap->ToString(),
            "MovePayload CardTap PlayerInput FirstCard:HeartQueen Source:Tableau 4 Destination:null isValid:False "
            "rejectedBy: BoardController,BoardAnimator,");
  tap->ReleaseNow();
}

// The stored form lists kind, source, piles and cards in that order; a reader takes any order.
TEST_F(MovePayloadTest, StoredPayloadListsItsMembersInDeclaredOrder) {
  MovePayload original;
  original.moveCardType = Type::PileToPile;
  original.moveCardSource = Source::PlayerInput;
  original.source = std::make_shared<Pile::Tableau>(5);
  original.destination = std::make_shared<Pile::Foundation>(PlayingCard::Suit::Diamond);
  auto queen = Card(PlayingCard::Suit::Diamond, PlayingCard::Value::Queen);
  queen->face = Card::Face::Up;
  original.cards = {queen};

  // Kinds, sources and pile types are stored as numbers and a card's fields as names. Renumbering
  // one of those enums would therefore give saved moves another meaning.
  const std::string text = Json(original).dump();
  EXPECT_EQ(text,
            R"({"moveCardType":0,"moveCardSource":1,)"
            R"("_source":{"myData":{"keys":["type","index"],"values":["0","5"]}},)"
            R"("_destination":{"myData":{"keys":["type","suit"],"values":["1","1"]}},)"
            R"("_cards":[{"myData":{"keys":["face","interactable","type","suit","value"],)"
            R"("values":["Up","True","playing_card","Diamond","Queen"]}}]})");

  const Json stored = Json::parse(text);
  // Json keeps its members in the order they were added, so filling a new object from the back
  // gives the same members in opposite order.
  Json reversed = Json::object();
  for (auto it = stored.rbegin(); it != stored.rend(); ++it) reversed[it.key()] = *it;
  MovePayload loaded;
  from_json(reversed, loaded);
  // Storing the loaded payload again must give the first text, so nothing depends on the order it
  // was read in.
  EXPECT_EQ(Json(loaded).dump(), text);
}

// A pile whose stored data also holds texts the dump escapes or checks.
class OddTextPile : public Pile {
 public:
  OddTextPile() : Pile(Type::Tableau) {}
  std::string ToString() const override { return "OddTextPile"; }
  void PrepareForSerialization() override {
    // The base class has to run first: it supplies the map that the next lines add to.
    Pile::PrepareForSerialization();
    // Covers a quote, a backslash, a line feed, a tab and a control character, which JSON strings
    // may not hold unescaped.
    myData->Add("quote\"back\\slash", "line\nfeed\ttab\x01");
    // Bytes above the ASCII range and the delete character. A hex escape swallows hex digits that
    // follow it, so the character after each one must not be such a digit: here a y, a space and
    // the end of the text.
    myData->Add("k\xc3\xa9y", "caf\xc3\xa9 \x7f");
  }
};

// A card of a class of its own, which fills its stored map itself.
class OddTextCard : public BoardV2::Card {
 public:
  // Claims to be a playing card although it has no suit or value, so a writer that trusted the
  // type alone would produce the wrong text.
  OddTextCard() : Card(nullptr, Type::PlayingCard) {}
  bool Matches(const BoardV2::Card* card) const override { return card == this; }
  std::shared_ptr<BoardV2::Card> Clone() const override { return std::make_shared<OddTextCard>(); }
  bool IsValid() const override { return true; }
  std::string ToString() const override { return "OddTextCard"; }
  void AssignFrom(const BoardV2::Card&) override {}
  // Stores only a type, without the face and interactable entries that a playing card has.
  void PrepareForSerialization() override {
    BeginSerializedData();
    myData->Add("type", "odd \"card\"");
  }
};

// The move history writes each move's and card's text itself: it must be the dump's, byte for byte.
TEST_F(MovePayloadTest, StoredTextIsTheDumpOfThePayload) {
  auto faceUp = [this](PlayingCard::Suit s, PlayingCard::Value v) {
    CardPtr card = Card(s, v);
    card->face = Card::Face::Up;
    return card;
  };
  struct Case {
    const char* name;
    Type type;
    Source source;
    PilePtr from;
    PilePtr to;
    std::vector<CardPtr> cards;
  };
  auto untouchable = [this](PlayingCard::Suit s, PlayingCard::Value v) {
    CardPtr card = Card(s, v);
    card->interactable = false;
    return card;
  };
  auto light = [](int id, bool up) {
    CardPtr card = std::make_shared<BoardV2::LightCard>(nullptr, id);
    if (up) card->face = BoardV2::Card::Face::Up;
    return card;
  };
  auto hunt = [](int id, bool up) {
    CardPtr card = std::make_shared<BoardV2::TreasureHuntCard>(nullptr, id);
    if (up) card->face = BoardV2::Card::Face::Up;
    card->interactable = false;
    return card;
  };
  // Changes the kind after construction, so that kind and class disagree, as for a tableau pile
  // that says it is the draw deck.
  auto relabelled = [](PilePtr pile, Pile::Type type) {
    pile->type = type;
    return pile;
  };
  // One object for both ends of a move, so the same pile is written twice into one text.
  const PilePtr sameFoundation = std::make_shared<Pile::Foundation>(PlayingCard::Suit::Spade);
  // Negative indices and ids, missing piles and empty card lists are included because a writer
  // that builds its text by hand has to treat each of them separately.
  const std::vector<Case> cases = {
      {"tap to foundation", Type::CardTap, Source::PlayerInput, std::make_shared<Pile::Tableau>(5),
       std::make_shared<Pile::Foundation>(PlayingCard::Suit::Diamond), {faceUp(PlayingCard::Suit::Diamond, PlayingCard::Value::Queen)}},
      {"run of three", Type::PileToPile, Source::AutoEnd, std::make_shared<Pile::Tableau>(2), std::make_shared<Pile::Tableau>(6),
       {faceUp(PlayingCard::Suit::Spade, PlayingCard::Value::Nine), Card(PlayingCard::Suit::Heart, PlayingCard::Value::Eight),
        faceUp(PlayingCard::Suit::Club, PlayingCard::Value::Seven)}},
      {"deck reset without piles or cards", Type::DrawDeckReset, Source::Undo, nullptr, nullptr, {}},
      {"draw from deck", Type::CardTap, Source::Hint, std::make_shared<Pile::DeckDraw>(), std::make_shared<Pile::DeckDiscard>(),
       {Card(PlayingCard::Suit::Club, PlayingCard::Value::Ace)}},
      {"texts the dump escapes", Type::Magic, Source::PlayerInput, std::make_shared<OddTextPile>(), nullptr,
       {faceUp(PlayingCard::Suit::Heart, PlayingCard::Value::King)}},
      {"a card of another class", Type::PileToPile, Source::Controller, std::make_shared<Pile::Tableau>(-1),
       std::make_shared<Pile::Foundation>(PlayingCard::Suit::Club), {std::make_shared<OddTextCard>()}},
      {"light cards from their deck", Type::LightCardGrow, Source::Magnet, std::make_shared<Pile::LightDeck>(),
       std::make_shared<Pile::Tableau>(0), {light(7, false), light(-3, true)}},
      {"treasure cards from their deck", Type::TreasureHuntCardGrow, Source::PlayerHelper,
       std::make_shared<Pile::TreasureHuntDeck>(), std::make_shared<Pile::Foundation>(PlayingCard::Suit::Spade),
       {hunt(12, true), faceUp(PlayingCard::Suit::Spade, PlayingCard::Value::Ace)}},
      {"from the initial pile, one card untouchable", Type::PileToPile, Source::Dealer,
       std::make_shared<Pile::InitialPile>(), std::make_shared<Pile::Foundation>(PlayingCard::Suit::Heart),
       {untouchable(PlayingCard::Suit::Heart, PlayingCard::Value::Two),
        Card(PlayingCard::Suit::Diamond, PlayingCard::Value::Ten)}},
      {"back to the deck", Type::Undo, Source::Undo, std::make_shared<Pile::DeckDiscard>(),
       std::make_shared<Pile::DeckDraw>(), {Card(PlayingCard::Suit::Club, PlayingCard::Value::Jack)}},
      {"piles whose kind is not their class's", Type::PileToPile, Source::PlayerInput,
       relabelled(std::make_shared<Pile::Tableau>(4), Pile::Type::DeckDraw),
       relabelled(std::make_shared<Pile::DeckDiscard>(), Pile::Type::Foundation), {}},
      {"a turn on its own pile", Type::FaceUp, Source::Controller, sameFoundation, sameFoundation,
       {faceUp(PlayingCard::Suit::Spade, PlayingCard::Value::Ace)}},
      // Written before in other states and places: each text is its own state's.
      {"cards and piles seen before", Type::PileToPile, Source::PlayerInput, std::make_shared<Pile::Tableau>(2),
       std::make_shared<Pile::Tableau>(5),
       {Card(PlayingCard::Suit::Diamond, PlayingCard::Value::Queen), untouchable(PlayingCard::Suit::Diamond, PlayingCard::Value::Queen),
        faceUp(PlayingCard::Suit::Heart, PlayingCard::Value::Eight), untouchable(PlayingCard::Suit::Spade, PlayingCard::Value::Ace)}},
  };
  // The cases run one after another in the same process. If texts are kept for reuse, the later
  // cases would show one that was kept without regard to face, interactable or place.
  for (const Case& c : cases) {
    MovePayload payload;
    payload.moveCardType = c.type;
    payload.moveCardSource = c.source;
    payload.source = c.from;
    payload.destination = c.to;
    payload.cards = c.cards;
    EXPECT_EQ(StoredText(payload), Json(payload).dump()) << c.name;
    for (const CardPtr& card : c.cards) {
      // A card's text on its own is held to the same rule as the card within a move.
      EXPECT_EQ(StoredText(*card), Json(Card::SerializedCard(*card)).dump()) << c.name;
    }
  }
}

TEST_F(MovePayloadTest, StoredPayloadKeepsKindSourcePilesAndCardsOnly) {
  MovePayload original;
  original.moveCardType = Type::CardTap;
  original.moveCardSource = Source::MoveHistoryDealer;
  original.source = std::make_shared<Pile::Tableau>(5);
  original.destination = std::make_shared<Pile::Foundation>(PlayingCard::Suit::Diamond);
  auto queen = Card(PlayingCard::Suit::Diamond, PlayingCard::Value::Queen);
  queen->face = Card::Face::Up;
  original.cards = {queen};
  // The index, the refusal and the listener are set so that the checks after loading can show that
  // they were not stored.
  original.sourceCardIndex = 2;
  original.isValid = false;
  original.validCallback.Add(this, [](MovePayload&) {});

  const Json stored = original;
  // Kind, source, two piles and the cards; a sixth member would mean that passing state had got
  // into saved games.
  EXPECT_EQ(stored.size(), 5u);
  EXPECT_EQ(stored["moveCardType"], 11);
  EXPECT_EQ(stored["moveCardSource"], 8);
  EXPECT_EQ(stored["_source"]["myData"]["values"], Json::array({"0", "5"}));

  MovePayload loaded;
  from_json(stored, loaded);
  EXPECT_EQ(loaded.moveCardType, Type::CardTap);
  EXPECT_EQ(loaded.moveCardSource, Source::MoveHistoryDealer);
  EXPECT_EQ(loaded.source->ToString(), "Tableau 5");
  EXPECT_EQ(loaded.destination->ToString(), "Foundation Diamond");
  ASSERT_EQ(loaded.cards.size(), 1u);
  EXPECT_TRUE(loaded.cards[0]->Matches(queen.get()));
  EXPECT_EQ(loaded.cards[0]->face, Card::Face::Up);
  // The stored form of the cards serves only for reading: once they are decoded into cards, it is
  // emptied.
  EXPECT_FALSE(loaded._cards.has_value());
  // What was not stored comes back at its default, not at the values 2 and false that the original
  // had.
  EXPECT_EQ(loaded.sourceCardIndex, -1);
  EXPECT_TRUE(loaded.isValid);
  EXPECT_EQ(loaded.validCallback.Count(), 0);
}

TEST_F(MovePayloadTest, HistoryCopyIsUnpooledAndSharesTheCards) {
  MovePayload* tap = MovePayload::CardTap(Card(PlayingCard::Suit::Spade, PlayingCard::Value::Six));
  tap->destinationCardIndex = 3;
  tap->isValid = false;
  auto copy = tap->GetCopyForMoveHistory();
  // Not part of the pool, so a release cannot wipe a history entry.
  EXPECT_EQ(copy->status, Status::Unassigned);
  // The lists compare equal because they hold the same card objects. The list itself is separate,
  // as the next line checks, so wiping the played payload does not empty the history.
  EXPECT_EQ(copy->cards, tap->cards);
  EXPECT_NE(&copy->cards, &tap->cards);
  EXPECT_EQ(copy->destinationCardIndex, 3);
  // The index 3 is copied but the refusal is not, so a copy always starts out valid.
  EXPECT_TRUE(copy->isValid);
  tap->ReleaseNow();
}

TEST_F(MovePayloadTest, CallbacksRunInOrderAndSurviveFailingOrLeavingSubscribers) {
  MovePayload p;
  std::vector<std::string> calls;
  // Only the addresses matter: they are the keys by which listeners are added and removed, so each
  // needs a variable of its own.
  const int a = 0, b = 0, c = 0, late = 0;
  p.processingFinished.Add(&a, [&](MovePayload&) { calls.push_back("a"); });
  p.processingFinished.Add(&b, [&](MovePayload& self) {
    calls.push_back("b");
    // The callable goes on using what it captured after removing itself, so the event has to keep
    // it alive until it returns.
    self.processingFinished.Remove(&b);  // leaves while it runs
    // Added during a delivery, so it is first called in the next one, behind the listeners that
    // were already there.
    self.processingFinished.Add(&late, [&](MovePayload&) { calls.push_back("late"); });
    // The failure is logged and the delivery goes on, so c is still called after it.
    throw std::runtime_error("listener failed");
  });
  p.processingFinished.Add(&c, [&](MovePayload&) { calls.push_back("c"); });
  p.TriggerProcessFinishedCallback();
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_TRUE(logs.Contains("listener failed"));

  calls.clear();
  p.TriggerProcessFinishedCallback();
  // The second round shows both effects: b is gone and late comes last.
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "c", "late"}));
  p.processingFinished.Remove(&a);
  EXPECT_EQ(p.processingFinished.Count(), 2);
  p.ClearListeners();
  EXPECT_EQ(p.processingFinished.Count(), 0);
}

// Small callables are kept in the event itself, larger ones apart: each keeps its own state
// between deliveries, and what a callable holds is let go when the listeners are cleared.
TEST_F(MovePayloadTest, CallbacksKeepTheirStateAndLetGoOfWhatTheyHoldWhenCleared) {
  MovePayload p;
  const int counter = 0, holder = 0, large = 0, none = 0;
  int counted = 0;
  // The number lives inside the callable. If each delivery worked on a fresh copy, counted would
  // stay at 1 instead of reaching 2.
  p.validCallback.Add(&counter, [&counted, n = 0](MovePayload&) mutable { counted = ++n; });
  auto held = std::make_shared<int>(7);
  p.validCallback.Add(&holder, [held](MovePayload&) { ++*held; });
  std::array<int, 8> padding{};
  // Eight extra integers make this callable larger than the others, so it takes the path for those
  // kept apart. Its own number makes the first call add 10 and the second 11.
  p.validCallback.Add(&large, [held, padding, n = 0](MovePayload&) mutable { *held += 10 + padding[0] + n++; });
  // A null function pointer and an empty std::function have nothing to call and are not added, so
  // the count stays at three although five were offered.
  void (*noFunction)(MovePayload&) = nullptr;
  p.validCallback.Add(&none, noFunction);
  p.validCallback.Add(&none, std::function<void(MovePayload&)>());
  EXPECT_EQ(p.validCallback.Count(), 3);
  // The local pointer and the two callables that captured it; a further copy left inside the event
  // would show as a fourth.
  EXPECT_EQ(held.use_count(), 3);

  p.TriggerValidCallback();
  p.TriggerValidCallback();
  EXPECT_EQ(counted, 2);
  // Two single steps from the small callable and 10 and 11 from the large one bring 7 to 30.
  EXPECT_EQ(*held, 7 + 2 + 10 + 11);

  p.ClearListeners();
  // Clearing destroys the callables, and with them their hold on the number, so only the local
  // pointer is left.
  EXPECT_EQ(held.use_count(), 1);
  p.TriggerValidCallback();
  EXPECT_EQ(counted, 2);
}

// The copies of a move's piles come from a stock that every payload shares: whatever a copy held
// for an earlier move, it shows the live pile's cards, and only them, as they stood.
TEST_F(MovePayloadTest, KeptPilesShowTheLivePileWhateverTheirCopiesHeldBefore) {
  auto state = BoardV2::BoardState::Create<BoardV2::BoardState>(4, 7);
  const PilePtr& tableau = state->GetTableauPiles()[0];
  MovePayload p;
  p.source = tableau;
  // The sizes go down, to nothing, up and down again, so a reused copy may have held more cards,
  // fewer or none, and leftovers from a longer round would show in a shorter one.
  for (int count : {5, 2, 0, 7, 3}) {
    SCOPED_TRACE(count);
    tableau->cards.clear();
    for (int v = 0; v < count; ++v) {
      // Shifting by the count puts another card at the same place each round: five cards start at
      // value 5, two cards at value 2.
      CardPtr card = Card(PlayingCard::Suit::Club, static_cast<PlayingCard::Value>((v + count) % 13));
      // Faces alternate, and whether the first card is up depends on the count: with five cards
      // the second and fourth are up, with two only the first.
      card->face = v % 2 == count % 2 ? Card::Face::Up : Card::Face::Down;
      tableau->AddCard(card);
    }
    p.CapturePilesAfter(*state);
    // The copy is looked up by the address of the live pile it was taken from.
    const PilePtr copy = p.pilesAfter.Get(tableau.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, tableau);
    ASSERT_EQ(Names(copy->cards), Names(tableau->cards));
    for (std::size_t i = 0; i < copy->cards.size(); ++i) {
      // The cards are copied as well as the pile, so turning a live card later cannot change what
      // the move has kept.
      EXPECT_NE(copy->cards[i], tableau->cards[i]);
      EXPECT_EQ(copy->cards[i]->face, tableau->cards[i]->face) << i;
    }
    p.pilesAfter.Clear();
    EXPECT_TRUE(p.pilesAfter.Empty());
  }
}

}  // namespace
}  // namespace Quenfold::BoardTest
