/*
 * Turns the cross-promotion JSON document into banners grouped by placement zone and keeps the
 * last good set in `banners`. Load first uses the device's copy, then asks the server; the answer
 * arrives over the event bus in AtAnswer, which loads the new document or falls back to the copy.
 * Both ways pass through LoadContentAndInit, where LoadContent fills tmpBanners and a success
 * publishes it. WaitForInit polls finishedLoading, which AtAnswer sets, and then reports
 * `initialized`. A malformed required field throws, and LoadContent catches that per banner, so
 * the others survive.
 */
#include "crosspromo/xpromo/banner_manager.h"

#include <charconv>
#include <exception>
#include <optional>

#include <nlohmann/json.hpp>

#include "core/storage/qf_player_prefs.h"
#include "core/util/invariant_text.h"
#include "core/util/logger.h"
#include "crosspromo/xpromo/json_manager.h"
#include "crosspromo/xpromo/xpromo_api.h"
#include "crosspromo/xpromo/xpromo_utils.h"
#include "crosspromo/xpromo_channel.h"
#include "core/bus/event_bus.h"
#include "crosspromo/xpromo_exception.h"
#include "economy/store/iap_qf_module.h"

namespace Quenfold {
namespace {

using json = nlohmann::json;

// Deeper condition trees are refused rather than walked: the document comes from outside.
constexpr int kMaxConditionDepth = 32;

// The pointer leads into the parsed document and is valid only while that lives. A key holding
// JSON null still gives a pointer, so a nullptr test sees it as present although xpText reads it
// as "".
const json* xpChild(const json& parent, const char* key) {
  if (!parent.is_object()) return nullptr;
  const auto it = parent.find(key);
  return it == parent.end() ? nullptr : &*it;
}

// The value as text, the way the document's numbers and texts are both read; "" when absent.
std::string xpText(const json* value) {
  if (value == nullptr) return {};
  switch (value->type()) {
    case json::value_t::string:
      return value->get<std::string>();
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
    case json::value_t::number_float:
    case json::value_t::boolean:
      // 5 and "5" both read as "5", and true reads as "true". Lists, objects and null fall through
      // to "".
      return value->dump();
    default:
      return {};
  }
}
std::string xpText(const json& parent, const char* key) { return xpText(xpChild(parent, key)); }
std::string xpTrimmed(const json& parent, const char* key) {
  return std::string(InvariantText::Trim(xpText(parent, key)));
}

// An absent key and an unreadable number both give nullopt. Callers then choose a default, or use
// xpRequiredInt to give up the banner.
std::optional<std::int32_t> xpInt(const json& parent, const char* key) {
  const json* value = xpChild(parent, key);
  if (value == nullptr) return std::nullopt;
  return InvariantText::ParseInt32(xpText(value));
}
std::int32_t xpRequiredInt(const json& parent, const char* key) {
  if (std::optional<std::int32_t> number = xpInt(parent, key)) return *number;
  throw XPromoException(std::string("'") + key + "' is not an integer");
}
std::int64_t xpRequiredInt64(const json& parent, const char* key) {
  const std::string text(InvariantText::Trim(xpText(parent, key)));
  // std::from_chars accepts no leading plus, so "+15" is parsed from index 1.
  std::size_t start = !text.empty() && text[0] == '+' ? 1 : 0;
  std::int64_t number = 0;
  const auto [end, error] = std::from_chars(text.data() + start, text.data() + text.size(), number);
  // The whole text must be used up: "12a" stops at the "a" and throws, as do "" and a lone "+".
  if (text.size() == start || error != std::errc() || end != text.data() + text.size()) {
    throw XPromoException(std::string("'") + key + "' is not an integer");
  }
  return number;
}
std::optional<float> xpFloat(const json& parent, const char* key) {
  const json* value = xpChild(parent, key);
  if (value == nullptr) return std::nullopt;
  std::string text = xpText(value);
  for (char& c : text) {
    // A decimal comma counts as a point, so "1,5" is read as "1.5".
    if (c == ',') c = '.';
  }
  return InvariantText::ParseSingle(text);
}
float xpRequiredFloat(const json& parent, const char* key) {
  if (std::optional<float> number = xpFloat(parent, key)) return *number;
  throw XPromoException(std::string("'") + key + "' is not a number");
}
const json& xpObject(const json& parent, const char* key) {
  // The shared empty object keeps the returned reference valid after the call. Callers can chain
  // reads through a missing child, and each key below it then reads as absent.
  static const json empty = json::object();
  const json* child = xpChild(parent, key);
  return child != nullptr ? *child : empty;
}

// Types are compared by address, which relies on GetEnum handing out the shared constants. A null
// or unlisted type becomes a QFBanner, the record that keeps versions.
std::shared_ptr<Banner> xpRecordFor(const QFxPromo::Type* type) {
  using T = QFxPromo::Type;
  if (type == &T::APPLOVIN_INTERSTITIAL) return std::make_shared<AppLovinBanner>();
  if (type == &T::DIRECT_BUTTON) return std::make_shared<QFDirectButton>();
  if (type == &T::ADMOB_BANNER) return std::make_shared<AdMobBanner>();
  if (type == &T::ADMOB_INTERSTITIAL) return std::make_shared<AdMobInterstitial>();
  if (type == &T::ADMOB_REWARDED) return std::make_shared<AdMobRewarded>();
  if (type == &T::FAN_BANNER) return std::make_shared<AdFANBanner>();
  if (type == &T::FAN_INTERSTITIAL) return std::make_shared<AdFANInterstitial>();
  if (type == &T::FAN_NATIVE_BUTTON) {
    Logger::Info("Creating AdFANNativeAd");
    return std::make_shared<AdFANNativeAd>();
  }
  if (type == &T::EMPTY_SLOT) return std::make_shared<QFEmptyBanner>();
  return std::make_shared<QFBanner>();
}

std::unique_ptr<Condition> xpConditionAt(const json& node, int depth);

// The root has depth 0, so depth 32 is still read and 33 throws. Inside a tree xpConditionAt
// catches the throw, and the failing node becomes a null entry in its parent's list while its
// siblings stay. Called through processCondition, a missing list at the root throws to the caller.
std::unique_ptr<Condition> xpProcessAt(const json& node, const Condition::Operation& operation, int depth) {
  if (depth > kMaxConditionDepth) throw XPromoException("conditions nested too deep");
  auto condition = std::make_unique<Condition>();
  condition->op = &operation;
  const json* items = xpChild(node, operation.Name().c_str());
  if (items == nullptr || !items->is_array()) throw XPromoException("'" + operation.Name() + "' is not a list");
  for (const json& item : *items) {
    // An item with either operator key is a nested tree; anything else is read as a single
    // parameter test.
    if (xpChild(item, "OR") != nullptr || xpChild(item, "AND") != nullptr) {
      condition->type = Condition::Type::OPERATOR;
      condition->conditions.push_back(xpConditionAt(item, depth + 1));
      continue;
    }
    auto param = std::make_unique<ConditionParam>();
    const std::string name = xpText(item, "param");
    if (!item.is_object()) Logger::Info("QFXP: Missing param '" + name + "')");
    param->name = QFxPromo::Param::GetEnum(name);
    param->op = ConditionParam::Operation::GetEnum(xpText(item, "op"));
    // Without "val" the parameter's value is left untouched, which keeps "no value" apart from an
    // empty one.
    if (xpChild(item, "val") != nullptr) param->value = xpText(item, "val");
    condition->type = Condition::Type::PARAM;
    condition->conditionParams.push_back(std::move(param));
  }
  return condition;
}

// Recurses with xpProcessAt, hence the declaration above. When a node has both keys, "OR" wins and
// "AND" is not read. Null means that there was no operator or that reading failed; at the root of
// a banner's tree it makes ConditionHolds answer false.
std::unique_ptr<Condition> xpConditionAt(const json& node, int depth) {
  try {
    if (xpChild(node, "OR") != nullptr) return xpProcessAt(node, Condition::Operation::OR, depth);
    if (xpChild(node, "AND") != nullptr) return xpProcessAt(node, Condition::Operation::AND, depth);
    return nullptr;
  } catch (const std::exception& error) {
    Logger::Error(std::string("QFXP Condition processing failure: ") + error.what());
    return nullptr;
  }
}

}  // namespace

std::unique_ptr<Condition> BannerManager::conditionsToModel(const json& node) { return xpConditionAt(node, 0); }

std::unique_ptr<Condition> BannerManager::processCondition(const json& node, const Condition::Operation& operation) {
  return xpProcessAt(node, operation, 0);
}

std::string BannerManager::UnEscapeString(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Only a backslash right before an apostrophe is dropped: it\'s becomes it's, while \n and a
    // backslash at the end of the text stay.
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '\'') continue;
    out.push_back(text[i]);
  }
  return out;
}

