#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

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

  // For the layers before the localization, which name keys: a text of plain pieces and keys
  // (a key's replacements fill its "##name##" places), bound as above; the fallback stays while
  // no binder is installed.
  struct KeyPiece {
    using Replacements = std::vector<std::pair<std::string, std::string>>;
    static KeyPiece Plain(std::string text) { return {std::move(text), false, {}}; }
    static KeyPiece Key(std::string key, Replacements replacements = {}) { return {std::move(key), true, std::move(replacements)}; }

    std::string text;
    bool isKey = false;
    Replacements replacements;
  };
  using KeyBinder = std::function<void(platform::Text& text, const std::vector<KeyPiece>& pieces)>;
  static void SetLocalizedPieces(platform::Text* text, const std::vector<KeyPiece>& pieces) {
    if (text != nullptr && KeyBinder_()) KeyBinder_()(*text, pieces);
  }
  static void SetLocalizedKey(platform::Text* text, const std::string& key,
                              KeyPiece::Replacements replacements = {}) {
    SetLocalizedPieces(text, {KeyPiece::Key(key, std::move(replacements))});
  }
  static void SetKeyBinder(KeyBinder binder) { KeyBinder_() = std::move(binder); }

 private:
  static KeyBinder& KeyBinder_() {
    static KeyBinder binder;
    return binder;
  }
  static Binder& Binder_() {
    static Binder binder;
    return binder;
  }
};

}  // namespace Quenfold
