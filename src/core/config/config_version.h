#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>

#include "core/config/config_base.h"
#include "core/config/config_property.h"

namespace Quenfold {

class ConfigReader;

// A version of two to four numbers; parts not given are -1, so they order below 0 ("1.2" < "1.2.0").
struct VersionNumber {
  std::int32_t Major = 0;
  std::int32_t Minor = 0;
  std::int32_t Build = -1;
  std::int32_t Revision = -1;
  friend bool operator==(const VersionNumber&, const VersionNumber&) = default;
  // Part by part, major first.
  friend auto operator<=>(const VersionNumber&, const VersionNumber&) = default;
  // The parts given, joined by dots.
  std::string ToString() const;
};

// The application version.
class ConfigVersion : public ConfigBase {
 public:
  static constexpr const char* kResourceName = "ConfigVersion";
  static constexpr std::int32_t kDebugFallbackBuild = 1000;

  QF_CONFIG_PROPERTY(std::int32_t, Major, major)
  QF_CONFIG_PROPERTY(std::int32_t, Minor, minor)
  QF_CONFIG_PROPERTY(std::int32_t, Android_bundle_version_code, android_bundle_version_code)

  // "major.minor.build", e.g. "3.12.845".
  std::string GetFullVersion() const;
  // The full version as numbers. When it does not parse (a local build), debug builds get
  // major.minor.1000 and release builds raise "App version could not be parsed! ...".
  VersionNumber GetFullVersionParsed() const;
  // The full version without its dots as one number ("1.5.123" gives 15123); 0 when that fails.
  std::int32_t GetIntVersion() const;

  void SetBuildVersion(std::string version);
  void SetLastCommit(std::string text);
  const std::string& GetLastCommit() const { return bundle_version_debug; }

  // Reads "a.b[.c[.d]]" of non-negative numbers; raises FormatException-like errors otherwise.
  static VersionNumber ParseVersion(const std::string& text);
  // As ParseVersion, nothing for text that is not a version.
  static std::optional<VersionNumber> TryParseVersion(const std::string& text);

  void Read(const ConfigReader& reader);

 private:
  std::int32_t major = 0;
  std::int32_t minor = 0;
  std::int32_t android_bundle_version_code = 0;
  std::string build = "local";
  std::string bundle_version_debug = "local";
};

}  // namespace Quenfold
