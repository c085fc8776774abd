#pragma once

#include <map>
#include <string>

#include "core/base/qf_behaviour.h"

namespace Quenfold::Navigation {

class Node;

// Stand-in: lets every modal enter as soon as its node is attached and leave as soon as it is detached; the node transitions grow it.
class NodeTransitionsViewModel : public QFBehaviour {
 public:
  void RegisterNode(const std::string& screenName, Node* node);

 protected:
  void Start() override;

 private:
  std::map<std::string, Node*, std::less<>> nodeList;
};

}  // namespace Quenfold::Navigation
