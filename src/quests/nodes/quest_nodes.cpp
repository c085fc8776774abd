/*
 * Registers the two quest screens with the navigation and opens the quest and achievement modals.
 * A node is asked whether it is valid, names the resources to load, and attaches its modal to a
 * screen.
 */
#include "quests/nodes/quest_nodes.h"

#include <vector>

#include "navigation/core/node_factory.h"
#include "quests/manager/quest_qf_module.h"

namespace Quenfold {

namespace {

const Navigation::NodeRegistration<QuestsNode> questsRegistration{"QuestsScreen"};
const Navigation::NodeRegistration<QuestsV2Node> questsV2Registration{"QuestsV2Screen"};

}  // namespace

// Asking uses up the permission: the first call after openAtNextCall is set returns true and the
// next returns false, so a check made without opening the screen loses it.
bool QuestsNode::IsValid(const std::any&) {
  if (!openAtNextCall) return false;
  openAtNextCall = false;
  return true;
}

void QuestsNode::Attach(const std::shared_ptr<QFScreen>& screen, const std::any&) {
  AttachModalWithCallback(GetResourceSlug(kModalResource), screen);
}

void QuestsV2Node::Attach(const std::shared_ptr<QFScreen>& screen, const std::any&) {
  AttachModalWithCallback(GetResourceSlug(kModalResource), screen);
}

std::optional<NodeResources> QuestsV2Node::GetResourcePaths() {
  QuestQFModule* module = nullptr;
  // Without the quest module there is no resource list at all, so the modal and cards are not
  // loaded.
  if (!TryGetQFModule(module) || module == nullptr) return std::nullopt;
  std::vector<ResourceOptions> list{ResourceOptions(GetResourceSlug(kModalResource), ResourceType::Required, 1, true)};
  for (const char* card : kQuestCards) list.emplace_back(GetResourceSlug(card), ResourceType::Pooled, 3, true);
  return NodeResources(std::move(list));
}

void AchievementNode::Attach(const std::shared_ptr<QFScreen>& screen, const std::any&) {
  AttachModalWithCallback(GetResourceSlug(kModalResource), screen);
}

std::optional<NodeResources> AchievementNode::GetResourcePaths() {
  return NodeResources({ResourceOptions(GetResourceSlug(kModalResource), ResourceType::Required, 1, true)});
}

}  // namespace Quenfold
