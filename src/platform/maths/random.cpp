#include "platform/maths/random.h"

#include <chrono>
#include <optional>
#include <random>

namespace platform {
namespace {

std::optional<std::mt19937>& State() {
  static std::optional<std::mt19937> state;
  return state;
}

std::mt19937& Generator() {
  auto& state = State();
  if (!state) {
    auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    state.emplace(static_cast<std::uint32_t>(ticks ^ (ticks >> 32)));
  }
  return *state;
}

}  // namespace

void Random::InitState(std::int32_t seed) { State().emplace(static_cast<std::uint32_t>(seed)); }

// One output of the generator reduced into the span: the same value for the same seed wherever
// the game draws.
std::int32_t Random::Range(std::int32_t min, std::int32_t max) {
  if (max <= min) return min;
  const auto span = static_cast<std::uint64_t>(std::int64_t{max} - min);
  return static_cast<std::int32_t>(min + static_cast<std::int64_t>(Generator()() % span));
}

float Random::Range(float min, float max) {
  // The unit draw includes 1 so both ends can come out.
  double unit = static_cast<double>(Generator()()) / static_cast<double>(std::mt19937::max());
  return static_cast<float>(min + (static_cast<double>(max) - min) * unit);
}

std::int32_t Random::Next() { return static_cast<std::int32_t>(Generator()() >> 1); }

void Random::ResetForTests() { State().reset(); }

}  // namespace platform
