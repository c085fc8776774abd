#pragma once

#include <string>

#include "platform/maths/color.h"
#include "platform/maths/vector.h"

namespace platform {
class Button;
class SceneObject;
class Text;
}  // namespace platform

namespace Quenfold::ScreenArt {

// The house colours of the start-up and confirmation screens.
inline constexpr platform::Color kFelt = platform::Color::FromBytes(18, 92, 58);
inline constexpr platform::Color kFeltDark = platform::Color::FromBytes(10, 58, 36);
inline constexpr platform::Color kCream = platform::Color::FromBytes(246, 238, 218);
inline constexpr platform::Color kInk = platform::Color::FromBytes(52, 36, 28);
inline constexpr platform::Color kGold = platform::Color::FromBytes(232, 184, 64);
inline constexpr platform::Color kShade{0.0f, 0.0f, 0.0f, 0.6f};
inline constexpr platform::Color kGo = platform::Color::FromBytes(58, 150, 82);
inline constexpr platform::Color kStop = platform::Color::FromBytes(196, 70, 56);

// A solid box of that size, centred on its parent and moved by `offset`.
platform::SceneObject* Box(const std::string& name, platform::SceneObject* parent, platform::Vector2 size,
                           platform::Color color, platform::Vector2 offset = {});
// A box of `fill` inside a rim of `rim`, `border` wide on every side; the rim is the returned object.
platform::SceneObject* Framed(const std::string& name, platform::SceneObject* parent, platform::Vector2 size,
                              platform::Color rim, platform::Color fill, platform::Vector2 offset = {},
                              float border = 8.0f);
// A slot named and labelled `name` for a screen's part, of that size at `at` from the parent's centre.
platform::SceneObject* NamedSlot(const std::string& name, platform::SceneObject* parent, platform::Vector2 size,
                                 platform::Vector2 at);
// A centred label filling `parent`.
platform::Text* Label(const std::string& name, platform::SceneObject* parent, const std::string& text, int size,
                      platform::Color color, bool bold = false);
// A coloured button with a white label.
platform::Button* MakeButton(const std::string& name, platform::SceneObject* parent, platform::Vector2 size,
                             platform::Color color, const std::string& text, platform::Vector2 offset = {});

// The button component of a button a remote or controller can focus: a plain button unless a
// later layer (the focus dashboard's) installs its own maker at start-up.
using FocusButtonMaker = platform::Button* (*)(platform::SceneObject* object);
void SetFocusButtonMaker(FocusButtonMaker maker);
// MakeButton with the focus maker's button.
platform::Button* MakeFocusButton(const std::string& name, platform::SceneObject* parent, platform::Vector2 size,
                                  platform::Color color, const std::string& text, platform::Vector2 offset = {});

// A modal's content over a shade that fades in and out: a gold-framed cream panel of the given
// height with its title on a felt ribbon and a close corner at its top right. The panel (and the
// title, when asked) come back through the out-parameters.
platform::SceneObject* FramedModal(const std::string& name, platform::SceneObject* parent, float height,
                                   const std::string& title, platform::SceneObject** panelOut,
                                   platform::Text** titleOut = nullptr);

}  // namespace Quenfold::ScreenArt
