#pragma once

namespace platform {
struct PixelBuffer;
}

namespace Quenfold::IconSets {

// The game's icons, painted by code at the size they ship at (the picture's own size; square).
// The launcher icon: two cards fanned on felt in a gold-rimmed rounded square, corners clear.
void PaintLauncherIcon(platform::PixelBuffer& into);
// The notification icon: a white card with a heart cut out of it, on clear, as a status-bar
// badge is drawn (only its alpha counts there).
void PaintNotificationIcon(platform::PixelBuffer& into);

}  // namespace Quenfold::IconSets
