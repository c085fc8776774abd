/*
 * Exercises a tree of debug commands addressed by paths with slashes: adding, sorting, finding,
 * removing, moving around and clearing. Add, Find and Remove take full paths from the root
 * wherever the menu stands, while Select and GoBack move a current position whose children
 * GetActionNodes and GetActionList report. Commands record a tag in ran, so a test can tell which
 * action ran and in what order.
 */
#include "core/debug/debug_menu_tree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Quenfold::Debug {
namespace {

using Strings = std::vector<std::string>;

// Lists the children of the current position. A node that never had children and one whose
// children are gone both give an empty result here; tests that need the difference ask
// GetActionList for null.
Strings Names(const DebugMenuTree& tree) {
  Strings names;
  if (const auto* nodes = tree.GetActionNodes()) {
    for (const auto& node : *nodes) names.push_back(node->name);
  }
  return names;
}

class DebugMenuTreeTest : public ::testing::Test {
 protected:
  // The action holds a copy of the tag but points to the fixture, so it can also be put into the
  // separate trees some tests create.
  Action Tag(const std::string& tag) {
    return [this, tag] { ran.push_back(tag); };
  }
  ActionWithParameter TagWithText(const std::string& tag) {
    return [this, tag](const std::string& text) { ran.push_back(tag + "(" + text + ")"); };
  }
  // Find returns a const node and InvokeAtion is not const, hence the cast. A failed ASSERT_NE
  // leaves only this helper; the calling test goes on.
  void Invoke(const std::string& path, const std::string& param = "") {
    const DebugMenuTreeNode* node = tree.Find(path);
    ASSERT_NE(node, nullptr) << path;
    const_cast<DebugMenuTreeNode*>(node)->InvokeAtion(param);
  }

