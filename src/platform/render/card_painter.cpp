/*
 * Draws playing cards from flat quads and text through a Renderer, with no picture files. Both
 * painters size their parts as fractions of the card's local rectangle and send the corners
 * through the caller's matrix, so a turned or scaled card needs no separate code. Layers go down
 * from back to front, each covering the middle of the one below and leaving its rim visible.
 * RenderCardToTexture runs the same painters on an offscreen renderer and turns the pixels read
 * back into a texture.
 */
#include "platform/render/card_painter.h"

#include <algorithm>
#include <cmath>

#include "platform/render/pixel_buffer.h"
#include "platform/render/renderer.h"
#include "platform/render/sdl_renderer.h"
#include "platform/render/texture.h"

namespace platform {
namespace {

constexpr Color kEdge = Color::FromBytes(60, 60, 70);
constexpr Color kFace = Color::FromBytes(252, 252, 248);
constexpr Color kCourt = Color::FromBytes(250, 236, 190);
constexpr Color kRed = Color::FromBytes(200, 20, 35);
constexpr Color kBlack = Color::FromBytes(25, 25, 30);
constexpr Color kBack = Color::FromBytes(30, 60, 140);
constexpr Color kBackLight = Color::FromBytes(90, 130, 210);

void Fill(Renderer& r, const Affine2& m, const Rect& rect, Color color) {
  const Vector2 corners[4] = {m.Apply({rect.XMin(), rect.YMax()}), m.Apply({rect.XMax(), rect.YMax()}),
                              m.Apply({rect.XMax(), rect.YMin()}), m.Apply({rect.XMin(), rect.YMin()})};
  r.FillQuad(corners, color);
}

// A square standing on a corner, centred on `c` with half-diagonal `h`.
void Diamond(Renderer& r, const Affine2& m, Vector2 c, float hx, float hy, Color color) {
  const Vector2 corners[4] = {m.Apply({c.x, c.y + hy}), m.Apply({c.x + hx, c.y}), m.Apply({c.x, c.y - hy}),
                              m.Apply({c.x - hx, c.y})};
  r.FillQuad(corners, color);
}

// Text centred horizontally on x with its top at y.
void TextCentred(Renderer& r, const Affine2& m, float x, float top, std::string_view text, const TextStyle& style,
                 Color color) {
  // DrawText is given the left end of the text, so the width is measured first and half of it
  // taken off x.
  const Vector2 size = r.MeasureText(text, style);
  r.DrawText(m, {x - size.x * 0.5f, top}, text, style, color);
}

// Rank over a small pip, in the top-left corner of the card.
void Corner(Renderer& r, const Affine2& m, const Rect& card, int suit, int rank, Color ink) {
  const float w = card.width;
  const float h = card.height;
  // Sizes follow the card's height: at 100 units the rank is 16 and the pip 12. The floor of 1
  // matters for tiny cards, where rounding would give 0.
  const TextStyle rankStyle{"DejaVuSans", std::max(1, static_cast<int>(std::lround(h * 0.16f))), FontStyle::Bold};
  const TextStyle pipStyle{"DejaVuSans", std::max(1, static_cast<int>(std::lround(h * 0.12f))), FontStyle::Normal};
  const float x = card.XMin() + w * 0.15f;
  const float top = card.YMax() - h * 0.03f;
  TextCentred(r, m, x, top, CardRankText(rank), rankStyle, ink);
  TextCentred(r, m, x, top - r.LineHeight(rankStyle) * 0.85f, CardSuitSymbol(suit), pipStyle, ink);
}

}  // namespace

std::string_view CardRankText(int rank) {
  static constexpr std::string_view kRanks[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
  // Ranks count from 1, so 13 reads index 12; rank 0 gives the question mark like other values out
  // of range.
  return rank >= 1 && rank <= 13 ? kRanks[rank - 1] : "?";
}

std::string_view CardSuitSymbol(int suit) {
  static constexpr std::string_view kSuits[] = {"\u2660", "\u2666", "\u2665", "\u2663"};
  return suit >= 0 && suit < 4 ? kSuits[suit] : "?";
}

// These two numbers must match the order of kSuits, where diamond is 1 and heart 2; a suit out of
// range counts as black.
bool IsRedSuit(int suit) { return suit == 1 || suit == 2; }

Color CardSuitColor(int suit) { return IsRedSuit(suit) ? kRed : kBlack; }

void DrawCardFace(Renderer& r, const Affine2& m, const Rect& card, int suit, int rank, Color tint) {
  if (card.width <= 0.0f || card.height <= 0.0f) return;
  // Two percent of the width, but at least 0.75 units: a card 100 wide gets 2, one 30 wide gets
  // 0.75 instead of 0.6.
  const float edge = std::max(card.width * 0.02f, 0.75f);
  Fill(r, m, card, kEdge * tint);
  const Rect inner{card.x + edge, card.y + edge, card.width - 2 * edge, card.height - 2 * edge};
  Fill(r, m, inner, kFace * tint);
  // The ink is tinted once here and the text helpers use it as it comes; multiplying again there
  // would apply the tint twice.
  const Color ink = CardSuitColor(suit) * tint;

  const Vector2 c = card.Center();
  if (rank >= 11 && rank <= 13) {
    // Court cards: a coloured panel with the letter over the suit.
    const Rect panel{card.x + card.width * 0.22f, card.y + card.height * 0.16f, card.width * 0.56f,
                     card.height * 0.68f};
    Fill(r, m, panel, ink);
    Fill(r, m, {panel.x + edge, panel.y + edge, panel.width - 2 * edge, panel.height - 2 * edge}, kCourt * tint);
    const TextStyle letter{"DejaVuSans", std::max(1, static_cast<int>(std::lround(card.height * 0.30f))),
                           FontStyle::Bold};
    const TextStyle pip{"DejaVuSans", std::max(1, static_cast<int>(std::lround(card.height * 0.20f))),
                        FontStyle::Normal};
    TextCentred(r, m, c.x, c.y + r.LineHeight(letter) * 0.62f, CardRankText(rank), letter, ink);
    TextCentred(r, m, c.x, c.y - r.LineHeight(pip) * 0.05f, CardSuitSymbol(suit), pip, ink);
  } else {
    // Other ranks, even those out of range, get one large pip; starting half a line above the
    // centre puts the middle of its line box on the centre.
    const TextStyle pip{"DejaVuSans", std::max(1, static_cast<int>(std::lround(card.height * 0.42f))),
                        FontStyle::Normal};
    TextCentred(r, m, c.x, c.y + r.LineHeight(pip) * 0.5f, CardSuitSymbol(suit), pip, ink);
  }

  Corner(r, m, card, suit, rank, ink);
  // The opposite corner, upside down.
  const Affine2 turned = m * Affine2::Translation(c.x, c.y) * Affine2::Rotation(180.0f) *
                         Affine2::Translation(-c.x, -c.y);
  // The half turn takes a point (x, y) to (2 * c.x - x, 2 * c.y - y), so the same layout lands
  // bottom right.
  Corner(r, turned, card, suit, rank, ink);
}

void DrawCardBack(Renderer& r, const Affine2& m, const Rect& card, Color tint) {
  if (card.width <= 0.0f || card.height <= 0.0f) return;
  const float edge = std::max(card.width * 0.02f, 0.75f);
  Fill(r, m, card, kEdge * tint);
  const Rect white{card.x + edge, card.y + edge, card.width - 2 * edge, card.height - 2 * edge};
  Fill(r, m, white, kFace * tint);
  const float margin = card.width * 0.07f;
  const Rect field{card.x + margin, card.y + margin, card.width - 2 * margin, card.height - 2 * margin};
  Fill(r, m, field, kBack * tint);
  // A lattice of diamonds over the field.
  constexpr int kCols = 4;
  const float cell = field.width / kCols;
  // The row count is rounded down and the rows then stretched to fill the field. A 100 x 140 card
  // has a margin of 7 and a field of 86 x 126: cells 21.5 wide and 5 rows, 25.2 apart. At least
  // one row keeps the next division off zero.
  const int rows = std::max(1, static_cast<int>(field.height / cell));
  const float rowStep = field.height / rows;
  for (int row = 0; row < rows; ++row) {
    for (int col = 0; col < kCols; ++col) {
      const Vector2 centre{field.x + cell * (col + 0.5f), field.y + rowStep * (row + 0.5f)};
      Diamond(r, m, centre, cell * 0.32f, rowStep * 0.32f, kBackLight * tint);
    }
  }
}

std::shared_ptr<const Texture> RenderCardToTexture(int suit, int rank, int width, int height) {
  auto renderer = SdlRenderer::CreateOffscreen(width, height);
  if (renderer == nullptr) return nullptr;
  renderer->BeginFrame(Color::Clear());
  // Local units are pixels with y upwards; the map flips them onto the picture's rows.
  const Affine2 toPicture{1.0f, 0.0f, 0.0f, -1.0f, 0.0f, static_cast<float>(height)};
  // The card fills the picture: with height 200, y = 200 lands on the top edge and y = 0 on the
  // bottom one.
  const Rect card{0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
  if (rank == 0) {
    DrawCardBack(*renderer, toPicture, card);
  } else {
    DrawCardFace(*renderer, toPicture, card, suit, rank);
  }
  renderer->EndFrame();
  PixelBuffer pixels;
  if (!renderer->ReadPixels(pixels)) return nullptr;
  return Texture::Create(std::move(pixels));
}

}  // namespace platform
