/*
 * Moves pictures between PixelBuffer and PNG with libpng's simplified png_image interface. SavePng
 * writes a temporary file and renames it over the target as its last step. DecodePng reads the
 * header, checks the size and only then allocates and reads the pixels; LoadPng reads a whole file
 * into memory and leaves the rest, the empty case included, to DecodePng.
 */
#include "platform/render/png.h"

#include <png.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "platform/render/image_decode.h"
#include "platform/system/file_write.h"

namespace platform {
namespace {

void SetError(std::string* error, std::string text) {
  if (error != nullptr) *error = std::move(text);
}

}  // namespace

bool SavePng(const std::filesystem::path& path, const PixelBuffer& image, std::string* error) {
  // libpng is given only a pointer to the pixels, so their count must match the sides first: a 3
  // by 2 picture needs exactly 24 bytes.
  if (image.Empty() ||
      image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
    SetError(error, "empty or malformed image");
    return false;
  }
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = PNG_FORMAT_RGBA;
  // Write to a temporary first so a failed save never leaves half a file under the real name.
  // The temporary is this save's own (a new file, never a link or file found there): two saves
  // of one file at once each rename a whole picture.
  std::filesystem::path tmp;
  const int fd = FileWrite::CreateTemporary(path, &tmp);
  if (fd < 0) {
    SetError(error, std::string("cannot create a file beside it: ") + std::strerror(errno));
    return false;
  }
  // On success the stream owns fd and fclose closes it; on failure fd is still ours to close.
  std::FILE* file = ::fdopen(fd, "wb");
  if (file == nullptr) {
    // The text is taken before close and unlink, which may change errno.
    SetError(error, std::strerror(errno));
    ::close(fd);
    ::unlink(tmp.c_str());
    return false;
  }
  // The first 0 asks for no conversion to 8 bits, the second for tightly packed rows, as
  // PixelBuffer holds them.
  bool ok = png_image_write_to_stdio(&png, file, 0, image.rgba.data(), 0, nullptr) != 0;
  if (!ok) SetError(error, png.message);
  png_image_free(&png);
  // Buffered bytes may reach the disk only here, so a full disk can show up as a failed fclose.
  // The stream is closed even after a failed write, and the first error text is then kept.
  if (std::fclose(file) != 0 && ok) {
    ok = false;
    SetError(error, std::strerror(errno));
  }
  if (!ok) {
    ::unlink(tmp.c_str());
    return false;
  }
  std::error_code ec;
  std::filesystem::rename(tmp, path, ec);
  if (ec) {
    SetError(error, ec.message());
    ::unlink(tmp.c_str());
    return false;
  }
  return true;
}

std::optional<PixelBuffer> DecodePng(std::span<const std::uint8_t> bytes, std::string* error) {
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  if (bytes.empty() || png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()) == 0) {
    SetError(error, bytes.empty() ? "no data" : png.message);
    png_image_free(&png);
    return std::nullopt;
  }
  // Refuse absurd sizes from outside data before allocating for them.
  constexpr auto kMaxSide = static_cast<png_uint_32>(kMaxDecodedSide);
  if (png.width == 0 || png.height == 0 || png.width > kMaxSide || png.height > kMaxSide) {
    SetError(error, "image size out of range");
    png_image_free(&png);
    return std::nullopt;
  }
  // Whatever layout the file has, libpng converts it to four 8-bit channels, which is the size
  // PixelBuffer allocates.
  png.format = PNG_FORMAT_RGBA;
  PixelBuffer out(static_cast<int>(png.width), static_cast<int>(png.height));
  if (png_image_finish_read(&png, nullptr, out.rgba.data(), 0, nullptr) == 0) {
    SetError(error, png.message);
    png_image_free(&png);
    return std::nullopt;
  }
  return out;
}

std::optional<PixelBuffer> LoadPng(const std::filesystem::path& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    SetError(error, "cannot open " + path.string());
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
  return DecodePng(bytes, error);
}

}  // namespace platform
