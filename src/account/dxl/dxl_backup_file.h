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

// The stored text; none when there is none. A damaged file (a link, too large, not matching its
// checksum) is told in one warning and kept aside, and reads as none.
std::optional<std::string> Read();
// Reads the file at start, so that damage to it is told in a run that never needs it (one
// without a document service) too.
void LookAt();
// Empty when it worked, otherwise what failed.
std::string Write(std::string_view text);
void Delete();

}  // namespace DXLBackupFile
}  // namespace Quenfold
