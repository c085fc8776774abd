#include "platform/ui/layout_rebuilder.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "platform/scene/scene_object.h"
#include "platform/system/log_sink.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace platform {
namespace {

// Groups that keep marking each other would never let the pass end; this many rounds is far more
// than any real tree needs (one round per level of nested groups that resize their children).
constexpr int kMaxRounds = 64;

struct State {
  std::vector<LayoutGroup*> queue;
  std::vector<LayoutGroup*> batch;
  std::vector<std::pair<int, LayoutGroup*>> sorting;
  const LayoutGroup* current = nullptr;  // running now: the changes it makes do not mark it
  bool running = false;
};

State& S() {
  static State state;
  return state;
}

LayoutGroup* GroupOf(const SceneObject* object) {
  const RectTransform* rt = RectTransform::Of(object);
  return rt != nullptr ? rt->GetParts().layout : nullptr;
}

int Depth(const SceneObject* object) {
  int depth = 0;
  for (; object != nullptr; object = object->Parent()) ++depth;
  return depth;
}

}  // namespace

void LayoutRebuilder::Mark(LayoutGroup& group) {
  State& s = S();
  if (&group == s.current || group.markedIn_ != LayoutGroup::MarkedIn::None) return;
  if (!group.IsActiveAndEnabled()) return;  // it marks itself when it is enabled
  group.markedIn_ = LayoutGroup::MarkedIn::Queue;
  group.markIndex_ = s.queue.size();
  s.queue.push_back(&group);
  UiSystem::EnsureLayoutPass();
}

void LayoutRebuilder::MarkForRebuild(const RectTransform& rect) {
  if (LayoutGroup* own = rect.GetParts().layout) Mark(*own);
  MarkParentOf(rect);
}

void LayoutRebuilder::MarkParentOf(const RectTransform& rect) {
  if (const SceneObject* object = rect.GetSceneObject()) MarkParentOf(*object);
}

void LayoutRebuilder::MarkParentOf(const SceneObject& object) {
  if (LayoutGroup* parent = GroupOf(object.Parent())) Mark(*parent);
}

void LayoutRebuilder::Forget(LayoutGroup& group) {
  State& s = S();
  switch (group.markedIn_) {
    case LayoutGroup::MarkedIn::Queue: s.queue[group.markIndex_] = nullptr; break;
    case LayoutGroup::MarkedIn::Batch: s.batch[group.markIndex_] = nullptr; break;
    case LayoutGroup::MarkedIn::None: break;
  }
  group.markedIn_ = LayoutGroup::MarkedIn::None;
  if (s.current == &group) s.current = nullptr;
}

bool LayoutRebuilder::Pending() {
  const State& s = S();
  return s.running || !s.queue.empty();
}

void LayoutRebuilder::Run() {
  State& s = S();
  // Asked for from inside the pass (a group forcing the canvases): the outer pass finishes it.
  // Nothing marked: a steady frame's pass.
  if (s.running || s.queue.empty()) return;
  s.running = true;
  for (int round = 0; !s.queue.empty(); ++round) {
    if (round == kMaxRounds) {
      LogSink::Write(LogLevel::Error, "Layout groups kept marking each other; the layout pass stopped");
      for (LayoutGroup* g : s.queue) {
        if (g != nullptr) g->markedIn_ = LayoutGroup::MarkedIn::None;
      }
      s.queue.clear();
      break;
    }
    // Parents first, and siblings in the order they were marked.
    s.sorting.clear();
    for (LayoutGroup* g : s.queue) {
      if (g != nullptr) s.sorting.emplace_back(Depth(g->GetSceneObject()), g);
    }
    s.queue.clear();
    std::stable_sort(s.sorting.begin(), s.sorting.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    s.batch.clear();
    for (const auto& [depth, g] : s.sorting) {
      g->markedIn_ = LayoutGroup::MarkedIn::Batch;
      g->markIndex_ = s.batch.size();
      s.batch.push_back(g);
    }
    for (std::size_t i = 0; i < s.batch.size(); ++i) {
      LayoutGroup* g = std::exchange(s.batch[i], nullptr);
      if (g == nullptr) continue;
      g->markedIn_ = LayoutGroup::MarkedIn::None;
      if (!g->IsActiveAndEnabled()) continue;
      s.current = g;
      try {
        g->ApplyLayout();
      } catch (const std::exception& e) {
        LogSink::Write(LogLevel::Exception, std::string("Layout of ") + g->GetSceneObject()->Name() + " failed: " + e.what());
      }
      s.current = nullptr;
    }
    s.batch.clear();
  }
  s.running = false;
}

}  // namespace platform
