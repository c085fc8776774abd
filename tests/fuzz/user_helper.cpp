// The legacy "userHelper" file as the user manager meets it at start: a status it reads moves
// into the settings and the file goes; anything else leaves the file and the settings decide.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "account/user/user_helper_file.h"
#include "account/user/user_manager_setup.h"
#include "account/user_manager.h"
#include "core/storage/key_value_settings.h"
#include "core/storage/qf_player_prefs.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace Quenfold;
  QuenfoldFuzz::Run run;
  QFPlayerPrefs::ResetForTests();
  KeyValueSettings::ResetForTests();
  const std::string bytes(QuenfoldFuzz::Text(data, size));
  const std::filesystem::path path = QuenfoldFuzz::DataFolder::Path() / UserHelperFile::kFileName;
  QuenfoldFuzz::WriteFile(path, bytes);

  const std::optional<PayingStatus> read = UserHelperFile::Read(bytes, nullptr);
  {
    UserManager users;
    UserManagerSetup::Run(users);
    const int stored = QFPlayerPrefs::GetPref(UserManager::userPayingStatusKey, -1);
    if (read) {
      QuenfoldFuzz::Check(stored == static_cast<int>(*read), "a readable file's status is stored");
      QuenfoldFuzz::Check(!std::filesystem::exists(path), "a moved file is gone");
    } else {
      QuenfoldFuzz::Check(stored == static_cast<int>(PayingStatus::nonPayer), "an unreadable file reads as absent");
      QuenfoldFuzz::Check(std::filesystem::exists(path), "an unreadable file stays");
    }
    UserManager::SetInstance(nullptr);
  }
  return 0;
}
