#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Quenfold {

class DXLManager;
class PlayerStorageOrlunBase;
class ShuffleIDUsageManager;
class UserManager;

// What the support form sends besides the player's words: the app, the device and the game's
// state, each member a text (empty when its source is missing).
struct FeedbackDetails {
  std::vector<std::pair<std::string, std::string>> members;

  // The sources the form found; any may be missing.
  static FeedbackDetails Collect(const DXLManager* dxl, UserManager* users, PlayerStorageOrlunBase* storage,
                                 const ShuffleIDUsageManager* shuffleUsage);
  // The members as one JSON object in their order, every value a string.
  std::string ToJsonText() const;
  const std::string* Find(std::string_view name) const;
};

// The form's address check: the whole text is made of names "a.b@c.d" (letters of any script,
// digits, underscore, with - + . ' between them); blanks and anything else make it fail.
bool FeedbackEmailIsValid(std::string_view address);

}  // namespace Quenfold
