#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "account/dxl/dxl_backup_file.h"
#include "account/identities/dxl_manager_multiple_identities.h"
#include "account/identities/identity_fixture.h"

using namespace Quenfold;

namespace {

using Manager = DXLManagerMultipleIdentitiesSimplified;

class IdentitySwitchTest : public IdentityTest {
 protected:
  // A guest who played: "round" 7 in the version-2 guest document.
  Manager& GuestWithProgress() {
    Manager& dxl = Start();
    EXPECT_TRUE(LiveAndSettled());
    dxl.UpdateCustomDataGameField("round", Json(7), true);
    Step(100);  // past the send's debounce
    EXPECT_TRUE(Settle());
    EXPECT_EQ(Round(Guest()), 7);
    return dxl;
  }
  // Runs a switch to its end; the wallet, or none when it failed.
  std::shared_ptr<DXLDocumentWallet> Switch(MyAccountActionType type, const std::string& token) {
    bool done = false;
    std::shared_ptr<DXLDocumentWallet> result;
    manager().ChangeFacebookIdentity(
        type, token,
        [&](MyAccountActionType, std::shared_ptr<DXLDocumentWallet> wallet) {
          result = std::move(wallet);
          done = true;
        },
        [&] { done = true; });
    EXPECT_TRUE(PumpUntil([&] { return done; }));
    return result;
  }
  // Frames until the debounced send after a merge has reached the service.
  void SendSettles() {
    Step(100);
    EXPECT_TRUE(Settle());
  }
  std::optional<std::string> BtokenOf(std::size_t request) {
    const std::vector<qftest::LoopbackServer::Request> requests = service.Server().Requests();
    const std::string* token = requests.at(request).Parameter("btoken");
    return token == nullptr ? std::nullopt : std::optional<std::string>(*token);
  }
  static Json Doc(const std::string& dxlId, std::optional<std::string> btoken, bool newUser) {
    Json globals = {{"device_id", Json::array({DeviceUtils::GetDeviceID()})}};
    if (btoken) globals["btoken"] = *btoken;
    return {{"data",
             {{"dxlId", dxlId},
              {"globals", globals},
              {"games", Json::array({{{"game_id", GameUtils::GetGameIDDXL()}}})},
              {"now", 1},
              {"new_user", newUser}}}};
  }
};

TEST_F(IdentitySwitchTest, TheDecisionAsksOnlyWhenBothIdentitiesHoldTheirOwnDocument) {
  Manager& dxl = Start();
  struct Case {
    const char* name;
    bool isLogin;
    Json oldDocument;
    Json newDocument;
    std::optional<bool> ask;  // none: the documents contradict the login state
  };
  const std::vector<Case> cases = {
      {"a new identity", true, Doc("a", std::nullopt, false), Doc("b", "fb", true), false},
      {"one document for both", true, Doc("a", std::nullopt, false), Doc("a", "fb", false), false},
      {"login into an old document", true, Doc("a", std::nullopt, false), Doc("b", "fb", false), true},
      {"login, other token", true, Doc("a", std::nullopt, false), Doc("b", "other", false), std::nullopt},
      {"login, no token", true, Doc("a", std::nullopt, false), Doc("b", std::nullopt, false), std::nullopt},
      {"logout to an old guest document", false, Doc("a", "fb", false), Doc("b", std::nullopt, false), true},
      {"logout, a token", false, Doc("a", "fb", false), Doc("b", "fb", false), std::nullopt},
  };
  for (const Case& c : cases) {
    DXLDocument oldDocument(c.oldDocument, GameV2());
    DXLDocument newDocument(c.newDocument, GameV2());
    if (c.ask) {
      EXPECT_EQ(dxl.ShouldShowDocumentSelectionModal(c.isLogin, "fb", oldDocument, newDocument), *c.ask) << c.name;
    } else {
      EXPECT_ANY_THROW(dxl.ShouldShowDocumentSelectionModal(c.isLogin, "fb", oldDocument, newDocument)) << c.name;
    }
  }
}

TEST_F(IdentitySwitchTest, AMergeZeroesPayingKeysTheSourceLacksAndKeepsOtherKeys) {
  Manager& dxl = Start();
  ASSERT_TRUE(LiveAndSettled());
  Json from = Doc(dxl.currentDocument->dxlID, std::nullopt, false);
  from["data"]["games"][0]["ai_level"] = "5";
  Json to = dxl.currentDocument->GetServerResponse();
  to["data"]["games"][0]["is_payer"] = "1";
  to["data"]["games"][0]["ftue"] = Json::array({"intro"});
  dxl.MergeIdentitiesAndUpdateDXLManager(from, to);
  const Json* fields = dxl.currentDocument->projectFields();
  EXPECT_EQ(fields->at("ai_level"), "5");
  EXPECT_EQ(fields->at("is_payer"), 0);
  EXPECT_EQ(fields->at("ftue"), Json::array({"intro"}));
  EXPECT_FALSE(fields->contains("is_whale")) << "absent on both sides";
  EXPECT_FALSE(dxl.identityChangeInProgress);
  EXPECT_EQ(dxl.updateProjectParams.value("ai_level", ""), "5") << "the kept progress goes to the identity in use";
}

TEST_F(IdentitySwitchTest, AFirstLoginCarriesTheGuestProgressIntoTheNewSocialDocument) {
  Manager& dxl = GuestWithProgress();
  social.token = "fb-1";
  std::shared_ptr<DXLDocumentWallet> wallet = Switch(MyAccountActionType::Login, "fb-1");
  ASSERT_NE(wallet, nullptr);
  EXPECT_FALSE(wallet->showDocumentSelectionModal);
  EXPECT_EQ(Btoken(), "fb-1");
  EXPECT_FALSE(dxl.identityChangeInProgress);
  SendSettles();
  EXPECT_EQ(Round(Social("fb-1")), 7);
  EXPECT_EQ(dxl.currentDocument->GetFacebookBusinessToken(), "fb-1");
  EXPECT_TRUE(resets == std::vector<bool>{false}) << "the device keeps its state";

  // Logging out again: this device's guest document has progress of its own, so the player chooses.
  social.token.reset();
  wallet = Switch(MyAccountActionType::Logout, "fb-1");
  ASSERT_NE(wallet, nullptr);
  EXPECT_TRUE(wallet->showDocumentSelectionModal);
  EXPECT_TRUE(Btoken().empty());
}

TEST_F(IdentitySwitchTest, EachChoiceLeavesTheDocumentsAsChosen) {
  for (const bool keepLocal : {true, false}) {
    const std::string token = keepLocal ? "fb-local" : "fb-other";
    service.Seed(2, token, true, WithEntry(GameV2(), {{"custom_data", {{"round", 3}}}, {"is_payer", "1"}}));
    Manager& dxl = GuestWithProgress();
    resets.clear();
    social.token = token;
    std::shared_ptr<DXLDocumentWallet> wallet = Switch(MyAccountActionType::Login, token);
    ASSERT_NE(wallet, nullptr);
    ASSERT_TRUE(wallet->showDocumentSelectionModal);
    EXPECT_TRUE(dxl.identityChangeInProgress) << "waiting for the choice";
    if (keepLocal) {
      dxl.MergeIdentitiesAndUpdateDXLManager(wallet->oldDocument->GetServerResponse(), wallet->newDocument->GetServerResponse());
    } else {
      dxl.MergeIdentitiesAndUpdateDXLManager(wallet->newDocument->GetServerResponse());
      dxl.identityChangeInProgress = false;  // the modal clears it when it closes
      dxl.TriggerSendUpdate();
    }
    SendSettles();
    const Json entry = Social(token);
    EXPECT_EQ(Round(entry), keepLocal ? 7 : 3) << token;
    EXPECT_EQ(entry["is_payer"], Json(keepLocal ? "0" : "1")) << token;
    EXPECT_EQ(resets, keepLocal ? std::vector<bool>{} : std::vector<bool>{true}) << token;
    EXPECT_EQ(Round(Guest()), 7) << "the guest document is left as it was";
    social.token.reset();
    Stop();
    DXLBackupFile::Delete();
    QFPlayerPrefs::ClearAll();
  }
}

TEST_F(IdentitySwitchTest, ASecondFetchFailingWithRetriesLeftFetchesBothAgain) {
  GuestWithProgress();
  service.Seed(2, "fb-2", true, WithEntry(GameV2(), {{"custom_data", {{"round", 3}}}}));
  social.token = "fb-2";
  const std::size_t before = service.Server().RequestCount();
  service.Fault(Reply::Status(503), 2);  // the write and the first fetch go through
  std::shared_ptr<DXLDocumentWallet> wallet = Switch(MyAccountActionType::Login, "fb-2");
  ASSERT_NE(wallet, nullptr);
  EXPECT_TRUE(wallet->showDocumentSelectionModal);
  ASSERT_EQ(service.Server().RequestCount(), before + 5);
  EXPECT_EQ(BtokenOf(before + 2), "fb-2");
  EXPECT_EQ(BtokenOf(before + 3), std::nullopt) << "back to the guest for the first fetch";
  EXPECT_EQ(BtokenOf(before + 4), "fb-2");
}

TEST_F(IdentitySwitchTest, AfterAnyFailedStepTheTokenNamesTheIdentityInUse) {
  struct Case {
    const char* name;
    std::size_t first;   // requests of the switch answered normally before the first failure
    std::size_t stride;  // requests between failures: a restart fetches the first document again
    int failures;
    bool contradicting;  // instead, the second document names another player
  };
  for (const Case& c : {Case{"the write", 0, 1, 1, false}, Case{"the first fetch", 1, 1, 5, false},
                        Case{"the second fetch", 2, 2, 5, false}, Case{"contradicting documents", 0, 0, 0, true}}) {
    Manager& dxl = GuestWithProgress();
    social.token = "fb-3";
    dxl.UpdateGameField("pending", "1", false);
    for (int i = 0; i < c.failures; ++i) service.Fault(Reply::Status(503), c.first + c.stride * i);
    if (c.contradicting) {
      service.Seed(2, "fb-3", true, WithEntry(GameV2(), {{"custom_data", {{"round", 3}}}}));
      service.ReplyBtoken("someone-else", 2);
    }
    EXPECT_EQ(Switch(MyAccountActionType::Login, "fb-3"), nullptr) << c.name;
    EXPECT_TRUE(Btoken().empty()) << c.name;
    if (c.contradicting) {
      EXPECT_FALSE(dxl.identityChangeInProgress);
    }
    if (c.first == 0 && !c.contradicting) {
      EXPECT_EQ(dxl.updateProjectParams.value("pending", ""), "1") << "a failed write loses no progress";
    }
    social.token.reset();
    Stop();
    DXLBackupFile::Delete();
    QFPlayerPrefs::ClearAll();
  }
}

}  // namespace
