/*
 * Decides whether to ask the player before the move from an Orlun run to the basement, and shows
 * the popup that does it. IsValid demands an active basement event the player has seen, and moves
 * a player with nothing to lose without a popup. Otherwise the modal copies the event into the
 * storage, fills in the run's numbers and starts the move when it is closed. Both paths copy the
 * event before they start the transition. The last part builds the template and registers it
 * during static initialization.
 */
#include "basement/shop/basement_transition_popup.h"

#include <exception>
#include <string>
#include <vector>

#include "account/facebook/facebook_qf_module.h"
#include "account/facebook_session_expired_manager.h"
#include "basement/basement_transition_manager.h"
#include "basement/storage/basement_player_storage.h"
#include "basement/texts/basement_localizations.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/modules/iqf_module_manager.h"
#include "core/modules/qf_module_channel.h"
#include "core/util/formatting_utils.h"
#include "core/util/invariant_text.h"
#include "core/util/logger.h"
#include "events/dashboard_event.h"
#include "events/dashboard_events_bundles.h"
#include "events/dashboard_events_manager.h"
#include "leaderboards/leaderboard_types.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/core/modal_view_model.h"
#include "navigation/core/node_factory.h"
#include "navigation/screens/screen_art.h"
#include "orlun/storage/player_storage_orlun_base.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace Quenfold {

using platform::SceneObject;

namespace {

const Navigation::NodeRegistration<BasementTransitionPopupNode> basementTransitionPopupRegistration{
    BasementTransitionPopupNode::kScreenName};

using TransitionEventsProvider = StickyChannel::ProviderRequestAsync<DashboardEventsManager>;
using TransitionOrlunProvider = StickyChannel::ProviderRequestAsync<PlayerStorageOrlunBase>;
using TransitionLeaderboardProvider = StickyChannel::ProviderRequestAsync<ILeaderboardTypes>;

// The running event is a basement event in its active phase, and the player has seen that phase.
const DashboardEvent* ActiveSeenBasementEvent(const DashboardEventsManager* events) {
  const DashboardEvent* event = events != nullptr ? events->GetActiveEvent() : nullptr;
  // The event is null whenever the manager is, so the first test also protects the status call
  // behind it.
  if (event == nullptr || events->GetActiveEventStatus() != DashboardEvent::Status::Active || !event->activeSeen ||
      !DashboardEventsBundles::IsBasementEvent(event->functionalityBundle)) {
    return nullptr;
  }
  return event;
}

// The argument's text form read as a boolean.
bool TransitionArgument(const std::any& args) {
  // The pointer form of any_cast gives null on a type mismatch instead of throwing, so the types
  // can be tried in turn. A string literal put into std::any is held as const char*, hence the
  // third test. "True" counts as true, while "1", a null pointer or any other type is false.
  if (const bool* flag = std::any_cast<bool>(&args)) return *flag;
  if (const std::string* text = std::any_cast<std::string>(&args)) return InvariantText::ToLower(*text) == "true";
  if (const char* const* text = std::any_cast<const char*>(&args)) return *text != nullptr && InvariantText::ToLower(*text) == "true";
  return false;
}

bool LoggedInFromExpiredSession() {
  QFModuleChannel::GetModuleManager request;
  // The request is read straight after publishing, so a listener has to fill it in during the
  // call; without an answer the result is false.
  EventBus::Instance().Publish(request);
  IQFModuleManager* modules = request.ModuleManager();
  FacebookQFModule* facebook = nullptr;
  if (modules == nullptr || !modules->TryGetModuleFromBuild(facebook) || facebook == nullptr) return false;
  try {
    return FacebookSessionExpiredManager::Instance().userLoggedInFromSessionExpired;
  } catch (const std::exception& error) {
    // A failure here counts as no expired-session login, so it cannot keep the popup from showing.
    Logger::Exception(error);
    return false;
  }
}

}  // namespace

BasementTransitionPopupNode::BasementTransitionPopupNode() {
  IEventBus& bus = EventBus::Instance();
  bus.AddListener<TransitionEventsProvider>(this, [this](TransitionEventsProvider& e) { eventsManager = e.Instance(); });
  bus.AddListener<TransitionOrlunProvider>(this, [this](TransitionOrlunProvider& e) { orlunStorage = e.Instance(); });
}

BasementTransitionPopupNode::~BasementTransitionPopupNode() { EventBus::Instance().RemoveAllListeners(this); }

