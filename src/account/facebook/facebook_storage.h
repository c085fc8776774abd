#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quenfold {

// The last user's record. "accessToken" is always written empty; an older record that holds one
// is still read.
struct FacebookLocalUserData {
  std::string accessToken;
  std::string name;
  std::string firstName;
  std::string fbId;
  std::string avatarUrl;
  std::string tokenForBusiness;
};

// What the social login keeps on the device: the last user's record and the "/me" answer per
// user. Both name the user and hold the identity the document service knows them by, so they live
// in files only this user can read, never in the settings or the log.
namespace FacebookStorage {

constexpr const char* kLocalUserDataFile = "localUserDataKey";
constexpr const char* kMeCachePrefix = "fb_me_";
constexpr std::size_t kMeFieldCount = 3;

// The record in the file, or none when there is none or it cannot be read (logged).
std::optional<FacebookLocalUserData> ReadLocalUserData();
void WriteLocalUserData(const FacebookLocalUserData& record);

// The cached "/me" answer of the user (name, first name, token for business), or none.
std::optional<std::vector<std::string>> ReadMe(const std::string& fbId);
// Nothing is cached for an id that could not name a file.
void WriteMe(const std::string& fbId, const std::vector<std::string>& me);

// A cache file's text read strictly: exactly kMeFieldCount texts, the last (the token for
// business) not empty; otherwise none, with `why` naming what was wrong.
std::optional<std::vector<std::string>> ParseMe(std::string_view text, std::string* why);
std::string FormatMe(const std::vector<std::string>& me);

}  // namespace FacebookStorage
}  // namespace Quenfold
