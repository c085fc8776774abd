/*
 * Turns a banner picture's size and its zones' percentages into pixel sizes, positions, anchors
 * and font sizes, and also picks a zone's text and parses HTML colours. A banner type gives a Form
 * and the canvas gives the available space; ReferenceFor combines both with the picture's size.
 * The resulting Reference is what ZoneSize and ZonePosition take their percentages of. The
 * functions keep no state, so the order of the steps lives in the values passed from one to the
 * next.
 */
#include "crosspromo/views/banner_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "crosspromo/xpromo/xpromo_utils.h"

namespace Quenfold::BannerLayout {

std::optional<Form> FormOf(const QFxPromo::Type* type) {
  using T = QFxPromo::Type;
  // Types are told apart by address, so only the static instances match. A copy of a type, or
  // null, falls through to no form.
  if (type == &T::INTERSTITIAL || type == &T::MOBILE_SALE) return Form::Interstitial;
  if (type == &T::FLOATING_BANNER || type == &T::TRIPPLE_INTERSTITIAL) return Form::Floating;
  if (type == &T::BANNER) return Form::Banner;
  return std::nullopt;
}

platform::Vector2 AvailableSize(std::optional<platform::Vector2> canvasSize) {
  if (!canvasSize) return {0, 0};
  return {canvasSize->x, 0.7f * canvasSize->y};
}

Reference ReferenceFor(Form form, platform::Vector2 available, platform::Vector2 image, float magicRatio) {
  Reference reference{image.x, image.y, magicRatio, false};
  if (form == Form::Interstitial) {
    // One fixed step of 0.8, not a fit to the space. With a space of 1000 x 700, a 950 x 600
    // picture exceeds 0.9 * 1000 = 900 and becomes 760 x 480; a 900 x 700 one keeps its size.
    if (0.9f * available.x < image.x || available.y < image.y) {
      reference.magicRatio = 0.8f;
      reference.width = 0.8f * image.x;
      reference.height = 0.8f * image.y;
      reference.shrunk = true;
    }
    return reference;
  }
  // Only the width is tested for these forms. A 1000 x 500 picture in a space 800 wide has aspect
  // 2, so it becomes 800 x 400. The caller's magicRatio passes through unchanged.
  if (available.x < image.x) {
    reference.width = available.x;
    reference.height = available.x / (image.x / image.y);
  }
  return reference;
}

platform::Vector2 ZoneSize(const QFBannerVersionZone::Bounds& bounds, const Reference& reference) {
  return {XPromoUtils::ConvertPercentToValue(bounds.width, reference.width),
          XPromoUtils::ConvertPercentToValue(bounds.height, reference.height)};
}

platform::Vector2 ZonePosition(const QFBannerVersionZone::Bounds& bounds, const Reference& reference) {
  // Tops are measured downwards while the y axis here points up, hence the minus sign.
  return {XPromoUtils::ConvertPercentToValue(bounds.left, reference.width),
          -XPromoUtils::ConvertPercentToValue(bounds.top, reference.height)};
}

// Flips the vertical axis as well: left 25 and top 25 give (0.25, 0.75). A left of 120 is clamped
// to 100 and gives x = 1.
platform::Vector2 AnchorAt(float left, float top) {
  const float x = std::clamp(left, 0.0f, 100.0f);
  const float y = std::clamp(top, 0.0f, 100.0f);
  return {x / 100.0f, 1.0f - y / 100.0f};
}

FontSizes FontSizesFor(float fontSizePercent, float referenceHeight) {
  // The cast drops the fraction, so 30.9 becomes 30.
  const int size = static_cast<int>(XPromoUtils::ConvertPercentToValue(fontSizePercent, referenceHeight));
  // Halves go to the even neighbour, as the tool rounded.
  const int shrunk = static_cast<int>(std::nearbyint(static_cast<float>(size) * 0.8f));
  // The minimum does not go below 20: size 30 gives 24, while size 24 gives 19.2, rounded to 19
  // and raised to 20.
  return {size, std::max(20, shrunk), size};
}

// The result refers into the zone, so it must not outlive it. With both texts empty, the result is
// empty.
const std::string& GetTextToUse(const QFBannerVersionZone& zone, bool installed) {
  const std::string& first = installed ? zone.text : zone.other_text;
  const std::string& second = installed ? zone.other_text : zone.text;
  return first.empty() ? second : first;
}

const ZoneTextPressed& ZoneTextPressedFor(const QFBannerVersionZone* zone, bool installed) {
  if (zone == nullptr) return ZoneTextPressed::NONE;
  // Compares contents rather than the installed flag. When the app is missing and `other_text` is
  // empty, `text` is shown and FIRST_TEXT is reported; two equal texts also report FIRST_TEXT.
  return GetTextToUse(*zone, installed) == zone->text ? ZoneTextPressed::FIRST_TEXT : ZoneTextPressed::SECOND_TEXT;
}

namespace {

int htmlHexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

struct NamedHtmlColor {
  const char* name;
  std::uint32_t rgb;
};
constexpr NamedHtmlColor kNamedHtmlColors[] = {
    {"red", 0xFF0000},      {"cyan", 0x00FFFF},  {"blue", 0x0000FF},   {"darkblue", 0x0000A0}, {"lightblue", 0xADD8E6},
    {"purple", 0x800080},   {"yellow", 0xFFFF00}, {"lime", 0x00FF00},  {"fuchsia", 0xFF00FF},  {"white", 0xFFFFFF},
    {"silver", 0xC0C0C0},   {"grey", 0x808080},  {"gray", 0x808080},   {"black", 0x000000},    {"orange", 0xFFA500},
    {"brown", 0xA52A2A},    {"maroon", 0x800000}, {"green", 0x008000}, {"olive", 0x808000},    {"navy", 0x000080},
    {"teal", 0x008080},     {"aqua", 0x00FFFF},  {"magenta", 0xFF00FF},
};

}  // namespace

std::optional<platform::Color> ParseHtmlColor(std::string_view text) {
  if (text.empty()) return std::nullopt;
  if (text.front() != '#') {
    const std::string lower = XPromoText::Lower(text);
    for (const NamedHtmlColor& named : kNamedHtmlColors) {
      if (lower == named.name) {
        // Each cast keeps the low byte: for 0xFFA500, shifting by 8 leaves 0xFFA5, which is cut to
        // 0xA5.
        return platform::Color::FromBytes(static_cast<std::uint8_t>(named.rgb >> 16),
                                          static_cast<std::uint8_t>(named.rgb >> 8),
                                          static_cast<std::uint8_t>(named.rgb));
      }
    }
    return std::nullopt;
  }
  const std::string_view digits = text.substr(1);
  if (digits.size() != 3 && digits.size() != 6 && digits.size() != 8) return std::nullopt;
  // Alpha starts at 255, so the forms with three or six digits come out opaque.
  std::uint8_t channels[4] = {0, 0, 0, 255};
  const bool shortForm = digits.size() == 3;
  const std::size_t count = shortForm ? 3 : digits.size() / 2;
  for (std::size_t i = 0; i < count; ++i) {
    if (shortForm) {
      const int d = htmlHexDigit(digits[i]);
      if (d < 0) return std::nullopt;
      // Times 17 doubles the digit: A is 10, and 170 is 0xAA.
      channels[i] = static_cast<std::uint8_t>(d * 17);
    } else {
      const int high = htmlHexDigit(digits[2 * i]);
      const int low = htmlHexDigit(digits[2 * i + 1]);
      if (high < 0 || low < 0) return std::nullopt;
      channels[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
  }
  return platform::Color::FromBytes(channels[0], channels[1], channels[2], channels[3]);
}

}  // namespace Quenfold::BannerLayout
