/*
 * Shows the registered debug commands as buttons in a modal. Attaching stores the modal's view,
 * and showing asks for the command list over the bus, whose answer comes back through a callback
 * and rebuilds the buttons. A command button closes the modal before it runs its command.
 */
#include "debug/menu/debug_modal_vm.h"

#include <string_view>
#include <vector>

#include "core/base/game_object_helper.h"
#include "core/bus/debug_channel.h"
#include "core/bus/event_bus.h"
#include "core/util/debug_log.h"
#include "navigation/core/modal_view_model.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/templates.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace Quenfold::Debug {

void DebugModalVM::AtModalAttach(Events::ModalChannel::AtModalAttach& e) { myModalView = e.modalViewModel; }

void DebugModalVM::AtModalShow(Events::ModalChannel::AtModalShow&) {
  DebugLog::Write("DebugModal", {"AtModalShow"});
  if (myModalView != nullptr) myModalView->ShowCloseButton();
  // The buttons are built only when the callback is called, so without an answer the container
  // stays as it was.
  EventBus::Instance().Publish(DebugChannel::GetAllFunctions([this](const DebugChannel::FunctionList& list) { AtAllFunctions(list); }));
}

void DebugModalVM::AtModalClickClose(Events::ModalChannel::AtModalTouchClose&) { FinishModal(); }

void DebugModalVM::AtModalDetach(Events::ModalChannel::AtModalDetach&) { EventBus::Instance().RemoveAllListeners(this); }

void DebugModalVM::FinishModal() {
  if (myModalView != nullptr) myModalView->Finish();
}

void DebugModalVM::AtAllFunctions(const Functions& functions) {
  _debugFunctions = functions;
  UpdateButtons();
}

namespace {
// Searches depth first: a child's whole subtree comes before its next sibling, and the starting
// object itself is not tested.
platform::SceneObject* FindNamedBelow(platform::SceneObject* object, std::string_view name) {
  for (const auto& child : object->Children()) {
    if (child->Name() == name) return child.get();
    if (platform::SceneObject* found = FindNamedBelow(child.get(), name)) return found;
  }
  return nullptr;
}
}  // namespace

platform::SceneObject* DebugModalVM::Container() {
  // The handle saves the search on later calls; an empty one, at first or after the object is
  // gone, starts it again.
  if (container.Get() == nullptr) container = FindNamedBelow(GetSceneObject(), kContainerName);
  return container.Get();
}

void DebugModalVM::UpdateButtons() {
  DebugLog::Write("DebugModalVM", {"Update buttons found " + std::to_string(_debugFunctions.size())});
  platform::SceneObject* holder = Container();
  if (holder == nullptr) return;
  // Copied first, because destroying a child changes the list being walked.
  std::vector<platform::SceneObject*> old;
  for (const auto& child : holder->Children()) old.push_back(child.get());
  for (platform::SceneObject* object : old) {
    for (platform::Button* button : object->GetComponentsInChildren<platform::Button>(true)) button->OnClick().RemoveAllListeners();
    platform::SceneObject::DestroyImmediate(object);
  }
  // Added outside the loop, so an empty command list still leaves a way to close.
  AttachButton(kCloseLabel, [this] { FinishModal(); });
  for (const auto& [name, callback] : _debugFunctions) {
    // The modal goes first, so what the command opens comes after the modal began to close.
    AttachButton(name, [this, run = callback] {
      // Kept aside: closing may take the button, and this callback with it.
      std::function<void()> command = run;
      FinishModal();
      // Calling an empty std::function would throw, so an entry without a callback just closes the
      // modal.
      if (command) command();
    });
  }
}

// A template without a button or label is still added, just without the click or the caption.
void DebugModalVM::AttachButton(const std::string& text, std::function<void()> callback) {
  platform::SceneObject* holder = Container();
  if (holder == nullptr) return;
  platform::SceneObject* object = platform::TemplateRegistry::Instantiate(kButtonTemplate, holder);
  if (object == nullptr) return;
  if (auto* button = object->GetComponentInChildren<platform::Button>(true)) button->OnClick().AddListener(std::move(callback));
  if (auto* label = object->GetComponentInChildren<platform::Text>(true)) label->SetText(text);
  GameObjectHelper::ResetLocalPositionScaleRotation(object);
}

}  // namespace Quenfold::Debug
