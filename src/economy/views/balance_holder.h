#pragma once

#include <map>
#include <memory>

#include "core/base/qf_behaviour.h"
#include "economy/currency.h"
#include "platform/scene/handle.h"

namespace platform {
class SceneObject;
}

namespace Quenfold {

class BaseCurrencyBalanceVM;
namespace QFIAP {
class ShopModel;
}

// Puts the magic, diamonds and (when the build has it on) piggy-bank counters into a screen's
// slots, and lets the screen tune them.
class BalanceHolder : public QFBehaviour {
 public:
  static constexpr const char* kFeature = "CurrencyBalance";
  static constexpr const char* kMagicTemplate = "MagicBalancePrefab";
  static constexpr const char* kDiamondsTemplate = "DiamondBalancePrefab";
  static constexpr const char* kPiggyBankTemplate = "PiggyBankPrefab";
  static constexpr const char* kMagicSlot = "slot_magic";
  static constexpr const char* kDiamondsSlot = "slot_diamonds";
  static constexpr const char* kPiggyBankSlot = "slot_piggy_bank";

  // Filled once; the slots are searched under parent. Each counter's info bubble learns the shop
  // (or other modal) it shows in, and whether its info button shows.
  void AddComponentsInHolders(platform::SceneObject* parent, std::shared_ptr<QFIAP::ShopModel> shopModel = nullptr,
                              bool infoButtons = true, const QFBehaviour* otherModal = nullptr);
  void SetAdditionalOptions(bool randomIconPositions, int iconStep);
  // Starts a counter from a balance the screen knows better (the one before a gift); the text is
  // left alone.
  void ForceSetCurrentAmount(CurrencyName currency, int amount);
  BaseCurrencyBalanceVM* CounterFor(CurrencyName currency) const;
  // The build has the piggy bank on; false where no module manager answers (a bare scene).
  static bool PiggyBankWanted();

  std::map<CurrencyName, platform::Handle<BaseCurrencyBalanceVM>> currencyBalanceVMs;

 private:
  void Attach(const char* templateName, const char* slot, CurrencyName currency, platform::SceneObject* parent);

  std::shared_ptr<QFIAP::ShopModel> shopModel;
  bool infoButtons = true;
  const QFBehaviour* otherModal = nullptr;

  bool filled = false;
};

}  // namespace Quenfold
