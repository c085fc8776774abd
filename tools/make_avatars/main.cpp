// Draws the opponents' portraits (one per profile of opponents_gender.json whose picture ships in
// the bundle, named by its social id), the default pictures and the country flags, and writes them as
// the "avatars" and "flags" bundles under resources/bundles/. Run by hand; the bundles are
// checked in. Usage: make-avatars [--check] <resources folder>; --check writes them to a
// temporary folder instead and fails when they differ from the checked-in ones.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/assets/asset_bundle.h"
#include "platform/maths/color.h"
#include "platform/render/pixel_buffer.h"
#include "platform/render/png.h"

#include <unistd.h>

namespace {

using platform::Color;
using platform::PixelBuffer;

// Each picture is composed in memory from ellipses and rectangles, turned into PNG bytes through
// one scratch file that is overwritten every time, and collected as a bundle entry. Both bundles
// are written only after all pictures are made. With --check the same drawing goes to a temporary
// folder and is compared byte for byte with the shipped bundles. A portrait's colours follow from
// its position among the profiles that ship, so adding or moving one profile recolours those after
// it.
constexpr int kSide = 134;

Color Rgb(int r, int g, int b) {
  return Color::FromBytes(static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b));
}

// Moves the pixel's colour towards the new one by coverage times alpha. The pixel's own alpha only
// rises, to the larger of the two, and is not accumulated: white at alpha 0.75 and full coverage
// over an opaque pixel gives a quarter of the old colour and three quarters white, still opaque.
// Pixels outside the image are dropped before At is called, so shapes may hang over the edge.
void Blend(PixelBuffer& image, int x, int y, Color color, float coverage) {
  if (coverage <= 0.0f || x < 0 || y < 0 || x >= image.width || y >= image.height) return;
  const Color under = image.At(x, y);
  const float a = std::clamp(coverage, 0.0f, 1.0f) * color.a;
  image.Set(x, y, {under.r + (color.r - under.r) * a, under.g + (color.g - under.g) * a, under.b + (color.b - under.b) * a,
                   std::max(under.a, a)});
}

// An ellipse with a soft one-pixel edge.
void Ellipse(PixelBuffer& image, float cx, float cy, float rx, float ry, Color color) {
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const float dx = (x + 0.5f - cx) / rx;
      const float dy = (y + 0.5f - cy) / ry;
      // Approximate distance to the outline in pixels, positive inside. Adding 0.5 below puts half
      // coverage on the outline itself. With a horizontal radius of 28 and a taller vertical one,
      // a pixel centre 27.5 to the side gets (1 - 27.5/28) * 28 + 0.5 = 1, and one 28.5 away gets
      // 0. Scaling by the smaller radius makes the fade slightly wider along the longer axis. Both
      // radii must be above zero.
      const float edge = (1.0f - std::sqrt(dx * dx + dy * dy)) * std::min(rx, ry);
      Blend(image, x, y, color, edge + 0.5f);
    }
  }
}

// The right and bottom limits are exclusive, and the rectangle is clipped to the image. Pixels are
// replaced, not blended, so a translucent colour would also replace the alpha.
void Fill(PixelBuffer& image, int x0, int y0, int x1, int y1, Color color) {
  for (int y = std::max(0, y0); y < std::min(image.height, y1); ++y) {
    for (int x = std::max(0, x0); x < std::min(image.width, x1); ++x) image.Set(x, y, color);
  }
}

struct Look {
  Color background, skin, hair, shirt;
  bool longHair;
};

PixelBuffer Portrait(const Look& look) {
  // Later shapes cover earlier ones, so the order of the calls below is part of the drawing.
  PixelBuffer image(kSide, kSide, look.background);
  const float c = kSide / 2.0f;
  // The centre lies at 136.68, below the last row, so only the top of the ellipse shows, from
  // about row 96. The neck reaches down to row 99 and so joins it without a gap.
  Ellipse(image, c, kSide * 1.02f, kSide * 0.42f, kSide * 0.3f, look.shirt);  // shoulders
  Fill(image, static_cast<int>(c - 11), 80, static_cast<int>(c + 11), 100, look.skin);  // neck
  // Drawn before the face, which then covers its middle. It is 34 wide to each side against the
  // face's 28, which leaves hair showing at both sides.
  if (look.longHair) Ellipse(image, c, 66, 34, 44, look.hair);
  Ellipse(image, c, 58, 28, 33, look.skin);  // face
  // Spans rows 19 to 53, so it covers the top of the face, which starts at row 25, and ends just
  // above the eyes, which start at 54.5.
  Ellipse(image, c, 36, 30, 17, look.hair);  // hair on top
  Ellipse(image, c - 10, 58, 3, 3.5f, Rgb(40, 30, 30));
  Ellipse(image, c + 10, 58, 3, 3.5f, Rgb(40, 30, 30));
  Ellipse(image, c, 74, 8, 2.5f, Rgb(170, 80, 80));  // mouth
  return image;
}

