/*
 * Turns a list of banners into live scene objects under a slot object and connects them to click
 * and view callbacks. Setup stores its arguments, picks a version for each campaign banner and
 * runs AttachView, which lays out backdrop, pictures and zones, then publishes the slot object to
 * its slot and calls CustomAttaches. The step that places a picture leaves referenceWidth,
 * referenceHeight and magicRatio behind, and the zone and text steps that follow read them, so the
 * order matters. Failures are thrown as exceptions from deep in the layout and caught in Setup.
 * Release later walks the slot's children and hands the pooled ones back.
 */
#include "crosspromo/views/banner_attachers.h"

#include <exception>

#include "core/assets/image_util.h"
#include "core/base/game_object_helper.h"
#include "core/bus/event_bus.h"
#include "core/util/exceptions.h"
#include "core/util/logger.h"
#include "crosspromo/views/banner_native_helper.h"
#include "crosspromo/views/xpromo_click_handler.h"
#include "crosspromo/views/xpromo_interstitial_host.h"
#include "crosspromo/views/xpromo_modal_pooled_resource.h"
#include "crosspromo/xpromo/xpromo_client.h"
#include "navigation/core/insertable.h"
#include "navigation/core/resource_loader.h"
#include "navigation/core/slot_channel.h"
#include "navigation/screens/ribbon_view_model.h"
#include "platform/scene/object_pool.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/widgets/generate_gradient.h"

