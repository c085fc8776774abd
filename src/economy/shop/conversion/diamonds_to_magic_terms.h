#pragma once

#include <functional>

namespace Quenfold {
class ConverterDiamondsToMagicQFModule;
class DiamondsManager;
class ICurrencyConverter;
class IEventBus;
class ListenerOwner;
class MagicManager;
}  // namespace Quenfold

namespace Quenfold::Diamonds {

// What the slider and the button views of the diamonds-to-magic conversion share: the keepers,
// the rate and minimum, and whether a purchase or a conversion owns their interactivity.
struct DiamondsToMagicTerms {
  ICurrencyConverter* converter = nullptr;
  MagicManager* magicManager = nullptr;
  DiamondsManager* diamondsManager = nullptr;
  ConverterDiamondsToMagicQFModule* module = nullptr;
  bool purchaseRunning = false;
  int diamondsValueBeforePurchase = 0;
  int diamondsValueAfterPurchase = 0;

  float Rate() const;
  int MinimumDiamonds() const;
  int Diamonds() const;
  int Magic() const;
  int MagicToDiamonds(int magic) const;
  int LargestMagic(int diamonds) const;
  // The player has no magic but enough diamonds, or just bought enough.
  bool AnimationShouldPlay() const;
  // Converts the diamonds; a refusal hands interactivity back at once, as no balance changes and
  // no count-up will end to release it.
  bool Convert(int diamonds);

  // Subscribes `owner` to the keepers' announcements and to the purchase and fly-in messages;
  // refresh runs when the diamonds change, when a purchase ends without success and when the
  // diamonds keeper arrives.
  void Listen(IEventBus& bus, ListenerOwner* owner, std::function<void()> refresh);
};

}  // namespace Quenfold::Diamonds
