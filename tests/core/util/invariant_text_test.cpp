#include <gtest/gtest.h>

#include <fmt/format.h>

#include <bit>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <locale>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "core/util/invariant_text.h"
#include "core/util/type_name.h"

namespace Quenfold {
namespace {

TEST(InvariantTextTest, ParsesIntegersInTheIntegerStyle) {
  const std::pair<const char*, std::optional<int>> cases[] = {
      {"12", 12},          {" 12 ", 12},  {"+7", 7},           {" -3 ", -3},         {"\t5\n", 5},
      {"2147483647", 2147483647},         {"-2147483648", std::numeric_limits<int>::min()},
      {"2147483648", std::nullopt},       {"4.0", std::nullopt}, {"1e3", std::nullopt},
      {"1,000", std::nullopt},            {"abc", std::nullopt}, {"", std::nullopt},
      {"-", std::nullopt},                {"+-1", std::nullopt}, {"1 2", std::nullopt},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(InvariantText::ParseInt32(text), expected) << '"' << text << '"';
  }
}

TEST(InvariantTextTest, ParsesFloatsInTheFloatStyle) {
  const std::pair<const char*, std::optional<float>> cases[] = {
      {"1.5", 1.5f},      {" -0.25 ", -0.25f},   {"1,234.5", 1234.5f}, {"1e3", 1000.0f},
      {"2.5E-1", 0.25f},  {".5", 0.5f},          {"5.", 5.0f},         {"+3", 3.0f},
      {"1e400", std::numeric_limits<float>::infinity()},
      {"-1e400", -std::numeric_limits<float>::infinity()},
      {"1e-400", 0.0f},   {"infinity", std::numeric_limits<float>::infinity()},
      {"-Infinity", -std::numeric_limits<float>::infinity()},
      {"1,5", 15.0f},  // a group separator, not a decimal comma
      {",5", std::nullopt}, {"1.2.3", std::nullopt}, {"1e", std::nullopt}, {"abc", std::nullopt},
      {"", std::nullopt},   {"0x10", std::nullopt},  {"1.5f", std::nullopt},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(InvariantText::ParseSingle(text), expected) << '"' << text << '"';
  }
  EXPECT_TRUE(std::isnan(InvariantText::ParseSingle("NaN").value()));
  EXPECT_EQ(InvariantText::ParseDouble("0.1"), 0.1);
}

TEST(InvariantTextTest, FormatsInTheGeneralFormat) {
  const std::pair<float, const char*> floats[] = {
      {1.5f, "1.5"},       {-0.25f, "-0.25"},      {3.0f, "3"},          {0.1f, "0.1"},
      {1234567.0f, "1234567"}, {12345678.0f, "1.234568E+07"}, {0.0001f, "0.0001"},
      {0.00001f, "1E-05"}, {std::numeric_limits<float>::infinity(), "Infinity"},
  };
  for (const auto& [value, text] : floats) EXPECT_EQ(InvariantText::FormatSingle(value), text);
  EXPECT_EQ(InvariantText::FormatDouble(0.1), "0.1");
  EXPECT_EQ(InvariantText::FormatDouble(1.0 / 3.0), "0.333333333333333");
  EXPECT_EQ(InvariantText::FormatBool(true), "True");
}

// The general format is printf's "%.7G" and "%.15G", as fmt writes them, for every kind of
// value: boundaries of the plain and the exponent forms, the smallest and largest, and many
// values drawn from all bit patterns.
TEST(InvariantTextTest, TheGeneralFormatIsPrintfsForEveryKindOfValue) {
  std::vector<double> values = {0.0, -0.0, 1.0, -1.0, 0.1, 1.0 / 3.0, 2.0 / 3.0, 9.9999995, 99999.995, 1e-4, 9.9999e-5,
                                1e-5, 1e6, 9999999.0, 1e7, 1e15, 1e16, 123456789012345678.0, 0.5, 2.5, 1e-300, 1e300,
                                std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::max(),
                                std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::max(),
                                std::numeric_limits<float>::min(), 16777217.0, 0.30000001192092896};
  std::mt19937_64 bits(31);
  while (values.size() < 4000) {
    const std::uint64_t b = bits();
    const double d = std::bit_cast<double>(b);
    const float f = std::bit_cast<float>(static_cast<std::uint32_t>(b >> 32));
    if (std::isfinite(d)) values.push_back(d);
    if (std::isfinite(f)) values.push_back(f);
  }
  for (double value : values) {
    const auto single = static_cast<float>(value);
    if (std::isfinite(single)) {
      EXPECT_EQ(InvariantText::FormatSingle(single), fmt::format("{:.7G}", single)) << value;
    }
    EXPECT_EQ(InvariantText::FormatDouble(value), fmt::format("{:.15G}", value)) << value;
  }
}

// Runs the test under a locale whose decimal mark is a comma, as a German device has; the
// process locale is put back afterwards. scripts/setup generates the locale.
class CommaLocale {
 public:
  static constexpr const char* kName = "de_DE.UTF-8";
  CommaLocale() : c_(std::setlocale(LC_ALL, nullptr)), cpp_(std::locale()) {
    ok_ = std::setlocale(LC_ALL, kName) != nullptr;
    if (ok_) std::locale::global(std::locale(kName));
  }
  ~CommaLocale() {
    std::setlocale(LC_ALL, c_.c_str());
    std::locale::global(cpp_);
  }
  bool ok() const { return ok_; }

