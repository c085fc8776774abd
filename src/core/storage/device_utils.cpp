/*
 * Turns the raw answers of DeviceFacts into the forms that requests use: platform codes, parsed
 * versions, a device id, a screen class and a network type. Nearly every method asks
 * DeviceFacts::Current() at the moment of the call, so newly installed facts take effect at once.
 * The exception is the display metrics, which are read once into static fields that GetDPUnits
 * then works from. That cache and the log-once flag are plain shared state without locking, and
 * ResetForTests puts both back.
 */
#include "core/storage/device_utils.h"

#include <cstdlib>

#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "core/util/exceptions.h"
#include "core/util/logger.h"
#include "platform/system/application.h"
#include "platform/system/log_sink.h"

namespace Quenfold {

using Platform = DeviceFacts::RuntimePlatform;

Version Version::Parse(std::string_view text) {
  // Major and minor start at 0 because both must be given; build and revision start at -1, the
  // mark for absent. "7.1.2" ends as {7, 1, 2, -1}.
  int parts[4] = {0, 0, -1, -1};
  int count = 0;
  std::size_t start = 0;
  while (true) {
    std::size_t dot = text.find('.', start);
    std::string_view piece = text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    // The count is tested before the store below, so a fifth part throws instead of writing past
    // the array. An empty piece covers empty text, "1..2" and a trailing dot.
    if (count == 4 || piece.empty()) throw ArgumentException("Version string portion was too short or too long.");
    int value = 0;
    auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    // from_chars stops quietly at the first non-digit and accepts a minus sign, so "3a" is caught
    // by the end check and "-3" by the sign check.
    if (ec != std::errc() || end != piece.data() + piece.size() || value < 0) {
      throw ArgumentException("Input string was not in a correct format.");
    }
    parts[count++] = value;
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  if (count < 2) throw ArgumentException("Version string portion was too short or too long.");
  return {parts[0], parts[1], parts[2], parts[3]};
}

std::string Version::ToString() const {
  std::string out = fmt::format("{}.{}", major, minor);
  if (build >= 0) out += fmt::format(".{}", build);
  // Revision is written only after a build, since otherwise it would land in the build position
  // and parse back as a different version.
  if (build >= 0 && revision >= 0) out += fmt::format(".{}", revision);
  return out;
}

bool QFDeviceID::logOnce = true;

std::string QFDeviceID::deviceUniqueIdentifier() {
  std::string id = DeviceFacts::Current().UniqueIdentifier();
  if (logOnce) {
    // The flag is spent on the first call whatever the build type; only the logging itself depends
    // on a debug build.
    logOnce = false;
    // The id names the player to the cloud document service, like a password: it stays out of
    // the log in every build; only its length is told.
    if (platform::Application::IsDebugBuild()) {
      platform::LogSink::Write(platform::LogLevel::Info, "Device Unique Identifier : (" + std::to_string(id.size()) + " characters)");
    }
  }
  return id;
}

float DeviceUtils::Density = 0.0f;
int DeviceUtils::DensityDPI = 0;
int DeviceUtils::HeightPixels = 0;
int DeviceUtils::WidthPixels = 0;
float DeviceUtils::ScaledDensity = 0.0f;
float DeviceUtils::XDPI = 0.0f;
float DeviceUtils::YDPI = 0.0f;
bool DeviceUtils::checkedDisplayMetrics = false;

std::string DeviceUtils::GetPlatformCode() {
  switch (DeviceFacts::Current().Platform()) {
    case Platform::Android: return "android";
    case Platform::IPhonePlayer: return "iphone";
    case Platform::WebGLPlayer: return "webgl";
    case Platform::tvOS: return "tvos";
    case Platform::Other: break;
  }
  return "unknown";
}

std::vector<Platform> DeviceUtils::GetAllSupportedPlatforms() { return {Platform::Android, Platform::IPhonePlayer}; }

std::string DeviceUtils::GetOS() { return DeviceFacts::Current().OperatingSystem(); }

std::optional<Version> DeviceUtils::GetOSVersion() {
  try {
    std::optional<std::string> release = DeviceFacts::Current().AndroidRelease();
    // No release is an ordinary answer off Android and gives none silently; the warning below is
    // kept for a read or parse that throws.
    if (!release) return std::nullopt;
    return Version::Parse(*release);
  } catch (const std::exception& e) {
    Logger::Warn(std::string("Could not get os version on Android! ") + e.what());
    return std::nullopt;
  }
}

// Walks the words of the OS text: in "Android OS 7.1.2 / API-25" the first two lack a digit, and
// "7.1.2" parses and ends the search. A candidate that fails to parse, such as "6.8.0-45-generic",
// is logged and the walk goes on. The output is cleared when nothing parses, so no earlier value
// survives a false result.
bool DeviceUtils::TryParseOSVersion(std::optional<Version>& version) {
  std::string os = GetOS();
  std::size_t start = 0;
  while (start < os.size()) {
    std::size_t end = os.find(' ', start);
    if (end == std::string::npos) end = os.size();
    std::string_view word(os.data() + start, end - start);
    // Moving on before the checks keeps the continue below from looping on the same word. Doubled
    // blanks yield an empty word, which has no digit and is skipped.
    start = end + 1;
    bool hasDigit = word.find_first_of("0123456789") != std::string_view::npos;
    if (!hasDigit || word.find('.') == std::string_view::npos) continue;
    try {
      version = Version::Parse(word);
      return true;
    } catch (const std::exception& e) {
      Logger::Warn("Could not parse " + std::string(word) + " as version string! " + e.what());
    }
  }
  version.reset();
  return false;
}

std::string DeviceUtils::GetDeviceModel() { return DeviceFacts::Current().DeviceModel(); }

std::string DeviceUtils::GetDeviceID() {
  // Release builds use the bare id; debug builds prefix a name and "|", so the two kinds of build
  // report different ids for one device.
  if (!platform::Application::IsDebugBuild()) return QFDeviceID::deviceUniqueIdentifier();
  std::string name = DeviceFacts::Current().DeviceName();
  // "unknown" is also what HostName returns when it fails, so the model takes its place.
  if (name.find("unknown") != std::string::npos) name = GetDeviceModel();
  // Development builds may stand in for another device of the same machine.
  if (const char* named = std::getenv("QF_DEVICE_NAME"); named != nullptr && *named != '\0') name = named;
  return name + "|" + QFDeviceID::deviceUniqueIdentifier();
}

bool DeviceUtils::OnPhoneOrTablet() {
  Platform p = DeviceFacts::Current().Platform();
  return p == Platform::Android || p == Platform::IPhonePlayer;
}

float DeviceUtils::GetScreenSizeInch() {
  if (!OnPhoneOrTablet()) {
    Logger::Info("DeviceUtils - not on android or iOS");
    return -1.0f;
  }
  const DeviceFacts& facts = DeviceFacts::Current();
  auto w = static_cast<float>(facts.ScreenWidth());
  auto h = static_cast<float>(facts.ScreenHeight());
  // Diagonal in pixels over dots per inch: 1080 x 1920 at 440 dpi is about 2203 / 440, or 5.0
  // inches, which GetDeviceType classes as a phone.
  return std::sqrt(w * w + h * h) / facts.ScreenDpi();
}

DeviceUtils::DeviceType DeviceUtils::GetDeviceType() {
  // This must come before the size test, because the -1 returned off phones and tablets would pass
  // as a phone.
  if (!OnPhoneOrTablet()) return DeviceType::unavailable;
  return GetScreenSizeInch() <= maxPhoneSize ? DeviceType::phone : DeviceType::tablet;
}

void DeviceUtils::GetDisplayMetrics() {
  if (checkedDisplayMetrics) return;
  // Set before the read, so a platform without metrics or a failed read is not tried again until
  // ResetForTests.
  checkedDisplayMetrics = true;
  if (DeviceFacts::Current().Platform() != Platform::Android) return;
  try {
    // Reading into a local first means a throw leaves the cached fields untouched instead of half
    // filled.
    DeviceFacts::DisplayMetrics m = DeviceFacts::Current().ReadDisplayMetrics();
    Density = m.density;
    DensityDPI = m.densityDpi;
    HeightPixels = m.heightPixels;
    WidthPixels = m.widthPixels;
    ScaledDensity = m.scaledDensity;
    XDPI = m.xdpi;
    YDPI = m.ydpi;
  } catch (const std::exception& e) {
    Logger::Info("Failed to load android metrics");
    Logger::Exception(e);
  }
}

int DeviceUtils::GetDPUnits() {
  GetDisplayMetrics();
  // Zero means the metrics were never filled, as on platforms other than Android, and it would
  // also be the divisor below.
  if (DensityDPI == 0) {
    Logger::Info("Could not compute DP units, density is 0");
    return 0;
  }
  double shorter = std::min(WidthPixels, HeightPixels);
  // Scales the shorter side to the 160 dpi baseline: 1080 pixels at 420 dpi is 411.4, giving 411.
  return static_cast<int>(std::nearbyint(shorter * 160.0 / DensityDPI));  // halves to even
}

DeviceUtils::NetworkConnectionType DeviceUtils::GetNetworkConnectionType() {
  switch (DeviceFacts::Current().Reachability()) {
    case DeviceFacts::InternetReachability::NotReachable: return NetworkConnectionType::no_internet;
    case DeviceFacts::InternetReachability::ReachableViaCarrierDataNetwork: return NetworkConnectionType::mobile_internet;
    case DeviceFacts::InternetReachability::ReachableViaLocalAreaNetwork: return NetworkConnectionType::wifi;
  }
  // Reached only by a value outside the enumerators, which is treated as being offline.
  return NetworkConnectionType::no_internet;
}

bool DeviceUtils::GetAdvertisingIdentifierAsync(AdvertisingIdCallback callback) {
  return DeviceFacts::Current().RequestAdvertisingIdentifier(
      [callback = std::move(callback)](const std::string& id, bool trackingEnabled, const std::string& error) {
        if (!error.empty()) {
          Logger::Error("RequestAdvertisingIdentifierAsync error: " + error);
          return;
        }
        if (callback) callback(id, trackingEnabled);
      });
}

// Clears the cache and its flag together; zeroing the fields alone would stop GetDisplayMetrics
// from filling them again. Installed DeviceFacts are left in place.
void DeviceUtils::ResetForTests() {
  Density = ScaledDensity = XDPI = YDPI = 0.0f;
  DensityDPI = HeightPixels = WidthPixels = 0;
  checkedDisplayMetrics = false;
  QFDeviceID::logOnce = true;
}

}  // namespace Quenfold
