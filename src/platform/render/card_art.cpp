#include "platform/render/card_art.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "platform/maths/affine.h"
#include "platform/render/glyph_mask.h"
#include "platform/render/pixel_buffer.h"
#include "platform/render/raster.h"

namespace platform {
namespace {

constexpr Color kEdge = Color::FromBytes(150, 146, 146);
constexpr Color kRed = Color::FromBytes(198, 26, 38);
constexpr Color kBlack = Color::FromBytes(26, 26, 34);
constexpr Color kCourtPanel = Color::FromBytes(247, 234, 196);
constexpr Color kBackLattice = Color::FromBytes(88, 122, 200, 150);
constexpr Color kBackTrim = Color::FromBytes(236, 220, 168);

constexpr std::string_view kIndexFont = "DejaVuSansCondensed";
constexpr std::string_view kFigureFont = "DejaVuSans";
constexpr float kCapHeight = 0.73f;  // of DejaVu's em, for picking a pixel size

// The card's geometry, in pixels.
struct Card {
  float w;
  float h;
  float radius;
  float edge;
  Rect Whole() const { return {0.0f, 0.0f, w, h}; }
  Rect Inner() const { return {edge, edge, w - 2 * edge, h - 2 * edge}; }
  // The map that turns the picture half a turn, for the mirrored half of the card.
  Affine2 Turned() const { return {-1.0f, 0.0f, 0.0f, -1.0f, w, h}; }
};

Card Measure(const PixelBuffer& p) {
  const auto w = static_cast<float>(p.width);
  const auto h = static_cast<float>(p.height);
  return {w, h, std::max(2.0f, w * 0.075f), std::max(1.0f, std::round(w * 0.012f))};
}

// Suit outlines in a box one unit high centred on the origin, y down, the point of a heart and
// a diamond at the bottom, of a spade at the top.
void AddHeartBody(Outline& path, float lobeY, float lobeR, float lobeX, float tipY) {
  const Vector2 tip{0.0f, tipY};
  std::vector<Vector2> body{tip};
  for (float side : {-1.0f, 1.0f}) {
    const Vector2 c{side * lobeX, lobeY};
    path.AddCircle(c, lobeR);
    // The tangent from the tip that touches the outer side of the lobe.
    const float dx = c.x - tip.x;
    const float dy = c.y - tip.y;
    const float d = std::hypot(dx, dy);
    const float turn = std::asin(std::min(1.0f, lobeR / d));
    const float reach = std::sqrt(std::max(0.0f, d * d - lobeR * lobeR));
    Vector2 best{};
    for (float t : {turn, -turn}) {
      const Vector2 dir{(dx * std::cos(t) - dy * std::sin(t)) / d, (dx * std::sin(t) + dy * std::cos(t)) / d};
      const Vector2 touch{tip.x + dir.x * reach, tip.y + dir.y * reach};
      if (std::fabs(touch.x) > std::fabs(best.x)) best = touch;
    }
    body.push_back(best);
    body.push_back(c);
  }
  // Tip, left tangent, left centre, right centre, right tangent: one turn around the body.
  path.AddPolygon({body[0], body[1], body[2], body[4], body[3]});
}

void AddStem(Outline& path, float top, float bottom, float halfTop, float halfFoot) {
  path.MoveTo({-halfTop, top});
  path.QuadTo({-halfTop * 0.6f, bottom - (bottom - top) * 0.25f}, {-halfFoot, bottom});
  path.LineTo({halfFoot, bottom});
  path.QuadTo({halfTop * 0.6f, bottom - (bottom - top) * 0.25f}, {halfTop, top});
  path.Close();
}

void AddSuit(Outline& path, int suit) {
  switch (suit) {
    case 0:  // spade
      AddHeartBody(path, 0.1f, 0.205f, 0.195f, -0.5f);
      AddStem(path, 0.12f, 0.5f, 0.04f, 0.19f);
      break;
    case 1:  // diamond
      path.MoveTo({0.0f, -0.5f});
      path.QuadTo({0.15f, -0.22f}, {0.37f, 0.0f});
      path.QuadTo({0.15f, 0.22f}, {0.0f, 0.5f});
      path.QuadTo({-0.15f, 0.22f}, {-0.37f, 0.0f});
      path.QuadTo({-0.15f, -0.22f}, {0.0f, -0.5f});
      path.Close();
      break;
    case 2:  // heart
      AddHeartBody(path, -0.22f, 0.24f, 0.22f, 0.47f);
      break;
    default:  // club
      path.AddCircle({0.0f, -0.265f}, 0.205f);
      path.AddCircle({-0.235f, 0.075f}, 0.205f);
      path.AddCircle({0.235f, 0.075f}, 0.205f);
      path.AddPolygon({{0.0f, -0.2f}, {0.2f, 0.1f}, {-0.2f, 0.1f}});
      AddStem(path, 0.05f, 0.5f, 0.045f, 0.19f);
      break;
  }
}

// A pip `size` pixels high centred at `centre` (picture pixels of the card's upright half),
// upside down when asked; `place` carries it to the picture.
void Pip(PixelBuffer& p, const Affine2& place, int suit, Vector2 centre, float size, bool upsideDown, Color ink) {
  const Affine2 local = Affine2::Translation(centre.x, centre.y) * Affine2::Scale(size, upsideDown ? -size : size);
  Outline path(place * local * (upsideDown ? Affine2::Scale(-1.0f, 1.0f) : Affine2{}));
  AddSuit(path, suit);
  FillOutline(p, path, ink);
}

// Text whose ink has its top centre at `top`, at most `maxWidth` wide (squeezed when wider) and,
// when `height` is positive, scaled so its ink is that tall.
void InkText(PixelBuffer& p, const Affine2& place, std::string_view text, std::string_view font, FontStyle style,
             int pixelSize, Vector2 top, float maxWidth, float height, Color ink) {
  const AlphaMask mask = RenderTextMask(text, {font, pixelSize, style});
  const Rect inkBox = mask.InkBounds();
  if (inkBox.width <= 0.0f || inkBox.height <= 0.0f) return;
  const float sy = height > 0.0f ? height / inkBox.height : 1.0f;
  const float sx = std::min(sy, maxWidth / inkBox.width);
  const Affine2 toCard = Affine2::Translation(top.x, top.y) * Affine2::Scale(sx, sy) *
                         Affine2::Translation(-inkBox.Center().x, -inkBox.YMin());
  DrawMask(p, mask, place * toCard, ink);
}

// The part of a convex polygon inside a rectangle.
std::vector<Vector2> ClipToRect(std::vector<Vector2> poly, const Rect& r) {
  auto clip = [&poly](auto inside, auto cross) {
    std::vector<Vector2> out;
    for (std::size_t i = 0; i < poly.size(); ++i) {
      const Vector2 a = poly[i];
      const Vector2 b = poly[(i + 1) % poly.size()];
      if (inside(a)) out.push_back(a);
      if (inside(a) != inside(b)) out.push_back(cross(a, b));
    }
    poly = std::move(out);
  };
  auto atX = [](float x) {
    return [x](Vector2 a, Vector2 b) { return Vector2{x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)}; };
  };
  auto atY = [](float y) {
    return [y](Vector2 a, Vector2 b) { return Vector2{a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y}; };
  };
  clip([&](Vector2 v) { return v.x >= r.XMin(); }, atX(r.XMin()));
  clip([&](Vector2 v) { return v.x <= r.XMax(); }, atX(r.XMax()));
  clip([&](Vector2 v) { return v.y >= r.YMin(); }, atY(r.YMin()));
  clip([&](Vector2 v) { return v.y <= r.YMax(); }, atY(r.YMax()));
  return poly;
}

void FillShape(PixelBuffer& p, const Rect& r, float radius, Color color, const Rect* hole = nullptr,
               float holeRadius = 0.0f) {
  Outline path;
  path.AddRoundedRect(r, radius);
  if (hole != nullptr) path.AddRoundedRect(*hole, holeRadius, true);
  FillOutline(p, path, color);
}

// The rank over a small pip in the top-left corner (and, through `place`, the bottom-right).
void Index(PixelBuffer& p, const Card& card, const Affine2& place, int suit, int rank, Color ink) {
  const float rankHeight = card.h * 0.165f;
  const float column = card.w * 0.12f;
  const float top = card.h * 0.04f;
  const int size = std::max(4, static_cast<int>(std::lround(rankHeight / kCapHeight)));
  // "10" is squeezed into the same column as the single letters.
  InkText(p, place, CardRankText(rank), kIndexFont, FontStyle::Bold, size, {column, top}, card.w * 0.19f, 0.0f, ink);
  const float pip = card.h * 0.088f;
  Pip(p, place, suit, {column, top + rankHeight + card.h * 0.022f + pip * 0.5f}, pip, false, ink);
}

// Pip rows of the number cards: (column -1, 0 or 1; row 0 top to 1 bottom), the lower half
// upside down as printed cards have them.
struct Spot {
  int column;
  float row;
};

std::vector<Spot> Spots(int rank) {
  const float third = 1.0f / 3.0f;
  switch (rank) {
    case 2: return {{0, 0.0f}, {0, 1.0f}};
    case 3: return {{0, 0.0f}, {0, 0.5f}, {0, 1.0f}};
    case 4: return {{-1, 0.0f}, {1, 0.0f}, {-1, 1.0f}, {1, 1.0f}};
    case 5: return {{-1, 0.0f}, {1, 0.0f}, {0, 0.5f}, {-1, 1.0f}, {1, 1.0f}};
    case 6: return {{-1, 0.0f}, {1, 0.0f}, {-1, 0.5f}, {1, 0.5f}, {-1, 1.0f}, {1, 1.0f}};
    case 7: return {{-1, 0.0f}, {1, 0.0f}, {0, 0.25f}, {-1, 0.5f}, {1, 0.5f}, {-1, 1.0f}, {1, 1.0f}};
    case 8:
      return {{-1, 0.0f}, {1, 0.0f}, {0, 0.25f}, {-1, 0.5f}, {1, 0.5f}, {0, 0.75f}, {-1, 1.0f}, {1, 1.0f}};
    case 9:
      return {{-1, 0.0f}, {1, 0.0f}, {-1, third}, {1, third}, {0, 0.5f},
              {-1, 2 * third}, {1, 2 * third}, {-1, 1.0f}, {1, 1.0f}};
    case 10:
      return {{-1, 0.0f}, {1, 0.0f}, {0, third * 0.5f}, {-1, third}, {1, third},
              {-1, 2 * third}, {1, 2 * third}, {0, 1.0f - third * 0.5f}, {-1, 1.0f}, {1, 1.0f}};
    default: return {};
  }
}

void NumberPips(PixelBuffer& p, const Card& card, int suit, int rank, Color ink) {
  const float size = card.h * 0.14f;
  const float top = card.h * 0.2f;
  const float bottom = card.h * 0.8f;
  for (const Spot& s : Spots(rank)) {
    const Vector2 at{card.w * (0.5f + 0.195f * static_cast<float>(s.column)), top + (bottom - top) * s.row};
    Pip(p, {}, suit, at, size, s.row > 0.5f, ink);
  }
}

void Ace(PixelBuffer& p, const Card& card, int suit, Color ink) {
  const Vector2 centre{card.w * 0.5f, card.h * 0.5f};
  // The ace of spades is the deck's showpiece: larger, with a fine ring around it.
  if (suit == 0) {
    Outline ring;
    ring.AddCircle(centre, card.w * 0.33f);
    ring.AddCircle(centre, card.w * 0.33f - std::max(1.0f, card.w * 0.012f), true);
    FillOutline(p, ring, ink);
    Pip(p, {}, suit, centre, card.h * 0.36f, false, ink);
    return;
  }
  Pip(p, {}, suit, centre, card.h * 0.3f, false, ink);
}

// Knight, queen and king from the chess figures, framed and head to head.
void Court(PixelBuffer& p, const Card& card, int suit, int rank, Color ink) {
  const Rect panel{card.w * 0.22f, card.h * 0.075f, card.w * 0.56f, card.h * 0.85f};
  const float line = std::max(1.0f, std::round(card.w * 0.014f));
  const float round = card.w * 0.035f;
  const Rect inside{panel.x + line, panel.y + line, panel.width - 2 * line, panel.height - 2 * line};
  FillShape(p, panel, round, ink);
  FillShape(p, inside, std::max(0.0f, round - line), kCourtPanel);
  // A second, finer frame inside the first.
  const float gap = std::max(1.5f, card.w * 0.022f);
  const Rect trim{inside.x + gap, inside.y + gap, inside.width - 2 * gap, inside.height - 2 * gap};
  const float fine = std::max(1.0f, line * 0.6f);
  const Rect trimInside{trim.x + fine, trim.y + fine, trim.width - 2 * fine, trim.height - 2 * fine};
  FillShape(p, trim, round * 0.5f, ink.WithAlpha(0.55f), &trimInside, std::max(0.0f, round * 0.5f - fine));
  // The line where the two halves meet.
  Outline divider;
  divider.AddPolygon({{trim.x, card.h * 0.5f - fine * 0.5f},
                      {trim.XMax(), card.h * 0.5f - fine * 0.5f},
                      {trim.XMax(), card.h * 0.5f + fine * 0.5f},
                      {trim.x, card.h * 0.5f + fine * 0.5f}});
  FillOutline(p, divider, ink.WithAlpha(0.55f));

  static constexpr std::string_view kFigures[] = {"\u265E", "\u265B", "\u265A"};  // knight, queen, king
  const std::string_view figure = kFigures[rank - 11];
  const float figureHeight = card.h * 0.27f;
  const int size = std::max(4, static_cast<int>(std::lround(figureHeight / 0.8f)));
  const float figureTop = card.h * 0.5f - fine - card.h * 0.035f - figureHeight;
  for (const Affine2& place : {Affine2{}, card.Turned()}) {
    InkText(p, place, figure, kFigureFont, FontStyle::Normal, size, {card.w * 0.535f, figureTop}, trim.width * 0.8f,
            figureHeight, ink);
    // The suit beside the figure's head.
    const float pip = card.h * 0.075f;
    Pip(p, place, suit, {trim.x + gap + pip * 0.45f, trim.y + gap + pip * 0.6f}, pip, false, ink);
  }
}

}  // namespace

