/*
 * Pairs a deal type with its weight behind IWeight, so ShuffleManager can put several types into
 * one draw and read the type back from the drawn entry. An entry made without arguments is FourK
 * at weight 100, and both values can be changed later.
 */
#pragma once

#include <cstdint>
#include <string>

#include "core/random/weight_utils.h"
#include "round/shuffle_model.h"

namespace Quenfold {

// How likely a deal type is in a round's weighted draw.
class ShuffleWeight : public IWeight {
 public:
  ShuffleWeight() = default;
  ShuffleWeight(ShuffleModel::ShuffleType type, std::int32_t typeWeight) : weight(typeWeight), shuffleType(type) {}

  std::int32_t GetWeight() const override { return weight; }
  void SetWeight(std::int32_t newWeight) override { weight = newWeight; }
  ShuffleModel::ShuffleType GetShuffleType() const { return shuffleType; }
  void SetShuffleType(ShuffleModel::ShuffleType type) { shuffleType = type; }
  std::string ToString() const override {
    return "ShuffleWeight " + std::string(ShuffleModel::TypeName(shuffleType)) + " " + std::to_string(weight);
  }

  std::int32_t weight = 100;
  ShuffleModel::ShuffleType shuffleType = ShuffleModel::ShuffleType::FourK;
};

}  // namespace Quenfold
