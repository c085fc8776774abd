#include "core/storage/stored_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <system_error>
#include <vector>

#include "platform/frame/clock.h"
#include "platform/system/unique_fd.h"

namespace Quenfold::StoredFile {
namespace fs = std::filesystem;
namespace {

std::string Hex(std::uint32_t value) {
  std::string digits(8, '0');
  for (int i = 7; i >= 0; --i, value >>= 4) digits[static_cast<std::size_t>(i)] = "0123456789abcdef"[value & 0xF];
  return digits;
}

[[noreturn]] void ThrowErrno(const std::string& what, const fs::path& path) {
  throw std::system_error(errno, std::generic_category(), what + " " + path.string());
}

[[noreturn]] void TooLarge(const fs::path& path, std::size_t maxBytes) {
  throw DamagedFileError(path.string() + " is larger than the " + std::to_string(maxBytes) +
                         " bytes its store ever writes");
}

// "20240611T101500Z": sorts in time order as text and is a plain file name everywhere.
std::string UtcStamp(std::int64_t unixSeconds) {
  std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm utc{};
  gmtime_r(&t, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

#if defined(__x86_64__)
// a * k (high halves) ^ a * k (low halves) ^ next: one block folded 128 bits on.
__attribute__((target("pclmul,sse4.1"))) inline __m128i Fold(__m128i a, __m128i k, __m128i next) {
  return _mm_xor_si128(_mm_xor_si128(_mm_clmulepi64_si128(a, k, 0x11), _mm_clmulepi64_si128(a, k, 0x00)), next);
}

// The CRC of whole 16-byte blocks (at least four), 64 bytes at a time by carry-less multiplies
// with the bit-reflected constants of the zlib polynomial, then a Barrett reduction. `crc` and
// the answer are zlib's running value inverted. A save is sealed on the main thread: this takes
// a fraction of the table walk's time.
__attribute__((target("pclmul,sse4.1"))) std::uint32_t FoldedCrc(const unsigned char* p, std::size_t size,
                                                                  std::uint32_t crc) {
  alignas(16) static const std::uint64_t k1k2[] = {0x0154442bd4, 0x01c6e41596};
  alignas(16) static const std::uint64_t k3k4[] = {0x01751997d0, 0x00ccaa009e};
  alignas(16) static const std::uint64_t k5k0[] = {0x0163cd6124, 0x0000000000};
  alignas(16) static const std::uint64_t poly[] = {0x01db710641, 0x01f7011641};
  const auto load = [](const unsigned char* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); };

  __m128i x1 = _mm_xor_si128(load(p), _mm_cvtsi32_si128(static_cast<int>(crc)));
  __m128i x2 = load(p + 16);
  __m128i x3 = load(p + 32);
  __m128i x4 = load(p + 48);
  p += 64;
  size -= 64;
  __m128i k = _mm_load_si128(reinterpret_cast<const __m128i*>(k1k2));
  for (; size >= 64; p += 64, size -= 64) {
    x1 = Fold(x1, k, load(p));
    x2 = Fold(x2, k, load(p + 16));
    x3 = Fold(x3, k, load(p + 32));
    x4 = Fold(x4, k, load(p + 48));
  }
  k = _mm_load_si128(reinterpret_cast<const __m128i*>(k3k4));
  x1 = Fold(x1, k, x2);
  x1 = Fold(x1, k, x3);
  x1 = Fold(x1, k, x4);
  for (; size >= 16; p += 16, size -= 16) x1 = Fold(x1, k, load(p));

  // 128 bits to 64, then Barrett to 32.
  const __m128i low32 = _mm_setr_epi32(~0, 0, ~0, 0);
  x1 = _mm_xor_si128(_mm_srli_si128(x1, 8), _mm_clmulepi64_si128(x1, k, 0x10));
  k = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(k5k0));
  x1 = _mm_xor_si128(_mm_clmulepi64_si128(_mm_and_si128(x1, low32), k, 0x00), _mm_srli_si128(x1, 4));
  k = _mm_load_si128(reinterpret_cast<const __m128i*>(poly));
  __m128i quotient = _mm_and_si128(_mm_clmulepi64_si128(_mm_and_si128(x1, low32), k, 0x10), low32);
  quotient = _mm_clmulepi64_si128(quotient, k, 0x00);
  x1 = _mm_xor_si128(x1, quotient);
  return static_cast<std::uint32_t>(_mm_extract_epi32(x1, 1));
}

bool CanFold() {
  static const bool can = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
  return can;
}
#endif

}  // namespace

std::uint32_t Crc32(std::string_view bytes) {
  uLong crc = ::crc32(0L, Z_NULL, 0);
  std::size_t at = 0;
#if defined(__x86_64__)
  if (bytes.size() >= 64 && CanFold()) {
    at = bytes.size() & ~std::size_t{15};
    crc = ~FoldedCrc(reinterpret_cast<const unsigned char*>(bytes.data()), at, ~static_cast<std::uint32_t>(crc));
  }
#endif
  // zlib takes its length as a uInt: a longer text goes in pieces.
  while (at < bytes.size()) {
    const auto piece = static_cast<uInt>(std::min<std::size_t>(bytes.size() - at, 1u << 30));
    crc = ::crc32(crc, reinterpret_cast<const Bytef*>(bytes.data() + at), piece);
    at += piece;
  }
  return static_cast<std::uint32_t>(crc);
}

std::string Seal(std::string_view content) {
  std::string out;
  out.reserve(kChecksumLineSize + content.size());
  out += kChecksumPrefix;
  out += Hex(Crc32(content));
  out += '\n';
  out += content;
  return out;
}

std::string_view Open(std::string_view stored) {
  if (stored.empty() || stored.front() != '#') return stored;
  const bool wellFormed = stored.size() >= kChecksumLineSize && stored.starts_with(kChecksumPrefix) &&
                          stored[kChecksumLineSize - 1] == '\n' &&
                          std::all_of(stored.begin() + kChecksumPrefix.size(), stored.begin() + kChecksumLineSize - 1,
                                      [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
  if (!wellFormed) throw DamagedFileError("the checksum line is damaged");
  const std::string_view content = stored.substr(kChecksumLineSize);
  if (stored.substr(kChecksumPrefix.size(), 8) != Hex(Crc32(content))) {
    throw DamagedFileError("the content does not match its checksum");
  }
  return content;
}

std::optional<std::string> Read(const fs::path& path, std::size_t maxBytes) {
  // Not following a link, nor waiting on a pipe someone put in the file's place.
  platform::UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (fd.get() < 0) {
    if (errno == ENOENT) return std::nullopt;
    if (errno == ELOOP) throw DamagedFileError(path.string() + " is a link");
    ThrowErrno("Could not open", path);
  }
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) ThrowErrno("Could not look at", path);
  if (!S_ISREG(st.st_mode)) throw DamagedFileError(path.string() + " is not a plain file");
  if (static_cast<std::uint64_t>(st.st_size) > maxBytes) TooLarge(path, maxBytes);

  std::string out;
  out.reserve(static_cast<std::size_t>(st.st_size));
  std::vector<char> buffer(16384);
  for (;;) {
    ssize_t n = ::read(fd.get(), buffer.data(), buffer.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowErrno("Could not read", path);
    }
    if (n == 0) break;
    // A file that grows while it is read is held to the same limit.
    if (static_cast<std::size_t>(n) > maxBytes - out.size()) TooLarge(path, maxBytes);
    out.append(buffer.data(), static_cast<std::size_t>(n));
  }
  return out;
}

std::string KeepAside(const fs::path& path, std::span<const char* const> companions) {
  const std::string file = path.string();
  const std::string prefix = path.filename().string() + kDamagedInfix;
  const std::string base = file + kDamagedInfix + UtcStamp(platform::Clock::UnixNow());
  std::string target = base;
  for (int n = 2; fs::exists(target); ++n) target = base + "-" + std::to_string(n);
  fs::rename(path, target);
  std::error_code ignored;
  for (const char* suffix : companions) {
    if (fs::exists(file + suffix, ignored)) fs::rename(file + suffix, target + suffix, ignored);
    fs::remove(file + suffix, ignored);
  }

  // The copies' names sort by time; a companion sorts right after its own copy.
  std::vector<std::string> copies;
  for (const auto& entry : fs::directory_iterator(path.parent_path().empty() ? fs::path(".") : path.parent_path(),
                                                  ignored)) {
    const std::string name = entry.path().filename().string();
    bool companion = false;
    for (const char* suffix : companions) companion = companion || name.ends_with(suffix);
    if (name.starts_with(prefix) && !companion) copies.push_back(entry.path().string());
  }
  std::sort(copies.begin(), copies.end());
  for (std::size_t i = 0; i + kKeptDamagedCopies < copies.size(); ++i) {
    fs::remove(copies[i], ignored);
    for (const char* suffix : companions) fs::remove(copies[i] + suffix, ignored);
  }
  return target;
}

std::string KeepAsideNote(const fs::path& path) {
  try {
    return " (kept as " + KeepAside(path) + ")";
  } catch (const std::exception& e) {
    return std::string(" (could not be kept aside: ") + e.what() + ")";
  }
}

}  // namespace Quenfold::StoredFile
