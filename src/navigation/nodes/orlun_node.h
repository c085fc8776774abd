#pragma once

#include <any>
#include <memory>
#include <string>

#include "navigation/core/node.h"

namespace Quenfold::Navigation {

// Stand-in: the Orlun screen goes straight to a round of the Orlun game, as its menu bar will.
class OrlunNode : public Node {
 public:
  OrlunNode() { hasModal = false; }
  bool IsValid(const std::any& /*args*/) override { return true; }
  void Attach(const std::shared_ptr<QFScreen>& screen, const std::any& args) override;
  void Resume(const std::any& args) override;
  void Deattach(const std::shared_ptr<QFScreen>& /*screen*/, const std::any& /*args*/) override {}
  std::string GetFeatureSlug() override { return "Orlun"; }
};

}  // namespace Quenfold::Navigation
