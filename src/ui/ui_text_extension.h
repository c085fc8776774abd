#pragma once

#include <functional>

namespace platform {
class Text;
}

namespace Quenfold {

class LocalizedString;

// Stand-in: binding a text to a localized recipe; the UI kit grows its other text helpers. The binding
// itself is the localization's: its label component installs the binder.
class UITextExtension {
 public:
  using Binder = std::function<void(platform::Text& text, const LocalizedString& value)>;

  // Nothing for a missing text or while no binder is installed.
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