bool BannerManager::LoadContent(const std::string& jsonContent, bool fromRequest) {
  // Empty text returns before anything is cleared. Later failures leave tmpBanners and bannerList
  // without the previous load's entries, but `banners` is not touched here.
  if (jsonContent.empty()) return false;
  tmpBanners.clear();
  bannerList.clear();
  imageManager = std::make_shared<ImageManager>();
  try {
    const json root = json::parse(jsonContent);
    const json* data = xpChild(root, "data");
    const json* banners = data ? xpChild(*data, "banners") : nullptr;
    // A missing list fails the whole document, whereas an empty list is a successful load with
    // nothing to show.
    if (banners == nullptr || !banners->is_array()) throw XPromoException("the document has no banners");
    std::string baseUrl;
    if (const json* bases = xpChild(*data, "baseUrls"); bases != nullptr && bases->is_array() && !bases->empty()) {
      baseUrl = xpText(&bases->front());
    }
    for (std::size_t index = 0; index < banners->size(); ++index) {
      // The inner try limits an error to its own banner: a bad "chance" in the second entry is
      // logged as banner 1 and the loop goes on.
      try {
        std::shared_ptr<Banner> banner = ReadBanner((*banners)[index], baseUrl);
        const json* placeholders = xpChild((*banners)[index], "placeholders");
        for (const json& name : placeholders != nullptr && placeholders->is_array() ? *placeholders : json::array()) {
          const std::string zoneName = xpText(&name);
          const QFxPromo::PlacementZone* zone = QFxPromo::PlacementZone::GetEnum(zoneName);
          if (zone == nullptr) {
            Logger::Info("QFXP: Error! Unknown placementZone '" + zoneName + "'");
            continue;
          }
          // The lookup creates a null entry for a zone seen for the first time, and the next line
          // fills it. Groups of several zones share the same Banner object.
          auto& group = tmpBanners[zone];
          if (!group) group = std::make_shared<BannerGroup>(zone);
          group->Add(banner);
        }
        // Moved from last, because the groups above need their own copies of the pointer first.
        bannerList.push_back(std::move(banner));
      } catch (const std::exception& error) {
        Logger::Error("QFXP: Error at banner " + std::to_string(index) + ": " + error.what());
      }
    }
    // Trouble with the hash does not undo the load: an empty one is stored instead, and the
    // banners just read remain usable.
    try {
      QFPlayerPrefs::SetPref("qfxp_req_hash", xpText(root, "hash"));
    } catch (const std::exception& error) {
      QFPlayerPrefs::SetPref("qfxp_req_hash", std::string());
      Logger::Exception(error);
    }
    // Runs after all banners were read, since reading them is what hands their images to this
    // manager. Loads from the device's copy skip it.
    if (fromRequest) imageManager->cleanup();
    return true;
  } catch (const std::exception& error) {
    Logger::Error(std::string("QFXP: Error! ") + error.what());
    return false;
  }
}

