#pragma once

#include <any>
#include <memory>
#include <string>

#include "navigation/core/node.h"

namespace Quenfold {

// The node of the splash screen, shown once per run of the application.
class SplashScreenLoaderNode : public Navigation::Node {
 public:
  static constexpr const char* kFeatureSlug = "SplashScreenLoader";
  static constexpr const char* kModalResource = "modal";

  bool IsValid(const std::any& /*args*/) override { return !shown; }
  void Attach(const std::shared_ptr<QFScreen>& screen, const std::any& args) override;
  void Deattach(const std::shared_ptr<QFScreen>& /*screen*/, const std::any& /*args*/) override { shown = true; }
  std::string GetFeatureSlug() override { return kFeatureSlug; }

  bool shown = false;
};

}  // namespace Quenfold
