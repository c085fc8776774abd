#include "net/server_reply.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace Quenfold;

namespace {

TEST(ServerReply, ReadsJsonAndRefusesEverythingElseWithoutThrowing) {
  struct Case {
    std::string text;
    bool json;
  };
  for (const Case& c : {Case{R"({"data":{"now":1}})", true}, Case{"[1,2]", true}, Case{"null", true},
                        Case{"", false}, Case{"{", false}, Case{"{\"a\":1}trailing", false},
                        Case{std::string("\xff\xfe", 2), false}, Case{std::string(1, '\0'), false},
                        Case{std::string(10000, '['), false}}) {
    std::string why;
    EXPECT_EQ(ReadServerReply(c.text, &why).has_value(), c.json) << c.text.substr(0, 20);
    EXPECT_EQ(why.empty(), c.json);
  }
}

TEST(ServerReply, NumbersComeAsJsonNumbersOrNumericText) {
  struct Case {
    Json value;
    std::optional<std::int64_t> integer;
  };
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
  EXPECT_EQ(ReplyText(ReplyMember(&node, "z")), "null");
  EXPECT_EQ(ReplyText(ReplyMember(&node, "missing")), "");
  const Json array = Json::array({1});
  EXPECT_EQ(ReplyMember(&array, "s"), nullptr);
}

}  // namespace
