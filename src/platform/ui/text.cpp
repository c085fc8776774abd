/*
 * Breaks UTF-8 text into lines that fit a rectangle and draws them. Setters that affect the layout
 * raise a version number; Draw calls UpdateLayout, which works again only if the version, the box
 * or the renderer differs from last time. Break does the line breaking for the final layout, the
 * best-fit trials, the balancing and the preferred size. Lines are byte ranges into the text, so
 * after a text change the layout must be renewed before DrawLines uses them.
 */
#include "platform/ui/text.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include "platform/scene/scene_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/shadow.h"

namespace platform {
namespace {

// Tolerance for float rounding, so that text measured at just the box's size still counts as
// fitting.
constexpr float kSlack = 0.01f;

// The code point at `at` of a UTF-8 text and its length in bytes (1 for a broken byte).
std::pair<char32_t, std::size_t> TextCodePointAt(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) return {lead, 1};
  const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  // A stray continuation byte, or a sequence cut off by the end of the text, becomes the
  // replacement character.
  if (length == 1 || at + length > text.size()) return {U'\uFFFD', 1};
  // The shift leaves the lead byte's payload bits: for length 3 the mask is 0x0F, so the bytes E3
  // 81 82 give 0x3042.
  char32_t cp = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    const auto more = static_cast<unsigned char>(text[at + i]);
    // Only the lead byte is used up, so the next byte gets its own chance to start a character.
    if ((more & 0xC0) != 0x80) return {U'\uFFFD', 1};
    cp = (cp << 6) | (more & 0x3F);
  }
  return {cp, length};
}

// Japanese and Chinese write without spaces: a line may end after any of their letters.
// (Korean puts spaces between words, and breaks there.)
bool TextBreaksAfter(char32_t cp) {
  return (cp >= 0x3000 && cp <= 0x30FF) || (cp >= 0x3400 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
         (cp >= 0xFF00 && cp <= 0xFFEF);
}

// Closing marks that never begin a line: the break moves to after them.
bool TextNeverStartsLine(char32_t cp) {
  switch (cp) {
    case U'、': case U'。': case U'，': case U'．': case U'」': case U'』': case U'）': case U'！':
    case U'？': case U'ー': case U'…': case U'：': case U'；': case U'ゃ': case U'ゅ': case U'ょ':
    case U'っ': case U'ャ': case U'ュ': case U'ョ': case U'ッ': case U'!': case U'?': case U'.':
    case U',': case U')': return true;
    default: return false;
  }
}

// The end of the word that starts at `at`: the next space, or the break after a letter of a
// script written without spaces.
std::size_t TextWordEnd(std::string_view text, std::size_t at, std::size_t end) {
  while (at < end && text[at] != ' ') {
    const auto [cp, length] = TextCodePointAt(text, at);
    at += length;
    if (!TextBreaksAfter(cp) || at >= end) continue;
    // In 日本。語 the first word is 日, as 本 may begin a line. The next is 本。 since the mark has to
    // stay with the letter before it.
    if (!TextNeverStartsLine(TextCodePointAt(text, at).first)) break;
  }
  return std::min(at, end);
}

}  // namespace

void Text::SetText(std::string text) {
  // The same text again keeps the cached layout.
  if (text == text_) return;
  text_ = std::move(text);
  Changed();
}

void Text::SetFont(std::string family) {
  font_ = std::move(family);
  Changed();
}

void Text::SetFontSize(int size) {
  fontSize_ = std::max(size, 1);
  Changed();
}

void Text::SetFontStyle(FontStyle style) {
  fontStyle_ = style;
  Changed();
}

void Text::SetLineSpacing(float spacing) {
  lineSpacing_ = spacing;
  Changed();
}

void Text::SetBestFit(bool on) {
  bestFit_ = on;
  Changed();
}

void Text::SetBestFitSizes(int minSize, int maxSize) {
  minSize_ = std::max(minSize, 1);
  // The maximum is never below the minimum, so best fit has at least one size to try: 20 and 10
  // become 20 and 20.
  maxSize_ = std::max(maxSize, minSize_);
  Changed();
}

void Text::SetHorizontalOverflow(HorizontalOverflow overflow) {
  horizontalOverflow_ = overflow;
  Changed();
}

void Text::SetBalancedLines(bool on) {
  balanced_ = on;
  Changed();
}

