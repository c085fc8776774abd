// An icon set from any text: it reads into a set whose icons are all of their tables' sizes and
// pictured at them, or it is refused as damage; nothing else.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/util/exceptions.h"
#include "fuzz/fuzz_support.h"
#include "orlun_view/icons/icon_set_asset.h"
#include "platform/render/texture.h"

namespace {

using Quenfold::IconSets::IconSet;

// A picture for a path ending in a number, that many pixels square (so a path may name a picture
// of the wrong size); none for any other path.
IconSet::Image Picture(const std::string& path) {
  std::size_t digits = path.size();
  while (digits > 0 && std::isdigit(static_cast<unsigned char>(path[digits - 1])) != 0) --digits;
  if (digits == path.size() || path.size() - digits > 4) return nullptr;
  const int size = std::stoi(path.substr(digits));
  if (size == 0) return nullptr;
  return platform::Texture::CreatePainted(size, size, [](platform::PixelBuffer&) {});
}

bool Pictured(const std::vector<IconSet::Icon>& icons, const std::array<std::pair<const char*, int>, 6>& table) {
  for (const IconSet::Icon& icon : icons) {
    bool inTable = false;
    for (const auto& [bucket, size] : table) inTable |= size == icon.size;
    if (!inTable || !icon.icon || icon.icon->Width() != icon.size || icon.icon->Height() != icon.size) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  QuenfoldFuzz::Run run;
  try {
    const IconSet set = Quenfold::IconSets::IconSetAsset::Read(QuenfoldFuzz::Text(data, size), Picture);
    QuenfoldFuzz::Check(Pictured(set.androidIcons, IconSet::androidIconSizeToName), "launcher icons as their table");
    QuenfoldFuzz::Check(Pictured(set.androidNotificationIcons, IconSet::androidNotificationIconSizeToName),
                        "notification icons as their table");
  } catch (const Quenfold::FormatException& damage) {
    QuenfoldFuzz::Check(std::string(damage.what()).rfind("Icon set: ", 0) == 0, "damage is named");
  }
  return 0;
}
