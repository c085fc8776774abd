/*
 * Feeds player and device facts to the cross-promotion client as targeting parameters, and fills
 * promotion slots with banners. The constructor sets what is known at once, lists the managers it
 * needs and listens for them to announce themselves. Once all have arrived, CheckCompleteness
 * subscribes to live changes. Slots take a separate path: an attach message leads through
 * FillXpromoSlot and LoadBanners to a view, and does not wait for that completeness.
 */
#include "crosspromo/manager/qf_cross_promo_manager.h"

#include <algorithm>
#include <cstdint>
#include <exception>

#include "account/i_user_player.h"
#include "account/player_properties_channel.h"
#include "account/stats/stats_manager.h"
#include "account/user_manager.h"
#include "core/bus/event_bus.h"
#include "core/bus/private_channel.h"
#include "core/bus/sticky_channel.h"
#include "core/config/config_main.h"
#include "core/config/config_manager.h"
#include "core/config/config_version.h"
#include "core/storage/device_facts.h"
#include "core/storage/device_utils.h"
#include "core/storage/qf_session_id.h"
#include "core/util/logger.h"
#include "crosspromo/manager/banner_view_helper.h"
#include "crosspromo/qf_cross_promo.h"
#include "crosspromo/views/xpromo_slot.h"
#include "crosspromo/xpromo/xpromo_client.h"
#include "crosspromo/xpromo/xpromo_utils.h"
#include "economy/currencies_channel.h"
#include "economy/diamonds/diamonds_manager.h"
#include "economy/diamonds/diamonds_qf_module.h"
#include "economy/magic/magic_manager.h"
#include "economy/magic/magic_qf_module.h"
#include "economy/paying_status.h"
#include "navigation/core/insertable.h"
#include "navigation/core/slot_channel.h"
#include "platform/scene/scene_object.h"
#include "platform/system/application.h"

