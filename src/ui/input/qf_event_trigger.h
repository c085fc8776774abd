#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/base/qf_behaviour.h"
#include "platform/ui/ui_event.h"
#include "ui/input/qf_event_data.h"

namespace Quenfold {

enum class QFEventTriggerType : std::int32_t { Swipe = 0, Button = 1 };

// Binds the controller's swipe and button events on this object to actions set in the template.
class QFEventTrigger : public QFBehaviour, public ISwipeHandler, public IButtonHandler {
 public:
  using QFTriggerEvent = platform::UIEvent<platform::BaseEventData&>;

  struct Entry {
    QFEventTriggerType eventID = QFEventTriggerType::Swipe;
    QFTriggerEvent callback;
  };

  // Made empty on first use.
  std::vector<std::unique_ptr<Entry>>& triggers();
  Entry& Add(QFEventTriggerType id);

  void OnSwipe(SwipeEventData& eventData) override;
  void OnButton(ButtonEventData& eventData) override;
  // Every entry of that id, in list order, gets the data.
  void Execute(QFEventTriggerType id, platform::BaseEventData& eventData);

 private:
  std::unique_ptr<std::vector<std::unique_ptr<Entry>>> triggers_;
};

}  // namespace Quenfold
