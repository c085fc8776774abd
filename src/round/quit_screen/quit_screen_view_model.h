#pragma once

#include "core/base/qf_behaviour.h"
#include "platform/frame/routine.h"
#include "platform/scene/handle.h"
#include "tournaments/tournament_type.h"

namespace platform {
class Button;
class Text;
}  // namespace platform

namespace Quenfold {

class BaseTournamentManager;
class GameKlondikeBase;
class ITournament;
class QuitScreenModal;

// The quit-round confirmation: keep playing, or give up the round (or, opened from the tournament
// tree, the whole tournament). Any navigation, or a round start over the tree, hides it; a round
// stop closes it.
class QuitScreenViewModel : public QFBehaviour {
 public:
  static constexpr const char* kRibbon = "RibbonBackground";
  static constexpr const char* kTournamentText = "TournamentText";
  static constexpr const char* kRoundText = "RoundText";
  static constexpr const char* kContinueButton = "ContinueButton";
  static constexpr const char* kQuitButton = "QuitButton";
  static constexpr const char* kInAnimation = "IN";
  static constexpr const char* kOutAnimation = "OUT";

  void Init(bool inTree);
  void Continue();
  void Quit();
  void Hide();
  // Called by the template's "OUT" animation when it ends.
  void HideFinished();
  void SetText();
  void LoadComponents();
  void RemoveListeners();

  bool IsInTree() const { return isInTree; }
  bool AlreadyFinished() const { return alreadyFinished; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void AtTournamentManager(BaseTournamentManager* manager);
  platform::Routine HideFinishedRoutine();

  platform::Handle<GameKlondikeBase> gameManager;
  QuitScreenModal* myModal = nullptr;
  platform::Handle<platform::Text> tournamentText;
  platform::Handle<platform::Text> roundText;
  platform::Handle<platform::Button> continueButton;
  platform::Handle<platform::Button> quitButton;
  // What the messages tell of the tournament, read once it is known: the model may go before this.
  bool tournamentKnown = false;
  TournamentType tournamentType = TournamentType::Practice;
  int roundNumber = 0;
  bool isInTree = false;
  bool componentsLoaded = false;
  bool resetStack = false;
  bool alreadyFinished = false;
};

}  // namespace Quenfold
