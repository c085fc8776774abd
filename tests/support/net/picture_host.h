#pragma once

#include <string>

#include "support/net/loopback_server.h"

namespace qftest {

// A loopback picture host over TLS: a PNG, a JPEG, bytes that are no picture, a missing picture,
// redirects to this host and to another, a body past the avatar's byte limit and a reply that
// never comes. Query parameters ("?width=…&height=…") are ignored.
class PictureHost {
 public:
  static constexpr const char* kPng = "/user.png";
  static constexpr const char* kJpeg = "/user.jpg";
  static constexpr const char* kGarbage = "/garbage.png";
  static constexpr const char* kMissing = "/missing.png";
  static constexpr const char* kSameHostRedirect = "/moved.png";
  static constexpr const char* kOtherHostRedirect = "/elsewhere.png";
  static constexpr const char* kOversized = "/huge.png";
  static constexpr const char* kSlow = "/slow.png";

  // The pictures the host serves: 24 by 20 and 16 by 12 pixels.
  static const std::string& PngBytes();
  static const std::string& JpegBytes();
  static constexpr int kPngWidth = 24, kPngHeight = 20, kJpegWidth = 16, kJpegHeight = 12;

  PictureHost();

  std::string Url(const std::string& path) const { return server.BaseUrl() + path; }

  LoopbackServer server{LoopbackServer::Tls::On};
};

}  // namespace qftest