// This check has a side effect: it can move the player itself. The event test comes first, so
// without a seen, active basement event nothing moves and no argument can force the popup.
bool BasementTransitionPopupNode::IsValid(const std::any& args) {
  transitionManager = BasementTransitionManager::Instance();
  if (ActiveSeenBasementEvent(eventsManager) == nullptr) return false;
  bool valid = true;
  if (transitionManager == nullptr || transitionManager->IsTransitionToBasementComplete()) {
    // Floor 1 with score 0 and multiplier 1 is an untouched run. Without the Orlun storage this
    // can't be judged, so the popup asks.
    valid = false;
  } else if (orlunStorage != nullptr && orlunStorage->RoundCurrent() == 1 && orlunStorage->ScoreCurrentCache() == 0 &&
             orlunStorage->ScoreMultiplier() == 1) {
    // Nothing of the Orlun run to lose: the player goes down without being asked.
    MoveUserToBasementOrlun();
    valid = false;
  }
  // An argument can only turn a no into a yes: "true" shows the popup even after the silent move
  // above, while "false" changes nothing.
  if (args.has_value()) valid = valid || TransitionArgument(args);
  // This comes last, so it overrules a forced popup as well.
  if (valid && LoggedInFromExpiredSession()) return false;
  return valid;
}

void BasementTransitionPopupNode::MoveUserToBasementOrlun() {
  if (transitionManager == nullptr || transitionManager->IsTransitionToBasementComplete()) return;
  // The event's slug and skin go into the storage first, so that listeners to the transition find
  // them there.
  transitionManager->SetBasementSlugAndType();
  transitionManager->StartTransitionToBasement();
}

void BasementTransitionPopupNode::Attach(const std::shared_ptr<QFScreen>& screen, const std::any& /*args*/) {
  AttachModalWithCallback(GetResourceSlug(kResourceSlug), screen);
}

std::optional<NodeResources> BasementTransitionPopupNode::GetResourcePaths() {
  // This must name the same resource as Attach, which opens the modal from it.
  return NodeResources({ResourceOptions(GetResourceSlug(kResourceSlug), ResourceType::Required, 1, true)});
}

void BasementTransitionPopupModal::AtModalAttach(Events::ModalChannel::AtModalAttach& e) {
  modalViewModel = e.modalViewModel;
  transitionManager = BasementTransitionManager::Instance();
  basementStorage = BasementPlayerStorage::HasInstance() ? &BasementPlayerStorage::Instance() : nullptr;
  // Done on opening, because OnOKButtonClick starts the transition without copying the event
  // itself.
  if (transitionManager != nullptr) transitionManager->SetBasementSlugAndType();
  IEventBus& bus = EventBus::Instance();
  // The listeners come before FillView because they supply the pointers it reads. A service that
  // has not answered by then stays null, and its part of the view is skipped.
  bus.AddListener<TransitionOrlunProvider>(this, [this](TransitionOrlunProvider& p) { orlunStorage = p.Instance(); });
  bus.AddListener<TransitionLeaderboardProvider>(this, [this](TransitionLeaderboardProvider& p) { ldbTypesManager = p.Instance(); });
  bus.AddListener<TransitionEventsProvider>(this, [this](TransitionEventsProvider& p) { eventsManager = p.Instance(); });
  // The numbers keep the template's texts where a part is missing; the popup still moves the player.
  try {
    FillView();
  } catch (const std::exception& error) {
    Logger::Error(error.what());
  }
}

