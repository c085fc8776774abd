#include "platform/base/json_plain_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Every byte, at every place of texts shorter and longer than a step of eight, next to plain
// letters and next to bytes that borrow or carry into their neighbours.
TEST(JsonPlainTextTest, EveryByteAtEveryPlaceIsJudgedAsOneAtATime) {
  const auto plainByte = [](int byte) { return byte >= 0x20 && byte < 0x7f && byte != '"' && byte != '\\'; };
  for (const char filler : {'a', ' ', '~', '!', '#', '[', ']'}) {
    for (std::size_t length = 1; length <= 19; ++length) {
      for (std::size_t at = 0; at < length; ++at) {
        for (int byte = 0; byte < 256; ++byte) {
          std::string text(length, filler);
          text[at] = static_cast<char>(byte);
          ASSERT_EQ(platform::IsPlainJsonText(text), plainByte(byte))
              << "byte " << byte << " at " << at << " of " << length << " among '" << filler << "'";
        }
      }
    }
  }
  EXPECT_TRUE(platform::IsPlainJsonText(""));
  EXPECT_TRUE(platform::IsPlainJsonText(std::string(1000, 'x') + " plain ~ text"));
  EXPECT_FALSE(platform::IsPlainJsonText(std::string(1000, 'x') + "\x7f"));
}

}  // namespace
