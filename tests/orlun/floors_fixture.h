/*
 * Sets up a run's storage, office, items and unlock history, and condenses what the office picks
 * for a floor into one comparable FloorLook. A test first adjusts the fakes and the unlocked
 * collections, then calls Make, then asks Look for a floor number and a seed. Storage is made
 * first and released last.
 */
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <tuple>

#include "basement/storage/basement_player_storage.h"
#include "leaderboards/leaderboard_types.h"
#include "orlun/floors/orlun_manager_office.h"
#include "orlun/history/orlun_item_unlock_history_manager.h"
#include "orlun/items/orlun_item_storage.h"
#include "orlun/level/orlun_level_data.h"
#include "orlun_fixture.h"

namespace Quenfold::OrlunTest {

// What differs between floors, as the view asks for it.
struct FloorLook {
  std::string layout, collection, architecture, boxes, palette;
  FloorStairPosition stair = FloorStairPosition::A;
  // Ties references to the fields, so the key is valid only while its FloorLook lives; a new field
  // has to be added here to take part in comparisons.
  auto Key() const { return std::tie(layout, collection, architecture, boxes, palette, stair); }
  bool operator==(const FloorLook& other) const { return Key() == other.Key(); }
  // GoogleTest prints a failed comparison through this, in the shape of the golden rows, so the
  // two can be compared directly.
  friend void PrintTo(const FloorLook& l, std::ostream* os) {
    *os << "{\"" << l.layout << "\", \"" << l.collection << "\", \"" << l.architecture << "\", \"" << l.boxes << "\", \""
        << l.palette << "\", Stair::" << StairName(l.stair) << "}";
  }
};

// A null pick becomes "-", which lets tests check for "nothing found" like any other slug.
inline std::string SlugOf(const OrlunCollectionKeeper* k) { return k ? k->slug : "-"; }
inline std::string SlugOf(const OrlunColorPalette* p) { return p ? p->slug : "-"; }
inline std::string SlugOf(const OrlunLayout* l) { return l ? l->Slug : "-"; }

class FakeLeaderboards : public ILeaderboardTypes {
 public:
  LeaderboardTypes::Types GetCurrentLeaderboardType() const override { return type; }
  LeaderboardTypes::Types type = LeaderboardTypes::Types::ORLUN_DAILY;
};

class FakeBasement : public BasementPlayerStorage {
 public:
  bool IsActive() const override { return active; }
  bool active = false;
};

// The run's storage, the item storage, the unlock history and an office of the given type, made
// in the order the level module makes them.
class FloorsTest : public OrlunTest {
 protected:
  // What a player owns outside the events, and the events' own collections.
  static constexpr const char* kOwned =
      "ModernCollection,RetroCollection,NordicCollection,IndustrialCollection,BotanicalCollection,ArchitectureCollection";
  // Starts with a comma so that it can be appended to kOwned. BasementCollection is not in either
  // list.
  static constexpr const char* kEvents =
      ",HOFArchitectureCollection,BasementArchitectureCollection,TrickOrTreatCollection,TrickOrTreatArchitectureCollection,XpromoCollection,"
      "XpromoArchitectureCollection";

  FloorsTest() {
    level.unlocked_item_collections.OverwriteValue(kOwned);
    EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<ILeaderboardTypes>>(&leaderboards));
    BasementPlayerStorage::SetInstance(&basement);
  }
  ~FloorsTest() override {
    office.reset();
    history.reset();
    items.reset();
    storage.reset();
    // The registered fake is a member about to be destroyed, so the instance must not keep
    // pointing to it.
    BasementPlayerStorage::SetInstance(nullptr);
  }

  void Make(const char* officeType = "default") {
    storage = std::make_unique<PlayerStorageOrlunCacheAndDXL>();
    office = OrlunManagerOffice::Create(officeType);
    items = OrlunItemStorage::Create();
    history = std::make_unique<OrlunItemUnlockHistoryManager>();
    // The type is fixed here, so the basement's active flag and event skin must be set before
    // Make.
    office->currentOrlunType = office->GetOrlunType();
  }

  // Takes the floor first and the seed second, while the stair call wants them the other way
  // round. Boxes and palette depend only on the sum: floor 2 of seed 1 and floor 1 of seed 2 both
  // ask with 3.
  FloorLook Look(int n, int s) {
    office->ShuffleNewItems(n, s);
    FloorLook look;
    look.layout = SlugOf(n == 1 ? office->GetRandomGroundLayoutPrefabBasedOnWeight(n, s)
                                : office->GetRandomFloorLayoutPrefabBasedOnWeight(n, s));
    look.collection = SlugOf(office->GetRandomCollectionBasedOnWeight(n, s));
    look.architecture = SlugOf(office->GetRandomArchitectureCollectionBasedOnWeight(n, s));
    look.boxes = SlugOf(office->GetRandomBoxesCollectionBasedOnWeight(n + s, nullptr));
    look.palette = SlugOf(office->GetRandomColorPaletteBasedOnWeight(n + s));
    look.stair = office->GetStairPositionForFloor(s, n);
    return look;
  }

  // The fakes are declared before the objects made by Make, so they outlive them.
  FakeLeaderboards leaderboards;
  FakeBasement basement;
  std::unique_ptr<PlayerStorageOrlunCacheAndDXL> storage;
  std::unique_ptr<OrlunManagerOffice> office;
  std::unique_ptr<OrlunItemStorage> items;
  std::unique_ptr<OrlunItemUnlockHistoryManager> history;
};

}  // namespace Quenfold::OrlunTest
