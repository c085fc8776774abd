#pragma once

#include <functional>
#include <vector>

#include "board/aids/magic_button_base_board_v2.h"
#include "economy/currencies_channel.h"

namespace platform {
class Text;
}

namespace Quenfold::BoardV2 {

// The magic button with the player's balance on it. While a shop is open it locks (or only
// disables) the magic and shop inputs; it keeps following the balance until it is destroyed.
class MagicButtonWithQuantityBoardV2 : public MagicButtonBaseBoardV2 {
 public:
  using QuantityUpdate = CurrenciesChannel::CurrencyQuantityHasBeenUpdated<Currency::Magic>;

  void AddListeners() override;
  virtual void AtMagicQuantityUpdate(QuantityUpdate& e);

  void SetMagicQuantityText(int value);
  void LockButton();
  void UnlockButton();

  platform::Handle<platform::Text> magicQuantityText;
  // Callbacks set up with the scene.
  std::vector<std::function<void()>> onMagicQuantityUpdated;
  std::vector<std::function<void()>> onMagicQuantityAnimationFinished;
  int lastMagicValue = 0;
  bool disableVisuallyInShop = true;

 protected:
  static void Fire(const std::vector<std::function<void()>>& callbacks);
  void ShowAvailableMagic();
};

}  // namespace Quenfold::BoardV2
