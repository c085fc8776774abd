#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>

#include "navigation/core/node.h"

namespace Quenfold::DashboardEvents {

// The live event's own popup, shown once for each phase the player has not seen yet. The event
// label opens it with true (show it again though seen); the debug menu opens it with "debug".
class DashboardEventPopupNode : public Navigation::Node {
 public:
  static constexpr const char* kScreenName = "DashboardEventPopupScreen";
  static constexpr const char* kFeatureSlug = "DashboardEventPopup";
  static constexpr const char* kModalResource = "DashboardEventPopupModal";
  static constexpr const char* kDebugArgument = "debug";

  bool IsValid(const std::any& args) override;
  void Attach(const std::shared_ptr<QFScreen>& screen, const std::any& args) override;
  void Deattach(const std::shared_ptr<QFScreen>& /*screen*/, const std::any& /*args*/) override {}
  std::optional<NodeResources> GetResourcePaths() override;
  std::string GetFeatureSlug() override { return kFeatureSlug; }

  // A post-event popup already seen shows again: when asked, or once the basement move is complete.
  bool IgnoreUserHasSeenPostPopup(bool ignoreUserHasSeenPopup);
};

}  // namespace Quenfold::DashboardEvents