namespace Quenfold {

namespace {

using platform::SceneObject;

// A part from the pool of the feature's template; a missing template is a fault of the build.
SceneObject* spawnBannerPart(const char* resource, bool commonSkin) {
  // The skin is passed only for parts that come from the common set; nullopt leaves the choice to
  // the loader. The loaded template supplies the name the pool spawns by.
  auto prefab = ResourceLoader::LoadPrefab(std::string(BaseBannerAttacher::kFeatureSlug), std::string(resource),
                                           commonSkin ? std::optional<std::string>(BaseBannerAttacher::kCommonSkin)
                                                      : std::nullopt);
  if (prefab == nullptr) throw InvalidOperationException(std::string("BBA: no template ") + resource);
  return platform::ObjectPool::Instance().Spawn(prefab->Name());
}

// Null when the object has no rect transform, so callers test the result before use.
platform::RectTransform* rectOf(SceneObject* object) { return object->GetComponent<platform::RectTransform>(); }

// Under the parent, keeping the local values.
void putUnder(SceneObject* object, SceneObject* parent) { object->SetParent(parent, false); }

// Text that does not parse as a colour gives the fallback, so a bad colour setting never stops the
// layout.
platform::Color htmlColorOr(const std::string& text, platform::Color fallback) {
  return BannerLayout::ParseHtmlColor(text).value_or(fallback);
}

}  // namespace

// The reset goes first because the stretch must have the last word on the rect. The reset also
// drops any local scale, so a caller that wants a scale sets it afterwards.
void BaseBannerAttacher::SetStretched(SceneObject* object) {
  GameObjectHelper::ResetLocalPositionScaleRotation(object, true);
  GameObjectHelper::SetStretched(object);
}

// Both anchors and the pivot get the same point, so the object keeps its own size and its matching
// point sits on that point of the parent. With a point of (1, 1), for example, its top right
// corner is tied to the parent's top right corner.
void BaseBannerAttacher::SetAnchor(SceneObject* object, float left, float top) {
  platform::RectTransform* rect = rectOf(object);
  if (rect == nullptr) return;
  const platform::Vector2 point = BannerLayout::AnchorAt(left, top);
  rect->SetAnchorMin(point);
  rect->SetAnchorMax(point);
  rect->SetPivot(point);
}

// Activates a spawned part and ties it to its banner. The XpromoModalPooledResource found here is
// the same component Release looks for; an object without one is only activated.
void BaseBannerAttacher::MarkPooledObjectAsUsed(SceneObject* object, const std::shared_ptr<Banner>& banner) {
  object->SetActive(true);
  if (auto* pooled = object->GetComponent<XpromoModalPooledResource>()) pooled->SetUsed(banner);
}

void BaseBannerAttacher::Setup(SceneObject* parent, SceneObject* slot, const std::string& name,
                               std::vector<std::shared_ptr<Banner>> entries, const QFxPromo::PlacementZone* zone,
                               std::shared_ptr<QFxPromoCallback> callbackSet) {
  XPromoClient* client = XPromoClient::InstanceOrNull();
  // Without a client there is no orientation to ask for, and ANY is used to pick the versions.
  const QFBannerVersion::Orientation orientation =
      client ? client->bannerManager.GetOrientation() : QFBannerVersion::Orientation::ANY;
  parentBannerGO = parent;
  slotGO = slot;
  banners = std::move(entries);
  placementZone = zone;
  callbacks = std::move(callbackSet);
  // Cleared so that a repeated Setup does not keep earlier picks. Each random version is drawn
  // once and stored, so that the layout, the click handlers and the view reports all speak of the
  // same one. Later loops pair versions with banners by index and stop at the end of the shorter
  // list.
  versions.clear();
  for (const auto& banner : banners) {
    if (auto* campaign = dynamic_cast<const QFBanner*>(banner.get())) {
      versions.push_back(campaign->GetRandomVersion(orientation));
    }
  }
  slotName = name;
  try {
    // A virtual call that needs all the fields above in place. An exception does not reach the
    // caller of Setup; parts already hung under the slot stay there until Release.
    AttachView();
  } catch (const std::exception& error) {
    Logger::Exception(error);
  }
}

// Show and Hide only switch the slot object, so the layout is kept between them. Both do nothing
// once the handle no longer yields an object.
void BaseBannerAttacher::Show() {
  if (SceneObject* slot = slotGO.Get()) slot->SetActive(true);
}

void BaseBannerAttacher::Hide() {
  if (SceneObject* slot = slotGO.Get()) slot->SetActive(false);
}

void BaseBannerAttacher::Release() {
  SceneObject* slot = slotGO.Get();
  if (slot == nullptr) return;
  for (auto* pooled : slot->GetComponentsInChildren<XpromoModalPooledResource>()) pooled->ReleaseObject();
}

void BaseBannerAttacher::AttachView() {
  SceneObject* slot = slotGO.Get();
  if (slot == nullptr) throw ArgumentNullException("BBA: go parent must not be NULL");
  // With nothing to draw the artwork is skipped, yet the slot object is still attached and
  // CustomAttaches still runs. The colour and gradient come from the first banner alone, and they
  // are hung before the group that holds the pictures of all banners.
  if (!banners.empty() && !versions.empty()) {
    AttachBackgroundColor(*versions.front(), banners.front());
    AttachBackgroundGradient(*versions.front(), banners.front());
    SceneObject* group = spawnBannerPart(kGroup, true);
    MarkPooledObjectAsUsed(group, banners.front());
    putUnder(group, slot);
    SetStretched(group);
    for (std::size_t i = 0; i < banners.size() && i < versions.size(); ++i) {
      if (versions[i] == nullptr) throw ArgumentNullException("BBA: version must not be NULL");
      // Must come before AttachZones for the same banner: it sets the reference size and ratio
      // from this banner's picture, and the zones are measured against them.
      SceneObject* background = AttachBackgroundImage(banners[i], *versions[i], group);
      AttachZones(banners[i], versions[i], background);
    }
  }
  // Goes before CustomAttaches because the interstitial view searches the slot object's ancestors
  // there for its host.
  EventBus::Instance().Publish(SlotChannel::AttachGameObject(slot->GetComponent<Insertable>(), slotName));
  attached = true;
  CustomAttaches();
  SetStretched(slot);
}

void BaseBannerAttacher::AttachBackgroundColor(const QFBannerVersion& version, const std::shared_ptr<Banner>& banner) {
  if (version.backgroundColor.empty()) return;
  SceneObject* color = spawnBannerPart(kColor, true);
  MarkPooledObjectAsUsed(color, banner);
  putUnder(color, slotGO.Get());
  if (auto* image = color->GetComponent<platform::Image>()) {
    image->SetColor(htmlColorOr(version.backgroundColor, platform::Color::Black()));
  }
}

void BaseBannerAttacher::AttachBackgroundGradient(const QFBannerVersion& version,
                                                  const std::shared_ptr<Banner>& banner) {
  // Both ends are needed; with just one of them set there is no gradient at all.
  if (version.backgroundGradientStart.empty() || version.backgroundGradientEnd.empty()) return;
  SceneObject* gradient = spawnBannerPart(kColor, true);
  MarkPooledObjectAsUsed(gradient, banner);
  putUnder(gradient, slotGO.Get());
  const platform::Color start = htmlColorOr(version.backgroundGradientStart, platform::Color::Black());
  const platform::Color end = htmlColorOr(version.backgroundGradientEnd, platform::Color::Black());
  if (auto* image = gradient->GetComponent<platform::Image>()) {
    // The image colour tints the sprite, and this part shares its template with the plain colour
    // background, so a recycled one may still carry a tint. White shows the gradient's colours
    // unchanged.
    image->SetColor(platform::Color::White());
    image->SetSprite(GenerateGradient(start, end, 4).GenerateHorizontalGradient());
  }
}

// Returns the object the zones are to hang under: the container for an interstitial, the picture
// itself for the other forms. It also updates referenceWidth, referenceHeight and magicRatio. A
// banner type without a form, or a picture that cannot be loaded, ends the whole attach with an
// exception.
SceneObject* BaseBannerAttacher::AttachBackgroundImage(const std::shared_ptr<Banner>& banner,
                                                       const QFBannerVersion& version, SceneObject* group) {
  if (group == nullptr) throw ArgumentNullException("BBA: parentGroup must not be NULL");
  const std::optional<BannerLayout::Form> form = BannerLayout::FormOf(banner->type);
  if (!form) throw ArgumentNullException("BBA: backgroundImage must not be NULL");
  const char* resource = *form == BannerLayout::Form::Interstitial ? kInterstitialBackground
                         : *form == BannerLayout::Form::Floating   ? kFloatingBackground
                                                                   : kBannerBackground;
  // This compares addresses, not text, which works because resource was set from these same
  // constants. Only the plain banner background is loaded without the common skin.
  SceneObject* background = spawnBannerPart(resource, resource != kBannerBackground);
  MarkPooledObjectAsUsed(background, banner);
  SceneObject* result = background;
  SceneObject* container = nullptr;
  if (*form == BannerLayout::Form::Interstitial) {
    container = spawnBannerPart(kInterstitialContainer, true);
    putUnder(container, group);
    putUnder(background, container);
    MarkPooledObjectAsUsed(container, banner);
    // Zones become siblings of the picture inside the container, so the scale put on the picture
    // below does not shrink them as well.
    result = container;
  } else {
    putUnder(background, group);
  }
  auto sprite = ImageUtil::LoadSpriteFromFile(version.image);
  if (sprite == nullptr) throw InvalidOperationException("BBA: no picture at " + version.image);
  auto* image = background->GetComponent<platform::Image>();
  if (image != nullptr) image->SetSprite(sprite);

  // Stays empty when the parent is gone or has no canvas above it; AvailableSize takes that case
  // too.
  std::optional<platform::Vector2> canvasSize;
  if (SceneObject* parent = parentBannerGO.Get()) {
    if (auto* canvas = parent->GetComponentInParent<platform::Canvas>()) {
      if (auto* canvasRect = canvas->GetRectTransform()) canvasSize = canvasRect->Size();
    }
  }
  // magicRatio is both an input and, two lines on, an output, so the value reached for one banner
  // goes into the calculation for the next.
  const BannerLayout::Reference reference = BannerLayout::ReferenceFor(
      *form, BannerLayout::AvailableSize(canvasSize), sprite->Size(), magicRatio);
  referenceWidth = reference.width;
  referenceHeight = reference.height;
  magicRatio = reference.magicRatio;
  platform::RectTransform* backgroundRect = rectOf(background);
  if (*form == BannerLayout::Form::Interstitial) {
    // The picture keeps its pixels and is scaled; the container takes the room it draws in.
    if (backgroundRect != nullptr) backgroundRect->SetSizeDelta(sprite->Size());
    // Scales the drawing and leaves the size delta alone: a picture of 1000 by 500 keeps that size
    // delta and is drawn at 800 by 400.
    if (reference.shrunk) background->GetTransform().SetLocalScale({0.8f, 0.8f, 0.8f});
    if (auto* layout = container->GetComponent<platform::LayoutElement>()) {
      layout->SetPreferredWidth(referenceWidth);
      layout->SetPreferredHeight(referenceHeight);
    }
    // The zones are placed in the container, in percent of the room the picture takes.
    if (auto* containerRect = rectOf(container)) containerRect->SetSizeDelta({referenceWidth, referenceHeight});
  } else if (backgroundRect != nullptr) {
    backgroundRect->SetSizeDelta({referenceWidth, referenceHeight});
  }
  // Makes the whole picture a click target. The null zone means there is no clickable flag to
  // check, and the version is not passed on either.
  AttachClicks(banner, nullptr, background, HasAppInstalled(nullptr), nullptr);
  return result;
}

void BaseBannerAttacher::AttachZones(const std::shared_ptr<Banner>& banner,
                                     const std::shared_ptr<QFBannerVersion>& version, SceneObject* parent) {
  if (parent == nullptr) throw ArgumentNullException("BBA: parentObject must not be NULL");
  // Rebuilt from the members that AttachBackgroundImage filled in. Its shrunk flag is not among
  // them, hence the constant false.
  const BannerLayout::Reference reference{referenceWidth, referenceHeight, magicRatio, false};
  for (const auto& zone : version->zones) {
    SceneObject* zoneObject = spawnBannerPart(kZone, true);
    MarkPooledObjectAsUsed(zoneObject, banner);
    zoneObject->SetParent(parent, true);
    platform::RectTransform* rect = rectOf(zoneObject);
    if (rect != nullptr) {
      rect->SetSizeDelta(BannerLayout::ZoneSize(zone->bounds, reference));
      // Zone types are single shared objects compared by address. A close button is pinned to a
      // point of its parent, while other zones are moved by an offset worked out from their
      // bounds.
      if (zone->type == &QFBannerVersionZone::Type::CLOSE_BUTTON) {
        SetAnchor(zoneObject, zone->bounds.left, zone->bounds.top);
      } else {
        rect->SetAnchoredPosition(BannerLayout::ZonePosition(zone->bounds, reference));
      }
    }
    AttachZoneObjects(banner, version, zone, zoneObject);
  }
}

// Fills one zone according to its type and picks the object that takes the clicks. Ribbons and
// unlisted types return early and so get no click handler, even if the zone is marked clickable.
void BaseBannerAttacher::AttachZoneObjects(const std::shared_ptr<Banner>& banner,
                                           const std::shared_ptr<QFBannerVersion>& version,
                                           const std::shared_ptr<QFBannerVersionZone>& zone, SceneObject* zoneObject) {
  using ZoneType = QFBannerVersionZone::Type;
  // Asked once per zone, so the text shown and the click handler agree on whether the app is
  // installed.
  const bool installed = HasAppInstalled(zone.get());
  SceneObject* target = nullptr;
  if (zone->type == &ZoneType::RIBBON) {
    auto prefab = ResourceLoader::LoadPrefab(std::string(kRibbonFeature), std::string(kRibbon));
    SceneObject* ribbon = prefab ? prefab->Instantiate(zoneObject) : nullptr;
    if (ribbon == nullptr) throw InvalidOperationException("BBA: no ribbon template");
    GameObjectHelper::ResetLocalPositionScaleRotation(ribbon, false);
    if (auto* view = ribbon->GetComponent<RibbonViewModel>()) {
      view->Init(zone->text, RibbonViewModel::Backgrounds::CrossPromo);
      view->FitWidthToTitle(RibbonViewModel::Backgrounds::CrossPromo);
    }
    return;
  }
  if (zone->type == &ZoneType::BUTTON) {
    SceneObject* button = spawnBannerPart(kButton, false);
    MarkPooledObjectAsUsed(button, banner);
    putUnder(button, zoneObject);
    SetStretched(button);
    AttachZoneText(*zone, button, installed, banner);
    target = button;
  } else if (zone->type == &ZoneType::CLOSE_BUTTON) {
    SceneObject* close = spawnBannerPart(kCloseButton, false);
    MarkPooledObjectAsUsed(close, banner);
    // Hung under the slot and not under its zone object, so its anchor point is measured on the
    // whole slot area instead of the picture.
    putUnder(close, slotGO.Get());
    SetAnchor(close, zone->bounds.left, zone->bounds.top);
    target = close;
  } else if (zone->type == &ZoneType::NORMAL || zone->type == &ZoneType::NEW_PACKAGE) {
    // The picture is used only if it was downloaded and has a path. Otherwise the text goes
    // straight onto the zone object, which then becomes the click target itself.
    if (zone->downloaded_normal && !zone->image_normal.empty()) {
      SceneObject* button = spawnBannerPart(kButton, false);
      MarkPooledObjectAsUsed(button, banner);
      putUnder(button, zoneObject);
      auto* image = button->GetComponent<platform::Image>();
      auto* clickable = button->GetComponent<platform::Button>();
      if (image != nullptr) {
        image->SetSprite(ImageUtil::LoadSpriteFromFile(zone->image_normal));
        image->SetNativeSize();
        // Sprites here carry no border, so they draw plainly.
        image->SetType(platform::Image::Type::Simple);
      }
      // Comes after SetNativeSize, which would otherwise put the picture's own size in place of
      // the stretch to the zone.
      SetStretched(button);
      if (clickable != nullptr) {
        clickable->SetTargetGraphic(image);
        platform::Selectable::SpriteState state;
        if (zone->downloaded_pressed && !zone->image_pressed.empty()) {
          state.pressedSprite = ImageUtil::LoadSpriteFromFile(zone->image_pressed);
        }
        // Set even without a pressed picture, so that a recycled button does not keep the pressed
        // sprite of an earlier banner.
        clickable->SetSpriteState(state);
      }
      // Has to follow SetStretched, whose reset would undo the scale. With a magicRatio of 0.5, a
      // button stretched over a 200 by 100 zone is drawn at 100 by 50, and the text hung under it
      // shrinks along with it.
      button->GetTransform().SetLocalScale({magicRatio, magicRatio, magicRatio});
      AttachZoneText(*zone, button, installed, banner);
      target = button;
    } else {
      AttachZoneText(*zone, zoneObject, installed, banner);
      target = zoneObject;
    }
  } else {
    return;
  }
  AttachClicks(banner, version, target, installed, zone);
}

void BaseBannerAttacher::AttachZoneText(const QFBannerVersionZone& zone, SceneObject* target, bool installed,
                                        const std::shared_ptr<Banner>& banner) {
  const std::string& text = BannerLayout::GetTextToUse(zone, installed);
  if (text.empty()) return;
  platform::Color templateColor = platform::Color::White();
  // The default colour is read from the template's prototype and not from the spawned label,
  // because a recycled label may still have the colour of its last banner. White remains when the
  // prototype has no text component.
  if (auto prefab = ResourceLoader::LoadPrefab(std::string(kFeatureSlug), std::string(kText))) {
    if (SceneObject* prototype = prefab->Prototype()) {
      if (auto* prototypeText = prototype->GetComponent<platform::Text>()) templateColor = prototypeText->GetColor();
    }
  }
  SceneObject* textObject = spawnBannerPart(kText, false);
  MarkPooledObjectAsUsed(textObject, banner);
  putUnder(textObject, target);
  SetStretched(textObject);
  auto* label = textObject->GetComponent<platform::Text>();
  if (label == nullptr) return;
  label->SetText(text);
  label->SetColor(htmlColorOr(zone.color, templateColor));
  // Font sizes depend on referenceHeight, so they follow the picture last placed by
  // AttachBackgroundImage.
  const BannerLayout::FontSizes sizes = BannerLayout::FontSizesFor(zone.fontSize, referenceHeight);
  label->SetFontSize(sizes.size);
  label->SetBestFit(true);
  label->SetBestFitSizes(sizes.bestFitMin, sizes.bestFitMax);
}

void BaseBannerAttacher::AttachClicks(const std::shared_ptr<Banner>& banner,
                                      const std::shared_ptr<QFBannerVersion>& version, SceneObject* target,
                                      bool installed, const std::shared_ptr<QFBannerVersionZone>& zone) {
  // A null zone stands for a whole picture or the placement's own button, and those always get a
  // handler.
  if (zone != nullptr && !zone->clickable) return;
  XPromoClickHandler* handler = nullptr;
  // The banner type is tested before the zone type, so in a mobile sale a close button gets the
  // SaleClickHandler too.
  if (banner->type == &QFxPromo::Type::MOBILE_SALE) {
    handler = XPromoClickHandler::Take<SaleClickHandler>(target);
  } else if (zone != nullptr && zone->type == &QFBannerVersionZone::Type::CLOSE_BUTTON) {
    handler = XPromoClickHandler::Take<XPromoCloseButtonClickHandler>(target);
  } else {
    handler = XPromoClickHandler::Take<XPromoClickHandler>(target);
  }
  // These fields are written even when they are null, since the target may be a recycled part
  // whose handler served another banner.
  handler->banner = banner;
  handler->version = version;
  handler->zone = zone;
  handler->callbacks = callbacks;
  handler->placementZone = placementZone;
  handler->hasAppInstalled = installed;
  // Only the address is kept, so the string has to live as long as the handler uses it.
  handler->zoneTextPressed = &BannerLayout::ZoneTextPressedFor(zone.get(), installed);
}

// The answer rests on the first banner: a mobile sale counts as not installed without asking the
// device. Otherwise the zone's bundle is checked, or the first banner's when there is no zone.
bool BaseBannerAttacher::HasAppInstalled(const QFBannerVersionZone* zone) const {
  if (banners.empty()) return false;
  const Banner& first = *banners.front();
  if (first.type == &QFxPromo::Type::MOBILE_SALE) return false;
  return BannerNativeHelper::CheckApplicationOnDevice(zone != nullptr ? zone->bundle_id : first.bundle_id);
}

namespace {
// Runs from CustomAttaches, so a layout that threw earlier reports no views. The last argument is
// null because a view concerns the banner as a whole, not a zone.
void reportBannerViews(const BaseBannerAttacher& view) {
  if (view.callbacks == nullptr || !view.callbacks->onView) return;
  for (std::size_t i = 0; i < view.banners.size() && i < view.versions.size(); ++i) {
    view.callbacks->onView(view.banners[i].get(), view.versions[i].get(), nullptr);
  }
}
}  // namespace

void TypeBannerView::CustomAttaches() { reportBannerViews(*this); }

void TypeFloatingBannerView::CustomAttaches() { reportBannerViews(*this); }

void TypeInterstitialView::CustomAttaches() {
  SceneObject* slot = slotGO.Get();
  if (slot == nullptr) return;
  // Climbs from the slot's parent and hands everything to the nearest host, then stops. If no
  // ancestor is a host, nothing is handed over.
  for (SceneObject* above = slot->Parent(); above != nullptr; above = above->Parent()) {
    if (auto* modal = above->GetComponent<IXPromoInterstitialHost>()) return modal->ReceiveBanners(banners, versions, callbacks);
  }
}

// Unlike the base Setup it picks no versions, as there is no artwork to choose; the callbacks and
// click handler receive a null version.
void TypeDirectButtonView::Setup(SceneObject* parent, SceneObject* slot, const std::string& name,
                                 std::vector<std::shared_ptr<Banner>> entries, const QFxPromo::PlacementZone* zone,
                                 std::shared_ptr<QFxPromoCallback> callbackSet) {
  parentBannerGO = parent;
  slotGO = slot;
  banners = std::move(entries);
  placementZone = zone;
  callbacks = std::move(callbackSet);
  slotName = name;
  try {
    AttachView();
  } catch (const std::exception& error) {
    Logger::Exception(error);
  }
}

void TypeDirectButtonView::AttachView() {
  // Without banners the slot object is not even attached, which differs from the base class.
  if (banners.empty()) return;
  SceneObject* slot = slotGO.Get();
  if (slot == nullptr) throw ArgumentNullException("BBA: go parent must not be NULL");
  EventBus::Instance().Publish(SlotChannel::AttachGameObject(slot->GetComponent<Insertable>(), slotName));
  attached = true;
  // The view is reported before the button is looked up, so it counts even when the placement has
  // no button to click.
  if (callbacks != nullptr && callbacks->onView) callbacks->onView(banners.front().get(), nullptr, nullptr);
  SceneObject* parent = parentBannerGO.Get();
  // The search starts at the placement's parent object, not at the slot. CustomAttaches is not
  // called on this path, and only the first banner gets a click target.
  auto* button = parent ? parent->GetComponentInChildren<platform::Button>() : nullptr;
  if (button != nullptr) AttachClicks(banners.front(), nullptr, button->GetSceneObject(), HasAppInstalled(nullptr), nullptr);
}

}  // namespace Quenfold
