/*
 * Collects the commands and values that arrive on the event bus and draws them as a grid of pooled
 * buttons and a text block with one "key = value" line per field. Awake subscribes, and the
 * handlers for commands and fields change only the tree or infoFields and set dirty. LateUpdate
 * then draws once per frame, however many changes came in. Init finds the scene parts the drawing
 * needs. A click returns through executeDebugFunction or GoBack, which may move within the tree
 * and ask for another draw. The handlers capture this, so they must be off the buses before the
 * object is gone.
 */
#include "debug/menu/debug_menu_functionality.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "account/dxl_event_channel.h"
#include "account/dxl_manager.h"
#include "account/player_properties_channel.h"
#include "account/stats/user_login_times_manager.h"
#include "account/user/user_manager_qf_module.h"
#include "account/user_manager.h"
#include "core/base/qf_behaviour.h"
#include "core/bus/debug_channel.h"
#include "core/bus/event_bus.h"
#include "core/bus/private_channel.h"
#include "core/bus/sticky_channel.h"
#include "core/modules/qf_module_channel.h"
#include "economy/paying_status.h"
#include "platform/scene/object_pool.h"
#include "platform/scene/scene_object.h"
#include "platform/system/application.h"
#include "platform/ui/button.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "round/players/player.h"
#include "round/shuffle_model.h"
#include "services/notifications_channel.h"