void BannerManager::Init(const std::string& identifier, const std::string& sessionId, bool testScenario) {
  banners.clear();
  // A test scenario starts with no banners, and neither the device's copy nor the server is asked.
  if (testScenario) return;
  initialized = false;
  Load(identifier, sessionId);
}

void BannerManager::Load(const std::string& identifier, const std::string& sessionId) {
  // The stored copy gives banners to show before the server answers. It does not set
  // finishedLoading, so WaitForInit still waits for the answer.
  if (std::optional<std::string> cached = JsonManager::Get(); cached && !cached->empty()) {
    LoadContentAndInit(*cached, false);
  }
  auto& bus = EventBus::Instance();
  // Both listeners are in place before the request goes out, so even an immediate answer finds
  // them.
  bus.AddListener<XPromoChannel::OnSuccess>(this, [this](XPromoChannel::OnSuccess& e) {
    if (e.response) AtAnswer(true, e.response->response, static_cast<int>(e.response->statusCode));
  });
  bus.AddListener<XPromoChannel::OnFail>(this, [this](XPromoChannel::OnFail& e) {
    // -1 stands for a failure without any response. AtAnswer takes the cache path for every
    // failure, whatever the status.
    AtAnswer(false, std::nullopt, e.response ? static_cast<int>(e.response->statusCode) : -1);
  });
  XPromoApi::GetCrossPromos(identifier, sessionId);
}

