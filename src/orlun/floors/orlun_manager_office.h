#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/qf_model.h"
#include "orlun/orlun_types.h"
#include "platform/base/liveness.h"

namespace Quenfold {

class BasementPlayerStorage;
class DashboardEventsManager;
class IFtueStorage;
class ILeaderboardTypes;
class IWeight;
class OrlunCollectionKeeper;
class OrlunColorPalette;
class OrlunItemSkinManager;
class OrlunItemStorage;
class OrlunItemUnlockHistoryManager;
class OrlunLayout;
class OrlunLevelQFModuleMaster;
class PlayerStorageOrlunBase;
class SplitTestServerData;

// Decides everything that differs between floors: layout, item, architecture and boxes collections,
// palette, stair and the new item a floor shows; each a seeded function of the run's seed and the
// floor number. Announced with StickyChannel::ProviderRequestAsync<OrlunManagerOffice>.
class OrlunManagerOffice : public QFModel {
 public:
  enum class OrlunPositionOnScreen { Top = 0, Bottom = 1 };
  // Debug: a developer's tap swaps items behind the unlock animation instead of at once.
  static inline bool isDebugReplaceAnimationEnabled = false;

  static constexpr const char* kDefaultCollection = "ModernCollection";
  static constexpr const char* kArchitectureCollection = "ArchitectureCollection";
  static constexpr const char* kHOFArchitectureCollection = "HOFArchitectureCollection";
  static constexpr const char* kAchievementsFlow = "achievements";

  // The office of a setting value ("default", "hof", "basement", "cravel"), announced; raises for another.
  static std::unique_ptr<OrlunManagerOffice> Create(std::string_view officeType);

  OrlunManagerOffice();
  ~OrlunManagerOffice() override;

  virtual OrlunType GetOrlunType();
  virtual OrlunLayout* GetRandomGroundLayoutPrefabBasedOnWeight(int floorNumber, int orlunSeed);
  virtual OrlunLayout* GetRandomFloorLayoutPrefabBasedOnWeight(int floorNumber, int orlunSeed);
  virtual OrlunLayout* GetNextFloorLayout(std::string_view currentOrlunLayoutSlug, FloorStairPosition previousStairPosition);
  virtual OrlunLayout* GetNextGroundLayout(std::string_view currentOrlunLayoutSlug);
  virtual FloorStairPosition GetStairPositionForFloor(int orlunSeed, int floorNumber);
  virtual bool CheckGroundLayoutFloorPositionRule(const OrlunLayout& layout, FloorStairPosition stairPosition);
  virtual bool CheckLayoutFloorPositionRule(const OrlunLayout& layout, int floorNumber, int orlunSeed);
  virtual bool CheckNextLayoutFloorPositionRule(const OrlunLayout& layout, FloorStairPosition previousStairPosition);
  virtual bool IsLayoutValid(const OrlunLayout& orlunLayout, int floorNumber);
  virtual bool IsCollectionValid(const OrlunCollectionKeeper& collectionKeeper, int floorNumber);
  virtual bool IsArchitectureCollectionValid(const OrlunCollectionKeeper& collectionKeeper, int floorNumber);
  virtual void ShuffleNewItems(int currentRound, int orlunSeed);
  virtual bool ShouldForceDefaultCollectionOnFirstFloor(int floorNumber);
  virtual std::string GetDefaultCollectionSlug() const { return kDefaultCollection; }
  virtual bool HasNewItem(int floorNumber, Container container, std::string& itemId);
  virtual bool HasNewItems(int floorNumber);

  OrlunCollectionKeeper* GetRandomCollectionBasedOnWeight(int floorNumber, int orlunSeed);
  OrlunCollectionKeeper* GetRandomArchitectureCollectionBasedOnWeight(int floorNumber, int orlunSeed);
  // The layout is not consulted.
  OrlunCollectionKeeper* GetRandomBoxesCollectionBasedOnWeight(int seed, const OrlunLayout* layout);
  OrlunColorPalette* GetRandomColorPaletteBasedOnWeight(int seed);
  OrlunColorPalette* GetRandomColorPaletteBasedOnWeight(int seed, OrlunType orlunType);
  OrlunCollectionKeeper* GetCollection(std::string_view collectionSlug);
  OrlunColorPalette* GetNextColorPalette(std::string_view currentColorPalette);
  // Some item of the keeper is available and has no validator, or a validator that allows it.
  bool CollectionHasUnlockedItems(const OrlunCollectionKeeper& keeper, int floorNumber);

  SplitTestServerData* lastSplitTestsData() const { return lastSplitTestsData_.get(); }
  // Expires when the office goes away, for holders that outlive it.
  platform::LivenessWatch Watch() const { return liveness_.Watch(); }

  OrlunLevelQFModuleMaster* levelModuleMaster = nullptr;
  OrlunItemStorage* itemStorage = nullptr;
  OrlunItemUnlockHistoryManager* itemUnlockHistory = nullptr;
  IFtueStorage* ftueStorage = nullptr;
  PlayerStorageOrlunBase* orlunStorage = nullptr;
  std::unique_ptr<OrlunItemSkinManager> skinManager;
  static constexpr FloorStairPosition fixedStairPositionOrder[6] = {FloorStairPosition::B, FloorStairPosition::C,
                                                                     FloorStairPosition::A, FloorStairPosition::C,
                                                                     FloorStairPosition::B, FloorStairPosition::A};
  OrlunType currentOrlunType = OrlunType::Default;
  OrlunPositionOnScreen orlunPositionOnScreen = OrlunPositionOnScreen::Bottom;

