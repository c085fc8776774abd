#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/base/qf_behaviour.h"

namespace platform {
class Button;
class SceneObject;
class Text;
class Texture;
}  // namespace platform

namespace Quenfold {

class CurrencyPackage;
class ThrottleCallback;
struct IAPChannel;

// One package of a shop list with its buy button. While a purchase or a rewarded ad runs, or
// the package holds nothing, both buttons are locked.
class BasePackageVM : public QFBehaviour {
 public:
  static constexpr const char* ignoreClickText = "Ignore click on buy - because we have lock ";

  BasePackageVM();
  ~BasePackageVM() override;

  // Finds the buttons and separator, wires the clicks and the purchase messages; once.
  void Init();
  CurrencyPackage* GetModel() const { return package; }
  void HideSeparatorLine(bool isLastPack);
  // A look of its own for the separator line, in its raw image.
  void SetCustomSeparatorImage(const std::shared_ptr<const platform::Texture>& texture);

  const std::string& clickLock() const { return _clickLock; }
  // Both buttons work exactly when the lock is empty and the package holds something.
  void SetClickLock(std::string lock);

  virtual void MySpecialInit() = 0;
  virtual void BuyProduct() = 0;

  CurrencyPackage* package = nullptr;
  std::unique_ptr<ThrottleCallback> callback;
  platform::Text* quantity = nullptr;
  platform::Button* clickableArea = nullptr;
  platform::Button* buyButton = nullptr;
  platform::SceneObject* packSeperator = nullptr;
  std::int32_t packageQunatity = 0;
  bool initialized = false;

 protected:
  virtual void AtPurchaseEnd(IAPChannel& e);
  // Publishes the purchase start through the throttle named debugName, made on first use.
  void TriggerPurchase(const char* debugName);
  // Back to the state before Init: handlers, lock and listeners gone.
  void ReleaseBase();

 private:
  std::string _clickLock;
};

}  // namespace Quenfold
