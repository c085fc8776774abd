#pragma once

#include "economy/views/base_currency_balance_vm.h"

namespace platform {
class Text;
}

namespace Quenfold {

class DiamondsManager;
class MagicManager;
class PiggyBankManager;

// The magic counter. A shop purchase of magic asks the shop to close when its count-up ends; a
// daily free claim or a conversion does not.
class MagicBalanceVM : public BaseCurrencyBalanceVM {
 public:
  MagicManager* magicManager = nullptr;

 protected:
  void AttachListenersAndGetAmount() override;
  void UpdateTheCurrencyUI(bool waitForStartPosition) override;
  void AnimationForIconsFinished() override;
};

// The diamonds counter; piggy-bank payouts arrive here as diamonds.
class DiamondBalanceVM : public BaseCurrencyBalanceVM {
 public:
  DiamondsManager* diamondsManager = nullptr;

 protected:
  void AttachListenersAndGetAmount() override;
  void UpdateTheCurrencyUI(bool waitForStartPosition) override;
  void AnimationForIconsFinished() override;
};

// The piggy-bank counter. It counts up only after a pack message said where the coins come from;
// until then it keeps the old number.
class PiggyBankBalanceVM : public BaseCurrencyBalanceVM {
 public:
  static constexpr const char* infoPopupText1 = "PIGGY_BANK_FILL_AS_YOU_PLAY";
  static constexpr const char* infoPopupText2 = "PIGGY_BANK_BUY_TO_GET_DIAMONDS";

  PiggyBankManager* piggyBankManager = nullptr;
  platform::Text* infoPopupText = nullptr;
  bool packReceived = false;

 protected:
  void AttachListenersAndGetAmount() override;
  void UpdateTheCurrencyUI(bool waitForStartPosition) override;
  void AnimationForIconsFinished() override;
};

}  // namespace Quenfold
