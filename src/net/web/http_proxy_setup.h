#pragma once

#include "core/util/string_dictionary.h"
#include "platform/scene/component.h"

namespace Quenfold {

// Points the HTTP client at the device's system proxy when one is configured, as soon as its
// scene object exists; otherwise the client goes without a proxy.
class HttpProxySetup : public platform::Component {
 public:
  static constexpr const char* kProxyHostProperty = "http.proxyHost";
  static constexpr const char* kProxyPortProperty = "http.proxyPort";

  // {"url": host, "port": port} from the system properties (empty texts when unset).
  static StringDictionary GetProxyData();

 protected:
  void Awake() override;
};

}  // namespace Quenfold
