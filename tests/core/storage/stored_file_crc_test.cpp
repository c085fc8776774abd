// The checksum every sealed document and journal line carries: whatever path computes it, it is
// the CRC-32 zlib writes, so files written before read back as whole.
#include "core/storage/stored_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <string_view>

namespace Quenfold {
namespace {

// The CRC-32 bit by bit, as its definition reads.
std::uint32_t BitwiseCrc32(std::string_view bytes) {
  std::uint32_t crc = 0xffffffffu;
  for (const char c : bytes) {
    crc ^= static_cast<unsigned char>(c);
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

TEST(StoredFileCrcTest, KnownTextsGiveTheirPublishedChecksums) {
  struct Case {
    std::string_view text;
    std::uint32_t crc;
  };
  const Case cases[] = {
      {"", 0x00000000u},
      {"123456789", 0xcbf43926u},
      {"The quick brown fox jumps over the lazy dog", 0x414fa339u},
  };
  for (const Case& c : cases) EXPECT_EQ(StoredFile::Crc32(c.text), c.crc) << '"' << c.text << '"';
}

// Lengths around the 16- and 64-byte steps and every start within 16 bytes, where a wide path
// would hand the wrong tail or misread an unaligned block.
TEST(StoredFileCrcTest, EveryLengthAndStartMatchesTheBitwiseChecksum) {
  std::mt19937 random(20240611u);
  std::string buffer(5000 + 16, '\0');
  for (char& c : buffer) c = static_cast<char>(random());
  for (std::size_t start = 0; start < 16; ++start) {
    for (std::size_t size = 0; size <= 300; ++size) {
      const std::string_view bytes(buffer.data() + start, size);
      ASSERT_EQ(StoredFile::Crc32(bytes), BitwiseCrc32(bytes)) << "start " << start << " size " << size;
    }
    for (const std::size_t size : {1023u, 1024u, 1025u, 4096u + 63u, 5000u}) {
      const std::string_view bytes(buffer.data() + start, size);
      ASSERT_EQ(StoredFile::Crc32(bytes), BitwiseCrc32(bytes)) << "start " << start << " size " << size;
    }
  }
  // Long runs of one byte, as a padded document holds.
  for (const char fill : {'\0', '\xff', ' '}) {
    const std::string same(777, fill);
    EXPECT_EQ(StoredFile::Crc32(same), BitwiseCrc32(same)) << static_cast<int>(fill);
  }
}

}  // namespace
}  // namespace Quenfold
