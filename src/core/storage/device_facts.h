#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Quenfold {

// What the operating system tells about the device. Phones answer most of this from their own
// services; the local stand-in answers as a desktop would, and tests install scripted ones.
class DeviceFacts {
 public:
  enum class RuntimePlatform { Android, IPhonePlayer, WebGLPlayer, tvOS, Other };
  enum class InternetReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

  struct DisplayMetrics {
    float density = 0.0f;
    int densityDpi = 0;
    int heightPixels = 0;
    int widthPixels = 0;
    float scaledDensity = 0.0f;
    float xdpi = 0.0f;
    float ydpi = 0.0f;
  };

  // Answer of an advertising-id request: the id, whether tracking is allowed, an error text.
  using AdvertisingIdAnswer = std::function<void(const std::string& id, bool trackingEnabled, const std::string& error)>;

  virtual ~DeviceFacts() = default;

  virtual RuntimePlatform Platform() const;
  virtual std::string UniqueIdentifier() const;
  virtual std::string DeviceName() const;
  virtual std::string DeviceModel() const;
  virtual std::string OperatingSystem() const;
  // android.os.Build.VERSION.RELEASE; none where there is none, throws when it cannot be read.
  virtual std::optional<std::string> AndroidRelease() const;
  // The screen in pixels and its dots per inch.
  virtual int ScreenWidth() const;
  virtual int ScreenHeight() const;
  virtual float ScreenDpi() const;
  // The Android display metrics; throws where there are none.
  virtual DisplayMetrics ReadDisplayMetrics() const;
  virtual InternetReachability Reachability() const;
  // Answers whether the request is supported; the answer may come later, on the main thread.
  virtual bool RequestAdvertisingIdentifier(AdvertisingIdAnswer answer) const;
  // The public downloads folder; throws when it cannot be determined.
  virtual std::filesystem::path PublicDownloadsFolder() const;
  // The storage-path plug-in of Android; throws where there is none.
  virtual std::string ExternalStoragePath() const;
  virtual std::string InternalStoragePath() const;
  // The social-network id a native bridge holds; none where there is no bridge.
  virtual std::optional<std::string> FacebookId() const;

  static const DeviceFacts& Current();
  static void Install(std::unique_ptr<DeviceFacts> facts);  // null restores the local stand-in
  static void ResetForTests() { Install(nullptr); }
};

}  // namespace Quenfold
