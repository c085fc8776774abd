/*
 * Checks the plain lookups around currencies, with tables of input and expected result and without
 * bus, storage or fixture: names to enum values and back, text labels, api numbers of the paying
 * statuses, and the tracking bucket a value falls into. Where the text of an exception matters, a
 * test catches it by hand, and ADD_FAILURE reports a call that did not throw.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/util/exceptions.h"
#include "economy/converters/currency_converter_logging_dictionary.h"
#include "economy/currency.h"
#include "economy/paying_status.h"

namespace Quenfold {
namespace {

TEST(CurrencyNamesTest, NamesParseInAnyCaseAndOnlyAsSpelled) {
  struct Case {
    const char* text;
    std::optional<CurrencyName> expected;
  };
  // Case is ignored but nothing else is: an underscore, a leading space or a missing final s makes
  // the name unknown, and the empty string is not read as None.
  const std::vector<Case> cases = {
      {"magic", CurrencyName::Magic},          {"Magic", CurrencyName::Magic},
      {"MAGIC", CurrencyName::Magic},          {"PIGGYBANK", CurrencyName::PiggyBank},
      {"none", CurrencyName::None},            {"keepmultiplier", CurrencyName::KeepMultiplier},
      {"piggy_bank", std::nullopt},            {"", std::nullopt},
      {" magic", std::nullopt},                {"diamond", std::nullopt},
  };
  for (const Case& c : cases) {
    if (c.expected) {
      EXPECT_EQ(CurrenciesHelper::GetCurrencyName(c.text), *c.expected) << c.text;
      continue;
    }
    try {
      CurrenciesHelper::GetCurrencyName(c.text);
      ADD_FAILURE() << "parsed " << c.text;
    } catch (const Exception& e) {
      // The message is compared letter for letter and ends with the input as it was given, so the
      // empty string leaves just the prefix.
      EXPECT_EQ(std::string(e.what()), std::string("Unkwon currency ") + c.text);
    }
  }
  // Every value reads back from its own name.
  for (CurrencyName name : CurrenciesHelper::allCurrencies) {
    // Goes through the full list, so a value whose printed name the parser does not know fails
    // here without a row of its own above.
    EXPECT_EQ(CurrenciesHelper::GetCurrencyName(ToString(name)), name) << ToString(name);
  }
}

TEST(CurrencyNamesTest, EveryValueHasItsLabelsOrNone) {
  struct Case {
    CurrencyName name;
    const char* singular;  // nullptr: no label
    const char* plural;
  };
  const std::vector<Case> cases = {
      {CurrencyName::None, nullptr, nullptr},
      {CurrencyName::Magic, "MAGIC_TEXT", "MAGIC_TEXT"},
      {CurrencyName::InGameTime, nullptr, nullptr},
      {CurrencyName::TournamentWithoutCooldown, nullptr, nullptr},
      {CurrencyName::Coins, nullptr, nullptr},
      {CurrencyName::Diamonds, "DIAMONDS_TEXT_SINGULAR", "DIAMONDS_TEXT"},
      {CurrencyName::PiggyBank, "DIAMONDS_TEXT_SINGULAR", "DIAMONDS_TEXT"},
      {CurrencyName::Reshuffle, "RESHUFFLE_TEXT", "RESHUFFLES_TEXT"},
      {CurrencyName::Power, nullptr, nullptr},
      {CurrencyName::KeepMultiplier, nullptr, nullptr},
      {CurrencyName::Multiplier, "MULTIPLIER_LABEL", "MULTIPLIER_LABEL"},
      {CurrencyName::Scraps, "SCRAP_TEXT", "SCRAPS_TEXT"},
      {CurrencyName::Candy, "TRICK_OR_TREAT_CANDY", "TRICK_OR_TREAT_CANDIES"},
  };
  // A currency added to the list stops the test here until it gets a row, which forces a decision
  // on whether it has labels.
  ASSERT_EQ(cases.size(), CurrenciesHelper::allCurrencies.size());
  for (const Case& c : cases) {
    if (c.singular == nullptr) {
      // A currency without a label throws instead of giving an empty text or null, for singular
      // and plural alike.
      EXPECT_THROW(Currency::GetCurrencyLabel(c.name, false), NotImplementedException) << ToString(c.name);
      EXPECT_THROW(Currency::GetCurrencyLabel(c.name, true), NotImplementedException) << ToString(c.name);
      continue;
    }
    EXPECT_STREQ(Currency::GetCurrencyLabel(c.name, false), c.singular) << ToString(c.name);
    EXPECT_STREQ(Currency::GetCurrencyLabel(c.name, true), c.plural) << ToString(c.name);
  }
}

TEST(CurrencyNamesTest, MarkerTypesNameTheirCurrency) {
  // Checked while compiling, so these functions must stay constexpr and a wrong marker breaks the
  // build. The outer type itself counts as None.
  static_assert(Currency::GetCurrencyType() == CurrencyName::None);
  static_assert(Currency::Magic::GetCurrencyType() == CurrencyName::Magic);
  static_assert(Currency::Diamonds::GetCurrencyType() == CurrencyName::Diamonds);
  static_assert(Currency::Candy::GetCurrencyType() == CurrencyName::Candy);
  EXPECT_STREQ(Currency::PiggyBank::itemId, "piggybank");
  // The item id has an underscore where the currency name that is parsed above, "keepmultiplier",
  // has none; the two spellings are not interchangeable.
  EXPECT_STREQ(Currency::KeepMultiplier::itemId, "keep_multiplier");
}

TEST(PayingStatusTest, ApiValuesAndTheListOfRealStatuses) {
  // The list called any holds the four real statuses and not the enum value any, which has no api
  // number and throws below.
  EXPECT_EQ(std::vector<PayingStatus>(PayingStatusHelper::any.begin(), PayingStatusHelper::any.end()),
            (std::vector<PayingStatus>{PayingStatus::nonPayer, PayingStatus::regular, PayingStatus::dolphin,
                                       PayingStatus::whale}));
  const std::vector<std::pair<PayingStatus, int>> cases = {
      {PayingStatus::nonPayer, 0}, {PayingStatus::regular, 1}, {PayingStatus::dolphin, 2}, {PayingStatus::whale, 3}};
  for (const auto& [status, api] : cases) EXPECT_EQ(PayingStatusHelper::GetPayingStatusAsIntForApi(status), api);
  try {
    PayingStatusHelper::GetPayingStatusAsIntForApi(PayingStatus::any);
    ADD_FAILURE() << "any has no api value";
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "Unknown PayingStatus any");
  }
}

TEST(TrackingBucketsTest, LabelsOfTheDefinitions) {
  struct Case {
    const char* definition;
    float value;
    std::optional<std::string> label;
  };
  const char* kDefault = "1,2-5,6-10,11-20,21+";
  const char* kDolphin = "0-49,50-159,160-399,400-1599,1600+";
  // Both ends of a range belong to it, as 2 and 20 show, and "21+" has no upper end. A value below
  // the first bucket gets no label. An empty piece between commas is skipped, and a piece that is
  // not a number acts as 0: "abc" is the label for 0.
  const std::vector<Case> cases = {
      {kDefault, 1, "1"},       {kDefault, 2, "2-5"},        {kDefault, 20, "11-20"},
      {kDefault, 21, "21+"},    {kDefault, 5000, "21+"},     {kDefault, 0, std::nullopt},
      {kDolphin, 0, "0-49"},    {kDolphin, 1600, "1600+"},   {"1,,2-5", 3, "2-5"},
      {"1-10,5-20", 7, "1-10"},  // overlapping: the first listed wins
      {"abc,3", 0, "abc"},      {"abc,3", 3, "3"},
  };
  for (const Case& c : cases) {
    CurrencyConverterLoggingDictionary dictionary(c.definition);
    EXPECT_EQ(dictionary.GetLabel(c.value), c.label) << c.definition << " " << c.value;
  }
}

TEST(TrackingBucketsTest, BadDefinitionsAndKeys) {
  try {
    CurrencyConverterLoggingDictionary("1,2-3-4");
    ADD_FAILURE();
  } catch (const ArgumentException& e) {
    EXPECT_STREQ(e.what(), "CurrencyConverterLoggingDictionary init string malformed!");
  }
  // A leading minus is refused too, so a bucket cannot start below zero this way.
  EXPECT_THROW(CurrencyConverterLoggingDictionary("-5"), ArgumentException);
  try {
    CurrencyConverterLoggingDictionary("");
    ADD_FAILURE();
  } catch (const ArgumentException& e) {
    EXPECT_STREQ(e.what(), "CurrencyConverterLoggingDictionary init string null or empty!");
  }
  CurrencyConverterLoggingDictionary byStatus({{"nonPayer", "1,2-5"}, {"dolphin", "0-49,50+"}});
  // The dolphin already has a table, and a second one is refused, not swapped in. The old table
  // stays in use: 60 still gives "50+", which the definition "1" could not.
  EXPECT_THROW(byStatus.UpdateConversionTrackingSteps("dolphin", "1"), ArgumentException);
  EXPECT_EQ(byStatus.GetLabel(60, PayingStatus::dolphin), "50+");
  EXPECT_EQ(byStatus.GetLabel(3, PayingStatus::nonPayer), "2-5");
  EXPECT_EQ(byStatus.GetLabel(3, PayingStatus::whale), std::nullopt);  // no table: logged, none
}

}  // namespace
}  // namespace Quenfold
