/*
 * Checks the static helpers that read typed values out of JSON documents, compare one key across
 * two documents, copy fields between the per-game entries of cloud documents, and clone a tree.
 * Documents are built from text: Parse turns a literal into a document, and CloudDoc wraps two
 * entries in the data/games array that the copy helpers search by game_id. Within a copy test the
 * calls share their documents, so an expectation often relies on what an earlier call wrote.
 * Results are read back through GameEntry, which answers a pointer into the document or nullptr.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/util/exceptions.h"
#include "core/util/json_helper.h"
#include "platform/system/log_sink.h"

namespace Quenfold {
namespace {

// Malformed text throws here, so a broken literal ends the test at once instead of yielding an
// empty document.
Json Parse(const char* text) { return Json::parse(text); }

// A cloud document with entries for two games.
Json CloudDoc(const char* gameA, const char* gameB) {
  Json doc = Parse(R"({"data": {"games": []}})");
  doc["data"]["games"].push_back(Parse(gameA));
  doc["data"]["games"].push_back(Parse(gameB));
  return doc;
}

TEST(JSONHelperTest, TypedReadsFallBackToTheDefaultOnlyWhenAbsent) {
  // The value 9000000000 lies beyond the 32-bit maximum of 2147483647, so only a 64-bit read can
  // return it whole.
  Json doc = Parse(R"({"n": 7, "same": 3, "big": 9000000000, "d": 2.5, "b": true, "text": "12", "nul": null})");
  EXPECT_EQ(JSONHelper::HelperGetIntValue(nullptr, "n", 4), 4);
  EXPECT_EQ(JSONHelper::HelperGetIntValue(&doc, "n", 4), 7);
  EXPECT_EQ(JSONHelper::HelperGetIntValue(&doc, "same", 3), 3);
  EXPECT_EQ(JSONHelper::HelperGetIntValue(&doc, "missing", 4), 4);
  // A key that holds null counts as absent and gives the default 4, whereas the string "12" on the
  // next line is converted to the number 12.
  EXPECT_EQ(JSONHelper::HelperGetIntValue(&doc, "nul", 4), 4);
  EXPECT_EQ(JSONHelper::HelperGetIntValue(&doc, "text", 0), 12);
  EXPECT_EQ(JSONHelper::HelperGetLongValue(&doc, "big", 0), 9000000000LL);
  EXPECT_EQ(JSONHelper::HelperGetLongValue(nullptr, "big", -1), -1);
  EXPECT_DOUBLE_EQ(JSONHelper::HelperGetDoubleValue(&doc, "d", 0), 2.5);
  EXPECT_TRUE(JSONHelper::HelperGetBoolValue(&doc, "b", false));
  EXPECT_FALSE(JSONHelper::HelperGetBoolValue(&doc, "missing", false));
  // Untyped reads take no default: an absent key and a null document both give an empty object,
  // not a JSON null.
  EXPECT_EQ(JSONHelper::HelperGetValue(&doc, "missing"), Json::object());
  EXPECT_EQ(JSONHelper::HelperGetValue(nullptr, "n"), Json::object());
  EXPECT_EQ(JSONHelper::HelperGetValue(&doc, "n"), Json(7));
}

TEST(JSONHelperTest, ComparesOneKeyAcrossTwoDocuments) {
  Json local = Parse(R"({"score": 5, "flag": false})");
  Json cloud = Parse(R"({"score": 9, "other": -2, "flag": true})");
  EXPECT_EQ(JSONHelper::HelperGetMaxValue(&local, &cloud, "score", 0), 9);
  EXPECT_EQ(JSONHelper::HelperGetMinValue(&local, &cloud, "score", 0), 5);
  // Only the cloud side holds this key, at -2. The missing side counts as the default 0, so the
  // maximum is 0 and the minimum is -2.
  EXPECT_EQ(JSONHelper::HelperGetMaxValue(&local, &cloud, "other", 0), 0);
  EXPECT_EQ(JSONHelper::HelperGetMinValue(&local, &cloud, "other", 0), -2);
  EXPECT_EQ(JSONHelper::HelperGetMaxValue(&local, &cloud, "none", 6), 6);
  EXPECT_TRUE(JSONHelper::HelperGetPositiveValue(&local, &cloud, "flag", false));
  EXPECT_TRUE(JSONHelper::HelperGetPositiveValue(&local, nullptr, "none", true));
  // Both sides hold false, so the default true must not come through; it stands in only for
  // missing values, as in the line before.
  EXPECT_FALSE(JSONHelper::HelperGetPositiveValue(&local, &local, "flag", true));

  // A score of 5 against 9 counts as new, equal scores do not. A key that only one document holds
  // gives false here, whichever argument holds it.
  EXPECT_TRUE(JSONHelper::CheckNewIntValue(local, cloud, "score"));
  EXPECT_FALSE(JSONHelper::CheckNewIntValue(local, local, "score"));
  EXPECT_FALSE(JSONHelper::CheckNewIntValue(local, cloud, "other"));
  EXPECT_TRUE(JSONHelper::CheckNewLongValue(local, cloud, "score"));
  EXPECT_FALSE(JSONHelper::CheckNewLongValue(cloud, local, "other"));
}

TEST(JSONHelperTest, CopiesPerGameValuesBetweenCloudDocuments) {
  // The two documents list the games in opposite order, so copying by array position instead of by
  // game_id would mix them up. The target's g1 starts without a level, so the first copy has to
  // create the key.
  Json from = CloudDoc(R"({"game_id": "g1", "level": 4})", R"({"game_id": "g2", "level": 8})");
  Json to = CloudDoc(R"({"game_id": "g2", "level": 1})", R"({"game_id": "g1", "old": true})");

  EXPECT_TRUE(JSONHelper::HelperCopyDXLDocData(from, to, "g1", "level"));
  EXPECT_EQ((*JSONHelper::GameEntry(to, "g1"))["level"], 4);
  // The first id names the source entry and the second the target entry: the 8 of g2 replaces the
  // 4 just copied into g1.
  EXPECT_TRUE(JSONHelper::HelperCopyDXLDocDataWithGameIds(from, to, "g2", "g1", "level"));
  EXPECT_EQ((*JSONHelper::GameEntry(to, "g1"))["level"], 8);

  // No source entry, or the entry lacks the key: false and nothing changes.
  Json before = to;
  EXPECT_FALSE(JSONHelper::HelperCopyDXLDocData(from, to, "g3", "level"));
  EXPECT_FALSE(JSONHelper::HelperCopyDXLDocData(from, to, "g1", "missing"));
  EXPECT_EQ(to, before);
  // A source entry but no target entry: true, nothing changes.
  Json onlyG2 = CloudDoc(R"({"game_id": "g2"})", R"({"game_id": "g4"})");
  Json onlyG2Before = onlyG2;
  EXPECT_TRUE(JSONHelper::HelperCopyDXLDocData(from, onlyG2, "g1", "level"));
  EXPECT_EQ(onlyG2, onlyG2Before);

  Json params = Json::object();
  // Update params are a flat object, so the value lands directly under its key, without a game
  // entry around it. The failing call after it must not leave a null member behind.
  EXPECT_TRUE(JSONHelper::HelperCopyDXLDocDataToUpdateParams(from, params, "g2", "level"));
  EXPECT_FALSE(JSONHelper::HelperCopyDXLDocDataToUpdateParams(from, params, "g2", "missing"));
  EXPECT_EQ(params, Parse(R"({"level": 8})"));

  EXPECT_TRUE(JSONHelper::AddParamsToDXLDocData(to, "g2", "note", "hi"));
  EXPECT_EQ((*JSONHelper::GameEntry(to, "g2"))["note"], "hi");
  Json unchanged = to;
  // The target has no g9 entry and the answer is still true, so the result does not tell whether
  // anything was written.
  EXPECT_TRUE(JSONHelper::AddParamsToDXLDocData(to, "g9", "note", "hi"));
  EXPECT_EQ(to, unchanged);

  // A document without "data" -> "games" has no entries.
  Json empty = Json::object();
  EXPECT_FALSE(JSONHelper::HelperCopyDXLDocData(empty, to, "g1", "level"));
  // Here games is a number, not an array, and the lookup must answer nullptr instead of throwing.
  EXPECT_EQ(JSONHelper::GameEntry(Parse(R"({"data": {"games": 3}})"), "g1"), nullptr);
}

TEST(JSONHelperTest, CopyAndResetPutsTheDefaultOnlyIntoAKeyTheTargetHolds) {
  Json from = CloudDoc(R"({"game_id": "g1", "level": 4})", R"({"game_id": "g2"})");
  struct Case {
    const char* gameId;
    const char* targetEntry;
    bool answer;
    Json expectedLevel;  // null: the target entry lacks the key afterwards
  };
  // Row by row: the source level 4 replaces 1; the source entry of g2 has no level, so the
  // target's 9 becomes the default 0; a target without the key does not gain it; g3 is absent from
  // the source, yet its 9 is still reset; in the last row neither document has a g3 entry, and
  // only then is the answer false.
  for (const Case& c : {Case{"g1", R"({"game_id": "g1", "level": 1})", true, 4},
                        Case{"g2", R"({"game_id": "g2", "level": 9})", true, 0},
                        Case{"g2", R"({"game_id": "g2"})", true, nullptr},
                        Case{"g3", R"({"game_id": "g3", "level": 9})", true, 0},
                        Case{"g3", R"({"game_id": "g5", "level": 9})", false, nullptr}}) {
    Json to = CloudDoc(c.targetEntry, R"({"game_id": "x"})");
    EXPECT_EQ(JSONHelper::HelperCopyDXLDocDataAndReset(from, to, c.gameId, "level", Json(0)), c.answer) << c.targetEntry;
    const Json* entry = JSONHelper::GameEntry(to, c.gameId);
    // A null expectation is met by a missing entry as well as by an entry without the key, so the
    // pointer is tested before it is used.
    if (c.expectedLevel.is_null()) {
      EXPECT_TRUE(entry == nullptr || !entry->contains("level")) << c.targetEntry;
    } else {
      ASSERT_NE(entry, nullptr);
      EXPECT_EQ((*entry)["level"], c.expectedLevel) << c.targetEntry;
    }
  }
}

TEST(JSONHelperTest, DeepCopyGivesAnIndependentEqualTree) {
  // The object nested inside the list matters: a copy that shared inner nodes would show the later
  // changes in the original as well.
  Json original = Parse(R"({"list": [1, {"inner": "x"}], "n": 2.5, "t": true})");
  std::optional<Json> copy = JSONHelper::DeepCopy(&original);
  ASSERT_TRUE(copy.has_value());
  EXPECT_EQ(*copy, original);
  EXPECT_EQ(copy->begin().key(), "list");  // member order kept
  (*copy)["list"][1]["inner"] = "changed";
  (*copy)["list"].push_back(3);
  EXPECT_EQ(original["list"][1]["inner"], "x");
  EXPECT_EQ(original["list"].size(), 2u);
  EXPECT_FALSE(JSONHelper::DeepCopy(nullptr).has_value());

  // Binary is a value type that JSON text cannot produce, so it has to be built directly to reach
  // the copy's branch for unknown types.
  Json binary = Json::binary({1, 2, 3});
  EXPECT_THROW(
      {
        try {
          JSONHelper::DeepCopy(&binary);
        } catch (const Exception& e) {
          // The message is checked inside the statement and the exception then rethrown, because
          // EXPECT_THROW sees only what leaves the block and cannot compare text itself.
          EXPECT_STREQ(e.what(), "Could not copy json node, unknown data type!");
          throw;
        }
      },
      Exception);
}

}  // namespace
}  // namespace Quenfold
