#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace platform {

// Remote files fetched once and kept under the persistent data path. A file is only ever put in
// place whole: a download that fails, is cut short or does not match what was expected leaves
// nothing in the cache, and a cached file that no longer matches is fetched again.
class DownloadCache {
 public:
  static constexpr const char* kFolderName = "download_cache";

  // What the file must be; an unset size or an empty hash is not checked.
  struct Expected {
    std::optional<std::uint64_t> size;
    std::string sha256Hex;  // lower-case hex
  };
  struct Result {
    bool ok = false;
    bool fromCache = false;
    std::filesystem::path path;
    std::string error;
  };
  using Callback = std::function<void(const Result&)>;
  // How far a fetch may go; zeros take the HTTP client's own limits.
  struct Limits {
    std::size_t maxBytes = 0;
    // Milliseconds for the whole fetch, redirects included.
    long timeoutMs = 0;
    // Redirects followed, each only to the same scheme, host and port; any other is refused.
    int sameHostRedirects = 0;
  };

  static DownloadCache& Instance();

  // The cached file of a URL, fetched first when it is missing or does not match. The callback
  // runs on the main thread; from the cache it runs at once.
  void Fetch(const std::string& url, const Expected& expected, Callback onDone);
  // The same within those limits; a cached file larger than maxBytes is fetched again.
  void Fetch(const std::string& url, const Expected& expected, const Limits& limits, Callback onDone);
  bool IsCached(const std::string& url, const Expected& expected) const;
  std::filesystem::path PathFor(const std::string& url) const;
  std::filesystem::path Folder() const;
  // Deletes every entry of the cache.
  void DeleteAll();

  static std::string Sha256Hex(const std::string& bytes);
};

}  // namespace platform
