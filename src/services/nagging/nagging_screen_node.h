#pragma once

#include <any>
#include <memory>
#include <string>

#include "navigation/core/node.h"

namespace Quenfold {

class NaggingManager;
class RuntimeFeatureBundle;

// The new-version prompt: by its own rule only at the first test of a run, when the nagging
// manager wants it; a boxed true opens it at any time.
class NaggingScreenNode : public Navigation::Node {
 public:
  static constexpr const char* kFeatureSlug = "NaggingModal";
  static constexpr const char* kModalResource = "NaggingScreen";
  static constexpr const char* kNotABoolWarning = "Nagging screen args not null but could not cast to bool! ";

  NaggingScreenNode();
  // Its modal's template, which the build's bundle has from start-up.
  static void RegisterTemplate(RuntimeFeatureBundle& bundle);
  bool IsValid(const std::any& args) override;
  void Attach(const std::shared_ptr<QFScreen>& screen, const std::any& args) override;
  void Deattach(const std::shared_ptr<QFScreen>&, const std::any&) override {}
  std::string GetFeatureSlug() override { return kFeatureSlug; }

  // The first test of the run has not happened yet.
  bool isStartApp = true;
  NaggingManager* naggingManager = nullptr;
};

}  // namespace Quenfold
