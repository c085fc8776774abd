/*
 * Builds a debug panel whose toggles decide which item collections the level generator may draw
 * and which item skin is forced. Create lays out the panel, Start waits for the office, and
 * CreateToggles then adds one toggle per collection plus the skin toggles. The state lives in the
 * collection weights and the skin manager; the toggles only mirror it. The Force methods therefore
 * write the weights themselves and refresh the toggles without notifying them. A separate popup,
 * outside the strip, lets the user pick a container.
 */
#include "orlun_view/floors/orlun_debug_collection_selector.h"

#include <memory>
#include <utility>

#include "core/base/game_object_helper.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "orlun/floors/orlun_manager_office.h"
#include "orlun/items/orlun_item_skin_manager.h"
#include "orlun/level/orlun_level_qf_module_master.h"
#include "orlun/level/orlun_resources.h"
#include "orlun_view/floors/orlun_floor_art.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace Quenfold {

namespace {

const std::vector<OrlunCollectionKeeper*>& ItemCollections() {
  return OrlunResources::GetCollections(OrlunResources::kItemCollections);
}

// The label starts at x0 and fills the rest of its parent, which leaves room on the left for a
// check box. AddToggle and the popup find it through its Text component, so one such child per row
// is expected.
platform::Text* Label(platform::SceneObject* parent, float x0, int size) {
  platform::SceneObject* object = OrlunFloorArt::Patch(parent, "Text", x0, 0.0f, 1.0f, 1.0f, platform::Color::Clear());
  auto* text = object->AddComponent<platform::Text>();
  text->SetFontSize(size);
  // Long collection names shrink to their box rather than run into the next one.
  text->SetBestFit(true);
  text->SetBestFitSizes(16, size);
  text->SetAlignment(platform::TextAnchor::MiddleLeft);
  text->SetColor(platform::Color::White());
  return text;
}

constexpr float kToggleWidth = 320.0f;
constexpr float kToggleHeight = 44.0f;

// The Toggle sits on the root and shows or hides only the inner Check patch; the Box behind it
// stays visible, so an unchecked row still shows where to click.
platform::SceneObject* BuildToggle(platform::SceneObject* parent) {
  platform::SceneObject* root = platform::CreateUiObject("Toggle", parent);
  platform::RectTransform::Of(root)->SetSizeDelta({kToggleWidth, kToggleHeight});
  root->AddComponent<platform::Image>()->SetColor({0.0f, 0.0f, 0.0f, 0.35f});
  OrlunFloorArt::Patch(root, "Box", 0.02f, 0.15f, 0.1f, 0.85f, platform::Color::FromBytes(230, 230, 230));
  platform::SceneObject* check = OrlunFloorArt::Patch(root, "Check", 0.035f, 0.3f, 0.085f, 0.7f, platform::Color::FromBytes(60, 160, 90));
  auto* toggle = root->AddComponent<platform::Toggle>();
  toggle->SetCheckGraphic(check->GetComponent<platform::Image>());
  Label(root, 0.14f, 26);
  return root;
}

platform::SceneObject* BuildButton(platform::SceneObject* parent) {
  platform::SceneObject* root = platform::CreateUiObject("SlotButton", parent);
  platform::RectTransform::Of(root)->SetSizeDelta({300.0f, 64.0f});
  root->AddComponent<platform::Image>()->SetColor(platform::Color::FromBytes(70, 90, 140));
  root->AddComponent<platform::Button>();
  Label(root, 0.08f, 30);
  return root;
}

// Stacks its children from the top left and doesn't force them to expand, so rows keep the size
// their builders gave them.
platform::SceneObject* Column(platform::SceneObject* parent, const char* name, float x0, float y0, float x1, float y1) {
  platform::SceneObject* column = OrlunFloorArt::Patch(parent, name, x0, y0, x1, y1, platform::Color::Clear());
  auto* layout = column->AddComponent<platform::VerticalLayoutGroup>();
  layout->SetSpacing(6.0f);
  layout->SetChildForceExpand(false, false);
  layout->SetChildAlignment(platform::TextAnchor::UpperLeft);
  return column;
}

}  // namespace

