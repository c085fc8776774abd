#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace platform {
class Text;
}

namespace Quenfold {

// The short texts that rotate on the splash screens, shared by the module loader and the splash
// modal.
class SplashFunnyText {
 public:
  using Setter = std::function<void(platform::Text& text, const std::string& key)>;

  static inline std::uint8_t funnyCount = 6;
  static inline std::uint8_t lastFunny = 0;
  static constexpr const char* funnyKeyPrefix = "FUNNY_SPLASH_";
  static constexpr float funnyTTRead = 3.0f;

  // A number from 1 to funnyCount other than the last one, kept as the last one.
  static int NextNumber();
  // The key of the next text, set on the label through the installed setter.
  static std::string ShowNext(platform::Text* text);
  // The localization installs how a key becomes the text of a label.
  static void SetSetter(Setter setter) { Setter_() = std::move(setter); }

 private:
  static Setter& Setter_() {
    static Setter setter;
    return setter;
  }
};

}  // namespace Quenfold
