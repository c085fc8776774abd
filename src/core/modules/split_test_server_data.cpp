/*
 * Parses a JSON payload into two views of the same values: a flat list of resources indexed by
 * name, and the tests that carried them. Control runs from the constructor through Parse, which
 * adds resources as it meets them and stores each test once its resources are read. Later lookups
 * go through the index and may add defaults or server values to the flat list without touching the
 * tests. The index holds plain pointers to the list's resources, so both must change together.
 */
#include "core/modules/split_test_server_data.h"

#include <algorithm>
#include <utility>

#include "core/util/debug_log.h"
#include "core/util/logger.h"
#include "platform/scene/engine.h"
#include "platform/system/application.h"

namespace Quenfold {

namespace {

// Gives 0 when there is no current engine; otherwise the fraction is cut off, so 12.9 gives 12.
int SecondsSinceStart() {
  platform::Engine* engine = platform::Engine::CurrentOrNull();
  return engine != nullptr ? static_cast<int>(engine->GetTime().RealtimeSinceStartupPrecise()) : 0;
}

// The entry's text field; a field of another kind makes the whole payload malformed.
std::string TextOf(const Json& entry, const char* key, const Json& response) {
  const Json& field = entry.at(key);
  if (!field.is_string()) throw SplitTestPayloadException(std::string(SplitTestServerData::kMalformed) + response.dump());
  return field.get<std::string>();
}

}  // namespace

SplitTestServerData::SplitTestServerData() : SplitTestServerData(Json::object()) {}

SplitTestServerData::SplitTestServerData(Json serverResponse)
    : secondsTimeWhenFecthed(SecondsSinceStart()), rawServerResponse_(std::move(serverResponse)) {
  index_.reserve(20);
  Parse();
}

void SplitTestServerData::Parse() {
  const Json& response = rawServerResponse_;
  static const Json kNoEntries = Json::array();
  const Json* entries = &kNoEntries;
  // A missing "data" leaves the empty array in place and counts as a valid empty payload, whereas
  // "data": null is present but no array and is refused below.
  if (response.is_object()) {
    auto found = response.find("data");
    if (found != response.end()) entries = &*found;
  } else {
    throw SplitTestPayloadException(std::string(kMalformed) + response.dump());
  }
  if (!entries->is_array()) throw SplitTestPayloadException(std::string(kMalformed) + response.dump());
  if (entries->size() > kMaxTests) throw SplitTestPayloadException(kTooManyTests);

  for (const Json& entry : *entries) {
    if (!entry.is_object()) throw SplitTestPayloadException(std::string(kMalformed) + response.dump());
    bool complete = true;
    // Goes through all four keys so that each missing one is logged. A missing key costs just this
    // entry, while a value of the wrong type below throws and ends the parse.
    for (const char* key : {"slug", "ver", "refs", "res"}) {
      if (!entry.contains(key)) {
        Logger::Error(std::string("LDB Cannot find field ") + key + " in " + entry.dump());
        complete = false;
      }
    }
    if (!complete) continue;
    const Json& version = entry.at("ver");
    const Json& refs = entry.at("refs");
    const Json& res = entry.at("res");
    if (!version.is_number_integer() || !refs.is_array() || !res.is_array()) {
      throw SplitTestPayloadException(std::string(kMalformed) + response.dump());
    }
    SplitTest test;
    test.slug = TextOf(entry, "slug", response);
    // Read as 64 bits and clamped, so 3000000000 becomes 2147483647 instead of wrapping to a
    // negative number.
    test.version = static_cast<int>(std::clamp<std::int64_t>(version.get<std::int64_t>(), INT32_MIN, INT32_MAX));
    for (const Json& reference : refs) {
      if (!reference.is_string()) throw SplitTestPayloadException(std::string(kMalformed) + response.dump());
      test.references.push_back(reference.get<std::string>());
      AddReference(test.references.back());
    }
    for (const Json& item : res) {
      if (!item.is_object() || !item.contains("n") || !item.contains("v")) {
        throw SplitTestPayloadException(std::string(kMalformed) + response.dump());
      }
      SplitTestResource resource(TextOf(item, "n", response), TextOf(item, "v", response), false);
      if (index_.contains(resource.Name())) {
        // Two tests fighting over one value: neither wins.
        Logger::Error("SplitTest - Resource " + resource.Name() + " is in more then 1 test at a time!! Ignoring it.");
        Remove(resource.Name());
        continue;
      }
      // Add takes a copy, which must happen before the move below. The list and the test thus hold
      // separate objects, and a later SetValue does not reach the test's one.
      Add(resource);
      test.resources.push_back(std::move(resource));
    }
    if (platform::Application::IsDebugBuild()) {
      DebugLog::Write("SplitData", {"Received abtest " + test.slug + " v " + std::to_string(test.version)});
    }
    PutTest(std::move(test));
  }
}

SplitTestResource* SplitTestServerData::Find(const std::string& resourceName) {
  auto found = index_.find(resourceName);
  return found == index_.end() ? nullptr : found->second;
}

// Callers check that the name is not in the index yet; otherwise the list would hold two of that
// name. Each resource has its own heap block, so the pointers in the index and those given out
// stay valid as the vector grows.
SplitTestResource* SplitTestServerData::Add(SplitTestResource resource) {
  resources_.push_back(std::make_unique<SplitTestResource>(std::move(resource)));
  SplitTestResource* added = resources_.back().get();
  index_[added->Name()] = added;
  return added;
}

// The name must not be a reference into the resource being erased, since it is still compared
// while elements are destroyed.
void SplitTestServerData::Remove(const std::string& resourceName) {
  index_.erase(resourceName);
  std::erase_if(resources_, [&](const auto& resource) { return resource->Name() == resourceName; });
}

void SplitTestServerData::AddReference(const std::string& reference) {
  if (std::find(allReferences_.begin(), allReferences_.end(), reference) == allReferences_.end()) {
    allReferences_.push_back(reference);
  }
}

// A repeated slug takes the earlier test's position: A, B, A leaves the second A, then B.
void SplitTestServerData::PutTest(SplitTest test) {
  for (SplitTest& held : allTests_) {
    if (held.slug == test.slug) {
      held = std::move(test);
      return;
    }
  }
  allTests_.push_back(std::move(test));
}

bool SplitTestServerData::HasResource(const std::string& resourceName) const { return index_.contains(resourceName); }

SplitTestResource* SplitTestServerData::GetValueFor(const char* resourceName, const char* defaultValue) {
  if (resourceName == nullptr) {
    Logger::Error(kNullName);
    return nullptr;
  }
  return GetValueFor(std::string(resourceName), defaultValue ? std::string_view(defaultValue) : std::string_view());
}

// The first default sticks: asking for an unknown name with "3" and later with "5" gives "3" both
// times. From then on HasResource and GetAllResourceNames report the name too.
SplitTestResource* SplitTestServerData::GetValueFor(const std::string& resourceName, std::string_view defaultValue) {
  try {
    if (SplitTestResource* found = Find(resourceName)) return found;
    return Add(SplitTestResource(resourceName, defaultValue, true));
  } catch (const std::exception& error) {
    Logger::Exception(error);
    return nullptr;
  }
}

std::vector<std::string> SplitTestServerData::GetAllResourceNames() const {
  std::vector<std::string> names;
  names.reserve(resources_.size());
  for (const auto& resource : resources_) names.push_back(resource->Name());
  return names;
}

void SplitTestServerData::SetValue(const std::string& resourceName, std::string_view value) {
  // Assigned in place, so pointers given out earlier by GetValueFor see the new value.
  if (SplitTestResource* found = Find(resourceName)) {
    *found = SplitTestResource(resourceName, value, false);
    return;
  }
  Add(SplitTestResource(resourceName, value, false));
}

SplitTest SplitTestServerData::GetFirstOpenedSplitTest() const {
  for (const SplitTest& test : allTests_) {
    if (test.version != -1) return test;
  }
  return allTests_.empty() ? SplitTest{} : allTests_.back();
}

std::shared_ptr<SplitTestServerData> SplitTestServerData::Merge(const std::shared_ptr<SplitTestServerData>& a,
                                                                const std::shared_ptr<SplitTestServerData>& b) {
  if (!a && !b) return std::make_shared<SplitTestServerData>();
  if (!b) return a;
  if (!a) return b;
  // Parsing again gives a fresh object and leaves a and b unchanged; defaults or values added to a
  // after its own parse are not carried over.
  auto merged = std::make_shared<SplitTestServerData>(a->rawServerResponse_);
  for (const auto& resource : b->resources_) {
    if (!merged->HasResource(resource->Name())) merged->Add(*resource);
  }
  for (const SplitTest& test : b->allTests_) {
    const bool held = std::any_of(merged->allTests_.begin(), merged->allTests_.end(),
                                  [&](const SplitTest& mine) { return mine.slug == test.slug; });
    if (!held) merged->allTests_.push_back(test);
  }
  for (const std::string& reference : b->allReferences_) merged->AddReference(reference);
  return merged;
}

}  // namespace Quenfold
