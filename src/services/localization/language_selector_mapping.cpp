/*
 * Paints each flag pixel by pixel from a small colour function, wraps the pixels in a texture and
 * sprite, and pairs the result with a language code and a name key. The shapes are written in
 * fractions of the flag, so the helpers turn them into bands and discs. Nothing is cached here: a
 * second call to DrawnFlags paints all the flags again.
 */
#include "services/localization/language_selector_mapping.h"

#include <cmath>
#include <functional>
#include <utility>

#include "platform/maths/color.h"
#include "platform/render/pixel_buffer.h"
#include "platform/render/texture.h"
#include "services/localization/localized_string.h"

namespace Quenfold {
namespace {

constexpr int kWidth = 60;
constexpr int kHeight = 40;

using platform::Color;

Color Rgb(int r, int g, int b) { return Color::FromBytes(static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b)); }

// A flag from a colour per pixel; x and y run from 0 to 1 across and down.
platform::SpriteRef Flag(const std::string& code, const std::function<Color(float x, float y)>& paint) {
  platform::PixelBuffer pixels(kWidth, kHeight);
  // Sampling at pixel centres keeps x and y strictly inside 0 to 1: column 0 gives 0.5 / 60 =
  // 0.008 and column 59 gives 0.992.
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      pixels.Set(x, y, paint((x + 0.5f) / kWidth, (y + 0.5f) / kHeight));
  return platform::Sprite::FromTexture("flag_" + code, platform::Texture::Create(std::move(pixels)));
}

// A value on a boundary falls in the later band. Across 60 columns the bands are 20 each; down 40
// rows they are 13, 14 and 13.
Color Thirds(float t, Color a, Color b, Color c) { return t < 1.0f / 3 ? a : (t < 2.0f / 3 ? b : c); }

constexpr LocalizationKey kEnglish = "LANGUAGE_NAME_EN";
constexpr LocalizationKey kFrench = "LANGUAGE_NAME_FR";
constexpr LocalizationKey kGerman = "LANGUAGE_NAME_DE";
constexpr LocalizationKey kItalian = "LANGUAGE_NAME_IT";
constexpr LocalizationKey kSpanish = "LANGUAGE_NAME_ES";
constexpr LocalizationKey kKorean = "LANGUAGE_NAME_KO";
constexpr LocalizationKey kJapanese = "LANGUAGE_NAME_JA";
constexpr LocalizationKey kChinese = "LANGUAGE_NAME_ZH_TW";

bool InDisc(float x, float y, float cx, float cy, float r) {
  // Scaling dx by 60 / 40 measures both axes in flag heights, so the disc is round: a radius of
  // 0.25 is 10 pixels either way. The product with the float comes first; kWidth / kHeight alone
  // would be the integer 1.
  const float dx = (x - cx) * kWidth / kHeight, dy = y - cy;
  return dx * dx + dy * dy < r * r;
}

}  // namespace

std::vector<LanguageSelectorMapping::LanguageMapping> LanguageSelectorMapping::DrawnFlags() {
  const Color white = Color::White(), red = Rgb(206, 17, 38), blue = Rgb(0, 36, 125);
  return {
      {"EN", Flag("EN", [=](float x, float y) {
         // A blue field with a red cross on a white one.
         const bool cross = std::abs(x - 0.5f) < 0.07f || std::abs(y - 0.5f) < 0.1f;
         const bool border = std::abs(x - 0.5f) < 0.12f || std::abs(y - 0.5f) < 0.18f;
         // The border area contains the cross, so the cross must be tested first or it would come
         // out white.
         return cross ? red : (border ? white : blue);
       }), kEnglish},
      {"FR", Flag("FR", [=](float x, float) { return Thirds(x, blue, white, red); }), kFrench},
      {"DE", Flag("DE", [](float, float y) { return Thirds(y, Rgb(0, 0, 0), Rgb(221, 0, 0), Rgb(255, 206, 0)); }), kGerman},
      {"IT", Flag("IT", [](float x, float) { return Thirds(x, Rgb(0, 146, 70), Color::White(), Rgb(206, 43, 55)); }), kItalian},
      {"ES", Flag("ES", [](float, float y) { return y < 0.25f || y >= 0.75f ? Rgb(170, 21, 27) : Rgb(241, 191, 0); }), kSpanish},
      {"KO", Flag("KO", [=](float x, float y) {
         if (!InDisc(x, y, 0.5f, 0.5f, 0.25f)) return white;
         return y < 0.5f ? red : blue;
       }), kKorean},
      {"JA", Flag("JA", [=](float x, float y) { return InDisc(x, y, 0.5f, 0.5f, 0.3f) ? Rgb(188, 0, 45) : white; }), kJapanese},
      {"ZH_TW", Flag("ZH_TW", [=](float x, float y) {
         if (x < 0.5f && y < 0.5f) return InDisc(x, y, 0.25f, 0.25f, 0.12f) ? white : Rgb(0, 0, 149);
         return Rgb(254, 0, 0);
       }), kChinese},
  };
}

}  // namespace Quenfold
