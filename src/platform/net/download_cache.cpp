#include "platform/net/download_cache.h"

#include <openssl/evp.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include <cstdint>
#include <system_error>

#include <fmt/core.h>

#include "platform/net/curl_library.h"
#include "platform/net/http_client.h"
#include "platform/system/application.h"
#include "platform/system/bounded_read.h"
#include "platform/system/file_write.h"

namespace platform {
namespace {

// FNV-1a: a stable file name for a URL, the same in every run.
std::string NameFor(const std::string& url) {
  std::uint64_t hash = 1469598103934665603ull;
  for (unsigned char c : url) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  return fmt::format("{:016x}", hash);
}

bool Matches(const std::string& bytes, const DownloadCache::Expected& expected) {
  if (expected.size && bytes.size() != *expected.size) return false;
  return expected.sha256Hex.empty() || DownloadCache::Sha256Hex(bytes) == expected.sha256Hex;
}

// A cached file is read only up to what a fetch within these limits could have stored (the
// client's own cap when they set none): one of another size cannot match, and a larger one is
// not the cache's.
std::optional<std::string> ReadCached(const std::filesystem::path& file, const DownloadCache::Expected& expected,
                                      const DownloadCache::Limits& limits) {
  std::size_t maxBytes = limits.maxBytes != 0 ? limits.maxBytes : HttpClient::Instance().GetSettings().maxResponseBytes;
  if (expected.size) maxBytes = static_cast<std::size_t>(std::min<std::uint64_t>(*expected.size, maxBytes));
  return ReadBounded(file, maxBytes);
}

// Written next to its place and renamed over it, so a reader sees the old file or the new one;
// the temporary is a new file of its own, so a link planted in the cache is never written through.
bool WriteWhole(const std::filesystem::path& file, const std::string& bytes) {
  std::error_code ignored;
  std::filesystem::create_directories(file.parent_path(), ignored);
  return FileWrite::WriteDurably(file, bytes).empty();
}

bool IsRedirect(int status) { return status == 301 || status == 302 || status == 303 || status == 307 || status == 308; }

std::string HeaderValue(const HttpResponse& response, const std::string& name) {
  for (const auto& [key, value] : response.headers) {
    if (key.size() == name.size() && std::equal(key.begin(), key.end(), name.begin(), [](char a, char b) {
          return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        })) {
      return value;
    }
  }
  return {};
}

// The scheme, host and port of an address, lower-case, the port filled in from the scheme.
struct Origin {
  std::string scheme, host, port;
  bool operator==(const Origin&) const = default;
};

// `location` resolved against `base` (it may be relative) and the origin of the result; none
// when either does not parse.
std::optional<std::pair<std::string, Origin>> Resolve(const std::string& base, const std::string& location) {
  std::unique_ptr<CURLU, decltype(Curl().url_cleanup)> url(Curl().url(), Curl().url_cleanup);
  if (!url || Curl().url_set(url.get(), CURLUPART_URL, base.c_str(), 0) != CURLUE_OK) return std::nullopt;
  if (!location.empty() && Curl().url_set(url.get(), CURLUPART_URL, location.c_str(), 0) != CURLUE_OK) return std::nullopt;
  auto part = [&](CURLUPart which, unsigned flags) -> std::optional<std::string> {
    char* text = nullptr;
    if (Curl().url_get(url.get(), which, &text, flags) != CURLUE_OK || text == nullptr) return std::nullopt;
    std::string value(text);
    Curl().free(text);
    std::transform(value.begin(), value.end(), value.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return value;
  };
  char* whole = nullptr;
  if (Curl().url_get(url.get(), CURLUPART_URL, &whole, 0) != CURLUE_OK || whole == nullptr) return std::nullopt;
  std::string resolved(whole);
  Curl().free(whole);
  auto scheme = part(CURLUPART_SCHEME, 0);
  auto host = part(CURLUPART_HOST, 0);
  auto port = part(CURLUPART_PORT, CURLU_DEFAULT_PORT);
  if (!scheme || !host || !port) return std::nullopt;
  return std::make_pair(resolved, Origin{*scheme, *host, *port});
}

// One fetch across its redirects.
struct Chain {
  std::filesystem::path path;
  DownloadCache::Expected expected;
  DownloadCache::Limits limits;
  DownloadCache::Callback onDone;
  std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
  int redirectsLeft = 0;
};

void Send(const std::shared_ptr<Chain>& chain, const std::string& url) {
  HttpRequest request;
  request.method = HttpRequest::Method::Get;
  request.url = url;
  request.maxResponseBytes = chain->limits.maxBytes;
  if (chain->limits.timeoutMs > 0) {
    const auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                             chain->started).count();
    request.timeoutMs = std::max(1L, chain->limits.timeoutMs - static_cast<long>(spent));
  }
  HttpClient::Instance().Send(request, [chain, url](const HttpResponse& response) {
    DownloadCache::Result result;
    result.path = chain->path;
    if (response.Completed() && IsRedirect(response.statusCode) && chain->redirectsLeft > 0) {
      const auto from = Resolve(url, {});
      const auto to = Resolve(url, HeaderValue(response, "Location"));
      if (from && to && from->second == to->second) {
        --chain->redirectsLeft;
        Send(chain, to->first);
        return;
      }
      result.error = "redirect to another host refused";
    } else if (!response.Completed()) {
      result.error = response.error;
    } else if (response.statusCode < 200 || response.statusCode > 299) {
      result.error = "HTTP " + std::to_string(response.statusCode);
    } else if (!Matches(response.body, chain->expected)) {
      result.error = "downloaded file does not match its expected size or hash";
    } else if (!WriteWhole(chain->path, response.body)) {
      result.error = "could not write " + chain->path.string();
    } else {
      result.ok = true;
    }
    if (chain->onDone) chain->onDone(result);
  });
}

}  // namespace

DownloadCache& DownloadCache::Instance() {
  static DownloadCache cache;
  return cache;
}

std::filesystem::path DownloadCache::Folder() const { return Application::PersistentDataPath() / kFolderName; }

std::filesystem::path DownloadCache::PathFor(const std::string& url) const { return Folder() / NameFor(url); }

bool DownloadCache::IsCached(const std::string& url, const Expected& expected) const {
  auto bytes = ReadCached(PathFor(url), expected, Limits{});
  return bytes && Matches(*bytes, expected);
}

void DownloadCache::Fetch(const std::string& url, const Expected& expected, Callback onDone) {
  Fetch(url, expected, Limits{}, std::move(onDone));
}

void DownloadCache::Fetch(const std::string& url, const Expected& expected, const Limits& limits, Callback onDone) {
  const std::filesystem::path path = PathFor(url);
  if (auto bytes = ReadCached(path, expected, limits); bytes && Matches(*bytes, expected)) {
    if (onDone) onDone({true, true, path, {}});
    return;
  }
  std::error_code ignored;
  std::filesystem::remove(path, ignored);  // a stale or damaged copy is never served
  auto chain = std::make_shared<Chain>();
  chain->path = path;
  chain->expected = expected;
  chain->limits = limits;
  chain->onDone = std::move(onDone);
  chain->redirectsLeft = limits.sameHostRedirects;
  Send(chain, url);
}

void DownloadCache::DeleteAll() {
  std::error_code ignored;
  std::filesystem::remove_all(Folder(), ignored);
}

std::string DownloadCache::Sha256Hex(const std::string& bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
  std::string hex;
  for (unsigned int i = 0; i < length; ++i) hex += fmt::format("{:02x}", digest[i]);
  return hex;
}

}  // namespace platform
