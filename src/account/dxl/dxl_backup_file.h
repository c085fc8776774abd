#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Quenfold {

// The last document's reply, kept so that a start without network still has a document. It
// names the player to the service (device id, token for business), so it lives in a file of its
// own that only this user may read (0600) instead of the shared settings.
namespace DXLBackupFile {

inline constexpr const char* kName = "dxl_backup";
// A document is a few KiB; anything far larger is damage.
inline constexpr std::size_t kMaxBytes = 4u << 20;

// The stored text; none when there is none. A damaged file reads as "" so that the caller
// refuses and deletes it like any broken backup.
std::optional<std::string> Read();
// Empty when it worked, otherwise what failed.
std::string Write(std::string_view text);
void Delete();

}  // namespace DXLBackupFile
}  // namespace Quenfold
