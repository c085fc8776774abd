#pragma once

#include <functional>
#include <typeindex>
#include <utility>
#include <vector>

#include "core/base/qf_behaviour.h"
#include "core/bus/event_bus.h"
#include "core/storage/qf_player_prefs.h"

namespace Quenfold {

// Decides when the key-value settings are written out: at once when the magic balance changes,
// soon after the messages registered as save triggers (a round starting or ending), and every
// `playerPrefsSaveDelay` seconds of game time.
class DataSavingManager : public QFBehaviour {
 public:
  float playerPrefsSaveDelay = 1.0f;

  // Makes every DataSavingManager that starts afterwards save on message T: at once (now) or
  // through the one-second debounce. Features above the core (the round flow's GameChannel)
  // register their messages here, since the core cannot name them.
  template <BusMessage T>
  static void AddSaveTrigger(bool now) {
    for (const Trigger& t : Triggers()) {
      if (t.type == std::type_index(typeid(T))) return;
    }
    Triggers().push_back({typeid(T), [now](IEventBus& bus, DataSavingManager* self) {
                            bus.AddListener<T>(static_cast<ListenerOwner*>(self), [now](T&) { QFPlayerPrefs::Save(now); });
                          }});
  }
  static void ResetTriggersForTests();

 protected:
  void Start() override;

 private:
  struct Trigger {
    std::type_index type;
    std::function<void(IEventBus&, DataSavingManager*)> subscribe;
  };
  static std::vector<Trigger>& Triggers();

  platform::Routine SaveRegularly();
};

}  // namespace Quenfold
