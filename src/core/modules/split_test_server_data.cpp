#include "core/modules/split_test_server_data.h"

namespace Quenfold {

SplitTestResource* SplitTestServerData::Find(const std::string& resourceName) {
  for (const auto& resource : resources_) {
    if (resource->Name() == resourceName) return resource.get();
  }
  return nullptr;
}

bool SplitTestServerData::HasResource(const std::string& resourceName) const {
  for (const auto& resource : resources_) {
    if (resource->Name() == resourceName) return true;
  }
  return false;
}

SplitTestResource* SplitTestServerData::GetValueFor(const std::string& resourceName,
                                                    std::string_view defaultValue) {
  if (SplitTestResource* found = Find(resourceName)) return found;
  resources_.push_back(std::make_unique<SplitTestResource>(resourceName, defaultValue, true));
  return resources_.back().get();
}

std::vector<std::string> SplitTestServerData::GetAllResourceNames() const {
  std::vector<std::string> names;
  names.reserve(resources_.size());
  for (const auto& resource : resources_) names.push_back(resource->Name());
  return names;
}

void SplitTestServerData::SetValue(const std::string& resourceName, std::string_view value) {
  if (SplitTestResource* found = Find(resourceName)) {
    *found = SplitTestResource(resourceName, value, false);
    return;
  }
  resources_.push_back(std::make_unique<SplitTestResource>(resourceName, value, false));
}

}  // namespace Quenfold
