/*
 * Writes one line to a sink for each finished round that has a result. It picks up the Orlun
 * storage when that is announced on the bus and reads the run's current numbers from it at each
 * round's end.
 */
#include "orlun/run/orlun_round_report.h"

#include <fmt/format.h>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "orlun/storage/player_storage_orlun_base.h"
#include "round/iend_game_result.h"
#include "tournaments/navigation_channel_tournament.h"

namespace Quenfold {

OrlunRoundReport::OrlunRoundReport(IEventBus& bus, Sink sink) : sink_(std::move(sink)) {
  // Keeps a plain pointer that this class does not own; until it arrives, the values below come
  // from the event.
  bus.AddListener<StickyChannel::ProviderRequestAsync<PlayerStorageOrlunBase>>(
      this, [this](StickyChannel::ProviderRequestAsync<PlayerStorageOrlunBase>& e) { storage_ = e.Instance(); });
  // Sent by the Orlun tournament manager after the run has moved on the round's result.
  bus.AddListener<NavigationChannelTournament::TournamentRoundEnd>(
      this, [this](NavigationChannelTournament::TournamentRoundEnd& e) {
        // Leaving before the count rises keeps RoundsReported equal to the lines sent, and calling
        // an empty sink would throw.
        if (!e.result || !sink_) return;
        ++rounds_;
        // Without storage the floor played is repeated as next_floor, and the multiplier is given
        // as 1.
        const int floorNow = storage_ ? storage_->RoundCurrent() : e.lastPlayedRoundNumber;
        const long long score = storage_ ? storage_->ScoreCurrentMemory() : e.result->GetLocalUserScore();
        const int multiplier = storage_ ? storage_->ScoreMultiplier() : 1;
        sink_(Line(e.result->GetResult(), e.lastPlayedRoundNumber, floorNow, score, multiplier));
      });
}

// The listeners capture this, so they must be gone before the object is.
OrlunRoundReport::~OrlunRoundReport() { RemoveListenersFromAllBuses(); }

std::string OrlunRoundReport::Line(ResultType result, int floorPlayed, int floorNow, long long score, int multiplier) {
  return fmt::format("Orlun round: result={} floor={} next_floor={} score={} multiplier={}", ResultTypeName(result),
                     floorPlayed, floorNow, score, multiplier);
}


}  // namespace Quenfold
