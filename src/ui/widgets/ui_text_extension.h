#pragma once

#include <functional>
#include <utility>

namespace platform {
class Text;
}

namespace Quenfold {

class LocalizedString;

// Binds a text to a localized string, so it is re-texted at once and at every language change.
// The binding belongs to the localization, which comes after the UI kit: its label component
// installs the binder when it loads, and the binder adds that component to the text when missing.
class UITextExtension {
 public:
  using Binder = std::function<void(platform::Text& text, const LocalizedString& value)>;

  // Nothing without a text, or before the localization installed its binder.
  static void SetLocalizedText(platform::Text* text, const LocalizedString& value) {
    if (text != nullptr && Binder_()) Binder_()(*text, value);
  }
  static void SetBinder(Binder binder) { Binder_() = std::move(binder); }

 private:
  static Binder& Binder_() {
    static Binder binder;
    return binder;
  }
};

}  // namespace Quenfold
