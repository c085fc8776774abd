/*
 * Fills a row with pooled item views for the quests to show and pays out finished ones. Init
 * subscribes to the bus; a quest manager arriving there, a forced update or the end of a progress
 * request clears the row and builds it again, and a fallback view stands in when there is nothing
 * to show. InAnimationFinished has the manager claim rewards, and payout requests on the bus reach
 * PayOut, which publishes the currency change and answers the request.
 */
#include "quests/views/quests_v2_view_model.h"

#include <exception>
#include <memory>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/util/exceptions.h"
#include "core/util/kind_registry.h"
#include "core/util/logger.h"
#include "economy/currencies_channel.h"
#include "navigation/core/resource_loader.h"
#include "platform/scene/object_pool.h"
#include "platform/ui/button.h"
#include "quests/manager/quest_manager.h"
#include "quests/quest_channel.h"
#include "quests/views/quest_v2_item_views.h"
#include "ui/widgets/ui_text_extension.h"

namespace Quenfold {

// Tracking names this modal by its kind.
const KindRegistration<QFBehaviour, QuestsV2ViewModel> kQuestsV2ViewModelKind{"QuestsV2ViewModel"};

namespace {

// NotClaimed shares the finished card. Any other status throws, and UpdateQuestsUI does not catch
// it, so a new status needs a case here before such a quest reaches the row.
const char* QuestTemplateFor(QuestStatus status) {
  switch (status) {
    case QuestStatus::Accepted: return QuestV2NewViewModel::kTemplate;
    case QuestStatus::Open: return QuestV2OpenViewModel::kTemplate;
    case QuestStatus::Finished:
    case QuestStatus::NotClaimed: return QuestV2FinishedViewModel::kTemplate;
    default: throw InvalidOperationException("Unknown quest state to display. Maybe missing a prefab ?");
  }
}

}  // namespace

QuestsV2ViewModel::~QuestsV2ViewModel() { EventBus::Instance().RemoveAllListeners(static_cast<ListenerOwner*>(this)); }

void QuestsV2ViewModel::Init(bool showCloseButton, bool hasOwnCloseButton) {
  if (closeButtonBackground != nullptr) closeButtonBackground->SetActive(showCloseButton);
  if (closeButton != nullptr) closeButton->GetSceneObject()->SetActive(hasOwnCloseButton);
  IEventBus& bus = EventBus::Instance();
  bus.AddListener<StickyChannel::ProviderRequestAsync<QuestManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<QuestManager>& e) { AtQuestManager(e.Instance()); });
  // Still null means that no manager was delivered while subscribing; the fallback stands in until
  // one arrives.
  if (questV2Manager == nullptr) ShowFallback();
  bus.AddListener<QuestChannel::PayOutRewardForQuest>(this, [this](QuestChannel::PayOutRewardForQuest& e) {
    // The event's answered flag goes in twice: by value as it stood on arrival, and by reference
    // so that PayOut can mark the event.
    PayOut(e.quest, e.answered, e.uiResponse, e.answered);
  });
  // AtQuestManager sets this flag, so the check has to follow the subscription above.
  if (isUpdateQuestRequestRunning) {
    bus.AddListener<QuestChannel::FinishedUpdateProgressForQuests>(this, [this](QuestChannel::FinishedUpdateProgressForQuests&) {
      // Cleared before the rebuild, so the new views start without the loading animation.
      isUpdateQuestRequestRunning = false;
      if (questV2Manager != nullptr) UpdateQuestsUI(questV2Manager->GetQuestsToShow());
    });
  }
  bus.AddListener<QuestChannel::ForceUpdateQuestsUI>(
      this, [this](QuestChannel::ForceUpdateQuestsUI& e) { UpdateQuestsUI(e.questsToShow); });
}

void QuestsV2ViewModel::AtQuestManager(QuestManager* manager) {
  questV2Manager = manager;
  if (manager != nullptr && manager->HasAnythingToShow()) {
    // Read first, because UpdateQuestsUI looks at the flag when it sets up each view.
    isUpdateQuestRequestRunning = manager->IsUpdateRequestRunning();
    UpdateQuestsUI(manager->GetQuestsToShow());
  } else {
    ShowFallback();
  }
}

void QuestsV2ViewModel::ShowFallback() {
  ClearRow();
  visibleQuests.clear();
  auto* fallback = dynamic_cast<QuestV2FallbackViewModel*>(SpawnQuestView(QuestV2FallbackViewModel::kTemplate));
  const bool holdsQuests = questV2Manager != nullptr && questV2Manager->HasQuests();
  if (fallback != nullptr) {
    // A manager that holds quests but has none to show gives NO_QUEST; no manager, or one without
    // quests, gives QUESTS_NO_INTERNET.
    const char* key = holdsQuests ? kNoQuestKey : kNoInternetKey;
    fallback->Init(key);
    UITextExtension::SetLocalizedKey(fallback->fallbackText, key);
  }
  Logger::Info("No quests to show! Display fallback UI...");
}