namespace Quenfold::Debug {
namespace {

// Null or an index past the end gives null, so Init can nest these lookups and test only the final
// result.
platform::SceneObject* ChildOf(platform::SceneObject* object, std::size_t index) {
  return object != nullptr && index < object->Children().size() ? object->Child(index) : nullptr;
}

// The label is expected as the last child of the button, so a template that adds a child after it
// would lose its caption.
platform::Text* LastChildText(platform::SceneObject* object) {
  if (object == nullptr || object->Children().empty()) return nullptr;
  return object->Children().back()->GetComponent<platform::Text>();
}

// A missing module, a module without a loginTimesManager and a lookup that throws all end in
// kNoLogins, so AtUserManager can call this at any stage of startup.
std::string UserLoginTimesText() {
  try {
    UserManagerQFModule* module = nullptr;
    if (QFBehaviour::TryGetQFModule(module) && module != nullptr && module->loginTimesManager) {
      return module->loginTimesManager->LastLoginTimesString();
    }
  } catch (const std::exception&) {
    // no module manager yet
  }
  return UserLoginTimesManager::kNoLogins;
}

// A grid in a scroll view is as tall as its rows, so the view scrolls over all of them.
void FitGridToRows(platform::SceneObject* list) {
  auto* grid = list->GetComponent<platform::GridLayoutGroup>();
  if (grid == nullptr) return;
  // At least one column, since the row count below divides by this.
  const int columns = std::max(1, grid->ConstraintCount());
  // Rounds up so a partly filled last row counts: 7 children in 3 columns give (7 + 2) / 3 = 3
  // rows.
  const int rows = (static_cast<int>(list->Children().size()) + columns - 1) / columns;
  const platform::RectOffset padding = grid->Padding();
  // Gaps lie only between rows. With 3 rows of height 40, spacing 5 and padding 10 above and
  // below, the height is 20 + 120 + 10 = 150. The max keeps an empty list from subtracting a gap.
  const float height = padding.top + padding.bottom + static_cast<float>(rows) * grid->CellSize().y +
                       static_cast<float>(std::max(0, rows - 1)) * grid->Spacing().y;
  auto* rect = platform::RectTransform::Of(list);
  // Only the height is computed here; the width is written back as it was.
  rect->SetSizeDelta({rect->SizeDelta().x, height});
}

// Zero counts as positive and gives "+0"; a negative number already brings its own minus.
std::string Signed(int value) { return value >= 0 ? "+" + std::to_string(value) : std::to_string(value); }

}  // namespace

// Seeds the keys without values, which fixes their order on the panel and shows them as "Lifetime
// = " until a value arrives. Keys not known by then are appended in the order they first come in.
DebugMenuFunctionality::DebugMenuFunctionality() {
  for (const char* key : {"ShuffleID", "ShuffleIDScenario", "ShuffleIDType", "DeviceLevel", "LevelModifier",
                          "Paying(local)", "Paying(DXL local)", "Paying(DXL global)", "MagicBalance", "DailyCooldown",
                          "Lifetime", "NumPlayedGames", "FTUEStep", "TournamentWins", "TournamentsPlayed"}) {
    infoFields.emplace_back(key, std::nullopt);
  }
}

// Does the same as OnDestroy, for the case where that was not called first. The shared tree
// pointer is cleared only while it still points at this tree, so a tree that another owner has set
// stays in place.
DebugMenuFunctionality::~DebugMenuFunctionality() {
  RemoveListenersFromAllBuses();
  if (ShownMenuTree() == &_debugFunctions) SetShownMenuTree(nullptr);
}

// A zero modifier is still written out: base 4 with modifiers 0 and -2 gives "2(4+0-2)". The base
// gets no plus sign.
std::string DebugMenuFunctionality::AILevelLine(int baseValue, int roundModifier, int dynamicModifier) {
  return std::to_string(baseValue + roundModifier + dynamicModifier) + "(" + std::to_string(baseValue) +
         Signed(roundModifier) + Signed(dynamicModifier) + ")";
}

// Replaces the value in place, so a line keeps its position on the panel; an unknown key gets a
// new line at the end. The new value is not compared with the old one, so an equal one also causes
// a redraw.
void DebugMenuFunctionality::updateInfoPanelFields(const std::string& key, std::string value) {
  const auto at = std::find_if(infoFields.begin(), infoFields.end(), [&](const auto& field) { return field.first == key; });
  if (at != infoFields.end()) {
    at->second = std::move(value);
  } else {
    infoFields.emplace_back(key, std::move(value));
  }
  dirty = true;
}

void DebugMenuFunctionality::Awake() {
  // Returning before woken_ is set keeps LateUpdate idle, and nothing is subscribed.
  if (!platform::Application::IsDebugBuild()) {
    GetSceneObject()->SetActive(false);
    return;
  }
  woken_ = true;
  // Hands out a raw pointer to a member, which is why both OnDestroy and the destructor take it
  // back.
  SetShownMenuTree(&_debugFunctions);
  infoFields.emplace_back("LoginTimes", std::nullopt);
  platform::ObjectPool::Instance().WarmUp(kDebugButton, kPooledButtons);
  platform::ObjectPool::Instance().WarmUp(kDebugButtonWithParam, kPooledButtonsWithParam);
  // Kept as a member because the identity switch handler below subscribes again long after Awake
  // has returned.
  bus_ = &EventBus::Instance();
  IEventBus& bus = *bus_;
  // The user's values come with the user manager; the commands and values of features are heard
  // from now on either way.
  if (UserManager::HasInstance()) {
    AtUserManager(UserManager::Instance());
  } else {
    // The user module makes the manager while the modules load.
    bus.AddListener<QFModuleChannel::ModulesLoadFinished>(this, [this](QFModuleChannel::ModulesLoadFinished&) {
      // The null test keeps a later load event from running AtUserManager again, which would add a
      // second listener to the player's bus.
      if (userManager == nullptr && UserManager::HasInstance()) AtUserManager(UserManager::Instance());
    });
  }
  bus.AddListener<PlayerPropertiesChannel::LoginTimesUpdated>(
      this, [this](PlayerPropertiesChannel::LoginTimesUpdated& e) { updateInfoPanelFields("LoginTimes", e.loginTimes); });
  bus.AddListener<StickyChannel::ProviderRequestAsync<DXLManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<DXLManager>& e) { AtDxlManager(e.Instance()); });
  bus.AddListener<DebugChannel::EnabledMenu>(this, [this](DebugChannel::EnabledMenu&) { dirty = true; });
  bus.AddListener<DebugChannel::GetAllFunctions>(this, [this](DebugChannel::GetAllFunctions& e) {
    // With a callback given, the asker is answered in any case: when the tree has no action list
    // it gets an empty one.
    if (!e.callback) return;
    const auto list = _debugFunctions.GetActionList();
    e.callback(list ? *list : DebugChannel::FunctionList());
  });
  bus.AddListener<DebugChannel::ShuffleModelData>(this, [this](DebugChannel::ShuffleModelData& e) {
    if (!e.value) return;
    updateInfoPanelFields("ShuffleID", std::to_string(e.value->GetValue()));
    updateInfoPanelFields("ShuffleIDScenario", e.value->GetScenario());
    updateInfoPanelFields("ShuffleIDType", std::string(ShuffleModel::TypeName(e.value->GetShuffleType())));
  });
  bus.AddListener<PlayerPropertiesChannel::PayingStatusPropertyUpdate>(
      this, [this](PlayerPropertiesChannel::PayingStatusPropertyUpdate& e) { updateInfoPanelFields("Paying(local)", ToString(e.newValue)); });
  bus.AddListener<DebugChannel::MagicBalance>(this, [this](DebugChannel::MagicBalance& e) { updateInfoPanelFields("MagicBalance", std::to_string(e.value)); });
  bus.AddListener<DebugChannel::DailyCooldown>(this, [this](DebugChannel::DailyCooldown& e) { updateInfoPanelFields("DailyCooldown", std::to_string(e.value)); });
  bus.AddListener<DebugChannel::Lifetime>(this, [this](DebugChannel::Lifetime& e) { updateInfoPanelFields("Lifetime", std::to_string(e.value)); });
  bus.AddListener<DebugChannel::NumPlayedGames>(this, [this](DebugChannel::NumPlayedGames& e) { updateInfoPanelFields("NumPlayedGames", std::to_string(e.value)); });
  bus.AddListener<DebugChannel::FTUEStep>(this, [this](DebugChannel::FTUEStep& e) { updateInfoPanelFields("FTUEStep", std::to_string(e.value)); });
  bus.AddListener<DebugChannel::TournamentWins>(this, [this](DebugChannel::TournamentWins& e) { updateInfoPanelFields("TournamentWins", std::to_string(e.value)); });
  bus.AddListener<DebugChannel::TournamentsPlayed>(this, [this](DebugChannel::TournamentsPlayed& e) { updateInfoPanelFields("TournamentsPlayed", std::to_string(e.value)); });
  bus.AddListener<DebugChannel::OrlunSeed>(this, [this](DebugChannel::OrlunSeed& e) { updateInfoPanelFields("OrlunSeed", std::to_string(e.orlunSeed)); });
  // "DeviceLevel" has two sources: this breakdown and the plain number from ShowDeviceLevel.
  // Whichever came last is shown.
  bus.AddListener<DebugChannel::AILevel>(this, [this](DebugChannel::AILevel& e) {
    updateInfoPanelFields("DeviceLevel", AILevelLine(e.baseValue, e.roundModifier, e.dynamicModifier));
  });
  bus.AddListener<DebugChannel::CurrentModal>(this, [this](DebugChannel::CurrentModal& e) {
    // The label is unknown until Init has run, and stays null in a scene without it.
    if (currentModalText == nullptr) return;
    platform::SceneObject* label = currentModalText->GetSceneObject();
    // The presence of toggle flips the label, whatever value it holds. An empty modalName leaves
    // the text alone, so one event can do either or both.
    if (e.toggle.has_value()) label->SetActive(!label->ActiveSelf());
    if (!e.modalName.empty()) currentModalText->SetText(e.modalName);
  });
  // The buttons on screen hold raw pointers to tree nodes, so this handler and the three after it
  // set dirty to have the buttons rebuilt from the changed tree.
  bus.AddListener<DebugChannel::AddDebugFunction>(this, [this](DebugChannel::AddDebugFunction& e) {
    _debugFunctions.Add(e.name, e.function);
    dirty = true;
  });
  bus.AddListener<DebugChannel::AddDebugFunctionWithParam>(this, [this](DebugChannel::AddDebugFunctionWithParam& e) {
    _debugFunctions.Add(e.name, e.functionWithParam, e.defaultParamvalue);
    dirty = true;
  });
  bus.AddListener<DebugChannel::RemoveDebugFunction>(this, [this](DebugChannel::RemoveDebugFunction& e) {
    _debugFunctions.Remove(e.name);
    dirty = true;
  });
  bus.AddListener<DebugChannel::ClearAllDebugFunctions>(this, [this](DebugChannel::ClearAllDebugFunctions&) {
    _debugFunctions.Clear();
    dirty = true;
  });
  bus.AddListener<DebugChannel::CrossPromoParams>(this, [this](DebugChannel::CrossPromoParams& e) {
    updateInfoPanelFields("CrossPromoParams",
                          "{hasFb = " + std::to_string(e.hasFacebook) + " magicQty = " + std::to_string(e.magicQty) +
                              " diamondsQty = " + std::to_string(e.diamondsQty) + " pStatus = " + std::to_string(e.payingStatus) +
                              " aiLvl = " + std::to_string(e.aiLevel) + " deviceType = " + std::to_string(e.deviceType) +
                              " lifetime = " + std::to_string(e.lifetime) + "}");
  });
  bus.AddListener<DxlEventChannel::DocumentUpdate>(this, [this](DxlEventChannel::DocumentUpdate& e) { ShowDxlPayingAndLevel(e.manager); });
  bus.AddListener<DxlEventChannel::SyncFinished>(this, [this](DxlEventChannel::SyncFinished& e) { ShowDxlPayingAndLevel(e.dxlManager); });
  bus.AddListener<DxlEventChannel::IdentitySwitchFinished>(this, [this](DxlEventChannel::IdentitySwitchFinished&) {
    // The announcement made already reaches the handler at once.
    bus_->AddListener<StickyChannel::ProviderRequestAsync<DXLManager>>(
        this, [this](StickyChannel::ProviderRequestAsync<DXLManager>& e) { ShowDxlPayingAndLevel(e.Instance()); });
  });
  bus.AddListener<NotificationsChannel::NotificationCreated>(
      this, [this](NotificationsChannel::NotificationCreated& e) { updateInfoPanelFields("Next notif : ", e.notificationTime); });
}