// Small: they are kept for the whole run and drawn scaled up.
PixelBuffer Silhouette(Color background) {
  constexpr int kSmall = 64;
  PixelBuffer image(kSmall, kSmall, background);
  // Translucent, so the background tints the figure. The head ends near row 41.6 and the shoulders
  // start near 46.1; if they overlapped, the shared area would come out brighter.
  const Color figure{1.0f, 1.0f, 1.0f, 0.75f};
  const float c = kSmall / 2.0f;
  Ellipse(image, c, kSmall * 1.02f, kSmall * 0.4f, kSmall * 0.3f, figure);
  Ellipse(image, c, kSmall * 0.42f, kSmall * 0.2f, kSmall * 0.23f, figure);
  return image;
}

// Flags are 22 by 14: stripes across or down, with an optional disc.
struct Flag {
  int country;
  std::vector<Color> stripes;
  bool vertical;
  // An alpha of zero means no disc; DrawFlag tests just that.
  Color disc = Color::Clear();
};

PixelBuffer DrawFlag(const Flag& flag) {
  constexpr int kWidth = 22, kHeight = 14;
  PixelBuffer image(kWidth, kHeight);
  const int n = static_cast<int>(flag.stripes.size());
  for (int i = 0; i < n; ++i) {
    // Neighbouring stripes compute their shared border with the same integer division, so rounding
    // leaves no gap or overlap. Three stripes across 22 pixels cover 0 to 7, 7 to 14 and 14 to 22;
    // the remainder widens some stripes by one pixel.
    if (flag.vertical) Fill(image, i * kWidth / n, 0, (i + 1) * kWidth / n, kHeight, flag.stripes[i]);
    else Fill(image, 0, i * kHeight / n, kWidth, (i + 1) * kHeight / n, flag.stripes[i]);
  }
  if (flag.disc.a > 0.0f) Ellipse(image, kWidth / 2.0f, kHeight / 2.0f, 4.0f, 4.0f, flag.disc);
  return image;
}

