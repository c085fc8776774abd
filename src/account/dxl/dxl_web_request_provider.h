#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/base/qf_model.h"
#include "core/util/json.h"
#include "core/util/string_dictionary.h"
#include "net/web/web_request.h"

namespace Quenfold {

// Sends one document request through WebRequest.
class DXLWebRequestProvider : public QFModel {
 public:
  static constexpr const char* kSendEventName = "DXLWebRequestSendDataToServer";
  using OnReply = std::function<void(const std::optional<Json>& reply)>;

  // Exactly one of the two follows, with the reply read as JSON (none when it is empty or not
  // JSON). A request that cannot even start reports onFailed with none.
  void SendDataToServer(const std::string& apiURL, StringDictionary& paramList, bool expectingNewIdentity,
                        OnReply onSuccess, OnReply onFailed, std::optional<WebRequest::Options> options);
};

}  // namespace Quenfold
