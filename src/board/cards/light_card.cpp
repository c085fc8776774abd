/*
 * Implements the light card, which is identified by its id alone and gets its type and value later
 * through InitCard. ConsumeCard passes it to the basement managers and ends its validity. Only the
 * shared fields, the kind and the id are stored, so a decoded card serves to find the live one
 * through Matches, not to replace it.
 */
#include "board/cards/light_card.h"

#include <cstddef>
#include <iterator>
#include <string>

#include "basement/basement_tutorial_manager.h"
#include "basement/power/basement_power_manager.h"
#include "board/cards/decimal_text.h"
#include "core/util/exceptions.h"

namespace Quenfold::BoardV2 {

namespace {
// Indexed by the enum's number, so the order must follow LightType: Charger is 2 and stands third.
constexpr const char* kLightTypeNames[] = {"Battery", "Lamp", "Charger", "Generator"};
}

// TryParseLightType tries only the types listed here, so a new type must be added to this array as
// well as to the names.
const std::array<LightCard::LightType, 4> LightCard::LightTypes = {LightType::Battery, LightType::Lamp,
                                                                   LightType::Charger, LightType::Generator};

LightCard::LightCard(SolitaireBoardModel* board, int cardId) : Card(board, Type::LightCard), id(cardId) {}

// Type, value and consumed are not compared, so a clone or a decoded card with the same id
// matches.
bool LightCard::Matches(const Card* card) const {
  const LightCard* other = card ? card->AsLightCard() : nullptr;
  return other && other->id == id;
}

std::shared_ptr<Card> LightCard::Clone() const { return CloneByAssigning(*this, myBoard, id); }

void LightCard::AssignFrom(const Card& other) {
  // Unchecked cast: `other` must really be a LightCard.
  const auto& o = static_cast<const LightCard&>(other);
  AssignCardFrom(o);
  id = o.id;
  lightType = o.lightType;
  value = o.value;
  initialized = o.initialized;
  consumed = o.consumed;
}

void LightCard::InitCard(LightType type, int cardValue) {
  lightType = type;
  value = cardValue;
  initialized = true;
}

void LightCard::ConsumeCard() {
  if (BasementTutorialManager* tutorial = BasementTutorialManager::Instance()) tutorial->BeforeConsumeCard(*this);
  BasementPowerManager::Instance().ConsumeLightCard(*this);
  // Set last, so both managers are handed the card before this call marks it consumed; IsValid
  // turns false from here on.
  consumed = true;
}

// lightType, value, initialized and consumed are not written. A decoded card has their defaults:
// Battery, -1, false and false.
void LightCard::PrepareForSerialization() {
  BeginSerializedData();
  myData->Add("type", std::string(kSerializedType));
  myData->Add("id", std::to_string(id));
}

void LightCard::PrepareAfterSerialization() {
  Card::PrepareAfterSerialization();
  id = ParseDecimal(myData->Item("id"), "id");
}

std::string LightCard::ToString() const {
  return std::string(" LightCard: ") + LightTypeName(lightType) + " val: " + std::to_string(value) +
         " id: " + std::to_string(id) + (initialized ? " initialized " : " NOT initialized ") +
         (consumed ? " consumed" : " NOT consumed");
}

const char* LightCard::LightTypeName(LightType type) {
  // The unsigned cast turns a negative number into a huge one, so the single bound check below
  // sends -1 to "Unknown" as well as 4.
  const auto i = static_cast<std::size_t>(type);
  return i < std::size(kLightTypeNames) ? kLightTypeNames[i] : "Unknown";
}

bool LightCard::TryParseLightType(std::string_view text, LightType& type) {
  for (LightType t : LightTypes) {
    if (text == LightTypeName(t)) {
      type = t;
      return true;
    }
  }
  // A failed parse still overwrites the caller's value, with Battery.
  type = LightType::Battery;
  return false;
}

LightCard::LightType LightCard::ParseLightType(std::string_view text) {
  LightType t;
  if (!TryParseLightType(text, t)) throw Exception("Could not parse LightType " + std::string(text) + "!");
  return t;
}

int LightCard::ParseLightValue(std::string_view text) { return ParseDecimal(text, "value"); }

}  // namespace Quenfold::BoardV2