// 200 saves and loads the new document, 304 or a failed request reloads the device's copy, and any
// other status just ends the waiting with what is already loaded. If the copy is needed but
// absent, finishedLoading is left as it was, so a pending WaitForInit runs to its time limit.
void BannerManager::AtAnswer(bool succeeded, const std::optional<std::string>& response, int status) {
  try {
    if (succeeded && status == static_cast<int>(WebRequest::StatusCodes::OK)) {
      JsonManager::Save(response.value_or(std::string()));
      LoadContentAndInit(response.value_or(std::string()), true);
      finishedLoading = true;
    } else if (succeeded && status != static_cast<int>(WebRequest::StatusCodes::NOT_MODIFIED)) {
      finishedLoading = true;
    } else if (LoadFromCache()) {
      finishedLoading = true;
    }
  } catch (const std::exception& error) {
    Logger::Exception(error);
  }
  // LoadContentAndInit has already notified once, but before finishedLoading was set. This second
  // call lets the listener see the final state, also after an exception.
  if (onStateChanged) onStateChanged();
}

bool BannerManager::LoadFromCache() {
  const std::optional<std::string> cached = JsonManager::Get();
  if (!cached) {
    // The next start then asks for the whole document.
    QFPlayerPrefs::SetPref("qfxp_req_hash", std::string());
    return false;
  }
  // The result tells that a copy exists, not that it could be read; that shows in `initialized`.
  LoadContentAndInit(*cached, false);
  return true;
}

// Publishes a document only when it loaded as a whole. After a failure the earlier banners stay in
// use and `initialized` keeps its value, unless there were none to fall back on.
void BannerManager::LoadContentAndInit(const std::string& content, bool fromRequest) {
  if (LoadContent(content, fromRequest)) {
    banners = tmpBanners;
    tmpBanners.clear();
    initialized = true;
  } else if (banners.empty()) {
    initialized = false;
  }
  if (onStateChanged) onStateChanged();
}

platform::RoutineId BannerManager::WaitForInit(InitDone initDone, int maxSecondsToWait) {
  return StartRoutine(WaitForInitRoutine(std::move(initDone), maxSecondsToWait));
}

// initDone is taken by value so that it lives in the coroutine's frame; the lambda's reference to
// it then stays valid across each co_await. On each way out the callback is called once, and its
// exceptions are logged here instead of ending the routine.
platform::Routine BannerManager::WaitForInitRoutine(InitDone initDone, int maxSecondsToWait) {
  const auto answer = [&initDone](bool available) {
    try {
      if (initDone) initDone(available);
    } catch (const std::exception& error) {
      Logger::Error(std::string("QFXP Ad Display failed.. ") + error.what());
    }
  };
  if (finishedLoading) {
    answer(initialized);
    co_return;
  }
  // Ten polls a second plus one: 3 seconds give 31 polls, about 3.1 seconds, and 0 still gives one
  // poll.
  const int polls = maxSecondsToWait * 10 + 1;
  for (int poll = 0; poll < polls; ++poll) {
    co_await platform::Seconds(0.1f);
    if (finishedLoading) {
      Logger::Info("QFXP Done loading...");
      answer(initialized);
      co_return;
    }
  }
  // Running out of time answers false even if banners from the device's copy are loaded.
  answer(false);
}