 protected:
  // Publishes the sticky provider; the factory calls it once the whole object is built.
  void Announce();
  bool InFloorGeneratorScene() const;
  // The architecture collection a variant wants: it needs a weight and an unlocked item, except
  // in the floor generator's scene, which shows every variant whatever the player unlocked.
  bool IsWantedArchitectureValid(const OrlunCollectionKeeper& keeper, int floorNumber);
  // Applies the split-test weight of the entry's resource, when the last payload has one.
  template <class Entry>
  void ApplySplitTestWeight(Entry& entry);
  // k = seed + floor, treated as 0 (with an error) when negative.
  static int StairKey(int orlunSeed, int floorNumber);
  int AchievementsStep() const;

  std::shared_ptr<SplitTestServerData> lastSplitTestsData_;

 private:
  platform::Liveness liveness_;
};

// Adds the hall of fame: inside it only the hall-of-fame architecture is used.
class OrlunManagerOfficeHOF : public OrlunManagerOffice {
 public:
  static constexpr const char* kNoManagerMessage = "No leaderboard type manager!";
  static constexpr const char* kUnknownTypeMessage = "Unknown leaderboard type!";

  OrlunManagerOfficeHOF();
  bool IsArchitectureCollectionValid(const OrlunCollectionKeeper& collectionKeeper, int floorNumber) override;
  // Raises without a leaderboard type manager or outside an Orlun leaderboard.
  bool IsInHOF();

  ILeaderboardTypes* ldbTypesManager = nullptr;
  static inline bool overrideHOF = false;
  static inline bool isDebugHOF = false;
};

// Adds the basement event's Orlun types (Basement, TrickOrTreat) and the cross-promotion challenge.
class OrlunManagerOfficeHOFAndEvents : public OrlunManagerOfficeHOF {
 public:
  static constexpr const char* kBasementCollection = "BasementCollection";
  static constexpr const char* kBasementArchitectureCollection = "BasementArchitectureCollection";
  static constexpr const char* kBasementHOFArchitectureCollection = "BasementHOFArchitectureCollection";
  static constexpr const char* kTrickOrTreatCollection = "TrickOrTreatCollection";
  static constexpr const char* kTrickOrTreatArchitectureCollection = "TrickOrTreatArchitectureCollection";
  static constexpr const char* kXpromoCollection = "XpromoCollection";
  static constexpr const char* kXpromoArchitectureCollection = "XpromoArchitectureCollection";
  static constexpr const char* kXpromoHOFArchitectureCollection = "XpromoHOFArchitectureCollection";

  OrlunManagerOfficeHOFAndEvents();

  OrlunType GetOrlunType() override;
  OrlunLayout* GetRandomGroundLayoutPrefabBasedOnWeight(int floorNumber, int orlunSeed) override;
  OrlunLayout* GetNextGroundLayout(std::string_view currentOrlunLayoutSlug) override;
  FloorStairPosition GetStairPositionForFloor(int orlunSeed, int floorNumber) override;
  bool CheckGroundLayoutFloorPositionRule(const OrlunLayout& layout, FloorStairPosition stairPosition) override;
  bool CheckLayoutFloorPositionRule(const OrlunLayout& layout, int floorNumber, int orlunSeed) override;
  bool CheckNextLayoutFloorPositionRule(const OrlunLayout& layout, FloorStairPosition previousStairPosition) override;
  bool IsLayoutValid(const OrlunLayout& orlunLayout, int floorNumber) override;
  bool IsCollectionValid(const OrlunCollectionKeeper& collectionKeeper, int floorNumber) override;
  bool IsArchitectureCollectionValid(const OrlunCollectionKeeper& collectionKeeper, int floorNumber) override;
  void ShuffleNewItems(int currentRound, int orlunSeed) override;
  bool ShouldForceDefaultCollectionOnFirstFloor(int floorNumber) override;
  bool HasNewItem(int floorNumber, Container container, std::string& itemId) override;
  bool HasNewItems(int floorNumber) override;

  virtual BasementPlayerStorage* GetBasementStorage();
  virtual std::string GetXpromoEventCollection() { return kXpromoCollection; }
  virtual std::string GetXpromoEventArchitectureCollection();
  // The event item collection of Basement or TrickOrTreat; raises for Default.
  std::string GetCollectionName(OrlunType orlunType);
  // The challenge runs; only the debug switches turn it on until the dashboard events are built.
  bool IsXpromoEventActive();
  bool IsXpromoLayoutValid(const OrlunLayout& layout);

  BasementPlayerStorage* basementStorage = nullptr;
  DashboardEventsManager* eventsManager = nullptr;
  static inline bool overrideOrlunType = false;
  static inline bool isDebugBasement = false;
  static inline bool isDebugXpromo = false;
  static inline bool isDebugTrickOrTreat = false;

 protected:
  // For the Cravel office, which has no basement.
  struct NoBasement {};
  explicit OrlunManagerOfficeHOFAndEvents(NoBasement);

 private:
  void SubscribeEvents();
  bool HasGroundFloor();
};

// The Cravel game's office: no basement, no stair rules, another default collection.
class OrlunManagerOfficeCravel : public OrlunManagerOfficeHOFAndEvents {
 public:
  static constexpr const char* kCravelDefaultCollection = "DefaultCollection";

  OrlunManagerOfficeCravel();
  bool CheckGroundLayoutFloorPositionRule(const OrlunLayout&, FloorStairPosition) override { return true; }
  bool CheckLayoutFloorPositionRule(const OrlunLayout&, int, int) override { return true; }
  bool CheckNextLayoutFloorPositionRule(const OrlunLayout&, FloorStairPosition) override { return true; }
  std::string GetDefaultCollectionSlug() const override { return kCravelDefaultCollection; }
  BasementPlayerStorage* GetBasementStorage() override { return nullptr; }
  std::string GetXpromoEventArchitectureCollection() override;
};

}  // namespace Quenfold
