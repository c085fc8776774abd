#include "board/debug/pile_view_debug_count.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "board/cards/pile.h"
#include "board/cards/pile_cards.h"
#include "core/bus/debug_channel.h"
#include "core/bus/event_bus.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/system/application.h"
#include "platform/ui/text.h"

namespace Quenfold::BoardV2::Test {

namespace {

std::vector<PileViewDebugCount*>& Labels() {
  static std::vector<PileViewDebugCount*> labels;
  return labels;
}

// The labels started, active and enabled: those a frame would call, and the hook looks at.
std::vector<PileViewDebugCount*> watched;

// What a label counts while it counts nothing.
const CardList noCards;

void Unwatch(PileViewDebugCount* label) { std::erase(watched, label); }

}  // namespace

PileViewDebugCount::PileViewDebugCount() : counted_(&noCards) { Labels().push_back(this); }

PileViewDebugCount::~PileViewDebugCount() {
  std::erase(Labels(), this);
  Unwatch(this);
}

void PileViewDebugCount::Watch() {
  if (std::find(watched.begin(), watched.end(), this) == watched.end()) watched.push_back(this);
  // Once an engine: the key keeps a second label from adding it again.
  if (platform::Engine* engine = platform::Engine::CurrentOrNull()) engine->AddLayoutHook(&watched, [] { RefreshAll(); });
}

void PileViewDebugCount::OnEnable() {
  if (started_) Watch();
}

void PileViewDebugCount::OnDisable() { Unwatch(this); }

void PileViewDebugCount::ToggleAll() {
  labelsShown = !labelsShown;
  for (PileViewDebugCount* label : Labels()) {
    if (label->toggleEnabled != labelsShown) label->SetToggle();
  }
}

void PileViewDebugCount::Start() {
  QFBehaviour::Start();
  myText = GetSceneObject()->GetComponent<platform::Text>();
  // Once a run: a command registered again would run again from the command line.
  static bool registered = false;
  if (!registered && platform::Application::IsDebugBuild()) {
    registered = true;
    EventBus::Instance().Publish(DebugChannel::AddDebugFunction(kToggleCommand, [] { ToggleAll(); }));
  }
  started_ = true;
  Watch();
  Refresh();
}

void PileViewDebugCount::SetToggle() {
  toggleEnabled = !toggleEnabled;
  NoteShown();
}

void PileViewDebugCount::NoteShown() {
  const bool counting = toggleEnabled && myPile;
  counted_ = counting ? &myPile->cards.List() : &noCards;
  // The stand-in's size (none) matches only while nothing is shown, and a pile's only while its count is.
  const bool holds = shownOn_ != nullptr && (counting ? shownCount_ >= 0 : shownCount_ == kNothingShown);
  steadySize_ = holds ? (counting ? static_cast<std::size_t>(shownCount_) : 0) : kNeverSteady;
  // Wakes the hook for a look.
  WatchedPileChanges::Note();
}

void PileViewDebugCount::RefreshAll() {
  const std::uint64_t changes = WatchedPileChanges::Now();
  const std::size_t count = watched.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (!watched[i]->Steady()) return RefreshFrom(i);
  }
  // Every count holds: nothing to look at until a watched pile or a label changes.
  if (platform::Engine* engine = platform::Engine::CurrentOrNull()) {
    engine->SleepLayoutHookOn(&watched, WatchedPileChanges::count, changes);
  }
}

void PileViewDebugCount::RefreshFrom(std::size_t i) {
  while (true) {
    // Only a refresh may change the list, so the labels whose count still holds are passed
    // without looking back at it.
    PileViewDebugCount* const* labels = watched.data();
    const std::size_t count = watched.size();
    while (i < count && labels[i]->Steady()) ++i;
    if (i >= count) return;
    labels[i++]->Refresh();
  }
}

void PileViewDebugCount::Init(Pile* pile) {
  myPile = pile;
  if (pile) pile->cards.Watch();
  toggleEnabled = labelsShown;
  NoteShown();
}

void PileViewDebugCount::Refresh() {
  platform::Text* text = myText.Get();
  if (!text) return;
  const int count = toggleEnabled && myPile ? static_cast<int>(myPile->Count()) : kNothingShown;
  if (count == shownCount_ && text == shownOn_) return;
  shownCount_ = count;
  shownOn_ = text;
  NoteShown();
  const std::string shown = count == kNothingShown ? std::string() : std::to_string(count);
  if (text->GetText() != shown) text->SetText(shown);
}

std::string PileViewDebugCount::Shown() const {
  const platform::Text* text = myText.Get();
  return text ? text->GetText() : std::string();
}

}  // namespace Quenfold::BoardV2::Test