void BasementTransitionPopupModal::FillView() {
  if (orlunStorage != nullptr) {
    if (platform::Text* text = floorValue.Get()) text->SetText(std::to_string(orlunStorage->RoundCurrent()));
    if (platform::Text* text = scoreValue.Get()) text->SetText(FormattingUtils::GetFormattedNumberLocalized(orlunStorage->ScoreCurrentCache()));
    if (platform::Text* text = multiplierValue.Get()) text->SetText(std::to_string(orlunStorage->ScoreMultiplier()));
  }
  bool hallOfFame = false;
  if (ldbTypesManager != nullptr) {
    const LeaderboardTypes::Types type = ldbTypesManager->GetCurrentLeaderboardType();
    // The hall-of-fame painting needs a type that passes both tests; without a leaderboard manager
    // the normal painting is shown.
    hallOfFame = LeaderboardTypes::IsORLType(type) && LeaderboardTypes::IsHOFType(type);
  }
  // The two paintings get opposite states, so one replaces the other.
  if (platform::Image* image = floorPaintingHOF.Get()) image->GetSceneObject()->SetActive(hallOfFame);
  if (platform::Image* image = floorPainting.Get()) image->GetSceneObject()->SetActive(!hallOfFame);
  const DashboardEvent* event = eventsManager != nullptr ? eventsManager->GetActiveEvent() : nullptr;
  if (event != nullptr) {
    const BasementPlayerStorage::EventSkin skin = BasementPlayerStorage::GetEventSkin(event->functionalityBundle);
    // Read before the move in as well: the popup comes before it.
    const bool newUser = orlunStorage != nullptr && basementStorage != nullptr &&
                         orlunStorage->TotalFloors() == basementStorage->GetTotalRounds();
    // The new-user text appears when both totals are equal, for example 0 and 0. If either storage
    // is missing, newUser is false and the other text is used.
    if (infoText.Get() != nullptr) infoText->SetText(BasementLocalizations::GetTransitionInfoText(newUser, skin).ToString());
    if (titleText.Get() != nullptr) {
      titleText->SetText(LocalizedString::Get(skin == BasementPlayerStorage::EventSkin::TrickOrTreat ? "TRICK_OR_TREAT" : "BASEMENT").ToString());
    }
  }
}

// Closing the popup does the same as OK, so the player has no way to decline here.
void BasementTransitionPopupModal::AtModalClickClose(Events::ModalChannel::AtModalTouchClose&) { OnOKButtonClick(); }

void BasementTransitionPopupModal::OnOKButtonClick() {
  // OK and close both lead here, and a second tap can arrive while the modal is finishing. The
  // flag is set before any other work, so the move and the finish run once.
  if (modalClosing) return;
  modalClosing = true;
  // Checked again because the player may have been moved while the popup was open.
  if (transitionManager != nullptr && !transitionManager->IsTransitionToBasementComplete()) {
    transitionManager->StartTransitionToBasement();
  }
  EventBus::Instance().RemoveAllListeners(this);
  try {
    // The view may already be gone, and an exception from closing it is only logged: the
    // transition has been started by this point.
    if (Modals::ModalViewModel* view = modalViewModel.Get()) view->Finish();
  } catch (const std::exception& exception) {
    Logger::Exception(exception);
  }
}

void BasementTransitionPopupModal::OnDestroy() {
  // Covers a modal that is destroyed without a click; after a click the listeners are already
  // gone.
  EventBus::Instance().RemoveAllListeners(this);
  QFBehaviour::OnDestroy();
}

// --- Template ---