// Starts the fields that depend on the user. A user player of another type than Player, or one
// without a bus, sends no later level changes here, but the first values below are still written.
void DebugMenuFunctionality::AtUserManager(UserManager& manager) {
  userManager = &manager;
  if (auto* player = dynamic_cast<Player*>(manager.userPlayer()); player != nullptr && player->myBus) {
    playerBus_ = player->myBus.get();
    playerBus_->AddListener<PrivateChannel::PropertyUpdate<int>>(this, [this](PrivateChannel::PropertyUpdate<int>& e) {
      // The event only signals the change; the number shown is read from the player again. The
      // modifier, in contrast, is taken from the event.
      if (e.name == "level") {
        ShowDeviceLevel();
      } else if (e.name == "level_modifier") {
        updateInfoPanelFields("LevelModifier", std::to_string(e.newValue));
      }
    });
  }
  ShowDeviceLevel();
  // Stands until the first "level_modifier" update from the player's bus.
  updateInfoPanelFields("LevelModifier", "0");
  updateInfoPanelFields("Paying(local)", ToString(manager.payingStatus));
  updateInfoPanelFields("LoginTimes", UserLoginTimesText());
}

void DebugMenuFunctionality::AtDxlManager(DXLManager* manager) {
  if (manager == nullptr) return;
  updateInfoPanelFields("Paying(DXL local)", ToString(manager->GetPayingStatus(true)));
  updateInfoPanelFields("Paying(DXL global)", ToString(manager->GetPayingStatus(false)));
}

