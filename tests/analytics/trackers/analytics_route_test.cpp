#include <gtest/gtest.h>

#include <string>

#include "core/util/string_extension.h"
#include "support/net/analytics_service.h"

namespace {

// The collection route reads "data" as the service does: form decoding, then strict Base64.
TEST(AnalyticsRouteTest, ReadsOnlyPercentEncodedStrictBase64) {
  // "{"a":">>>"}" has a "+" and a "/" in its Base64 text.
  const std::string text = R"({"a":">>>?"})";
  const std::string base64 = Quenfold::StringExtension::ToBase64(text);
  ASSERT_NE(base64.find('+'), std::string::npos);
  std::string encoded;
  for (char c : base64) {
    if (c == '+') encoded += "%2B";
    else if (c == '/') encoded += "%2F";
    else if (c == '=') encoded += "%3D";
    else encoded += c;
  }
  EXPECT_EQ(qftest::AnalyticsService::DecodeData("data=" + encoded).dump(), text);

  const char* refused[] = {
      "",                        // no data
      "data=e30",                // not padded
      "data=e30=&data=e30=",     // twice
      "data=e30%3D&x=1",         // a parameter of another name
      "data=%ZZ",                // a broken escape
      "data=bm90IGpzb24%3D",     // Base64 of text that is no JSON
  };
  for (const char* query : refused) {
    EXPECT_ANY_THROW(qftest::AnalyticsService::DecodeData(query)) << query;
  }
  // A bare "+" is read as a blank, which no Base64 text holds.
  EXPECT_ANY_THROW(qftest::AnalyticsService::DecodeData("data=" + base64));
}

}  // namespace
