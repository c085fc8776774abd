#pragma once

#include <cstdint>
#include <string>

namespace Quenfold {

// What the account sets on the device user's own player; the player itself lives with the round.
class IUserPlayer {
 public:
  virtual ~IUserPlayer() = default;

  // The real level, plus the round's temporary modifier when asked.
  virtual std::int32_t GetLevel(bool withTemporaryModifier) const = 0;
  virtual void SetLevel(std::int32_t level, bool saveOnDisk) = 0;
  virtual void SetFacebookId(const std::string& facebookId) = 0;
  // A social login's id; none is empty or "0".
  virtual bool HasFacebookId() const = 0;
  virtual const std::string& GetFacebookId() const = 0;
  virtual void SetFirstName(const std::string& firstName) = 0;
  virtual void SetPhotoPath(const std::string& path) = 0;
  // The first name a player without a social login has.
  virtual std::string GetDefaultName() const = 0;
  virtual void SetDefaultName() = 0;
};

}  // namespace Quenfold
