/*
 * Keeps a player in memory with public fields, so a test can set a name directly or read back what
 * the account code passed in.
 */
#pragma once

#include <cstdint>
#include <string>

#include "account/i_user_player.h"

namespace qftest {

// The user's player as the account sees it, standing in for the round's.
class FakeUserPlayer : public Quenfold::IUserPlayer {
 public:
  std::int32_t GetLevel(bool) const override { return level; }
  // Nothing is written to disk; only the flag of the latest call is remembered.
  void SetLevel(std::int32_t value, bool saveOnDisk) override {
    level = value;
    savedToDisk = saveOnDisk;
  }
  void SetFacebookId(const std::string& id) override { facebookId = id; }
  // Both an empty id and "0" count as none, though GetFacebookId still returns "0" as it was set.
  bool HasFacebookId() const override { return !facebookId.empty() && facebookId != "0"; }
  const std::string& GetFacebookId() const override { return facebookId; }
  void SetFirstName(const std::string& name) override { firstName = name; }
  void SetPhotoPath(const std::string& path) override { photo = path; }
  std::string GetDefaultName() const override { return "Anonymous"; }
  void SetDefaultName() override { firstName = GetDefaultName(); }

  int level = 2;
  bool savedToDisk = false;
  std::string facebookId, firstName, photo;
};

}  // namespace qftest
