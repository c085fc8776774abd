/*
 * Turns the steps of a climb into report lines by listening on the event bus. Install creates two
 * listeners, one for the ride's messages and one for finished rounds, and hands both to the
 * Launch, which also receives their lines.
 */
#include "orlun/run/orlun_climb_report.h"

#include <memory>
#include <string>

#include "core/app/launch.h"
#include "core/bus/event_bus.h"
#include "core/bus/listener_owner.h"
#include "orlun/orlun_channel.h"
#include "orlun/run/orlun_round_report.h"

namespace Quenfold {
namespace {

class ClimbSteps : public ListenerOwner {
 public:
  // The launch is held by reference and used whenever a message arrives, so it must outlive this
  // object.
  explicit ClimbSteps(Launch& launch) : launch_(launch) {
    Report<OrlunChannel::TournamentStartTransitionComplete>("TournamentStartTransitionComplete");
    Report<OrlunChannel::StartTournamentEndTransition>("StartTournamentEndTransition");
    Report<OrlunChannel::OrlunCourtainEndGameAnimationFinished>("OrlunCourtainEndGameAnimationFinished");
    Report<OrlunChannel::BuildLastFloor>("BuildLastFloor");
    Report<OrlunChannel::StartElevatorUp>("StartElevatorUp");
    Report<OrlunChannel::ElevatorUpFinished>("ElevatorUpFinished");
  }

 private:
  template <class M>
  void Report(const char* name) {
    // The listener keeps the pointer and not a copy of the text, so name must be a string that
    // lasts, such as the literals passed above.
    EventBus::Instance().AddListener<M>(this, [this, name](M&) { launch_.Report(std::string("Orlun: ") + name); });
  }
  Launch& launch_;
};

}  // namespace

void OrlunClimbReport::Install(Launch& launch) {
  launch.Keep(std::make_shared<ClimbSteps>(launch));
  // The round report knows nothing of Launch; this sink passes its lines on.
  launch.Keep(std::make_shared<OrlunRoundReport>(EventBus::Instance(),
                                                 [&launch](const std::string& line) { launch.Report(line); }));
}

}  // namespace Quenfold
