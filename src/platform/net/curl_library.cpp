/*
 * Opens libcurl at run time and looks up each function by name into one table of pointers, which
 * Curl() builds on its first call and then hands out by reference.
 */
#include "platform/net/curl_library.h"

#include <dlfcn.h>

#include <stdexcept>
#include <string>

namespace platform {
namespace {

void* OpenCurl() {
  void* handle = ::dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    // dlerror may return null, and a std::string must not be built from that.
    const char* why = ::dlerror();
    throw std::runtime_error(std::string("Cannot open libcurl: ") + (why != nullptr ? why : "unknown reason"));
  }
  return handle;
}

template <class Function>
void BindCurlFunction(void* handle, Function& function, const char* name) {
  function = reinterpret_cast<Function>(::dlsym(handle, name));
  if (function == nullptr) throw std::runtime_error(std::string("libcurl has no ") + name);
}

CurlLibrary LoadCurl() {
  void* handle = OpenCurl();
  CurlLibrary curl{};
// The member name gives both the field and the symbol: easy_init fills curl.easy_init from
// "curl_easy_init".
#define QF_BIND_CURL(member) BindCurlFunction(handle, curl.member, "curl_" #member)
  QF_BIND_CURL(global_init);
  QF_BIND_CURL(free);
  QF_BIND_CURL(easy_init);
  QF_BIND_CURL(easy_cleanup);
  QF_BIND_CURL(easy_setopt);
  QF_BIND_CURL(easy_getinfo);
  QF_BIND_CURL(easy_strerror);
  QF_BIND_CURL(easy_escape);
  QF_BIND_CURL(slist_append);
  QF_BIND_CURL(slist_free_all);
  QF_BIND_CURL(multi_init);
  QF_BIND_CURL(multi_cleanup);
  QF_BIND_CURL(multi_add_handle);
  QF_BIND_CURL(multi_remove_handle);
  QF_BIND_CURL(multi_setopt);
  QF_BIND_CURL(multi_perform);
  QF_BIND_CURL(multi_info_read);
  QF_BIND_CURL(multi_poll);
  QF_BIND_CURL(multi_wakeup);
  QF_BIND_CURL(url);
  QF_BIND_CURL(url_cleanup);
  QF_BIND_CURL(url_set);
  QF_BIND_CURL(url_get);
#undef QF_BIND_CURL
  // The library stays open for the life of the process, as a linked one would.
  return curl;
}

}  // namespace

const CurlLibrary& Curl() {
  // Concurrent first callers wait for one load; if it throws, the static stays unset and the next
  // call tries again.
  static const CurlLibrary curl = LoadCurl();
  return curl;
}

}  // namespace platform
