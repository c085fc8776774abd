#pragma once

#include <string>

#include "board/cards/card.h"
#include "core/base/qf_behaviour.h"

namespace Quenfold {
class RuntimeFeatureBundle;
class SolitaireBoardView;
namespace BoardV2 {
class MagicManagerAndEventsBoardV2;
}
}  // namespace Quenfold

namespace Quenfold::DashboardEvents {

// Developers' panel over the Orlun game while the detective magic runs: each button writes what
// one of the magic's scoring steps makes of the face-down cards on their debug views.
class DetectiveMagicDebugButtons : public QFBehaviour {
 public:
  static constexpr const char* kResourceSlug = "detective_magic_debug_buttons";

  // The template "DashboardEvents/detective_magic_debug_buttons".
  static void Register(RuntimeFeatureBundle& bundle);

  ~DetectiveMagicDebugButtons() override;

  void Step1() { ScoreOneStep(1); }
  void Step2() { ScoreOneStep(2); }
  void Step3();
  void Step4() { ScoreOneStep(4); }
  void Step5() { ScoreOneStep(5); }
  void Step6() { ScoreOneStep(6); }
  void Step7() { ScoreOneStep(7); }
  void Step8();
  void Cancel();

  BoardV2::MagicManagerAndEventsBoardV2* magicManager = nullptr;
  SolitaireBoardView* boardViewV2 = nullptr;

 protected:
  void Start() override;

 private:
  void ScoreOneStep(int step);
  void WriteOn(const BoardV2::CardPtr& card, const std::string& text);
};

}  // namespace Quenfold::DashboardEvents
