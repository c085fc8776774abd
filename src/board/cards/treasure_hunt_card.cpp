/*
 * Implements a card known by its id, whose type and value are supplied later through InitCard.
 * Consuming it reports to the event's manager, found through the event bus, and then marks the
 * card spent. A save written here holds the class tag and the id alone, while a copy in memory
 * takes over the whole state.
 */
#include "board/cards/treasure_hunt_card.h"

#include <cstddef>
#include <iterator>
#include <string>

#include "board/cards/decimal_text.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/util/exceptions.h"
#include "events/dashboard_events_manager.h"
#include "events/the_treasure_hunt_event_manager.h"

namespace Quenfold::BoardV2 {

namespace {
constexpr const char* kHuntCardTypeNames[] = {"Chest", "Key"};
}

const std::array<TreasureHuntCard::HuntCardType, 2> TreasureHuntCard::HuntCardTypes = {HuntCardType::Chest,
                                                                                       HuntCardType::Key};

TreasureHuntCard::TreasureHuntCard(SolitaireBoardModel* board, int cardId)
    : Card(board, Type::TreasureHuntCard), id(cardId) {}

TreasureHuntCard::~TreasureHuntCard() = default;

// The id alone decides: two cards with the same id match even when their type, value or consumed
// state differ.
bool TreasureHuntCard::Matches(const Card* card) const {
  const TreasureHuntCard* other = card ? card->AsTreasureHuntCard() : nullptr;
  return other && other->id == id;
}

std::shared_ptr<Card> TreasureHuntCard::Clone() const { return CloneByAssigning(*this, myBoard, id); }

void TreasureHuntCard::AssignFrom(const Card& other) {
  const auto& o = static_cast<const TreasureHuntCard&>(other);
  AssignCardFrom(o);
  id = o.id;
  huntCardType = o.huntCardType;
  value = o.value;
  initialized = o.initialized;
  // Copied too, so that a copy of a spent card is just as invalid as the original.
  consumed = o.consumed;
}

void TreasureHuntCard::InitCard(HuntCardType type, int cardValue) {
  huntCardType = type;
  value = cardValue;
  initialized = true;
}

TheTreasureHuntEventManager* TreasureHuntCard::GetTreasureHuntManager() {
  using Request = StickyChannel::ProviderRequestAsync<DashboardEventsManager>;
  DashboardEventsManager* manager = nullptr;
  IEventBus& bus = EventBus::Instance();
  // The kept announcement is replayed inside the subscription; the card needs no later ones.
  bus.AddListener<Request>(this, [&manager](Request& e) { manager = e.Instance(); });
  // The listener writes to a local variable by reference, so it must be gone before this method
  // returns. This drops every listener of this request type that the card has.
  bus.RemoveAllListeners<Request>(this);
  if (!manager) return nullptr;
  // A manager of another class comes out as null, which callers must expect.
  return dynamic_cast<TheTreasureHuntEventManager*>(manager->GetEventInternalManager(kTreasureHuntBundle));
}

void TreasureHuntCard::ConsumeCard() {
  // The manager is called while consumed is still false. With no manager the card is spent all the
  // same.
  if (TheTreasureHuntEventManager* manager = GetTreasureHuntManager()) manager->ConsumeTreasureHuntCard(*this);
  consumed = true;
}

void TreasureHuntCard::PrepareForSerialization() {
  BeginSerializedData();
  myData->Add("type", std::string(kSerializedType));
  myData->Add("id", std::to_string(id));
}

void TreasureHuntCard::PrepareAfterSerialization() {
  Card::PrepareAfterSerialization();
  id = ParseDecimal(myData->Item("id"), "id");
}

std::string TreasureHuntCard::ToString() const {
  return std::string(" TreasureHuntCard: ") + HuntCardTypeName(huntCardType) + " val: " + std::to_string(value) +
         " id: " + std::to_string(id) + (initialized ? " initialized " : " NOT initialized ") +
         (consumed ? " consumed" : " NOT consumed");
}

const char* TreasureHuntCard::HuntCardTypeName(HuntCardType type) {
  // The unsigned conversion lets one comparison cover both ends: -1 becomes a huge number and 2 is
  // past the table, so both read "Unknown".
  const auto i = static_cast<std::size_t>(type);
  return i < std::size(kHuntCardTypeNames) ? kHuntCardTypeNames[i] : "Unknown";
}

bool TreasureHuntCard::TryParseHuntCardType(std::string_view text, HuntCardType& type) {
  for (HuntCardType t : HuntCardTypes) {
    if (text == HuntCardTypeName(t)) {
      type = t;
      return true;
    }
  }
  // An unknown text leaves Chest behind, so the result must be checked before the type is used.
  type = HuntCardType::Chest;
  return false;
}

TreasureHuntCard::HuntCardType TreasureHuntCard::ParseHuntCardType(std::string_view text) {
  HuntCardType t;
  if (!TryParseHuntCardType(text, t)) {
    throw Exception("Could not parse HuntCardType " + std::string(text) + "!");
  }
  return t;
}

int TreasureHuntCard::ParseHuntValue(std::string_view text) { return ParseDecimal(text, "value"); }

}  // namespace Quenfold::BoardV2
