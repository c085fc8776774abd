#pragma once

#include <cstddef>
#include <string>

#include "board/cards/card.h"
#include "core/base/qf_behaviour.h"
#include "platform/scene/handle.h"

namespace platform {
class Text;
}

namespace Quenfold::BoardV2 {
class Pile;
}

namespace Quenfold::BoardV2::Test {

// The card-count label a pile view of a development build puts on its draw and discard piles:
// while it is on, its label shows how many cards the pile holds. The labels start off, since they
// would lie over the board's buttons; "Various/Toggle Cards-Count" switches every label in the
// scene on and off again, and the labels of later rounds follow it.
class PileViewDebugCount : public QFBehaviour {
 public:
  static constexpr const char* kToggleCommand = "Various/Toggle Cards-Count";

  PileViewDebugCount();
  ~PileViewDebugCount() override;

  // Binds the label to the pile (none unbinds it), shown when the labels are switched on.
  void Init(Pile* pile);
  void SetToggle();
  // Every label there is, and those to come.
  static void ToggleAll();
  // Whether the labels show their counts; off at start.
  static inline bool labelsShown = false;
  // The text the label shows now.
  std::string Shown() const;
  Pile* BoundPile() const { return myPile; }

  platform::Handle<platform::Text> myText;

 protected:
  bool toggleEnabled = false;
  Pile* myPile = nullptr;
  // What the text was last set to show.
  static constexpr int kNothingShown = -1;
  static constexpr int kNotSetYet = -2;
  int shownCount_ = kNotSetYet;
  const platform::Text* shownOn_ = nullptr;
  // The cards counted (an empty stand-in while nothing is), and their number while the text
  // still shows it; anything else never matches.
  const CardList* counted_;
  std::size_t steadySize_ = kNeverSteady;
  static constexpr std::size_t kNeverSteady = ~std::size_t{0};
  bool started_ = false;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Watch();
  // Brings the text in line with the pile. Every label is looked at by one hook at the end of a
  // frame rather than by a walk of its own; the hook sleeps while every count holds, until a
  // watched pile's size or a label changes.
  void Refresh();
  static void RefreshAll();
  [[gnu::noinline]] static void RefreshFrom(std::size_t first);
  // The count shown still holds, and the text need not be looked up.
  bool Steady() const { return counted_->size() == steadySize_; }
  // After a change to what is counted or shown.
  void NoteShown();
};

}  // namespace Quenfold::BoardV2::Test