void Text::SetVerticalOverflow(VerticalOverflow overflow) {
  verticalOverflow_ = overflow;
  Changed();
}

float Text::Break(Renderer& metrics, int size, float width, std::vector<Line>& out) const {
  out.clear();
  const TextStyle style = StyleAt(size);
  const std::string_view all = text_;
  auto measure = [&](std::size_t start, std::size_t length) {
    // An empty line is 0 wide without asking the renderer.
    return length == 0 ? 0.0f : metrics.MeasureText(all.substr(start, length), style).x;
  };
  float widest = 0.0f;
  auto push = [&](std::size_t start, std::size_t length, float w) {
    out.push_back({start, length, w});
    widest = std::max(widest, w);
  };
  const bool wrap = width > 0.0f && horizontalOverflow_ == HorizontalOverflow::Wrap;
  std::size_t pos = 0;
  for (;;) {
    // Each stretch between newlines is laid out on its own. Empty text gives one empty line, and
    // "a\n" gives two lines.
    const std::size_t newline = all.find('\n', pos);
    const std::size_t end = newline == std::string_view::npos ? all.size() : newline;
    if (!wrap) {
      push(pos, end - pos, measure(pos, end - pos));
    } else {
      std::size_t lineStart = pos;
      std::size_t fitEnd = std::string_view::npos;  // end of the words that fit so far
      float fitWidth = 0.0f;
      std::size_t cursor = pos;
      while (cursor < end) {
        std::size_t next = cursor;
        while (next < end && all[next] == ' ') ++next;
        next = TextWordEnd(all, next, end);
        // The whole line is measured again from its start, blanks included, instead of adding up
        // the widths of words.
        const float w = measure(lineStart, next - lineStart);
        if (w <= width + kSlack || fitEnd == std::string_view::npos) {
          // The first word of a line stays even when it is too long on its own.
          fitEnd = next;
          fitWidth = w;
          cursor = next;
        } else {
          // The line ends at its last fitting word and the blanks at the break go to neither line.
          // With every character 10 wide and a width of 50, "aa bb cc" becomes "aa bb" and "cc".
          push(lineStart, fitEnd - lineStart, fitWidth);
          lineStart = fitEnd;
          while (lineStart < end && all[lineStart] == ' ') ++lineStart;
          // The word that did not fit is tried again as the first of the new line, where any width
          // is accepted, so the loop can't get stuck.
          cursor = lineStart;
          fitEnd = std::string_view::npos;
          fitWidth = 0.0f;
        }
      }
      // An empty stretch, as between two newlines, never enters the loop but still gets a line and
      // so keeps its height.
      if (fitEnd == std::string_view::npos) {
        push(lineStart, end - lineStart, measure(lineStart, end - lineStart));
      } else {
        push(lineStart, fitEnd - lineStart, fitWidth);
      }
    }
    if (newline == std::string_view::npos) break;
    pos = newline + 1;
  }
  return widest;
}

bool Text::Fits(Renderer& metrics, int size, Vector2 box, std::vector<Line>& scratch) const {
  // Break keeps an overlong word whole, so the widest line has to be checked against the box even
  // when wrapping.
  const float widest = Break(metrics, size, box.x, scratch);
  const float height = static_cast<float>(scratch.size()) * metrics.LineHeight(StyleAt(size)) * lineSpacing_;
  return widest <= box.x + kSlack && height <= box.y + kSlack;
}

