/*
 * Builds up a list of assets to preload, one entry per address, and gives entries a text form.
 * Both other ways of adding end in the AddResource that searches the list first.
 */
#include "navigation/core/node_resources.h"

#include <algorithm>

namespace Quenfold {

const char* ResourceTypeName(ResourceType type) {
  switch (type) {
    case ResourceType::Required: return "Required";
    case ResourceType::Optional: return "Optional";
    case ResourceType::Pooled: return "Pooled";
  }
  return "Required";
}

std::string ResourceOptions::ToString() const {
  return "[ResourceOptions: path=" + path.ToString() + ", type=" + ResourceTypeName(type) +
         ", count=" + std::to_string(poolWarmupCount) + "]";
}

void NodeResources::AddResource(FeatureSkinElementSlugs path, ResourceType type, int poolWarmupCount) {
  AddResource(ResourceOptions(std::move(path), type, poolWarmupCount, true));
}

void NodeResources::AddResource(const ResourceOptions& options) {
  // The first entry for an address wins: a path listed as Required stays so when it is added again
  // as Pooled with count 3.
  if (std::find(resources.begin(), resources.end(), options) == resources.end()) resources.push_back(options);
}

void NodeResources::Append(const NodeResources* other) {
  if (other == nullptr) return;
  for (const ResourceOptions& entry : other->resources) AddResource(entry);
}

}  // namespace Quenfold
