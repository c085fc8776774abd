/*
 * Copies the proxy host and port from the Java system properties into the shared HTTP client's
 * settings on Awake.
 */
#include "net/web/http_proxy_setup.h"

#include <fmt/format.h>

#include "core/util/logger.h"
#include "platform/net/http_client.h"
#include "platform/net/java_system_properties.h"

namespace Quenfold {

StringDictionary HttpProxySetup::GetProxyData() {
  return {{"url", platform::JavaSystemProperties::GetProperty(kProxyHostProperty)},
          {"port", platform::JavaSystemProperties::GetProperty(kProxyPortProperty)}};
}

void HttpProxySetup::Awake() {
  platform::HttpClient& client = platform::HttpClient::Instance();
  const StringDictionary proxy = GetProxyData();
  // The dereference relies on GetProxyData putting both keys in, even when a property is empty.
  const std::string host = *proxy.Find("url");
  const std::string port = *proxy.Find("port");
  platform::HttpClient::Settings settings = client.GetSettings();
  if (!host.empty() && !port.empty()) {
    settings.proxy = fmt::format("http://{0}:{1}", host, port);
    Logger::Info("Setting proxy to " + settings.proxy);
  } else {
    // With either half absent, a proxy set earlier is removed; the other settings are kept.
    settings.proxy.clear();
  }
  client.SetSettings(std::move(settings));
}

}  // namespace Quenfold
