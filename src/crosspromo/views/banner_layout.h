#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "crosspromo/xpromo/banner.h"
#include "crosspromo/xpromo_channel.h"
#include "platform/maths/color.h"
#include "platform/maths/vector.h"

// The arithmetic of a banner's layout: sizes, positions, anchors and font sizes in percent of the
// banner picture, in single precision as the campaign tool computed them.
namespace Quenfold::BannerLayout {

// How a banner picture is fitted into the space the placement has.
enum class Form { Interstitial, Floating, Banner };
// The form of a banner type's picture; none for types without campaign artwork.
std::optional<Form> FormOf(const QFxPromo::Type* type);

// The space of a placement: the canvas width and 0.7 of its height, nothing without a canvas.
platform::Vector2 AvailableSize(std::optional<platform::Vector2> canvasSize);

struct Reference {
  float width = 0;
  float height = 0;
  // The scale of the interstitial picture and its image zones: 0.8 once it had to shrink.
  float magicRatio = 1;
  bool shrunk = false;
};
// The size that zone percentages refer to. An interstitial shrinks to 0.8 as soon as it is
// wider than 0.9 of the space or taller than the space; other forms take the space's width when
// they are wider, keeping the picture's aspect. `magicRatio` is the attacher's ratio so far.
Reference ReferenceFor(Form form, platform::Vector2 available, platform::Vector2 image, float magicRatio);

// A zone's size, and its anchored position measured from the top-left of the picture.
platform::Vector2 ZoneSize(const QFBannerVersionZone::Bounds& bounds, const Reference& reference);
platform::Vector2 ZonePosition(const QFBannerVersionZone::Bounds& bounds, const Reference& reference);
// Anchors and pivot of a point given in percent from the top-left, clamped to the picture.
platform::Vector2 AnchorAt(float left, float top);

struct FontSizes {
  int size = 0;
  int bestFitMin = 0;
  int bestFitMax = 0;
};
FontSizes FontSizesFor(float fontSizePercent, float referenceHeight);

// The zone's text for the player: `text` when the promoted app is installed, else `other_text`,
// the other one when that is empty.
const std::string& GetTextToUse(const QFBannerVersionZone& zone, bool installed);
// Which text a press on the zone reports; NONE without a zone.
const ZoneTextPressed& ZoneTextPressedFor(const QFBannerVersionZone* zone, bool installed);

// An HTML colour: "#RGB", "#RRGGBB", "#RRGGBBAA" or a colour name; none when it does not parse.
std::optional<platform::Color> ParseHtmlColor(std::string_view text);

}  // namespace Quenfold::BannerLayout