// The banner's url and app ids must be set before the versions are read, because ReadZone copies
// them into zones that have none of their own.
std::shared_ptr<Banner> BannerManager::ReadBanner(const json& node, const std::string& baseUrl) {
  const QFxPromo::Type* type = QFxPromo::Type::GetEnum(xpText(node, "type"));
  std::shared_ptr<Banner> banner = xpRecordFor(type);
  banner->type = type;
  banner->url = xpText(node, "url");
  banner->chance = xpRequiredInt(node, "chance");
  banner->slug = xpText(node, "slug");
  // Without "date" both limits stay 0 and the banner does not expire. With it, both ends must be
  // integers or the banner is dropped.
  if (const json* date = xpChild(node, "date")) {
    banner->dateStart = xpRequiredInt64(*date, "start");
    banner->dateEnd = xpRequiredInt64(*date, "end");
  }
  banner->ios_app_id = xpText(node, "ios_app_id");
  banner->bundle_id = xpText(node, "bundle_id");
  if (const json* versions = xpChild(node, "versions"); versions != nullptr && versions->is_array()) {
    for (const json& item : *versions) {
      std::shared_ptr<QFBannerVersion> version = ReadVersion(item, *banner, baseUrl);
      // Versions are read for every type, but only a QFBanner keeps them; for other records the
      // object is released here.
      if (auto* qfBanner = dynamic_cast<QFBanner*>(banner.get())) qfBanner->AddVersion(std::move(version));
    }
  }
  const json* conditions = xpChild(node, "conditions");
  // Without conditions the tree is null, and ConditionHolds then answers false: a banner meant to
  // show at any time still needs a tree that holds.
  banner->condition = conditions != nullptr ? conditionsToModel(*conditions) : nullptr;
  return banner;
}

std::shared_ptr<QFBannerVersion> BannerManager::ReadVersion(const json& node, const Banner& banner,
                                                            const std::string& baseUrl) {
  auto version = std::make_shared<QFBannerVersion>();
  const json& image = xpObject(node, "image");
  // Only the scheme is added here, so baseUrl has to bring the slashes and the host.
  version->image = "https:" + baseUrl + xpText(image, "short");
  const json& size = xpObject(image, "size");
  version->size.width = xpRequiredInt(size, "width");
  version->size.height = xpRequiredInt(size, "height");
  // Height is read only after a valid width. With neither, both keep their default of -2.
  if (const json* mobile = xpChild(image, "mobile_size")) {
    if (std::optional<std::int32_t> width = xpInt(*mobile, "width")) {
      version->bannerSize.width = *width;
      if (std::optional<std::int32_t> height = xpInt(*mobile, "height")) version->bannerSize.height = *height;
    }
  }
  // The range is checked before the cast, so a value such as 3 leaves the version at ANY instead
  // of making an invalid enum value.
  if (std::optional<std::int32_t> orientation = xpInt(node, "orientation"); orientation && *orientation >= 0 && *orientation <= 2) {
    version->orientation = static_cast<QFBannerVersion::Orientation>(*orientation);
  }
  version->slug = xpText(node, "slug");
  version->backgroundColor = xpText(node, "background_color");
  version->backgroundGradientStart = xpText(node, "background_gradient_start");
  version->backgroundGradientEnd = xpText(node, "background_gradient_end");

  const std::string hash = XPromoUtils::Md5(version->image);
  // The callback holds a weak pointer: a pending download does not keep a discarded version alive,
  // and finishing after its release does nothing.
  std::weak_ptr<QFBannerVersion> weakVersion = version;
  imageManager->Download(version->image, hash, [weakVersion] {
    if (auto alive = weakVersion.lock()) alive->downloaded = true;
  });
  // The address is replaced only after it was hashed and passed to Download. From here on `image`
  // is the path of the cached file, which is usable once `downloaded` is true.
  version->image = ImageManager::expandImageHash(hash);

  if (const json* zones = xpChild(node, "zones"); zones != nullptr && zones->is_array()) {
    for (const json& item : *zones) version->zones.push_back(ReadZone(item, banner, baseUrl));
  }

  const json& packages = xpObject(node, "packages");
  version->packNonPayer = xpText(packages, "nonpayer");
  version->packRegular = xpText(packages, "regular");
  version->packDolphin = xpText(packages, "dolphin");
  version->oldPackNonPayer = xpText(packages, "nonpayer_old");
  version->oldPackRegular = xpText(packages, "regular_old");
  version->oldPackDolphin = xpText(packages, "dolphin_old");
  // The entries point at the version's own strings, so the texts are not copied. Current and old
  // packages of a group share one paying status, and empty names are skipped below.
  const std::pair<const std::string*, PayingStatus> skus[] = {
      {&version->packNonPayer, PayingStatus::nonPayer}, {&version->packRegular, PayingStatus::regular},
      {&version->packDolphin, PayingStatus::dolphin},   {&version->oldPackNonPayer, PayingStatus::nonPayer},
      {&version->oldPackRegular, PayingStatus::regular}, {&version->oldPackDolphin, PayingStatus::dolphin}};
  const QFIAP::IAPQFModule* store = nullptr;
  try {
    QFIAP::IAPQFModule* module = nullptr;
    if (TryGetQFModule(module)) store = module;
  } catch (const std::exception&) {
    // No module manager yet: the sale goes into the magic catalog.
  }
  for (const auto& [sku, status] : skus) {
    // The device's copy and the server's answer name the same packages: each is added once.
    if (!sku->empty()) QFIAP::IAPQFModule::AddXpromoSalePackage(store, *sku, status);
  }
  return version;
}

