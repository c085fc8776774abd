#pragma once

#include <string>

namespace platform {
class SceneObject;
}

namespace Quenfold {

class RuntimeFeatureBundle;

// The leaderboard lists' templates (the Orlun and tournament parts and rows, the plain list and the
// reset timer); the build's bundle has them from start-up.
void RegisterLeaderboardViewTemplates(RuntimeFeatureBundle& bundle);
// A reset countdown (with its LeaderboardTimerView) under the parent, for a modal's own layout.
platform::SceneObject* BuildLeaderboardTimer(const std::string& name, platform::SceneObject* parent);

}  // namespace Quenfold
