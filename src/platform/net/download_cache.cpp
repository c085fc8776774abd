#include "platform/net/download_cache.h"

#include <openssl/evp.h>

#include <fstream>
#include <iterator>
#include <system_error>

#include <fmt/core.h>

#include "platform/net/http_client.h"
#include "platform/system/application.h"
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

std::optional<std::string> ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Written next to its place and renamed over it, so a reader sees the old file or the new one;
// the temporary is a new file of its own, so a link planted in the cache is never written through.
bool WriteWhole(const std::filesystem::path& file, const std::string& bytes) {
  std::error_code ignored;
  std::filesystem::create_directories(file.parent_path(), ignored);
  return FileWrite::WriteDurably(file, bytes).empty();
}

}  // namespace

DownloadCache& DownloadCache::Instance() {
  static DownloadCache cache;
  return cache;
}

std::filesystem::path DownloadCache::Folder() const { return Application::PersistentDataPath() / kFolderName; }

std::filesystem::path DownloadCache::PathFor(const std::string& url) const { return Folder() / NameFor(url); }

bool DownloadCache::IsCached(const std::string& url, const Expected& expected) const {
  auto bytes = ReadAll(PathFor(url));
  return bytes && Matches(*bytes, expected);
}

void DownloadCache::Fetch(const std::string& url, const Expected& expected, Callback onDone) {
  const std::filesystem::path path = PathFor(url);
  if (IsCached(url, expected)) {
    if (onDone) onDone({true, true, path, {}});
    return;
  }
  std::error_code ignored;
  std::filesystem::remove(path, ignored);  // a stale or damaged copy is never served
  HttpRequest request;
  request.method = HttpRequest::Method::Get;
  request.url = url;
  HttpClient::Instance().Send(request, [path, expected, onDone = std::move(onDone)](const HttpResponse& response) {
    Result result;
    result.path = path;
    if (!response.Completed()) {
      result.error = response.error;
    } else if (response.statusCode < 200 || response.statusCode > 299) {
      result.error = "HTTP " + std::to_string(response.statusCode);
    } else if (!Matches(response.body, expected)) {
      result.error = "downloaded file does not match its expected size or hash";
    } else if (!WriteWhole(path, response.body)) {
      result.error = "could not write " + path.string();
    } else {
      result.ok = true;
    }
    if (onDone) onDone(result);
  });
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
