/*
 * Writes floor numbers as decimal text. The main plate is handed its number, while the basement
 * plate reads the current round from the Orlun storage, which it asks for over the bus; while the
 * storage or the text is missing, its Apply changes nothing.
 */
#include "orlun_view/floors/orlun_floor_number_text.h"

#include <string>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "orlun/storage/player_storage_orlun_base.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/text.h"

namespace Quenfold {

void OrlunFloorNumberText::Apply(int floorNumber) {
  if (auto* text = GetSceneObject()->GetComponent<platform::Text>()) text->SetText(std::to_string(floorNumber));
}

void OrlunBasementOldFloorNumberText::Init() {
  // The flag keeps repeated Apply calls from adding a second listener while the storage has not
  // answered yet.
  if (orlunStorage == nullptr && !subscribed_) {
    subscribed_ = true;
    EventBus::Instance().AddListener<StickyChannel::ProviderRequestAsync<PlayerStorageOrlunBase>>(
        this, [this](StickyChannel::ProviderRequestAsync<PlayerStorageOrlunBase>& e) { orlunStorage = e.Instance(); });
  }
  if (myText == nullptr) myText = GetSceneObject()->GetComponent<platform::Text>();
}

void OrlunBasementOldFloorNumberText::Apply() {
  Init();
  if (orlunStorage == nullptr || myText == nullptr) return;
  myText->SetText(std::to_string(orlunStorage->RoundCurrent()));
}

}  // namespace Quenfold
