// Screen, settings and service events of the default tracking manager.
#include <cmath>
#include <exception>

#include "account/dxl/dxl_document.h"
#include "account/dxl_event_channel.h"
#include "account/dxl_manager.h"
#include "account/facebook_channel.h"
#include "analytics/breadcrumbs_channel.h"
#include "analytics/manager/tracking_manager.h"
#include "core/base/qf_behaviour.h"
#include "core/bus/application_channel.h"
#include "core/config/config_main.h"
#include "core/config/config_manager.h"
#include "core/time/timestamp_manager.h"
#include "core/util/kind_registry.h"
#include "core/util/logger.h"
#include "crosspromo/interstitial/xpromo_interstitial_node.h"
#include "crosspromo/views/xpromo_slot.h"
#include "crosspromo/xpromo_channel.h"
#include "economy/ishop_manager.h"
#include "economy/shop/keep_multiplier_shop_modal.h"
#include "economy/shop/shop_modal.h"
#include "economy/shop/shop_model.h"
#include "events/dashboard_event.h"
#include "events/dashboard_events_channel.h"
#include "leaderboards/leaderboard_channel.h"
#include "navigation/core/imodal_event_listener.h"
#include "navigation/core/modal_view_model.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/core/qf_screen.h"
#include "navigation/core/slot_channel.h"
#include "navigation/quit_screen_channel.h"
#include "navigation/screens/splash_screen_loader_channel.h"
#include "platform/scene/scene_object.h"
#include "quests/quest_channel.h"
#include "round/shuffle_id_usage_channel.h"
#include "services/send_us_feedback_channel.h"
#include "services/sound/volume_event_channel.h"
#include "ui/widgets/user_profile_settings_channel.h"

