/*
 * Checks how a server payload becomes tests, resources and references, and how two such results
 * are merged. Payload and Many build well-formed input, while malformed input is written as raw
 * JSON. Faults have different reach: a wrong shape refuses the whole payload, a missing key drops
 * one entry, and a name used twice drops one resource. Lookups can change the object, since a
 * default that is asked for is kept.
 */
#include "core/modules/split_test_server_data.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/core_fixture.h"

namespace Quenfold {
namespace {

class SplitTestServerDataTest : public CoreTest {
 protected:
  // {"data": [...]} with one test per entry: slug, version and name/value pairs.
  struct Entry {
    std::string slug;
    int version;
    std::vector<std::pair<std::string, std::string>> res;
    // The default lets most entries be written with three values, leaving out the references.
    std::vector<std::string> refs = {};
  };
  // Writes all four keys for each entry, so a test that needs a missing key has to spell out its
  // own JSON.
  static Json Payload(const std::vector<Entry>& entries) {
    Json data = Json::array();
    for (const Entry& entry : entries) {
      // Created as an array so that an entry without resources gives [] and not null.
      Json res = Json::array();
      for (const auto& [n, v] : entry.res) res.push_back(Json{{"n", n}, {"v", v}});
      Json refs = Json::array();
      for (const std::string& ref : entry.refs) refs.push_back(ref);
      data.push_back(Json{{"slug", entry.slug}, {"ver", entry.version}, {"refs", refs}, {"res", res}});
    }
    return Json{{"data", data}};
  }
  // Each test gets a resource name of its own, because a shared name would be dropped. The counts
  // of tests and of resource names therefore both equal the argument.
  static Json Many(int count) {
    std::vector<Entry> entries;
    for (int i = 0; i < count; ++i) entries.push_back({"t" + std::to_string(i), 1, {{"r" + std::to_string(i), "1"}}});
    return Payload(entries);
  }
};

TEST_F(SplitTestServerDataTest, PayloadsParseOrAreRefused) {
  struct Case {
    const char* name;
    Json payload;
    bool refused;
    std::size_t tests;
  };
  // The limit lies between 100 and 101 entries. Missing "data" counts as no tests, but "data" of
  // another kind is refused, and a version given as text refuses the payload even though a version
  // left out only skips its entry.
  const std::vector<Case> cases = {
      {"data empty", Json::parse(R"({"data": []})"), false, 0},
      {"data missing", Json::parse(R"({"other": 1})"), false, 0},
      {"100 entries", Many(100), false, 100},
      {"data an object", Json::parse(R"({"data": {"slug": "a"}})"), true, 0},
      {"101 entries", Many(101), true, 0},
      {"not an object", Json::parse("[1, 2]"), true, 0},
      {"ver as text", Json::parse(R"({"data": [{"slug": "a", "ver": "1", "refs": [], "res": []}]})"), true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.refused) {
      EXPECT_THROW(SplitTestServerData{c.payload}, SplitTestPayloadException);
      continue;
    }
    SplitTestServerData data(c.payload);
    EXPECT_EQ(data.allTests().size(), c.tests);
    EXPECT_EQ(data.GetAllResourceNames().size(), c.tests);
  }
  try {
    SplitTestServerData data(Json::parse(R"({"data": {"slug": "a"}})"));
  } catch (const SplitTestPayloadException& error) {
    // The message is the fixed text followed by the payload in compact form, without the blanks of
    // the input.
    EXPECT_EQ(std::string(error.what()), std::string(SplitTestServerData::kMalformed) + R"({"data":{"slug":"a"}})");
  }
}

TEST_F(SplitTestServerDataTest, EntriesMissingAKeyAreSkippedAndValuesTrimmed) {
  // The entry b has no "ver", so its resource "lost" goes with it, while a and c on either side
  // are still read.
  SplitTestServerData data(Json::parse(R"({"data": [
      {"slug": "a", "ver": 2, "refs": ["x", "y"], "res": [{"n": "Speed", "v": "  12 "}]},
      {"slug": "b", "refs": [], "res": [{"n": "lost", "v": "1"}]},
      {"slug": "c", "ver": 1, "refs": ["y", "z"], "res": []}]})"));
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, "LDB Cannot find field ver in "));
  EXPECT_EQ(data.GetAllResourceNames(), (std::vector<std::string>{"Speed"}));
  EXPECT_EQ(data.GetValueFor("Speed")->AsString(), "12");
  EXPECT_FALSE(data.GetValueFor("Speed")->IsDefaultValue());
  EXPECT_FALSE(data.HasResource("speed")) << "names match case and all";
  // y is named by both remaining tests but listed once here; each test's own list below still has
  // it.
  EXPECT_EQ(data.allReferences(), (std::vector<std::string>{"x", "y", "z"}));
  ASSERT_EQ(data.allTests().size(), 2u);
  EXPECT_EQ(data.allTests()[1].references, (std::vector<std::string>{"y", "z"}));
}

