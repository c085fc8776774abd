/*
 * Builds the version text from the asset's fields and turns such text back into numbers.
 * GetFullVersion is the source for the other two getters: GetFullVersionParsed sends its text
 * through ParseVersion, and GetIntVersion strips the dots. The build part is free text, so both
 * have a path for a version that is not numeric.
 */
#include "core/config/config_version.h"

#include <charconv>
#include <cstddef>
#include <string>

#include "core/config/config_reader.h"
#include "core/util/exceptions.h"
#include "core/util/invariant_text.h"
#include "platform/system/application.h"

namespace Quenfold {

void ConfigVersion::Read(const ConfigReader& reader) {
  reader.Read("major", major);
  reader.Read("minor", minor);
  reader.Read("android_bundle_version_code", android_bundle_version_code);
  reader.Read("build", build);
  reader.Read("bundle_version_debug", bundle_version_debug);
}

// Made by hand: every forwarded analytics event names the version.
std::string ConfigVersion::GetFullVersion() const {
  // An int32 takes at most 11 characters ("-2147483648"), and each number is followed by a dot, so
  // 12 apiece always suffices.
  char numbers[2 * 12];
  char* end = std::to_chars(numbers, numbers + sizeof numbers, major).ptr;
  *end++ = '.';
  end = std::to_chars(end, numbers + sizeof numbers, minor).ptr;
  *end++ = '.';
  std::string text;
  // Reserves the final length up front, so the two appends need no further allocation.
  text.reserve(static_cast<std::size_t>(end - numbers) + build.size());
  text.append(numbers, end);
  text += build;
  return text;
}

std::string VersionNumber::ToString() const {
  std::string text = std::to_string(Major) + "." + std::to_string(Minor);
  if (Build >= 0) {
    text += "." + std::to_string(Build);
    // Checked only inside the Build branch: a Revision without a Build is left out, since it would
    // read as the build.
    if (Revision >= 0) text += "." + std::to_string(Revision);
  }
  return text;
}

std::optional<VersionNumber> ConfigVersion::TryParseVersion(const std::string& text) {
  try {
    // Only ArgumentException, which ParseVersion throws for bad text, becomes an empty result;
    // other exceptions pass through.
    return ParseVersion(text);
  } catch (const ArgumentException&) {
    return std::nullopt;
  }
}

VersionNumber ConfigVersion::ParseVersion(const std::string& text) {
  std::vector<std::int32_t> parts;
  std::size_t start = 0;
  while (true) {
    std::size_t dot = text.find('.', start);
    // After a trailing dot, as in "1.2.", start equals the text's length. substr allows that and
    // gives an empty piece, so the missing number is noticed.
    std::string piece = text.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    std::optional<std::int32_t> number = InvariantText::ParseInt32(piece);
    if (!number) throw ArgumentException("Input string was not in a correct format.");
    if (*number < 0) throw ArgumentException("Version's parameters must be greater than or equal to zero.");
    parts.push_back(*number);
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  // Counted after every piece has parsed, so a bad number is reported ahead of a wrong count. "7"
  // is too short and "1.2.3.4.5" too long.
  if (parts.size() < 2 || parts.size() > 4) {
    throw ArgumentException("Version string portion was too short or too long.");
  }
  VersionNumber version{parts[0], parts[1]};
  // Parts not given keep -1, which tells "1.2" from "1.2.0".
  if (parts.size() > 2) version.Build = parts[2];
  if (parts.size() > 3) version.Revision = parts[3];
  return version;
}

VersionNumber ConfigVersion::GetFullVersionParsed() const {
  try {
    // A dot inside the build text adds a part: 3, 12 and "845.2" parse as four numbers with
    // Revision 2.
    return ParseVersion(GetFullVersion());
  } catch (const Exception& error) {
    if (!platform::Application::IsDebugBuild()) {
      throw Exception(std::string("App version could not be parsed! ") + error.what());
    }
    // Major and minor come straight from the fields, so only the build is made up. The default
    // build "local" gives 0.0.1000.
    return VersionNumber{major, minor, kDebugFallbackBuild};
  }
}

std::int32_t ConfigVersion::GetIntVersion() const {
  std::string digits = GetFullVersion();
  // Removes dots within the build text too. "3.12.845" becomes 312845, while the default
  // "0.0.local" leaves "00local", which is no number and gives 0.
  std::erase(digits, '.');
  return InvariantText::ParseInt32(digits).value_or(0);
}

void ConfigVersion::SetBuildVersion(std::string version) {
  RejectChange();
  build = std::move(version);
}

void ConfigVersion::SetLastCommit(std::string text) {
  RejectChange();
  bundle_version_debug = std::move(text);
}

}  // namespace Quenfold