void Text::UpdateLayout(Renderer& metrics) {
  const RectTransform* rt = GetRectTransform();
  const Vector2 box = rt != nullptr ? rt->Size() : Vector2{0.0f, 0.0f};
  // The version starts at 1 and the laid-out version at 0, so the first call always does the work.
  if (laidOutVersion_ == version_ && laidOutBox_ == box && laidOutWith_ == &metrics) return;
  laidOutVersion_ = version_;
  laidOutBox_ = box;
  laidOutWith_ = &metrics;

  int size = fontSize_;
  if (bestFit_) {
    int lo = minSize_;
    int hi = maxSize_;
    // The minimum stands when not even that size fits.
    size = minSize_;
    // Binary search, which takes it that a size above one that fails fails too. From 10 to 40 it
    // tries 25 first, then 17 or 32 or so, and needs at most five trials.
    while (lo <= hi) {
      const int mid = lo + (hi - lo) / 2;
      if (Fits(metrics, mid, box, scratch_)) {
        size = mid;
        lo = mid + 1;
      } else {
        hi = mid - 1;
      }
    }
  }
  appliedSize_ = size;
  lineHeight_ = metrics.LineHeight(StyleAt(size)) * lineSpacing_;
  const float widest = Break(metrics, size, box.x, lines_);
  if (balanced_ && lines_.size() > 1 && horizontalOverflow_ == HorizontalOverflow::Wrap) {
    // The narrowest width that still takes no more lines: a few halvings are close enough.
    const std::size_t count = lines_.size();
    // Even sharing would make each line about this wide: three lines, the widest 300, are searched
    // between 100 and 300, which takes eight halvings to get within 1.
    float lo = widest / static_cast<float>(count);
    float hi = widest;
    for (int i = 0; i < 12 && hi - lo > 1.0f; ++i) {
      const float mid = (lo + hi) / 2.0f;
      Break(metrics, size, mid, scratch_);
      if (scratch_.size() <= count) hi = mid;
      else lo = mid;
    }
    // The last trial may have needed more lines, so the text is broken again at the narrowest
    // width that passed.
    Break(metrics, size, hi, lines_);
  }
  if (verticalOverflow_ == VerticalOverflow::Truncate && lineHeight_ > 0.0f) {
    // Only whole lines stay: a height of 50 with lines of 16 keeps three. A negative height
    // becomes 0 before the cast to an unsigned type.
    const auto fit = static_cast<std::size_t>(std::max(0.0f, std::floor((box.y + kSlack) / lineHeight_)));
    if (lines_.size() > fit) lines_.resize(fit);
  }
}

Vector2 Text::PreferredSize(Renderer& metrics) const {
  // A width of 0 turns wrapping off, and the scratch list leaves the lines being drawn untouched.
  const float widest = Break(metrics, fontSize_, 0.0f, scratch_);
  const float height = static_cast<float>(scratch_.size()) * metrics.LineHeight(StyleAt(fontSize_)) * lineSpacing_;
  return {widest, height};
}

void Text::DrawLines(const DrawContext& context, Vector2 offset, Color color) const {
  const RectTransform* rt = GetRectTransform();
  if (rt == nullptr) return;
  const Rect rect = rt->GetRect();
  const float total = static_cast<float>(lines_.size()) * lineHeight_;
  // Y grows upwards, so the spare height is taken off the top edge. In a rectangle from 0 to 100,
  // two lines of 20 set in the middle start at 70 and 50. Alignment is read only here and below,
  // so changing it needs no new layout.
  const float top = rect.YMax() - (rect.height - total) * AnchorRowFraction(alignment_);
  const float column = AnchorColumnFraction(alignment_);
  const TextStyle style = StyleAt(appliedSize_);
  const std::string_view all = text_;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const Line& line = lines_[i];
    // Nothing to draw, but the index still counts, so a blank line leaves its gap.
    if (line.length == 0) continue;
    // Each line is placed by its own width, so centred lines are centred one by one.
    const float x = rect.x + (rect.width - line.width) * column;
    const float y = top - static_cast<float>(i) * lineHeight_;
    context.renderer.DrawText(context.localToScreen, {x + offset.x, y + offset.y}, all.substr(line.start, line.length),
                              style, color);
  }
}

void Text::Draw(const DrawContext& context) {
  if (text_.empty()) return;
  UpdateLayout(context.renderer);
  const Color color = DrawnColor(context, GetColor());
  if (color.a <= 0.0f) return;
  const RectTransform* rt = GetRectTransform();
  const Shadow* shadow = rt != nullptr ? rt->GetParts().shadow : nullptr;
  if (shadow != nullptr && shadow->Enabled()) {
    Color shade = shadow->EffectColor();
    // Both alphas count: a shadow of 0.5 under text at 0.5 is drawn at 0.25.
    shade.a *= color.a;
    const Shadow::Offsets offsets = shadow->EffectOffsets();
    for (int i = 0; i < offsets.count; ++i) DrawLines(context, offsets.at[static_cast<std::size_t>(i)], shade);
  }
  DrawLines(context, {0.0f, 0.0f}, color);
}

}  // namespace platform
