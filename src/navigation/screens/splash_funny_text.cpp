/*
 * Picks a random text number, avoiding the last one when there is a choice, and passes its key to
 * the installed setter.
 */
#include "navigation/screens/splash_funny_text.h"

#include <random>

namespace Quenfold {

int SplashFunnyText::NextNumber() {
  static std::mt19937 engine{std::random_device{}()};
  // The distribution needs 1 <= funnyCount, so an empty set returns 0 before it is built.
  if (funnyCount == 0) return 0;
  std::uniform_int_distribution<int> pick(1, funnyCount);
  int n = pick(engine);
  // With a single text there is nothing else to show.
  while (funnyCount > 1 && n == lastFunny) n = pick(engine);
  lastFunny = static_cast<std::uint8_t>(n);
  return n;
}

std::string SplashFunnyText::ShowNext(platform::Text* text) {
  std::string key = funnyKeyPrefix + std::to_string(NextNumber());
  if (text != nullptr && Setter_()) Setter_()(*text, key);
  return key;
}

}  // namespace Quenfold
