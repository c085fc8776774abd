#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/base/qf_behaviour.h"
#include "platform/ui/sprite.h"
#include "quests/quest_model.h"

namespace platform {
class Button;
}

namespace Quenfold {

class QuestManager;
class QuestV2ViewModel;

// The quest panel: a row of item views, one a quest, chosen by status. Once its host has
// animated it in it pays finished quests with flying currency and marks new ones seen. Embedded
// by the quests modal, the tournament screens and the leaderboard modals.
class QuestsV2ViewModel : public QFBehaviour {
 public:
  static constexpr const char* kFeatureSlug = "QuestsV2";
  static constexpr const char* kNoQuestKey = "NO_QUEST";
  static constexpr const char* kNoInternetKey = "QUESTS_NO_INTERNET";

  ~QuestsV2ViewModel() override;

  virtual void Init(bool showCloseButton, bool hasOwnCloseButton);
  // The panel is in: finished quests pay out.
  virtual void InAnimationFinished();
  // Raises onCloseButtonClicked; the screen showing the panel closes it.
  void OnCloseButtonClick();
  // Drops the panel's bus entries and hands every item view back to the pool.
  virtual void Release();

  std::vector<std::function<void()>> onCloseButtonClicked;

  platform::SceneObject* questsSlots = nullptr;
  platform::SceneObject* closeButtonBackground = nullptr;
  platform::Button* closeButton = nullptr;
  QuestManager* questV2Manager = nullptr;
  platform::SpriteRef backgroundMidSprite;
  platform::SpriteRef backgroundSideSprite;
  std::vector<QuestModel> visibleQuests;
  std::vector<QuestV2ViewModel*> questViewObjects;
  bool isUpdateQuestRequestRunning = false;
  // What the hosts' tests look at.
  bool inAnimationFinished = false;
  bool released = false;

 private:
  void AtQuestManager(QuestManager* manager);
  void UpdateQuestsUI(const std::vector<QuestModel>& quests);
  void ShowFallback();
  void ClearRow();
  QuestV2ViewModel* SpawnQuestView(const std::string& templateName);
  void PayOut(const QuestModel& quest, bool alreadyAnswered, const std::function<void(bool)>& uiResponse,
              bool& answered);
};

}  // namespace Quenfold