std::string_view CardRankText(int rank) {
  static constexpr std::string_view kRanks[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
  return rank >= 1 && rank <= 13 ? kRanks[rank - 1] : "?";
}

bool IsRedSuit(int suit) { return suit == 1 || suit == 2; }

Color CardSuitColor(int suit) { return IsRedSuit(suit) ? kRed : kBlack; }

void PaintCardFace(PixelBuffer& p, int suit, int rank) { PaintCardFace(p, suit, rank, true); }

void PaintCardRank(PixelBuffer& p, int rank, Color ink) {
  if (p.Empty() || rank < 1 || rank > 13) return;
  const auto w = static_cast<float>(p.width);
  const auto h = static_cast<float>(p.height);
  const int size = std::max(4, static_cast<int>(std::lround(h * 0.8f / kCapHeight)));
  InkText(p, {}, CardRankText(rank), kIndexFont, FontStyle::Bold, size, {w * 0.5f, h * 0.1f}, w * 0.9f, h * 0.8f, ink);
}

void PaintCardFace(PixelBuffer& p, int suit, int rank, bool withIndex) {
  if (p.Empty()) return;
  const Card card = Measure(p);
  const Rect inner = card.Inner();
  FillShape(p, card.Whole(), card.radius, kEdge, &inner, card.radius - card.edge);
  FillShape(p, inner, card.radius - card.edge, kCardFaceColor);
  const Color ink = CardSuitColor(suit);
  if (rank < 1 || rank > 13 || suit < 0 || suit > 3) return;
  if (rank == 1) {
    Ace(p, card, suit, ink);
  } else if (rank >= 11) {
    Court(p, card, suit, rank, ink);
  } else {
    NumberPips(p, card, suit, rank, ink);
  }
  if (!withIndex) return;
  Index(p, card, {}, suit, rank, ink);
  Index(p, card, card.Turned(), suit, rank, ink);
}

void PaintCardBack(PixelBuffer& p) {
  if (p.Empty()) return;
  const Card card = Measure(p);
  const float margin = std::max(2.0f, card.w * 0.06f);
  const Rect field{margin, margin, card.w - 2 * margin, card.h - 2 * margin};
  const float fieldRound = std::max(1.0f, card.radius - margin * 0.6f);
  FillShape(p, field, fieldRound, kCardBackColor);

  // A diagonal lattice across the field.
  const float step = card.w * 0.1f;
  const float half = std::max(0.5f, card.w * 0.008f);
  for (float sign : {-1.0f, 1.0f}) {
    for (float k = -field.height; k < field.width + field.height; k += step) {
      // A strip along y = sign * (x - x0) over the field's height.
      const float x0 = field.x + k;
      const float x1 = x0 + sign * field.height;
      Outline strip;
      strip.AddPolygon(ClipToRect(
          {{x0 - half, field.y}, {x0 + half, field.y}, {x1 + half, field.YMax()}, {x1 - half, field.YMax()}}, field));
      FillOutline(p, strip, kBackLattice);
    }
  }
  // A fine trim line inside the field.
  const float inset = card.w * 0.035f;
  const float line = std::max(1.0f, card.w * 0.01f);
  const Rect trim{field.x + inset, field.y + inset, field.width - 2 * inset, field.height - 2 * inset};
  const Rect trimInside{trim.x + line, trim.y + line, trim.width - 2 * line, trim.height - 2 * line};
  FillShape(p, trim, fieldRound * 0.6f, kBackTrim, &trimInside, std::max(0.0f, fieldRound * 0.6f - line));

  // The medallion: an oval with the four suits.
  const Vector2 c{card.w * 0.5f, card.h * 0.5f};
  const Vector2 radii{card.w * 0.22f, card.w * 0.27f};
  Outline oval;
  oval.AddEllipse(c, radii);
  FillOutline(p, oval, kBackTrim);
  Outline core;
  core.AddEllipse(c, {radii.x - line * 1.5f, radii.y - line * 1.5f});
  FillOutline(p, core, kCardBackColor);
  const float pip = card.w * 0.13f;
  const float reach = card.w * 0.105f;
  const Vector2 spots[4] = {{c.x, c.y - reach * 1.15f}, {c.x + reach, c.y}, {c.x, c.y + reach * 1.15f}, {c.x - reach, c.y}};
  static constexpr int kSuits[4] = {0, 2, 3, 1};
  for (int i = 0; i < 4; ++i) Pip(p, {}, kSuits[i], spots[i], pip, false, kBackTrim);

  // The white border and the edge, over the lattice's ends in the field's rounded corners.
  const Rect inner = card.Inner();
  FillShape(p, inner, card.radius - card.edge, kCardFaceColor, &field, fieldRound);
  FillShape(p, card.Whole(), card.radius, kEdge, &inner, card.radius - card.edge);
}

}  // namespace platform
