/*
 * Turns requests heard on the bus into changes of the scene tree: an object is taken or
 * instantiated, checked against the target slot with Fits, placed below it and announced. Plain
 * attaches look a slot up by label in the tree below a parent, while modal and forced attaches go
 * through a canvas layer and create a missing slot there. Successful attaches end in
 * AfterAttachStep, which publishes the slots inside the new object so that listeners can fill
 * those in turn. The root and the layer objects are cached in handles and looked up again when a
 * handle comes back empty.
 */
#include "navigation/core/slot_manager.h"

#include <memory>
#include <vector>

#include "core/util/logger.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/util/exceptions.h"
#include "core/base/game_object_helper.h"
#include "navigation/core/insertable.h"
#include "navigation/core/modal.h"
#include "navigation/core/modal_channel.h"
#include "navigation/core/modal_insertable.h"
#include "navigation/core/modal_view_model.h"
#include "navigation/core/qf_screen.h"
#include "navigation/core/resource_loader.h"
#include "platform/scene/engine.h"
#include "platform/scene/object_pool.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/templates.h"
#include "platform/ui/canvas_scaler.h"

namespace Quenfold {
namespace {

std::string SlotText(const Slot* slot) { return slot ? slot->ToString() : std::string("null"); }

// A new object of the template the insertable's object is the prototype of; nullptr for an
// object that is no template.
platform::SceneObject* InstanceOf(const Insertable& insertable, bool fromPool) {
  // Just the template's name is taken from the insertable's object; the copy is then made by name,
  // so the object passed in stays where it is.
  const std::string templateName = platform::TemplateRegistry::TemplateOf(insertable.GetSceneObject());
  if (templateName.empty()) return nullptr;
  if (fromPool) return platform::ObjectPool::Instance().Spawn(templateName);
  return platform::TemplateRegistry::Instantiate(templateName, nullptr);
}

// The old children go first, because clearing after SetParent would take the new object away with
// them. The local transform is reset last, as it is relative to the parent set just before.
void PutInto(platform::SceneObject* object, platform::SceneObject* slot) {
  GameObjectHelper::ClearChildren(slot, false);
  object->SetParent(slot);
  GameObjectHelper::ResetLocalPositionScaleRotation(object, false);
}

}  // namespace

void SlotManager::Start() {
  QFBehaviour::Start();
  eventBus->AddListener<SlotChannel::AttachPrefab>(this, [this](SlotChannel::AttachPrefab& e) { AtAttachPrefab(e); });
  eventBus->AddListener<SlotChannel::DetachPrefab>(this, [this](SlotChannel::DetachPrefab& e) { AtDetachPrefab(e); });
  eventBus->AddListener<SlotChannel::AttachGameObject>(
      this, [this](SlotChannel::AttachGameObject& e) { AtAttachGameObject(e); });
  eventBus->AddListener<SlotChannel::ForceAttachGameObject>(
      this, [this](SlotChannel::ForceAttachGameObject& e) { AtForceAttachGameObject(e); });
  eventBus->AddListener<SlotChannel::AttachModal>(this, [this](SlotChannel::AttachModal& e) { AtAttachModal(e); });
  eventBus->AddListener<SlotChannel::DetachModal>(this, [this](SlotChannel::DetachModal& e) { AtDetachModal(e); });
  // Published after the listeners above are in place, so that an attach request sent in answer to
  // Ready already finds its handler.
  eventBus->Publish(SlotChannel::Ready());
  eventBus->Publish(std::make_shared<StickyChannel::ProviderRequestAsync<SlotManager>>(this));
}

platform::SceneObject* SlotManager::NavManagerRoot() {
  // The search by name through the scene runs on the first call and again whenever the handle has
  // gone empty.
  if (platform::SceneObject* known = QFNavManagerGO.Get()) return known;
  platform::SceneObject* found = platform::Engine::Current().FindObject(kNavManagerName);
  if (found == nullptr) throw Exception(std::string("Missing ") + kNavManagerName + " from scene");
  QFNavManagerGO = found;
  return found;
}

namespace {

// Dereferences labels without a test, so the caller must first make sure they are set. The
// comparison is exact, including case.
bool CarriesSlotLabel(const Slot& slot, std::string_view name) {
  for (const std::string& label : *slot.labels) {
    if (label == name) return true;
  }
  return false;
}

}  // namespace

// For example, with a null parent and a single slot labelled "shop" below the root, the first loop
// ends with that slot in only and no walk is needed. With two such slots the walk runs, logs an
// error at the second and returns the second, because match is overwritten at each hit.
platform::SceneObject* SlotManager::FindSlotByName(std::string_view slotName, platform::SceneObject* parent) {
  if (parent == nullptr) parent = NavManagerRoot();
  // The list of all slots answers at once when one slot at most under the parent carries the name
  // and none there lacks labels; else the subtree is walked, so the reports come in its order.
  Slot* only = nullptr;
  bool walk = false;
  for (Slot* slot : Slot::All()) {
    const bool unlabelled = !slot->labels || slot->labels->empty();
    if (!unlabelled && !CarriesSlotLabel(*slot, slotName)) continue;
    const platform::SceneObject* object = slot->GetSceneObject();
    // Slots outside the parent are dropped before the duplicate test, so the same label may be
    // used below different parents without forcing a walk.
    if (object == nullptr || !object->IsChildOf(parent)) continue;
    // A slot about to be destroyed also forces the walk, which leaves it to
    // GetComponentsInChildren whether that slot still counts.
    if (unlabelled || only != nullptr || slot->IsPendingDestroy() || object->IsPendingDestroy()) {
      walk = true;
      break;
    }
    only = slot;
  }
  if (!walk) return only != nullptr ? only->GetSceneObject() : nullptr;
  Slot* match = nullptr;
  for (Slot* slot : parent->GetComponentsInChildren<Slot>(true)) {
    if (!slot->labels || slot->labels->empty()) {
      Logger::Warn("Found Slot without labels on " + slot->GetSceneObject()->Name());
      continue;
    }
    bool carries = false;
    for (const std::string& label : *slot->labels) carries = carries || label == slotName;
    if (!carries) continue;
    if (match != nullptr) {
      Logger::Error("Duplicate slot found on scene: " + std::string(slotName) + ", a bug will certainly occur." +
                    slot->GetSceneObject()->Name() + "&" + match->GetSceneObject()->Name());
    }
    match = slot;
  }
  return match ? match->GetSceneObject() : nullptr;
}

platform::SceneObject* SlotManager::FindLayerObject(Navigation::ScreenType layer) {
  const std::string key = Navigation::ScreenTypeName(layer);
  if (auto it = layerObjects.find(key); it != layerObjects.end()) {
    if (platform::SceneObject* cached = it->second.Get()) return cached;
  }
  // A layer whose type name is "Modal" would lead to the child "CanvasModal".
  const std::string childName = "Canvas" + key;
  platform::SceneObject* root = NavManagerRoot();
  platform::SceneObject* layerObject = root->Find(childName);
  if (layerObject != nullptr) {
    // When the layer's scaler has a content holder, the holder replaces the canvas as the result,
    // so it is also what gets cached and what slots are created under.
    if (auto* scaler = layerObject->GetComponent<platform::CanvasScaler>()) {
      if (platform::SceneObject* holder = scaler->ContentHolder()) layerObject = holder;
    }
  } else if (auto* rootScaler = root->GetComponent<platform::CanvasScaler>()) {
    if (platform::SceneObject* holder = rootScaler->ContentHolder()) layerObject = holder->Find(childName);
  }
  if (layerObject == nullptr) throw Exception("Missing layer " + childName + " from " + kNavManagerName);
  // Stored after the null check, so a failed lookup leaves no entry behind and the next call
  // searches again.
  layerObjects[key] = layerObject;
  return layerObject;
}

// Unlike the label search, this one compares object names and never returns null: a missing slot
// is created, and a failure to create it throws.
platform::SceneObject* SlotManager::FindSlotByName(const std::string& slotName, Navigation::ScreenType layer) {
  platform::SceneObject* layerObject = FindLayerObject(layer);
  if (platform::SceneObject* existing = layerObject->Find(slotName)) return existing;
  auto slotTemplate = ResourceLoader::LoadPrefab(kModalFeature, kModalSlotTemplate);
  platform::SceneObject* made = slotTemplate ? slotTemplate->Instantiate(layerObject) : nullptr;
  if (made == nullptr) throw Exception(std::string("Cannot instantiate ") + kModalSlotTemplate);
  made->SetName(slotName);
  if (Slot* slot = made->GetComponent<Slot>()) {
    // An empty list is filled first so that index 0 exists below. A template with the labels {"a",
    // "b"} ends up with {slotName, "b"}, and the label search can then find the slot under its new
    // name.
    if (!slot->labels || slot->labels->empty()) slot->labels = std::vector<std::string>{slotName};
    (*slot->labels)[0] = slotName;
  }
  GameObjectHelper::ResetLocalPositionScaleRotation(made, true);
  return made;
}

void SlotManager::AtAttachGameObject(SlotChannel::AttachGameObject& e) { AttachExisting(e.insertable, e.slotName); }

// Once the slot object is found, the passed object is either placed in it or destroyed, so a
// caller must not go on using it after an exception from that stage.
void SlotManager::AttachExisting(Insertable* insertable, const std::string& slotName) {
  platform::SceneObject* object = insertable ? insertable->GetSceneObject() : nullptr;
  if (object == nullptr) throw Exception("Missing GameObject");
  platform::SceneObject* slotObject = FindSlotByName(slotName, nullptr);
  if (slotObject == nullptr) throw Exception("Missing slot GO " + slotName);
  Slot* slot = slotObject->GetComponent<Slot>();
  if (slot != nullptr && slot->Fits(*insertable)) {
    PutInto(object, slotObject);
    AfterAttachStep(object, slotName);
    return;
  }
  // The text is taken before Destroy, because the insertable belongs to the object that is about
  // to go.
  const std::string insertableText = insertable->ToString();
  platform::SceneObject::Destroy(object);
  if (slot == nullptr) throw Exception("No Slot Component on " + slotObject->Name());
  throw Exception("Slot with labels: " + SlotText(slot) + " does not fit " + insertableText);
}

// The instance is made before the slot is looked up, so each exit between that point and PutInto
// destroys it before throwing. A new exit added there has to do the same.
void SlotManager::AtAttachPrefab(SlotChannel::AttachPrefab& e) {
  if (e.insertable == nullptr) throw Exception("AttachPrefab but insertable is null");
  platform::SceneObject* instance = InstanceOf(*e.insertable, e.fromPoolManager);
  if (instance == nullptr) throw Exception("AttachPrefab cannot instantiate " + e.insertable->ToString());
  platform::SceneObject* slotObject = FindSlotByName(e.slotName, e.searchInParent);
  if (slotObject == nullptr) {
    platform::SceneObject::Destroy(instance);
    throw Exception("Cannot attach prefab, no slot found " + e.slotName);
  }
  Slot* slot = slotObject->GetComponent<Slot>();
  if (slot == nullptr || !slot->Fits(*e.insertable)) {
    platform::SceneObject::Destroy(instance);
    if (slot == nullptr) throw Exception("No Slot Component on " + slotObject->Name());
    throw Exception("Slot with labels: " + SlotText(slot) + " does not fit " + e.insertable->ToString());
  }
  PutInto(instance, slotObject);
  // Renamed before AfterAttachStep, so that listeners of AfterAttach already see the final name.
  if (e.prefabPath) instance->SetName(*e.prefabPath);
  AfterAttachStep(instance, e.slotName);
  if (e.callback) e.callback(instance);
}

void SlotManager::AtDetachPrefab(SlotChannel::DetachPrefab& e) {
  platform::SceneObject* slotObject = FindSlotByName(e.slotName, e.parent);
  if (slotObject == nullptr) throw Exception("Missing slot GO " + e.slotName);
  GameObjectHelper::ClearChildren(slotObject, false);
}

void SlotManager::AtForceAttachGameObject(SlotChannel::ForceAttachGameObject& e) {
  // Called for its side effect, with the result ignored: it creates the slot on the layer when
  // missing, so that the label search inside AttachExisting has something to find.
  FindSlotByName(e.slotName, e.layer);
  auto prefab = ResourceLoader::LoadPrefab(e.featureSlug, e.resourceSlug);
  platform::SceneObject* copy = prefab ? prefab->Instantiate(nullptr) : nullptr;
  if (copy == nullptr) throw Exception("Cannot load prefab with slugs " + e.featureSlug + "-" + e.resourceSlug);
  AttachExisting(copy->GetComponent<Insertable>(), e.slotName);
  if (e.callback) e.callback(copy);
}

void SlotManager::AtAttachModal(SlotChannel::AttachModal& e) {
  // A request without a screen falls back to the Screen layer. The lookup creates the slot or
  // throws, which is why slotObject is used without a null test.
  platform::SceneObject* slotObject = FindSlotByName(e.slotName, e.screen ? e.screen->screenType : Navigation::ScreenType::Screen);
  Slot* slot = slotObject->GetComponent<Slot>();
  if (slot == nullptr) throw Exception("onAttachModal Missing slot " + e.slotName + " from scene");
  // The fit is checked before anything is cleared, so a modal that does not fit leaves the slot's
  // present content in place.
  if (e.insertable == nullptr || !slot->Fits(*e.insertable)) {
    throw Exception("Slot with labels: " + SlotText(slot) + " does not fit " +
                    (e.insertable ? e.insertable->ToString() : std::string("null")));
  }
  GameObjectHelper::ClearChildren(slotObject, false);

  auto frameTemplate = ResourceLoader::LoadPrefab(kModalFeature, kModalFrameTemplate);
  platform::SceneObject* frame = frameTemplate ? frameTemplate->Instantiate(slotObject) : nullptr;
  if (frame == nullptr) throw Exception("onAttachModal Cannot instantiate insertable.modalPrefab");
  frame->SetAsLastSibling();
  slotObject->SetAsLastSibling();  // the newest modal is drawn in front on its layer

  // The content is a new copy that does not come from the object pool, and it stays without a
  // parent until the view has been set up to receive it.
  platform::SceneObject* content = InstanceOf(*e.insertable, false);
  if (content == nullptr) throw Exception("onAttachModal Cannot instantiate modalEvent.insertable");
  auto* contentInsertable = content->GetComponent<Modals::ModalInsertable>();
  auto* view = frame->GetComponent<Modals::ModalViewModel>();
  if (contentInsertable == nullptr || view == nullptr) {
    platform::SceneObject::Destroy(content);
    throw Exception("onAttachModal the modal lacks its ModalInsertable or its frame a ModalViewModel");
  }
  // Options, screen and node are handed to the view before customSetup, AttachModal and the
  // AtModalAttach event run, so code reached from those steps finds them set.
  view->Init(contentInsertable->modalOptions, slotObject->Name());
  view->SetScreen(e.screen);
  view->SetNode(e.node);
  GameObjectHelper::ResetLocalPositionScaleRotation(frame, true);
  e.customSetup(content);
  contentInsertable->AttachModal(view);
  content->SetParent(view->myContentGO.Get());
  content->SetAsLastSibling();
  // Goes out on the model's own bus rather than on eventBus, after the content has been hung under
  // the view.
  view->GetModel()->myBus().Publish(Events::ModalChannel::AtModalAttach(view));
  GameObjectHelper::ResetLocalPositionScaleRotation(content, true);
  // The requester receives the model and the view before AfterAttach is announced to everyone on
  // the shared bus.
  e.callback(view->GetModelShared(), view);
  AfterAttachStep(content, e.slotName);
  Log("SlotManager NTVM", "AttachedModal - ", content->Name());
}

void SlotManager::AtDetachModal(SlotChannel::DetachModal& e) {
  platform::SceneObject* slotObject = FindSlotByName(e.slotName, e.screen ? e.screen->screenType : Navigation::ScreenType::Screen);
  if (slotObject->GetComponent<Slot>() == nullptr) {
    throw Exception("atDetachModal Missing slot " + e.slotName + " from scene");
  }
  // The view is looked up to prove that the slot holds a modal and to log its content name, which
  // has to happen before the children are cleared.
  auto* view = slotObject->GetComponentInChildren<Modals::ModalViewModel>();
  if (view == nullptr) throw Exception("atDetachModal Missing modal in slot " + e.slotName + " from scene");
  Log("SlotManager NTVM", "DeatchModal - ", view->ContentName(), e.destroyImmediately ? "True" : "False");
  GameObjectHelper::ClearChildren(slotObject, e.destroyImmediately);
}

void SlotManager::AfterAttachStep(platform::SceneObject* attached, const std::string& slotName) {
  // Inactive slots are included, so listeners also learn of slots in parts of the view that are
  // still hidden.
  std::vector<Slot*> childSlots = attached->GetComponentsInChildren<Slot>(true);
  if (enabledLogging) {
    // A child named "Body" with the labels a and b adds "Body = [a,b,] " to the text, which is
    // built only when logging is on.
    std::string found;
    for (Slot* child : childSlots) {
      found += child->GetSceneObject()->Name() + " = [";
      if (child->labels) {
        for (const std::string& label : *child->labels) found += label + ",";
      }
      found += "] ";
    }
    Log("SlotManager", attached->Name() + " AfterAttach found " + (childSlots.empty() ? std::string("null") : found));
  }
  // Bus listeners run first, and the enclosing slot's own AtAttached signal follows.
  eventBus->Publish(SlotChannel::AfterAttach(attached, slotName, childSlots));
  if (Slot* nearest = attached->GetComponentInParent<Slot>()) nearest->AtAttached.Invoke();
}

}  // namespace Quenfold