// Takes a pooled object by the name of the loaded asset and records its view in questViewObjects,
// which is how ClearRow finds it again. A failed load is logged and ends in null, as does an
// object without the component, so callers have to test the result.
QuestV2ViewModel* QuestsV2ViewModel::SpawnQuestView(const std::string& templateName) {
  platform::SceneObject* object = nullptr;
  try {
    const auto asset = ResourceLoader::LoadPrefab(std::string(kFeatureSlug), templateName, std::nullopt);
    if (asset != nullptr) {
      object = platform::ObjectPool::Instance().Spawn(asset->Name(), questsSlots != nullptr ? questsSlots : GetSceneObject());
    }
  } catch (const std::exception& error) {
    Logger::Error(error.what());
  }
  if (object == nullptr) {
    Logger::Error("QuestsV2ViewModel cannot take the template " + templateName);
    return nullptr;
  }
  // A pooled object can come back with the scale of an earlier use.
  object->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
  auto* view = object->GetComponent<QuestV2ViewModel>();
  if (view != nullptr) questViewObjects.push_back(view);
  return view;
}

void QuestsV2ViewModel::ClearRow() {
  for (QuestV2ViewModel* view : questViewObjects) {
    if (view == nullptr || view->GetSceneObject() == nullptr) continue;
    view->GetSceneObject()->SetActive(false);
    view->ReleaseObject();
  }
  // Released views belong to the pool again and may be handed out elsewhere, so no pointer to them
  // is kept.
  questViewObjects.clear();
}

void QuestsV2ViewModel::UpdateQuestsUI(const std::vector<QuestModel>& quests) {
  Logger::Info("UpdateQuestsUI");
  ClearRow();
  visibleQuests = quests;
  for (std::size_t i = 0; i < quests.size(); ++i) {
    // Three quests read side, middle, side.
    const platform::SpriteRef& sprite = i % 2 == 0 ? backgroundSideSprite : backgroundMidSprite;
    QuestV2ViewModel* view = SpawnQuestView(QuestTemplateFor(quests[i].status));
    // A quest without a view stays in visibleQuests, and its index still counts for the next
    // background.
    if (view == nullptr) continue;
    view->Init(quests[i], sprite);
    if (isUpdateQuestRequestRunning) view->SetLoadingAnimation(true);
  }
}

void QuestsV2ViewModel::InAnimationFinished() {
  inAnimationFinished = true;
  // The fallback leaves visibleQuests empty, so nothing is claimed or marked while it is up.
  if (questV2Manager != nullptr && !visibleQuests.empty()) {
    questV2Manager->ClaimRewardsForFinishedQuests(false);
    questV2Manager->UpdateAcceptedQuestsAsOpen(visibleQuests);
  }
  // A payout above may have rebuilt the row: walk a copy.
  const std::vector<QuestV2ViewModel*> views = questViewObjects;
  for (QuestV2ViewModel* view : views) {
    // Finished quests are left out because PayOut starts the animation of the view it pays for.
    if (view != nullptr && view->GetQuestModel().status != QuestStatus::Finished) view->StartAnimations();
  }
}

void QuestsV2ViewModel::PayOut(const QuestModel& quest, bool alreadyAnswered, const std::function<void(bool)>& uiResponse,
                               bool& answered) {
  platform::Vector3 from{0.0f, 0.0f, 0.0f};
  QuestV2ViewModel* shown = nullptr;
  for (QuestV2ViewModel* view : questViewObjects) {
    if (view != nullptr && view->GetQuestModel().id == quest.id) shown = view;
  }
  if (shown != nullptr) {
    shown->StartAnimations();
    from = shown->GetSceneObject()->GetTransform().Position();
  } else {
    // A missing view does not stop the payment; the currency then starts from the origin.
    Logger::Error("Something went wrong! Quest not found in UI!");
  }
  // Another live panel paid it already: this one only celebrates.
  if (alreadyAnswered) return;
  // Marked before anything is published, so a panel that gets the same event later only animates
  // its card.
  answered = true;
  IEventBus& bus = EventBus::Instance();
  bus.Publish(CurrenciesChannel::UpdateCurrencyByName(quest.rewardName, quest.rewardValue, CurrencyUpdateSource::QuestsV2,
                                                      from, true));
  if (uiResponse) uiResponse(true);
  bus.Publish(QuestChannel::RemoveNotClaimedQuest(quest));
}

void QuestsV2ViewModel::OnCloseButtonClick() {
  // A listener may change the list while it runs, so the loop walks a copy.
  const auto listeners = onCloseButtonClicked;
  for (const auto& listener : listeners) listener();
  if (closeButton != nullptr) closeButton->SetInteractable(false);
}

void QuestsV2ViewModel::Release() {
  released = true;
  // Off the bus first: a later event would otherwise spawn new views into a panel that has given
  // its own back.
  EventBus::Instance().RemoveAllListeners(static_cast<ListenerOwner*>(this));
  ClearRow();
}

}  // namespace Quenfold
