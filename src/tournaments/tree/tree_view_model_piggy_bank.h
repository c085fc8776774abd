#pragma once

#include "tournaments/tree/tree_view_model.h"

namespace Quenfold {

class QuestManager;
class QuestsV2ViewModel;

// The bracket with the currency balances on it; the user's next slot shows the piggy-bank reward
// the won round adds while the user flies there.
class TreeViewModelPiggyBank : public TreeViewModel {
 public:
  static constexpr const char* kBalanceFeature = "CurrencyBalance";
  static constexpr const char* kBalanceTemplate = "BalanceHolderPrefab";
  static constexpr const char* kBalanceSlot = "slot_balance";

  // Pools the avatar with the piggy-bank badge.
  TreeViewModelPiggyBank();

  platform::Routine MyCustomInit() override;
  void GenerateAvatarCloneAndAnimate(RAVazuruzud::AvatarView* avatarToAnimate, RAVazuruzud::AvatarView* avatarEnd,
                                     float duration, AtFinish callback, int round) override;

  bool hasBalanceHolder = false;
};

// The piggy-bank bracket with the quest panel when the quests changed, and opponents that take
// their own time to decide. While the finished round's quest progress is still being sent, the
// user's opponent waits for it, at most `delayForUpdateRequestRunning` seconds.
class TreeViewModelPiggyBankAndQuests : public TreeViewModelPiggyBank {
 public:
  static constexpr const char* kQuestsFeature = "QuestsV2";
  static constexpr const char* kQuestsTemplate = "MainPrefab";
  static constexpr const char* kQuestsSlot = "slot_quests_v2_prefab";
  static constexpr const char* kQuestsIn = "QUESTS_IN_ANIMATION";
  static constexpr const char* kQuestsOut = "QUESTS_OUT_ANIMATION";
  static constexpr float kQuestsOutDelay = 0.5f;

  platform::Routine MyCustomInit() override;
  platform::Routine StartTheDo() override;
  platform::Routine WaitMatchAndAnimateWinner(RAVazuruzud::AvatarView* avatarToAnimate,
                                              RAVazuruzud::AvatarView* avatarEnd, AtFinish callback,
                                              bool isLocalPlayerMatch, int round) override;
  platform::Routine WaitAndClose() override;

  // Called by the ends of the panel's animations.
  void AtFinishedQuestsInAnimation();
  void AtFinishedQuestsOutAnimation();
  void Finish();
  void AtFinishedUpdateProgressForQuests();

  platform::SceneObject* questsHolder = nullptr;
  QuestsV2ViewModel* questViewModel = nullptr;
  QuestManager* questManager = nullptr;
  bool isUpdateQuestRequestRunning = false;
  float minProgressDelay = 1.0f;
  float maxProgressDelay = 10.0f;
  float delayBeforeLastRound = 1.0f;
  float delayForUpdateRequestRunning = 3.0f;
  bool delayForUpdateRunning = false;
  RAVazuruzud::AvatarView* avatarToAnimate = nullptr;
  RAVazuruzud::AvatarView* avatarEnd = nullptr;
  AtFinish callback;
  int round = 0;

 protected:
  void OnDestroy() override;

 private:
  void FlyHeld();
  bool IsOver() const;
};

}  // namespace Quenfold
