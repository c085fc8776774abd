#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>

#include "navigation/core/node.h"

namespace Quenfold {

class IFtueStorage;
class FtueStorageDefaultMobile;
class RuntimeFeatureBundle;

// The intro slides' screen. On its own it opens only for a player who still needs the older
// tutorial; the boolean argument true, or being opened over a round, always lets it through.
class FTUENode : public Navigation::Node {
 public:
  static constexpr const char* kScreenName = "FTUEScreen";
  static constexpr const char* kFromGameScreenName = "FTUEScreenAfterFTUE";
  static constexpr const char* kFeatureSlug = "TutorialModal";
  static constexpr const char* kResourceSlug = "FTUE";
  static constexpr const char* kPreloadSlug = "modal";

  FTUENode() : FTUENode(false) {}
  explicit FTUENode(bool fromGame);
  ~FTUENode() override;

  bool IsValid(const std::any& args) override;
  void Attach(const std::shared_ptr<QFScreen>& screen, const std::any& args) override;
  void Deattach(const std::shared_ptr<QFScreen>& /*screen*/, const std::any& /*args*/) override {}
  std::string GetFeatureSlug() override { return kFeatureSlug; }
  std::optional<NodeResources> GetResourcePaths() override;

  // The slides' templates, under "FTUE" and "modal".
  static void RegisterTemplates(RuntimeFeatureBundle& bundle);

  bool WasOpenedFromGame() const { return openedFromGame; }
  IFtueStorage* GetFtueManager();

  bool openedFromGame = false;
  IFtueStorage* ftueManager = nullptr;

 private:
  bool asked_ = false;
};

}  // namespace Quenfold
