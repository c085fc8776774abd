#pragma once

#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "basement/basement_kinds.h"
#include "core/bus/listener_owner.h"
#include "core/util/json.h"
#include <nlohmann/json.hpp>

namespace Quenfold {

class BasementQFModule;
class DashboardEventsManager;
class DebounceCallback;
class DXLDocument;
class DXLManager;
class IBasementUpgrade;

// What the basement reads of the Orlun run: the override seed of the debug tools (-1 when none)
// and the score of the round being played. The Orlun storage announces it.
class BasementOrlunScores {
 public:
  virtual ~BasementOrlunScores() = default;
  virtual int OverrideOrlunSeed() const { return -1; }
  virtual std::int64_t ScoreCurrentMemory() const = 0;
};

// The one model of a basement run, kept as one JSON document in the device settings and copied into
// the cloud document's custom data under "basement_data". A value whose key is missing writes its
// default first. The floor rules that derive new values from old ones live here too.
class BasementPlayerStorage {
 public:
  using InventoryItem = BasementInventoryItem;
  enum class InventoryItemStatus { Locked = 0, Disabled = 1, Unlocked = 2 };
  enum class FTUESteps {
    TransitionSeen = 0,
    LampUnlocked = 1,
    PowerLossUnlocked = 2,
    ChargerUnlocked = 3,
    BatteryUnlocked = 4,
    GeneratorPartFound = 5,
    GeneratorFixed = 6,
    CheckpointUnlocked = 7
  };
  using EventType = BasementEventType;
  // Winter has no bundle; it stands for a skin this build does not know.
  enum class EventSkin { Basement = 0, TrickOrTreat = 1, Winter = 2 };
  enum class UpgradeStyle { GeneratorParts = 0, Scraps = 1 };
  // The kinds of light card a floor deals, numbered as the board's light cards are.
  enum class LightType { Battery = 0, Lamp = 1, Charger = 2, Generator = 3 };

  static constexpr const char* kSettingsKey = "basement_data";
  static constexpr int kNoBestFloor = INT_MIN;

  // Reads the stored document; the module gives the tunable values (its defaults when none).
  // Start() subscribes it to the bus and announces it, as the module does at application start.
  explicit BasementPlayerStorage(BasementQFModule* module = nullptr);
  BasementPlayerStorage(const BasementPlayerStorage&) = delete;
  BasementPlayerStorage& operator=(const BasementPlayerStorage&) = delete;
  virtual ~BasementPlayerStorage();

  // Raises "Wait for instance init!" before the basement made its storage.
  static BasementPlayerStorage& Instance();
  static bool HasInstance() { return instance_ != nullptr; }
  static void SetInstance(BasementPlayerStorage* instance) { instance_ = instance; }

  // A value of the document read and written like a field, through its getter and setter.
  template <class T, T (BasementPlayerStorage::*Get)() const, void (BasementPlayerStorage::*Set)(T)>
  class Property {
   public:
    explicit Property(BasementPlayerStorage* owner) : owner_(owner) {}
    Property(const Property&) = delete;
    operator T() const { return (owner_->*Get)(); }
    Property& operator=(T value) {
      (owner_->*Set)(value);
      return *this;
    }
    Property& operator=(const Property& other) { return *this = static_cast<T>(other); }
    Property& operator+=(T delta) { return *this = static_cast<T>((owner_->*Get)() + delta); }
    Property& operator-=(T delta) { return *this = static_cast<T>((owner_->*Get)() - delta); }
    Property& operator++() { return *this += 1; }
    T operator++(int) {
      const T before = *this;
      *this += 1;
      return before;
    }

   private:
    BasementPlayerStorage* owner_;
  };

  // The run in the document.
  std::int64_t GetTimestamp() const;
  std::string GetEventSlug() const;
  void SetEventSlug(std::string value);
  int GetOrlunSeed() const;
  void SetOrlunSeed(int value);
  int GetShuffleId() const;
  void SetShuffleId(int value);
  std::string GetShuffleScenario() const;
  void SetShuffleScenario(std::string value);
  std::string GetShuffleType() const;
  void SetShuffleType(std::string value);
  int GetRound() const;
  void SetRound(int value);
  int GetRoundStarted() const;
  void SetRoundStarted(int value);
  std::int64_t GetScore() const;
  void SetScore(std::int64_t value);
  int GetMultiplier() const;
  void SetMultiplier(int value);
  int GetBestRound() const;
  void SetBestRound(int value);
  int GetTotalRounds() const;
  void SetTotalRounds(int value);
  bool GetTransitionComplete() const;
  void SetTransitionComplete(bool value);
  // -1 until the run sets it.
  int GetHealthPoints() const;
  void SetHealthPoints(int value);
  int GetMaxHealthPointsTier() const;
  void SetMaxHealthPointsTier(int value);
  int GetHealthPointRegenerationTier() const;
  void SetHealthPointRegenerationTier(int value);
  int GetHealthPointsFromItemTier() const;
  void SetHealthPointsFromItemTier(int value);
  bool GetUpgradeToken() const;
  void SetUpgradeToken(bool value);
  int GetGeneratorParts() const;
  void SetGeneratorParts(int value);
  bool GetPassedCheckpoint() const;
  void SetPassedCheckpoint(bool value);
  bool GetChargerUnlocked() const;
  void SetChargerUnlocked(bool value);
  int GetLastPurchasedPowerPackageValue() const;
  void SetLastPurchasedPowerPackageValue(int value);
  int GetScraps() const;
  void SetScraps(int value);
  bool GetScrapsPayedOut() const;
  void SetScrapsPayedOut(bool value);
  // Taken from the active event's bundle when not stored; they raise outside an active basement
  // (the skin also reads in the event's post period).
  EventType GetEventType() const;
  void SetEventType(EventType value);
  EventSkin GetEventSkin() const;
  void SetEventSkin(EventSkin value);
  UpgradeStyle GetEventUpgradeStyle() const;
  void SetEventUpgradeStyle(UpgradeStyle value);

