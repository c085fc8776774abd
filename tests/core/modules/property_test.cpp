/*
 * Pins down how a resource or property keeps its value as text and reads it as a number, a truth
 * value or a list. The views parse the current text, so a change to Value or a setter call shows
 * in the next read. Constructing a property trims its text and marks it as a default; overwriting
 * does neither.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/modules/qf_module_property.h"
#include "core/modules/split_test_resource.h"

namespace Quenfold {
namespace {

SplitTestResource Resource(const std::string& value) { return SplitTestResource("r", value, true); }

TEST(SplitTestResourceTest, IntViewAcceptsOnlyWholeNumbers) {
  // Text that is not a plain whole number gives 0 and no error, even where its value is whole, as
  // with "4.0" and "1e3". 2147483648 is one more than an int can hold and also gives 0, without
  // wrapping or clamping.
  const std::pair<const char*, int> cases[] = {
      {"12", 12}, {" 12 ", 12}, {"+7", 7}, {"-3", -3}, {"4.0", 0}, {"1e3", 0}, {"2147483648", 0}, {"abc", 0}, {"", 0},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(Resource(text).AsInt(), expected) << text;
}

TEST(SplitTestResourceTest, BoolViewFollowsItsRules) {
  // False are the empty text, "false" and "no" in any case, and exactly "0" or "0.0". The rest is
  // true, including near misses such as "00", "tru" and "n".
  const std::pair<const char*, bool> cases[] = {
      {"TRUE", true},   {" false ", false}, {"True", true}, {"0", false}, {"0.0", false}, {"", false},
      {"no", false},    {"No", false},      {"NO", false},  {"1", true},  {"yes", true},  {"on", true},
      {"2", true},      {"00", true},       {"0.00", true}, {"maybe", true},
      {"fAlSe", false}, {"nO", false},      {"tru", true},  {"truer", true}, {"falsey", true}, {"n", true},
      {"non", true},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(Resource(text).AsBool(), expected) << text;
  // Only the true/false words are read around blanks; the other rules compare exactly.
  SplitTestResource padded("r", "x", true);
  // Value is assigned directly, so the view meets the blanks themselves.
  padded.Value = " no";
  EXPECT_TRUE(padded.AsBool());
  padded.Value = " 0";
  EXPECT_TRUE(padded.AsBool());
  padded.Value = "\tFALSE\n";
  EXPECT_FALSE(padded.AsBool());
}

TEST(SplitTestResourceTest, NumericViewsUseTheInvariantCultureBothWays) {
  // The comma is a group separator and is skipped, which is why "3,5" further down reads as 35.
  SplitTestResource r = Resource("1,234.5");
  EXPECT_FLOAT_EQ(r.AsFloat(), 1234.5f);
  EXPECT_DOUBLE_EQ(r.AsDouble(), 1234.5);
  r.SetAsFloat(0.1f);
  // The text is the short form of the float, not the longer digits it would show when widened to
  // double.
  EXPECT_EQ(r.Value, "0.1");
  r.SetAsDouble(2.5e-7);
  EXPECT_EQ(r.Value, "2.5E-07");
  r.SetAsInt(-42);
  EXPECT_EQ(r.Value, "-42");
  r.SetAsBool(true);
  EXPECT_EQ(r.Value, "true");
  EXPECT_EQ(Resource("3,5").AsFloat(), 35.0f);  // never a decimal comma
  EXPECT_EQ(Resource("abc").AsFloat(), 0.0f);
}

TEST(SplitTestResourceTest, StringArraySplitsAtAnySeparatorAndDropsEmptyPieces) {
  struct Case {
    const char* text;
    std::vector<std::string> separators;
    std::vector<std::string> pieces;
  };
  // Separators are matched whole, so "--" leaves "y-z" in one piece. Pieces keep their blanks, as
  // " b" does, and an empty separator list splits at blanks.
  const Case cases[] = {
      {"a,,b,", {","}, {"a", "b"}},
      {"a, b;c", {",", ";"}, {"a", " b", "c"}},
      {"x--y-z", {"--"}, {"x", "y-z"}},
      {"one two", {}, {"one", "two"}},
      {"", {","}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Resource(c.text).AsStringArray(c.separators), c.pieces) << c.text;
}

TEST(QFModulePropertyTest, TypedDefaultsAreStoredAsText) {
  struct Case {
    QFModuleProperty property;
    const char* stored;
  };
  // A bool default is stored as "False" with a capital, whereas SetAsBool writes "true" in lower
  // case; the bool view accepts both. A null text is stored as empty.
  const Case cases[] = {
      {{nullptr, "s", " 12 "}, "12"},
      {{nullptr, "i", -5}, "-5"},
      {{nullptr, "b", false}, "False"},
      {{nullptr, "f", 0.5f}, "0.5"},
      {{nullptr, "g", 1.0f / 3.0f}, "0.3333333"},
      {{nullptr, "n", static_cast<const char*>(nullptr)}, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.property.Value, c.stored) << c.property.Name();
    EXPECT_TRUE(c.property.IsDefaultValue());
  }
  SplitTestResource none("r", static_cast<const char*>(nullptr), false);
  EXPECT_TRUE(none.IsNullOrEmpty());
  EXPECT_EQ(none.AsInt(), 0);
  QFModuleProperty twelve(nullptr, "s", " 12 ");
  EXPECT_EQ(twelve.AsInt(), 12);
  EXPECT_TRUE(twelve.AsBool());
  QFModuleProperty no(nullptr, "b", false);
  EXPECT_FALSE(no.AsBool());
  EXPECT_EQ(no.AsInt(), 0);
  no.SetAsBool(true);
  EXPECT_EQ(no.Value, "true");
}

TEST(QFModulePropertyTest, OverwriteKeepsTheTextAndEndsTheDefault) {
  QFModuleProperty property(nullptr, "install_quantity", "3");
  EXPECT_EQ(property.ToString(), "[SplitTestResource: Name=install_quantity, IsDefaultValue=True, AsString=3]");
  // The leading blank survives here, unlike in the constructor, yet the int view still reads 5.
  property.OverwriteValue(" 5");
  EXPECT_EQ(property.AsString(), " 5");
  EXPECT_EQ(property.AsInt(), 5);
  EXPECT_FALSE(property.IsDefaultValue());
  QFModuleProperty same(nullptr, "x", "5");
  same.OverwriteValue("5");
  // The flag records that an overwrite took place, not whether the text differs from the default.
  EXPECT_FALSE(same.IsDefaultValue());
}

}  // namespace
}  // namespace Quenfold