namespace {

constexpr LocalizationKey kTransitionBasementTitle = "BASEMENT";
constexpr LocalizationKey kTransitionFloorLabel = "FLOOR";
constexpr LocalizationKey kTransitionScoreLabel = "SCORE_LABEL";
constexpr LocalizationKey kTransitionMultiplierLabel = "MULTIPLIER_LABEL";
constexpr LocalizationKey kTransitionOk = "EVENT_CARD_OK";

// A label over its value, side by side with the others.
platform::Text* TransitionNumber(const char* name, SceneObject* parent, LocalizationKey label, float x) {
  SceneObject* column = ScreenArt::Box(name, parent, {240.0f, 150.0f}, platform::Color::Clear(), {x, -40.0f});
  SceneObject* top = ScreenArt::Box("Label", column, {240.0f, 60.0f}, platform::Color::Clear(), {0.0f, 40.0f});
  ScreenArt::Label("Text", top, LocalizedString::Get(label).ToString(), 34, ScreenArt::kInk);
  SceneObject* bottom = ScreenArt::Box("Value", column, {240.0f, 80.0f}, platform::Color::Clear(), {0.0f, -30.0f});
  // The value's text is returned so that the builder can bind it to the modal. The dash remains if
  // FillView can't supply a number.
  return ScreenArt::Label("Text", bottom, "-", 52, ScreenArt::kInk, true);
}

// The Orlun floor the player leaves: a dealt tableau on its felt, each column's face-down cards
// under the card turned up.
SceneObject* TransitionFloorPainting(const char* name, SceneObject* panel, platform::Color felt, platform::Color back) {
  SceneObject* painting = ScreenArt::Framed(name, panel, {700.0f, 240.0f}, ScreenArt::kGold, felt, {0.0f, 260.0f});
  constexpr float kCardWidth = 70.0f;
  constexpr float kCardHeight = 100.0f;
  constexpr float kStep = 18.0f;
  for (int column = 0; column < 7; ++column) {
    // Seven columns run from -270 to 270 in steps of 90, which leaves 20 between cards 70 wide.
    const float x = -270.0f + 90.0f * static_cast<float>(column);
    // The columns hold 0, 1, 2, 3, 0, 1 and 2 hidden cards. Column 3, for example, has backs at y
    // 40, 22 and 4 and its open card at -14.
    const int hidden = column % 4;
    for (int card = 0; card <= hidden; ++card) {
      const float y = 40.0f - kStep * static_cast<float>(card);
      // The last card of a column is the open one, so a column with no hidden cards still shows a
      // face.
      const bool up = card == hidden;
      SceneObject* face = ScreenArt::Framed((up ? "Card" : "Back") + std::to_string(column) + "_" + std::to_string(card), painting,
                                            {kCardWidth, kCardHeight}, up ? ScreenArt::kInk : ScreenArt::kCream,
                                            up ? ScreenArt::kCream : back, {x, y}, 2.0f);
      if (up) ScreenArt::Box("Pip", face, {20.0f, 20.0f}, column % 2 == 0 ? ScreenArt::kStop : ScreenArt::kInk, {0.0f, 8.0f});
    }
  }
  return painting;
}

SceneObject* BuildTransitionPopup(SceneObject* parent) {
  using Self = BasementTransitionPopupModal;
  SceneObject* panel = nullptr;
  platform::Text* title = nullptr;
  SceneObject* content = ScreenArt::FramedModal(BasementTransitionPopupNode::kResourceSlug, parent, 1000.0f, "", &panel, &title);
  // This title holds until FillView knows the event, whose skin may call for another one.
  title->SetText(LocalizedString::Get(kTransitionBasementTitle).ToString());
  // The fields bound below are the ones FillView writes to; it tests each for null, so a part left
  // unbound is skipped.
  auto* modal = content->AddComponent<Self>();
  modal->titleText = title;
  // The Orlun run the player leaves behind, in its normal and its hall-of-fame look.
  SceneObject* painting = TransitionFloorPainting("FloorPainting", panel, ScreenArt::kFelt, platform::Color::FromBytes(40, 72, 150));
  modal->floorPainting = painting->GetComponent<platform::Image>();
  SceneObject* hallOfFame = TransitionFloorPainting("FloorPaintingHOF", panel, platform::Color::FromBytes(92, 52, 120), ScreenArt::kStop);
  modal->floorPaintingHOF = hallOfFame->GetComponent<platform::Image>();
  // Hidden from the start, so only the normal painting shows if FillView stops before choosing.
  hallOfFame->SetActive(false);
  // Columns 240 wide placed 260 apart leave a gap of 20 between the numbers.
  modal->floorValue = TransitionNumber("Floor", panel, kTransitionFloorLabel, -260.0f);
  modal->scoreValue = TransitionNumber("Score", panel, kTransitionScoreLabel, 0.0f);
  modal->multiplierValue = TransitionNumber("Multiplier", panel, kTransitionMultiplierLabel, 260.0f);
  SceneObject* info = ScreenArt::Box("InfoTextBox", panel, {760.0f, 180.0f}, platform::Color::Clear(), {0.0f, -220.0f});
  modal->infoText = ScreenArt::Label("InfoText", info, "", 38, ScreenArt::kInk, true);
  // The button's callback holds a handle instead of the raw pointer, so a click after the modal is
  // gone finds null and does nothing.
  platform::Handle<Self> self(modal);
  platform::Button* ok = ScreenArt::MakeButton("OKButton", panel, {360.0f, 110.0f}, ScreenArt::kGo,
                                               LocalizedString::Get(kTransitionOk).ToString(), {0.0f, -400.0f});
  ok->OnClick().AddListener([self] {
    if (Self* m = self.Get()) m->OnOKButtonClick();
  });
  return content;
}

// The variable exists only to run the registration during static initialization; its value is not
// read.
[[maybe_unused]] const bool basementTransitionPopupRegistered = [] {
  BasementTransitionPopupModal::Register(*RuntimeFeatureBundle::InBuild());
  return true;
}();

}  // namespace

void BasementTransitionPopupModal::Register(RuntimeFeatureBundle& bundle) {
  // The builder is filed under the resource slug that the node passes to GetResourceSlug, so a
  // change to that constant reaches both sides.
  bundle.AddTemplate(BasementTransitionPopupNode::kFeatureSlug, "default", BasementTransitionPopupNode::kResourceSlug,
                     BuildTransitionPopup);
}

}  // namespace Quenfold