// The two builder functions are stored as prefabs and called later, once per toggle or button. The
// popup container is attached to the parent and not to the strip, so it can open in the middle of
// the screen; it stays hidden until ShowSlotSelectionPopup fills it.
OrlunDebugCollectionSelector* OrlunDebugCollectionSelector::Create(platform::SceneObject* parent) {
  // A strip along the bottom of the screen, under the floors.
  platform::SceneObject* root = OrlunFloorArt::Patch(parent, kObjectName, 0.0f, 0.0f, 1.0f, 0.14f, {0.08f, 0.1f, 0.16f, 0.85f});
  auto* selector = root->AddComponent<OrlunDebugCollectionSelector>();
  selector->togglePrefab = BuildToggle;
  selector->slotSelectionButtonPrefab = BuildButton;
  // Two columns of collections, so that every collection of the level data fits in the strip.
  selector->collectionLayout = OrlunFloorArt::Patch(root, "Collections", 0.02f, 0.02f, 0.64f, 0.98f, platform::Color::Clear());
  auto* grid = selector->collectionLayout->AddComponent<platform::GridLayoutGroup>();
  grid->SetCellSize({kToggleWidth, kToggleHeight});
  grid->SetSpacing({8.0f, 6.0f});
  grid->SetConstraint(platform::GridLayoutGroup::Constraint::FixedColumnCount);
  grid->SetConstraintCount(2);
  selector->skinLayout = Column(root, "Skins", 0.66f, 0.02f, 0.98f, 0.98f);
  // The group is only put in place here; CreateToggles adds the two skin type toggles to it and
  // leaves the override toggle out, since that one is switched independently.
  selector->skinLayout->AddComponent<platform::ToggleGroup>();
  selector->slotSelectionContainer = Column(parent, "SlotSelection", 0.3f, 0.35f, 0.7f, 0.65f);
  selector->slotSelectionContainer->SetActive(false);
  return selector;
}

void OrlunDebugCollectionSelector::Awake() {
  QFBehaviour::Awake();
  // While the panel is in the scene, the generator draws every collection it leaves a weight.
  OrlunLevelQFModuleMaster::SetCollectionSelector(GetSceneObject());
}

void OrlunDebugCollectionSelector::Start() {
  QFBehaviour::Start();
  EventBus::Instance().AddListener<StickyChannel::ProviderRequestAsync<OrlunManagerOffice>>(
      this, [this](StickyChannel::ProviderRequestAsync<OrlunManagerOffice>& e) {
        // Once an office is known, a repeated delivery is ignored, so it doesn't add a second set
        // of toggles.
        if (orlunManagerOffice != nullptr) return;
        orlunManagerOffice = e.Instance();
        CreateToggles();
      });
}

// Collection toggles don't depend on the office, so they appear even when there is no skin
// manager, and only the skin part is left out.
void OrlunDebugCollectionSelector::CreateToggles() {
  for (OrlunCollectionKeeper* collection : ItemCollections()) {
    // Any weight above 0 shows as on, but the toggle writes only 100 or 0. A collection with
    // weight 30 keeps it until someone switches it, and switching it off and on again leaves 100.
    AddToggle(collection->slug, collectionLayout, collection->GetWeight() > 0,
              [collection](bool on) { collection->SetWeight(on ? 100 : 0); });
  }
  OrlunItemSkinManager* skins = orlunManagerOffice != nullptr ? orlunManagerOffice->skinManager.get() : nullptr;
  if (skins == nullptr) return;
  AddToggle(kOverrideSkin, skinLayout, skins->overrideSkin, [skins](bool on) { skins->overrideSkin = on; });
  auto* group = skinLayout->GetComponent<platform::ToggleGroup>();
  for (OrlunItemSettings::SkinType type : {OrlunItemSettings::SkinType::Default, OrlunItemSettings::SkinType::WinterHoliday}) {
    const char* name = type == OrlunItemSettings::SkinType::Default ? "Default" : "WinterHoliday";
    platform::Toggle* toggle = AddToggle(std::string("Skin ") + name, skinLayout, skins->overrideSkinType == type,
                                         [skins, type](bool on) {
                                           // Choosing one type switches the other toggle of the
                                           // group off, and that change must not write its own
                                           // type, so only the toggle turned on does.
                                           if (on) skins->overrideSkinType = type;
                                         });
    if (group != nullptr) toggle->SetGroup(group);
  }
}

