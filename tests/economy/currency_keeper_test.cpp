/*
 * Drives the magic and diamonds keepers through the event bus and checks where a change shows: the
 * balance read back, the stored settings and the messages sent out. The fixture fixes the clock
 * and collects change messages and magic shop openings; a test then makes a keeper on the
 * fixture's module, publishes a request or a document reset, and compares. Bus and settings are
 * shared, so a keeper from one case must be gone before the next. The first read stores the
 * starting amount, so several tests read once before the change they examine.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "account/dxl/dxl_document.h"
#include "account/dxl_event_channel.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/storage/qf_player_prefs.h"
#include "core/time/timestamp_manager.h"
#include "economy/currencies_channel.h"
#include "economy/diamonds/diamonds_manager.h"
#include "economy/diamonds/diamonds_qf_module.h"
#include "economy/magic/legacy_magic_file.h"
#include "economy/magic/magic_manager.h"
#include "economy/magic/magic_qf_module.h"
#include "economy/shop_channel.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/flows/qf_navigation_channel.h"
#include "support/storage_fixture.h"

namespace Quenfold {
namespace {

using C = CurrenciesChannel;
using Source = CurrencyUpdateSource;
// Update times are stored as 32-bit int settings: even kKeeperNow + 1000, plus the 1 added on
// storing, stays below 2,147,483,647.
constexpr std::int64_t kKeeperNow = 1'700'000'000;

// One reply of the document service holding a magic entry; no timestamp when `t` is none.
std::unique_ptr<DXLDocument> MagicDocument(std::string dxlId, int q, std::optional<std::int64_t> t, bool entry = true) {
  Json currency = Json::object();
  currency["n"] = "Magic";
  currency["q"] = q;
  if (t) currency["t"] = *t;
  Json game = Json::object();
  game["game_id"] = "quenfold";
  game["currency"] = entry ? Json::array({currency}) : Json::array();
  Json data = Json::object();
  data["globals"] = Json::object({{"device_id", "device"}});
  data["games"] = Json::array({game});
  data["now"] = kKeeperNow;
  data["new_user"] = false;
  data["dxlId"] = dxlId;
  return std::make_unique<DXLDocument>(Json::object({{"data", data}}), "quenfold");
}

// Changes of the magic balance as "old>new source", and the shops opened.
class CurrencyKeeperTest : public StorageTest {
 protected:
  CurrencyKeeperTest() {
    SetUnixTime(kKeeperNow);
    bus().AddListener<C::CurrencyQuantityHasBeenUpdated<Currency::Magic>>(this, [this](auto& e) {
      changes.push_back(std::to_string(e.oldValue) + ">" + std::to_string(e.newValue) + " " + ToString(e.source));
    });
    bus().AddListener<C::CurrencyQuantityHasBeenUpdated<Currency::Diamonds>>(this, [this](auto& e) {
      changes.push_back("diamonds " + std::to_string(e.oldValue) + ">" + std::to_string(e.newValue) + " " +
                        ToString(e.source));
    });
    bus().AddListener<NavigationChannel::Open>(this, [this](NavigationChannel::Open& e) {
      if (std::dynamic_pointer_cast<RAVazuruzud::QFNavigationChannel::MagicShopMetaScreen>(e.screen)) ++shopsOpened;
    });
  }
  // The bus outlives the fixture and the listeners capture this, so a listener left behind would
  // run on a destroyed object.
  ~CurrencyKeeperTest() override { bus().RemoveAllListeners(static_cast<const void*>(this)); }

  static IEventBus& bus() { return EventBus::Instance(); }
  // Balances are clamped at zero, so -1 can stand for a missing setting.
  static int Stored(const char* key) { return QFPlayerPrefs::GetPref(key, -1); }
  std::filesystem::path LegacyFile() const { return DataDir() / LegacyMagicFile::kFileName; }
  void WriteLegacyFile(const std::vector<std::uint8_t>& bytes) const {
    // The temporary stream closes at the end of this statement, so the bytes are written before a
    // keeper looks for the file. Opening it also drops the content of an earlier case.
    std::ofstream(LegacyFile(), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
  // Gives none when no keeper called back. The callback writes to a local variable, so the answer
  // has to come while Publish is running.
  std::optional<std::pair<int, std::int64_t>> AskByName(CurrencyName currency) {
    std::optional<std::pair<int, std::int64_t>> answer;
    bus().Publish(C::GetAvailableCurrencyByName(currency, [&answer](int q, std::int64_t t) { answer = {q, t}; }));
    return answer;
  }
  void Reset(DXLDocument* oldDocument, DXLDocument* newDocument, bool identitySwitch) {
    DxlEventChannel::ResetDeviceFlags e(nullptr, oldDocument, newDocument, identitySwitch);
    bus().Publish(e);
  }

  LocalTimestampManager clock{nullptr};
  MagicQFModule magicModule;
  DiamondsQFModule diamondsModule;
  std::vector<std::string> changes;
  int shopsOpened = 0;
};

// The second read gives 5 again without a second change message, so the starting amount is stored
// and announced once. The stored time is one past the accepted time.
TEST_F(CurrencyKeeperTest, FirstReadStoresTheStartingAmountWithTheTimePlusOne) {
  MagicManager magic(magicModule);
  EXPECT_EQ(Stored(MagicManager::magicQuantityKey), -1);  // nothing until the first read
  EXPECT_EQ(magic.GetAvailableCurrency(), 5);
  EXPECT_EQ(Stored(MagicManager::magicQuantityKey), 5);
  EXPECT_EQ(Stored(MagicManager::magicLastUpdateTimeKey), kKeeperNow + 1);
  EXPECT_EQ(magic.GetAvailableCurrency(), 5);
  EXPECT_EQ(changes, std::vector<std::string>{"0>5 StartingAmount"});

  // With the quantity setting gone, the same keeper takes the first-read path again: it goes by
  // the settings, not by a copy in memory. An install quantity of -3 is clamped to 0.
  magicModule.install_quantity.OverwriteValue("-3");
  QFPlayerPrefs::DeletePref(MagicManager::magicQuantityKey);
  EXPECT_EQ(magic.GetAvailableCurrency(), 0);
}

// How the board spends: a change through the bus, stored with the accepted time + 1.
TEST_F(CurrencyKeeperTest, ChangesAreStoredAnsweredAndClampedAtZero) {
  MagicManager magic(magicModule);
  magic.GetAvailableCurrency();
  // Moving the clock separates the times: the first read stored kKeeperNow + 1, while this change
  // answers with + 60 and stores + 61.
  SetUnixTime(kKeeperNow + 60);
  std::optional<std::pair<int, std::int64_t>> answer;
  bus().Publish(C::UpdateCurrencyQuantity<Currency::Magic>(-1, Source::InGame,
                                                           [&answer](int q, std::int64_t t) { answer = {q, t}; }));
  EXPECT_EQ(answer, (std::pair<int, std::int64_t>{4, kKeeperNow + 60}));
  EXPECT_EQ(Stored(MagicManager::magicQuantityKey), 4);
  EXPECT_EQ(Stored(MagicManager::magicLastUpdateTimeKey), kKeeperNow + 61);
  // The balance is 4, and 4 - 9 is clamped to 0. The message works out its old value as 0 - (-9) =
  // 9, so after clamping it is not the earlier balance.
  bus().Publish(C::UpdateCurrencyQuantity<Currency::Magic>(-9, Source::InGame));
  EXPECT_EQ(changes.back(), "9>0 InGame");  // the old value reported is new - quantity

  // Balance 0 fails the check without an amount. With 3 added, a check for 10 fails and one for 3
  // passes, so an exact match is enough. The two failed checks account for the two shop openings.
  std::vector<bool> checks;
  bus().Publish(C::CheckAvailableCurrency<Currency::Magic>([&checks](bool has) { checks.push_back(has); }));
  bus().Publish(C::UpdateCurrencyQuantity<Currency::Magic>(3, Source::Shop));
  bus().Publish(C::CheckAvailableCurrency<Currency::Magic>(10, [&checks](bool has) { checks.push_back(has); }));
  bus().Publish(C::CheckAvailableCurrency<Currency::Magic>(3, [&checks](bool has) { checks.push_back(has); }));
  EXPECT_EQ(checks, (std::vector<bool>{false, false, true}));
  EXPECT_EQ(shopsOpened, 2);
}

TEST_F(CurrencyKeeperTest, ByNameMessagesReachOnlyTheNamedKeeper) {
  MagicManager magic(magicModule);
  DiamondsManager diamonds(&diamondsModule);

  // Without a callback a query does nothing at all, not even storing the starting amount.
  bus().Publish(C::GetAvailableCurrencyByName(CurrencyName::Magic, nullptr));
  EXPECT_EQ(Stored(MagicManager::magicQuantityKey), -1);
  struct Case {
    CurrencyName currency;
    std::optional<std::pair<int, std::int64_t>> answer;
  };
  // A query answers with the stored time, kKeeperNow + 1, whereas an update answers with the
  // accepted time itself. The last three currencies have no keeper in this test, so nobody runs
  // the callback.
  const std::vector<Case> cases = {
      {CurrencyName::Magic, std::pair<int, std::int64_t>{5, kKeeperNow + 1}},
      {CurrencyName::Diamonds, std::pair<int, std::int64_t>{0, kKeeperNow + 1}},
      {CurrencyName::Coins, std::nullopt},
      {CurrencyName::PiggyBank, std::nullopt},
      {CurrencyName::Multiplier, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(AskByName(c.currency), c.answer) << ToString(c.currency);

  // A time equal to the accepted one is enough for the set to win; -5 then becomes 0.
  bus().Publish(C::SetAvailableCurrencyByName(CurrencyName::Magic, -5, kKeeperNow, Source::DXL));
  EXPECT_EQ(magic.GetAvailableCurrency(), 0);
  bus().Publish(C::SetAvailableCurrencyByName(CurrencyName::Coins, 40, kKeeperNow, Source::DXL));
  EXPECT_EQ(magic.GetAvailableCurrency(), 0);
  EXPECT_EQ(diamonds.GetAvailableCurrency(), 0);

  // With animation the display learns where the icons start before the change arrives.
  std::vector<std::string> order;
  bus().AddListener<ShopChannel::CurrencyPackReceived<Currency::Diamonds>>(this, [&order](auto& e) {
    order.push_back("pack " + std::to_string(static_cast<int>(e.packPosition.x)));
  });
  // A callback would add " cb" to the text; the expected entries show that the by-name update is
  // passed on without one.
  bus().AddListener<C::UpdateCurrencyQuantity<Currency::Diamonds>>(this, [&order](auto& e) {
    order.push_back("update " + std::to_string(e.quantity) + " " + ToString(e.source) + (e.callback ? " cb" : ""));
  });
  bus().AddListener<ShopChannel::CurrencyPackReceived<Currency::Magic>>(this, [&order](auto&) { order.push_back("magic pack"); });
  bus().Publish(C::UpdateCurrencyByName(CurrencyName::Diamonds, 10, Source::QuestsV2, {7, 8, 0}, true));
  bus().Publish(C::UpdateCurrencyByName(CurrencyName::Diamonds, 2, Source::Reward));
  EXPECT_EQ(order, (std::vector<std::string>{"pack 7", "update 10 QuestsV2", "update 2 Reward"}));
  EXPECT_EQ(diamonds.GetAvailableCurrency(), 12);
  bus().Publish(C::UpdateCurrencyByName(CurrencyName::Coins, 10, Source::Reward, {1, 1, 0}, true));
  EXPECT_EQ(order.size(), 3u);
  // A reward toast pays magic by name, into the stored balance.
  bus().Publish(C::UpdateCurrencyByName(CurrencyName::Magic, 3, Source::Reward));
  EXPECT_EQ(Stored(MagicManager::magicQuantityKey), 3);
}

// With the rule on, a copy wins if it is not older than the accepted time, if the identity
// switched, or if it replaces a document with another id. With the rule off its age does not
// matter. An entry without a time loses even with the rule off or after an identity switch.
TEST_F(CurrencyKeeperTest, TheTimeRuleDecidesWhichCopyWins) {
  struct Case {
    const char* name;
    bool useTimestamp;
    std::optional<std::int64_t> documentTime;  // none: entry without time
    int documentQuantity;
    bool identitySwitch;
    const char* oldId;  // the document in force before; nullptr for none
    int expected;       // the balance afterwards; 5 means unchanged
  };
  // In the equal case the document's kKeeperNow meets a stored kKeeperNow + 1 and still wins, so
  // the comparison must allow for the added 1. The last time, 2,147,483,648, is one above the
  // largest 32-bit int.
  const std::vector<Case> cases = {
      {"older", true, kKeeperNow - 10, 9, false, "same", 5},
      {"older, rule off", false, kKeeperNow - 10, 9, false, "same", 9},
      {"equal", true, kKeeperNow, 9, false, "same", 9},
      {"newer", true, kKeeperNow + 50, 9, false, "same", 9},
      {"older after an identity switch", true, kKeeperNow - 10, 9, true, "same", 9},
      {"older from another document", true, kKeeperNow - 10, 9, false, "other", 9},
      {"older without a document before", true, kKeeperNow - 10, 9, false, nullptr, 5},
      {"no time", true, std::nullopt, 9, true, "same", 5},
      {"no time, rule off", false, std::nullopt, 9, false, "same", 5},
      {"negative", true, kKeeperNow + 50, -1, false, "same", 0},
      {"beyond 32 bits, rule off", false, std::int64_t{1} << 31, 9, false, "same", 5},  // refused, not wrapped
  };
  for (const Case& c : cases) {
    // Both settings go, or the time left by the case before would count here: "newer" leaves
    // kKeeperNow + 51.
    QFPlayerPrefs::DeletePref(MagicManager::magicQuantityKey);
    QFPlayerPrefs::DeletePref(MagicManager::magicLastUpdateTimeKey);
    magicModule.useTimestamp.OverwriteValue(c.useTimestamp ? "True" : "False");
    // Made anew in the loop so that one magic keeper hears the reset; a second one could spoil the
    // count of change messages.
    MagicManager magic(magicModule);
    magic.GetAvailableCurrency();  // 5, accepted at kKeeperNow
    auto before = MagicDocument(c.oldId ? c.oldId : "", 0, kKeeperNow);
    auto document = MagicDocument("same", c.documentQuantity, c.documentTime);
    changes.clear();
    Reset(c.oldId ? before.get() : nullptr, document.get(), c.identitySwitch);
    EXPECT_EQ(magic.GetAvailableCurrency(), c.expected) << c.name;
    // A refused copy leaves no trace.
    EXPECT_EQ(changes.size(), c.expected == 5 ? 0u : 1u) << c.name;
    // An accepted document sets the stored time even when that moves it back: an older copy that
    // wins stores kKeeperNow - 9. Cases without a time expect 5 and so skip the dereference.
    if (c.expected != 5) {
      EXPECT_EQ(Stored(MagicManager::magicLastUpdateTimeKey), *c.documentTime + 1) << c.name;
    }
  }

  // A document without an entry changes nothing either.
  MagicManager magic(magicModule);
  // The rule is still off from the last case, the time is newer and the identity switches, so the
  // missing entry alone keeps the balance.
  auto empty = MagicDocument("same", 9, kKeeperNow + 50, false);
  changes.clear();
  Reset(nullptr, empty.get(), true);
  EXPECT_TRUE(changes.empty());
}

// The document puts the stored time at kKeeperNow + 1001 while the clock stays at kKeeperNow, so a
// local change counts as older. It is dropped whole: no callback, no message, no new balance.
TEST_F(CurrencyKeeperTest, ARefusedLocalChangeAnswersNobody) {
  MagicManager magic(magicModule);
  auto future = MagicDocument("same", 9, kKeeperNow + 1000);
  Reset(nullptr, future.get(), false);
  ASSERT_EQ(magic.GetAvailableCurrency(), 9);
  changes.clear();
  bool answered = false;
  bus().Publish(C::UpdateCurrencyQuantity<Currency::Magic>(-1, Source::InGame, [&answered](int, std::int64_t) { answered = true; }));
  EXPECT_FALSE(answered);
  EXPECT_TRUE(changes.empty());
  EXPECT_EQ(magic.GetAvailableCurrency(), 9);

  // The same change at the same time now passes, so it was the time rule that refused it.
  magicModule.useTimestamp.OverwriteValue("False");
  bus().Publish(C::UpdateCurrencyQuantity<Currency::Magic>(-1, Source::InGame, [&answered](int, std::int64_t) { answered = true; }));
  EXPECT_TRUE(answered);
  EXPECT_EQ(magic.GetAvailableCurrency(), 8);
}

// The file is deleted once its amount is stored and kept otherwise, so a failed import does not
// lose the old balance.
TEST_F(CurrencyKeeperTest, TheOldMagicFileMovesOnceAndOnlyWhenRead) {
  // Each array differs from a well-formed file by one byte, so the reader must check the type name
  // and the exact length.
  std::vector<std::uint8_t> notAnInt = LegacyMagicFile::Write(37);
  notAnInt[34] = '6';  // "System.Int36"
  std::vector<std::uint8_t> trailing = LegacyMagicFile::Write(37);
  trailing.push_back(0);
  struct Case {
    const char* name;
    std::vector<std::uint8_t> file;
    int storedBefore;         // -1: no setting
    std::int64_t storedTime;  // the stored update time before
    int expected;
    bool fileStays;
  };
  // A setting already present wins over the file. Unreadable files lead to the starting amount of
  // 5. In the last case the bytes are well formed, but the stored time lies ahead of the clock, so
  // the time rule refuses the import.
  const std::vector<Case> cases = {
      {"no setting", LegacyMagicFile::Write(37), -1, 0, 37, false},
      {"negative", LegacyMagicFile::Write(-4), -1, 0, 0, false},
      {"setting present", LegacyMagicFile::Write(37), 12, 0, 12, true},
      {"corrupt", {0x00, 0x01, 0x02}, -1, 0, 5, true},
      {"not an Int32", notAnInt, -1, 0, 5, true},
      {"bytes after the end", trailing, -1, 0, 5, true},
      {"refused store", LegacyMagicFile::Write(37), -1, kKeeperNow + 1000, 5, true},
  };
  for (const Case& c : cases) {
    WriteLegacyFile(c.file);
    QFPlayerPrefs::DeletePref(MagicManager::magicQuantityKey);
    if (c.storedBefore != -1) QFPlayerPrefs::SetPref(MagicManager::magicQuantityKey, c.storedBefore);
    QFPlayerPrefs::SetPref(MagicManager::magicLastUpdateTimeKey, static_cast<int>(c.storedTime));
    changes.clear();
    {
      MagicManager magic(magicModule);
      EXPECT_EQ(magic.GetAvailableCurrency(), c.expected) << c.name;
      if (!c.fileStays) {
        // The import comes first, in place of a starting amount: 0>37 for the good file, 0>0 for
        // the negative one.
        EXPECT_EQ(changes.front(), "0>" + std::to_string(c.expected) + " InternalMigration") << c.name;
      }
    }
    EXPECT_EQ(std::filesystem::exists(LegacyFile()), c.fileStays) << c.name;
  }
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Warning,
                            "MagicManager : Found old magic save file, tried to save to playerprefs but magic value "
                            "already present!"));
}

TEST_F(CurrencyKeeperTest, TheOldTournamentBalanceBecomesDiamondsOnce) {
  // The 3 becomes 15 diamonds, five for one, on top of a starting amount of 0. The old setting is
  // then set to 0, so the second keeper finds nothing to convert and the list of changes holds a
  // single conversion.
  QFPlayerPrefs::SetPref(DiamondsManager::legacyTournamentKey, 3);
  {
    DiamondsManager diamonds(&diamondsModule);
    EXPECT_EQ(diamonds.GetAvailableCurrency(), 15);
  }
  EXPECT_EQ(QFPlayerPrefs::GetPref(DiamondsManager::legacyTournamentKey, -1), 0);
  DiamondsManager again(&diamondsModule);
  EXPECT_EQ(again.GetAvailableCurrency(), 15);
  EXPECT_EQ(changes, (std::vector<std::string>{"diamonds 0>0 StartingAmount", "diamonds 0>15 InstallConversion"}));

  // Empty diamonds open the magic shop as well.
  bus().Publish(C::UpdateCurrencyQuantity<Currency::Diamonds>(-15, Source::Shop));
  bool has = true;
  bus().Publish(C::CheckAvailableCurrency<Currency::Diamonds>([&has](bool answer) { has = answer; }));
  EXPECT_FALSE(has);
  EXPECT_EQ(shopsOpened, 1);
}

// Covers both ways to a keeper. The module makes and announces none; one built by hand on the
// disabled module answers no request, opens no shop and leaves the old balance of 3 in place for a
// later conversion.
TEST_F(CurrencyKeeperTest, WithTheDiamondsModuleOffThereIsNoKeeper) {
  QFPlayerPrefs::SetPref(DiamondsManager::legacyTournamentKey, 3);
  diamondsModule.enabled.OverwriteValue("FALSE");
  bool announced = false;
  bus().AddListener<StickyChannel::ProviderRequestAsync<DiamondsManager>>(this, [&announced](auto&) { announced = true; });
  diamondsModule.AtStartApp();
  EXPECT_EQ(diamondsModule.GetDiamondsManager(), nullptr);
  DiamondsManager inert(&diamondsModule);
  EXPECT_FALSE(announced);
  EXPECT_EQ(AskByName(CurrencyName::Diamonds), std::nullopt);
  bool answered = false;
  bus().Publish(C::CheckAvailableCurrency<Currency::Diamonds>([&answered](bool) { answered = true; }));
  EXPECT_FALSE(answered);
  EXPECT_EQ(QFPlayerPrefs::GetPref(DiamondsManager::legacyTournamentKey, -1), 3);
  EXPECT_EQ(shopsOpened, 0);
}

}  // namespace
}  // namespace Quenfold
