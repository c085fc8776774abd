#pragma once

#include <memory>
#include <string>

#include "account/dxl/dxl_web_request_provider.h"
#include "account/idxl_provider.h"
#include "core/base/qf_model.h"

namespace Quenfold {

class DXLQFModule;

// Turns a document manager's delta into one request to the service's user endpoint, counts
// failures in a row and hands the reply back. It does not retry by itself: the manager decides.
class DXLProvider : public QFModel, public IDXLProvider {
 public:
  static constexpr const char* kSdkClient = "1.0";

  DXLProvider();
  DXLProvider(const DXLProvider&) = delete;
  DXLProvider& operator=(const DXLProvider&) = delete;

  void UpdateDocumentToServer(int dxlVersion, const std::string& gameId, Json& updateProjectParams,
                              const StringDictionary& queryParams, OnSuccess onSuccess, OnFailed onFailed,
                              bool useThreads, std::function<void()> updateFailedBeforeRequest) override;
  bool DidNotExceedMaxRetries() const override { return currentFailedRetries < syncFailMaxRetries; }

  // ConfigUrls' API base + "/dxl3/v" + version + "/User".
  static std::string GetApiUrl(int version);

  int syncFailMaxRetries = 5;
  int currentFailedRetries = 0;
  int requestTimeOutDuration = 30'000;  // milliseconds
  DXLWebRequestProvider dxlRequestProvider;
  DXLQFModule* module = nullptr;

 private:
  // Answers that arrive after the provider is gone are dropped.
  std::shared_ptr<DXLProvider*> self_ = std::make_shared<DXLProvider*>(this);
};

}  // namespace Quenfold
