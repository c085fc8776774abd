#pragma once

#include "core/base/qf_model.h"

namespace Quenfold {

namespace HintPowerUp {
class HintStrategy;
class HintManager;
}  // namespace HintPowerUp
namespace UndoPowerUp {
class UndoManager;
}
class UserBoardMagicManager;
class AutoEndManager;
class MoveManager;
class CardHighlightManager;
class IPlayerScore;
class IPlayerAutoController;
class BoardMagicManager;
class BoardMessagesManager;

// A player's classic-board managers, filled by the classic round driver and read by the classic features.
class PlayerManagers : public QFModel {
 public:
  HintPowerUp::HintStrategy* hintStrategy = nullptr;
  HintPowerUp::HintManager* hintManager = nullptr;
  UserBoardMagicManager* magicManager = nullptr;
  AutoEndManager* autoEndManager = nullptr;
  UndoPowerUp::UndoManager* undoManager = nullptr;
  MoveManager* moveManager = nullptr;
  CardHighlightManager* cardHighlightManager = nullptr;
  IPlayerScore* scoreManager = nullptr;
  IPlayerAutoController* playerAutoController = nullptr;
  BoardMagicManager* playerMagicManager = nullptr;
  BoardMessagesManager* boardMessagesManager = nullptr;
};

}  // namespace Quenfold
