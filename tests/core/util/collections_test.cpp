#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/config/config_reader.h"
#include "core/config/string_pair_list.h"
#include "core/util/buffer.h"
#include "core/util/buffered_list.h"
#include "core/util/enum_base.h"
#include "core/util/linked_queue.h"

namespace Quenfold {
namespace {

template <class C>
std::vector<typename C::value_type> Items(const C& c) {
  return {c.begin(), c.end()};
}

TEST(BufferTest, KeepsTheNewestUpToItsCapacity) {
  struct Case {
    std::optional<int> capacity;
    std::vector<int> added;
    std::vector<int> kept;
    std::string text;
  };
  const Case cases[] = {
      {3, {1, 2, 3, 4}, {2, 3, 4}, "|4|3|2"},
      {3, {1, 2}, {1, 2}, "|2|1"},
      {1, {1, 2, 3}, {3}, "|3"},
      {std::nullopt, {1, 2, 3, 4, 5, 6, 7, 8, 9}, {1, 2, 3, 4, 5, 6, 7, 8, 9}, "|9|8|7|6|5|4|3|2|1"},
      {3, {}, {}, ""},
  };
  for (const Case& c : cases) {
    Buffer<int> buffer = c.capacity ? Buffer<int>(*c.capacity) : Buffer<int>();
    for (int v : c.added) buffer.Add(v);
    std::vector<int> kept(buffer.begin(), buffer.end());
    EXPECT_EQ(kept, c.kept);
    EXPECT_EQ(buffer.GetAllAsString(), c.text);
  }
}

TEST(BufferTest, DequeuesOldestFirstAcrossTheRingsWrap) {
  Buffer<std::string> buffer(3);
  for (const char* s : {"a", "b", "c", "d", "e"}) buffer.Add(s);
  EXPECT_EQ(buffer.Dequeue(), "c");
  buffer.Add("f");
  buffer.Add("g");
  EXPECT_EQ(buffer.GetAllAsString(), "|g|f|e");
  EXPECT_EQ(buffer.Count(), 3);
  EXPECT_THROW(Buffer<int>().Dequeue(), InvalidOperationException);
}

TEST(BufferedListTest, DropsOldestAndRemovesFromEitherEnd) {
  BufferedList<std::string> list(2);
  list.Add("a");
  list.Add("b");
  list.Add("c");
  EXPECT_EQ(Items(list.items), (std::vector<std::string>{"b", "c"}));
  list.RemoveLast();
  EXPECT_EQ(Items(list.items), (std::vector<std::string>{"b"}));
  list.Remove("x");
  list.Remove("b");
  EXPECT_EQ(list.Count(), 0);
  list.RemoveLast();  // nothing to remove
  EXPECT_EQ(list.Count(), 0);
}

TEST(LinkedQueueTest, KeepsOrderAroundRemovals) {
  LinkedQueue<int> queue;
  for (int v : {1, 2, 3, 2, 4}) queue.Enqueue(v);
  queue.Remove(2);  // the first 2 only
  EXPECT_EQ(std::vector<int>(queue.begin(), queue.end()), (std::vector<int>{1, 3, 2, 4}));
  queue.RemoveAt(2);  // the element there is 2, found first at index 2
  EXPECT_EQ(std::vector<int>(queue.begin(), queue.end()), (std::vector<int>{1, 3, 4}));
  EXPECT_EQ(queue.Dequeue(), 1);
  EXPECT_EQ(queue.Dequeue(), 3);
  EXPECT_EQ(queue.Dequeue(), 4);
  try {
    queue.Dequeue();
    FAIL() << "expected an error";
  } catch (const InvalidOperationException& error) {
    EXPECT_STREQ(error.what(), "The queue is empty - nothing to remove!");
  }
}

TEST(LinkedQueueTest, RemoveAtRemovesTheFirstEqualElement) {
  LinkedQueue<int> queue;
  for (int v : {7, 8, 7}) queue.Enqueue(v);
  queue.RemoveAt(2);
  EXPECT_EQ(std::vector<int>(queue.begin(), queue.end()), (std::vector<int>{8, 7}));
}

class Fruit : public EnumBase<Fruit, int> {
 public:
  using EnumBase::EnumBase;
  static const Fruit Pear;
  static const Fruit Apple;
};
const Fruit Fruit::Pear{2, "Pear"};
const Fruit Fruit::Apple{1, "Apple"};

class Vegetable : public EnumBase<Vegetable, std::string> {
 public:
  using EnumBase::EnumBase;
};

TEST(EnumBaseTest, ParsesNamesAndListsValuesInTheOrderMade) {
  EXPECT_EQ(Fruit::Parse("Apple"), &Fruit::Apple);
  EXPECT_EQ(Fruit::Parse("apple"), nullptr);
  EXPECT_EQ(Fruit::Parse("Kiwi"), nullptr);
  ASSERT_EQ(Fruit::All().size(), 2u);
  EXPECT_EQ(Fruit::All()[0], &Fruit::Pear);
  EXPECT_EQ(Fruit::Pear.ToString(), "Pear");
  EXPECT_EQ(Fruit::Pear.Value(), 2);
}

TEST(EnumBaseTest, EachClassHasItsOwnNamesAndRefusesDuplicates) {
  Vegetable leek("l", "Pear");  // same name as a fruit, another class
  EXPECT_EQ(Vegetable::Parse("Pear"), &leek);
  EXPECT_THROW(Vegetable("m", "Pear"), ArgumentException);
  EXPECT_EQ(Vegetable::All().size(), 1u);
}

// A repeated key takes the later value but keeps its first place; keys are not sorted.
TEST(StringPairListTest, KeepsListOrderAndLaterPairWinsForARepeatedKey) {
  StringPairList list;
  list.Read(ConfigReader(R"({"class": "StringPairList",
      "storedData": [{"key": "k", "value": "1"}, {"key": "j", "value": "3"}, {"key": "k", "value": "2"}]})",
                         "config/Devices.json"));
  const std::vector<std::pair<std::string, std::string>> expected = {{"k", "2"}, {"j", "3"}};
  EXPECT_EQ(list.GetAsDictionary(), expected);
}

}  // namespace
}  // namespace Quenfold
