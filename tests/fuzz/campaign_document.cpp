// The campaign document as the server or the device's copy hands it over, read as the campaign
// client reads it: reading never throws, a rejected text gives nothing, every banner read is a
// record of its type, in the groups of the zones it names, and every picture it waits for has
// a file name inside the picture folder.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "crosspromo/xpromo/banner_manager.h"
#include "crosspromo/xpromo/validator_data.h"
#include "fuzz/fuzz_support.h"
#include "platform/net/http_client.h"
#include "platform/scene/engine.h"

namespace {

void checkCampaignPicture(const std::string& path) {
  if (path.empty()) return;
  const std::filesystem::path file(path);
  QuenfoldFuzz::Check(file.parent_path() == std::filesystem::path(Quenfold::ImageManager::getFileDir()) &&
                          Quenfold::ImageManager::IsCacheName(file.filename().string()),
                      "a picture's file is a digest name inside the picture folder");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace QuenfoldFuzz;
  Run run;
  auto engine = std::make_unique<platform::Engine>();
  // Nothing goes out: every picture request ends at once as failed.
  platform::HttpClient::Instance().Close();
  Quenfold::ValidatorData::GetInstance().Set(Quenfold::QFxPromo::Param::lifetime, std::int32_t{3});
  Quenfold::BannerManager manager;
  if (!manager.LoadContent(std::string(Text(data, size)), size % 2 == 0)) {
    Check(manager.bannerList.empty() && manager.tmpBanners.empty(), "a rejected document gives no banners");
    return 0;
  }
  for (const auto& [zone, group] : manager.tmpBanners) {
    Check(zone != nullptr && group != nullptr && group->placementZone == zone, "a group is kept under its zone");
    for (const auto& banner : group->banners) Check(banner != nullptr, "a group holds banners");
  }
  for (const auto& banner : manager.bannerList) {
    Check(banner != nullptr, "every banner read is a record");
    // Asking never throws, whatever the tree.
    (void)banner->CanShow(Quenfold::QFBannerVersion::Orientation::PORTRAIT);
    if (const auto* qfBanner = dynamic_cast<const Quenfold::QFBanner*>(banner.get())) {
      for (const auto& version : qfBanner->bannerVersions) {
        checkCampaignPicture(version->image);
        for (const auto& zone : version->zones) {
          checkCampaignPicture(zone->image_normal);
          checkCampaignPicture(zone->image_pressed);
        }
      }
    }
  }
  return 0;
}
