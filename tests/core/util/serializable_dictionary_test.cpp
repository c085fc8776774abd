/*
 * Checks a dictionary that keeps insertion order and is stored as two parallel lists, and an
 * enum-like base whose values are stored by name alone. Both go through the JSON library's
 * conversions: assigning to a Json writes, get or from_json reads. A loaded enum value merely
 * carries its name, which is passed to Parse to reach the registered instance.
 */
#include "core/util/serializable_dictionary.h"

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

namespace Quenfold {
namespace {

class IntMap : public SerializableDictionary<int, int> {};
class TextMap : public SerializableDictionary<std::string, std::string> {};

TEST(SerializableDictionaryTest, AddReplacesAndKeepsInsertionOrder) {
  IntMap map;
  map.Add(3, 30);
  map.Add(1, 10);
  // Adding key 3 again swaps 30 for 31 in place: the count does not grow and the key keeps its
  // first position.
  map.Add(3, 31);
  map.SetItem(2, 20);
  EXPECT_EQ(map.Count(), 3);
  EXPECT_EQ(map.Item(3), 31);
  EXPECT_EQ(map.Keys(), (std::vector<int>{3, 1, 2}));
  map.Remove(1);
  // Removing an absent key does nothing.
  map.Remove(99);
  EXPECT_EQ(map.Keys(), (std::vector<int>{3, 2}));
  EXPECT_FALSE(map.ContainsKey(1));
  map.Clear();
  EXPECT_EQ(map.Count(), 0);
}

TEST(SerializableDictionaryTest, MissingKeyRaises) {
  IntMap map;
  map.Add(1, 5);
  EXPECT_FALSE(map.ContainsKey(2));
  EXPECT_THROW(map.Item(2), KeyNotFoundException);
}

TEST(SerializableDictionaryTest, StoresAsTwoListsAndLoadsBack) {
  IntMap map;
  map.Add(1, 5);
  map.Add(2, 7);
  const Json stored = map;
  EXPECT_EQ(stored.dump(), R"({"keys":[1,2],"values":[5,7]})");
  // Writing again rebuilds the lists instead of appending to them.
  EXPECT_EQ(Json(map), stored);
  // Appending would have left 1, 2, 1, 2 here after the two writes.
  EXPECT_EQ(map.keys, (std::vector<int>{1, 2}));

  IntMap loaded = stored.get<IntMap>();
  EXPECT_EQ(loaded.Keys(), (std::vector<int>{1, 2}));
  EXPECT_EQ(loaded.Item(2), 7);
  // The class name in front is cut off, so that only the entries are compared.
  EXPECT_EQ(loaded.ToString().substr(loaded.ToString().find(" : ")), " : 1:{5},2:{7},");
  // Members are found by name, whatever their order.
  EXPECT_EQ(Json::parse(R"({"values":[5,7],"keys":[1,2]})").get<IntMap>().Entries(), loaded.Entries());
}

TEST(SerializableDictionaryTest, BadStoredFormsLoadAsNothingOrFail) {
  // Lists of unequal length load as an empty map, but a repeated key raises, unlike a repeated
  // Add, which replaces.
  IntMap unequal = Json::parse(R"({"keys":[1,2],"values":[5]})").get<IntMap>();
  EXPECT_EQ(unequal.Count(), 0);
  EXPECT_THROW(Json::parse(R"({"keys":[1,1],"values":[5,6]})").get<IntMap>(), ArgumentException);
}

TEST(SerializableDictionaryTest, ToStringNamesTheClassThenEveryEntry) {
  TextMap map;
  map.Add("face", "Up");
  EXPECT_TRUE(map.ToString().ends_with("TextMap : face:{Up},")) << map.ToString();
}

class Condition : public SerializableEnumBase<Condition, int> {
 public:
  using SerializableEnumBase::SerializableEnumBase;
  // Loading needs an empty instance to fill; its name is "" until from_json sets it.
  Condition() = default;
};

TEST(SerializableEnumBaseTest, StoresOnlyTheNameAndReadsItBack) {
  const Condition reachFloor(3, "ReachFloor");
  EXPECT_EQ(reachFloor.SerializedValue(), "ReachFloor");
  const Json stored = reachFloor;
  EXPECT_EQ(stored, Json::parse(R"({"serializedValue":"ReachFloor"})"));

  Condition loaded;
  EXPECT_EQ(loaded.SerializedValue(), "");
  from_json(stored, loaded);
  EXPECT_EQ(loaded.SerializedValue(), "ReachFloor");
  // The loaded copy is not a second registered value; the owner resolves it by name.
  EXPECT_EQ(Condition::All().size(), 1u);
  // Addresses are compared, so Parse must answer the registered object itself and not an equal
  // copy.
  EXPECT_EQ(Condition::Parse(loaded.SerializedValue()), &reachFloor);
}

}  // namespace
}  // namespace Quenfold
