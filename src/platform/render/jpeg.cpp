#include "platform/render/jpeg.h"

// jpeglib.h needs FILE and size_t declared first.
#include <cstddef>
#include <cstdio>
#include <csetjmp>
#include <cstdlib>

#include <jpeglib.h>

#include "platform/render/image_decode.h"

namespace platform {
namespace {

// libjpeg reports a fatal error by calling error_exit, which must not return: it jumps back
// to the setjmp of the call that is running, with the library's text of the fault.
struct JumpingErrors {
  jpeg_error_mgr base;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

void ExitWithError(j_common_ptr info) {
  auto* errors = reinterpret_cast<JumpingErrors*>(info->err);
  (*info->err->format_message)(info, errors->message);
  std::longjmp(errors->jump, 1);
}

// Warnings (a picture cut short, say) are the library's to recover from; they are not logged.
void Quiet(j_common_ptr /*info*/) {}

void SetError(std::string* error, const char* text) {
  if (error != nullptr) *error = text;
}

// Kept free of objects with destructors, since a fault jumps out of its middle. Fills `out`,
// which the caller made, only after the header passed the size check.
bool DecodeInto(std::span<const std::uint8_t> bytes, PixelBuffer* out, JumpingErrors* errors, const char** why) {
  jpeg_decompress_struct info;
  info.err = jpeg_std_error(&errors->base);
  errors->base.error_exit = ExitWithError;
  errors->base.output_message = Quiet;
  errors->message[0] = '\0';
  if (setjmp(errors->jump)) {
    jpeg_destroy_decompress(&info);
    *why = errors->message;
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) {
    jpeg_destroy_decompress(&info);
    *why = "no JPEG header";
    return false;
  }
  if (info.image_width == 0 || info.image_height == 0 || info.image_width > static_cast<unsigned>(kMaxDecodedSide) ||
      info.image_height > static_cast<unsigned>(kMaxDecodedSide)) {
    jpeg_destroy_decompress(&info);
    *why = "image size out of range";
    return false;
  }
  info.out_color_space = JCS_EXT_RGBA;
  jpeg_start_decompress(&info);
  out->width = static_cast<int>(info.output_width);
  out->height = static_cast<int>(info.output_height);
  out->rgba.resize(static_cast<std::size_t>(out->width) * out->height * 4);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = out->rgba.data() + static_cast<std::size_t>(info.output_scanline) * out->width * 4;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

bool EncodeInto(const PixelBuffer& image, int quality, unsigned char** buffer, unsigned long* size,
                JumpingErrors* errors, const char** why) {
  jpeg_compress_struct info;
  info.err = jpeg_std_error(&errors->base);
  errors->base.error_exit = ExitWithError;
  errors->base.output_message = Quiet;
  if (setjmp(errors->jump)) {
    jpeg_destroy_compress(&info);
    *why = errors->message;
    return false;
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, buffer, size);
  info.image_width = static_cast<JDIMENSION>(image.width);
  info.image_height = static_cast<JDIMENSION>(image.height);
  info.input_components = 4;
  info.in_color_space = JCS_EXT_RGBA;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    auto* row = const_cast<JSAMPLE*>(image.rgba.data() + static_cast<std::size_t>(info.next_scanline) * image.width * 4);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return true;
}

}  // namespace

std::optional<PixelBuffer> DecodeJpeg(std::span<const std::uint8_t> bytes, std::string* error) {
  if (bytes.empty()) {
    SetError(error, "no data");
    return std::nullopt;
  }
  PixelBuffer out;
  JumpingErrors errors;
  const char* why = "";
  if (!DecodeInto(bytes, &out, &errors, &why)) {
    SetError(error, why[0] != '\0' ? why : "not a JPEG picture");
    return std::nullopt;
  }
  return out;
}

bool EncodeJpeg(const PixelBuffer& image, int quality, std::string& out, std::string* error) {
  if (image.Empty() || image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
    SetError(error, "empty or malformed image");
    return false;
  }
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  JumpingErrors errors;
  const char* why = "";
  const bool ok = EncodeInto(image, quality < 1 ? 1 : (quality > 100 ? 100 : quality), &buffer, &size, &errors, &why);
  if (ok) out.assign(reinterpret_cast<const char*>(buffer), size);
  else SetError(error, why);
  std::free(buffer);
  return ok;
}

}  // namespace platform