  DebugMenuTree tree;
  Strings ran;
};

TEST_F(DebugMenuTreeTest, PathsMakeSectionsWhoseEntriesFollowACaseIgnoringLinguisticOrder) {
  tree.Add("Magic/Magic +1", Tag("1"));
  tree.Add("Magic/Magic +10", Tag("10"));
  tree.Add("Magic/Clear magic", Tag("clear"));
  tree.Add("zebra", Tag("z"));
  tree.Add("Ärger", Tag("a"));
  tree.Add("beta", Tag("b"));
  // A comparison by bytes would put Magic first, because capitals precede small letters, and Ärger
  // last, because its first byte lies beyond ASCII.
  EXPECT_EQ(Names(tree), (Strings{"Ärger", "beta", "Magic", "zebra"}));
  // Reading the names sorted them, so an entry added later must cause a new sort; otherwise alpha
  // would stay at the end.
  tree.Add("alpha", Tag("alpha"));  // after the list was read
  EXPECT_EQ(Names(tree), (Strings{"alpha", "Ärger", "beta", "Magic", "zebra"}));
  const DebugMenuTreeNode* magic = tree.Find("Magic");
  ASSERT_NE(magic, nullptr);
  EXPECT_FALSE(magic->HasAction());
  tree.Select("Magic");
  EXPECT_EQ(Names(tree), (Strings{"Clear magic", "Magic +1", "Magic +10"}));
  // Comparing the addresses of the names shows that the parent is the root node itself, not merely
  // one of the same name.
  EXPECT_EQ(&tree.Current().parent->name, &tree.Root().name);
}

TEST_F(DebugMenuTreeTest, EmptyPartsAreDroppedAndAPathWithoutPartsChangesNothing) {
  // Both this path and "/A/B" come down to A and B, so the second Add meets the same node and
  // replaces its action.
  tree.Add("A//B/", Tag("first"));
  tree.Add("/A/B", Tag("second"));
  tree.Add("", Tag("empty"));
  tree.Add("/", Tag("slash"));
  // Spaces are part of a name, so this becomes an entry of its own beside "A".
  tree.Add("  A ", Tag("spaced"));
  EXPECT_EQ(Names(tree), (Strings{"  A ", "A"}));
  tree.Select("A");
  EXPECT_EQ(Names(tree), (Strings{"B"}));
  Invoke("A/B");
  EXPECT_EQ(ran, (Strings{"second"}));
}

TEST_F(DebugMenuTreeTest, AddingAgainKeepsTheNodeInPlaceAndTakesOnlyItsPlainAction) {
  struct Case {
    const char* name;
    bool firstWithParameter;
    bool againWithParameter;
    bool hasAction;
    bool hasParameter;
    const char* defaultParameter;
    const char* runs;  // what invoking "S/C" with "x" records, "" for nothing
  };
  // Adding again carries over only the new node's plain action. A new parameter command has none,
  // so over a plain one it leaves nothing to run, and over a parameter one the old action and
  // default stay. When a parameter action is present it is the one that runs, as "old(x)" shows in
  // the last row.
  const Case cases[] = {
      {"plain over plain", false, false, true, false, "", "new"},
      {"parameter over plain", false, true, false, false, "", ""},
      {"parameter over parameter", true, true, true, true, "old default", "old(x)"},
      {"plain over parameter", true, false, true, true, "old default", "old(x)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DebugMenuTree fresh;
    ran.clear();
    fresh.Add("S/B", Tag("b"));
    if (c.firstWithParameter) {
      fresh.Add("S/C", TagWithText("old"), "old default");
    } else {
      fresh.Add("S/C", Tag("old"));
    }
    // Gives S/C a child before it is added again, to show that the existing node is kept and not
    // swapped for a new one without children.
    fresh.Add("S/C/child", Tag("child"));
    if (c.againWithParameter) {
      fresh.Add("S/C", TagWithText("new"), "new default");
    } else {
      fresh.Add("S/C", Tag("new"));
    }
    fresh.Select("S");
    EXPECT_EQ(Names(fresh), (Strings{"B", "C"}));
    const DebugMenuTreeNode* node = fresh.Find("S/C");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->HasAction(), c.hasAction);
    EXPECT_EQ(node->HasParameter(), c.hasParameter);
    EXPECT_EQ(node->GetDefaultParameter(), c.defaultParameter);
    ASSERT_NE(node->GetChildren(), nullptr);
    EXPECT_EQ(node->GetChildren()->size(), 1u);
    const_cast<DebugMenuTreeNode*>(node)->InvokeAtion("x");
    EXPECT_EQ(ran, std::string(c.runs).empty() ? Strings{} : Strings{c.runs});
  }
}

// Each name is found whatever was looked up before it, also after the section shrank or was sorted.
TEST_F(DebugMenuTreeTest, AddingAgainInAnyOrderFindsEachNameOnce) {
  const Strings names = {"A", "B", "C", "D"};
  for (const std::string& name : names) tree.Add("S/" + name, Tag("old " + name));
  // Backwards and mixed orders, so a search that only went forward from the last hit would miss
  // names and add them twice.
  const Strings orders[] = {{"D", "C", "B", "A"}, {"B", "D", "A", "C"}, {"C", "A", "D", "B"}};
  for (const Strings& order : orders) {
    for (const std::string& name : order) tree.Add("S/" + name, Tag(name));
  }
  tree.Select("S");
  EXPECT_EQ(Names(tree), names);  // read (and sorted) between the look-ups
  tree.Add("S/D", Tag("D"));
  tree.Remove("S/D");
  tree.Remove("S/C");
  tree.Add("S/A", Tag("A again"));
  tree.Add("S/E", Tag("E"));
  // Remove has put the menu back at the root, so the section must be entered again before its
  // names are read.
  tree.Select("S");
  EXPECT_EQ(Names(tree), (Strings{"A", "B", "E"}));
  for (const char* path : {"S/A", "S/B", "S/E"}) Invoke(path);
  // B still has the action from the last round of orders, and A the one added after the removals.
  EXPECT_EQ(ran, (Strings{"A again", "B", "E"}));
  EXPECT_EQ(tree.Find("S/C"), nullptr);
}

TEST_F(DebugMenuTreeTest, ACommandCanHoldChildrenAndKeepsItsAction) {
  tree.Add("A", Tag("a"));
  tree.Add("A/B", Tag("b"));
  // One node can be command and section at once: adding a child below A leaves A's own action in
  // place.
  const DebugMenuTreeNode* a = tree.Find("A");
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(a->HasAction());
  ASSERT_NE(a->GetChildren(), nullptr);
  Invoke("A");
  Invoke("A/B");
  EXPECT_EQ(ran, (Strings{"a", "b"}));
}

TEST_F(DebugMenuTreeTest, RemovingPrunesEmptiedSectionsUpToACommandOrTheRoot) {
  struct Case {
    const char* name;
    Strings added;
    const char* removed;
    Strings rootAfter;
  };
  // Removal climbs as long as the parent is left with neither children nor an action. For A/B/C
  // alone, C goes, then B, then A. With A/D present the climb stops at A, which still has a child,
  // and with A as a command it stops because A can still run.
  const Case cases[] = {
      {"the only command takes its section", {"Magic/Magic +1", "Other"}, "Magic/Magic +1", {"Other"}},
      {"a chain of single sections goes whole", {"A/B/C"}, "A/B/C", {}},
      {"a section with more stays", {"A/B/C", "A/D"}, "A/B/C", {"A"}},
      {"a command holding the removed one stays", {"A", "A/B"}, "A/B", {"A"}},
      {"a path that is not there changes nothing", {"A/B"}, "A/X/B", {"A"}},
      {"a whole section at once", {"A/B", "A/C", "D"}, "A", {"D"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DebugMenuTree fresh;
    for (const std::string& path : c.added) fresh.Add(path, Tag(path));
    // Leaves the root first, so the check after Remove proves a return to it. That return happens
    // even when the path is not found and nothing is removed.
    fresh.Select(DebugMenuTree::SplitPath(c.added.front()).front());
    EXPECT_FALSE(fresh.IsAtRoot());
    fresh.Remove(c.removed);
    EXPECT_TRUE(fresh.IsAtRoot());
    EXPECT_EQ(Names(fresh), c.rootAfter);
  }
  tree.Add("A/B", Tag("b"));
  tree.Remove("A/B");
  ASSERT_NE(tree.GetActionList(), nullptr);  // the root had children: an empty list, not none
  EXPECT_TRUE(tree.GetActionList()->empty());
}

TEST_F(DebugMenuTreeTest, MovingAroundGoesBackByNameAndIgnoresUnknownChildren) {
  EXPECT_EQ(tree.GetActionList(), nullptr);  // never had children
  tree.Add("A/B/C", Tag("c"));
  tree.Add("A/D", Tag("d"));
  // Going back at the root is harmless and stays there.
  tree.GoBack();
  EXPECT_TRUE(tree.IsAtRoot());
  tree.Select("nothing");
  EXPECT_TRUE(tree.IsAtRoot());
  tree.Select("A");
  tree.Select("D");  // a command may be entered too
  EXPECT_EQ(tree.Current().name, "D");
  // D is a command that never had children, so there is no list at all.
  EXPECT_EQ(tree.GetActionList(), nullptr);
  tree.GoBack();
  tree.Select("B");
  const auto list = tree.GetActionList();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->size(), 1u);
  EXPECT_EQ(list->front().first, "C");
  // The second part of an entry is callable and runs the command without selecting it first.
  list->front().second();
  EXPECT_EQ(ran, (Strings{"c"}));
  tree.GoBack();
  tree.GoBack();
  EXPECT_TRUE(tree.IsAtRoot());

  // A section named like the root is taken for it: going back stops there.
  tree.Add("X/root/Y", Tag("y"));
  tree.Select("X");
  tree.Select("root");
  tree.GoBack();
  EXPECT_EQ(tree.Current().name, "root");
  EXPECT_FALSE(tree.IsAtRoot());
}

TEST_F(DebugMenuTreeTest, ClearDropsTheCommandsButLeavesTheShownSectionUntilTheMenuMoves) {
  tree.Clear();  // nothing to clear
  EXPECT_TRUE(tree.IsAtRoot());
  EXPECT_EQ(tree.GetActionList(), nullptr);

  tree.Add("A/B/C", Tag("c"));
  tree.Add("A/B/D", Tag("d"));
  tree.Select("A");
  tree.Select("B");
  tree.Clear();
  EXPECT_FALSE(tree.IsAtRoot());
  // The current position still refers to the old nodes, so they have to stay alive after Clear
  // even though Find, which starts from the new root, no longer sees them.
  EXPECT_EQ(Names(tree), (Strings{"C", "D"}));
  EXPECT_EQ(tree.Find("A/B/C"), nullptr);
  // The old sections can still be walked upwards one at a time: B leads to A, which still lists B,
  // and the next step reaches the emptied root.
  tree.GoBack();
  EXPECT_EQ(Names(tree), (Strings{"B"}));
  tree.GoBack();
  EXPECT_TRUE(tree.IsAtRoot());
  // After Clear the root counts as never having had children and gives null, unlike after Remove,
  // where an empty list remains.
  EXPECT_EQ(tree.GetActionList(), nullptr);
  tree.Clear();
  EXPECT_TRUE(tree.IsAtRoot());
}

TEST_F(DebugMenuTreeTest, ACommandThatRemovesItselfWhileRunningEndsSafely) {
  tree.Add("Ads/Dummy", [this] {
    tree.Remove("Ads/Dummy");
    // Uses the captured pointer after the command's own node has left the tree, so the callable
    // being run must outlive that removal.
    ran.push_back("dummy");
  });
  Invoke("Ads/Dummy");
  EXPECT_EQ(ran, (Strings{"dummy"}));
  // Ads went together with its only command, leaving the root with an empty list.
  EXPECT_EQ(tree.GetActionList()->size(), 0u);
}

TEST_F(DebugMenuTreeTest, FindNamesTheDeepestSectionAPathReached) {
  tree.Add("Game/AutoPlay/ON", Tag("on"));
  const DebugMenuTreeNode* deepest = nullptr;
  // Game and AutoPlay match and OFF does not, so the search returns null and reports AutoPlay as
  // the last node it reached.
  EXPECT_EQ(tree.Find("Game/AutoPlay/OFF", &deepest), nullptr);
  ASSERT_NE(deepest, nullptr);
  EXPECT_EQ(deepest->name, "AutoPlay");
  EXPECT_EQ(tree.Find("Nothing/At/All", &deepest), nullptr);
  // When not even the first part matches, the root is reported, so the pointer is set after a
  // failed search too.
  EXPECT_EQ(deepest, &tree.Root());
  // Find drops empty parts just as Add does, and the second argument may be left out.
  EXPECT_NE(tree.Find("/Game//AutoPlay/ON"), nullptr);
}

}  // namespace
}  // namespace Quenfold::Debug
