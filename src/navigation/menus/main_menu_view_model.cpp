/*
 * Runs the main menu from attach to detach. On attach it finds the template's buttons, puts them
 * to sleep and publishes slot requests for further ones; the end of the in-animation wakes them.
 * Clicks leave as events on the shared bus, after which play and leaderboard finish the modal
 * while quests leaves it open. The quests button comes by its own path, when a quest manager is
 * announced to the listener added on attach. The basic menu at the end has just a throttled play
 * action.
 */
#include "navigation/menus/main_menu_view_model.h"

#include <exception>
#include <string>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/time/throttle_callback.h"
#include "core/util/exceptions.h"
#include "core/util/logger.h"
#include "crosspromo/qf_cross_promo.h"
#include "navigation/core/modal_view_model.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/core/screen_type.h"
#include "navigation/core/slot_channel.h"
#include "navigation/flows/qf_navigation_channel.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "quests/manager/quest_manager.h"
#include "quests/manager/quest_qf_module.h"
#include "tournaments/tournament_channel.h"

namespace Quenfold::RAVazuruzud {

namespace {

using QuestProvider = StickyChannel::ProviderRequestAsync<QuestManager>;

// The cross-promotion's placement of the more-games button.
constexpr const char* kMoreGamesPlacement = "INTERSTITIAL_MORE_GAMES_BUTTON";

// A slot request that cannot be made (no such template) is logged, and the menu goes on without
// that button.
void AttachPrefab(const char* feature, const char* resource, const char* slot, SlotChannel::CustomModalSetup onAttached,
                  platform::SceneObject* searchIn) {
  // A throw caught here cannot unwind AtModalAttach, which would otherwise skip the buttons and
  // listeners it sets up after the failed request.
  try {
    EventBus::Instance().Publish(SlotChannel::AttachPrefab(feature, resource, slot, std::move(onAttached), searchIn, false));
  } catch (const std::exception& exception) {
    Logger::Exception(exception);
  }
}

// Takes null, so a slot callback can hand on whatever it was given and test one result.
platform::Button* ButtonAt(platform::SceneObject* object) {
  return object == nullptr ? nullptr : object->GetComponentInChildren<platform::Button>(true);
}

// Passes over a missing button and one that is already awake, so AnimFinished can call it for
// optional buttons and can run more than once.
void Wake(platform::Button* button) {
  if (button != nullptr && button->GetSceneObject() != nullptr && !button->Interactable()) button->SetInteractable(true);
}

// Null covers both a missing module and a lookup that threw; AtModalAttach tests for it before it
// listens for quests.
QuestQFModule* BuildQuestModule() {
  try {
    QuestQFModule* module = nullptr;
    return QFBehaviour::TryGetQFModule(module) ? module : nullptr;
  } catch (const std::exception&) {
    return nullptr;  // no module manager: no quests either
  }
}

}  // namespace

MainMenuViewModel::MainMenuViewModel() = default;
MainMenuViewModel::~MainMenuViewModel() = default;

void MainMenuViewModel::AtModalAttach(Events::ModalChannel::AtModalAttach& e) {
  Log("FBLVM", "AtModalAttach");
  myModalView = e.modalViewModel;
  questsV2Module = BuildQuestModule();
  platform::SceneObject* self = GetSceneObject();

  playGO = self->Find(kPlayPath);
  platform::Button* play = playGO ? playGO->GetComponent<platform::Button>() : nullptr;
  // Play is the one button the menu insists on: without it the attach ends here, before any click
  // listener or slot request exists. A missing leaderboard is simply passed over.
  if (play == nullptr) throw Exception("MainMenuViewModel - the template has no button at Panel/play");
  playButton = play;
  // Asleep until AnimFinished, so a tap during the in-animation cannot start play.
  play->SetInteractable(false);
  // The click listeners hold this handle instead of a bare pointer, so a click that comes after
  // the menu is gone finds null and does nothing.
  platform::Handle<MainMenuViewModel> live = this;
  play->OnClick().AddListener([live] {
    if (MainMenuViewModel* menu = live.Get()) menu->AtPlayButtonClick();
  });

  if (platform::SceneObject* leaderboard = self->Find(kLeaderboardPath)) {
    if (platform::Button* button = leaderboard->GetComponent<platform::Button>()) {
      leaderboardButton = button;
      button->SetInteractable(false);
      button->OnClick().AddListener([live] {
        if (MainMenuViewModel* menu = live.Get()) menu->AtLeaderboardButtonClick();
      });
    }
  }

  // The slot manager answers within the publish, so the new button can be put to sleep at once.
  AttachPrefab(kFeatureSlug, kExtrasResource, kExtrasSlot,
               [live](platform::SceneObject* made) {
                 if (MainMenuViewModel* menu = live.Get()) menu->extrasButton = ButtonAt(made);
               },
               nullptr);
  // The handle is still empty if the request threw or the inserted object holds no button.
  if (platform::Button* extras = extrasButton.Get()) extras->SetInteractable(false);

  // The listener is filed under this object as owner, which is how AtModalDetach finds it again.
  // It captures a bare pointer, so it must be removed before the menu is destroyed.
  if (questsV2Module != nullptr && questsV2Module->enabled.AsBool()) {
    EventBus::Instance().AddListener<QuestProvider>(static_cast<ListenerOwner*>(this),
                                                    [this](QuestProvider& p) { AtQuestManager(p.Instance()); });
  }

  QFCrossPromo& crossPromo = QFCrossPromo::GetInstance();
  // Tested left to right, so the placement is looked up only after the banner manager is
  // initialized. This request and the settings one pass no callback: the menu keeps no handle to
  // those buttons and neither puts them to sleep nor wakes them.
  if (attachMoreGamesButton && QFCrossPromo::enabled && crossPromo.bannerManager.initialized &&
      crossPromo.HasValidInterstitial(kMoreGamesPlacement)) {
    AttachPrefab(kMoreGamesFeature, kMoreGamesResource, kMoreGamesSlot, nullptr, self);
  }
  // The flag is false by default; BuildMainMenu sets it when it builds the template, ahead of the
  // attach.
  if (attachSettingsButton) AttachPrefab(kFeatureSlug, kSettingsResource, kSettingsSlot, nullptr, self);
}

void MainMenuViewModel::AtQuestManager(QuestManager* manager) {
  // A null announcement is stored too, but it asks for no button.
  questV2Manager = manager;
  if (manager == nullptr) return;
  // Built before the slot request, so the throttle is in place by the time the new button can be
  // clicked. The click listener reads questBtn at click time, through the handle.
  questBtn = std::make_unique<ThrottleCallback>([this] { AtQuestsV2ButtonClick(); }, "mainMenuQuestBtn");
  questBtn->throttleTime = 0.4f;
  platform::Handle<MainMenuViewModel> live = this;
  AttachPrefab(kFeatureSlug, kQuestsResource, kQuestsSlot,
               [live](platform::SceneObject* made) {
                 platform::Button* button = ButtonAt(made);
                 if (button == nullptr) return;
                 button->OnClick().AddListener([live] {
                   MainMenuViewModel* menu = live.Get();
                   if (menu != nullptr && menu->questBtn != nullptr) menu->questBtn->Trigger();
                 });
               },
               nullptr);
}

void MainMenuViewModel::AtModalShow(Events::ModalChannel::AtModalShow&) { Log("FBLVM", "AtModalShow"); }

void MainMenuViewModel::AtModalInAnimationFinished(Events::ModalChannel::AtModalInAnimationFinished&) { AnimFinished(); }

void MainMenuViewModel::AnimFinished() {
  // The play button is looked up only while its scene object is still there.
  Wake(playGO ? playButton.Get() : nullptr);
  Wake(extrasButton.Get());
  Wake(leaderboardButton.Get());
}

void MainMenuViewModel::AtModalClickClose(Events::ModalChannel::AtModalTouchClose& e) {
  // The device's back key leaves through the quit menu; the menu's own close does nothing.
  if (!e.isBackButton()) return;
  EventBus::Instance().Publish(NavigationChannel::Open(
      std::make_shared<QFNavigationChannel::QuitMenuScreen>(Navigation::ScreenType::Modal)));
}

void MainMenuViewModel::AtModalDetach(Events::ModalChannel::AtModalDetach&) {
  // Drops the quest listener, whose lambda would otherwise go on pointing at this menu.
  EventBus::Instance().RemoveAllListeners(static_cast<ListenerOwner*>(this));
}

void MainMenuViewModel::AtPlayButtonClick() {
  // The origin goes out before the modal finishes, so whatever runs next already knows that play
  // began in the main menu.
  EventBus::Instance().Publish(TournamentChannel::TournamentOriginChanged(TournamentStartOrigin::MainMenu));
  Log("MM", "click on play");
  // Closing the menu lets its meta-screen go on to the tournament.
  if (Modals::ModalViewModel* view = myModalView.Get()) view->Finish();
}

void MainMenuViewModel::AtLeaderboardButtonClick() {
  // Published before Finish, so the leaderboard screen has been requested by the time the menu
  // closes.
  EventBus::Instance().Publish(
      NavigationChannel::Continue(std::make_shared<QFNavigationChannel::AfterMenuLeaderboardMetaScreen>()));
  if (Modals::ModalViewModel* view = myModalView.Get()) view->Finish();
}

void MainMenuViewModel::AtQuestsV2ButtonClick() {
  // The menu stays open under the quests list.
  EventBus::Instance().Publish(NavigationChannel::Open(std::make_shared<QFNavigationChannel::QuestsV2Screen>()));
}

// --- Basic main menu ---

BasicMainMenuViewModel::BasicMainMenuViewModel() = default;
BasicMainMenuViewModel::~BasicMainMenuViewModel() = default;

void BasicMainMenuViewModel::AtModalAttach(Events::ModalChannel::AtModalAttach& e) {
  myModalView = e.modalViewModel;
  // The lambda holds a bare pointer, which suits a throttle that this same object owns.
  playCallback = std::make_unique<ThrottleCallback>(
      [this] {
        EventBus::Instance().Publish(TournamentChannel::TournamentOriginChanged(TournamentStartOrigin::MainMenu));
        Finish();
      },
      "BasicMainMenuPlay");
  playCallback->throttleTime = 0.5f;
}

void BasicMainMenuViewModel::PlayButtonClicked() {
  // A click that comes before the attach finds no throttle and is dropped.
  if (playCallback != nullptr) playCallback->Trigger();
}

void BasicMainMenuViewModel::Finish() {
  // Listeners go first, so nothing published while the modal closes reaches this object through
  // them.
  EventBus::Instance().RemoveAllListeners(static_cast<ListenerOwner*>(this));
  if (Modals::ModalViewModel* view = myModalView.Get()) view->Finish();
}

}  // namespace Quenfold::RAVazuruzud
