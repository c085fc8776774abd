// The head-to-head boards' pieces from above the round's own layer: the pairing read from the
// tournament manager, the opponent's move engine and the sounds of both boards, handed to the
// driver's set-up when the game loads.
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>

#include "board/model/solitaire_board_managers.h"
#include "board/model/solitaire_board_model.h"
#include "core/util/exceptions.h"
#include "core/util/type_name.h"
#include "round/game/game_sdr1_board_v2.h"
#include "round/opponents/player_auto_controller_board_v2.h"
#include "services/sound/board_sound_player.h"
#include "tournaments/manager/player_match.h"
#include "tournaments/manager/tournament_manager.h"
#include "tournaments/manager/tournament_model.h"

namespace Quenfold {
namespace {

template <class T, class From>
T& CheckedCast(From& from) {
  if (auto* cast = dynamic_cast<T*>(&from)) return *cast;
  throw InvalidCastException("Unable to cast object of type '" + FullTypeName(typeid(from)) + "' to type '" +
                             ShortTypeName(typeid(T)) + "'.");
}

GameSDR1BoardV2::Pairing FromMatch(const PlayerMatch& match, const ShuffleModel& deal) {
  GameSDR1BoardV2::Pairing pairing;
  for (int i = 0; i < match.GetPlayerCount(); ++i) pairing.players.push_back(match.GetPlayer(i));
  pairing.deal = deal;
  return pairing;
}

// A round of the running tournament when it has the user's pairing and a deal, else the
// practice match.
std::optional<GameSDR1BoardV2::Pairing> ReadPairing(BaseTournamentManager& manager) {
  if (manager.tournamentModel) {
    TournamentModel& model = CheckedCast<TournamentModel>(*manager.tournamentModel);
    if (std::shared_ptr<PlayerMatch> match = model.GetCurrentUserMatch()) {
      std::optional<ShuffleModel> deal;
      try {
        deal = model.GetCurrentShuffle();
      } catch (const ArgumentException&) {
        // No deal for this round: the practice match is played instead.
      }
      if (deal) return FromMatch(*match, *deal);
    }
  }
  auto& tournament = CheckedCast<TournamentManager>(manager);
  if (!tournament.practiceModel || !tournament.practiceModel->practiceMatch) return std::nullopt;
  return FromMatch(*tournament.practiceModel->practiceMatch, tournament.practiceModel->roundShuffle);
}

[[maybe_unused]] const bool headToHeadBoardKitRegistered = [] {
  GameSDR1BoardV2::BoardKit& kit = GameSDR1BoardV2::Kit();
  kit.pairing = ReadPairing;
  kit.userSound = [](BoardV2::SolitaireBoardModel& board) {
    board.managers->AddComponent<BoardV2::Sound::SoundPlayer>(&board);
  };
  kit.opponentEngine = [](BoardV2::SolitaireBoardModel& board) {
    board.managers->AddComponent(std::make_unique<PlayerAutoControllerBoardV2>(&board));
  };
  kit.opponentSound = [](BoardV2::SolitaireBoardModel& board) {
    board.managers->AddComponent<BoardV2::Sound::OpponentSoundPlayer>(&board);
  };
  return true;
}();

}  // namespace
}  // namespace Quenfold