namespace Quenfold {

namespace {

using DashboardStatus = DashboardEvent::Status;

// The event's phase at the server time; the status cache it fills is no change of the event.
DashboardStatus ServiceTrackingStatusNow(const DashboardEvent& event) {
  return const_cast<DashboardEvent&>(event).GetCurrentStatus(TimestampManager::Instance().GetServerTimestamp());
}

TrackingBase::ExtrasList ServiceTrackingSlug(const DashboardEvent& event) {
  return {{&TrackingBase::Extras::EVENT_SLUG, event.slug}};
}

}  // namespace

// Outside the tree the label comes from GetTournamentTrackingLabel, which a derived manager can
// override, so both its text and its exceptions depend on the manager in use.
std::string TrackingManager::GetQuitScreenLabel(bool isInTree) {
  return isInTree ? std::string("Tournament tree") : GetTournamentTrackingLabel(0, false);
}

// Screens are matched by their exact name. Any other name logs nothing, including the empty one
// passed when the event carries no screen. A screen added here needs its counterpart in
// AtAutoCloseNode, or its opens and closes no longer pair up.
void TrackingManager::AtAutoOpenNode(const std::string& screen, const std::any&) {
  if (screen == "QuestsScreen") LogEvent("Quest", "Open", "Modal");
  if (screen == "SettingsScreen") LogEvent("Settings", "Settings", "Open");
  if (screen == "SendUsFeedbackScreen") LogEvent("Settings", "Send us feedback", "Open");
}

void TrackingManager::AtAutoCloseNode(const std::string& screen) {
  if (screen == "QuestsScreen") LogEvent("Quest", "Close", "Modal");
  if (screen == "SettingsScreen") LogEvent("Settings", "Settings", "Close");
  if (screen == "SendUsFeedbackScreen") LogEvent("Settings", "Send us feedback", "Close");
}

// Reports what the player was looking at when the application went to the background, in two
// independent parts: first the running game or the last FTUE slide, then the modal on top. One
// pause can therefore send several events; an FTUE game with a WelcomePackageModal on top gives
// "Game", "FTUE" and "Welcome shop".
void TrackingManager::AtApplicationPaused() {
  // Building the round label can raise in a derived manager. Catching it here lets the modal
  // checks below still run.
  try {
    if (isGameRunning) {
      LogEvent("Game", "Send to background", GetTournamentTrackingLabel(0, false));
      if (IsFTUEGame()) LogEvent("FTUE", "Send to background", GetFTUEGameNumberLabel());
    } else if (ftueManager != nullptr && ftueLastSlideTracked != -1) {
      // A value of -1 means that there is no slide to report. The stored index is one lower than
      // the number sent, so 0 becomes "Slide 1".
      LogEvent("FTUE", "Send to background", "Slide " + std::to_string(ftueLastSlideTracked + 1));
    }
  } catch (const std::exception& ex) {
    Logger::Exception(ex);
  }
  // topModal is filled by the CurrentModalChanged listener. With no modal there is nothing further
  // to report.
  Modals::ModalViewModel* top = topModal.Get();
  if (top == nullptr) return;
  const QFBehaviour* listener = TopModalListener();
  // Caught separately, so that a failure over the shop's category or the paying status does not
  // stop the checks for the other modals. A null listener is fine for the cast, which then yields
  // null.
  try {
    if (const auto* shop = dynamic_cast<const ShopModal*>(listener)) {
      LogEvent(GetShopCategory(shop->GetShopModel().get(), false), "Send to background", GetUserPayingStatus());
    }
  } catch (const std::exception& ex) {
    Logger::Error(std::string("Failed to log shop sent to background ") + ex.what());
  }
  platform::SceneObject* content = top->GetSceneObject();
  // The interstitial is recognised by the modal's node and not by its listener, and the slot is
  // then looked up in the modal's content, which can be null even when the modal exists.
  if (dynamic_cast<XPromoInterstitialNode*>(top->node()) != nullptr && content != nullptr) {
    if (const XPromoSlot* slot = content->GetComponentInChildren<XPromoSlot>(true)) {
      // The missout test comes first, so a slot that answers yes to both questions is reported as
      // "Sale missout" and not as "Sale main". Only a slot that is neither uses its placement zone
      // as the label.
      if (slot->IsMissoutSale()) {
        LogEvent("Sale missout", "Send to background", GetUserPayingStatus());
      } else if (slot->IsSale()) {
        LogEvent("Sale main", "Send to background", GetUserPayingStatus());
      } else {
        LogEvent("XPromo", "Send to background", slot->placementZoneString);
      }
    }
  }
  // The kind is given as a string, so no class definition is needed here, but a name that stops
  // matching would end these events without any compile error.
  if (KindRegistry<QFBehaviour>::Is(listener, "LeaderboardTournamentRewardModal")) {
    LogEvent("Reset leaderboard", "Send to background", GetUserPayingStatus());
  }
  // This check is not chained to the ShopModal one above, so a listener that satisfied both casts
  // would be logged under both categories.
  if (dynamic_cast<const KeepMultiplierShopModal*>(listener) != nullptr) {
    LogEvent("Multiplier shop", "Send to background", GetUserPayingStatus());
  }
  if (KindRegistry<QFBehaviour>::Is(listener, "WelcomePackageModal")) {
    LogEvent("Welcome shop", "Send to background", GetUserPayingStatus());
  }
}

// Looks up the listener component in the top modal's content afresh on each call. The result is
// null when there is no modal, when the modal has no scene object, when no component implements
// the interface, or when the one found is not a QFBehaviour. The caller gets a borrowed pointer
// and should not keep it beyond the modal's life.
const QFBehaviour* TrackingManager::TopModalListener() const {
  const Modals::ModalViewModel* top = topModal.Get();
  platform::SceneObject* content = top != nullptr ? top->GetSceneObject() : nullptr;
  if (content == nullptr) return nullptr;
  return dynamic_cast<const QFBehaviour*>(content->GetComponentInChildren<Modals::IModalEventListener>(true));
}

// Maps the kind of modal that showed the quests to a label. The opened flag only selects the error
// text. An unlisted modal does not suppress the event: the listeners still send it, labelled
// "Unknown", so a new quest modal needs an entry here.
std::string TrackingManager::GetQuestModalLabel(const QFBehaviour* modal, bool opened) {
  const auto is = [modal](const char* kind) { return KindRegistry<QFBehaviour>::Is(modal, kind); };
  if (is("LeaderboardLoseModalWithQuests") || is("LeaderboardTournamentModal")) return "Leaderboard";
  if (is("TournamentWinTransitionModalWithQuests")) return "Tournament won";
  if (is("TreeViewModelPiggyBankAndQuests")) return "Tournament tree";
  if (is("QuestsV2ViewModal")) return "Modal";
  Logger::Error(opened ? "AtQuestV2ModalOpened from uknown modal!" : "AtQuestV2ModalClosed from uknown modal!");
  return "Unknown";
}

// Registers the listeners for navigation, cross promotion, settings and dashboard events. The
// lambdas capture this, so none may run after the manager is destroyed. Those that forward to
// virtual methods, such as AtAutoOpenNode and AtApplicationPaused, reach a derived manager's
// override without a registration of its own.
void TrackingManager::AttachCommonServiceListeners() {
  IEventBus& bus = EventBus::Instance();
  bus.AddListener<NavigationChannel::AutoOpen>(this, [this](NavigationChannel::AutoOpen& e) {
    AtAutoOpenNode(e.screen ? e.screen->name() : std::string(), e.args);
  });
  // The close event names its screen through the sender, and a missing sender becomes an empty
  // name that matches no screen in the default handler.
  bus.AddListener<NavigationChannel::AutoClose>(
      this, [this](NavigationChannel::AutoClose& e) { AtAutoCloseNode(e.sender ? e.sender->name() : std::string()); });
  bus.AddListener<ApplicationChannel::ApplicationPaused>(
      this, [this](ApplicationChannel::ApplicationPaused&) { AtApplicationPaused(); });
  // Logs nothing itself; it keeps the modal that AtApplicationPaused and TopModalListener look at
  // later.
  bus.AddListener<SlotChannel::CurrentModalChanged>(
      this, [this](SlotChannel::CurrentModalChanged& e) { topModal = e.modalVM; });
  // Turns cross promotion events into either shop events, for a sale, or "XPromo" events. Event
  // types are compared by address, so only the shared EventType constants match, and a type that
  // fits no branch is ignored. Exceptions are logged here and do not travel back into the bus.
  bus.AddListener<XPromoChannel::LogEvent>(this, [this](XPromoChannel::LogEvent& e) {
    try {
      const EventType* type = e.eventType;
      if (type == nullptr) return;
      // A sale is reported under the category of the last opened shop. The return below covers
      // every sale event, so a click or an install on a sale sends nothing from this listener.
      if (e.isSale) {
        if (type == &EventType::VIEW) {
          // Updated when the sale is viewed, before the event is logged, and left unchanged when
          // it closes.
          isWithMissout = e.isMissOut;
          LogEvent(GetShopCategory(shopManager ? shopManager->GetLastOpenedShop().get() : nullptr, e.isMissOut), "Open",
                   GetUserPayingStatus());
        } else if (type == &EventType::CLOSE) {
          LogEvent(GetShopCategory(shopManager ? shopManager->GetLastOpenedShop().get() : nullptr, e.isMissOut), "Close",
                   GetUserPayingStatus());
        }
        return;
      }
      // A missing placement zone is logged as an error, but the event is still sent, with the text
      // "null" as its label.
      std::string label = "null";
      if (e.placementZone != nullptr) {
        label = e.placementZone->Name();
      } else {
        Logger::Error("AtXpromoLogEvent " + type->Name() + " but e.placementZone is null");
      }
      // SOURCE_APP has to stay the first entry, because the install branch overwrites the front of
      // the list. ZONE is added only for clicks and installs.
      ExtrasList extras{{&Extras::SOURCE_APP, ConfigManager::ConfigMain().Bundle_identifier()},
                        {&Extras::TARGET_APP, e.target},
                        {&Extras::BANNER, e.banner},
                        {&Extras::BANNER_VERSION, e.version}};
      if (type == &EventType::VIEW) {
        LogEvent("XPromo", "Open", label, &extras);
      } else if (type == &EventType::CLOSE) {
        LogEvent("XPromo", "Close", label, &extras);
      } else if (type == &EventType::CLICK) {
        extras.emplace_back(&Extras::ZONE, e.zone);
        // The name of the pressed text becomes the action, so clicks on different texts count as
        // different actions. Without a pressed text the action is the word "null".
        LogEvent("XPromo", e.zoneTextPressed != nullptr ? e.zoneTextPressed->Name() : std::string("null"), label, &extras);
      } else if (type == &EventType::INSTALL) {
        // An install takes its source application from the event, replacing this application's own
        // bundle identifier that was filled in above.
        extras.front().second = e.source;
        extras.emplace_back(&Extras::ZONE, e.zone);
        LogEvent("XPromo", "Install", label, &extras);
      }
    } catch (const std::exception& ex) {
      Logger::Exception(ex);
    }
  });
  // Here the source and the zone both come from the event, and the placement zone is used directly
  // as the label, without the "null" fallback of the listener above.
  bus.AddListener<XPromoChannel::XpromoInstallFromOtherSource>(this, [this](XPromoChannel::XpromoInstallFromOtherSource& e) {
    const ExtrasList extras{{&Extras::SOURCE_APP, e.source}, {&Extras::TARGET_APP, e.target}, {&Extras::BANNER, e.banner},
                            {&Extras::BANNER_VERSION, e.version}, {&Extras::ZONE, e.zone}};
    LogEvent("XPromo", "Install", e.placementZone, &extras);
  });
  // These installs carry a media source and a campaign instead of applications and banners, so the
  // fixed label "AppsFlyer" sets them apart from the other "Install" events.
  bus.AddListener<XPromoChannel::XPromoInstallFromAppsFlyer>(this, [this](XPromoChannel::XPromoInstallFromAppsFlyer& e) {
    const ExtrasList extras{{&Extras::MEDIA_SOURCE, e.mediaSource}, {&Extras::CAMPAIGN_NAME, e.campaignName}};
    LogEvent("XPromo", "Install", "AppsFlyer", &extras);
  });
  bus.AddListener<VolumeEventChannel::SoundButtonPressed>(this, [this](VolumeEventChannel::SoundButtonPressed& e) {
    LogEvent("Settings", "Sound", e.soundActionType == VolumeEventChannel::SoundButtonAction::soundOn ? "On" : "Off");
  });
  bus.AddListener<SplashScreenLoaderChannel::SplashScreenLoaderFinished>(
      this, [this](SplashScreenLoaderChannel::SplashScreenLoaderFinished& e) {
        // The loading time is cut towards zero to fit the integer value, so 3.9 is sent as 3. The
        // magic balance follows once this event has been logged.
        LogEvent("Session", "Splash screen", "Splash screen", static_cast<std::int64_t>(std::trunc(e.loadingTime)), nullptr);
        SendMagicBalanceAtSessionStart();
      });
  bus.AddListener<DxlEventChannel::Register>(this, [this](DxlEventChannel::Register& e) {
    LogEvent("FTUE", "Register", e.isFirstProject ? "new UUID" : "old UUID");
  });
  bus.AddListener<UserProfileSettingsChannel::BatterySaver>(this, [this](UserProfileSettingsChannel::BatterySaver& e) {
    LogEvent("Settings", "Battery saver", e.value ? "On" : "Off");
  });
  bus.AddListener<QuitScreenChannel::QuitAppMenuOpened>(
      this, [this](QuitScreenChannel::QuitAppMenuOpened&) { LogEvent("Settings", "Quit", "Open"); });
  // The menu's events share the action "Quit" and differ by label: "Open" from the listener above,
  // then "Quit" when the application is being left or "Close" when the menu is just dismissed.
  bus.AddListener<QuitScreenChannel::QuitAppMenuClosed>(this, [this](QuitScreenChannel::QuitAppMenuClosed& e) {
    LogEvent("Settings", "Quit", e.exitingApp ? "Quit" : "Close");
  });
  bus.AddListener<SendUsFeedbackChannel::SendUsFeedbackSend>(
      this, [this](SendUsFeedbackChannel::SendUsFeedbackSend&) { LogEvent("Settings", "Send us feedback", "Send"); });
  bus.AddListener<ShuffleIDUsageChannel::ShuffleIDUsageTrackingError>(
      this, [this](ShuffleIDUsageChannel::ShuffleIDUsageTrackingError& e) {
        LogEvent("Settings", "Shuffle database", e.justTheStart ? "just the start" : "just the end");
      });
  // Sent only in the PreEvent and Active phases. The phase is read once into a local, so the test
  // and the label cannot disagree if the server time crosses a boundary in between. The event's
  // slug serves as the action and is repeated in the extras.
  bus.AddListener<DashboardEventsChannel::DashboardEventSeen>(this, [this](DashboardEventsChannel::DashboardEventSeen& e) {
    if (e.eventSeen == nullptr) return;
    const DashboardStatus status = ServiceTrackingStatusNow(*e.eventSeen);
    if (status != DashboardStatus::PreEvent && status != DashboardStatus::Active) return;
    const ExtrasList extras = ServiceTrackingSlug(*e.eventSeen);
    LogEvent("Settings", e.eventSeen->slug,
             status == DashboardStatus::PreEvent ? "Pre menu notification" : "Active menu notification", &extras);
  });
  bus.AddListener<DashboardEventsChannel::DashboardEventDetailsOpened>(
      this, [this](DashboardEventsChannel::DashboardEventDetailsOpened& e) {
        if (e.eventDetailsOpened == nullptr) return;
        const char* label = nullptr;
        // Details can be opened in four phases, each with its own label. A phase not listed
        // returns before the log call, so label is never null there.
        switch (ServiceTrackingStatusNow(*e.eventDetailsOpened)) {
          case DashboardStatus::PreEvent: label = "Pre details"; break;
          case DashboardStatus::Active: label = "Active details"; break;
          case DashboardStatus::PostEvent: label = "Post details"; break;
          case DashboardStatus::Finished: label = "Complete details"; break;
          default: return;
        }
        const ExtrasList extras = ServiceTrackingSlug(*e.eventDetailsOpened);
        LogEvent("Settings", e.eventDetailsOpened->slug, label, &extras);
      });
  bus.AddListener<DashboardEventsChannel::DashboardActiveEventAction>(
      this, [this](DashboardEventsChannel::DashboardActiveEventAction& e) {
        // The null test must come first, since the phase lookup dereferences the event.
        if (e.activeEvent == nullptr || ServiceTrackingStatusNow(*e.activeEvent) != DashboardStatus::Active) return;
        const ExtrasList extras = ServiceTrackingSlug(*e.activeEvent);
        LogEvent("Settings", e.activeEvent->slug, "Active action", &extras);
      });
  bus.AddListener<DashboardEventsChannel::DashboardEventPopupAction>(
      this, [this](DashboardEventsChannel::DashboardEventPopupAction& e) {
        if (e.dashboardEvent == nullptr) return;
        const DashboardStatus status = ServiceTrackingStatusNow(*e.dashboardEvent);
        if (status != DashboardStatus::PreEvent && status != DashboardStatus::Active) return;
        const bool pre = status == DashboardStatus::PreEvent;
        using Action = DashboardEventsChannel::DashboardEventPopupAction::ActionType;
        // The label combines the user's action with the phase: a ButtonPress before the event
        // starts gives "Button pre popup", and the same press while it is active gives "Button
        // active popup". A new ActionType needs a case here, or its event goes out with an empty
        // label.
        std::string label;
        switch (e.actionType) {
          case Action::Open: label = pre ? "Open pre popup" : "Open active popup"; break;
          case Action::Close: label = pre ? "Close pre popup" : "Close active popup"; break;
          case Action::ButtonPress: label = pre ? "Button pre popup" : "Button active popup"; break;
        }
        const ExtrasList extras = ServiceTrackingSlug(*e.dashboardEvent);
        LogEvent("Settings", e.dashboardEvent->slug, label, &extras);
      });
  // The phase is not checked here, unlike in the popup and details listeners, so a press is logged
  // whenever an event is attached.
  bus.AddListener<DashboardEventsChannel::EventLabelPressed>(this, [this](DashboardEventsChannel::EventLabelPressed& e) {
    if (e.dashboardEvent == nullptr) return;
    const ExtrasList extras = ServiceTrackingSlug(*e.dashboardEvent);
    LogEvent("Settings", e.dashboardEvent->slug, e.dashboardEvent->isChallenge ? "Challenge label" : "Event label", &extras);
  });
  bus.AddListener<DashboardEventsChannel::EventCompletedByUser>(this, [this](DashboardEventsChannel::EventCompletedByUser& e) {
    // Only challenges report completion; any other dashboard event finished by the user is passed
    // over.
    if (e.dashboardEvent == nullptr || !e.dashboardEvent->isChallenge) return;
    const ExtrasList extras = ServiceTrackingSlug(*e.dashboardEvent);
    LogEvent("Settings", e.dashboardEvent->slug, "Challenge finished", &extras);
  });
}

// Registers a second set of listeners. No event type appears both here and in
// AttachCommonServiceListeners, so attaching the two sets does not handle one bus event twice.
void TrackingManager::AttachDefaultServiceListeners() {
  IEventBus& bus = EventBus::Instance();
  bus.AddListener<BreadcrumbsChannel::LogEvent>(this, [this](BreadcrumbsChannel::LogEvent& e) {
    // The time since the last breadcrumb travels as the numeric value and not in the label, which
    // keeps labels countable.
    LogEvent("Debug", e.action, e.label, e.timeSinceLastEvent, nullptr);
  });
  // The three quit screen listeners share GetQuitScreenLabel, so opening, closing and quitting
  // from the same place carry the same label.
  bus.AddListener<QuitScreenChannel::QuitScreenOpened>(this, [this](QuitScreenChannel::QuitScreenOpened& e) {
    LogEvent("Game", "Quit modal open", GetQuitScreenLabel(e.isInTree));
  });
  bus.AddListener<QuitScreenChannel::QuitScreenClosed>(this, [this](QuitScreenChannel::QuitScreenClosed& e) {
    LogEvent("Game", "Quit modal close", GetQuitScreenLabel(e.isInTree));
  });
  bus.AddListener<QuitScreenChannel::Quit>(
      this, [this](QuitScreenChannel::Quit& e) { LogEvent("Game", "Quit", GetQuitScreenLabel(e.isInTree)); });
  bus.AddListener<VolumeEventChannel::SoundButtonOpened>(
      this, [this](VolumeEventChannel::SoundButtonOpened&) { LogEvent("Settings", "Sound", "Open"); });
  bus.AddListener<FacebookChannel::FacebookButtonPressed>(this, [this](FacebookChannel::FacebookButtonPressed& e) {
    LogEvent("Settings", e.isLogout ? "Logout FB" : "Login FB", "Main menu");
  });
  bus.AddListener<LeaderboardChannel::LeaderboardOpenedByUser>(
      this, [this](LeaderboardChannel::LeaderboardOpenedByUser&) { LogEvent("Settings", "Leaderboard", "Open"); });
  bus.AddListener<LeaderboardChannel::LeaderboardClosedByUser>(
      this, [this](LeaderboardChannel::LeaderboardClosedByUser&) { LogEvent("Settings", "Leaderboard", "Close"); });
  bus.AddListener<QuestChannel::QuestModalOpened>(this, [this](QuestChannel::QuestModalOpened& e) {
    LogEvent("Quest", "Open", GetQuestModalLabel(e.modal, true));
  });
  bus.AddListener<QuestChannel::QuestModalClosed>(this, [this](QuestChannel::QuestModalClosed& e) {
    LogEvent("Quest", "Close", GetQuestModalLabel(e.modal, false));
  });
  // Detects that a player has become a payer by comparing the new document with the one before it.
  // This relies on the manager's previousDocument still being the older document while the event
  // is handled. When the previous document already passes IsPayer(true), none of the conversions
  // below is logged.
  bus.AddListener<DxlEventChannel::DocumentUpdate>(this, [this](DxlEventChannel::DocumentUpdate& e) {
    if (e.document == nullptr) return;
    const DXLDocument& next = *e.document;
    const DXLDocument* previous = e.manager != nullptr ? e.manager->previousDocument : nullptr;
    // With nothing to compare against, the new document alone decides: a payer in other games who
    // does not pass IsPayer(true) counts as "via DXL". The return keeps the null pointer away from
    // the comparisons below.
    if (previous == nullptr) {
      if (!next.IsPayer(true) && next.IsPayerInOtherGames()) LogEvent("Sum", "Conversion", "via DXL");
      return;
    }
    // Needs the previous document to fail both forms of IsPayer, so a payer in other games is not
    // reported again on each update once the older document passes either of them.
    if (!previous->IsPayer(true) && !previous->IsPayer(false) && next.IsPayerInOtherGames()) {
      LogEvent("Sum", "Conversion", "via DXL");
    }
    // "Global" has the same condition as "Local" below plus one more, that the player was no payer
    // in other games before. A first payment thus logs "Global" and then "Local", while a player
    // who already paid in other games gets "Local" without "Global".
    if (!previous->IsPayer(true) && next.IsPayer(true) && !previous->IsPayerInOtherGames()) {
      LogEvent("Sum", "Conversion", "Global");
    }
    if (!previous->IsPayer(true) && next.IsPayer(true)) LogEvent("Sum", "Conversion", "Local");
  });
}

}  // namespace Quenfold
