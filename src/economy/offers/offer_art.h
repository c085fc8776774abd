#pragma once

#include <string>

#include "platform/maths/color.h"
#include "platform/maths/vector.h"

namespace platform {
class SceneObject;
class Text;
}  // namespace platform

namespace Quenfold {

class RuntimeFeatureBundle;

// The pieces the offer modals are drawn with, on top of the house screen art.
namespace OfferArt {

inline constexpr platform::Color kPlate = platform::Color::FromBytes(236, 226, 200);
inline constexpr platform::Color kGiftPink = platform::Color::FromBytes(214, 84, 128);
inline constexpr platform::Color kSale = platform::Color::FromBytes(214, 58, 48);

// A framed modal whose panel keeps its top edge when its height changes; the frame (what to
// resize) comes back through frameOut.
platform::SceneObject* GrowingModal(const std::string& name, platform::SceneObject* parent, float height,
                                    const std::string& title, platform::SceneObject** frameOut);
// The layer the modal's contents go on, the panel's size, centred where the panel first was.
platform::SceneObject* Body(platform::SceneObject* content, float height);
// A centred text of that size at a position.
platform::Text* TextAt(const std::string& name, platform::SceneObject* parent, platform::Vector2 size,
                       platform::Vector2 at, const std::string& text, int fontSize, bool bold = false,
                       platform::Color color = platform::Color::FromBytes(52, 36, 28));
// A slot of that label and size at a position.
platform::SceneObject* SlotAt(const std::string& label, platform::SceneObject* parent, platform::Vector2 size,
                              platform::Vector2 at);
// A pile of magic coins that goes into slots of that label, under "ShopModals".
void RegisterMagicPicture(RuntimeFeatureBundle& bundle, const std::string& name, const std::string& slot);
// The same pile built in place.
platform::SceneObject* MagicPile(const std::string& name, platform::SceneObject* parent, float coin);

}  // namespace OfferArt
}  // namespace Quenfold
