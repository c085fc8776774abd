/*
 * Builds one PNG and one JPEG in memory and routes them, with the failure and redirect cases, on a
 * TLS loopback server. Each picture is drawn as a gradient, encoded on first use and kept for the
 * life of the process, so hosts share the same bytes. The constructor sets up the routes, and
 * tests then reach them through the server's own address. The missing picture gets no route, so it
 * falls to the server's 404 for unknown paths.
 */
#include "support/net/picture_host.h"

#include <png.h>

#include <cstring>
#include <stdexcept>
#include <vector>

#include "platform/render/jpeg.h"
#include "platform/render/pixel_buffer.h"

namespace qftest {
namespace {

platform::PixelBuffer Gradient(int width, int height) {
  platform::PixelBuffer image(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      image.Set(x, y, {static_cast<float>(x) / width, static_cast<float>(y) / height, 0.5f, 1.0f});
    }
  }
  return image;
}

std::string EncodePng(const platform::PixelBuffer& image) {
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  // A null buffer makes libpng report only the size needed. The second call writes into a buffer
  // of that size and sets size to the bytes really used, hence the resize after it.
  if (!png_image_write_to_memory(&png, nullptr, &size, 0, image.rgba.data(), 0, nullptr)) {
    throw std::runtime_error("cannot size the test PNG");
  }
  std::string bytes(size, '\0');
  if (!png_image_write_to_memory(&png, bytes.data(), &size, 0, image.rgba.data(), 0, nullptr)) {
    throw std::runtime_error("cannot write the test PNG");
  }
  bytes.resize(size);
  return bytes;
}

}  // namespace

const std::string& PictureHost::PngBytes() {
  static const std::string bytes = EncodePng(Gradient(kPngWidth, kPngHeight));
  return bytes;
}

const std::string& PictureHost::JpegBytes() {
  static const std::string bytes = [] {
    std::string out;
    if (!platform::EncodeJpeg(Gradient(kJpegWidth, kJpegHeight), 80, out)) throw std::runtime_error("cannot write the test JPEG");
    return out;
  }();
  return bytes;
}

PictureHost::PictureHost() {
  using Reply = LoopbackServer::Reply;
  server.ExpectClientParameters(false);
  server.Replies(kPng, {Reply::Ok(PngBytes())});
  server.Replies(kJpeg, {Reply::Ok(JpegBytes())});
  server.Replies(kGarbage, {Reply::Ok("these bytes are no picture")});
  Reply same = Reply::Status(302);
  same.headers = {{"Location", kPng}};
  server.Replies(kSameHostRedirect, {same});
  Reply other = Reply::Status(302);
  other.headers = {{"Location", "https://localhost:" + std::to_string(server.Port()) + kPng}};
  server.Replies(kOtherHostRedirect, {other});
  // 1,048,577 bytes, one more than 1 MiB.
  server.Replies(kOversized, {Reply::Of(Reply::Kind::Huge, 1024 * 1024 + 1)});
  server.Replies(kSlow, {Reply::Of(Reply::Kind::Hang)});
}

}  // namespace qftest
