/*
 * Opens the upgrade modal after a lost run and leads the player through its pages. The node
 * decides whether the modal may open; the modal then attaches the pages of the current upgrade
 * style, shows them one after another through ShowPage, and finishes after the last. Each page
 * reports its end through OnFadeOutFinished, which picks the next step. Pages call back into
 * UpgradeChosen and ResetPlayerStorage to change the shared BasementPlayerStorage. The storage's
 * upgrade token has to be set for the modal to open and is cleared when it detaches.
 */
#include "basement/upgrade/basement_upgrade_modal.h"

#include <exception>
#include <string>
#include <vector>

#include "basement/basement_channel.h"
#include "basement/storage/basement_player_storage.h"
#include "basement/storage/basement_upgrade.h"
#include "basement/views/scraps_balance.h"
#include "core/bus/debug_channel.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/util/exceptions.h"
#include "core/util/logger.h"
#include "events/dashboard_event.h"
#include "events/dashboard_events_bundles.h"
#include "events/dashboard_events_manager.h"
#include "navigation/core/modal_view_model.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/core/node_factory.h"
#include "navigation/core/slot_channel.h"
#include "navigation/flows/basement_navigation_channel.h"
#include "platform/scene/scene_object.h"
#include "platform/system/application.h"
#include "tournaments/base_tournament_manager.h"

