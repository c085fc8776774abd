#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "classic_board/magic_state.h"
#include "core/base/qf_behaviour.h"
#include "platform/maths/vector.h"
#include "platform/scene/handle.h"

namespace platform {
class SceneObject;
}

namespace Quenfold {

class IEventBus;
class IFtueStorage;
class IPlayStats;
class IRoundPlayer;
class IUndoButton;
class RuntimeFeatureBundle;
class MagicManager;
class SolitaireBoardKlondikeVM;
class TapHintAnimation;
class TutorialBubble;
namespace MagicPowerUp {
class MagicButton;
}  // namespace MagicPowerUp
namespace HintPowerUp {
class Hint;
}

// The game modal's teacher in a new player's first rounds: at fixed moments of the user board it
// shows a bubble, a tap hint over the control to use and, while it waits for that tap, a blocker
// with a dummy clicker over that one control.
class TutorialBubbleManager : public QFBehaviour {
 public:
  static constexpr const char* kLockSender = "tutorial_bubble";
  static constexpr const char* kFoundation = "FTUE_CARDS_TO_FOUNDATIONS";
  static constexpr const char* kFoundationFirst = "FTUE_CARDS_TO_FOUNDATIONS_FIRST";
  static constexpr const char* kUndo = "FTUE_UNDO";
  static constexpr const char* kMagic = "FTUE_USE_MAGIC";
  static constexpr const char* kKings = "FTUE_KINGS_TO_EMPTY_PILES";
  static constexpr const char* kDummyClicker = "TutorialModal/default/DummyClicker";
  static constexpr float kFirstRoundBlockSeconds = 1.0f;
  static constexpr float kHideFallbackSeconds = 0.5f;
  static constexpr float kStuckSeconds = 1.0f;

  TutorialBubbleManager();
  ~TutorialBubbleManager() override;

  // The bubble, tap hint and dummy clicker templates of the tutorial's feature.
  static void RegisterTemplates(RuntimeFeatureBundle& bundle);
  // The manager's part of a game screen, stretched over `parent` and meant to lie above everything
  // else on it: the bubbles' places by the score, undo and magic buttons and over the tableau, the
  // blocker, and the layer of tap hints and dummy clickers above the blocker.
  static TutorialBubbleManager* BuildLayer(platform::SceneObject* parent);

  bool IsTutorialBubbleManagerValid() const;
  bool UndoHintIsValid() const;
  void DoUndoHint(bool skipChecks);
  void DoMagicHint();
  void DoKingsToEmptyPiles();
  void OnTutorialBubbleManagerBlockerClick() {}

  platform::Handle<platform::SceneObject> animationContainer;
  platform::Handle<platform::SceneObject> gameBlocker;

  IPlayStats* statsManager = nullptr;
  IFtueStorage* ftueStorage = nullptr;
  MagicManager* magicManager = nullptr;
  std::shared_ptr<IEventBus> boardBus;
  IRoundPlayer* localPlayer = nullptr;
  platform::Handle<platform::SceneObject> topContainer;
  platform::Handle<SolitaireBoardKlondikeVM> boardViewModel;
  platform::Handle<MagicPowerUp::MagicButton> magicButton;
  platform::Handle<IUndoButton> undoButton;
  platform::Handle<platform::SceneObject> dummyClicker;
  platform::Handle<TutorialBubble> activeTutorialBubble;
  platform::Handle<TapHintAnimation> activeTapHint;

  int resetDeckNumber = 0;
  int cardsSentToFoundation = 0;
  int undoTutorialsShown = 0;
  int numOfCardsSendWithMagic = 4;

  bool isEnabled = false;
  bool inputLocked = false;
  bool gamePaused = false;
  bool hintAvailableAtCardMoveStart = false;
  bool undoUsedInUndoHint = false;
  bool undoHintActive = false;
  bool magicHintActive = false;
  bool kingToEmptyPilesHintActive = false;
  bool kingToEmptyPilesHintShown = false;
  bool scoredPointsHintActive = false;
  bool cardToFoundationShown = false;
  bool cardToFoundationShownFirst = false;
  bool ignoreNextTapAnimation = false;

  std::map<std::string, std::string> bubbleParentSlotNames = {
      {kFoundation, "ScoresTutorialBubbleSlot"}, {kFoundationFirst, "ScoresTutorialBubbleSlot"},
      {kUndo, "MissedUndoBubbleSlot"},           {kMagic, "MagicTutorialBubbleSlot"},
      {kKings, "KingsToEmptyPilesBubbleSlot"}};
  std::map<std::string, platform::Handle<platform::SceneObject>> bubbleParents;

 protected:
  void Start() override;

 private:
  int GamesPlayed() const;
  bool MainFinished() const;
  bool IsTutorialRound() const;
  int MagicBalance() const;
  std::unique_ptr<HintPowerUp::Hint> AvailableHint() const;
  void RemoveBusListeners();
  void FindBoardView();
  void LockInput(bool pauseGame);
  void UnlockInput(bool unpauseGame, bool removeAll);
  void PublishStep(int eventType, int eventNumber);
  void DoHintForCardsSendToFoundation();
  void ShowFoundationBubble(const char* text);
  void ShowTutorialBubble(const std::string& text, bool closeAtClick, bool autoHide, bool unlockInput,
                          std::function<void(bool clicked)> callback);
  void HideTutorialBubble(const std::string& text);
  void ShowTapAnimationHint(platform::SceneObject* at, bool repeat, bool fromUndoHint);
  void HideTapAnimation();
  void CreateDummyClicker(platform::SceneObject* goToCopy, std::function<void()> clickCallback);
  void RemoveDummyClicker();
  platform::Vector3 InContainer(platform::SceneObject* object) const;
  void SubscribeBoard();
  // Frees the board a second of game time after the first draw locked it, if nothing else did.
  void WatchFirstDraw(double drawnAt);
  bool KingHintAllowed() const;
  bool MovesKingOfSpadesToEmptyPile(const HintPowerUp::Hint& hint) const;
  // Tableau top cards and every discard, stock and foundation card.
  void SetCardsTouchable(bool touchable);
  void EndKingHint();
  static void SetDeckAndFoundationsTouchable(SolitaireBoardKlondikeVM& board, bool touchable);
  // On the button and on the board model's own bus.
  void SetMagicState(MagicPowerUp::MagicState state);
};

}  // namespace Quenfold