// A null manager leaves the paying lines as they were, but the level is still read again.
void DebugMenuFunctionality::ShowDxlPayingAndLevel(DXLManager* manager) {
  AtDxlManager(manager);
  ShowDeviceLevel();
}

// Without a manager or player the last shown level stays.
void DebugMenuFunctionality::ShowDeviceLevel() {
  IUserPlayer* player = userManager != nullptr ? userManager->userPlayer() : nullptr;
  if (player != nullptr) updateInfoPanelFields("DeviceLevel", std::to_string(player->GetLevel(false)));
}

void DebugMenuFunctionality::Start() {
  if (platform::Application::IsDebugBuild()) Init();
}

// Relies on the order of children in the scene: child 2 of this object, then its child 0, which
// holds the info panel at 0 and the command list at 1. Moving them there means changing the
// indices here. A part that is not found is left null, and the refresh methods test for that.
void DebugMenuFunctionality::Init() {
  contentPanel = ChildOf(ChildOf(GetSceneObject(), 2), 0);
  infoPanel = ChildOf(contentPanel, 0);
  debugFunctionsPanel = ChildOf(contentPanel, 1);
  // A list longer than the panel scrolls: its buttons go into the scroll view's content.
  if (auto* scroll = debugFunctionsPanel != nullptr ? debugFunctionsPanel->GetComponent<platform::ScrollRect>() : nullptr) {
    if (scroll->Content() != nullptr) debugFunctionsPanel = scroll->Content()->GetSceneObject();
  }
  platform::SceneObject* infoLine = ChildOf(infoPanel, 0);
  infoPanelText = infoLine != nullptr ? infoLine->GetComponent<platform::Text>() : nullptr;
  if (GetSceneObject()->Children().size() > 6) currentModalText = GetSceneObject()->Child(6)->GetComponent<platform::Text>();
}

// The flag is cleared even when the menu is hidden and both refreshes returned without drawing.
// That loses nothing, because EnabledMenu sets it again when the menu is shown. The info panel
// comes first, since its refresh may run Init and so find the list the second one fills.
void DebugMenuFunctionality::LateUpdate() {
  if (!woken_ || !dirty) return;
  refreshInfoPanel();
  refreshDebugFunctions();
  dirty = false;
}

void DebugMenuFunctionality::OnDestroy() {
  RemoveListenersFromAllBuses();
  if (ShownMenuTree() == &_debugFunctions) SetShownMenuTree(nullptr);
}