// Creates a row, sets its state and files it under its label. Collection slugs and skin labels
// share one map, so a repeated label replaces the earlier entry and Force then no longer reaches
// the older toggle.
platform::Toggle* OrlunDebugCollectionSelector::AddToggle(const std::string& label, platform::SceneObject* parent, bool on,
                                                          std::function<void(bool)> onChange) {
  platform::SceneObject* object = togglePrefab(parent);
  object->SetActive(true);
  if (auto* text = object->GetComponentInChildren<platform::Text>()) text->SetText(label);
  // The newest stands first.
  object->SetAsFirstSibling();
  GameObjectHelper::ResetLocalPositionScaleRotation(object, false);
  auto* toggle = object->GetComponent<platform::Toggle>();
  // The initial state is set silently and before the listener is added, so building the panel
  // doesn't write any weight or skin setting.
  toggle->SetIsOnWithoutNotify(on);
  toggle->OnValueChanged().RemoveAllListeners();
  toggle->OnValueChanged().AddListener(std::move(onChange));
  toggles[label] = toggle;
  return toggle;
}

// Decides every item collection anew: 100 if chosen accepts its slug, otherwise 0, so earlier
// manual choices are overwritten. It also works before the toggles exist, since CreateToggles
// reads the weights later.
void OrlunDebugCollectionSelector::Force(const std::function<bool(const std::string& slug)>& chosen) {
  for (OrlunCollectionKeeper* collection : ItemCollections()) {
    const bool on = chosen(collection->slug);
    collection->SetWeight(on ? 100 : 0);
    if (auto it = toggles.find(collection->slug); it != toggles.end()) it->second->SetIsOnWithoutNotify(on);
  }
}

// An office without event support yields an empty cross-promotion name, and then just the basement
// and trick-or-treat collections are left out. With a name, that collection is left out as well.
void OrlunDebugCollectionSelector::ForceDefaultCollections() {
  auto* events = dynamic_cast<OrlunManagerOfficeHOFAndEvents*>(orlunManagerOffice);
  const std::string xpromo = events != nullptr ? events->GetXpromoEventCollection() : std::string();
  Force([&xpromo](const std::string& slug) {
    return slug != kBasementCollection && slug != kTrickOrTreatCollection && (xpromo.empty() || slug != xpromo);
  });
}

void OrlunDebugCollectionSelector::ForceBasementCollections() {
  Force([](const std::string& slug) { return slug == kBasementCollection; });
}

// Without an office that knows events it returns before Force, so the weights stay as they were
// and aren't all cleared.
void OrlunDebugCollectionSelector::ForceXpromoCollections() {
  auto* events = dynamic_cast<OrlunManagerOfficeHOFAndEvents*>(orlunManagerOffice);
  if (events == nullptr) return;
  const std::string xpromo = events->GetXpromoEventCollection();
  Force([&xpromo](const std::string& slug) { return slug == xpromo; });
}

// The name is asked from the office for this Orlun type, whereas ForceDefaultCollections compares
// with a constant.
void OrlunDebugCollectionSelector::ForceTrickOrTreatCollections() {
  auto* events = dynamic_cast<OrlunManagerOfficeHOFAndEvents*>(orlunManagerOffice);
  if (events == nullptr) return;
  const std::string name = events->GetCollectionName(OrlunType::TrickOrTreat);
  Force([&name](const std::string& slug) { return slug == name; });
}

// Discards the buttons of the previous call and makes one per option. All of them share a single
// callback, held by shared_ptr because it is moved in once but each button's listener needs it. An
// empty callback makes a click just close the popup.
void OrlunDebugCollectionSelector::ShowSlotSelectionPopup(const std::vector<Container>& options,
                                                          std::function<void(Container)> callback) {
  GameObjectHelper::ClearChildren(slotSelectionContainer, true);
  auto shared = std::make_shared<std::function<void(Container)>>(std::move(callback));
  for (Container kind : options) {
    platform::SceneObject* button = slotSelectionButtonPrefab(slotSelectionContainer);
    GameObjectHelper::ResetLocalPositionScaleRotation(button, false);
    button->SetActive(true);
    // The popup is still hidden here, so its buttons' labels are looked up among inactive objects too.
    if (auto* text = button->GetComponentInChildren<platform::Text>(true)) text->SetText(std::string(ContainerName(kind)));
    button->GetComponent<platform::Button>()->OnClick().AddListener([this, shared, kind] {
      // Hidden before the callback runs, so that closing the popup doesn't depend on what the
      // callback does.
      slotSelectionContainer->SetActive(false);
      if (*shared) (*shared)(kind);
    });
  }
  slotSelectionContainer->SetActive(true);
}

}  // namespace Quenfold
