// Makes the four-kings celebration's content under resources/kings/: the card atlas painted from
// the game's card art with the rectangle names the 3D cards look up, three 3D figures, and the 2D
// path templates with their options.
//   make-kings-content [resources-folder]           writes the files
//   make-kings-content --check [resources-folder]   fails when a file differs from what it makes
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/render/card_art.h"
#include "platform/render/pixel_buffer.h"
#include "platform/render/png.h"

namespace {

using ordered_json = nlohmann::ordered_json;

// Six files are built as byte strings in a map, and only then written under the root or, with
// --check, compared with what is there. The atlas function both paints the picture and returns its
// rectangle table, so it has to run before the picture is encoded. The three figures each place 52
// cards, one for every suit and value, through a shared card builder. Numbers are rounded to four
// decimals, so tiny floating-point differences seldom reach the text.
constexpr int kCardW = 200;
constexpr int kCardH = 280;
constexpr int kColumns = 8;
constexpr int kNumberSide = 120;
constexpr int kAtlasW = kCardW * kColumns;
// Square, so a rectangle's width-to-height ratio in texture units is that of its pixels.
constexpr int kAtlasH = kAtlasW;
// The index is the suit number given to the card painter. Suit word and rank join into the
// rectangle names of the court cards, such as "heartQ".
constexpr const char* kSuitWords[] = {"spade", "diamond", "heart", "club"};
constexpr const char* kRanks[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
constexpr double kPi = 3.14159265358979323846;

struct Cell {
  std::string name;
  int x, y, w, h;  // pixels, y from the top
};

// Copies whole rows of four values per pixel, transparent ones included, without blending. Nothing
// is clipped: the source must fit inside the target at x, y.
void Blit(platform::PixelBuffer& into, const platform::PixelBuffer& from, int x, int y) {
  for (int r = 0; r < from.height; ++r) {
    const auto src = static_cast<std::size_t>(r) * static_cast<std::size_t>(from.width) * 4;
    const auto dst = (static_cast<std::size_t>(y + r) * static_cast<std::size_t>(into.width) + static_cast<std::size_t>(x)) * 4;
    std::copy_n(from.rgba.begin() + static_cast<std::ptrdiff_t>(src), static_cast<std::size_t>(from.width) * 4,
                into.rgba.begin() + static_cast<std::ptrdiff_t>(dst));
  }
}

double Round4(double v) { return std::round(v * 10000.0) / 10000.0; }

// The atlas picture and its rectangles, (u, v) from the bottom-left.
ordered_json Atlas(platform::PixelBuffer& atlas) {
  atlas = platform::PixelBuffer(kAtlasW, kAtlasH);
  std::vector<Cell> cells;
  int slot = 0;
  auto place = [&](const std::string& name, auto paint) {
    platform::PixelBuffer card(kCardW, kCardH);
    paint(card);
    // Slots fill the rows from left to right. Slot 9, "diamondQ", lands at column 1 of row 1,
    // which is x = 200, y = 280.
    const int x = (slot % kColumns) * kCardW;
    const int y = (slot / kColumns) * kCardH;
    Blit(atlas, card, x, y);
    cells.push_back({name, x, y, kCardW, kCardH});
    ++slot;
  };
  place("backcover", [](platform::PixelBuffer& p) { platform::PaintCardBack(p); });
  for (int s = 0; s < 4; ++s) {
    // Ace to ten share one face: the big pip, with the rank put on by the card's number.
    place(kSuitWords[s], [s](platform::PixelBuffer& p) { platform::PaintCardFace(p, s, 1, false); });
  }
  for (int s = 0; s < 4; ++s) {
    for (int r = 11; r <= 13; ++r) {
      place(std::string(kSuitWords[s]) + kRanks[r - 1], [s, r](platform::PixelBuffer& p) { platform::PaintCardFace(p, s, r, false); });
    }
  }
  for (int r = 1; r <= 13; ++r) {
    platform::PixelBuffer number(kNumberSide, kNumberSide);
    // White ink: the number's quad tints it red or black.
    platform::PaintCardRank(number, r, platform::Color::White());
    const int x = (r - 1) * kNumberSide;
    // One back, four shared faces and twelve court cards make 17 slots, which take three rows of
    // eight, so the numbers start at 840. Thirteen of them need 1560 of the 1600 pixels. A 25th
    // card slot would run into this row.
    const int y = kCardH * 3;
    Blit(atlas, number, x, y);
    cells.push_back({kRanks[r - 1], x, y, kNumberSide, kNumberSide});
  }
  ordered_json rects = ordered_json::array();
  for (const Cell& c : cells) {
    // The values are left, bottom, width and height as fractions of the atlas. Pixel rows count
    // from the top, so the bottom edge is flipped: the back cover, at y = 0 and 280 high, gets
    // (1600 - 280) / 1600 = 0.825.
    rects.push_back({{"name", c.name},
                     {"values",
                      {Round4(double(c.x) / kAtlasW), Round4(double(kAtlasH - c.y - c.h) / kAtlasH), Round4(double(c.w) / kAtlasW),
                       Round4(double(c.h) / kAtlasH)}}});
  }
  return {{"texture", "kings/card_atlas.png"},
          {"cardScale", {1, 1, 1}},
          {"cardNumberRelativeSize", {0.2, 0.2, 1}},
          {"meshDataRaw", rects}};
}

double Deg(double radians) { return Round4(radians * 180.0 / kPi); }

// Angles that turn a card's face (towards -z) to look along n.
std::pair<double, double> Facing(double nx, double ny, double nz) {
  const double len = std::sqrt(nx * nx + ny * ny + nz * nz);
  // Without a direction there is no angle, and the divisions below would be by zero.
  if (len == 0.0) return {0.0, 0.0};
  nx /= len;
  ny /= len;
  nz /= len;
  // The first angle turns about x, the second about y. A direction of (0, 0, -1) needs no turn;
  // (1, 0, 0) gives -90 degrees about y.
  return {std::asin(ny), std::atan2(-nx, -nz)};
}

// Position and scale are rounded here but the rotation is stored as given, so callers round their
// angles first.
ordered_json Card(double x, double y, double z, double rx, double ry, double rz, double scale, int suit, int value) {
  return {{"position", {Round4(x), Round4(y), Round4(z)}},
          {"rotation", {rx, ry, rz}},
          {"scale", {Round4(scale), Round4(scale), Round4(scale)}},
          {"backFace", false},
          {"suit", suit},
          {"value", value}};
}

ordered_json Sphere() {
  ordered_json cards = ordered_json::array();
  // The golden angle, about 137.5 degrees. Turning by it from card to card spreads them around the
  // sphere without lining them up in columns.
  const double golden = kPi * (3.0 - std::sqrt(5.0));
  for (int i = 0; i < 52; ++i) {
    // Equal steps in height give each card an equal share of the surface. The half step keeps the
    // cards off the poles: y runs from about 0.98 to -0.98, so r stays above zero.
    const double y = 1.0 - (i + 0.5) * 2.0 / 52.0;
    const double r = std::sqrt(1.0 - y * y);
    const double t = golden * i;
    const double x = std::cos(t) * r;
    const double z = std::sin(t) * r;
    // The minus on y is undone by Deg(-a) below, so the turn about x comes out as the arcsine of
    // y, near 78.7 degrees for the first card.
    const auto [a, b] = Facing(x, -y, z);
    // Runs through the four suits at value 12, then at 11, and so on down to 0, so each card
    // appears once. The helix instead goes through one whole suit after another.
    cards.push_back(Card(x * 2.6, y * 2.6, z * 2.6, Deg(-a), Deg(b), 0.0, 0.8, i % 4, 12 - i / 4));
  }
  return {{"name", "Sphere"}, {"cards", cards}};
}

ordered_json Helix() {
  ordered_json cards = ordered_json::array();
  for (int i = 0; i < 52; ++i) {
    // About 15 cards make one turn, so the 52 cards wind around a little under three and a half
    // times.
    const double t = i * 0.42;
    const double x = std::sin(t) * 2.2;
    const double z = -std::cos(t) * 2.2;
    // Goes from 3.4 for the first card to -3.4 for the last, with 51 steps between 52 cards.
    const double y = 3.4 - i * (6.8 / 51.0);
    const auto [a, b] = Facing(x, 0.0, z);  // faces out, so the near side shows them
    (void)a;
    cards.push_back(Card(x, y, z, 0.0, Deg(b), 0.0, 0.75, i / 13, 12 - i % 13));
  }
  return {{"name", "Helix"}, {"cards", cards}};
}

ordered_json Fan() {
  ordered_json cards = ordered_json::array();
  for (int s = 0; s < 4; ++s) {
    for (int v = 0; v < 13; ++v) {
      const double k = (v - 6) / 6.0;  // -1 to 1 across the suit's fan
      const double angle = k * 55.0;
      const double rad = angle * kPi / 180.0;
      const double x = std::sin(rad) * 2.4;
      // Rows of suits are 1.6 apart, and the cosine lifts the middle of each fan above its ends.
      const double y = 2.6 - s * 1.6 + std::cos(rad) * 0.6;
      // Gives overlapping cards different depths. One suit spans 12 * 0.02 = 0.24, less than the
      // 0.3 between suits, so the suits do not interleave.
      const double z = -v * 0.02 - s * 0.3;
      cards.push_back(Card(x, y, z, 0.0, 0.0, Round4(-angle), 0.8, s, v));
    }
  }
  return {{"name", "Fan"}, {"cards", cards}};
}

ordered_json Paths() {
  auto options = [](int count, bool stop, double fadeDelay, double fadeDuration, double between, const char* order,
                    const char* fade) {
    return ordered_json{{"cardCount", count},       {"stopCardsOnPath", stop}, {"fadeDelay", fadeDelay},
                        {"fadeDuration", fadeDuration}, {"delayBetweenCards", between}, {"cardOrder", order},
                        {"fadeMode", fade}};
  };
  // The JSON library turns a braced list into an object when all its items are pairs that start
  // with a string. The waypoints are pairs of numbers and stay an array of points; the extra
  // braces around the tween make an array with one object.
  ordered_json loop{{"name", "Loop"},
                    {"waypoints", {{0.85, 0.55}, {0.7, 0.2}, {0.3, 0.25}, {0.2, 0.6}, {0.5, 0.75}, {0.5, 0.45}}},
                    {"duration", 2.2},
                    {"pathType", "CatmullRom"},
                    {"ease", "Linear"},
                    {"options", options(52, false, 1.8, 0.25, 0.08, "Suite", "Single")},
                    {"tweens", {{{"kind", "scale"}, {"duration", 1.1}, {"endValue", 1.35}, {"loops", 2}}}}};
  ordered_json cascade{{"name", "Cascade"},
                       {"waypoints", {{0.5, 0.85}, {0.15, 0.65}, {0.5, 0.45}, {0.85, 0.25}, {0.5, 0.1}}},
                       {"duration", 2.5},
                       {"pathType", "CatmullRom"},
                       {"ease", "InOutQuad"},
                       {"options", options(52, true, 0.5, 0.4, 0.05, "Value", "All")},
                       {"tweens", {{{"kind", "rotate"}, {"duration", 2.5}, {"endValue", 360}, {"loops", 1}}}}};
  return {{"templates", {loop, cascade}}};
}

bool Same(const std::filesystem::path& file, const std::string& bytes) {
  std::ifstream in(file, std::ios::binary);
  // A missing file counts as different.
  if (!in) return false;
  const std::string have((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return have == bytes;
}

std::string PngBytes(const platform::PixelBuffer& pixels) {
  // The process id in the name keeps runs at the same time from using each other's file.
  const std::filesystem::path temp = std::filesystem::temp_directory_path() / ("make-kings-content-" + std::to_string(::getpid()) + ".png");
  std::string why;
  // An empty result stands for failure; main tests for it before it writes or compares the entry.
  if (!platform::SavePng(temp, pixels, &why)) return {};
  std::ifstream in(temp, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove(temp);
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  bool check = false;
  std::filesystem::path root = "resources";
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--check") {
      check = true;
    } else {
      root = arg;
    }
  }
  platform::PixelBuffer atlas;
  std::map<std::string, std::string> files;
  files["kings/card_atlas.json"] = Atlas(atlas).dump(1) + "\n";
  // Needs the line above to have run, since that call fills the buffer.
  files["kings/card_atlas.png"] = PngBytes(atlas);
  files["kings/figure_sphere.json"] = Sphere().dump(1) + "\n";
  files["kings/figure_helix.json"] = Helix().dump(1) + "\n";
  files["kings/figure_fan.json"] = Fan().dump(1) + "\n";
  files["kings/paths.json"] = Paths().dump(1) + "\n";
  int bad = 0;
  for (const auto& [path, bytes] : files) {
    if (bytes.empty()) {
      std::fprintf(stderr, "make-kings-content: cannot make %s\n", path.c_str());
      return 1;
    }
    if (check) {
      if (!Same(root / path, bytes)) {
        std::fprintf(stderr, "make-kings-content: %s differs from what the tool makes\n", path.c_str());
        // Counts and goes on, so one check reports every file that differs. The continue below
        // keeps a check from writing under the root.
        ++bad;
      }
      continue;
    }
    std::filesystem::create_directories((root / path).parent_path());
    std::ofstream out(root / path, std::ios::binary);
    out << bytes;
  }
  return bad == 0 ? 0 : 1;
}
