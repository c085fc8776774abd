#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/modules/split_test_resource.h"
#include "core/util/exceptions.h"
#include "core/util/json.h"

namespace Quenfold {

// One test (or configuration) of a payload. A version of -1 marks a test the player is not in.
struct SplitTest {
  std::string slug;
  int version = 0;
  std::vector<std::string> references;
  std::vector<SplitTestResource> resources;
};

// A payload the constructor refuses: "data" that is no array, or more than 100 entries.
class SplitTestPayloadException : public Exception {
 public:
  using Exception::Exception;
};

// One payload of remote values (the remote configuration or the split tests): every overridable
// value by resource name in the payload's order, and the tests they came with.
class SplitTestServerData {
 public:
  static constexpr std::size_t kMaxTests = 100;
  static constexpr const char* kMalformed = "LDB JSON for request is malformed.";
  static constexpr const char* kTooManyTests = "User is in more then 100 active tests, client will crash?";
  static constexpr const char* kNullName = "Called GetValueFor with null string. Bad developer detected";

  // An empty payload, as parsed from "{}".
  SplitTestServerData();
  // Parses the payload; throws SplitTestPayloadException when it is malformed. Entries missing a
  // key are logged and skipped; a resource named by two tests is dropped.
  explicit SplitTestServerData(Json serverResponse);
  SplitTestServerData(const SplitTestServerData&) = delete;
  SplitTestServerData& operator=(const SplitTestServerData&) = delete;

  // The resource of that name. An unknown name first gets a new resource holding the default,
  // marked as default, so the first default asked for stays with this object. A null name logs
  // an error and answers nullptr.
  SplitTestResource* GetValueFor(const char* resourceName, const char* defaultValue = "");
  SplitTestResource* GetValueFor(const std::string& resourceName, std::string_view defaultValue = {});
  // Whether the payload holds a resource of that name (adds nothing).
  bool HasResource(const std::string& resourceName) const;
  // A copy of the names, in the payload's order.
  std::vector<std::string> GetAllResourceNames() const;
  // Stores a value received from the server (not a default), replacing one of the same name.
  void SetValue(const std::string& resourceName, std::string_view value);

  // The first test in payload order whose version is not -1; else the last test; else an empty one.
  SplitTest GetFirstOpenedSplitTest() const;
  // Values of `a` win. Both absent: a new empty object; one absent: the other one itself; both:
  // a new object parsed again from a's response, completed with what only b holds.
  static std::shared_ptr<SplitTestServerData> Merge(const std::shared_ptr<SplitTestServerData>& a,
                                                    const std::shared_ptr<SplitTestServerData>& b);

  const std::vector<std::string>& allReferences() const { return allReferences_; }
  const Json& rawServerResponse() const { return rawServerResponse_; }
  const std::vector<SplitTest>& allTests() const { return allTests_; }
  // Whole seconds of real time since the application started, when the object was made.
  int secondsTimeWhenFecthed = 0;

 private:
  void Parse();
  SplitTestResource* Find(const std::string& resourceName);
  SplitTestResource* Add(SplitTestResource resource);
  void Remove(const std::string& resourceName);
  void AddReference(const std::string& reference);
  void PutTest(SplitTest test);

  Json rawServerResponse_;
  std::vector<std::unique_ptr<SplitTestResource>> resources_;
  std::unordered_map<std::string, SplitTestResource*> index_;
  std::vector<SplitTest> allTests_;
  std::vector<std::string> allReferences_;
};

}  // namespace Quenfold
