/*
 * Records addresses in memory under a mutex and logs them, without launching anything.
 */
#include "platform/system/url_opener.h"

#include <mutex>

#include "platform/system/log_sink.h"

namespace platform {

namespace {

struct OpenedUrls {
  std::mutex mutex;
  std::vector<std::string> urls;
};

OpenedUrls& Urls() {
  static OpenedUrls opened;
  return opened;
}

}  // namespace

void UrlOpener::Open(const std::string& url) {
  // Logged before the lock is taken: log listeners run within this call, and one that asked for
  // Opened would otherwise wait on its own thread's lock.
  LogSink::Write(LogLevel::Info, "Opening the address " + url);
  OpenedUrls& opened = Urls();
  std::lock_guard lock(opened.mutex);
  opened.urls.push_back(url);
}

std::vector<std::string> UrlOpener::Opened() {
  OpenedUrls& opened = Urls();
  std::lock_guard lock(opened.mutex);
  return opened.urls;
}

void UrlOpener::ResetForTests() {
  OpenedUrls& opened = Urls();
  std::lock_guard lock(opened.mutex);
  opened.urls.clear();
}

}  // namespace platform
