/*
 * Feeds hand-built JSON replies to DXLDocument and checks what it makes of them. Reply() builds a
 * valid reply holding two games, and a test changes one part of it, or passes std::nullopt for no
 * reply at all, before constructing the document. A table covers which shapes are accepted or
 * refused and the error logged for a refusal. The remaining tests read typed values through the
 * getters, and the last one writes fields back. Log checks go through the logs recorder of the
 * fixture.
 */
#include "account/dxl/dxl_document.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/core_fixture.h"

using namespace Quenfold;

namespace {

// Both the id given to the documents under test and the game_id of the entry Reply() builds; the
// two must match, or the document finds no current game.
constexpr const char* kGame = "DEV_ORL1";

// A well-formed reply for this game; `data` members and this game's fields can be changed after.
Json Reply(Json fields = Json::object(), Json globals = Json{{"device_id", "dev-1"}}) {
  // The registration lies 1,000,000 seconds before the reply's "now", which gives the lifetime
  // test its 11 days.
  Json game = {{"game_id", kGame}, {"register_date", 1'699'000'000}};
  // Runs after the defaults are set, so a field with the same key replaces the default instead of
  // being added beside it.
  for (auto it = fields.begin(); it != fields.end(); ++it) game[it.key()] = it.value();
  // This game stands second, behind "OTHER", so picking the first entry would read the wrong game.
  // Tests that reach into the reply rely on this order and use index 1.
  return {{"data",
           {{"dxlId", "abc"},
            {"globals", globals},
            {"games", Json::array({{{"game_id", "OTHER"}, {"is_dolphin", 1}}, game})},
            {"now", 1'700'000'000},
            {"new_user", false}}}};
}

using DXLDocumentTest = CoreTest;

// One row of the shape table. An empty reply means that nothing was received, which differs from a
// reply that is an empty or odd JSON value.
struct ShapeCase {
  const char* name;
  std::optional<Json> reply;
  bool success;
  const char* logged;  // part of the error logged, when it fails
};
// GoogleTest finds this overload by the argument's type and prints the row's name in a failure
// instead of the raw bytes of the struct.
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

class DXLDocumentShapeTest : public DXLDocumentTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(DXLDocumentShapeTest, ParsesOrRefusesWithTheReason) {
  const ShapeCase& c = GetParam();
  DXLDocument document(c.reply, kGame);
  EXPECT_EQ(document.success, c.success);
  if (!c.success) {
    // Matches a part of the message, so a row may shorten the text where another row already
    // checks it in full.
    EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, c.logged)) << c.logged;
  }
  // The row without a reply has nothing to compare; the refused ones still have to hand back
  // exactly what came in.
  if (c.reply) {
    EXPECT_EQ(document.GetServerResponse(), *c.reply) << "the reply is kept in every case";
  }
}

// The reply is taken by value, so the caller's copy stays whole. It needs a "data" object to erase
// from.
Json Without(Json reply, const char* key) {
  reply["data"].erase(key);
  return reply;
}
// Replaces the member if Reply() already has it, so a row can swap in a wrong type, such as an
// object where "games" should be an array.
Json WithData(const char* key, Json value) {
  Json reply = Reply();
  reply["data"][key] = std::move(value);
  return reply;
}

// The "Error" row carries complete data, so the error member alone causes the refusal. JSON null,
// the text "null" and an empty text all count as a missing id. One identity is enough: a device id
// without a token passes, and so does a token without a device id.
INSTANTIATE_TEST_SUITE_P(
    Table, DXLDocumentShapeTest,
    ::testing::Values(
        ShapeCase{"Complete", Reply(), true, ""},
        ShapeCase{"NoReply", std::nullopt, false, "Server response is empty (dxl)!"},
        ShapeCase{"Error", Json{{"error", "bad token"}, {"data", Reply()["data"]}}, false,
                  "Error in server response[data] (dxl)bad token"},
        ShapeCase{"NoData", Json{{"something", 1}}, false, "Data field not found in server response (dxl)"},
        ShapeCase{"ReplyIsAnArray", Json::array({1, 2}), false, "Data field not found in server response (dxl)"},
        ShapeCase{"MissingNow", Without(Reply(), "now"), false, "Missing field(s) in server response[data] (dxl)"},
        ShapeCase{"MissingNewUser", Without(Reply(), "new_user"), false, "Missing field(s)"},
        ShapeCase{"OtherGamesOnly", WithData("games", Json::array({{{"game_id", "OTHER"}}})), false,
                  "Missing current game_id in server response[data] (dxl)DEV_ORL1"},
        ShapeCase{"GamesNotAnArray", WithData("games", Json{{"game_id", kGame}}), false, "Missing current game_id"},
        ShapeCase{"NullIdText", WithData("dxlId", "null"), false, "Missing dxlID in server response[data] (dxl)"},
        ShapeCase{"NullId", WithData("dxlId", nullptr), false, "Missing dxlID"},
        ShapeCase{"EmptyId", WithData("dxlId", ""), false, "Missing dxlID"},
        ShapeCase{"EmptyGlobals", WithData("globals", Json::object()), false,
                  "Missing globalFields in server response[data] (dxl)"},
        ShapeCase{"NoIdentity", WithData("globals", Json{{"name", "x"}}), false,
                  "Missing device_id AND btoken from server response[globals] (dxl)"},
        ShapeCase{"GuestOnlyDevice", WithData("globals", Json{{"device_id", "d"}}), true, ""},
        ShapeCase{"SocialOnlyToken", WithData("globals", Json{{"btoken", "t"}}), true, ""},
        ShapeCase{"DeviceIdArray", WithData("globals", Json{{"device_id", Json::array({"d1", "d2"})}}), true, ""},
        ShapeCase{"NowAsText", WithData("now", "1700000000"), true, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The warning may name the absent field but must not quote the reply; "dxlId" is a member name in
// that reply, so finding it in the logs would show that the reply was written out.
TEST_F(DXLDocumentTest, AMissingFieldIsNamedInAWarningWithoutTheReply) {
  DXLDocument document(Without(Reply(), "now"), kGame);
  EXPECT_TRUE(logs.Contains("HasAllFields Cannot find field now"));
  EXPECT_FALSE(logs.Contains("dxlId")) << "the reply names the player";
}

// Sets new_user to true and adds custom data, so that these two results differ from what the plain
// Reply() gives.
TEST_F(DXLDocumentTest, TheFieldsOfAGoodReply) {
  Json reply = Reply({{"custom_data", {{"unlock_history", "[]"}}}});
  reply["data"]["new_user"] = true;
  DXLDocument document(reply, kGame);
  ASSERT_TRUE(document.success);
  EXPECT_EQ(document.dxlID, "abc");
  // Counts the entries in "games", the other game included.
  EXPECT_EQ(document.projectCount, 2);
  EXPECT_TRUE(document.isNewUser);
  EXPECT_EQ(document.currentServerUnixTime, 1'700'000'000);
  EXPECT_EQ(document.GetResponseDate(), 1'700'000'000.0);
  EXPECT_EQ(document.GetRegisterDate(), 1'699'000'000.0);
  EXPECT_EQ(document.GetCurrentProjectLifetime(), 11);  // 1,000,000 s is 11.57 days
  ASSERT_NE(document.projectCustomDataFields(), nullptr);
  EXPECT_EQ(document.projectCustomDataFields()->at("unlock_history"), "[]");
  EXPECT_EQ(document.ToString(), reply.dump());
}

// One row: the fields added to this game's entry and the answers expected for this game alone and
// across the games of the reply.
struct PayingCase {
  Json fields;
  bool payerLocal;
  bool payerAnywhere;
  PayingStatus statusLocal;
  bool payerInOtherGames;
};

TEST_F(DXLDocumentTest, PayingFlagsLocallyAndInOtherGames) {
  // The other game of Reply() has "is_dolphin" 1.
  for (const PayingCase& c : {
           // With no flags of its own the player is no payer here but one anywhere, through the
           // other game. In the rows below the number 1 and the text "1" both set a flag, while
           // "0" and the word "true" do not. With several flags set the higher status answers:
           // whale before dolphin, dolphin before is_payer.
           PayingCase{Json::object(), false, true, PayingStatus::nonPayer, true},
           PayingCase{{{"is_dolphin", 1}}, true, true, PayingStatus::dolphin, false},
           PayingCase{{{"is_payer", "1"}}, true, true, PayingStatus::regular, true},
           PayingCase{{{"is_payer", 1}, {"is_dolphin", "1"}}, true, true, PayingStatus::dolphin, false},
           PayingCase{{{"is_payer", "0"}}, false, true, PayingStatus::nonPayer, true},
           PayingCase{{{"is_payer", "true"}}, false, true, PayingStatus::nonPayer, true},
           PayingCase{{{"is_whale", 1}, {"is_dolphin", 1}}, true, true, PayingStatus::whale, false},
       }) {
    DXLDocument document(Reply(c.fields), kGame);
    ASSERT_TRUE(document.success);
    EXPECT_EQ(document.IsPayer(true), c.payerLocal) << c.fields.dump();
    EXPECT_EQ(document.IsPayer(false), c.payerAnywhere) << c.fields.dump();
    EXPECT_EQ(document.GetPayingStatus(true), c.statusLocal) << c.fields.dump();
    // Not simply whether another game has a payer: the other entry is a dolphin in each row, yet
    // the answer is true only where this game's status is nonPayer or regular, and false for
    // dolphin or whale.
    EXPECT_EQ(document.IsPayerInOtherGames(), c.payerInOtherGames) << c.fields.dump();
  }
}

// The token decides who is a guest. The device id may come as a list, where the first one answers
// GetDeviceId but each listed one is recognised, or as a plain text.
TEST_F(DXLDocumentTest, IdentitiesAndDevices) {
  DXLDocument guest(Reply({}, {{"device_id", Json::array({"d1", "d2"})}}), kGame);
  EXPECT_TRUE(guest.IsGuest());
  EXPECT_EQ(guest.GetFacebookBusinessToken(), std::nullopt);
  EXPECT_EQ(guest.GetDeviceId(), "d1");
  EXPECT_TRUE(guest.ContainsDeviceId("d2"));
  EXPECT_FALSE(guest.ContainsDeviceId("d3"));

  DXLDocument social(Reply({}, {{"btoken", "tok"}, {"device_id", "d9"}}), kGame);
  EXPECT_FALSE(social.IsGuest());
  EXPECT_EQ(social.GetFacebookBusinessToken(), "tok");
  EXPECT_EQ(social.GetDeviceId(), "d9");
  EXPECT_TRUE(social.ContainsDeviceId("d9"));

  // An empty token counts as none, so the player remains a guest.
  DXLDocument emptyToken(Reply({}, {{"btoken", ""}, {"device_id", "d"}}), kGame);
  EXPECT_TRUE(emptyToken.IsGuest());
}

TEST_F(DXLDocumentTest, CurrenciesMatchByNameIgnoringCaseAndBlanks) {
  // Quantities and timestamps are read from numbers or from text. "  MAGIC " has to match magic,
  // and the later entry with 99 must neither win nor be added to the 12.
  DXLDocument document(Reply({{"currency",
                               Json::array({{{"n", "diamonds"}, {"q", 3}},
                                            {{"n", "  MAGIC "}, {"q", "12"}, {"t", "1699999999"}},
                                            {{"n", "magic"}, {"q", 99}}})}}),
                       kGame);
  EXPECT_TRUE(document.HasCurrency(CurrencyName::Magic));
  EXPECT_EQ(document.GetCurrency(CurrencyName::Magic), 12) << "the first match answers";
  EXPECT_TRUE(document.HasCurrencyTimestamp(CurrencyName::Magic));
  EXPECT_EQ(document.GetCurrencyTimestamp(CurrencyName::Magic), 1'699'999'999);
  // The diamonds entry exists but has no "t", so holding a currency does not imply a timestamp.
  EXPECT_FALSE(document.HasCurrencyTimestamp(CurrencyName::Diamonds));
  EXPECT_FALSE(document.HasCurrency(CurrencyName::Reshuffle));
  EXPECT_EQ(document.GetCurrency(CurrencyName::Reshuffle), 0);

  // A document without a reply answers with false and 0 instead of failing, so callers may ask
  // without checking success first.
  DXLDocument broken(std::nullopt, kGame);
  EXPECT_FALSE(broken.HasCurrency(CurrencyName::Magic));
  EXPECT_EQ(broken.GetCurrencyTimestamp(CurrencyName::Magic), 0);
}

TEST_F(DXLDocumentTest, LastLoginFallsBackToTheLatestLoginDay) {
  // A last_login that is present wins over login_days, even when it comes as text.
  EXPECT_EQ(DXLDocument(Reply({{"last_login", "1700000005"}, {"login_days", {1, 2}}}), kGame).GetLastLoginDate(),
            1'700'000'005);
  // The largest day counts, not the last one: of 5, "9" and 7 the answer is 9, with the text read
  // as a number.
  EXPECT_EQ(DXLDocument(Reply({{"login_days", {5, "9", 7}}}), kGame).GetLastLoginDate(), 9);
  EXPECT_EQ(DXLDocument(Reply(), kGame).GetLastLoginDate(), 0);
}

TEST_F(DXLDocumentTest, AnUnreadableRegisterDateGivesALifetimeOfZero) {
  Json reply = Reply();
  // Index 1 is this game's entry; without the date the document still answers, with 0 days and an
  // error in the log.
  reply["data"]["games"][1].erase("register_date");
  DXLDocument document(reply, kGame);
  EXPECT_EQ(document.GetCurrentProjectLifetime(), 0);
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, "register_date"));
}

TEST_F(DXLDocumentTest, LocalWritesChangeTheReplyTheBackupIsMadeOf) {
  DXLDocument document(Reply({{"ai_level", "3"}}), kGame);
  document.UpdateLocalField("ai_level", std::string("4"));
  document.UpdateLocalField("last_login", Json(1'700'000'000));
  // A reference into the document's own JSON, so it shows what the two updates did to this game's
  // entry: one replaced a field, the other added one.
  const Json& game = document.GetServerResponse()["data"]["games"][1];
  EXPECT_EQ(game["ai_level"], "4");
  EXPECT_EQ(game["last_login"], 1'700'000'000);
  EXPECT_NE(document.ToString().find("\"ai_level\":\"4\""), std::string::npos);

  DXLDocument broken(std::nullopt, kGame);
  broken.UpdateLocalField("ai_level", std::string("1"));  // logged, nothing to change
  EXPECT_EQ(broken.ToString(), "");
}

}  // namespace
