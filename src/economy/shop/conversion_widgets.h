#pragma once

#include "core/base/qf_behaviour.h"
#include "platform/scene/handle.h"

namespace platform {
class Button;
class Text;
}  // namespace platform

namespace Quenfold {

class ICurrencyConverter;
class RuntimeFeatureBundle;

// Stand-in: the balances of a shop, as the in-round offer shows them; the balance displays with
// their counting and flying icons replace it (template "BalanceHolderPrefab" of "CurrencyBalance").
// A magic receipt ends at once, so the screens that wait for the display go on.
class ConversionBalanceView : public QFBehaviour {
 public:
  static constexpr const char* kFeatureSlug = "CurrencyBalance";
  static constexpr const char* kResourceSlug = "BalanceHolderPrefab";
  static void Register(RuntimeFeatureBundle& bundle);

  platform::Handle<platform::Text> diamondsText;
  platform::Handle<platform::Text> magicText;
  // How long the new magic balance shows before the receipt counts as displayed.
  float receiptSeconds = 0.6f;

 protected:
  void Start() override;

 private:
  void Refresh();
};

// Stand-in: the diamonds-to-magic slider (template "ConversionSlider" of "ShopModals"), as minus,
// plus and convert buttons over the amounts that convert whole; the shops' slider replaces it.
// It offers a conversion only from the converter module's smallest balance.
class ConversionSliderView : public QFBehaviour {
 public:
  static constexpr const char* kFeatureSlug = "ShopModals";
  static constexpr const char* kResourceSlug = "ConversionSlider";
  static void Register(RuntimeFeatureBundle& bundle);

  void Less();
  void More();
  // Converts the chosen amount; the magic display is told of the receipt.
  void ConvertChosen();
  int Chosen() const { return chosen; }

  platform::Handle<platform::Text> offerText;
  platform::Handle<platform::Button> lessButton;
  platform::Handle<platform::Button> moreButton;
  platform::Handle<platform::Button> convertButton;

 protected:
  void Start() override;

 private:
  void Refresh();
  int Step() const;
  int Largest() const;

  ICurrencyConverter* converter = nullptr;
  int balance = 0;
  int minimumBalance = 10;
  int chosen = 0;
};

}  // namespace Quenfold
