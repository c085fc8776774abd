#pragma once

#include <any>
#include <memory>
#include <string>

#include "navigation/core/node.h"

namespace Quenfold::Navigation {

// The node of the root screen: opens the application's start meta-screen, and comes back to it
// (or to the screen a stack reset hands over) whenever everything above has closed.
class ApplicationRootNode : public Node {
 public:
  static constexpr const char* kFirstAppKey = "FIRST_APP_OPEN_PREFS_KEY";

  ApplicationRootNode() { Node::hasModal = false; }

  bool IsValid(const std::any& /*args*/) override { return true; }
  void Attach(const std::shared_ptr<QFScreen>& screen, const std::any& args) override;
  void Resume(const std::any& args) override;
  void Deattach(const std::shared_ptr<QFScreen>& /*screen*/, const std::any& /*args*/) override {}
  std::string GetFeatureSlug() override { return "application_root"; }
  virtual void AttachDefaultScreen();

  std::string firstAppKey = kFirstAppKey;
};

}  // namespace Quenfold::Navigation
