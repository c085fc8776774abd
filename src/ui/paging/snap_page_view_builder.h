#pragma once

#include <functional>

#include "platform/maths/vector.h"

namespace platform {
class SceneObject;
}

namespace Quenfold {

class HorizontalScrollSnapRecycled;

// The objects of a snapping page view: a masked area of one page that takes the swipes, a
// scroll rectangle moving sideways only, and a row of `pageObjects` recycled page objects, each
// made by `makePage` under the row.
HorizontalScrollSnapRecycled* BuildSnapPageView(platform::SceneObject* parent, platform::Vector2 page, float y,
                                                int pageObjects,
                                                const std::function<void(platform::SceneObject*, int)>& makePage);

}  // namespace Quenfold
