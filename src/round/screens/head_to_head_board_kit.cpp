// The head-to-head boards' components from above the round's own layer: the opponent's move engine
// and the sounds of both boards, handed to the driver's set-up when the game loads.
#include <memory>

#include "board/model/solitaire_board_managers.h"
#include "board/model/solitaire_board_model.h"
#include "round/game/game_sdr1_board_v2.h"
#include "round/opponents/player_auto_controller_board_v2.h"
#include "services/sound/board_sound_player.h"

namespace Quenfold {
namespace {

[[maybe_unused]] const bool registered = [] {
  GameSDR1BoardV2::BoardKit& kit = GameSDR1BoardV2::Kit();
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