TEST_F(SplitTestServerDataTest, AResourceInTwoTestsIsInNeitherAndInThreeTheThirdHolds) {
  SplitTestServerData two(Payload({{"a", 1, {{"x", "1"}, {"keep", "k"}}}, {"b", 1, {{"x", "2"}}}}));
  EXPECT_FALSE(two.HasResource("x"));
  EXPECT_EQ(two.GetAllResourceNames(), (std::vector<std::string>{"keep"}));
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, "SplitTest - Resource x is in more then 1 test at a time!! Ignoring it."));
  // Traced in order: a adds x, b finds it and takes it out again, c finds no x and adds it with
  // "3".
  SplitTestServerData three(Payload({{"a", 1, {{"x", "1"}}}, {"b", 1, {{"x", "2"}}}, {"c", 1, {{"x", "3"}}}}));
  EXPECT_EQ(three.GetValueFor("x")->AsString(), "3");
}

TEST_F(SplitTestServerDataTest, TheFirstDefaultAskedForStaysWithTheObject) {
  SplitTestServerData data(Payload({}));
  SplitTestResource* first = data.GetValueFor("missing", "5");
  EXPECT_EQ(first->AsInt(), 5);
  EXPECT_TRUE(first->IsDefaultValue());
  // The first request stored a resource with "5", so the later default of "7" is ignored and the
  // name now counts as present.
  EXPECT_EQ(data.GetValueFor("missing", "7")->AsInt(), 5);
  EXPECT_TRUE(data.HasResource("missing"));
  // The cast gives the null a pointer type. A null name yields a null result and a logged error,
  // not a stored default.
  EXPECT_EQ(data.GetValueFor(static_cast<const char*>(nullptr), "1"), nullptr);
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, SplitTestServerData::kNullName));
}

TEST_F(SplitTestServerDataTest, MergeKeepsTheFirstsValuesAndAddsWhatOnlyTheSecondHolds) {
  auto tests = std::make_shared<SplitTestServerData>(Payload({{"ab", 1, {{"x", "1"}}, {"r1"}}}));
  auto config = std::make_shared<SplitTestServerData>(Payload({{"cfg", 1, {{"x", "2"}, {"y", "3"}}, {"r1", "r2"}}}));
  // Leaves a default in the first object before the merge, to show that such entries are not
  // carried over.
  tests->GetValueFor("defaulted", "9");
  auto merged = SplitTestServerData::Merge(tests, config);
  EXPECT_NE(merged, tests);
  // x is in both inputs, yet it is not dropped as a duplicate would be within one payload: the
  // first input wins.
  EXPECT_EQ(merged->GetValueFor("x")->AsInt(), 1);
  EXPECT_EQ(merged->GetValueFor("y")->AsInt(), 3);
  EXPECT_FALSE(merged->HasResource("defaulted")) << "parsed again from the response";
  EXPECT_EQ(merged->allReferences(), (std::vector<std::string>{"r1", "r2"}));
  EXPECT_EQ(merged->allTests().size(), 2u);

  // With one side null the other pointer itself comes back, not a copy. With both null the result
  // is an empty object, so callers need no null check.
  EXPECT_EQ(SplitTestServerData::Merge(tests, nullptr), tests);
  EXPECT_EQ(SplitTestServerData::Merge(nullptr, config), config);
  auto none = SplitTestServerData::Merge(nullptr, nullptr);
  ASSERT_NE(none, nullptr);
  EXPECT_TRUE(none->GetAllResourceNames().empty());
}

TEST_F(SplitTestServerDataTest, TheFirstOpenedTestIsTheFirstNotAtMinusOneElseTheLast) {
  // The -1 of a is passed over, and b wins by its place in the list, not by its version.
  SplitTestServerData mixed(Payload({{"a", -1, {}}, {"b", 3, {}}, {"c", 4, {}}}));
  EXPECT_EQ(mixed.GetFirstOpenedSplitTest().slug, "b");
  SplitTestServerData closed(Payload({{"a", -1, {}}, {"z", -1, {}}}));
  EXPECT_EQ(closed.GetFirstOpenedSplitTest().slug, "z");
  EXPECT_EQ(closed.GetFirstOpenedSplitTest().version, -1);
  // Without tests the answer is an entry with an empty slug.
  EXPECT_TRUE(SplitTestServerData(Payload({})).GetFirstOpenedSplitTest().slug.empty());
}

}  // namespace
}  // namespace Quenfold
