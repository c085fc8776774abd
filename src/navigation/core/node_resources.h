#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/modules/feature_skin_element_slugs.h"

namespace Quenfold {

enum class ResourceType : std::int32_t { Required = 0, Optional = 1, Pooled = 2 };

const char* ResourceTypeName(ResourceType type);

// One asset the splash screen preloads, and how many pooled copies it warms up. Entries are
// equal when their addresses are, whatever their type or counts.
struct ResourceOptions {
  ResourceOptions() = default;
  ResourceOptions(FeatureSkinElementSlugs address, ResourceType resourceType, int warmupCount = 1,
                  bool waitAtEnd = true)
      : path(std::move(address)), type(resourceType), poolWarmupCount(warmupCount), waitOneFrameAtEnd(waitAtEnd) {}

  friend bool operator==(const ResourceOptions& a, const ResourceOptions& b) { return a.path == b.path; }
  std::size_t Hash() const { return path.Hash(); }
  // "[ResourceOptions: path=<slugs>, type=Pooled, count=3]".
  std::string ToString() const;

  FeatureSkinElementSlugs path;
  ResourceType type = ResourceType::Required;
  int poolWarmupCount = 1;
  bool waitOneFrameAtEnd = true;
};

// What one node, or all of them, want preloaded: entries without two of one address.
class NodeResources {
 public:
  NodeResources() = default;
  // The list as it is, duplicates included.
  explicit NodeResources(std::vector<ResourceOptions> list) : resources(std::move(list)) {}

  int Count() const { return static_cast<int>(resources.size()); }
  std::vector<ResourceOptions> GetResources() const { return resources; }
  void AddResource(FeatureSkinElementSlugs path, ResourceType type, int poolWarmupCount);
  // Nothing when an entry of that address is there.
  void AddResource(const ResourceOptions& options);
  // Each entry of other, in its order, that is not there yet; none changes nothing.
  void Append(const NodeResources* other);

 private:
  std::vector<ResourceOptions> resources;
};

}  // namespace Quenfold
