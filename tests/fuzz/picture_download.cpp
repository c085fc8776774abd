// A downloaded avatar picture of any bytes through the avatar's checks and decoders: a picture
// within the byte limit decodes to a texture within the engine's size limit, or to nothing.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "platform/render/image_decode.h"
#include "platform/render/texture.h"
#include "ui/avatars/avatar_picture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  QuenfoldFuzz::Run run;
  const std::string_view body = QuenfoldFuzz::Text(data, size);
  Quenfold::AvatarPicture::TextureRef texture = Quenfold::AvatarPicture::Decode(body);
  if (!texture) return 0;
  QuenfoldFuzz::Check(size <= Quenfold::AvatarPicture::GetLimits().maxBytes, "a body past the limit is refused");
  QuenfoldFuzz::Check(texture->Width() > 0 && texture->Height() > 0 && texture->Width() <= platform::kMaxDecodedSide &&
                          texture->Height() <= platform::kMaxDecodedSide,
                      "a decoded picture is within the size limit");
  const platform::PixelBuffer& pixels = texture->Pixels();
  QuenfoldFuzz::Check(pixels.rgba.size() == static_cast<std::size_t>(pixels.width) * pixels.height * 4,
                      "a decoded picture has all its pixels");
  return 0;
}