  Property<int, &BasementPlayerStorage::GetRound, &BasementPlayerStorage::SetRound> round{this};
  Property<std::int64_t, &BasementPlayerStorage::GetScore, &BasementPlayerStorage::SetScore> score{this};
  Property<int, &BasementPlayerStorage::GetMultiplier, &BasementPlayerStorage::SetMultiplier> multiplier{this};
  Property<int, &BasementPlayerStorage::GetBestRound, &BasementPlayerStorage::SetBestRound> bestRound{this};
  Property<int, &BasementPlayerStorage::GetTotalRounds, &BasementPlayerStorage::SetTotalRounds> totalRounds{this};
  Property<EventSkin, &BasementPlayerStorage::GetEventSkin, &BasementPlayerStorage::SetEventSkin> eventSkin{this};

  // Power from the module's table for the run's speed and the upgrade tiers.
  int GetMaxHealthPoints() const;
  int GetHealthPointsFromItem() const;
  int GetHealthPointRegeneration() const;
  virtual int GetPowerPercentage() const;
  int GetMaxGeneratorParts() const;
  int GetFloorDropWhenLosing() const;

  // The move into the basement is complete.
  virtual bool IsActive() const;
  // Active, or the active event is a basement event in its post period.
  bool IsActiveOrInPost() const;

  void Start();

  static EventType GetEventType(std::string_view bundle);
  static EventSkin GetEventSkin(std::string_view bundle);
  static UpgradeStyle GetUpgradeStyle(std::string_view bundle);

  void UpdateTimestamp();
  void SaveAndSync();
  void SendDataToDXL();
  static bool ShouldResetLocalStats(const DXLDocument* localDocument, const DXLDocument* serverDocument);
  void UpdateLocalDataFromDxlDocument(const DXLDocument* document, bool fromIdentitySwitch);
  // Ends the run: only the best floor and the skin stay, and the cloud copy is dropped.
  void Clear();
  // Applies a lost round.
  void Reset();
  void ResetBestRound();
  void ResetHealthAfterLoss();
  void SetDashboardEventComplete();
  int GetNewOrlunSeed() const;
  virtual bool ShouldSendAchievements() const;
  int GetScrapsForScore(std::int64_t value) const;

  // Floor rules.
  int GetNumberOfTypesForRound(LightType lightType) const;
  int GetFloorForAditionalBattery() const;
  static int GetFloorUnlockForItem(InventoryItem item);
  int powerLoss() const;
  virtual int GetNewFloorAfterLoss() const;
  virtual std::int64_t GetScoreAfterLoss() const;
  virtual int GetGeneratorPartsAfterLoss(int newFloor) const;
  bool HasValidUpgrade() const;
  bool HasValidUpgrade(int& nextFloorUpgrade, InventoryItem& upgradableItem) const;
  // Whether a generator card was consumed in this round; the power manager answers.
  bool IsSecondPowerShopScenarioOne(bool foundGeneratorThisRound) const;
  bool IsSecondPowerShopScenarioTwo(bool foundGeneratorThisRound) const;
  bool IsSecondPowerShopvalid(bool foundGeneratorThisRound) const;
  int GetScoreBonusForNoUpgrades(int floor) const;

  // The upgrade rules in force; the generator-parts rules until an event says otherwise.
  IBasementUpgrade& Upgrades() const;
  void SetBasementUpgradeManager();

  const Json& Document() const { return document_; }
  DashboardEventsManager* EventsManager() const { return eventsManager_; }
  const BasementQFModule& Module() const;

  bool tournamentModelInitialized = false;
  bool cleared = false;

 private:
  bool Load();
  void InitTournamentModel();
  template <class T>
  T Read(const char* key, T fallback, bool stamp) const;
  template <class T>
  void Write(const char* key, T value, bool stamp);
  bool IsTrickOrTreatSkinKnown() const;
  std::string ActiveBundle() const;

  static inline BasementPlayerStorage* instance_ = nullptr;

  // Reads write missing defaults, which a const reader may do.
  mutable Json document_ = Json::object();
  BasementQFModule* module_;
  std::unique_ptr<DebounceCallback> saveDebounce_;
  mutable std::unique_ptr<IBasementUpgrade> upgrades_;
  DashboardEventsManager* eventsManager_ = nullptr;
  DXLManager* dxlManager_ = nullptr;
  BasementOrlunScores* orlunScores_ = nullptr;
  ListenerOwner listeners_;
};

}  // namespace Quenfold
