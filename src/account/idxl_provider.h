#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/util/json.h"
#include "core/util/string_dictionary.h"

namespace Quenfold {

// What the document managers hand their pending delta to.
class IDXLProvider {
 public:
  using OnSuccess = std::function<void(const Json& reply, bool expectingNewIdentity)>;
  // The reply when the failure carried JSON, and the delta that was sent.
  using OnFailed =
      std::function<void(const std::optional<Json>& reply, const Json& projectParamsCopy, bool expectingNewIdentity)>;

  virtual ~IDXLProvider() = default;

  // Sends the delta and replaces it with a new empty object; exactly one of onSuccess and
  // onFailed follows, or updateFailedBeforeRequest at once when the request could not be built.
  virtual void UpdateDocumentToServer(int dxlVersion, const std::string& gameId, Json& updateProjectParams,
                                      const StringDictionary& queryParams, OnSuccess onSuccess, OnFailed onFailed,
                                      bool useThreads, std::function<void()> updateFailedBeforeRequest) = 0;
  virtual bool DidNotExceedMaxRetries() const = 0;
};

}  // namespace Quenfold