namespace Quenfold {

using platform::SceneObject;

namespace {

// Constructing this object registers the node under its screen name during static initialization;
// no other code here refers to it.
const Navigation::NodeRegistration<BasementUpgradeNode> basementUpgradeNodeRegistration{BasementUpgradeNode::kScreenName};

using UpgradeEventsProvider = StickyChannel::ProviderRequestAsync<DashboardEventsManager>;
using UpgradeTournamentProvider = StickyChannel::ProviderRequestAsync<BaseTournamentManager>;

void AddUpgradeModalDebugCommand() {
  // Lasts for the whole process, so the command is added once however many nodes are constructed.
  static bool added = false;
  if (added || !platform::Application::IsDebugBuild()) return;
  added = true;
  // The modal as a lost round opens it, on the run as it stands.
  EventBus::Instance().Publish(DebugChannel::AddDebugFunction("Dashboard Events/Basement/Upgrade modal", [] {
    if (!BasementPlayerStorage::HasInstance()) return;
    // IsValid refuses the screen without the token, so it is set before the screen is opened.
    BasementPlayerStorage::Instance().SetUpgradeToken(true);
    EventBus::Instance().Publish(NavigationChannel::Open(
        std::make_shared<BasementNavigationChannel::UpgradeScreen>(QFScreen::ScreenType::Modal)));
  }));
}

}  // namespace

BasementUpgradeNode::BasementUpgradeNode() {
  // Until a provider answers, eventsManager stays null and IsValid returns false.
  EventBus::Instance().AddListener<UpgradeEventsProvider>(this, [this](UpgradeEventsProvider& e) { eventsManager = e.Instance(); });
  AddUpgradeModalDebugCommand();
}

// The listener captures this, so it must not outlive the node.
BasementUpgradeNode::~BasementUpgradeNode() { EventBus::Instance().RemoveAllListeners(this); }

// Requires a stored, active run with its upgrade token and an active dashboard event of the
// basement kind; if one is missing the modal does not open.
bool BasementUpgradeNode::IsValid(const std::any& /*args*/) {
  if (!BasementPlayerStorage::HasInstance()) return false;
  const BasementPlayerStorage& storage = BasementPlayerStorage::Instance();
  if (!storage.IsActive() || !storage.GetUpgradeToken()) return false;
  const DashboardEvent* event = eventsManager != nullptr ? eventsManager->GetActiveEvent() : nullptr;
  // A non-null event implies a non-null manager, so the status can be read without another test.
  return event != nullptr && eventsManager->GetActiveEventStatus() == DashboardEvent::Status::Active &&
         DashboardEventsBundles::IsBasementEvent(event->functionalityBundle);
}

void BasementUpgradeNode::Attach(const std::shared_ptr<QFScreen>& screen, const std::any& /*args*/) {
  AttachModalWithCallback(GetResourceSlug(kResourceSlug), screen);
}

std::optional<NodeResources> BasementUpgradeNode::GetResourcePaths() {
  return NodeResources({ResourceOptions(GetResourceSlug(kResourceSlug), ResourceType::Required, 1, true)});
}

// --- Modal ---

std::string BasementUpgradeModal::PageTemplate(bool scraps, int page) {
  // Page numbers start at 1 here: scraps and page 2 give "PageScraps2", otherwise "Page2". The
  // name has to match the template's.
  return (scraps ? "PageScraps" : "Page") + std::to_string(page);
}

// Names the slot that goes with PageTemplate, for example "basement_scraps_upgrade_page_2".
std::string BasementUpgradeModal::PageSlot(bool scraps, int page) {
  return (scraps ? "basement_scraps_upgrade_page_" : "basement_upgrade_page_") + std::to_string(page);
}

void BasementUpgradeModal::AtModalAttach(Events::ModalChannel::AtModalAttach& e) {
  myModalViewModel = e.modalViewModel;
  IEventBus& bus = EventBus::Instance();
  bus.AddListener<UpgradeTournamentProvider>(this, [this](UpgradeTournamentProvider& p) { tournamentManager = p.Instance(); });
  // Stays false if the style cannot be read, so the modal falls back to the generator pages and
  // background.
  bool scraps = false;
  try {
    scraps = BasementPlayerStorage::Instance().GetEventUpgradeStyle() == BasementPlayerStorage::UpgradeStyle::Scraps;
  } catch (const std::exception& error) {
    Logger::Error(error.what());
  }
  if (SceneObject* background = generatorBackground.Get()) background->SetActive(!scraps);
  if (SceneObject* background = scrapsBackground.Get()) background->SetActive(scraps);
  platform::Handle<BasementUpgradeModal> self(this);
  for (int i = 0; i < pageCount; ++i) {
    // Caught page by page, so one failed attach does not keep the others from being requested.
    try {
      bus.Publish(SlotChannel::AttachPrefab(
          BasementUpgradeNode::kFeatureSlug, PageTemplate(scraps, i + 1), PageSlot(scraps, i + 1),
          [self, i](SceneObject* attached) {
            // The modal may be gone when a page arrives, hence the handle.
            if (BasementUpgradeModal* modal = self.Get()) modal->PageAttached(i, attached);
          },
          GetSceneObject(), false));
    } catch (const std::exception& error) {
      Logger::Error(error.what());
    }
  }
}

// Stores an arrived page and hides it. The first page alone is activated and initialized here;
// later ones wait for ShowPage, so that their Init sees the storage as the previous page left it.
void BasementUpgradeModal::PageAttached(int index, SceneObject* object) {
  auto* page = object != nullptr ? object->GetComponentInChildren<BasementUpgradeModalPage>(true) : nullptr;
  if (page == nullptr) return;
  pages[static_cast<std::size_t>(index)] = page;
  object->SetActive(false);
  if (index != 0) return;
  object->SetActive(true);
  try {
    page->Init(this);
  } catch (const std::exception& error) {
    Logger::Error(error.what());
  }
  // The first page needs both its attachment and the end of the modal's opening animation.
  // Whichever comes last starts it: if the animation ended first, its ShowPage(0) found no page
  // and returned.
  if (inAnimationFinished) ShowPage(0);
}

// Null both for an index out of range and for a page that has not been attached.
BasementUpgradeModalPage* BasementUpgradeModal::Page(int index) const {
  return index >= 0 && index < pageCount ? pages[static_cast<std::size_t>(index)].Get() : nullptr;
}

void BasementUpgradeModal::AtModalInAnimationFinished(Events::ModalChannel::AtModalInAnimationFinished&) {
  // Remembered for a first page that is attached later than this.
  inAnimationFinished = true;
  ShowPage(0);
}

void BasementUpgradeModal::ShowPage(int index) {
  BasementUpgradeModalPage* page = Page(index);
  if (page == nullptr) return;
  platform::Handle<BasementUpgradeModal> self(this);
  // Page 0 was already activated and initialized in PageAttached; doing it again would repeat its
  // Init.
  if (index > 0) {
    if (BasementUpgradeModalPage* previous = Page(index - 1)) previous->GetSceneObject()->SetActive(false);
    page->GetSceneObject()->SetActive(true);
    page->Init(this);
  }
  // Set before FadeIn, so the page has its way onward from the moment it starts. Index 0 leads to
  // page 1, index 1 to page 2 or the end, index 2 to the end.
  page->OnFadeOutFinished = [self, index] {
    BasementUpgradeModal* modal = self.Get();
    if (modal == nullptr) return;
    try {
      if (index == 0) modal->Step1OutAnimationFinished();
      if (index == 1) modal->Step2OutAnimationFinished();
      if (index == 2) modal->Finish();
    } catch (const std::exception& error) {
      Logger::Error(error.what());
    }
  };
  page->FadeIn();
}

void BasementUpgradeModal::Step1OutAnimationFinished() { ShowPage(1); }

void BasementUpgradeModal::Step2OutAnimationFinished() {
  // Logged only: nothing on the pages needs the manager, and the player must not be stuck here.
  if (tournamentManager == nullptr) Logger::Error(kMissingTournamentManager);
  if (ShouldSkipLastPage()) {
    Finish();
    return;
  }
  ShowPage(2);
}

// Starting again on floor 1 with a score of 0 leaves the last page out; floor 1 with a score of
// 50, or floor 3 with 0, still shows it. The scraps page asks this too when it decides whether to
// fade its tiles.
bool BasementUpgradeModal::ShouldSkipLastPage() const {
  const BasementPlayerStorage& storage = BasementPlayerStorage::Instance();
  return storage.GetNewFloorAfterLoss() == 1 && storage.GetScoreAfterLoss() == 0;
}

// Adds the upgrade's value to the tier that belongs to the item: a lamp tier of 3 with a value of
// 2 becomes 5.
void BasementUpgradeModal::UpgradeChosen(Item item, const std::vector<Item>& cappedItems) {
  BasementPlayerStorage& storage = BasementPlayerStorage::Instance();
  const int value = storage.Upgrades().GetUpgradeValueForGeneratorParts(item);
  const int parts = storage.GetGeneratorParts();
  switch (item) {
    case Item::Lamp: storage.SetMaxHealthPointsTier(storage.GetMaxHealthPointsTier() + value); break;
    case Item::Charger: storage.SetHealthPointRegenerationTier(storage.GetHealthPointRegenerationTier() + value); break;
    case Item::Battery: storage.SetHealthPointsFromItemTier(storage.GetHealthPointsFromItemTier() + value); break;
    // Throws before anything is logged or published, so an unsupported item leaves no tier changed
    // and no event sent.
    default: throw NotImplementedException("No upgrade of inventory item " + std::to_string(static_cast<int>(item)));
  }
  const char* name = item == Item::Lamp ? "lamp" : item == Item::Charger ? "charger" : "battery";
  Logger::Info(std::string("Basement upgrade: ") + name + " +" + std::to_string(value));
  // Sent after the tier is stored, so listeners read the new one. The flag is true for a value of
  // 2 or more.
  EventBus::Instance().Publish(BasementChannel::UpgradeChosen(item, value > 1, parts, cappedItems));
}

// The variant for a player who takes no upgrade: the score bonus for the given floor replaces it.
// The scraps page resets the storage before calling, since a later reset could drop the bonus.
void BasementUpgradeModal::UpgradeChosen(const std::vector<Item>& cappedItems, int floor) {
  BasementPlayerStorage& storage = BasementPlayerStorage::Instance();
  EventBus::Instance().Publish(BasementChannel::UpgradeChosen(storage.GetGeneratorParts(), cappedItems));
  storage.score += storage.GetScoreBonusForNoUpgrades(floor);
}

void BasementUpgradeModal::ResetPlayerStorage() { BasementPlayerStorage::Instance().Reset(); }

void BasementUpgradeModal::Finish() {
  // Set before the view is told to finish, so a repeated or nested call does nothing.
  if (finished) return;
  finished = true;
  EventBus::Instance().RemoveAllListeners(this);
  try {
    if (Modals::ModalViewModel* view = myModalViewModel.Get()) view->Finish();
  } catch (const std::exception& error) {
    Logger::Exception(error);
  }
}

void BasementUpgradeModal::AtModalDetach(Events::ModalChannel::AtModalDetach&) {
  EventBus::Instance().RemoveAllListeners(this);
  // The scraps pages' balances came from the pool: back they go.
  for (ScrapsBalance* balance : GetSceneObject()->GetComponentsInChildren<ScrapsBalance>(true)) balance->ReleaseObject();
  // Clearing the token makes IsValid refuse the modal until the token is set again.
  if (BasementPlayerStorage::HasInstance()) BasementPlayerStorage::Instance().SetUpgradeToken(false);
}

void BasementUpgradeModal::OnDestroy() {
  // Repeated here for a modal that is destroyed without having been detached.
  EventBus::Instance().RemoveAllListeners(this);
  QFBehaviour::OnDestroy();
}

}  // namespace Quenfold
