/*
 * Checks the calculations behind laying out and opening a banner, without building a scene. A
 * picture and a canvas give a reference size, zone rectangles are percentages of that reference,
 * and font sizes are a percentage of a height. The remaining tests fix which text, colour and
 * target win when several are possible, and how bundle identifiers and URL data are checked and
 * escaped. Tables of cases carry the expected values, so a changed rule shows up as the row that
 * fails.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "crosspromo/views/banner_layout.h"
#include "crosspromo/views/banner_native_helper.h"
#include "crosspromo/manager/banner_view_helper.h"

namespace Quenfold {
namespace {

using BannerLayout::Form;
using platform::Vector2;

// The expected outcome is in reference and magicRatio, the rest is input. An empty canvas means
// that no canvas size is known.
struct ReferenceCase {
  const char* name;
  Form form;
  std::optional<Vector2> canvas;
  Vector2 image;
  Vector2 reference;
  float magicRatio;
};

class BannerReferenceTest : public ::testing::TestWithParam<ReferenceCase> {};

TEST_P(BannerReferenceTest, FitsThePictureIntoThePlacement) {
  const ReferenceCase& c = GetParam();
  const auto reference = BannerLayout::ReferenceFor(c.form, BannerLayout::AvailableSize(c.canvas), c.image, 1.0f);
  EXPECT_EQ(reference.width, c.reference.x);
  EXPECT_EQ(reference.height, c.reference.y);
  EXPECT_EQ(reference.magicRatio, c.magicRatio);
}

// Banner and Floating shrink to the canvas width: 800x200 on a width of 600 is scaled by 0.75 to
// 600x150. An interstitial is not fitted but multiplied by 0.8 once it is too large, so 1000x500
// becomes 800x400. On 1080x1920, 900x1300 still passes while 900x1400 does not. The names become
// test name suffixes, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, BannerReferenceTest,
    ::testing::Values(
        ReferenceCase{"BannerWiderThanTheCanvasTakesItsWidth", Form::Banner, Vector2{600, 1000}, {800, 200}, {600, 150}, 1},
        ReferenceCase{"BannerNarrowerKeepsItsPixels", Form::Banner, Vector2{1080, 1920}, {800, 200}, {800, 200}, 1},
        ReferenceCase{"BannerWithoutCanvasHasNoSize", Form::Banner, std::nullopt, {800, 200}, {0, 0}, 1},
        ReferenceCase{"FloatingWiderThanTheCanvas", Form::Floating, Vector2{300, 1000}, {600, 400}, {300, 200}, 1},
        ReferenceCase{"InterstitialShrinksByWidth", Form::Interstitial, Vector2{1080, 1920}, {1000, 500}, {800, 400}, 0.8f},
        ReferenceCase{"InterstitialShrinksByHeight", Form::Interstitial, Vector2{1080, 1920}, {900, 1400}, {720, 1120}, 0.8f},
        ReferenceCase{"InterstitialThatFitsKeepsItsPixels", Form::Interstitial, Vector2{1080, 1920}, {900, 1300}, {900, 1300}, 1},
        ReferenceCase{"InterstitialWithoutCanvasAlwaysShrinks", Form::Interstitial, std::nullopt, {10, 10}, {8, 8}, 0.8f}),
    [](const ::testing::TestParamInfo<ReferenceCase>& info) { return std::string(info.param.name); });

TEST(BannerLayoutTest, ZonesArePercentOfTheReferenceFromTheTopLeft) {
  const BannerLayout::Reference reference{600, 150, 1, false};
  QFBannerVersionZone::Bounds bounds;
  bounds.left = 10;
  bounds.top = 20;
  bounds.width = 50;
  bounds.height = 40;
  // Size is 50% of 600 and 40% of 150. Position is 10% of 600 and 20% of 150, with y negated
  // because the offset runs down from the top edge.
  EXPECT_EQ(BannerLayout::ZoneSize(bounds, reference), (Vector2{300, 60}));
  EXPECT_EQ(BannerLayout::ZonePosition(bounds, reference), (Vector2{60, -30}));
}

TEST(BannerLayoutTest, CloseAnchorsClampToThePicture) {
  // The vertical percentage counts from the top but anchors count from the bottom, so 5 becomes 1
  // - 0.05 = 0.95. Clamping comes after that flip: -10 gives 1.1 and ends at 1.
  const Vector2 inside = BannerLayout::AnchorAt(95, 5);
  EXPECT_FLOAT_EQ(inside.x, 0.95f);
  EXPECT_FLOAT_EQ(inside.y, 0.95f);
  EXPECT_EQ(BannerLayout::AnchorAt(120, -10), (Vector2{1, 1}));
  EXPECT_EQ(BannerLayout::AnchorAt(-5, 130), (Vector2{0, 0}));
}

TEST(BannerLayoutTest, FontSizesFollowTheReferenceHeightWithAFloorOnBestFit) {
  struct Case {
    float percent, height;
    int size, min;
  };
  // The size is cut to a whole number: 6.5% of 333 is 21.645 and gives 21. The minimum is 80% of
  // the size, rounded, but at least 20: 31 gives 24.8 and so 25, while 16 gives 12.8 and so 20.
  for (const Case& c : {Case{10, 500, 50, 40}, Case{4, 400, 16, 20}, Case{6.5f, 333, 21, 20}, Case{12.5f, 1000, 125, 100},
                        Case{3.1f, 1000, 31, 25}, Case{0, 0, 0, 20}}) {
    SCOPED_TRACE(std::to_string(c.percent) + "% of " + std::to_string(c.height));
    const auto sizes = BannerLayout::FontSizesFor(c.percent, c.height);
    EXPECT_EQ(sizes.size, c.size);
    EXPECT_EQ(sizes.bestFitMin, c.min);
    EXPECT_EQ(sizes.bestFitMax, c.size);
  }
}

TEST(BannerLayoutTest, TheShownTextAndThePressReported) {
  struct Case {
    const char* text;
    const char* other;
    bool installed;
    const char* shown;
    const ZoneTextPressed* pressed;
  };
  // With both texts present, the first belongs to an installed game and the second to one that is
  // not. An empty text yields to the other one. Equal texts report FIRST_TEXT even when not
  // installed.
  for (const Case& c : {Case{"", "Get it", true, "Get it", &ZoneTextPressed::SECOND_TEXT},
                        Case{"Play", "", false, "Play", &ZoneTextPressed::FIRST_TEXT},
                        Case{"Play", "Get it", true, "Play", &ZoneTextPressed::FIRST_TEXT},
                        Case{"Play", "Get it", false, "Get it", &ZoneTextPressed::SECOND_TEXT},
                        Case{"Same", "Same", false, "Same", &ZoneTextPressed::FIRST_TEXT}}) {
    SCOPED_TRACE(std::string(c.text) + "/" + c.other + (c.installed ? " installed" : ""));
    QFBannerVersionZone zone;
    zone.text = c.text;
    zone.other_text = c.other;
    EXPECT_EQ(BannerLayout::GetTextToUse(zone, c.installed), c.shown);
    // Compares addresses, so the function has to return the shared constants themselves and not
    // copies.
    EXPECT_EQ(&BannerLayout::ZoneTextPressedFor(&zone, c.installed), c.pressed);
  }
  EXPECT_EQ(&BannerLayout::ZoneTextPressedFor(nullptr, true), &ZoneTextPressed::NONE);
}

TEST(BannerLayoutTest, HtmlColours) {
  using platform::Color;
  struct Case {
    const char* text;
    std::optional<Color> color;
  };
  // Hex needs the leading # and 3, 6 or 8 digits here, the last pair of eight being alpha (80 is
  // 128). Names match in either case. Anything malformed gives no colour instead of a default.
  for (const Case& c : {Case{"#F00", Color::FromBytes(255, 0, 0)}, Case{"#00ff00", Color::FromBytes(0, 255, 0)},
                        Case{"#0000FF80", Color::FromBytes(0, 0, 255, 128)}, Case{"red", Color::FromBytes(255, 0, 0)},
                        Case{"Teal", Color::FromBytes(0, 128, 128)}, Case{"#GG0000", std::nullopt},
                        Case{"#12345", std::nullopt}, Case{"#", std::nullopt}, Case{"", std::nullopt},
                        Case{"rouge", std::nullopt}, Case{"F00", std::nullopt}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(BannerLayout::ParseHtmlColor(c.text), c.color);
  }
}

TEST(BannerTargetTest, TheZoneDecidesBeforeTheBanner) {
  QFBanner banner;
  banner.bundle_id = "com.maker.banner";
  banner.url = "https://banner";
  QFBannerVersionZone zone;
  struct Case {
    const char* bundle;
    const char* url;
    bool withZone;
    const char* target;
  };
  // A bundle identifier beats a URL. A zone with neither gives an empty target and does not fall
  // back to the banner, which is asked only when no zone is passed.
  for (const Case& c : {Case{"com.maker.zone", "https://zone", true, "com.maker.zone"},
                        Case{"", "https://zone", true, "https://zone"}, Case{"", "", true, ""},
                        Case{"", "", false, "com.maker.banner"}}) {
    zone.bundle_id = c.bundle;
    zone.url = c.url;
    EXPECT_EQ(BannerViewHelper::GetTarget(&banner, nullptr, c.withZone ? &zone : nullptr), c.target);
  }
  banner.bundle_id.clear();
  EXPECT_EQ(BannerViewHelper::GetTarget(&banner, nullptr, nullptr), "https://banner");
}

TEST(BannerNativeHelperTest, OnlyDottedIdentifiersAreBundleIds) {
  // At least two segments are needed, each starting with a letter and going on with letters,
  // digits or underscores.
  for (const char* good : {"com.maker.game", "a.b", "Com_1.x_2.Y3"}) EXPECT_TRUE(BannerNativeHelper::IsBundleId(good)) << good;
  for (const char* bad : {"", "game", ".com.x", "com.", "1com.x", "com..x", "com.x;rm", "com.x y", "https://x.y"}) {
    EXPECT_FALSE(BannerNativeHelper::IsBundleId(bad)) << bad;
  }
}

TEST(BannerNativeHelperTest, EscapesAllButTheUnreservedCharacters) {
  EXPECT_EQ(BannerNativeHelper::EscapeDataString("b=x&v=&p=Z_1.~-"), "b%3Dx%26v%3D%26p%3DZ_1.~-");
  // Escaping works on UTF-8 bytes, so é becomes two escapes. This source must stay saved as UTF-8
  // for the row to hold.
  EXPECT_EQ(BannerNativeHelper::EscapeDataString("a b/é"), "a%20b%2F%C3%A9");
}

}  // namespace
}  // namespace Quenfold
