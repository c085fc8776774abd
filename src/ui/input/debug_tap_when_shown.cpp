#include "ui/input/debug_tap_when_shown.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "core/bus/debug_channel.h"
#include "core/bus/event_bus.h"
#include "core/util/logger.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"

namespace Quenfold {

namespace {

constexpr int kFinger = 7;

// Whether the object's name and its ancestors' end with the path's names, the last name the
// object's own.
bool EndsWithPath(const platform::SceneObject& object, const std::vector<std::string_view>& names) {
  const platform::SceneObject* at = &object;
  for (auto name = names.rbegin(); name != names.rend(); ++name) {
    if (at == nullptr || at->Name() != *name) return false;
    at = at->Parent();
  }
  return true;
}

platform::SceneObject* FindUnder(platform::SceneObject& object, const std::vector<std::string_view>& names) {
  if (!object.ActiveSelf()) return nullptr;
  if (EndsWithPath(object, names)) return &object;
  for (const auto& child : object.Children()) {
    if (platform::SceneObject* found = FindUnder(*child, names)) return found;
  }
  return nullptr;
}

// The first active object whose names up the tree end with the path's.
platform::SceneObject* FindShown(std::string_view path) {
  std::vector<std::string_view> names;
  for (std::size_t at = 0; at <= path.size();) {
    const std::size_t slash = std::min(path.find('/', at), path.size());
    if (slash > at) names.push_back(path.substr(at, slash - at));
    at = slash + 1;
  }
  if (names.empty()) return nullptr;
  return FindUnder(platform::Engine::Current().Root(), names);
}

}  // namespace

void DebugTapWhenShown::Start() {
  QFBehaviour::Start();
  DebugChannel::AddDebugFunctionWithParam command;
  command.name = kCommand;
  command.functionWithParam = [this](const std::string& path) { Watch(path); };
  eventBus->Publish(command);
}

void DebugTapWhenShown::Watch(const std::string& path) {
  if (path.empty()) return Logger::Error(std::string(kCommand) + " needs the path of an object");
  watched_.push_back({path, 0, false});
}

void DebugTapWhenShown::Update() {
  platform::EventSystem* events = platform::EventSystem::Current();
  if (events == nullptr) return;
  if (pressing_) {
    pressing_ = false;
    events->PointerUp(kFinger, {x_, y_});
    return;
  }
  for (Watched& watched : watched_) {
    platform::SceneObject* object = FindShown(watched.path);
    if (object == nullptr) {
      watched.shownFrames = 0;
      watched.tapped = false;
      continue;
    }
    if (watched.tapped || ++watched.shownFrames < kSettleFrames) continue;
    auto* rect = platform::RectTransform::Of(object);
    if (rect == nullptr) continue;
    platform::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    x_ = (corners[0].x + corners[2].x) / 2.0f;
    y_ = (corners[0].y + corners[2].y) / 2.0f;
    Logger::Info(std::string(kCommand) + " taps " + watched.path);
    events->PointerDown(kFinger, {x_, y_});
    pressing_ = true;
    watched.tapped = true;
    return;
  }
}

}  // namespace Quenfold
