// Filling a cross-promotion slot and releasing it, as screens do each time they show one: a
// triple interstitial (three campaigns with a button zone each) and a banner with a button zone.
// Reported per fill: the time and, after 50 warm-up fills, "allocs_per_fill".
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/bus/event_bus.h"
#include "crosspromo/manager/banner_view_helper.h"
#include "crosspromo/views/xpromo_templates.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/core/insertable.h"
#include "navigation/core/resource_loader.h"
#include "navigation/core/slot_manager.h"
#include "navigation/screens/ribbon_view_model.h"
#include "platform/render/png.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "support/allocation_counter.h"
#include "temp_data_folder.h"

namespace {

using Quenfold::QFxPromo::Type;
using Zone = Quenfold::QFxPromo::PlacementZone;

// Builds one campaign with a single version and a single button zone, marked as downloaded by
// hand. RunFills makes its campaigns here once and shows the same objects in every fill, so
// building them is not part of the measurement.
std::shared_ptr<Quenfold::Banner> MakeCampaign(const Type& type, const std::string& slug, const std::string& picture) {
  auto banner = std::make_shared<Quenfold::QFBanner>();
  // Only the address is kept, so the type handed in must outlive the banner. The zone's type below
  // is held the same way.
  banner->type = &type;
  banner->slug = slug;
  auto version = std::make_shared<Quenfold::QFBannerVersion>();
  version->slug = slug + "_v";
  version->image = picture;
  version->downloaded = true;
  auto zone = std::make_shared<Quenfold::QFBannerVersionZone>();
  zone->type = &Quenfold::QFBannerVersionZone::Type::BUTTON;
  zone->bounds = {80, 10, 80, 10};
  zone->text = "Play";
  zone->fontSize = 5;
  zone->clickable = true;
  zone->downloaded_normal = zone->downloaded_pressed = true;
  version->zones.push_back(zone);
  banner->AddVersion(version);
  return banner;
}

// Sets up a canvas, the navigation services and one slot, then fills and empties that slot over
// and over. Setup and warm-up stay outside both the timed loop and the allocation count.
void RunFills(benchmark::State& state, const Type& type, int campaigns) {
  TempDataFolder folder;
  Quenfold::EventBus::ResetForTests();
  {
    platform::Engine engine;
    auto bundle = std::make_shared<Quenfold::RuntimeFeatureBundle>();
    // The templates are registered before the bundle goes to the resource loader, and so before
    // the first fill asks for a view.
    Quenfold::XPromoTemplates::Register(*bundle);
    platform::SceneObject* root = platform::CreateUiObject(Quenfold::SlotManager::kNavManagerName);
    root->AddComponent<platform::Canvas>();
    platform::SceneObject* services = platform::SceneObject::Create("Services");
    services->AddComponent<Quenfold::ResourceLoader>(nullptr, bundle);
    services->AddComponent<Quenfold::SlotManager>();
    const std::string label = "slot_bench";
    platform::SceneObject* place = platform::CreateUiObject("Place", root);
    // The slot carries the same label that each fill passes to Show.
    place->AddComponent<Quenfold::Slot>(std::vector<std::string>{label});
    engine.Tick(1.0f / 60.0f);

    const std::string picture = (folder.path / "campaign.png").string();
    // The file is written before any campaign is shown. All campaigns use this one picture, and
    // the folder lives until the function returns, so the path stays valid for every fill.
    platform::SavePng(picture, platform::PixelBuffer(300, 500, platform::Color::White()));
    std::vector<std::shared_ptr<Quenfold::Banner>> banners;
    for (int i = 0; i < campaigns; ++i) banners.push_back(MakeCampaign(type, "c" + std::to_string(i), picture));

    auto fill = [&] {
      auto attacher = Quenfold::BannerViewHelper::Show(place, type, banners, label, &Zone::INTERSTITIAL_MAIN_MENU);
      attacher->Release();
      // Child(0) is the view just filled only because each fill removes its own. A view left
      // behind would stay first, and the next fill would destroy that one instead of its own.
      platform::SceneObject::Destroy(place->Child(0));
      // The frame belongs to the fill, so its time and its allocations are counted too.
      engine.Tick(1.0f / 60.0f);
    };
    for (int i = 0; i < 50; ++i) fill();
    // Read after the warm-up and again right after the loop, before the counter is inserted,
    // because inserting allocates. With 1,000 fills, 5,000 allocations would be reported as 5.
    const std::int64_t before = AllocationCounter::Total();
    std::int64_t fills = 0;
    for (auto _ : state) {
      fill();
      ++fills;
    }
    const std::int64_t allocations = AllocationCounter::Total() - before;
    state.counters["allocs_per_fill"] = benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(fills));
  }
  // The engine and the scene's services are gone by now, since their block has closed.
  Quenfold::EventBus::ResetForTests();
}

void BM_FillTrippleInterstitialSlot(benchmark::State& state) { RunFills(state, Type::TRIPPLE_INTERSTITIAL, 3); }
void BM_FillBannerSlot(benchmark::State& state) { RunFills(state, Type::BANNER, 1); }

// The fixed count gives 1,000 measured fills after the 50 warm-up ones, so the allocation average
// rests on the same number of fills in each run.
BENCHMARK(BM_FillTrippleInterstitialSlot)->Iterations(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FillBannerSlot)->Iterations(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
