#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Quenfold {

// An item that can be chosen by an integer weight.
class IWeight {
 public:
  virtual ~IWeight() = default;
  virtual std::int32_t GetWeight() const = 0;
  virtual void SetWeight(std::int32_t weight) = 0;
  // The item's text form in log lines; the class name unless overridden.
  virtual std::string ToString() const;
};

class WeightUtils {
 public:
  static constexpr const char* kFlawedMessage = "GetRandomBasedOnWeight algorithm is flawed or weights are wrong";

  // One item by weight with a seeded draw; items without a positive weight are skipped with a
  // warning. None (with an error logged) when nothing carries weight.
  static IWeight* GetRandomBasedOnWeight(const std::vector<IWeight*>& list, std::int32_t seed);

  static std::int32_t GetRandomIndex_MersenneTwister(std::int32_t min, std::int32_t max, std::int32_t seed);
  static std::int32_t GetRandomIndex_EngineRandom(std::int32_t min, std::int32_t max, std::int32_t seed);

  template <class T>
  static T* GetRandomBasedOnWeight(const std::vector<T*>& list, std::int32_t seed) {
    std::vector<IWeight*> items(list.begin(), list.end());
    return static_cast<T*>(GetRandomBasedOnWeight(items, seed));
  }
};

}  // namespace Quenfold
