/*
 * Adds three commands to the debug menu when the object starts in a debug build; in other builds
 * only the base start runs. The reset command works on the storage pointer that a sticky provider
 * request delivers, while the other two act through the event bus and a scene lookup at the moment
 * they are chosen.
 */
#include "ui/tutorial/ftue_debug.h"

#include <memory>

#include "core/bus/debug_channel.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/flows/qf_navigation_channel.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/system/application.h"
#include "ui/ftue_storage.h"
#include "ui/tutorial/ftue_storage_default_mobile.h"
#include "ui/tutorial/tutorial_bubble_manager.h"

namespace Quenfold {

FTUEDebug::~FTUEDebug() { EventBus::Instance().RemoveAllListeners(static_cast<ListenerOwner*>(this)); }

void FTUEDebug::Start() {
  QFBehaviour::Start();
  if (!platform::Application::IsDebugBuild()) return;
  IEventBus& bus = EventBus::Instance();
  bus.AddListener<StickyChannel::ProviderRequestAsync<IFtueStorage>>(
      static_cast<ListenerOwner*>(this), [this](StickyChannel::ProviderRequestAsync<IFtueStorage>& e) { sm = e.Instance(); });
  platform::Handle<FTUEDebug> self = this;
  // The command holds a handle, not a raw pointer, because the menu may still offer it after this
  // object is gone. The storage is checked as well, since the provider may not have answered yet.
  bus.Publish(DebugChannel::AddDebugFunction("FTUE/reset FTUe", [self] {
    if (FTUEDebug* debug = self.Get(); debug != nullptr && debug->sm != nullptr) {
      debug->sm->Reset(FtueStorageDefaultMobile::MAIN_PROGRESS);
    }
  }));
  bus.Publish(DebugChannel::AddDebugFunction("FTUE/Open FTUE", [] {
    using Screen = RAVazuruzud::QFNavigationChannel::FTUEScreen;
    // FTUENode::IsValid accepts the argument true before it looks at any progress, so this opens
    // the slides for a finished player too.
    EventBus::Instance().Publish(
        NavigationChannel::Open(std::make_shared<Screen>(Navigation::ScreenType::Modal), std::any(true)));
  }));
  bus.Publish(DebugChannel::AddDebugFunction("FTUE/Do undo hint", [] {
    platform::SceneObject* object = platform::Engine::Current().FindObject("TutorialBubbleManager");
    TutorialBubbleManager* manager = object != nullptr ? object->GetComponent<TutorialBubbleManager>() : nullptr;
    if (manager != nullptr) manager->DoUndoHint(true);
  }));
}

}  // namespace Quenfold
