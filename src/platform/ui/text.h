#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/render/renderer.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text_anchor.h"

namespace platform {

// A label of UTF-8 text in a font (DejaVu families), size, colour and alignment. Lines wrap at
// blanks to the rectangle's width and break at '\n'; best fit picks the largest size between the
// minimum and maximum at which the text fits the rectangle. The layout is worked out with the
// renderer's font metrics when the text, its settings or its size change.
class Text : public Graphic {
 public:
  enum class HorizontalOverflow { Wrap, Overflow };
  enum class VerticalOverflow { Truncate, Overflow };

  const std::string& GetText() const { return text_; }
  void SetText(std::string text);
  const std::string& Font() const { return font_; }
  void SetFont(std::string family);
  int FontSize() const { return fontSize_; }
  void SetFontSize(int size);
  FontStyle GetFontStyle() const { return fontStyle_; }
  void SetFontStyle(FontStyle style);
  TextAnchor Alignment() const { return alignment_; }
  void SetAlignment(TextAnchor alignment) { alignment_ = alignment; }
  float LineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float spacing);
  bool BestFit() const { return bestFit_; }
  void SetBestFit(bool on);
  int BestFitMinSize() const { return minSize_; }
  int BestFitMaxSize() const { return maxSize_; }
  void SetBestFitSizes(int minSize, int maxSize);
  HorizontalOverflow GetHorizontalOverflow() const { return horizontalOverflow_; }
  void SetHorizontalOverflow(HorizontalOverflow overflow);
  VerticalOverflow GetVerticalOverflow() const { return verticalOverflow_; }
  void SetVerticalOverflow(VerticalOverflow overflow);
  // Wrapped text takes as many lines as it must, but as narrow as they can be, so the last line
  // is not left with one word.
  bool BalancedLines() const { return balanced_; }
  void SetBalancedLines(bool on);

  struct Line {
    std::size_t start = 0;   // byte offset into the text
    std::size_t length = 0;  // bytes
    float width = 0.0f;
  };
  // Lays the text out now (drawing does it on its own when needed).
  void UpdateLayout(Renderer& metrics);
  int AppliedFontSize() const { return appliedSize_; }  // after best fit
  const std::vector<Line>& Lines() const { return lines_; }
  float LineHeight() const { return lineHeight_; }
  // Width of the longest unwrapped line and the height of all lines, at the font size.
  Vector2 PreferredSize(Renderer& metrics) const;

  void Draw(const DrawContext& context) override;
  bool StaysInRect() const override {
    return horizontalOverflow_ == HorizontalOverflow::Wrap && verticalOverflow_ == VerticalOverflow::Truncate;
  }

 private:
  TextStyle StyleAt(int size) const { return {font_, size, fontStyle_}; }
  // Lines at a size for a width (no wrapping when width <= 0); answers the widest line.
  float Break(Renderer& metrics, int size, float width, std::vector<Line>& out) const;
  bool Fits(Renderer& metrics, int size, Vector2 box, std::vector<Line>& scratch) const;
  void DrawLines(const DrawContext& context, Vector2 offset, Color color) const;
  void Changed() { ++version_; }

  std::string text_;
  std::string font_ = "DejaVuSans";
  int fontSize_ = 14;
  FontStyle fontStyle_ = FontStyle::Normal;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  float lineSpacing_ = 1.0f;
  bool bestFit_ = false;
  bool balanced_ = false;
  int minSize_ = 10;
  int maxSize_ = 40;
  HorizontalOverflow horizontalOverflow_ = HorizontalOverflow::Wrap;
  VerticalOverflow verticalOverflow_ = VerticalOverflow::Truncate;

  // Layout cache.
  std::vector<Line> lines_;
  mutable std::vector<Line> scratch_;
  int appliedSize_ = 14;
  float lineHeight_ = 0.0f;
  std::size_t version_ = 1;
  std::size_t laidOutVersion_ = 0;
  Vector2 laidOutBox_{-1.0f, -1.0f};
  const Renderer* laidOutWith_ = nullptr;
};

}  // namespace platform
