/*
 * Checks when the quest screens may open and what they ask to have loaded first. Nodes are built
 * directly for the rules and through the node factory for the lookup by screen name. The quest
 * module is registered partway through one test, because its presence decides whether the quest
 * list names any resources.
 */
#include "quests/nodes/quest_nodes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "navigation/core/node_factory.h"
#include "quests/manager/quest_qf_module.h"
#include "support/core_fixture.h"
#include "support/test_module_manager.h"

namespace Quenfold {
namespace {

class QuestNodesTest : public CoreTest {
 protected:
  TestModuleManager modules;
};

TEST_F(QuestNodesTest, TheFirstQuestListOpensOnlyOnItsOneShotPermission) {
  QuestsNode node;
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(node.IsValid(true));
  // The permission is used up by the next successful check, so the second call is refused again.
  node.openAtNextCall = true;
  EXPECT_TRUE(node.IsValid({}));
  EXPECT_FALSE(node.IsValid({}));
  ASSERT_TRUE(node.GetResourcePaths().has_value());
  // An empty set of resources, unlike the missing one the other quest node returns without its
  // module.
  EXPECT_EQ(node.GetResourcePaths()->Count(), 0);
}

TEST_F(QuestNodesTest, TheQuestListPreloadsItsCardsOnlyInBuildsWithQuests) {
  QuestsV2Node node;
  EXPECT_TRUE(node.IsValid({}));
  EXPECT_FALSE(node.GetResourcePaths().has_value());
  QuestQFModule quests;
  modules.Add(&quests);
  std::optional<NodeResources> resources = node.GetResourcePaths();
  ASSERT_TRUE(resources.has_value());
  std::vector<std::string> listed;
  for (const ResourceOptions& r : resources->GetResources()) {
    // Flattens each entry to slug, type and warm-up count, so one comparison covers content and
    // order.
    listed.push_back(r.path.resourceSlug.value_or("") + ":" + ResourceTypeName(r.type) + ":" + std::to_string(r.poolWarmupCount));
  }
  EXPECT_EQ(listed, (std::vector<std::string>{"QuestsV2ViewModal:Required:1", "QuestV2Fallback:Pooled:3", "QuestV2New:Pooled:3",
                                              "QuestV2Open:Pooled:3", "QuestV2Finished:Pooled:3"}));
}

TEST_F(QuestNodesTest, TheFlowsFindTheQuestNodesByScreen) {
  EXPECT_NE(dynamic_cast<QuestsNode*>(Navigation::NodeFactory::Create("QuestsScreen").get()), nullptr);
  EXPECT_NE(dynamic_cast<QuestsV2Node*>(Navigation::NodeFactory::Create("QuestsV2Screen").get()), nullptr);
  AchievementNode achievements;
  EXPECT_TRUE(achievements.IsValid({}));
  EXPECT_EQ(achievements.GetResourcePaths()->GetResources().at(0).path, achievements.GetResourceSlug("AchievementModal"));
}

}  // namespace
}  // namespace Quenfold
