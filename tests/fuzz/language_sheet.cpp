// The language service from any localization settings and English sheet (split at the first
// NUL; without one the input is the sheet): it starts or reports why not, and every text it
// gives is whole UTF-8 of the sheet or the key itself, never empty.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "core/storage/key_value_settings.h"
#include "core/util/exceptions.h"
#include "fuzz/fuzz_support.h"
#include "platform/localization/language_file.h"
#include "platform/system/resources.h"
#include "services/localization/language.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  QuenfoldFuzz::Run run;
  Quenfold::KeyValueSettings::ResetForTests();
  auto [first, second] = QuenfoldFuzz::MainAndBackup(QuenfoldFuzz::Text(data, size));
  const auto root = QuenfoldFuzz::DataFolder::Path() / "resources";
  std::filesystem::create_directories(root / platform::LanguageFile::kFolder);
  if (second) QuenfoldFuzz::WriteFile(root / "localization" / "settings.json", first);
  QuenfoldFuzz::WriteFile(root / "localization" / "EN.lang", second ? *second : first);
  platform::Resources::SetRoot(root);

  std::optional<platform::LanguageFile> file = platform::LanguageFile::Load("EN");
  QuenfoldFuzz::Check(file.has_value(), "a sheet file that is there loads");
  try {
    Quenfold::Language& language = Quenfold::Language::Create();
    for (const std::string& title : file->SheetTitles()) {
      const platform::LanguageFile::Sheet* sheet = file->FindSheet(title);
      QuenfoldFuzz::Check(sheet != nullptr, "a listed sheet is found");
      for (const auto& [key, entry] : *sheet) {
        QuenfoldFuzz::Check(!entry.text.empty(), "a text read is never empty");
        QuenfoldFuzz::Check(!language.Get(key, title).empty(), "a label is never empty");
      }
    }
    QuenfoldFuzz::Check(language.Get("NO_SUCH_KEY") == "NO_SUCH_KEY", "a missing key gives the key");
  } catch (const Quenfold::Exception&) {
    // A start the settings make impossible raises and leaves no service.
  }
  Quenfold::Language::ResetForTests();
  Quenfold::KeyValueSettings::ResetForTests();
  platform::Resources::ResetForTests();
  return 0;
}
