#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>

#include "navigation/core/node.h"

namespace Quenfold {

// The first quest list: open only on a one-shot permission that nothing grants yet, so the
// queues holding it pass it by.
class QuestsNode : public Navigation::Node {
 public:
  static constexpr const char* kFeatureSlug = "Quests";
  static constexpr const char* kModalResource = "modal";

  bool IsValid(const std::any& args) override;
  void Attach(const std::shared_ptr<QFScreen>& screen, const std::any& args) override;
  void Deattach(const std::shared_ptr<QFScreen>&, const std::any&) override {}
  std::optional<NodeResources> GetResourcePaths() override { return NodeResources(); }
  std::string GetFeatureSlug() override { return kFeatureSlug; }

  bool openAtNextCall = false;
};

// The quest list.
class QuestsV2Node : public Navigation::Node {
 public:
  static constexpr const char* kFeatureSlug = "QuestsV2";
  static constexpr const char* kModalResource = "QuestsV2ViewModal";
  // The quest cards, pooled three of each.
  static constexpr const char* kQuestCards[] = {"QuestV2Fallback", "QuestV2New", "QuestV2Open", "QuestV2Finished"};

  bool IsValid(const std::any&) override { return true; }
  void Attach(const std::shared_ptr<QFScreen>& screen, const std::any& args) override;
  void Deattach(const std::shared_ptr<QFScreen>&, const std::any&) override {}
  // Preloaded only in builds with quests.
  std::optional<NodeResources> GetResourcePaths() override;
  std::string GetFeatureSlug() override { return kFeatureSlug; }
};

// The achievements.
class AchievementNode : public Navigation::Node {
 public:
  static constexpr const char* kFeatureSlug = "AchievementModal";
  static constexpr const char* kModalResource = "AchievementModal";

  bool IsValid(const std::any&) override { return true; }
  void Attach(const std::shared_ptr<QFScreen>& screen, const std::any& args) override;
  void Deattach(const std::shared_ptr<QFScreen>&, const std::any&) override {}
  std::optional<NodeResources> GetResourcePaths() override;
  std::string GetFeatureSlug() override { return kFeatureSlug; }
};

}  // namespace Quenfold
