/*
 * Checks the helpers that turn a server's reply text into JSON and pull values from it.
 * ReadServerReply yields either a value or a reason, while ReplyMember, ReplyInteger and ReplyText
 * pass along pointers that may be null, so lookups chain without checks in between.
 */
#include "net/web/server_reply.h"

#include <gtest/gtest.h>

#include "core/util/bounded_json.h"

#include <optional>
#include <string>

using namespace Quenfold;

namespace {

TEST(ServerReply, ReadsJsonAndRefusesEverythingElseWithoutThrowing) {
  struct Case {
    std::string text;
    bool json;
  };
  // A bare null is valid JSON and so counts as a reply. The last cases build strings with explicit
  // lengths, so the single NUL byte is one character of input and not an empty text.
  for (const Case& c : {Case{R"({"data":{"now":1}})", true}, Case{"[1,2]", true}, Case{"null", true},
                        Case{"", false}, Case{"{", false}, Case{"{\"a\":1}trailing", false},
                        Case{std::string("\xff\xfe", 2), false}, Case{std::string(1, '\0'), false},
                        Case{std::string(10000, '['), false}}) {
    std::string why;
    EXPECT_EQ(ReadServerReply(c.text, &why).has_value(), c.json) << c.text.substr(0, 20);
    // The reason is filled exactly when no value comes back.
    EXPECT_EQ(why.empty(), c.json);
  }
}

// No reply nests deeper than a dozen levels; a deeper one is refused as it is read, before it can
// take memory for every level or make the reply's dump() recurse through them.
TEST(ServerReply, RepliesNestedDeeperThanAnyReplyAreRefused) {
  // With levels = 2 this gives [[]], and the object form gives {"a":{"a":1}}.
  const auto arrays = [](int levels) { return std::string(levels, '[') + std::string(levels, ']'); };
  const auto objects = [](int levels) {
    std::string text;
    for (int i = 0; i < levels; ++i) text += "{\"a\":";
    return text + "1" + std::string(levels, '}');
  };
  struct Case {
    std::string text;
    bool json;
  };
  // The limit is inclusive: kMaxJsonDepth levels still parse and one more is refused. The expected
  // message spells out 64, so it has to change along with the constant.
  for (const Case& c : {Case{arrays(kMaxJsonDepth), true}, Case{objects(kMaxJsonDepth), true},
                        Case{arrays(kMaxJsonDepth + 1), false}, Case{objects(kMaxJsonDepth + 1), false},
                        Case{arrays(200000), false}}) {
    std::string why;
    std::optional<Json> reply = ReadServerReply(c.text, &why);
    EXPECT_EQ(reply.has_value(), c.json) << c.text.substr(0, 20);
    if (!c.json) {
      EXPECT_EQ(why, "reply is JSON nested deeper than 64 levels");
    }
  }
}

TEST(ServerReply, NumbersComeAsJsonNumbersOrNumericText) {
  struct Case {
    Json value;
    std::optional<std::int64_t> integer;
  };
  // Fractions are cut toward zero, so -3.9 gives -3, and text may carry blanks or an exponent.
  // Booleans never count as numbers. 1e300 and 18446744073709551615 (2^64 - 1) exceed a signed
  // 64-bit integer and give no value instead of a wrapped one.
  for (const Case& c : {Case{1, 1}, Case{"1", 1}, Case{" 42 ", 42}, Case{-3.9, -3}, Case{"1.5e3", 1500},
                        Case{"true", std::nullopt}, Case{true, std::nullopt}, Case{"", std::nullopt},
                        Case{Json::object(), std::nullopt}, Case{"1e300", std::nullopt},
                        Case{Json(18446744073709551615ull), std::nullopt}}) {
    EXPECT_EQ(ReplyInteger(&c.value), c.integer) << c.value.dump();
  }
  EXPECT_EQ(ReplyInteger(nullptr), std::nullopt);
}

TEST(ServerReply, TextAndMembers) {
  const Json node = Json::parse(R"({"s":"x","n":12,"b":true,"z":null})");
  EXPECT_EQ(ReplyText(ReplyMember(&node, "s")), "x");
  EXPECT_EQ(ReplyText(ReplyMember(&node, "n")), "12");
  // A JSON null that is present reads as the text "null", while an absent member reads as empty
  // text.
  EXPECT_EQ(ReplyText(ReplyMember(&node, "z")), "null");
  EXPECT_EQ(ReplyText(ReplyMember(&node, "missing")), "");
  const Json array = Json::array({1});
  EXPECT_EQ(ReplyMember(&array, "s"), nullptr);
}

}  // namespace
