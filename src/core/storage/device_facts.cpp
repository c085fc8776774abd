/*
 * Answers device questions for a Linux desktop, partly from system calls, files and environment
 * variables and partly from fixed values. These are the base-class bodies, so a subclass overrides
 * just the answers it wants to change. Callers reach the facts through Current, which prefers an
 * object handed to Install and otherwise uses a local instance. Questions that make no sense on a
 * desktop either give an empty answer or throw.
 */
#include "core/storage/device_facts.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include <fmt/format.h>

namespace Quenfold {
namespace {

// Holding the pointer in a function-local static creates it on first use, so it is ready even for
// calls made during static initialization.
std::unique_ptr<DeviceFacts>& Installed() {
  static std::unique_ptr<DeviceFacts> facts;
  return facts;
}

// FNV-1a: xor in a byte, then multiply, with unsigned overflow wrapping as the hash expects. The
// seed is a parameter so that one text can yield independent-looking values.
std::uint64_t Fnv1a(std::string_view text, std::uint64_t seed) {
  std::uint64_t h = seed;
  for (unsigned char c : text) {
    h ^= c;
    h *= 0x100000001b3ULL;
  }
  return h;
}

std::string HostName() {
  char name[256] = {};
  // The buffer starts zeroed and its last byte is withheld from the call, so a name that fills it
  // still ends in NUL.
  if (::gethostname(name, sizeof name - 1) != 0) return "unknown";
  return name;
}

[[noreturn]] void NotOnThisDevice(const char* what) {
  throw std::runtime_error(std::string(what) + " is not available on this device");
}

}  // namespace

DeviceFacts::RuntimePlatform DeviceFacts::Platform() const { return RuntimePlatform::Other; }

// A stable id for this machine that does not give away the machine's own id.
std::string DeviceFacts::UniqueIdentifier() const {
  // Every server call sends it; the machine's id stays what it was for the life of the process.
  static const std::string identifier = [] {
    std::string source;
    std::ifstream in("/etc/machine-id");
    // A missing, unreadable or empty first line falls back to the host name, in which case the id
    // changes when the machine is renamed.
    if (!(in && std::getline(in, source)) || source.empty()) source = HostName();
    std::string salted = "quenfold-device:" + source;
    // Two 64-bit hashes, the second seeded with the first seed's halves swapped, are each
    // zero-padded to 16 digits, giving 32 hex characters every time.
    return fmt::format("{:016x}{:016x}", Fnv1a(salted, 0xcbf29ce484222325ULL), Fnv1a(salted, 0x84222325cbf29ce4ULL));
  }();
  return identifier;
}

std::string DeviceFacts::DeviceName() const { return HostName(); }

std::string DeviceFacts::DeviceModel() const {
  utsname u{};
  if (::uname(&u) != 0) return "PC";
  return fmt::format("PC ({})", u.machine);
}

std::string DeviceFacts::OperatingSystem() const {
  utsname u{};
  if (::uname(&u) != 0) return "Linux";
  return fmt::format("{} {}", u.sysname, u.release);
}

// Not an Android device: there is no release to report.
std::optional<std::string> DeviceFacts::AndroidRelease() const { return std::nullopt; }
int DeviceFacts::ScreenWidth() const { return 1920; }
int DeviceFacts::ScreenHeight() const { return 1080; }
float DeviceFacts::ScreenDpi() const { return 96.0f; }
DeviceFacts::DisplayMetrics DeviceFacts::ReadDisplayMetrics() const { NotOnThisDevice("android.util.DisplayMetrics"); }

DeviceFacts::InternetReachability DeviceFacts::Reachability() const {
  return InternetReachability::ReachableViaLocalAreaNetwork;
}

// A desktop has no advertising id.
bool DeviceFacts::RequestAdvertisingIdentifier(AdvertisingIdAnswer) const { return false; }

std::filesystem::path DeviceFacts::PublicDownloadsFolder() const {
  // An empty variable counts as unset. With only HOME=/home/ann the result is /home/ann/Downloads.
  if (const char* xdg = std::getenv("XDG_DOWNLOAD_DIR"); xdg && *xdg) return xdg;
  if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / "Downloads";
  throw std::runtime_error("no downloads folder: neither XDG_DOWNLOAD_DIR nor HOME is set");
}

std::string DeviceFacts::ExternalStoragePath() const { NotOnThisDevice("The storage-path plug-in"); }
std::string DeviceFacts::InternalStoragePath() const { NotOnThisDevice("The storage-path plug-in"); }
std::optional<std::string> DeviceFacts::FacebookId() const { return std::nullopt; }

// The reference points into the installed object, which the next Install destroys, so fetch it
// anew rather than keep it.
const DeviceFacts& DeviceFacts::Current() {
  static const DeviceFacts local;
  const std::unique_ptr<DeviceFacts>& installed = Installed();
  return installed ? *installed : local;
}

void DeviceFacts::Install(std::unique_ptr<DeviceFacts> facts) { Installed() = std::move(facts); }

}  // namespace Quenfold
