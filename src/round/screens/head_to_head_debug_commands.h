#pragma once

#include "core/base/qf_behaviour.h"

namespace platform {
class SceneObject;
}

namespace Quenfold {

// The head-to-head screen's developer commands on the opponent's move engine: the opponent
// sending all its cards, and magic whenever the engine's conditions hold ("Game/Stop AI" and
// "Game/Start AI" are the round's, DebugGame's, on both board kinds); "Game/AutoPlay/ON" and
// "Game/AutoPlay/OFF" drive the user's board's automatic player beside it. Registered in
// development builds only, while the screen lives.
class HeadToHeadDebugCommands : public QFBehaviour {
 public:
  static constexpr const char* kOpponentWinsCommand = "Game/AI Win game 4K(send cards)";
  static constexpr const char* kMagicAlwaysCommand = "Game/AI magic chance100%";
  static constexpr const char* kMagicNormalCommand = "Game/AI magic chance normal";
  // More than a deck's worth: a board whose moves keep being accepted still stops.
  static constexpr int kMaxFillMoves = 104;

  // On the screen's root, in development builds.
  static void AddTo(platform::SceneObject* screen);
  // Every opponent board's engine of the running head-to-head round; nothing outside one.
  static void StopOpponents();
  // Stops the opponents' engines and moves every card of their boards home at once.
  static void OpponentsSendAllCards();
  // The move engines' override of their random magic chance: the head-to-head engine's while a
  // head-to-head round is registered, else the classic hint strategy's.
  static void SetMagicChanceOverride(bool always);

 protected:
  void Start() override;
};

}  // namespace Quenfold
