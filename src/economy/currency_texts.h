#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "economy/currency.h"
#include "platform/ui/text.h"

namespace Quenfold {

// A localization key named in code (the same alias as the localization's own).
using LocalizationKey = const char*;

// The shops' texts in the player's language. The localization comes after the economy, so it
// installs its lookup and its label binder when it starts; until then, and in programs without
// it, a text shows the English fallback it was given.
class CurrencyTexts {
 public:
  // The key's text in the current language; none while no language is loaded.
  using Lookup = std::function<std::optional<std::string>(const std::string& key)>;
  // Binds the label to the key so a change of language re-texts it; false while none is loaded.
  using Binder = std::function<bool(platform::Text& text, const std::string& key)>;

  static std::string Get(const std::string& key, const std::string& fallback) {
    if (Hooks().lookup) {
      if (std::optional<std::string> text = Hooks().lookup(key)) return *text;
    }
    return fallback;
  }
  static void SetLocalizedText(platform::Text* text, const std::string& key, const std::string& fallback) {
    if (text == nullptr) return;
    if (Hooks().binder && Hooks().binder(*text, key)) return;
    text->SetText(fallback);
  }

  // A currency's name as the shops' cells write it ("magic", "diamonds").
  static std::string CurrencyLabel(CurrencyName currency, bool plural) {
    return Get(Currency::GetCurrencyLabel(currency, plural), EnglishLabel(currency, plural));
  }
  static std::string EnglishLabel(CurrencyName currency, bool plural) {
    switch (currency) {
      case CurrencyName::Magic: return "magic";
      case CurrencyName::Diamonds:
      case CurrencyName::PiggyBank: return plural ? "diamonds" : "diamond";
      case CurrencyName::Reshuffle: return plural ? "reshuffles" : "reshuffle";
      case CurrencyName::Multiplier: return "multiplier";
      default: return Currency::GetCurrencyLabel(currency, plural);
    }
  }

  static void Install(Lookup lookup, Binder binder) { Hooks() = {std::move(lookup), std::move(binder)}; }
  static void Uninstall() { Hooks() = {}; }

 private:
  struct Installed {
    Lookup lookup;
    Binder binder;
  };
  static Installed& Hooks() {
    static Installed installed;
    return installed;
  }
};

}  // namespace Quenfold