void DebugMenuFunctionality::refreshInfoPanel() {
  if (!GetSceneObject()->ActiveInHierarchy()) return;
  // Tries the lookup again on each refresh until the text is found.
  if (infoPanelText == nullptr) Init();
  if (infoPanelText == nullptr) return;
  std::string text;
  for (const auto& [key, value] : infoFields) {
    text += key;
    text += " = ";
    if (value) text += *value;
    text += "\n";
  }
  infoPanelText->SetText(std::move(text));
}

// A pooled button comes with the name and scale of its last use, so both are set anew. Null means
// the pool gave none, and callers then leave that entry out.
platform::SceneObject* DebugMenuFunctionality::TakeButton(const char* templateName, const std::string& name) {
  platform::SceneObject* button = platform::ObjectPool::Instance().Spawn(templateName, debugFunctionsPanel);
  if (button == nullptr) return nullptr;
  button->SetName(name);
  button->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
  return button;
}

void DebugMenuFunctionality::AddBackButton(const std::string& name) {
  platform::SceneObject* back = TakeButton(kDebugButton, name);
  if (back == nullptr) return;
  if (platform::Text* label = LastChildText(back)) label->SetText(kBackLabel);
  // The listener lasts until the next redraw, which clears all listeners before the button returns
  // to the pool.
  if (auto* button = back->GetComponentInChildren<platform::Button>()) button->OnClick().AddListener([this] { GoBack(); });
}

// Rebuilds the whole list rather than comparing it with the old one: everything goes back to the
// pool, then the current section is drawn. Text typed into a parameter field is therefore lost on
// a redraw and the default appears again.
void DebugMenuFunctionality::refreshDebugFunctions() {
  if (!GetSceneObject()->ActiveInHierarchy() || debugFunctionsPanel == nullptr) return;
  // Walks a copy, since releasing an object may take it out of the list of children.
  std::vector<platform::SceneObject*> shown;
  for (const auto& child : debugFunctionsPanel->Children()) shown.push_back(child.get());
  for (platform::SceneObject* old : shown) {
    // Without this a reused button would run its old command along with the new one, through a
    // node that may no longer exist.
    if (auto* button = old->GetComponentInChildren<platform::Button>(true)) button->OnClick().RemoveAllListeners();
    old->SetName("DebugButton recycled");
    platform::ObjectPool::Instance().Release(old);
  }
  ++redraws_;
  const bool inSection = !_debugFunctions.IsAtRoot();
  if (inSection) AddBackButton("Top Back Button");
  const auto* nodes = _debugFunctions.GetActionNodes();
  if (nodes != nullptr) {
    for (const auto& owned : *nodes) {
      DebugMenuTreeNode* node = owned.get();
      const bool withParam = node->HasParameter();
      platform::SceneObject* object = TakeButton(withParam ? kDebugButtonWithParam : kDebugButton, " Button");
      if (object == nullptr) continue;
      auto* button = object->GetComponentInChildren<platform::Button>();
      if (button == nullptr) continue;
      if (platform::Text* label = LastChildText(button->GetSceneObject())) label->SetText(node->name);
      if (withParam) {
        auto* field = object->GetComponentInChildren<platform::InputField>();
        if (field != nullptr) field->SetText(node->GetDefaultParameter());
        // The field is read at the click, not now, so the command gets what was typed. Without a
        // field it gets the node's default.
        button->OnClick().AddListener([this, node, field] {
          executeDebugFunction(node, field != nullptr ? field->GetText() : node->GetDefaultParameter());
        });
      } else {
        button->OnClick().AddListener([this, node] { executeDebugFunction(node, std::nullopt); });
      }
    }
  }
  // A section that never had entries shows the top one alone.
  if (inSection && nodes != nullptr) AddBackButton("Bottom Back Button");
  // Comes last because the height follows from the number of children now in the list.
  FitGridToRows(debugFunctionsPanel);
}

void DebugMenuFunctionality::executeDebugFunction(DebugMenuTreeNode* node, const std::optional<std::string>& param) {
  if (node == nullptr) return;
  // A node with an action is a command and leaves the section as it is; one without is a section
  // to enter. A missing parameter reaches the action as an empty string. The node is not touched
  // after the call, as the command may change the tree through the bus.
  if (node->HasAction()) {
    node->InvokeAtion(param.value_or(std::string()));
    return;
  }
  _debugFunctions.Select(node->name);
  // The redraw waits for LateUpdate, because the click that led here comes from one of the buttons
  // it would recycle.
  dirty = true;
}

void DebugMenuFunctionality::GoBack() {
  _debugFunctions.GoBack();
  dirty = true;
}

}  // namespace Quenfold::Debug
