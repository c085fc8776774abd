/*
 * Adds the magic events and the delayed balance display to the quantity button. Init waits for the
 * events manager and AddListeners for event changes; both lead to CheckActiveEvent, which picks
 * the graphics and also tells AtTouch whether to request two cards. Gains from certain sources are
 * held back in AtMagicQuantityUpdate until the currency animation reports its end. Separately,
 * live buttons enlist in a static list that FindInScene searches.
 */
#include "board/aids/magic_button_with_quantity_and_events_board_v2.h"

#include <vector>

#include "board/aids/input_blocker.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/util/logger.h"
#include "economy/shop_channel.h"
#include "events/dashboard_events_channel.h"
#include "events/dashboard_events_manager.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"

namespace Quenfold::BoardV2 {
namespace {

using EventsManagerAnnounced = StickyChannel::ProviderRequestAsync<DashboardEventsManager>;

// A handle that yields no object is skipped, so a button may go without some of the containers.
void Show(const platform::Handle<platform::SceneObject>& container, bool shown) {
  if (platform::SceneObject* object = container.Get()) object->SetActive(shown);
}

// The sources whose gains wait for the currency animation. A gain from another source, such as
// Refund, shows at once.
bool WaitsForFlyIn(CurrencyUpdateSource source) {
  return source == CurrencyUpdateSource::Shop || source == CurrencyUpdateSource::LeaderboardReward ||
         source == CurrencyUpdateSource::EventReward || source == CurrencyUpdateSource::WelcomeGift;
}

// Created on first use, so it exists before the first button enlists. It holds plain pointers that
// the destructor removes, and takes no lock, so buttons must be created, destroyed and searched on
// one thread.
std::vector<MagicButtonWithQuantityAndEventsBoardV2*>& LiveMagicButtons() {
  static std::vector<MagicButtonWithQuantityAndEventsBoardV2*> live;
  return live;
}

}  // namespace

MagicButtonWithQuantityAndEventsBoardV2::MagicButtonWithQuantityAndEventsBoardV2() {
  LiveMagicButtons().push_back(this);
}

MagicButtonWithQuantityAndEventsBoardV2::~MagicButtonWithQuantityAndEventsBoardV2() {
  std::erase(LiveMagicButtons(), this);
}

MagicButtonWithQuantityAndEventsBoardV2* MagicButtonWithQuantityAndEventsBoardV2::FindInScene() {
  platform::SceneObject& root = platform::Engine::Current().Root();
  if (!root.ActiveInHierarchy()) return nullptr;
  // The walk reaches an object only down active children from the root, and skips a destroyed
  // component; when a single live button passes, it is the one the walk finds.
  MagicButtonWithQuantityAndEventsBoardV2* reached = nullptr;
  for (MagicButtonWithQuantityAndEventsBoardV2* button : LiveMagicButtons()) {
    platform::SceneObject* object = button->GetSceneObject();
    if (object == nullptr || !object->ActiveInHierarchy()) continue;
    // Passes over a button that its own object does not return, such as a second one on the same
    // object.
    if (object->GetComponent<MagicButtonWithQuantityAndEventsBoardV2>() != button) continue;
    // The climb ends at null for an object outside the root's tree, which the walk from the root
    // could not reach either.
    const platform::SceneObject* above = object;
    while (above != nullptr && above != &root) above = above->Parent();
    if (above != &root) continue;
    // With several reached, which one comes first depends on the scene's order.
    if (reached != nullptr) return root.GetComponentInChildren<MagicButtonWithQuantityAndEventsBoardV2>();
    reached = button;
  }
  return reached;
}

void MagicButtonWithQuantityAndEventsBoardV2::Init(SolitaireBoardModel* board) {
  MagicButtonWithQuantityBoardV2::Init(board);
  // The menu bar's button is set up again at every round: one listener, not one more a round.
  IEventBus& bus = EventBus::Instance();
  // Removes this message type alone; the listeners set by AddListeners stay.
  bus.RemoveAllListeners<EventsManagerAnnounced>(this);
  bus.AddListener<EventsManagerAnnounced>(this, [this](EventsManagerAnnounced& e) {
    eventsManager = e.Instance();
    CheckActiveEvent();
  });
}

void MagicButtonWithQuantityAndEventsBoardV2::AddListeners() {
  MagicButtonWithQuantityBoardV2::AddListeners();
  IEventBus& bus = EventBus::Instance();
  bus.AddListener<DashboardEventsChannel::UpdatedEventsFromServer>(this, [this](auto&) { CheckActiveEvent(); });
  bus.AddListener<DashboardEventsChannel::EventStatusChanged>(this, [this](auto&) { CheckActiveEvent(); });
  bus.AddListener<ShopChannel::CurrencyAnimationFinished<Currency::Magic>>(this,
                                                                           [this](auto&) { AtMagicAnimationFinished(); });
}

void MagicButtonWithQuantityAndEventsBoardV2::AtTouch() {
  if (!CheckRunningBoard()) return;
  InputBlocker* blocker = Blocker();
  if (blocker != nullptr && !blocker->CanClick(InputBlocker::BlockedComponent::Magic)) {
    Logger::Info("Ignored magic touch because canPressButton is false");
    return;
  }
  // The event is checked at the press itself, so the card count follows the current status and the
  // graphics are refreshed with it. The style is fixed here; the animationStyle field is not
  // consulted.
  PublishRequest(CheckActiveEvent(), MagicAnimationStyle::FromMagicButton);
}

bool MagicButtonWithQuantityAndEventsBoardV2::CheckActiveEvent() {
  const DashboardEvent* active = eventsManager != nullptr ? eventsManager->GetActiveEvent() : nullptr;
  if (active == nullptr) {
    SwitchEventGraphics(false, "");
    return false;
  }
  // The manager may return an event whose status is not Active; the default image then shows and a
  // press plays one card.
  const bool isActive = eventsManager->GetActiveEventStatus() == DashboardEvent::Status::Active;
  if (active->functionalityBundle == kMagicAlmighty) {
    SwitchEventGraphics(isActive, kMagicAlmighty);
    return isActive;
  }
  if (active->functionalityBundle == kMagicDiscover) {
    SwitchEventGraphics(isActive, kMagicDiscover);
    // This event changes only the look, so a press still plays one card.
    return false;
  }
  SwitchEventGraphics(false, "");
  return false;
}

void MagicButtonWithQuantityAndEventsBoardV2::SwitchEventGraphics(bool eventIsActive,
                                                                  const std::string& functionalityBundle) {
  // Follows the flag alone: true with an unknown bundle would hide the default image and show
  // nothing instead. CheckActiveEvent therefore passes false for other bundles.
  Show(defaultImageContainer, !eventIsActive);
  const bool almighty = eventIsActive && functionalityBundle == kMagicAlmighty;
  const bool discover = eventIsActive && functionalityBundle == kMagicDiscover;
  Show(eventActiveMagicAlmightyContainer, almighty);
  Show(eventActiveMagicAlmightyExtraContainer, almighty);
  Show(eventActiveMagicDiscoverContainer, discover);
  Show(eventActiveMagicDiscoverExtraContainer, discover);
}

void MagicButtonWithQuantityAndEventsBoardV2::AtMagicQuantityUpdate(QuantityUpdate& e) {
  if (!e.ShouldUpdateVisually()) return;
  // A Shop change from 3 to 8 has a difference of 5 and waits, so the text stays at 3. A drop to 7
  // meanwhile has a difference of -1 and is written at once, with the wait still set.
  if (e.GetDifference() > 0 && WaitsForFlyIn(e.source)) {
    waitForInAnimation = true;
    return;
  }
  SetMagicQuantityText(e.newValue);
}

void MagicButtonWithQuantityAndEventsBoardV2::AtMagicAnimationFinished() {
  // Ignores an animation that no held-back gain is waiting for. Several such gains share the one
  // flag, so the first animation to finish settles them all.
  if (!waitForInAnimation) return;
  waitForInAnimation = false;
  // The held-back value was not stored, so the text has to be refreshed from the balance.
  ShowAvailableMagic();
  Fire(onMagicQuantityUpdated);
  DelayedCall(kAnimationFinishedDelay, [this] { Fire(onMagicQuantityAnimationFinished); });
}

// The board check stays because PublishRequest uses myBoard and its bus unchecked. The request is
// for one card, even during a magic_almighty event.
void DebugMagicButtonWithQuantityAndEventsBoardV2::AtTouch() {
  if (!CheckRunningBoard()) return;
  PublishRequest(false, MagicAnimationStyle::FromMagicButton);
}

}  // namespace Quenfold::BoardV2
