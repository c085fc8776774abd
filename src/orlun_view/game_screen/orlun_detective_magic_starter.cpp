/*
 * Builds a scene with an undo and a magic button under a debug game, and runs its start-up.
 * CreateScene builds the navigation, puts a bar with two named slots on the popup layer and adds
 * the starter to that bar. Start only subscribes; the modules' load event leads to
 * StartNavigation, which creates the manager, opens the root screen and requests the missing
 * buttons. From then on each board-ready event stores its board and has InitPowerUps tie both
 * buttons to it.
 */
#include "orlun_view/game_screen/orlun_detective_magic_starter.h"

#include <string>
#include <vector>

#include "board/model/board_v2_channel.h"
#include "board/rules/klondike_card_rules_qf_module.h"
#include "board/undo/board_state_qf_module.h"
#include "core/app/launch.h"
#include "core/bus/event_bus.h"
#include "core/modules/qf_module.h"
#include "core/modules/qf_module_channel.h"
#include "economy/magic/magic_qf_module.h"
#include "navigation/core/insertable.h"
#include "navigation/core/manager.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/core/slot_channel.h"
#include "navigation/flows/navigation_scene.h"
#include "navigation/flows/orlun_navigation_channel.h"
#include "navigation/orlun/orlun_detective_magic_screen_flow.h"
#include "orlun/level/orlun_level_qf_module_master.h"
#include "orlun/run/orlun_shuffles_qf_module.h"
#include "orlun/run/orlun_tournament_manager_qf_module.h"
#include "orlun/score/orlun_score_qf_module.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/rect_transform.h"
#include "round/game/game_klondike_base.h"
#include "ui/widgets/custom_canvas_scaler.h"

namespace Quenfold::Orlun {

// Constructor and destructor are defined here because the header only forward-declares Manager,
// and the unique_ptr member needs the complete type to delete it.
OrlunDetectiveMagicStarter::OrlunDetectiveMagicStarter() = default;
OrlunDetectiveMagicStarter::~OrlunDetectiveMagicStarter() = default;

void OrlunDetectiveMagicStarter::Start() {
  QFBehaviour::Start();
  eventBus->AddListener<QFModuleChannel::ModulesLoadFinished>(this, [this](auto&) { StartNavigation(); });
}

void OrlunDetectiveMagicStarter::StartNavigation() {
  // The manager doubles as the mark that navigation has started. A second call returns here, so
  // the root screen isn't opened twice and the board listener isn't added twice.
  if (manager != nullptr) return;
  manager = std::make_unique<Navigation::Manager>(std::make_shared<OrlunDetectiveMagicScreenFlow>());
  manager->Setup();
  eventBus->Publish(NavigationChannel::Open(std::make_shared<OrlunNavigationChannel::ApplicationRootScreen>()));
  // The attach callbacks capture this handle instead of the raw pointer: a button that arrives
  // after the starter is gone finds null and is ignored.
  platform::Handle<OrlunDetectiveMagicStarter> self = this;
  if (!magicButton.Get()) {
    eventBus->Publish(SlotChannel::AttachPrefab("MagicButton", "DebugMagicButtonLarge", kMagicSlot,
                                                [self](platform::SceneObject* attached) {
                                                  if (auto* s = self.Get()) s->magicButton = attached;
                                                },
                                                GetSceneObject(), false));
  }
  if (!undoButton.Get()) {
    eventBus->Publish(SlotChannel::AttachPrefab("UndoButton", "UndoButton", kUndoSlot,
                                                [self](platform::SceneObject* attached) {
                                                  if (auto* s = self.Get()) s->undoButton = attached;
                                                },
                                                GetSceneObject(), false));
  }
  // The listener stays for the starter's lifetime, so a new round's board replaces the stored one
  // and the buttons are tied again instead of keeping the previous board.
  eventBus->AddListener<BoardV2Channel::BoardReadyAfterInitPlayer>(this, [this](BoardV2Channel::BoardReadyAfterInitPlayer& e) {
    boardV2 = e.boardModel;
    InitPowerUps();
  });
}

void OrlunDetectiveMagicStarter::InitPowerUps() {
  GameKlondikeBase::InitComponents(undoButton.Get(), boardV2);
  GameKlondikeBase::InitComponents(magicButton.Get(), boardV2);
}

namespace {

// One button's slot on the bar along the bottom.
void ButtonSlot(const std::string& name, platform::SceneObject* bar, float x) {
  // The name serves twice, for the object and for the slot's key. It has to be the same constant
  // that StartNavigation passes to AttachPrefab, or the button finds no slot here.
  platform::SceneObject* slot = platform::CreateUiObject(name, bar);
  auto* rt = platform::RectTransform::Of(slot);
  rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rt->SetSizeDelta({220.0f, 150.0f});
  rt->SetAnchoredPosition({x, 0.0f});
  slot->AddComponent<Slot>(std::vector<std::string>{name});
}

}  // namespace

OrlunDetectiveMagicStarter* OrlunDetectiveMagicStarter::CreateScene() {
  platform::SceneObject* root = Navigation::NavigationScene::Build(false);
  platform::SceneObject* popup =
      root->GetComponent<UI::CustomCanvasScaler>()->GetScaledHolder()->Find(Navigation::NavigationScene::kPopupLayer);
  // Above the game modal, clear of the board's piles.
  platform::SceneObject* bar = platform::CreateUiObject("DetectiveMagicButtons", popup);
  auto* rt = platform::RectTransform::Of(bar);
  // Anchored to both bottom corners, the bar takes its parent's width, so the zero in the size
  // adds nothing to it. With the pivot on the lower edge it reaches from 40 to 230 units above the
  // bottom.
  rt->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
  rt->SetPivot({0.5f, 0.0f});
  rt->SetSizeDelta({0.0f, 190.0f});
  rt->SetAnchoredPosition({0.0f, 40.0f});
  // With slots 220 wide, undo covers -250 to -30 and magic 30 to 250 around the bar's middle,
  // which leaves a gap of 60 between them.
  ButtonSlot(kUndoSlot, bar, -140.0f);
  ButtonSlot(kMagicSlot, bar, 140.0f);
  // The starter sits on the bar itself, so the scene object it hands to AttachPrefab is the parent
  // of both slots.
  return bar->AddComponent<OrlunDetectiveMagicStarter>();
}

namespace {

// Opened from the command line: the debug game with the Orlun round's modules.
const SceneRegistration scene{OrlunDetectiveMagicStarter::kScene,
                              [](Launch&) { OrlunDetectiveMagicStarter::CreateScene(); },
                              {ModuleClassOf<OrlunLevelQFModuleMaster>(), ModuleClassOf<OrlunTournamentManagerQFModule>(),
                               ModuleClassOf<OrlunScoreQFModule>(), ModuleClassOf<OrlunShufflesQFModule>(),
                               ModuleClassOf<MagicQFModule>(), ModuleClassOf<KlondikeCardRulesQFModule>(),
                               ModuleClassOf<BoardStateQFModule>()}};

}  // namespace

}  // namespace Quenfold::Orlun
