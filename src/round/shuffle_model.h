#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "core/util/exceptions.h"

namespace Quenfold {

// One deal: its number (the shuffle seed), the type of list it came from and its scenario letter
// (empty when none).
struct ShuffleModel {
  enum class ShuffleType : std::int32_t {
    FourK = 0,
    EasyNo4K = 1,
    HardNo4K = 2,
    Solvable_Easy = 3,
    Solvable_Medium = 4,
    Solvable_Hard = 5,
    Solvable_Very_Hard = 6
  };
  static constexpr std::array<ShuffleType, 7> kTypes{
      ShuffleType::FourK,          ShuffleType::EasyNo4K,        ShuffleType::HardNo4K,
      ShuffleType::Solvable_Easy,  ShuffleType::Solvable_Medium, ShuffleType::Solvable_Hard,
      ShuffleType::Solvable_Very_Hard};

  ShuffleModel() = default;
  ShuffleModel(std::int32_t number, bool is4K) : value(number), type(is4K ? ShuffleType::FourK : ShuffleType::EasyNo4K) {}
  ShuffleModel(std::int32_t number, ShuffleType shuffleType) : value(number), type(shuffleType) {}
  ShuffleModel(std::int32_t number, std::string scenarioLetter) : value(number), scenario(std::move(scenarioLetter)) {}
  ShuffleModel(std::int32_t number, ShuffleType shuffleType, std::string scenarioLetter)
      : value(number), type(shuffleType), scenario(std::move(scenarioLetter)) {}

  std::int32_t GetValue() const { return value; }
  ShuffleType GetShuffleType() const { return type; }
  const std::string& GetScenario() const { return scenario; }
  bool Is4K() const { return type == ShuffleType::FourK; }
  // A scenario once set stays.
  void UpdateScenario(const std::string& newScenario) {
    if (scenario.empty()) scenario = newScenario;
  }
  std::string ToString() const { return "[ShuffleModel] " + std::string(TypeName(type)) + " " + std::to_string(value) + " "; }

  // The member name, as lists and logs spell it.
  static std::string_view TypeName(ShuffleType shuffleType) {
    switch (shuffleType) {
      case ShuffleType::FourK: return "FourK";
      case ShuffleType::EasyNo4K: return "EasyNo4K";
      case ShuffleType::HardNo4K: return "HardNo4K";
      case ShuffleType::Solvable_Easy: return "Solvable_Easy";
      case ShuffleType::Solvable_Medium: return "Solvable_Medium";
      case ShuffleType::Solvable_Hard: return "Solvable_Hard";
      case ShuffleType::Solvable_Very_Hard: return "Solvable_Very_Hard";
    }
    return "Unknown";
  }
  // The name of the type's list: the member name in lower case.
  static std::string ListName(ShuffleType shuffleType) {
    std::string name(TypeName(shuffleType));
    for (char& c : name) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return name;
  }
  // The four solvable lists come from the crowd and may be missing from a build.
  static bool IsCrowdSourced(ShuffleType shuffleType) {
    switch (shuffleType) {
      case ShuffleType::FourK:
      case ShuffleType::EasyNo4K:
      case ShuffleType::HardNo4K: return false;
      case ShuffleType::Solvable_Easy:
      case ShuffleType::Solvable_Medium:
      case ShuffleType::Solvable_Hard:
      case ShuffleType::Solvable_Very_Hard: return true;
    }
    throw NotImplementedException(std::to_string(static_cast<std::int32_t>(shuffleType)) +
                                  " not implemented in IsCrowdSourced!");
  }
  // The member named exactly so; raises "Shuffle type unknown: <text>" for any other text.
  static ShuffleType GetShuffleTypeFromString(std::string_view text) {
    for (ShuffleType t : kTypes) {
      if (TypeName(t) == text) return t;
    }
    throw ArgumentException("Shuffle type unknown: " + std::string(text));
  }

  std::int32_t value = 0;
  ShuffleType type = ShuffleType::FourK;
  std::string scenario;
};

}  // namespace Quenfold
