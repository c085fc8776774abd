#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "board/cards/card.h"

namespace Quenfold::BoardV2 {

// An event card of the basement mode: dealt into the tableau, it grows into the light deck once
// turned face up and is then consumed.
class LightCard final : public Card {
 public:
  enum class LightType : std::int32_t { Battery = 0, Lamp = 1, Charger = 2, Generator = 3 };

  static constexpr std::string_view kSerializedType = "light_card";
  static const std::array<LightType, 4> LightTypes;

  int id;
  LightType lightType = LightType::Battery;
  int value = -1;
  bool initialized = false;
  bool consumed = false;

  LightCard(SolitaireBoardModel* board, int id);

  bool Matches(const Card* card) const override;
  std::shared_ptr<Card> Clone() const override;
  bool IsValid() const override { return !consumed; }
  void PrepareForSerialization() override;
  void PrepareAfterSerialization() override;
  std::string ToString() const override;
  void AssignFrom(const Card& other) override;

  void InitCard(LightType type, int cardValue);
  // Hands the card to the basement's tutorial and power managers, then marks it consumed.
  void ConsumeCard();

  static const char* LightTypeName(LightType type);
  static bool TryParseLightType(std::string_view text, LightType& type);
  static LightType ParseLightType(std::string_view text);
  static int ParseLightValue(std::string_view text);
};

}  // namespace Quenfold::BoardV2
