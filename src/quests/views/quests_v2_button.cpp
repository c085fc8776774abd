/*
 * Shows or hides a badge with the number of notifications a quest manager reports. The manager
 * arrives over the event bus, and each quest update on the bus reads the count again; until a
 * manager is there the count is taken as zero.
 */
#include "quests/views/quests_v2_button.h"

#include <string>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "platform/ui/text.h"
#include "quests/manager/quest_manager.h"
#include "quests/quest_channel.h"

namespace Quenfold {

// The listeners capture this, so they have to leave the bus before the object is gone.
QuestsV2Button::~QuestsV2Button() { EventBus::Instance().RemoveAllListeners(static_cast<ListenerOwner*>(this)); }

void QuestsV2Button::Start() {
  QFBehaviour::Start();
  if (notificationGO != nullptr) notificationGO->SetActive(false);
  IEventBus& bus = EventBus::Instance();
  bus.AddListener<StickyChannel::ProviderRequestAsync<QuestManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<QuestManager>& e) {
        questManager = e.Instance();
        UpdateNotifications();
      });
  bus.AddListener<QuestChannel::QuestsUpdated>(this, [this](QuestChannel::QuestsUpdated&) { UpdateNotifications(); });
}

void QuestsV2Button::UpdateNotifications() {
  const int count = questManager != nullptr ? questManager->GetNumberOfNotifications() : 0;
  if (count > 0) {
    Log("QuestsV2Button", "notifications enabled= " + std::to_string(count));
    if (notificationGO != nullptr) notificationGO->SetActive(true);
    if (notificationQuantity != nullptr) notificationQuantity->SetText(std::to_string(count));
  } else {
    Log("QuestsV2Button", "notifications disabled!");
    // Hiding leaves the old number in the text; the next positive count overwrites it.
    if (notificationGO != nullptr) notificationGO->SetActive(false);
  }
}

}  // namespace Quenfold
