/*
 * Checks the launcher and notification icons from the painters through to the shipped set. Some
 * tests hold the shipped set against the size tables and freshly painted pictures; another looks
 * at the painted shapes alone. The reader's tests start from a well-formed JSON set, damage one
 * spot and compare the refusal's text, with a lookup that makes blank pictures from their names.
 * The last test moves the resource root, which the whole process shares, and puts it back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "core/util/exceptions.h"
#include "orlun_view/floors/icon_set.h"
#include "orlun_view/icons/icon_art.h"
#include "orlun_view/icons/icon_set_asset.h"
#include "platform/render/pixel_buffer.h"
#include "platform/render/png.h"
#include "platform/render/texture.h"
#include "platform/system/resources.h"

namespace Quenfold::IconSets {
namespace {

using platform::Color;
using platform::PixelBuffer;

// Rounds a channel to the nearest byte: 0.5 gives 127.5 + 0.5 = 128, and 1.0 gives 255.5, cut to
// 255. The cast cuts towards zero, so the rounding holds for values from 0 up.
int Byte(float v) { return static_cast<int>(v * 255.0f + 0.5f); }

// The largest difference of one channel between the two pictures, over every pixel.
int LargestDifference(const PixelBuffer& a, const PixelBuffer& b) {
  int largest = 0;
  // Stops at the end of the shorter buffer, so the result speaks for the whole picture when both
  // have the same size; empty buffers give 0.
  for (std::size_t i = 0; i < a.rgba.size() && i < b.rgba.size(); ++i) {
    largest = std::max(largest, std::abs(static_cast<int>(a.rgba[i]) - static_cast<int>(b.rgba[i])));
  }
  return largest;
}

PixelBuffer Painted(int size, void (*paint)(PixelBuffer&)) {
  PixelBuffer pixels(size, size);
  paint(pixels);
  return pixels;
}

TEST(IconSetAssetTest, TheShippedSetPicturesEverySizeOfBothTables) {
  const IconSet set = IconSetAsset::LoadShipped();
  EXPECT_TRUE(set.HasAllAndroidIcons());
  EXPECT_EQ(set.projectCode, "ORL1");
  EXPECT_EQ(set.finalIconName, "app_icon.png");
  EXPECT_EQ(set.finalNotificationIconName, "notification_badge.png");
  // Both tables pair a bucket name with a pixel size, and the set is asked by size. ASSERT_NE
  // leaves the test at a missing picture, because the next line follows the pointer.
  for (const auto& [bucket, size] : IconSet::androidIconSizeToName) {
    SCOPED_TRACE(std::string("launcher ") + bucket);
    ASSERT_NE(set.GetAndroidIcon(size), nullptr);
    EXPECT_EQ(set.GetAndroidIcon(size)->Width(), size);
  }
  for (const auto& [bucket, size] : IconSet::androidNotificationIconSizeToName) {
    SCOPED_TRACE(std::string("notification ") + bucket);
    ASSERT_NE(set.GetAndroidNotificationIcon(size), nullptr);
    EXPECT_EQ(set.GetAndroidNotificationIcon(size)->Width(), size);
  }
  EXPECT_EQ(set.GetIconsForPlayerSettings().size(), IconSet::androidIconSizeToName.size());
}

// A painter changed without running tools/make-icons ships old art.
TEST(IconSetAssetTest, TheShippedPicturesAreWhatTheIconMakerPaints) {
  const IconSet set = IconSetAsset::LoadShipped();
  for (const IconSet::Icon& icon : set.androidIcons) {
    SCOPED_TRACE("launcher " + std::to_string(icon.size));
    // A channel may be off by 2 of 255, which leaves room for small rounding differences; a
    // difference of 3 fails.
    EXPECT_LE(LargestDifference(icon.icon->Pixels(), Painted(icon.size, PaintLauncherIcon)), 2);
  }
  for (const IconSet::Icon& icon : set.androidNotificationIcons) {
    SCOPED_TRACE("notification " + std::to_string(icon.size));
    EXPECT_LE(LargestDifference(icon.icon->Pixels(), Painted(icon.size, PaintNotificationIcon)), 2);
  }
}

TEST(IconSetAssetTest, TheIconsKeepTheirShapeAtEverySize) {
  for (const auto& [bucket, size] : IconSet::androidIconSizeToName) {
    SCOPED_TRACE(std::string("launcher ") + bucket);
    const PixelBuffer icon = Painted(size, PaintLauncherIcon);
    EXPECT_EQ(Byte(icon.At(0, 0).a), 0) << "the rounded corner stays clear";
    EXPECT_EQ(Byte(icon.At(size / 2, size / 2).a), 255);
    // A point on the middle column near the top: row 192 / 25 = 7 for the 192 icon, and row 1 for
    // the 36 one.
    EXPECT_EQ(Byte(icon.At(size / 2, size / 25).a), 255) << "the rim runs close to the edge";
  }
  for (const auto& [bucket, size] : IconSet::androidNotificationIconSizeToName) {
    SCOPED_TRACE(std::string("notification ") + bucket);
    const PixelBuffer icon = Painted(size, PaintNotificationIcon);
    int opaque = 0;
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        const Color c = icon.At(x, y);
        // Clear pixels are skipped, since their colour is not seen. In the others, soft edges
        // included, all three channels must be full: 3 * 255 = 765.
        if (c.a > 0.0f) {
          EXPECT_EQ(Byte(c.r) + Byte(c.g) + Byte(c.b), 3 * 255) << "only white is drawn, at " << x << "," << y;
        }
        opaque += Byte(c.a) == 255 ? 1 : 0;
      }
    }
    // Soft edges are not in this count; a 24 badge needs more than 576 / 4 = 144 fully opaque
    // pixels.
    EXPECT_GT(opaque, size * size / 4) << "the card fills the badge";
    EXPECT_EQ(Byte(icon.At(0, 0).a), 0);
    EXPECT_LT(Byte(icon.At(size / 2, size / 2).a), 128) << "the heart is cut through";
  }
}

// A picture "picture/<n>" is n pixels square; "missing" is none.
IconSet::Image Picture(const std::string& path) {
  const std::string prefix = "picture/";
  if (path.rfind(prefix, 0) != 0) return nullptr;
  const int size = std::stoi(path.substr(prefix.size()));
  return platform::Texture::CreatePainted(size, size, [](PixelBuffer&) {});
}

// Lists every launcher size in the table's order, starting at 36, but just one notification size.
// The damage cases address entries by index, so they lean on that order.
nlohmann::json GoodSet() {
  nlohmann::json set{{"projectCode", "ORL1"},
                     {"finalIconName", "app_icon.png"},
                     {"finalNotificationIconName", "notification_badge.png"},
                     {"customNotificationLayout", ""},
                     {"androidIcons", nlohmann::json::array()},
                     {"androidNotificationIcons", nlohmann::json::array()}};
  for (const auto& [bucket, size] : IconSet::androidIconSizeToName) {
    set["androidIcons"].push_back({{"size", size}, {"icon", "picture/" + std::to_string(size)}});
  }
  set["androidNotificationIcons"].push_back({{"size", 24}, {"icon", "picture/24"}});
  return set;
}

TEST(IconSetAssetTest, AWellFormedSetReadsAsWritten) {
  const IconSet set = IconSetAsset::Read(GoodSet().dump(), Picture);
  EXPECT_TRUE(set.HasAllAndroidIcons());
  ASSERT_EQ(set.androidNotificationIcons.size(), 1u);
  EXPECT_EQ(set.androidNotificationIcons[0].size, 24);
  EXPECT_EQ(set.GetAndroidIcon(144)->Width(), 144);
}

TEST(IconSetAssetTest, DamageIsRefusedByItsPlace) {
  struct Case {
    const char* name;
    void (*damage)(nlohmann::json&);
    const char* message;
  };
  // The expected text also shows which check speaks first. In the duplicate case entry 0 is
  // already 36, and entry 1 becomes 36 while keeping its old picture; the answer is "given twice",
  // so that check comes before the one on the picture's size. 192 is a launcher size, yet the
  // notification list refuses it, as each list has its own table.
  const Case cases[] = {
      {"launcher size outside its table", [](nlohmann::json& j) { j["androidIcons"][0]["size"] = 50; },
       "androidIcons[0].size is not a size of its table"},
      {"notification size from the launcher table", [](nlohmann::json& j) { j["androidNotificationIcons"][0]["size"] = 192; },
       "androidNotificationIcons[0].size is not a size of its table"},
      {"size given twice", [](nlohmann::json& j) { j["androidIcons"][1]["size"] = 36; },
       "androidIcons[1].size is given twice"},
      {"size as text", [](nlohmann::json& j) { j["androidIcons"][2]["size"] = "72"; },
       "androidIcons[2].size is not a whole number"},
      {"missing picture", [](nlohmann::json& j) { j["androidIcons"][3]["icon"] = "missing"; },
       "androidIcons[3].icon names no picture"},
      {"picture of another size", [](nlohmann::json& j) { j["androidIcons"][4]["icon"] = "picture/96"; },
       "androidIcons[4].icon is not a square of its size"},
      {"entry without its picture", [](nlohmann::json& j) { j["androidIcons"][5].erase("icon"); },
       "androidIcons[5].icon is missing"},
      {"list of another kind", [](nlohmann::json& j) { j["androidNotificationIcons"] = nlohmann::json::object(); },
       "androidNotificationIcons is not a list"},
      {"name of another kind", [](nlohmann::json& j) { j["finalIconName"] = 3; }, "finalIconName is not a text"},
      {"name missing", [](nlohmann::json& j) { j.erase("projectCode"); }, "projectCode is missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh set for each case, so that damage does not add up.
    nlohmann::json set = GoodSet();
    c.damage(set);
    try {
      IconSetAsset::Read(set.dump(), Picture);
      ADD_FAILURE() << "read";
    } catch (const FormatException& e) {
      EXPECT_EQ(std::string(e.what()), std::string("Icon set: ") + c.message);
    }
  }
  // Text that breaks off and a top level that is a list are refused with the same exception type
  // as a wrong field.
  EXPECT_THROW(IconSetAsset::Read("{\"projectCode\": ", Picture), FormatException);
  EXPECT_THROW(IconSetAsset::Read("[]", Picture), FormatException);
}

TEST(IconSetAssetTest, TheWindowTakesTheLargestLauncherIconOrKeepsTheSystemsOne) {
  const PixelBuffer icon = IconSetAsset::WindowIcon();
  EXPECT_EQ(icon.width, 192);
  EXPECT_EQ(icon.height, 192);

  const std::filesystem::path empty = std::filesystem::path(::testing::TempDir()) / "no-icons";
  std::filesystem::create_directories(empty);
  platform::Resources::SetRoot(empty);
  EXPECT_TRUE(IconSetAsset::WindowIcon().Empty());
  // Without this, later tests in the same process would look for the shipped icons in the empty
  // folder.
  platform::Resources::ResetForTests();
}

}  // namespace
}  // namespace Quenfold::IconSets