namespace Quenfold {

namespace {

using Param = QFxPromo::Param;

// A standard exception from the lookup counts as the module being absent, so the constructor
// carries on without it.
template <class Module>
bool buildHasModule() {
  try {
    Module* module = nullptr;
    return QFModel::TryGetQFModule(module) && module != nullptr;
  } catch (const std::exception&) {
    return false;
  }
}

// An empty id and the text "0" both mean no Facebook account: "" and "0" give 0, "123" gives 1.
std::int32_t hasFacebookOf(const std::string& id) { return id.empty() || id == "0" ? 0 : 1; }

}  // namespace

// Goes over the bus instead of calling the client directly; the UpdateParam listener set up in the
// constructor does the storing.
void QFCrossPromoManager::Publish(const Param& param, std::any value) {
  EventBus::Instance().Publish(XPromoChannel::UpdateParam(&param, std::move(value)));
}

QFCrossPromoManager::QFCrossPromoManager() {
  IEventBus& bus = EventBus::Instance();
  const bool ios = DeviceFacts::Current().Platform() == DeviceFacts::RuntimePlatform::IPhonePlayer;
  QFCrossPromo::SetIdentifier(ConfigMain::ProjectCodeName(ConfigManager::ConfigMain().projectCode) + "_" +
                              (ios ? "ios" : "and"));
  QFCrossPromo::SetIsEnabled(true);
  XPromoClient::SetParam(Param::is_quenfold, std::int32_t{platform::Application::IsDebugBuild() ? 1 : 0});
  XPromoClient::SetParam(Param::megasale_on, std::int32_t{0});
  XPromoClient::SetParam(Param::sdk_version, std::string(QFCrossPromo::VERSION));

  // Registered ahead of the constructor's own Publish calls, which rely on this listener to reach
  // the client.
  bus.AddListener<XPromoChannel::UpdateParam>(this, [](XPromoChannel::UpdateParam& e) {
    if (e.name != nullptr) XPromoClient::SetParam(*e.name, e.value);
  });
  bus.AddListener<SlotChannel::AfterAttach>(this, [this](SlotChannel::AfterAttach& e) {
    // Loops over a copy of the list, so a change to the message's own list while slots are being
    // filled cannot upset the iteration.
    const std::vector<Slot*> slots = e.childSlots;
    for (Slot* slot : slots) {
      auto* xpromoSlot = slot ? slot->GetSceneObject()->GetComponent<XPromoSlot>() : nullptr;
      if (xpromoSlot == nullptr) continue;
      // One slot's fault leaves the others of the message to be filled.
      try {
        // No callback is passed, so the attacher made for the slot is not handed to anyone here.
        FillXpromoSlot(e.parentView, xpromoSlot, nullptr);
      } catch (const std::exception& error) {
        Logger::Exception(error);
      }
    }
  });

  // The requirements are listed before any manager is received, because Received only fills
  // entries that already exist. Magic and diamonds are required only if the build has their
  // modules; otherwise completeness would wait for managers that do not come.
  Require(kUserManager);
  const bool hasMagic = buildHasModule<MagicQFModule>();
  const bool hasDiamonds = buildHasModule<DiamondsQFModule>();
  if (hasMagic) Require(kMagicManager);
  Require(kStatsManager);
  if (hasDiamonds) Require(kDiamondManager);

  XPromoClient::SetParam(Param::lifetime, std::int32_t{QFSessionID::GetUserLifetime()});
  XPromoClient::SetParam(Param::device_type, static_cast<std::int32_t>(DeviceUtils::GetDeviceType()));
  XPromoClient::SetParam(Param::dp_units, std::int32_t{DeviceUtils::GetDPUnits()});
  XPromoClient::SetParam(Param::os, DeviceUtils::GetOS());
  if (auto os = DeviceUtils::GetOSVersion()) {
    // os_version is set only when the system version is known and can be parsed; otherwise the
    // parameter is left untouched.
    if (auto parsed = XPromoUtils::TryParseVersion(os->ToString())) XPromoClient::SetParam(Param::os_version, *parsed);
  }
  XPromoClient::SetParam(Param::device_model, DeviceUtils::GetDeviceModel());
  XPromoClient::SetParam(Param::platform, DeviceUtils::GetPlatformCode());
  XPromoClient::SetParam(Param::app_version, ConfigManager::ConfigVersion().GetFullVersionParsed());

  // The user manager is looked up directly and only here. If it does not exist yet, its entry
  // stays null and CheckCompleteness cannot pass.
  UserManager* user = UserManager::HasInstance() ? &UserManager::Instance() : nullptr;
  if (user != nullptr) {
    Received(kUserManager, user);
    IUserPlayer* player = user->userPlayer();
    // A user without a player is reported as having no Facebook account and AI level 0.
    Publish(Param::has_facebook, hasFacebookOf(player ? player->GetFacebookId() : std::string()));
    Publish(Param::paying_status, std::int32_t{PayingStatusHelper::GetPayingStatusAsIntForApi(user->UserPayingStatus())});
    Publish(Param::ai_level, std::int32_t{player ? player->GetLevel(false) : 0});
  }

  if (hasDiamonds) {
    bus.AddListener<StickyChannel::ProviderRequestAsync<DiamondsManager>>(
        this, [this](StickyChannel::ProviderRequestAsync<DiamondsManager>& e) {
          // A message without an instance brings no manager, so it is skipped; only one that
          // carries the manager counts.
          if (e.Instance() == nullptr) return;
          diamondManager = e.Instance();
          Received(kDiamondManager, diamondManager);
          Publish(Param::diamond, std::int32_t{diamondManager->GetAvailableCurrency()});
          CheckCompleteness();
        });
  }
  // Unlike the diamonds listener, this one is added whether or not the module exists. Without the
  // requirement, Received finds no entry and changes nothing.
  bus.AddListener<StickyChannel::ProviderRequestAsync<MagicManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<MagicManager>& e) {
        if (e.Instance() == nullptr) return;
        magicManager = e.Instance();
        Received(kMagicManager, magicManager);
        Publish(Param::magic, std::int32_t{magicManager->GetAvailableCurrency()});
        CheckCompleteness();
      });
  bus.AddListener<StickyChannel::ProviderRequestAsync<StatsManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<StatsManager>& e) {
        if (e.Instance() == nullptr) return;
        statsManager = e.Instance();
        Received(kStatsManager, statsManager);
        SetStatsParams();
        CheckCompleteness();
      });
  // Comes last, so whoever receives the manager through this message finds its listeners and
  // requirements already in place.
  bus.Publish(std::make_shared<StickyChannel::ProviderRequestAsync<QFCrossPromoManager>>(this));
}