// The encoder writes to a path, so the bytes are read back from the file. A failure ends the whole
// program, which happens before either bundle is written, because main makes all pictures first.
std::string PngBytes(const PixelBuffer& image, const std::filesystem::path& scratch) {
  std::string error;
  if (!platform::SavePng(scratch, image, &error)) {
    std::fprintf(stderr, "cannot write %s: %s\n", scratch.c_str(), error.c_str());
    std::exit(1);
  }
  std::ifstream in(scratch, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

// A file that cannot be opened reads as an empty string. For the profiles that makes the JSON
// parser throw, and for a shipped bundle it counts as a difference.
static std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

int main(int argc, char** argv) {
  const bool check = argc == 3 && std::string(argv[1]) == "--check";
  if (argc != 2 && !check) {
    std::fprintf(stderr, "usage: %s [--check] <resources folder>\n", argv[0]);
    return 2;
  }
  const std::filesystem::path shipped = std::filesystem::path(argv[argc - 1]) / "bundles";
  std::filesystem::path out = shipped;
  if (check) {
    // mkdtemp replaces the six X characters in place, so the string must be writable and holds the
    // real folder name afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "qf-avatars-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      std::fprintf(stderr, "cannot make a temporary folder\n");
      return 1;
    }
    out = pattern;
  }
  std::filesystem::create_directories(out);
  const std::filesystem::path scratch = out / ".scratch.png";

  const std::vector<Color> skins{Rgb(241, 204, 176), Rgb(224, 172, 135), Rgb(198, 134, 96), Rgb(141, 85, 54)};
  const std::vector<Color> hairs{Rgb(60, 40, 28), Rgb(20, 20, 24), Rgb(196, 150, 72), Rgb(150, 62, 30), Rgb(120, 120, 126)};
  const std::vector<Color> backgrounds{Rgb(90, 150, 200), Rgb(120, 180, 120), Rgb(220, 170, 90), Rgb(180, 120, 190),
                                       Rgb(210, 110, 100), Rgb(100, 170, 170)};
  const std::vector<Color> shirts{Rgb(40, 70, 140), Rgb(150, 40, 50), Rgb(50, 110, 60), Rgb(230, 230, 230), Rgb(70, 70, 70)};

  std::vector<platform::AssetBundle::Entry> avatars;
  nlohmann::json profiles;
  try {
    profiles = nlohmann::json::parse(ReadAll(std::filesystem::path(argv[argc - 1]) / "opponents_gender.json"));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "cannot read opponents_gender.json: %s\n", error.what());
    return 1;
  }
  // Counts only the profiles that get a portrait; skipped ones do not advance it.
  int i = 0;
  for (const nlohmann::json& profile : profiles) {
    if (!profile.value("bundle", false)) continue;
    // The added quotients shift each cycle now and then, so the colours do not simply move in
    // step. For i = 7 the indexes are background 1, skin (21 + 1) % 4 = 2, hair (14 + 1) % 5 = 0
    // and shirt (7 + 2) % 5 = 4. A profile without a gender counts as 1, which means short hair.
    Look look{backgrounds[i % backgrounds.size()], skins[(i * 3 + i / 7) % skins.size()],
              hairs[(i * 2 + i / 5) % hairs.size()], shirts[(i + i / 3) % shirts.size()], profile.value("gender", 1) == 2};
    avatars.push_back({"TextAsset", profile.value("facebook_id", std::string()), PngBytes(Portrait(look), scratch)});
    ++i;
  }
  const std::vector<Color> defaults{Rgb(110, 130, 160), Rgb(140, 150, 120), Rgb(160, 130, 120), Rgb(130, 120, 150)};
  for (std::size_t i = 0; i < defaults.size(); ++i) {
    avatars.push_back({"TextAsset", "default_" + std::to_string(i), PngBytes(Silhouette(defaults[i]), scratch)});
  }

  // ISO 3166 numeric codes.
  const Color red = Rgb(206, 32, 41), white = Rgb(250, 250, 250), blue = Rgb(0, 56, 147), black = Rgb(20, 20, 20),
              gold = Rgb(255, 204, 0), green = Rgb(0, 140, 69), orange = Rgb(255, 136, 62);
  // Stripes run top to bottom, or left to right when the flag is vertical. Repeating a colour
  // widens its band: red, gold, gold, red over 14 rows gives 3, 7 and 4 rows. A single stripe
  // fills the whole field.
  const std::vector<Flag> flags{
      {40, {red, white, red}, false},             // Austria
      {56, {black, gold, red}, true},             // Belgium
      {100, {white, green, red}, false},          // Bulgaria
      {250, {blue, white, red}, true},            // France
      {276, {black, red, gold}, false},           // Germany
      {348, {red, white, green}, false},          // Hungary
      {372, {green, white, orange}, true},        // Ireland
      {380, {green, white, red}, true},           // Italy
      {392, {white}, false, red},                 // Japan
      {528, {red, white, blue}, false},           // Netherlands
      {566, {green, white, green}, true},         // Nigeria
      {616, {white, red}, false},                 // Poland
      {643, {white, blue, red}, false},           // Russia
      {724, {red, gold, gold, red}, false},       // Spain
      {752, {blue, gold, blue}, false, },         // Sweden (simplified)
      {804, {blue, gold}, false},                 // Ukraine
      {76, {green}, false, gold},                 // Brazil (simplified)
      {124, {red, white, white, red}, true},      // Canada (simplified)
      {484, {green, white, red}, true},           // Mexico
      {840, {red, white, red, white, red, white, red}, false},  // United States (simplified)
      {203, {white, red}, false, blue},           // Czechia (simplified)
      {214, {blue, white, red}, true},            // Dominican Republic (simplified)
      {288, {red, gold, green}, false, black},    // Ghana
      {300, {blue, white, blue, white, blue, white, blue, white, blue}, false},  // Greece (simplified)
      {356, {orange, white, green}, false, blue}, // India
      {422, {red, white, white, red}, false, green},  // Lebanon (simplified)
      {504, {red}, false, green},                 // Morocco (simplified)
      {578, {red, white, blue, white, red}, true},  // Norway (simplified)
      {642, {blue, gold, red}, true},             // Romania
      {756, {red}, false, white},                 // Switzerland (simplified)
      {792, {red}, false, white},                 // Turkey (simplified)
      {818, {red, white, black}, false},          // Egypt (simplified)
      {826, {blue, white, red, white, blue}, false},  // United Kingdom (simplified)
  };
  std::vector<platform::AssetBundle::Entry> flagEntries;
  // The name is the plain number without leading zeros, so code 40 is stored as "40" and not
  // "040".
  for (const Flag& flag : flags) flagEntries.push_back({"TextAsset", std::to_string(flag.country), PngBytes(DrawFlag(flag), scratch)});
  // Has to go before the cleanup at the end, since a folder can only be removed there once it is
  // empty.
  std::filesystem::remove(scratch);

  if (!platform::AssetBundle::Write(out / "avatars", avatars) || !platform::AssetBundle::Write(out / "flags", flagEntries)) {
    std::fprintf(stderr, "cannot write the bundles under %s\n", out.c_str());
    return 1;
  }
  if (!check) {
    std::printf("%zu pictures in avatars, %zu in flags\n", avatars.size(), flagEntries.size());
    return 0;
  }
  int status = 0;
  for (const char* name : {"avatars", "flags"}) {
    // Compares encoded bytes, not pixels, so a change in PNG encoding or bundle layout also
    // counts. The loop goes on after a mismatch so that both bundles are reported.
    if (ReadAll(out / name) != ReadAll(shipped / name)) {
      std::fprintf(stderr, "resources/bundles/%s differs from what the tool draws: run make-avatars\n", name);
      status = 1;
    }
  }
  // Only what this run made, then the folder itself (empty by then).
  std::error_code ignored;
  // The error_code overload does not throw on a file system error, so failed cleanup leaves the
  // result of the comparison as it is.
  for (const char* name : {"avatars", "flags"}) std::filesystem::remove(out / name, ignored);
  std::filesystem::remove(out, ignored);
  return status;
}