// Position and size are required: one unreadable number throws through ReadVersion and ReadBanner
// and drops the whole banner, not just this zone.
std::shared_ptr<QFBannerVersionZone> BannerManager::ReadZone(const json& node, const Banner& banner,
                                                             const std::string& baseUrl) {
  auto zone = std::make_shared<QFBannerVersionZone>();
  zone->name = xpText(node, "name");
  const json& position = xpObject(node, "position");
  const json& size = xpObject(node, "size");
  zone->bounds.top = xpRequiredFloat(position, "top");
  zone->bounds.left = xpRequiredFloat(position, "left");
  zone->bounds.width = xpRequiredFloat(size, "width");
  zone->bounds.height = xpRequiredFloat(size, "height");
  // Without "type" the pointer stays null. A list or object counts as NORMAL, and plain values are
  // looked up by name.
  if (const json* type = xpChild(node, "type")) {
    zone->type = type->is_structured() ? &QFBannerVersionZone::Type::NORMAL
                                       : QFBannerVersionZone::Type::GetEnum(xpText(type));
  }
  zone->clickable = xpInt(node, "clickable") == 1;

  std::weak_ptr<QFBannerVersionZone> weakZone = zone;
  // Serves both pictures; the member pointer selects which flag to set. This lambda borrows locals
  // by reference because it runs right here, while the download callback may run later and so
  // captures copies.
  const auto fetch = [&](const char* key, std::string& image, bool QFBannerVersionZone::*downloaded) {
    const std::string path = xpTrimmed(node, key);
    // No picture means nothing to wait for, so the flag is set at once. Otherwise a zone without a
    // pressed picture could not become Ready and might keep its version from showing.
    if (path.empty()) {
      image.clear();
      (*zone).*downloaded = true;
      return;
    }
    const std::string address = "https:" + baseUrl + path;
    const std::string hash = XPromoUtils::Md5(address);
    imageManager->Download(address, hash, [weakZone, downloaded] {
      if (auto alive = weakZone.lock()) (*alive).*downloaded = true;
    });
    image = ImageManager::expandImageHash(hash);
  };
  fetch("image_normal", zone->image_normal, &QFBannerVersionZone::downloaded_normal);
  fetch("image_pressed", zone->image_pressed, &QFBannerVersionZone::downloaded_pressed);

  zone->text = UnEscapeString(xpText(node, "text"));
  zone->other_text = UnEscapeString(xpText(node, "other_text"));
  // Buttons leave `color` empty. The type must already be read at this point.
  if (zone->type != &QFBannerVersionZone::Type::BUTTON) zone->color = xpText(node, "color");
  zone->fontSize = xpFloat(node, "fontSize").value_or(0.0f);
  // A value that is missing or blank after trimming takes the banner's, so a zone needs its own
  // target only where it differs.
  const auto orBanner = [&](const char* key, const std::string& fallback) {
    std::string value = xpTrimmed(node, key);
    return value.empty() ? fallback : value;
  };
  zone->url = orBanner("url", banner.url);
  zone->ios_app_id = orBanner("ios_app_id", banner.ios_app_id);
  zone->bundle_id = orBanner("bundle_id", banner.bundle_id);
  zone->closeModal = xpInt(node, "close_modal") == 1;
  return zone;
}

}  // namespace Quenfold
