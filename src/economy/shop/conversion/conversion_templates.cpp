/*
 * Builds the widget trees of the slider and button views of the diamonds-to-magic conversion and
 * registers them as templates. While statics are initialised, both Register functions hand their
 * builder to the in-build bundle. Each builder adds the view component to a root, creates the
 * children and then assigns them to the view's public handles, which the view relies on from its
 * Start onwards. The two trees share the Description row and differ in the slider track.
 */
#include <string>
#include <vector>

#include "economy/shop/conversion/diamonds_to_magic_views.h"
#include "economy/currency_texts.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/core/insertable.h"
#include "navigation/screens/screen_art.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "ui/widgets/shape_sprites.h"

namespace Quenfold::Diamonds {

namespace {
constexpr LocalizationKey kConvert = "SHOP_CONVERT";
constexpr LocalizationKey kConvertAll = "SHOP_CONVERT_ALL";

// A button's caption in the player's language.
void LocalizeCaption(platform::Button* button, LocalizationKey key, const char* english) {
  // Looks the caption up by the child name "Label"; a button without such a child keeps the text
  // it was made with.
  if (platform::SceneObject* label = button->GetSceneObject()->Find("Label")) {
    CurrencyTexts::SetLocalizedText(label->GetComponent<platform::Text>(), key, english);
  }
}

using platform::SceneObject;

// Alpha 0, for boxes that exist to place or group their children.
constexpr platform::Color kClear{0.0f, 0.0f, 0.0f, 0.0f};
constexpr platform::Color kDiamondBlue = platform::Color::FromBytes(72, 158, 232);
constexpr platform::Color kTrackGrey = platform::Color::FromBytes(200, 190, 170);

// A square box with a disc sprite of the same size, so the icon is round and its colour comes from
// the box.
SceneObject* Icon(const std::string& name, SceneObject* parent, platform::Color color, platform::Vector2 at, float size) {
  SceneObject* icon = ScreenArt::Box(name, parent, {size, size}, color, at);
  icon->GetComponent<platform::Image>()->SetSprite(ShapeSprites::Disc("currency_icon_disc", static_cast<int>(size), 3.0f));
  return icon;
}

// Returns the text and not its box, because the text is what a view rewrites; "0" stands until the
// first refresh.
platform::Text* Number(const std::string& name, SceneObject* parent, platform::Vector2 at, float width) {
  SceneObject* box = ScreenArt::Box(name, parent, {width, 80.0f}, kClear, at);
  return ScreenArt::Label("Text", box, "0", 56, ScreenArt::kInk, true);
}

// "<diamond> 20 = <magic> 2": what the slider's value costs and gives.
SceneObject* Description(SceneObject* parent, platform::Vector2 at, platform::Text** diamonds, platform::Text** magic) {
  // Offsets count from the row's middle, so 520 wide means -260 to 260. The diamond icon covers
  // -240 to -180, its number -175 to -35, the arrow -30 to 30, the magic icon 40 to 100 and its
  // number 100 to 240. Widening one part means moving its neighbours.
  SceneObject* row = ScreenArt::Box("Description", parent, {520.0f, 96.0f}, kClear, at);
  row->GetComponent<platform::Image>()->SetSprite(ShapeSprites::RoundedBox("conversion_description", 520, 96, 48.0f));
  // The box was made with the clear colour, so it needs an opaque one for the rounded sprite to
  // show.
  row->GetComponent<platform::Image>()->SetColor(platform::Color::FromBytes(255, 250, 236));
  Icon("DiamondIcon", row, kDiamondBlue, {-210.0f, 0.0f}, 60.0f);
  *diamonds = Number("Diamonds", row, {-105.0f, 0.0f}, 140.0f);
  ScreenArt::Label("Arrow", ScreenArt::Box("ArrowBox", row, {60.0f, 80.0f}, kClear, {0.0f, 0.0f}), ">", 52, ScreenArt::kInk, true);
  Icon("MagicIcon", row, ScreenArt::kGold, {70.0f, 0.0f}, 60.0f);
  *magic = Number("Magic", row, {170.0f, 0.0f}, 140.0f);
  return row;
}

SceneObject* BuildSlider(SceneObject* parent) {
  SceneObject* root = platform::Stretched(DiamondsToMagicConversionSliderVM::kResourceSlug, parent);
  root->AddComponent<Insertable>(std::vector<std::string>{"slot_convert_slider"});
  auto* view = root->AddComponent<DiamondsToMagicConversionSliderVM>();

  // Two levels on purpose: the view switches this container on and off, and shifts the description
  // inside it sideways to keep it within the canvas.
  SceneObject* container = ScreenArt::Box("DescriptionContainer", root, {700.0f, 110.0f}, kClear, {0.0f, 125.0f});
  platform::Text* diamonds = nullptr;
  platform::Text* magic = nullptr;
  SceneObject* description = Description(container, {}, &diamonds, &magic);

  SceneObject* track = ScreenArt::Box("SliderTrack", root, {600.0f, 34.0f}, kTrackGrey, {0.0f, 20.0f});
  auto* background = track->GetComponent<platform::Image>();
  // The last number is half the height, 34 / 2 = 17, which makes the ends full half circles; the
  // fill and the disabled sprites use the same shape.
  background->SetSprite(ShapeSprites::RoundedBox("conversion_track", 600, 34, 17.0f));
  SceneObject* area = platform::Stretched("FillArea", track);
  SceneObject* fill = platform::Stretched("Fill", area);
  auto* fillImage = fill->AddComponent<platform::Image>();
  fillImage->SetColor(ScreenArt::kGold);
  fillImage->SetSprite(ShapeSprites::RoundedBox("conversion_fill", 600, 34, 17.0f));
  SceneObject* handleArea = platform::Stretched("HandleArea", track);
  SceneObject* handle = ScreenArt::Box("Handle", handleArea, {76.0f, 76.0f}, platform::Color::White());
  handle->GetComponent<platform::Image>()->SetSprite(ShapeSprites::Disc("conversion_handle", 76, 4.0f));
  Icon("HandleGem", handle, kDiamondBlue, {0.0f, 2.0f}, 40.0f);
  // Added once the fill and handle exist, since it takes the rects of both.
  auto* slider = track->AddComponent<platform::Slider>();
  // One step is one magic, so the slider rests on whole amounts.
  slider->SetWholeNumbers(true);
  slider->SetFillRect(platform::RectTransform::Of(fill));
  slider->SetHandleRect(platform::RectTransform::Of(handle));

  platform::Button* convert = ScreenArt::MakeButton("Convert", root, {420.0f, 110.0f}, ScreenArt::kGo, "Convert", {0.0f, -110.0f});
  LocalizeCaption(convert, kConvert, "Convert");

  view->slider = slider;
  view->convertButton = convert;
  // The enabled sprites are not assigned here: the view's Start copies them from these two images,
  // which must therefore already carry their enabled look.
  view->fillBarImage = fillImage;
  view->fillBarBackgroundImage = background;
  // Same size and corners as the enabled sprites, so a switch changes the colour and not the
  // shape.
  view->disabledBarSprite = ShapeSprites::RoundedBox("conversion_fill_off", 600, 34, 17.0f, platform::Color::FromBytes(150, 150, 150));
  view->disabledBarBackgroundSprite =
      ShapeSprites::RoundedBox("conversion_track_off", 600, 34, 17.0f, platform::Color::FromBytes(220, 220, 220));
  view->conversionDescriptionContainer = container;
  view->conversionDescriptionMovableContainer = platform::RectTransform::Of(description);
  view->diamondsQuantityText = diamonds;
  view->magicQuantityText = magic;
  // The convert button is the container, so triggers and particles are looked up beneath it and
  // not in the whole view.
  view->animationContainer = convert->GetSceneObject();
  view->startAnimationTriggerName = "StartAnimation";
  view->stopAnimationTriggerName = "StopAnimation";
  return root;
}

// The variant without a slider: it offers the largest conversion at once, so it needs the two
// numbers and a button.
SceneObject* BuildButton(SceneObject* parent) {
  SceneObject* root = platform::Stretched(DiamondsToMagicConversionButtonVM::kResourceSlug, parent);
  root->AddComponent<Insertable>(std::vector<std::string>{"slot_convert_button"});
  auto* view = root->AddComponent<DiamondsToMagicConversionButtonVM>();
  platform::Text* diamonds = nullptr;
  platform::Text* magic = nullptr;
  SceneObject* description = Description(root, {0.0f, 60.0f}, &diamonds, &magic);
  platform::Button* convert = ScreenArt::MakeButton("Convert", root, {420.0f, 110.0f}, ScreenArt::kGo, "Convert all", {0.0f, -70.0f});
  LocalizeCaption(convert, kConvertAll, "Convert all");
  view->convertButton = convert;
  view->diamondsValue = diamonds;
  view->magicValue = magic;
  // The view publishes this object's world position when the button is pressed.
  view->animationTrasform = description;
  return root;
}

}  // namespace

namespace {
// The value is never read; its initialiser exists for the two registrations. They run during
// static initialisation, so InBuild() has to work that early.
[[maybe_unused]] const bool conversionTemplatesRegistered = [] {
  DiamondsToMagicConversionSliderVM::Register(*RuntimeFeatureBundle::InBuild());
  DiamondsToMagicConversionButtonVM::Register(*RuntimeFeatureBundle::InBuild());
  return true;
}();
}  // namespace

// The resource slug is both the template's key here and the name of the root object in the
// builder, so the two stay in step.
void DiamondsToMagicConversionSliderVM::Register(RuntimeFeatureBundle& bundle) {
  bundle.AddTemplate(kFeatureSlug, "default", kResourceSlug, BuildSlider);
}

void DiamondsToMagicConversionButtonVM::Register(RuntimeFeatureBundle& bundle) {
  bundle.AddTemplate(kFeatureSlug, "default", kResourceSlug, BuildButton);
}

}  // namespace Quenfold::Diamonds
