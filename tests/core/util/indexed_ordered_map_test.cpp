#include "core/util/indexed_ordered_map.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include <nlohmann/json.hpp>

#include "core/util/json.h"

namespace Quenfold {
namespace {

// The indexed objects must behave exactly as nlohmann's ordered ones: the same operations give
// the same members in the same order, across the size where the index is made and dropped.
TEST(IndexedOrderedMapTest, BehavesAsTheOrderedObjectItIndexes) {
  std::mt19937 random(7);
  Json indexed = Json::object();
  nlohmann::ordered_json reference = nlohmann::ordered_json::object();
  auto key = [&] { return "k" + std::to_string(std::uniform_int_distribution<int>(0, 60)(random)); };

  for (int step = 0; step < 4000; ++step) {
    const std::string k = key();
    switch (std::uniform_int_distribution<int>(0, 5)(random)) {
      case 0:
      case 1:
        indexed[k] = step;
        reference[k] = step;
        break;
      case 2:
        indexed.emplace(k, step);
        reference.emplace(k, step);
        break;
      case 3:
        EXPECT_EQ(indexed.erase(k), reference.erase(k));
        break;
      case 4:
        if (auto it = indexed.find(k); it != indexed.end()) indexed.erase(it);
        if (auto it = reference.find(k); it != reference.end()) reference.erase(it);
        break;
      case 5:
        ASSERT_EQ(indexed.contains(k), reference.contains(k)) << k;
        if (reference.contains(k)) {
          EXPECT_EQ(indexed.at(k).get<int>(), reference.at(k).get<int>());
        }
        break;
    }
    // Now and then everything goes, so the object grows past the index size again.
    if (step % 997 == 0) {
      indexed.clear();
      reference.clear();
    }
    ASSERT_EQ(indexed.dump(), reference.dump()) << "step " << step;
  }
}

TEST(IndexedOrderedMapTest, ParsedAndCopiedObjectsKeepTheirOrderAndLookups) {
  std::string text = "{";
  for (int i = 999; i >= 0; --i) text += "\"key" + std::to_string(i) + "\":" + std::to_string(i) + (i ? "," : "}");
  const Json parsed = Json::parse(text);
  EXPECT_EQ(parsed.dump(), text);
  const Json copy = parsed;
  for (int i = 0; i < 1000; ++i) EXPECT_EQ(copy.at("key" + std::to_string(i)).get<int>(), i);
  EXPECT_FALSE(copy.contains("key1000"));
  EXPECT_EQ(copy, parsed);
  EXPECT_EQ(Json::parse(R"({"a":1,"a":2})").dump(), R"({"a":2})");  // a repeated member: the last one
}

}  // namespace
}  // namespace Quenfold