 private:
  std::string c_;
  std::locale cpp_;
  bool ok_ = false;
};

TEST(InvariantTextTest, MachineTextIsTheSameWhateverTheLocale) {
  CommaLocale german;
  ASSERT_TRUE(german.ok()) << CommaLocale::kName << " is not installed; run scripts/setup";
  ASSERT_STREQ(std::localeconv()->decimal_point, ",");

  EXPECT_EQ(InvariantText::FormatSingle(1.5f), "1.5");
  EXPECT_EQ(InvariantText::FormatSingle(12345678.0f), "1.234568E+07");
  EXPECT_EQ(InvariantText::FormatDouble(0.1), "0.1");
  EXPECT_EQ(InvariantText::FormatInt32(-1234567), "-1234567");
  EXPECT_EQ(InvariantText::ParseSingle("1.5"), 1.5f);
  EXPECT_EQ(InvariantText::ParseSingle("1,5"), 15.0f);  // still a group separator
  EXPECT_EQ(InvariantText::ParseDouble("-0.25"), -0.25);
  EXPECT_EQ(InvariantText::ParseInt32("1.000"), std::nullopt);
  EXPECT_EQ(InvariantText::ToLower("MagicQFModule_INSTALL"), "magicqfmodule_install");
  EXPECT_EQ(InvariantText::ToLower("I"), "i");  // never a dotless i
}

TEST(TypeNameTest, ShortNamesDropNamespacesAndEnclosingClasses) {
  const std::pair<const char*, const char*> cases[] = {
      {"Quenfold::StickyChannel::SplashWaitForLoad", "SplashWaitForLoad"},
      {"Quenfold::StickyChannel::ProviderRequestAsync<Quenfold::QFModuleManager>",
       "ProviderRequestAsync<Quenfold::QFModuleManager>"},
      {"(anonymous namespace)::Probe", "Probe"},
      {"Plain", "Plain"},
  };
  for (const auto& [full, shortName] : cases) EXPECT_EQ(ShortNameOf(full), shortName);
}

template <int I>
struct Numbered {};

// Far more types than a thread keeps recent answers for, named in turn and again, on two threads:
// each answer is its own type's.
TEST(TypeNameTest, ManyTypesNamedInTurnEachGetTheirOwnName) {
  constexpr int kTypes = 600;
  const auto types = []<int... I>(std::integer_sequence<int, I...>) {
    return std::vector<std::type_index>{typeid(Numbered<I>)...};
  }(std::make_integer_sequence<int, kTypes>{});
  auto check = [&] {
    for (int pass = 0; pass < 2; ++pass) {
      for (int i = 0; i < kTypes; ++i) {
        EXPECT_EQ(ShortTypeName(types[i]), "Numbered<" + std::to_string(i) + ">");
        EXPECT_EQ(FullTypeName(types[i]), "Quenfold::(anonymous namespace)::Numbered<" + std::to_string(i) + ">");
      }
    }
  };
  check();
  std::thread other(check);
  other.join();
}

}  // namespace
}  // namespace Quenfold
