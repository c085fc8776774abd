// The cached "/me" answer of a social user, read as the login reads it: a cache it takes holds
// exactly the three texts with a token for business, and writes back unchanged.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "account/facebook/facebook_storage.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace Quenfold;
  QuenfoldFuzz::Run run;
  const std::string id = "1234567890";
  QuenfoldFuzz::WriteFile(QuenfoldFuzz::DataFolder::Path() / (std::string(FacebookStorage::kMeCachePrefix) + id + "_"),
                          QuenfoldFuzz::Text(data, size));
  const std::optional<std::vector<std::string>> me = FacebookStorage::ReadMe(id);
  if (!me) return 0;
  QuenfoldFuzz::Check(me->size() == FacebookStorage::kMeFieldCount, "exactly three entries");
  QuenfoldFuzz::Check(!me->back().empty(), "a token for business");
  FacebookStorage::WriteMe(id, *me);
  QuenfoldFuzz::Check(FacebookStorage::ReadMe(id) == me, "the cache reads back unchanged");
  return 0;
}