// The listener base takes the manager off every bus it used, the statistics' own included.
QFCrossPromoManager::~QFCrossPromoManager() = default;

void QFCrossPromoManager::Require(const std::string& name) { requiredManagers.emplace_back(name, nullptr); }

// A name that was not required is silently ignored.
void QFCrossPromoManager::Received(const std::string& name, const void* service) {
  for (auto& [key, value] : requiredManagers) {
    if (key == name) value = service;
  }
}

void QFCrossPromoManager::SetStatsParams() {
  // The statistics arrive by message, so there may be nothing to read yet.
  if (statsManager == nullptr) return;
  XPromoClient::SetParam(Param::tournaments_played, std::int32_t{statsManager->GetTournamentsPlayed()});
  XPromoClient::SetParam(Param::tournament_wins, std::int32_t{statsManager->GetTournamentWins()});
  XPromoClient::SetParam(Param::tournaments_lost, std::int32_t{statsManager->GetTournamentLosses()});
}

// Runs after each manager arrives and does its work once. With magic and diamonds built in, four
// entries must be filled; if the user is known, the first two of the three arrivals stop at a null
// entry and the third passes.
void QFCrossPromoManager::CheckCompleteness() {
  if (complete) return;
  for (const auto& [name, service] : requiredManagers) {
    if (service == nullptr) return;
  }
  // Set before the listeners are added, so a later arrival or a nested call cannot register them a
  // second time.
  complete = true;
  IEventBus& bus = EventBus::Instance();
  bus.AddListener<PlayerPropertiesChannel::FacebookIdPropertyUpdate>(
      this, [](PlayerPropertiesChannel::FacebookIdPropertyUpdate& e) { Publish(Param::has_facebook, hasFacebookOf(e.facebookId)); });
  bus.AddListener<PlayerPropertiesChannel::PayingStatusPropertyUpdate>(
      this, [](PlayerPropertiesChannel::PayingStatusPropertyUpdate& e) {
        const std::int32_t value = PayingStatusHelper::GetPayingStatusAsIntForApi(e.newValue);
        Publish(Param::paying_status, value);
        Logger::Info("CrossPromoUpdateParams: updated payingStatus " + std::to_string(value));
      });
  // From here on the amounts come from the event's new value; the managers are not asked again.
  bus.AddListener<CurrenciesChannel::CurrencyQuantityHasBeenUpdated<Currency::Magic>>(
      this, [](CurrenciesChannel::CurrencyQuantityHasBeenUpdated<Currency::Magic>& e) {
        Publish(Param::magic, std::int32_t{e.newValue});
      });
  bus.AddListener<CurrenciesChannel::CurrencyQuantityHasBeenUpdated<Currency::Diamonds>>(
      this, [](CurrenciesChannel::CurrencyQuantityHasBeenUpdated<Currency::Diamonds>& e) {
        Publish(Param::diamond, std::int32_t{e.newValue});
        Logger::Info("CrossPromoUpdateParams: updated diamondQty " + std::to_string(e.newValue));
      });
  bus.AddListener<PlayerPropertiesChannel::AiLevelPropertyUpdate>(
      this, [](PlayerPropertiesChannel::AiLevelPropertyUpdate& e) { Publish(Param::ai_level, std::int32_t{e.level}); });
  bus.AddListener<PlayerPropertiesChannel::UserLifetimePropertyUpdate>(
      this, [](PlayerPropertiesChannel::UserLifetimePropertyUpdate& e) {
        Publish(Param::lifetime, std::int32_t{e.lifetimeDays});
      });
  if (statsManager != nullptr) {
    // The statistics have a bus of their own. Any integer property change there re-reads all three
    // tournament counts, without checking which one changed. The cast names the owner base under
    // which the listener is registered.
    statsManager->MyBus().AddListener<PrivateChannel::PropertyUpdate<int>>(
        static_cast<ListenerOwner*>(this), [this](PrivateChannel::PropertyUpdate<int>&) { SetStatsParams(); });
  }
  // Called for its effect, with the result dropped, after the required managers have supplied
  // their values.
  XPromoClient::GetInstance();
}

