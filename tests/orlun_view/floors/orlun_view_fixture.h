#pragma once

#include <memory>
#include <string>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "events/dashboard_events_manager.h"
#include "navigation/core/slot_manager.h"
#include "orlun/floors_fixture.h"
#include "orlun/level/orlun_level_data.h"
#include "orlun_view/floors/orlun_floor_vm.h"
#include "orlun_view/floors/orlun_item_container.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace Quenfold::OrlunViewTest {

class FakeEvents : public DashboardEventsManager {
 public:
  IDashboardEventInternalManager* GetEventInternalManager(std::string_view) override { return nullptr; }
  bool IsEventActive(std::string_view slug) const override { return elevator && slug == "the_elevator"; }
  bool elevator = false;
};

// The floor generator of a player who owns the usual collections, and a canvas to show floors on.
class ViewTest : public OrlunTest::FloorsTest {
 protected:
  ViewTest() {
    Make();
    canvas = platform::CreateUiObject("Canvas");
    canvas->AddComponent<platform::Canvas>();
    canvas->AddComponent<SlotManager>();
  }

  // What a player sees of a floor: layout, palette and every slot's item, in slot order.
  static std::string Snapshot(const OrlunFloorVM& floor) {
    std::string out = floor.blueprintLayout ? floor.blueprintLayout->Slug : "-";
    out += floor.blueprintPalette ? " " + floor.blueprintPalette->slug : " -";
    out += floor.hasBoxes ? " boxes" : "";
    for (const OrlunFloorVM::SlotInLayout& slot : floor.SlotsInLayout()) {
      out += std::string(" ") + std::string(ContainerName(slot.slot->slot)) + "=";
      for (const OrlunItemContainer* c : floor.CurrentItemContainers()) {
        if (c->GetSceneObject()->Parent() == slot.object && c->CurrentItem()) out += c->CurrentItem()->item.itemId;
      }
    }
    return out;
  }

  platform::SceneObject* canvas = nullptr;
};

}  // namespace Quenfold::OrlunViewTest
