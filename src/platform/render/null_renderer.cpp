/*
 * Sizes text as a single line: ten code points at size 20 come out 110 wide and 24 high.
 */
#include "platform/render/null_renderer.h"

#include "platform/render/utf8.h"

namespace platform {

Vector2 NullRenderer::MeasureText(std::string_view utf8, const TextStyle& style) {
  const auto count = static_cast<float>(CountCodePoints(utf8));
  return {count * kAdvancePerSize * style.size, kLinePerSize * style.size};
}

}  // namespace platform
