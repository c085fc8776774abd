#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/modules/split_test_resource.h"

namespace Quenfold {

// One payload of remote values (the remote configuration or the split tests), by resource name
// in the payload's order.
class SplitTestServerData {
 public:
  // The resource of that name. An unknown name first gets a new resource holding the default,
  // marked as default, stored at the end.
  SplitTestResource* GetValueFor(const std::string& resourceName, std::string_view defaultValue = {});
  // Whether the payload holds a resource of that name (adds nothing).
  bool HasResource(const std::string& resourceName) const;
  // A copy of the names, in the payload's order.
  std::vector<std::string> GetAllResourceNames() const;
  // Stores a value received from the server (not a default), replacing one of the same name.
  void SetValue(const std::string& resourceName, std::string_view value);

 private:
  SplitTestResource* Find(const std::string& resourceName);

  std::vector<std::unique_ptr<SplitTestResource>> resources_;
};

}  // namespace Quenfold
