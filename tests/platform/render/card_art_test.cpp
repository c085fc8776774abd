#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/render/card_art.h"
#include "platform/render/pixel_buffer.h"

namespace {

using platform::Color;
using platform::PixelBuffer;

// The suit colours, as opposed to the face, the edge, a court card's panel or the clear corners.
bool IsInk(Color c) {
  if (c.a < 0.5f) return false;
  const bool red = c.r > 0.45f && c.g < 0.3f && c.b < 0.3f;
  const bool black = c.r < 0.3f && c.g < 0.3f && c.b < 0.3f;
  return red || black;
}

PixelBuffer Face(int suit, int rank, int width) {
  PixelBuffer p(width, width * 7 / 5);
  platform::PaintCardFace(p, suit, rank);
  return p;
}

std::string Name(int suit, int rank) { return std::string(platform::CardRankText(rank)) + "/" + std::to_string(suit); }

TEST(CardArtTest, EveryFaceKeepsItsInkInsideTheCardAtEverySize) {
  for (int width : {60, 140, 250}) {
    for (int suit = 0; suit < 4; ++suit) {
      for (int rank = 1; rank <= 13; ++rank) {
        const PixelBuffer p = Face(suit, rank, width);
        const int margin = std::max(1, static_cast<int>(std::round(width * 0.012f))) + 1;
        int ink = 0;
        bool outside = false;
        for (int y = 0; y < p.height; ++y) {
          for (int x = 0; x < p.width; ++x) {
            if (!IsInk(p.At(x, y))) continue;
            ++ink;
            outside = outside || x < margin || y < margin || x >= p.width - margin || y >= p.height - margin;
          }
        }
        EXPECT_FALSE(outside) << Name(suit, rank) << " at " << width;
        EXPECT_GT(ink, width * width / 60) << Name(suit, rank) << " at " << width;
        // Rounded corners stay clear; the middle is solid.
        EXPECT_EQ(p.At(0, 0).a, 0.0f);
        EXPECT_EQ(p.At(p.width - 1, p.height - 1).a, 0.0f);
        EXPECT_EQ(p.At(p.width / 2, p.height / 2).a, 1.0f);
      }
    }
  }
}

// Share of the pixels in a region (fractions of the card) that are ink, and the pixels that
// differ between two pictures there.
float InkShare(const PixelBuffer& p, float x0, float y0, float x1, float y1) {
  int ink = 0;
  int all = 0;
  for (int y = static_cast<int>(p.height * y0); y < static_cast<int>(p.height * y1); ++y) {
    for (int x = static_cast<int>(p.width * x0); x < static_cast<int>(p.width * x1); ++x) {
      ink += IsInk(p.At(x, y)) ? 1 : 0;
      ++all;
    }
  }
  return static_cast<float>(ink) / static_cast<float>(all);
}

int Differences(const PixelBuffer& a, const PixelBuffer& b, float y1) {
  int differing = 0;
  for (int y = 0; y < static_cast<int>(a.height * y1); ++y) {
    for (int x = 0; x < a.width; ++x) {
      const Color p = a.At(x, y);
      const Color q = b.At(x, y);
      if (std::fabs(p.r - q.r) + std::fabs(p.g - q.g) + std::fabs(p.b - q.b) > 0.5f) ++differing;
    }
  }
  return differing;
}

TEST(CardArtTest, CourtCardsShowTheirOwnFigure) {
  for (int suit = 0; suit < 4; ++suit) {
    std::vector<PixelBuffer> courts;
    for (int rank = 11; rank <= 13; ++rank) {
      courts.push_back(Face(suit, rank, 140));
      // The figure fills a good part of the upper half of the panel.
      EXPECT_GT(InkShare(courts.back(), 0.3f, 0.2f, 0.7f, 0.45f), 0.15f) << Name(suit, rank);
    }
    EXPECT_GT(Differences(courts[0], courts[1], 0.5f), 400) << "jack and queen of " << suit;
    EXPECT_GT(Differences(courts[1], courts[2], 0.5f), 400) << "queen and king of " << suit;
  }
}

// In a tableau only the top of a card shows; at 60 pixels wide that strip alone tells every card
// from every other, in solid ink.
TEST(CardArtTest, AtSixtyPixelsTheTopStripTellsEveryCardApart) {
  std::vector<PixelBuffer> faces;
  for (int suit = 0; suit < 4; ++suit) {
    for (int rank = 1; rank <= 13; ++rank) {
      faces.push_back(Face(suit, rank, 60));
      const PixelBuffer& p = faces.back();
      int solid = 0;
      for (int y = 0; y < static_cast<int>(p.height * 0.3f); ++y) {
        for (int x = 0; x < p.width / 3; ++x) solid += IsInk(p.At(x, y)) ? 1 : 0;
      }
      EXPECT_GE(solid, 40) << Name(suit, rank);
    }
  }
  for (std::size_t i = 0; i < faces.size(); ++i) {
    for (std::size_t j = i + 1; j < faces.size(); ++j) {
      EXPECT_GE(Differences(faces[i], faces[j], 0.3f), 12) << Name(i / 13, i % 13 + 1) << " and " << Name(j / 13, j % 13 + 1);
    }
  }
}

TEST(CardArtTest, TheBackIsBlueWithClearCorners) {
  PixelBuffer back(140, 196);
  platform::PaintCardBack(back);
  EXPECT_EQ(back.At(0, 0).a, 0.0f);
  int blue = 0;
  for (int y = 30; y < 166; ++y) {
    for (int x = 20; x < 120; ++x) {
      const Color c = back.At(x, y);
      blue += c.b > c.r + 0.2f ? 1 : 0;
    }
  }
  EXPECT_GT(blue, 100 * 136 / 2);
  EXPECT_GT(Differences(back, Face(0, 1, 140), 1.0f), 5000);
}

}  // namespace
