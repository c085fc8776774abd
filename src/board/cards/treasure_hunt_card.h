#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "board/cards/card.h"

namespace Quenfold {
class TheTreasureHuntEventManager;
}

namespace Quenfold::BoardV2 {

// An event card of the treasure-hunt dashboard event.
class TreasureHuntCard final : public Card {
 public:
  enum class HuntCardType : std::int32_t { Chest = 0, Key = 1 };

  static constexpr std::string_view kSerializedType = "treasure_hunt_card";
  static constexpr std::string_view kTreasureHuntBundle = "the_treasure_hunt";
  static const std::array<HuntCardType, 2> HuntCardTypes;

  HuntCardType huntCardType = HuntCardType::Chest;
  int value = -1;
  bool initialized = false;
  int id;
  bool consumed = false;

  TreasureHuntCard(SolitaireBoardModel* board, int id);
  ~TreasureHuntCard() override;

  bool Matches(const Card* card) const override;
  std::shared_ptr<Card> Clone() const override;
  bool IsValid() const override { return !consumed; }
  void PrepareForSerialization() override;
  void PrepareAfterSerialization() override;
  std::string ToString() const override;
  void AssignFrom(const Card& other) override;

  void InitCard(HuntCardType type, int cardValue);
  // Hands the card to the running treasure-hunt manager, if any, and marks it consumed.
  void ConsumeCard();
  // The treasure-hunt manager of the announced dashboard events manager, or none.
  TheTreasureHuntEventManager* GetTreasureHuntManager();

  static const char* HuntCardTypeName(HuntCardType type);
  static bool TryParseHuntCardType(std::string_view text, HuntCardType& type);
  static HuntCardType ParseHuntCardType(std::string_view text);
  static int ParseHuntValue(std::string_view text);
};

}  // namespace Quenfold::BoardV2
