/*
 * Checks currency conversion at three levels: the rounding arithmetic, the diamonds-to-magic
 * converter over working balance keepers, and the modules that announce their converters on the
 * event bus. A converter is built from its rate alone and finds the keepers without the test's
 * help, so a test leaves one out by not creating it. The fixture notes each reported conversion as
 * "from>to", to be compared with the balances. Those are kept in the player prefs, so tests that
 * loop over cases forget them and drop the old keepers before each case.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/storage/qf_player_prefs.h"
#include "core/time/timestamp_manager.h"
#include "economy/converters/converter_modules.h"
#include "economy/converters/currency_converter.h"
#include "economy/currencies_channel.h"
#include "economy/diamonds/diamonds_manager.h"
#include "economy/diamonds/diamonds_qf_module.h"
#include "economy/magic/magic_manager.h"
#include "economy/magic/magic_qf_module.h"
#include "platform/system/application.h"
#include "support/storage_fixture.h"

namespace Quenfold {
namespace {

using C = CurrenciesChannel;
using Source = CurrencyUpdateSource;
// A fixed time, so that a stored time of kNow + 100 always lies ahead of the clock the keepers
// see.
constexpr std::int64_t kNow = 1'700'000'000;

// The diamonds and magic keepers (either may be left out) and the conversions they report.
class CurrencyConverterTest : public StorageTest {
 protected:
  CurrencyConverterTest() {
    SetUnixTime(kNow);
    platform::Application::SetDebugBuildForTests(true);
    // Magic starts at 0, so what a test finds there afterwards is exactly what the conversion
    // added.
    magicModule.install_quantity.OverwriteValue("0");
    EventBus::Instance().AddListener<C::CurrencyWasConverted<Currency::Diamonds, Currency::Magic>>(
        this, [this](auto& e) { reported.push_back(std::to_string(e.fromQuantity) + ">" + std::to_string(e.toQuantity)); });
  }
  // The tests add their own listeners under this same owner, and some of those write to locals of
  // the test body; this one call removes them too.
  ~CurrencyConverterTest() override { EventBus::Instance().RemoveAllListeners(static_cast<const void*>(this)); }

  // The diamonds are added to whatever is stored, so a loop has to call ForgetBalances first to
  // start from exactly diamondsBalance. A keeper left out is not reset here; the caller does that.
  void MakeKeepers(bool withDiamonds, bool withMagic, int diamondsBalance) {
    if (withDiamonds) {
      diamonds = std::make_unique<DiamondsManager>(&diamondsModule);
      diamonds->AddCurrency(diamondsBalance, Source::Debug);
    }
    if (withMagic) {
      magic = std::make_unique<MagicManager>(magicModule);
      magic->GetAvailableCurrency();
    }
  }
  // The update times have to go with the quantities: the kNow + 100 stored by one refusal case
  // would otherwise make the next case's keeper refuse as well.
  static void ForgetBalances() {
    for (const char* key : {MagicManager::magicQuantityKey, MagicManager::magicLastUpdateTimeKey,
                            DiamondsManager::diamondsQuantityKey, DiamondsManager::diamondsLastUpdateTimeKey}) {
      QFPlayerPrefs::DeletePref(key);
    }
  }
  int Diamonds() { return diamonds->GetAvailableCurrency(); }
  int Magic() { return magic->GetAvailableCurrency(); }

  LocalTimestampManager clock{nullptr};
  MagicQFModule magicModule;
  DiamondsQFModule diamondsModule;
  std::unique_ptr<DiamondsManager> diamonds;
  std::unique_ptr<MagicManager> magic;
  std::vector<std::string> reported;
};

TEST_F(CurrencyConverterTest, RatesConvertOnlyWholeAmountsInSinglePrecision) {
  struct Case {
    float rate;
    int balance;
    int quantity;
    bool canConvert;
    int maximum;  // GetMaximumConvertableValue(quantity)
    // Zero is not the same as none. At rate 0 Convert succeeds, takes all 20 diamonds, adds no
    // magic and reports "20>0"; with none it returns false, and neither a balance nor the report
    // changes.
    std::optional<int> magicAdded;  // none: Convert refuses
  };
  const std::vector<Case> cases = {
      // The default rate converts everything into nothing, and the views offer nothing.
      {0.0f, 20, 20, true, 0, 0},
      {0.1f, 25, 25, false, 2, std::nullopt},  // 2.5 magic is no whole amount
      {0.1f, 25, 20, true, 2, 2},
      {0.1f, 9, 9, false, 0, std::nullopt},    // ten diamonds make the first magic
      // 0.1f × 30 is 3.0000000447 in double precision, exactly 3 in single.
      {0.1f, 30, 30, true, 3, 3},
      {1.0f, 37, 37, true, 37, 37},
      {2.0f, 7, 7, true, 7, 14},               // the maximum is the amount given, not doubled
      {2.0f, 5, 6, false, 6, std::nullopt},    // more than the balance
      {1.0f, 5, 0, false, 0, std::nullopt},
      {1.0f, 5, -3, false, 0, std::nullopt},   // a negative amount would convert backwards
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rate) + " " + std::to_string(c.balance) + " " + std::to_string(c.quantity));
    ForgetBalances();
    reported.clear();
    // Both go before MakeKeepers runs, since assigning a new keeper over the old one would have
    // two of them alive at once.
    diamonds.reset();
    magic.reset();
    MakeKeepers(true, true, c.balance);
    ConverterDiamondsToMagic converter(c.rate);
    EXPECT_EQ(converter.CanConvert(c.quantity), c.canConvert);
    EXPECT_EQ(converter.GetMaximumConvertableValue(c.quantity), c.maximum);
    // This follows the maximum and not CanConvert: 25 diamonds at 0.1 give true although 25 itself
    // does not convert, and 20 at rate 0 give false although they do.
    EXPECT_EQ(converter.CanConvertAtLeastOne(c.quantity), c.maximum > 0);
    EXPECT_EQ(converter.Convert(c.quantity), c.magicAdded.has_value());
    EXPECT_EQ(Magic(), c.magicAdded.value_or(0));
    EXPECT_EQ(Diamonds(), c.balance - (c.magicAdded ? c.quantity : 0));
    EXPECT_EQ(reported, c.magicAdded ? std::vector<std::string>{std::to_string(c.quantity) + ">" +
                                                                 std::to_string(*c.magicAdded)}
                                     : std::vector<std::string>{});
  }
}

TEST_F(CurrencyConverterTest, RoundingGoesHalfToEvenAndProductsPastABalanceDoNotConvert) {
  EXPECT_EQ(ConversionMath::RoundHalfToEven(2.5f), 2.0f);
  EXPECT_EQ(ConversionMath::RoundHalfToEven(3.5f), 4.0f);
  EXPECT_EQ(ConversionMath::RoundHalfToEven(-2.5f), -2.0f);
  // 1 / 0.4 is 2.5, which rounds to 2: two diamonds are worth a look, and still make no magic.
  EXPECT_EQ(ConversionMath::GetMaximumConvertableValue(0.4f, 5), 2);
  // 2 × 0.4 is 0.8, which is less than one whole magic.
  EXPECT_EQ(ConversionMath::GetMaximumConvertableValue(0.4f, 2), 0);
  // The product would be 4,000,000,000, past the 2,147,483,647 an int can hold, so there is no
  // result instead of a wrapped one.
  EXPECT_EQ(ConversionMath::IntegralProduct(2.0f, 2'000'000'000), std::nullopt);
}

TEST_F(CurrencyConverterTest, TooLittleIsLoggedAndChangesNothing) {
  MakeKeepers(true, true, 5);
  // At rate 1 every amount is whole, so only the balance of 5 can stop the 6.
  ConverterDiamondsToMagic converter(1.0f);
  EXPECT_FALSE(converter.Convert(6));
  EXPECT_TRUE(logs.Contains("Cannont convert 6 Diamonds to Magic. Not enough Diamonds"));
  EXPECT_EQ(Diamonds(), 5);
  EXPECT_EQ(Magic(), 0);
}

// A conversion first subtracts the diamonds and then adds the magic. The four cases break it at a
// missing keeper on either side, at the subtraction and at the addition, and each has to leave the
// balances as they were.
TEST_F(CurrencyConverterTest, NothingIsTakenUnlessBothKeepersAnswerAndStoreTheSubtraction) {
  struct Case {
    const char* name;
    bool withDiamonds, withMagic, diamondsRefuse;
  };
  std::vector<std::string> diamondChanges;
  EventBus::Instance().AddListener<C::CurrencyQuantityHasBeenUpdated<Currency::Diamonds>>(
      this, [&diamondChanges](auto& e) { diamondChanges.push_back(std::string(ToString(e.source)) + " " + std::to_string(e.newValue)); });
  for (const Case& c : {Case{"no diamonds keeper", false, true, false}, Case{"no magic keeper", true, false, false},
                        Case{"refused subtraction", true, true, true}, Case{"refused addition", true, true, false}}) {
    SCOPED_TRACE(c.name);
    ForgetBalances();
    diamonds.reset();
    magic.reset();
    // Only the refused subtraction needs the diamonds keeper to mind the time. In the refused
    // addition it is off, so that both the subtraction and the refund get through.
    diamondsModule.useTimestamp.OverwriteValue(c.diamondsRefuse ? "True" : "False");
    MakeKeepers(c.withDiamonds, c.withMagic, 10);
    // The sum of 1,700,000,100 still fits an int, so the cast keeps its value.
    diamondChanges.clear();
    // A later change than this clock's time was accepted: the keeper refuses the subtraction.
    if (c.diamondsRefuse) QFPlayerPrefs::SetPref(DiamondsManager::diamondsLastUpdateTimeKey, static_cast<int>(kNow + 100));
    // The same for the magic keeper, which keeps its time rule: the diamonds come back.
    const bool magicRefuses = std::string(c.name) == "refused addition";
    if (magicRefuses) QFPlayerPrefs::SetPref(MagicManager::magicLastUpdateTimeKey, static_cast<int>(kNow + 100));
    ConverterDiamondsToMagic converter(1.0f);
    // Without a diamonds keeper the balance is not checked.
    EXPECT_TRUE(converter.CanConvert(10));
    EXPECT_FALSE(converter.Convert(10));
    if (diamonds) {
      EXPECT_EQ(Diamonds(), 10);
    }
    if (magic) {
      EXPECT_EQ(Magic(), 0);
    }
    EXPECT_TRUE(reported.empty());
    if (magicRefuses) {
      // The entries hold the new balance and not the change: the subtraction brings 10 down to 0,
      // and the refund brings it back to 10 under a source of its own.
      EXPECT_EQ(diamondChanges, (std::vector<std::string>{"Conversion 0", "Refund 10"}));
    }
    diamondChanges.clear();
  }
}

TEST_F(CurrencyConverterTest, ModulesAnnounceTheirConverterWithRateAndBuckets) {
  ICurrencyConverter* diamondsToMagic = nullptr;
  ICurrencyConverter* piggyToDiamonds = nullptr;
  EventBus::Instance().AddListener<ConverterDiamondsToMagic::Announcement>(
      this, [&diamondsToMagic](auto& e) { diamondsToMagic = e.Instance(); });
  EventBus::Instance().AddListener<ConverterPiggyToDiamonds::Announcement>(
      this, [&piggyToDiamonds](auto& e) { piggyToDiamonds = e.Instance(); });

  ConverterDiamondsToMagicQFModule toMagicModule;
  // The module has no converter until AtStartApp has run, so there is no dictionary to hand out
  // yet.
  EXPECT_THROW(toMagicModule.GetConversionLogDictionary(), NullReferenceException);
  // The rate has to be in place before AtStartApp, which makes the converter with it.
  toMagicModule.conversion_rate.OverwriteValue("0.1");
  toMagicModule.AtStartApp();
  ASSERT_NE(diamondsToMagic, nullptr);
  EXPECT_EQ(diamondsToMagic, toMagicModule.currencyConverter);
  EXPECT_EQ(diamondsToMagic->GetConversionRate(), 0.1f);
  EXPECT_EQ(toMagicModule.GetConversionLogDictionary().GetLabel(7.0f), "6-10");

  ConverterPiggyToDiamondsQFModule piggyModule;
  piggyModule.AtStartApp();
  ASSERT_NE(piggyToDiamonds, nullptr);
  // No rate was set for this module, so its converter runs at 0.
  EXPECT_EQ(piggyToDiamonds->GetConversionRate(), 0.0f);
  const CurrencyConverterLoggingDictionary& buckets = piggyToDiamonds->GetLogDictionary();
  EXPECT_EQ(buckets.GetLabel(7.0f, PayingStatus::nonPayer), "6-10");
  EXPECT_EQ(buckets.GetLabel(7.0f, PayingStatus::regular), "6-10");
  // The buckets depend on the paying status: a dolphin's 170 falls into "160-399", while a whale
  // has no bucket for 7 and gets no label at all.
  EXPECT_EQ(buckets.GetLabel(170.0f, PayingStatus::dolphin), "160-399");
  EXPECT_EQ(buckets.GetLabel(7.0f, PayingStatus::whale), std::nullopt);

  piggyModule.AtCloseApp();
  // The converter went with AtCloseApp, so the old pointer is dropped. A listener added now would
  // still be handed an announcement that was kept, so staying null shows that it was withdrawn.
  piggyToDiamonds = nullptr;
  EventBus::Instance().AddListener<ConverterPiggyToDiamonds::Announcement>(
      this, [&piggyToDiamonds](auto& e) { piggyToDiamonds = e.Instance(); });
  EXPECT_EQ(piggyToDiamonds, nullptr);  // the announcement went with the converter
}

}  // namespace
}  // namespace Quenfold
