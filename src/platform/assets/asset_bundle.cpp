/*
 * Reads and writes a simple archive that holds many assets in one file. Loading takes the whole
 * file into memory and walks it entry by entry, and one malformed entry rejects the entire bundle.
 * Write refuses names that would break this parsing, and Find searches the loaded entries.
 */
#include "platform/assets/asset_bundle.h"

#include <charconv>
#include <fstream>
#include <iterator>

namespace platform {
namespace {

constexpr std::string_view kMagic = "QFBUNDLE 1\n";

}  // namespace

std::unique_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return nullptr;
  std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A file shorter than the header compares unequal, so it is rejected here too.
  if (data.compare(0, kMagic.size(), kMagic) != 0) return nullptr;
  auto bundle = std::make_unique<AssetBundle>();
  std::size_t at = kMagic.size();
  while (at < data.size()) {
    std::size_t lineEnd = data.find('\n', at);
    if (lineEnd == std::string::npos) return nullptr;
    std::string_view line(data.data() + at, lineEnd - at);
    std::size_t firstBlank = line.find(' ');
    // Only the first two blanks separate fields, so a path may contain blanks: "TextAsset 5 a
    // b.txt" has the path "a b.txt".
    std::size_t secondBlank = firstBlank == std::string_view::npos ? firstBlank : line.find(' ', firstBlank + 1);
    if (secondBlank == std::string_view::npos) return nullptr;
    std::size_t size = 0;
    std::string_view count = line.substr(firstBlank + 1, secondBlank - firstBlank - 1);
    auto [end, error] = std::from_chars(count.data(), count.data() + count.size(), size);
    // The number must fill the whole field; "5x" is refused.
    if (error != std::errc() || end != count.data() + count.size()) return nullptr;
    std::size_t body = lineEnd + 1;
    // The size comes from the file: check it against what is there before using it.
    if (size > data.size() - body || data.size() - body - size < 1 || data[body + size] != '\n') return nullptr;
    bundle->entries_.push_back({std::string(line.substr(0, firstBlank)), std::string(line.substr(secondBlank + 1)),
                                data.substr(body, size)});
    at = body + size + 1;
  }
  return bundle;
}

bool AssetBundle::Write(const std::filesystem::path& file, const std::vector<Entry>& entries) {
  // A type with a blank or a line break, or a path with a line break, would read back as another
  // entry: such a bundle cannot be written.
  for (const Entry& entry : entries) {
    if (entry.type.find_first_of(" \n") != std::string::npos || entry.path.find('\n') != std::string::npos) return false;
  }
  // Opened only after the checks, so a refused bundle leaves an existing file untouched. Binary
  // mode keeps the byte counts exact.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out << kMagic;
  for (const Entry& entry : entries) {
    out << entry.type << ' ' << entry.bytes.size() << ' ' << entry.path << '\n' << entry.bytes << '\n';
  }
  // Flushing brings out write errors still hidden by buffering.
  return static_cast<bool>(out.flush());
}

// The first match wins among duplicates, and the pointer is valid only while the bundle lives.
const AssetBundle::Entry* AssetBundle::Find(std::string_view path, std::string_view type) const {
  for (const Entry& entry : entries_) {
    if (entry.path == path && entry.type == type) return &entry;
  }
  return nullptr;
}

}  // namespace platform
