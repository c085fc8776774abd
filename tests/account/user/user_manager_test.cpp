/*
 * Checks how the paying status is loaded, raised, replaced and stored, and how documents and
 * logouts reach the player. The fixture installs a factory for fake players and listens for status
 * updates; Make then writes an optional stored status and runs the setup. Tests publish purchase,
 * document or logout events on the shared bus and compare the status in memory, the preference and
 * the recorded updates. Tables of cases cover purchases, documents and damaged legacy files.
 */
#include "account/user/user_manager_setup.h"
#include "account/user_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "account/dxl/dxl_document.h"
#include "account/dxl_event_channel.h"
#include "account/dxl_manager.h"
#include "account/facebook_channel.h"
#include "account/support/fake_user_player.h"
#include "account/support/user_helper_bytes.h"
#include "account/user/user_helper_file.h"
#include "account/user/user_manager_qf_module.h"
#include "core/bus/sticky_channel.h"
#include "economy/iap_channel.h"
#include "support/storage_fixture.h"

using namespace Quenfold;

namespace {

constexpr const char* kGame = "DEV_ORL1";
constexpr const char* kKey = UserManager::userPayingStatusKey;

using FakePlayer = qftest::FakeUserPlayer;

// A document of this game with these fields; "games" also holds another game's entry.
std::unique_ptr<DXLDocument> Document(Json fields, Json otherGame = Json::object()) {
  Json game = {{"game_id", kGame}, {"register_date", 1'699'000'000}};
  // The fields are laid over the defaults, so a caller can also replace register_date by naming
  // it.
  for (auto it = fields.begin(); it != fields.end(); ++it) game[it.key()] = it.value();
  otherGame["game_id"] = "OTHER";
  // The other game's entry comes first, so code that took the first entry without matching game_id
  // would read the wrong flags.
  Json reply = {{"data",
                 {{"dxlId", "abc"},
                  {"globals", {{"device_id", "dev-1"}}},
                  {"games", Json::array({otherGame, game})},
                  {"now", 1'700'000'000},
                  {"new_user", false}}}};
  return std::make_unique<DXLDocument>(reply, kGame);
}

using DocumentManager = DXLManager;

class UserManagerTest : public StorageTest {
 protected:
  // The factory has to be in place before Make runs, because PlayerOf relies on the manager's
  // player being a FakePlayer.
  UserManagerTest() {
    UserManager::SetPlayerFactory([]() -> std::shared_ptr<IUserPlayer> { return std::make_shared<FakePlayer>(); });
    EventBus::Instance().AddListener<PlayerPropertiesChannel::PayingStatusPropertyUpdate>(
        &heard, [this](PlayerPropertiesChannel::PayingStatusPropertyUpdate& e) { updates.push_back(e); });
  }
  // The bus, the factory and the instance are shared by the whole process. The listener captures
  // this, so it must go with the fixture, and the other two are reset for the next test.
  ~UserManagerTest() override {
    EventBus::Instance().RemoveAllListeners(&heard);
    UserManager::SetPlayerFactory(nullptr);
    UserManager::SetInstance(nullptr);
  }

  template <class M = UserManager>
  std::unique_ptr<UserManager> Make(std::optional<PayingStatus> stored = std::nullopt) {
    // The status is written before the setup runs, since the setup loads it. Without an argument
    // no preference is written, which is the state of a first start.
    if (stored) QFPlayerPrefs::SetPref(kKey, static_cast<int>(*stored));
    auto made = std::make_unique<M>();
    UserManagerSetup::Run(*made);
    return made;
  }
  // No status is negative, so -1 means that nothing was stored.
  static int Stored() { return QFPlayerPrefs::GetPref(kKey, -1); }
  // The unchecked cast holds only while the fixture's factory makes the players.
  FakePlayer& PlayerOf(UserManager& users) { return *static_cast<FakePlayer*>(users.userPlayer()); }
  std::filesystem::path LegacyFile() const { return DataDir() / UserHelperFile::kFileName; }
  // The temporary stream closes at the end of the statement, so the bytes are on disk before a
  // following Make looks for the file.
  void WriteLegacy(const std::string& bytes) const { std::ofstream(LegacyFile(), std::ios::binary) << bytes; }

  ListenerOwner heard;
  std::vector<PlayerPropertiesChannel::PayingStatusPropertyUpdate> updates;
};

TEST_F(UserManagerTest, AFirstStartStoresNonPayerWithoutAMessage) {
  auto users = Make();
  EXPECT_EQ(Stored(), static_cast<int>(PayingStatus::nonPayer));
  EXPECT_EQ(&UserManager::Instance(), users.get());
  EXPECT_TRUE(updates.empty());
}

// One purchase: the manager class, the status before it, the price and result, and the status
// after it. When stored and expected are equal, the test also demands that no update is published.
struct PurchaseCase {
  const char* name;
  bool orlun;
  PayingStatus stored;
  float priceSku;
  PurchaseResult result;
  PayingStatus expected;
};
// GoogleTest finds this by argument lookup and prints the case's name instead of its raw bytes.
void PrintTo(const PurchaseCase& c, std::ostream* os) { *os << c.name; }

class UserManagerPurchaseTest : public UserManagerTest, public ::testing::WithParamInterface<PurchaseCase> {};

TEST_P(UserManagerPurchaseTest, APurchaseRaisesTheStoredStatusOneStepAtMost) {
  const PurchaseCase& c = GetParam();
  // Make returns a pointer to the base class for either manager, which lets both branches share
  // one type.
  auto users = c.orlun ? Make<OrlunUserManager>(c.stored) : Make<UserManager>(c.stored);
  CurrencyPackage package;
  package.priceSku = c.priceSku;
  EventBus::Instance().Publish(IAPChannel::PurchaseEnd(&package, c.result));

  EXPECT_EQ(users->payingStatus, c.expected);
  EXPECT_EQ(Stored(), static_cast<int>(c.expected));
  if (c.expected == c.stored) {
    EXPECT_TRUE(updates.empty());
  } else {
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0].oldValue, c.stored);
    EXPECT_EQ(updates[0].newValue, c.expected);
    // A status raised by a purchase asks for a sync; one taken from a document, tested further
    // down, does not.
    EXPECT_TRUE(updates[0].triggerDXLSync);
  }
}

using PS = PayingStatus;
constexpr PurchaseResult kOk = PurchaseResult::success;
// The limits are inclusive: a regular stays at 9.99 and becomes a dolphin at 10.0. Only the Orlun
// manager turns a dolphin into a whale, at 20.0 but not at 19.99. One purchase moves one step, so
// a regular paying 25.0 ends as a dolphin although the price also passes the whale limit. The
// status any never moves, nor does any status when the purchase fails or is not valid.
INSTANTIATE_TEST_SUITE_P(Cases, UserManagerPurchaseTest, ::testing::Values(
    PurchaseCase{"NonPayerCheapest", false, PS::nonPayer, 0.99f, kOk, PS::regular},
    PurchaseCase{"Regular999", false, PS::regular, 9.99f, kOk, PS::regular},
    PurchaseCase{"Regular10", false, PS::regular, 10.0f, kOk, PS::dolphin},
    PurchaseCase{"PlainDolphin25NeverWhale", false, PS::dolphin, 25.0f, kOk, PS::dolphin},
    PurchaseCase{"AnyIsNeverRaised", false, PS::any, 25.0f, kOk, PS::any},
    PurchaseCase{"FailedPurchase", false, PS::nonPayer, 25.0f, PurchaseResult::failed, PS::nonPayer},
    PurchaseCase{"NotValidPurchase", false, PS::regular, 25.0f, PurchaseResult::notValid, PS::regular},
    PurchaseCase{"OrlunDolphin1999", true, PS::dolphin, 19.99f, kOk, PS::dolphin},
    PurchaseCase{"OrlunDolphin20", true, PS::dolphin, 20.0f, kOk, PS::whale},
    PurchaseCase{"OrlunRegular25", true, PS::regular, 25.0f, kOk, PS::dolphin},
    PurchaseCase{"OrlunNonPayer", true, PS::nonPayer, 20.0f, kOk, PS::regular},
    PurchaseCase{"OrlunAny", true, PS::any, 20.0f, kOk, PS::any}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UserManagerTest, TheEffectiveStatusIsTheHigherOfStoredAndDocument) {
  auto users = Make(PS::any);
  EXPECT_EQ(users->UserPayingStatus(), PS::nonPayer) << "stored any, no document manager";

  // The assignment below builds the new manager before it destroys the old one, so the instance is
  // cleared first.
  UserManager::SetInstance(nullptr);
  users = Make(PS::regular);
  DocumentManager documents;
  auto whale = Document({{"is_whale", 1}});
  documents.currentDocument = whale.get();
  // A sticky event stays on the bus after delivery, and this one holds the address of a local; it
  // is removed at the end of the test, before that local is gone.
  EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<DXLManager>>(&documents));
  EXPECT_EQ(users->UserPayingStatus(), PS::whale);

  CurrencyPackage ten;
  ten.priceSku = 10.0f;
  EventBus::Instance().Publish(IAPChannel::PurchaseEnd(&ten, kOk));
  // The effective status is whale here, yet 10.0 takes the stored regular to dolphin. Starting
  // from the effective status would not give that result.
  EXPECT_EQ(users->payingStatus, PS::dolphin) << "the purchase rule reads the stored status";
  EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<DXLManager>>();
}

// One document event: whether it belongs to an identity switch, the status before it, this game's
// fields, and the status and publication expected after it.
struct ResetCase {
  const char* name;
  bool identitySwitch;
  PayingStatus stored;
  Json fields;
  PayingStatus expected;
  bool published;
};
void PrintTo(const ResetCase& c, std::ostream* os) { *os << c.name; }

class UserManagerResetTest : public UserManagerTest, public ::testing::WithParamInterface<ResetCase> {};

TEST_P(UserManagerResetTest, ADocumentSetsTheStatus) {
  const ResetCase& c = GetParam();
  auto users = Make(c.stored);
  // The other game is marked as a whale in every case, so a flag read from the wrong entry would
  // show up as a whale.
  auto document = Document(c.fields, {{"is_whale", 1}});
  DocumentManager documents;
  EventBus::Instance().Publish(DxlEventChannel::ResetDeviceFlags(&documents, nullptr, document.get(), c.identitySwitch));

  EXPECT_EQ(users->payingStatus, c.expected);
  EXPECT_EQ(Stored(), static_cast<int>(c.expected));
  // The manager also takes over the document manager that the event carries.
  EXPECT_EQ(users->dxlManager, &documents);
  // The size is asserted first because the lines below index the list.
  ASSERT_EQ(updates.size(), c.published ? 1u : 0u);
  if (c.published) {
    EXPECT_EQ(updates[0].oldValue, c.stored);
    EXPECT_EQ(updates[0].newValue, c.expected);
    EXPECT_FALSE(updates[0].triggerDXLSync);
  }
}

// Outside a switch the higher status wins: a regular with a dolphin document rises, a whale with a
// payer document stays. In a switch the document's status replaces the stored one, so a whale with
// an empty entry drops to nonPayer. A switch publishes even when old and new are equal, as with
// regular to regular; otherwise only a real change is published.
INSTANTIATE_TEST_SUITE_P(Cases, UserManagerResetTest, ::testing::Values(
    ResetCase{"NonPayerDocumentKeepsTheStatus", false, PS::whale, Json::object(), PS::whale, false},
    ResetCase{"ADolphinDocumentRaisesARegular", false, PS::regular, {{"is_dolphin", 1}}, PS::dolphin, true},
    ResetCase{"TheSameStatusChangesNothing", false, PS::dolphin, {{"is_dolphin", 1}}, PS::dolphin, false},
    ResetCase{"ALowerDocumentNeverLowersOutsideASwitch", false, PS::whale, {{"is_payer", 1}}, PS::whale, false},
    ResetCase{"ASwitchLowersAWhaleToNonPayer", true, PS::whale, Json::object(), PS::nonPayer, true},
    ResetCase{"ASwitchPublishesAlsoWhenUnchanged", true, PS::regular, {{"is_payer", 1}}, PS::regular, true},
    ResetCase{"ASwitchTakesOnlyThisGamesFlags", true, PS::nonPayer, {{"is_payer", 1}}, PS::regular, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UserManagerTest, ADocumentThatFailedToParseChangesNothing) {
  auto users = Make(PS::whale);
  // A reply without "data" does not parse, and the document reports that through success.
  DXLDocument broken(Json{{"nothing", 1}}, kGame);
  ASSERT_FALSE(broken.success);
  // Both events claim an identity switch, the mode that may lower a whale, so the unchanged status
  // shows that the document was passed over and not merely outranked.
  EventBus::Instance().Publish(DxlEventChannel::ResetDeviceFlags(nullptr, nullptr, &broken, true));
  EventBus::Instance().Publish(DxlEventChannel::ResetDeviceFlags(nullptr, nullptr, nullptr, true));
  EXPECT_EQ(users->payingStatus, PS::whale);
  EXPECT_TRUE(updates.empty());
}

TEST_F(UserManagerTest, TheDocumentsAiLevelBecomesThePlayersStoredLevel) {
  auto users = Make();
  FakePlayer& player = PlayerOf(*users);
  auto withLevel = Document({{"ai_level", 7}});
  EventBus::Instance().Publish(DxlEventChannel::ResetDeviceFlags(nullptr, nullptr, withLevel.get(), false));
  EXPECT_EQ(player.level, 7);
  EXPECT_TRUE(player.savedToDisk);

  // The level would read 7 even if it were set again; clearing the flag is what reveals a second
  // call.
  player.savedToDisk = false;
  auto without = Document(Json::object());
  EventBus::Instance().Publish(DxlEventChannel::ResetDeviceFlags(nullptr, nullptr, without.get(), false));
  EXPECT_EQ(player.level, 7);
  EXPECT_FALSE(player.savedToDisk);
}

TEST_F(UserManagerTest, ALogoutGivesThePlayerTheDefaultNameAgain) {
  auto users = Make();
  FakePlayer& player = PlayerOf(*users);
  player.firstName = "Jo";
  EventBus::Instance().Publish(FacebookChannel::Logout(std::string("tfb")));
  EXPECT_EQ(player.firstName, "Anonymous");
}

TEST_F(UserManagerTest, TheModuleMakesTheManagerItsTypeNames) {
  {
    // The inner scope ends the module's life, and its manager must no longer be the instance
    // afterwards.
    UserManagerQFModule module;
    // The type has to be set before AtStartApp, which creates the manager from it.
    module.manager_type.OverwriteValue("orlun");
    module.AtStartApp();
    EXPECT_NE(dynamic_cast<OrlunUserManager*>(&UserManager::Instance()), nullptr);
  }
  EXPECT_FALSE(UserManager::HasInstance());
  UserManagerQFModule module;
  // With the setting left at its default, the manager is not the Orlun one.
  module.AtStartApp();
  EXPECT_EQ(dynamic_cast<OrlunUserManager*>(&UserManager::Instance()), nullptr);
}

// --- The legacy file ---

TEST_F(UserManagerTest, TheLegacyFileMovesIntoTheSettingsOnce) {
  // With no stored preference the file's status is taken over and the file deleted. This counts as
  // loading, so no update is published.
  WriteLegacy(UserHelperBytes(static_cast<int>(PS::dolphin)));
  auto users = Make();
  EXPECT_EQ(users->payingStatus, PS::dolphin);
  EXPECT_EQ(Stored(), static_cast<int>(PS::dolphin));
  EXPECT_FALSE(std::filesystem::exists(LegacyFile()));
  EXPECT_TRUE(updates.empty());
}

TEST_F(UserManagerTest, TheLegacyFileStaysBesideAStoredValue) {
  WriteLegacy(UserHelperBytes(static_cast<int>(PS::whale)));
  // A stored preference wins over the file, which is then left in place: regular stays although
  // the file says whale.
  auto users = Make(PS::regular);
  EXPECT_EQ(users->payingStatus, PS::regular);
  EXPECT_TRUE(std::filesystem::exists(LegacyFile()));
}

struct DamagedCase {
  const char* name;
  std::string bytes;
};
void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }

class UserHelperDamagedTest : public UserManagerTest, public ::testing::WithParamInterface<DamagedCase> {};

// Damage must not stop the start. The status falls back to nonPayer and is stored, as on a first
// start.
TEST_P(UserHelperDamagedTest, AnUnreadableFileReadsAsAbsent) {
  WriteLegacy(GetParam().bytes);
  auto users = Make();
  EXPECT_EQ(users->payingStatus, PS::nonPayer);
  EXPECT_EQ(Stored(), static_cast<int>(PS::nonPayer));
  EXPECT_TRUE(std::filesystem::exists(LegacyFile())) << "a damaged file is kept, never replaced";
}

const std::string kGood = UserHelperBytes(3);
// CutShort loses the end marker and two of the value's four bytes. TrailingBytes is complete but
// has one byte too many, so the reader must also check that nothing follows. The last three are
// well formed and fail on their content: a value outside 0 to 4, or another type name.
INSTANTIATE_TEST_SUITE_P(Cases, UserHelperDamagedTest, ::testing::Values(
    DamagedCase{"Empty", ""},
    DamagedCase{"Text", "regular"},
    DamagedCase{"CutShort", kGood.substr(0, kGood.size() - 3)},
    DamagedCase{"TrailingBytes", kGood + "x"},
    DamagedCase{"ValueOutsideTheEnum", UserHelperBytes(9)},
    DamagedCase{"NegativeValue", UserHelperBytes(-1)},
    DamagedCase{"AnotherType", UserHelperBytes(3, "Quenfold.Currency")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UserHelperFileTest, ReadsEveryStatusAndNamesTheDamage) {
  for (int value = 0; value <= 4; ++value) {
    EXPECT_EQ(UserHelperFile::Read(UserHelperBytes(value), nullptr), static_cast<PayingStatus>(value));
  }
  // The type name is also accepted without its namespace.
  EXPECT_EQ(UserHelperFile::Read(UserHelperBytes(2, "PayingStatus"), nullptr), PayingStatus::regular);
  std::string why;
  // The reason is written through the second argument, which the calls above leave null; a value
  // of 5 is the first one past the enum.
  EXPECT_FALSE(UserHelperFile::Read(UserHelperBytes(5), &why));
  EXPECT_EQ(why, "object.value__: outside PayingStatus");
}

}  // namespace