// The callback takes ownership of the attacher, or receives null when there was nothing to show.
// It is not called at all when the slot or parent is refused up front, or when the slot disappears
// during the wait.
void QFCrossPromoManager::FillXpromoSlot(platform::SceneObject* parentBannerGO, XPromoSlot* slot,
                                         BannerAttached callback) {
  if (slot == nullptr) return Logger::Error("FillXpromoSlot but slot is null");
  if (!slot->Enabled()) {
    return Logger::Warn("Ignoring " + slot->GetSceneObject()->Name() + " because slot component is disabled");
  }
  if (parentBannerGO == nullptr) return Logger::Error("FillXpromoSlot but parentBannerGO is null");
  // Must precede the reads of the slot's type and zone texts below.
  slot->SetupBanner();
  const QFxPromo::Type* type = QFxPromo::Type::GetEnum(slot->typeString);
  XPromoClient& client = XPromoClient::GetInstance();
  // Only these two types wait for the banner manager; all others, an unknown type included, are
  // handled at once further down.
  if (type == &QFxPromo::Type::BANNER || type == &QFxPromo::Type::FLOATING_BANNER) {
    // The slot and its parent may be destroyed during the wait. The handles let the callback
    // notice that, where raw pointers would dangle.
    platform::Handle<XPromoSlot> liveSlot = slot;
    platform::Handle<platform::SceneObject> liveParent = parentBannerGO;
    client.bannerManager.WaitForInit(
        [this, liveSlot, liveParent, callback](bool isAvailable) {
          XPromoSlot* waited = liveSlot.Get();
          if (waited == nullptr) return;
          std::unique_ptr<IBannerAttacher> attached;
          // Type and zone are read again from the slot, since its texts may have changed during
          // the wait.
          const QFxPromo::Type* typeNow = QFxPromo::Type::GetEnum(waited->typeString);
          const QFxPromo::PlacementZone* zoneNow = QFxPromo::PlacementZone::GetEnum(waited->placementZoneString);
          if (isAvailable && typeNow != nullptr && zoneNow != nullptr) {
            // If the parent is gone by now, null is passed along; BannerViewHelper::Show logs that
            // and returns no attacher.
            attached = LoadBanners(liveParent.Get(), *typeNow, *zoneNow, *waited);
          } else {
            Logger::Info("No banner available on " + waited->placementZoneString);
          }
          if (callback) callback(std::move(attached));
        },
        5);
    return;
  }
  const QFxPromo::PlacementZone* zone = QFxPromo::PlacementZone::GetEnum(slot->placementZoneString);
  std::unique_ptr<IBannerAttacher> attached;
  if (type != nullptr && zone != nullptr) attached = LoadBanners(parentBannerGO, *type, *zone, *slot);
  if (callback) callback(std::move(attached));
}

std::unique_ptr<IBannerAttacher> QFCrossPromoManager::LoadBanners(platform::SceneObject* parentBannerGO,
                                                                  const QFxPromo::Type& type,
                                                                  const QFxPromo::PlacementZone& placementZone,
                                                                  XPromoSlot& slot) {
  // A triple interstitial asks for three banners and every other type for one. Only an empty
  // answer is refused below, so a triple with fewer than three still goes on to be shown.
  const int count = &type == &QFxPromo::Type::TRIPPLE_INTERSTITIAL ? 3 : 1;
  std::vector<std::shared_ptr<Banner>> banners =
      XPromoClient::GetInstance().bannerManager.GetRandomBanners(count, type, placementZone);
  const std::string where = type.Name() + "/" + placementZone.Name();
  if (banners.empty()) {
    Logger::Info("No random banners for " + where);
    return nullptr;
  }
  // A slot without an object, or one already marked for destruction, gets no view.
  if (slot.GetSceneObject() == nullptr || slot.IsPendingDestroy()) {
    Logger::Info("No GO for banners on " + where);
    return nullptr;
  }
  // The slot's first label names the new object and becomes its insertable's label. The zone's
  // address ends up in the tracking callbacks, so it must refer to a lasting zone object, not a
  // temporary.
  return BannerViewHelper::Show(parentBannerGO, type, std::move(banners), slot.FirstLabel(), &placementZone);
}

}  // namespace Quenfold
