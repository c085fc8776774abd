#include "ui/input/debug_tap_when_shown.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <string_view>
#include <vector>

#include "core/bus/debug_channel.h"
#include "core/bus/event_bus.h"
#include "core/util/logger.h"
#include "platform/display/canvas_presenter.h"
#include "platform/system/application.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_changes.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"

namespace Quenfold {

namespace {

constexpr int kFinger = 7;

// Whether the object's name and its ancestors' end with the path's names, the last name the
// object's own.
bool EndsWithPath(const platform::SceneObject& object, const std::vector<std::string>& names) {
  const platform::SceneObject* at = &object;
  for (auto name = names.rbegin(); name != names.rend(); ++name) {
    if (at == nullptr || at->Name() != *name) return false;
    at = at->Parent();
  }
  return true;
}

std::vector<std::string> NamesOf(std::string_view path) {
  std::vector<std::string> names;
  for (std::size_t at = 0; at <= path.size();) {
    const std::size_t slash = std::min(path.find('/', at), path.size());
    if (slash > at) names.emplace_back(path.substr(at, slash - at));
    at = slash + 1;
  }
  return names;
}

// The first active object under this one at the path, as a walk over the shown tree meets it.
platform::SceneObject* FindUnder(platform::SceneObject& object, const std::vector<std::string>& names) {
  if (!object.ActiveSelf()) return nullptr;
  if (EndsWithPath(object, names)) return &object;
  for (const auto& child : object.Children()) {
    if (platform::SceneObject* found = child ? FindUnder(*child, names) : nullptr) return found;
  }
  return nullptr;
}

}  // namespace

platform::SceneObject* DebugTapWhenShown::FindShown(std::string_view path) {
  const std::vector<std::string> names = NamesOf(path);
  return names.empty() ? nullptr : FindUnder(platform::Engine::Current().Root(), names);
}

void DebugTapWhenShown::Start() {
  QFBehaviour::Start();
  DebugChannel::AddDebugFunctionWithParam command;
  command.name = kCommand;
  command.functionWithParam = [this](const std::string& path) { Watch(path); };
  eventBus->Publish(command);
  DebugChannel::AddDebugFunctionWithParam shot;
  shot.name = kShotCommand;
  shot.functionWithParam = [this](const std::string& path) { Watch(path, true); };
  eventBus->Publish(shot);
}

void DebugTapWhenShown::Watch(const std::string& path, bool screenshot) {
  if (path.empty()) return Logger::Error(std::string(screenshot ? kShotCommand : kCommand) + " needs the path of an object");
  // The command line's commands run again at each round: a tap watched already is armed again (it
  // presses once more once its object has been up a second), a picture is still taken once per
  // showing; neither is added twice.
  for (Watched& watched : watched_) {
    if (watched.screenshot != screenshot || watched.path != path) continue;
    if (!screenshot) {
      watched.pressed.clear();
      watched.shownFrames = 0;
      ResumeUpdates();
    }
    return;
  }
  std::vector<std::string> names = NamesOf(path);
  if (names.empty()) return;
  watched_.push_back({path, std::move(names), screenshot, 0, nullptr, {}, {}});
  foundAt_ = 0;  // the new path has not been looked for
  ResumeUpdates();
}

void DebugTapWhenShown::Screenshot(const Watched& watched) {
  std::string name = watched.path;
  std::replace(name.begin(), name.end(), '/', '_');
  const std::filesystem::path folder = platform::Application::PersistentDataPath() / "screens";
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  const std::filesystem::path file = folder / (name + ".png");
  std::string why;
  if (!platform::SaveCanvasesAsPng(file, &why)) {
    return Logger::Error(std::string(kShotCommand) + " could not save " + file.string() + ": " + why);
  }
  Logger::Info(std::string(kShotCommand) + " saved " + file.string());
}

void DebugTapWhenShown::Collect(platform::SceneObject& object) {
  for (Watched& watched : watched_) {
    if (EndsWithPath(object, watched.names)) watched.found.emplace_back(&object, object.Liveness());
  }
  for (const auto& child : object.Children()) {
    if (child) Collect(*child);
  }
}

void DebugTapWhenShown::FindWatched() {
  // Positions, activity and sibling order leave the tree's count standing: the objects found
  // stay the ones to look at, and which of them shows is read from each.
  const std::uint64_t now = platform::TreeChanges::Now();
  ++framesSinceWalk_;
  if (now == foundAt_) {
    const bool missing = std::any_of(watched_.begin(), watched_.end(), [](const Watched& w) { return Shown(w) == nullptr; });
    if (!missing || framesSinceWalk_ < kRenameLookFrames) return;
  }
  foundAt_ = now;
  framesSinceWalk_ = 0;
  for (Watched& watched : watched_) watched.found.clear();
  Collect(platform::Engine::Current().Root());
}

// The first object at the path that is up, as a walk over the shown tree would meet it.
platform::SceneObject* DebugTapWhenShown::Shown(const Watched& watched) {
  for (const auto& [object, alive] : watched.found) {
    if (platform::IsAlive(alive) && object->ActiveInHierarchy() && EndsWithPath(*object, watched.names)) return object;
  }
  return nullptr;
}

platform::SceneObject* DebugTapWhenShown::ShownUnpressed(Watched& watched) {
  // An object hidden or gone counts as new when it comes again (its address may be another's by then).
  std::erase_if(watched.pressed, [](const auto& entry) { return !platform::IsAlive(entry.second) || !entry.first->ActiveInHierarchy(); });
  for (const auto& [object, alive] : watched.found) {
    if (!platform::IsAlive(alive) || !object->ActiveInHierarchy() || !EndsWithPath(*object, watched.names)) continue;
    const bool pressedAlready =
        std::any_of(watched.pressed.begin(), watched.pressed.end(), [object](const auto& entry) { return entry.first == object; });
    if (!pressedAlready) return object;
  }
  return nullptr;
}

void DebugTapWhenShown::MarkShownPressed(Watched& watched) {
  // Those up beside the one pressed were there already: only one coming later is new.
  for (const auto& [object, alive] : watched.found) {
    if (platform::IsAlive(alive) && object->ActiveInHierarchy() && EndsWithPath(*object, watched.names)) {
      watched.pressed.emplace_back(object, alive);
    }
  }
  watched.settling = nullptr;
}

void DebugTapWhenShown::Update() {
  // Nothing watched and no finger down: nothing to do until a command adds a path.
  if (!pressing_ && watched_.empty()) {
    PauseUpdates();
    return;
  }
  platform::EventSystem* events = platform::EventSystem::Current();
  if (events == nullptr) return;
  if (pressing_) {
    pressing_ = false;
    events->PointerUp(kFinger, {x_, y_});
    return;
  }
  // Pictures are taken before the frame's one tap, so they show the screen the tap then changes.
  Watched* tapping = nullptr;
  platform::RectTransform* target = nullptr;
  FindWatched();
  for (Watched& watched : watched_) {
    platform::SceneObject* object = ShownUnpressed(watched);
    if (object != watched.settling) {
      watched.settling = object;
      watched.shownFrames = 0;
    }
    if (object == nullptr || ++watched.shownFrames < kSettleFrames) continue;
    if (watched.screenshot) {
      MarkShownPressed(watched);
      Screenshot(watched);
    } else if (tapping == nullptr) {
      target = platform::RectTransform::Of(object);
      if (target != nullptr) tapping = &watched;
    }
  }
  if (tapping == nullptr) return;
  platform::Vector3 corners[4];
  target->GetWorldCorners(corners);
  x_ = (corners[0].x + corners[2].x) / 2.0f;
  y_ = (corners[0].y + corners[2].y) / 2.0f;
  Logger::Info(std::string(kCommand) + " taps " + tapping->path);
  events->PointerDown(kFinger, {x_, y_});
  pressing_ = true;
  MarkShownPressed(*tapping);
}

}  // namespace Quenfold
