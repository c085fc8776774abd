#include "account/facebook/facebook_storage.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "core/storage/durable_file.h"
#include "core/util/logger.h"
#include "platform/system/application.h"
#include "platform/system/file_write.h"

namespace Quenfold::FacebookStorage {

namespace {

std::filesystem::path FileIn(const std::string& name) {
  const std::filesystem::path folder = platform::Application::PersistentDataPath();
  if (folder.empty() || !DurableFile::IsPlainFileName(name)) return {};
  return folder / name;
}

std::optional<std::string> ReadPrivate(const std::string& name) {
  const std::filesystem::path path = FileIn(name);
  if (path.empty()) return std::nullopt;
  try {
    return DurableFile::Read(path);
  } catch (const std::exception& ex) {
    Logger::Error(std::string("Social login: ") + name + " could not be read: " + ex.what());
    return std::nullopt;
  }
}

void WritePrivate(const std::string& name, const std::string& text) {
  const std::filesystem::path path = FileIn(name);
  if (path.empty()) return;
  const std::string problem = platform::FileWrite::WriteDurably(path, text, platform::FileWrite::kPrivateMode);
  if (!problem.empty()) Logger::Error("Social login: " + name + " could not be stored: " + problem);
}

// The social network's user ids are digits; anything else is not a name we make a file of.
bool IsUserId(const std::string& fbId) {
  return !fbId.empty() && fbId.size() <= 64 &&
         std::all_of(fbId.begin(), fbId.end(), [](unsigned char c) { return std::isalnum(c) != 0; });
}

std::optional<std::vector<std::string>> Fail(std::string* why, const char* what) {
  if (why != nullptr) *why = what;
  return std::nullopt;
}

}  // namespace

std::optional<FacebookLocalUserData> ReadLocalUserData() {
  const std::optional<std::string> text = ReadPrivate(kLocalUserDataFile);
  if (!text || text->empty()) return std::nullopt;
  const nlohmann::json node = nlohmann::json::parse(*text, nullptr, false);
  if (!node.is_object()) {
    Logger::Error("Social login: the last user's record is unreadable");
    return std::nullopt;
  }
  FacebookLocalUserData record;
  const std::pair<const char*, std::string*> fields[] = {
      {"accessToken", &record.accessToken}, {"name", &record.name},           {"firstName", &record.firstName},
      {"fbId", &record.fbId},               {"avatarUrl", &record.avatarUrl}, {"tokenForBusiness", &record.tokenForBusiness}};
  for (const auto& [key, field] : fields) {
    auto it = node.find(key);
    if (it == node.end() || it->is_null()) continue;
    if (!it->is_string()) {
      Logger::Error(std::string("Social login: the last user's record has a wrong ") + key);
      return std::nullopt;
    }
    *field = it->get<std::string>();
  }
  return record;
}

void WriteLocalUserData(const FacebookLocalUserData& record) {
  nlohmann::ordered_json node = {{"accessToken", ""},
                                 {"name", record.name},
                                 {"firstName", record.firstName},
                                 {"fbId", record.fbId},
                                 {"avatarUrl", record.avatarUrl},
                                 {"tokenForBusiness", record.tokenForBusiness}};
  WritePrivate(kLocalUserDataFile, node.dump());
}

std::optional<std::vector<std::string>> ParseMe(std::string_view text, std::string* why) {
  const nlohmann::json node = nlohmann::json::parse(text, nullptr, false);
  if (!node.is_array()) return Fail(why, "not a list");
  if (node.size() != kMeFieldCount) return Fail(why, "not exactly three entries");
  std::vector<std::string> me;
  for (const auto& entry : node) {
    if (!entry.is_string()) return Fail(why, "an entry is not a text");
    me.push_back(entry.get<std::string>());
  }
  if (me.back().empty()) return Fail(why, "no token for business");
  return me;
}

std::string FormatMe(const std::vector<std::string>& me) { return nlohmann::json(me).dump(); }

std::optional<std::vector<std::string>> ReadMe(const std::string& fbId) {
  if (!IsUserId(fbId)) return std::nullopt;
  const std::optional<std::string> text = ReadPrivate(kMeCachePrefix + fbId + "_");
  if (!text) return std::nullopt;
  std::string why;
  std::optional<std::vector<std::string>> me = ParseMe(*text, &why);
  if (!me) Logger::Error("Social login: the cached /me answer is unreadable (" + why + ")");
  return me;
}

void WriteMe(const std::string& fbId, const std::vector<std::string>& me) {
  if (!IsUserId(fbId) || me.size() != kMeFieldCount) return;
  WritePrivate(kMeCachePrefix + fbId + "_", FormatMe(me));
}

}  // namespace Quenfold::FacebookStorage
