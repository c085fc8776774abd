/*
 * Builds the shop screens in code, from painted pictures up to whole modals, and registers the
 * builders as named templates in a feature bundle. Registration happens once during static
 * initialisation; the factories run later, when a template is instantiated under a parent. The
 * parts find each other by name: a shop frame and the magic cell carry slots, while lists, the
 * help bubble and the coin pictures are insertables for those same slot names. Cells are built
 * with empty texts and hidden extras, and their parts are handed to a view model component that
 * holds them. Once a shop is up, ShopPanelFit keeps its height in step with the cells in its list.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/base/qf_behaviour.h"
#include "economy/currency.h"
#include "economy/currency_texts.h"
#include "economy/daily/daily_free_view_model.h"
#include "economy/shop/default_shop.h"
#include "economy/shop/shop_model.h"
#include "economy/shop_channel.h"
#include "economy/views/currency_balance_vms.h"
#include "economy/views/shop_cells.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/core/insertable.h"
#include "navigation/screens/screen_art.h"
#include "platform/animation/tween_animation.h"
#include "platform/render/pixel_buffer.h"
#include "platform/render/raster.h"
#include "platform/render/texture.h"
#include "platform/render/texture_asset.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/templates.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/screens/info_bubble_click_handler.h"
#include "ui/widgets/shape_sprites.h"

namespace Quenfold {

using platform::Color;
using platform::SceneObject;

namespace {

constexpr const char* kFeature = "ShopModals";
constexpr LocalizationKey kMagicShopTitle = "SHOP_MAGIC_TITLE";
constexpr LocalizationKey kZeroShopTitle = "SHOP_OUT_OF_MAGIC_TITLE";
constexpr LocalizationKey kDiamondShopTitle = "SHOP_DIAMONDS_TITLE";
constexpr LocalizationKey kMagicSubtitle = "SHOP_MAGIC_SUBTITLE";
constexpr LocalizationKey kDiamondsSubtitle = "SHOP_DIAMONDS_SUBTITLE";
constexpr LocalizationKey kFreeTag = "SHOP_FREE_TAG";
constexpr LocalizationKey kClaimCaption = "SHOP_CLAIM";
constexpr LocalizationKey kWatchCaption = "SHOP_WATCH";
constexpr LocalizationKey kMagicLabel = "MAGIC_TEXT";
constexpr LocalizationKey kDiamondsLabel = "DIAMONDS_TEXT";
constexpr LocalizationKey kSaleMagicLabel = "SHOP_MAGIC_ON_SALE";
constexpr LocalizationKey kSavedDiamondsLabel = "SHOP_SAVED_DIAMONDS";
constexpr LocalizationKey kMagicHelp = "NEW_GAME_MAGIC_TEXT";
constexpr LocalizationKey kDiamondsHelp = "SHOP_TURN_DIAMONDS_INTO_MAGIC";
constexpr const char* kSkin = "default";
constexpr float kPanelHeight = 1080.0f;
constexpr float kCellWidth = 800.0f;
constexpr float kCellHeight = 150.0f;
constexpr float kCellGap = 12.0f;
// The number of pictures per list, for positions 0 to 5. BuildList refers to the coin animations
// by name and Register creates them, both counting up to this value, so a list cannot name an
// animation that was not registered.
constexpr int kPictures = 6;
// The rows a list shows at once: the first place and the paid packages after it.
constexpr int kRows = 5;
// Fully transparent, for boxes that only position or group their children.
constexpr Color kClear{0.0f, 0.0f, 0.0f, 0.0f};
constexpr Color kCellFill = Color::FromBytes(250, 236, 204);
constexpr Color kFreeFill = Color::FromBytes(214, 240, 206);
constexpr Color kPiggyFill = Color::FromBytes(250, 214, 222);
constexpr Color kSaleRed = Color::FromBytes(200, 52, 48);
constexpr Color kGrey = Color::FromBytes(140, 128, 118);
constexpr Color kDiamond = Color::FromBytes(86, 178, 232);
constexpr Color kPink = Color::FromBytes(236, 128, 160);
constexpr Color kSaleSmallGlow = Color::FromBytes(255, 222, 160);
constexpr Color kSaleMediumGlow = Color::FromBytes(255, 196, 150);

// The label follows the player's language; the English text shows until one is loaded.
void Localized(platform::Text* text, LocalizationKey key, const char* english) {
  CurrencyTexts::SetLocalizedText(text, key, english);
}

SceneObject* Rounded(const std::string& name, SceneObject* parent, platform::Vector2 size, Color color,
                     platform::Vector2 offset = {}) {
  SceneObject* box = ScreenArt::Box(name, parent, size, color, offset);
  // The sprite name carries the size, cut to whole pixels, so an 800 by 150 cell uses
  // "shop_round_800x150". The colour stays out of the name because it belongs to the box and not
  // to the sprite; the corner radius is 18 for each size, so a second radius would need its own
  // name.
  box->GetComponent<platform::Image>()->SetSprite(
      ShapeSprites::RoundedBox("shop_round_" + std::to_string(static_cast<int>(size.x)) + "x" +
                                   std::to_string(static_cast<int>(size.y)),
                               static_cast<int>(size.x), static_cast<int>(size.y), 18.0f));
  return box;
}

SceneObject* Coin(const std::string& name, SceneObject* parent, float size, Color color, platform::Vector2 offset = {}) {
  SceneObject* coin = ScreenArt::Box(name, parent, {size, size}, color, offset);
  // One 64 pixel disc serves all coin sizes, from the 44 unit flying icon to the 110 unit gift;
  // the box sets the size and the colour.
  coin->GetComponent<platform::Image>()->SetSprite(ShapeSprites::Disc("shop_disc", 64, 3.0f));
  return coin;
}

platform::Text* TextAt(const std::string& name, SceneObject* parent, platform::Vector2 size, platform::Vector2 offset,
                       const std::string& text, int fontSize, Color color, bool bold = false) {
  // The text sits in a transparent holder that carries the size and offset. The label is what
  // comes back, so a caller that wants to move the text afterwards has to move the label's parent,
  // as BuildShop does with the subtitle.
  SceneObject* holder = ScreenArt::Box(name + "Box", parent, size, kClear, offset);
  platform::Text* label = ScreenArt::Label(name, holder, text, fontSize, color, bold);
  return label;
}

// A tag whose picture the cell puts in by the package's tag.
SceneObject* TagObject(const std::string& name, SceneObject* parent, platform::Vector2 size, platform::Vector2 offset) {
  SceneObject* tag = platform::CreateUiObject(name, parent);
  auto* rect = platform::RectTransform::Of(tag);
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(offset);
  // The tag lies partly over its cell and must not catch taps meant for what is below it.
  tag->AddComponent<platform::RawImage>()->SetRaycastTarget(false);
  return tag;
}

// A tag picture: a ribbon of the fill with a darker rim and a light band along its top.
std::shared_ptr<const platform::Texture> PaintTag(int width, int height, Color fill, Color rim, bool notched) {
  // The painter captures its values by copy, so it does not depend on this function's arguments
  // still being alive when it runs.
  return platform::Texture::CreatePainted(width, height, [=](platform::PixelBuffer& pixels) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float notch = notched ? h * 0.35f : 0.0f;
    // Builds the same shape drawn in from the edge by inset. With notches both short ends are cut
    // inwards to a point at half height: a 46 high tag has notches 16.1 deep. Without them the
    // ends are half circles, and taking the inset off the radius as well (25, then 22 for a height
    // of 50) keeps the two outlines parallel.
    const auto ribbon = [&](float inset) {
      platform::Outline outline;
      if (notched) {
        outline.AddPolygon({{inset, inset}, {w - inset, inset}, {w - notch - inset * 0.5f, h / 2.0f}, {w - inset, h - inset},
                            {inset, h - inset}, {notch + inset * 0.5f, h / 2.0f}});
      } else {
        outline.AddRoundedRect({inset, inset, w - 2.0f * inset, h - 2.0f * inset}, h / 2.0f - inset);
      }
      return outline;
    };
    // The order makes the rim: the full shape in the rim colour first, then the shape 3 pixels
    // smaller over it. The other way round the fill would be covered.
    platform::FillOutline(pixels, ribbon(0.0f), rim);
    platform::FillOutline(pixels, ribbon(3.0f), fill);
    platform::Outline band;
    // The band starts 8 pixels inside the notch at both ends, so it does not spill over the cut
    // corners. On a 260 by 46 notched tag it begins at x 24.1 and is 211.8 wide.
    band.AddRoundedRect({notch + 8.0f, 6.0f, w - 2.0f * notch - 16.0f, h * 0.22f}, h * 0.11f);
    platform::FillOutline(pixels, band, Color{1.0f, 1.0f, 1.0f, 0.28f});
  });
}

// One cut gem: a crown over a pointed pavilion, with a lighter table and a darker side.
void PaintGem(platform::PixelBuffer& pixels, platform::Vector2 centre, float size, Color body) {
  // y grows downwards here. A gem of size 104 centred at y 70 has its top at 26.32, its widest
  // line at 57.52 and its tip at 122. It reaches further below the centre than above it, so its
  // middle lies 4 percent of the size under the centre; GemPile takes that off again.
  const float w = size, top = centre.y - size * 0.42f, girdle = centre.y - size * 0.12f, tip = centre.y + size * 0.5f;
  // Only the upper end needs a limit, since the factors are positive. The pile's blue of 226/255
  // times 1.25 would give about 1.11 and is held at 1.
  const auto shade = [body](float by) {
    return Color{body.r * by > 1.0f ? 1.0f : body.r * by, body.g * by > 1.0f ? 1.0f : body.g * by,
                 body.b * by > 1.0f ? 1.0f : body.b * by, 1.0f};
  };
  platform::Outline outline;
  outline.AddPolygon({{centre.x - w * 0.3f, top}, {centre.x + w * 0.3f, top}, {centre.x + w * 0.5f, girdle},
                      {centre.x, tip}, {centre.x - w * 0.5f, girdle}});
  // The whole silhouette goes down first in the darkest shade. The facets drawn over it stop short
  // of the edge and of each other, so this shade stays visible as the outline and as the 2 pixel
  // seam down the middle.
  platform::FillOutline(pixels, outline, shade(0.55f));
  platform::Outline crown;
  crown.AddPolygon({{centre.x - w * 0.27f, top + 2.0f}, {centre.x + w * 0.27f, top + 2.0f},
                    {centre.x + w * 0.45f, girdle - 1.0f}, {centre.x - w * 0.45f, girdle - 1.0f}});
  platform::FillOutline(pixels, crown, shade(1.25f));
  platform::Outline left;
  left.AddPolygon({{centre.x - w * 0.45f, girdle + 1.0f}, {centre.x - 1.0f, girdle + 1.0f}, {centre.x - 1.0f, tip - 4.0f}});
  platform::FillOutline(pixels, left, body);
  platform::Outline right;
  right.AddPolygon({{centre.x + 1.0f, girdle + 1.0f}, {centre.x + w * 0.45f, girdle + 1.0f}, {centre.x + 1.0f, tip - 4.0f}});
  platform::FillOutline(pixels, right, shade(0.8f));
  platform::Outline shine;
  shine.AddPolygon({{centre.x - w * 0.16f, top + 4.0f}, {centre.x - w * 0.04f, top + 4.0f}, {centre.x - w * 0.2f, girdle - 3.0f},
                    {centre.x - w * 0.32f, girdle - 3.0f}});
  platform::FillOutline(pixels, shine, Color{1.0f, 1.0f, 1.0f, 0.55f});
}

// The diamond packs' pictures: a pile that grows with the package's place in the list.
platform::SpriteRef GemPile(int index) {
  const std::string name = "shop_gem_pile_" + std::to_string(index);
  // Each pile is painted once and then found by name, so lists opened later share the sprite.
  // Whatever changes the picture has to be part of the name; now that is the index alone.
  if (platform::SpriteRef known = platform::SpriteRegistry::Find(name)) return known;
  constexpr int kWidth = 170, kHeight = 140;
  const int gems = index + 1;
  platform::SpriteRef sprite = platform::Sprite::FromTexture(
      name, platform::Texture::CreatePainted(kWidth, kHeight, [gems](platform::PixelBuffer& pixels) {
        // A pyramid: up to three gems on the bottom row, two above, one on top; back rows first,
        // so the front gems lie over them.
        const int bottom = gems >= 4 ? 3 : gems;
        // Index 0 to 5 gives 1 to 6 gems. From bottom to top the rows are 1, 2 and 3 for the first
        // three piles, then 3+1, 3+2 and 3+2+1. A larger index would still draw six gems, because
        // the rows stop growing there.
        const int middle = gems >= 4 ? (gems >= 6 ? 2 : gems - 3) : 0;
        const int top = gems >= 6 ? 1 : 0;
        // The gems shrink as their number grows, so that the wider and taller piles still fit the
        // 170 by 140 picture.
        const float size = gems == 1 ? 104.0f : gems == 2 ? 78.0f : gems == 3 ? 66.0f : gems <= 5 ? 60.0f : 54.0f;
        const Color body = Color::FromBytes(70, 160, 226);
        const auto row = [&](int count, float y) {
          for (int i = 0; i < count; ++i) {
            // Spreads the row evenly about the picture's centre. Three gems of size 54 stand at
            // -43.2, 0 and +43.2 from it; the step of 0.8 of the size makes neighbours overlap a
            // little.
            const float x = kWidth / 2.0f + (i - (count - 1) / 2.0f) * size * 0.8f;
            PaintGem(pixels, {x, y}, size, body);
          }
        };
        // The pile stands centred in the picture, whatever its rows.
        const int rows = 1 + (middle > 0 ? 1 : 0) + (top > 0 ? 1 : 0);
        // Rows are 0.58 of a gem apart, so half a step per extra row moves the base down from the
        // centre, and the last term undoes the gem's own lean downwards. For six gems of size 54
        // the base is 70 + 31.32 - 2.16 = 99.16, with the rows above at 67.84 and 36.52.
        const float base = kHeight / 2.0f + (rows - 1) * 0.29f * size - 0.04f * size;
        row(top, base - 2.0f * size * 0.58f);
        row(middle, base - size * 0.58f);
        row(bottom, base);
      }));
  // Registering under the name is what lets the lookup at the top succeed next time; without it
  // each list would paint its piles again.
  platform::SpriteRegistry::Register(sprite);
  return sprite;
}

// A cell row of the list's layout, with the parts every package cell shares: the buy button with
// its loading state, the separator and the two tags.
template <class VM>
VM* CellBase(SceneObject* parent, const char* name, Color fill) {
  SceneObject* row = Rounded(name, parent, {kCellWidth, kCellHeight}, fill);
  auto* layout = row->AddComponent<platform::LayoutElement>();
  // The list does not stretch its children, so these preferred sizes decide how large the row is
  // laid out.
  layout->SetPreferredWidth(kCellWidth);
  layout->SetPreferredHeight(kCellHeight);
  auto* vm = row->AddComponent<VM>();
  platform::Button* buy = ScreenArt::MakeButton("Button", row, {250.0f, 100.0f}, ScreenArt::kGo, "", {262.0f, 0.0f});
  // The price and the loading dots get separate boxes of the same size on top of each other in the
  // button, so that either can be shown without the other. The button's own caption is left empty
  // for that reason.
  SceneObject* buyText = ScreenArt::Box("BuyText", buy->GetSceneObject(), {250.0f, 100.0f}, kClear);
  vm->priceText = ScreenArt::Label("Price", buyText, "", 42, Color{1, 1, 1, 1}, true);
  vm->buttonBuyText = buyText;
  SceneObject* loading = ScreenArt::Box("Loading", buy->GetSceneObject(), {250.0f, 100.0f}, kClear);
  ScreenArt::Label("Dots", loading, "...", 42, Color{1, 1, 1, 1}, true);
  vm->buttonLoading = loading;
  vm->buyButton = buy;
  // Placed half a gap below the cell's lower edge, at -75 - 6 = -81, which is the middle of the 12
  // unit space to the next row. It is a child of the cell, so it comes and goes with it.
  vm->packSeperator = ScreenArt::Box("PackSeparator", row, {kCellWidth - 60.0f, 3.0f}, Color::FromBytes(220, 196, 150),
                                     {0.0f, -kCellHeight / 2.0f - kCellGap / 2.0f});
  SceneObject* best = TagObject("TagBestValue", row, {260.0f, 46.0f}, {-262.0f, kCellHeight / 2.0f - 2.0f});
  vm->tagRawImage = best->GetComponent<platform::RawImage>();
  vm->tagText = ScreenArt::Label("TagText", best, "", 22, Color{1, 1, 1, 1}, true);
  vm->tagBestValue = best;
  // Both tags start hidden and without a picture, so a package that has no tag shows an ordinary
  // cell.
  best->SetActive(false);
  SceneObject* sale = TagObject("TagSale", row, {140.0f, 50.0f}, {110.0f, kCellHeight / 2.0f - 2.0f});
  vm->saleRawImage = sale->GetComponent<platform::RawImage>();
  vm->tagSaleText = ScreenArt::Label("TagSaleText", sale, "", 28, Color{1, 1, 1, 1}, true);
  vm->tagSale = sale;
  sale->SetActive(false);
  // The sale layouts' backgrounds behind everything else of the cell.
  for (auto [background, name, colour] : {std::tuple{&vm->saleBackgroundSmall, "SaleBackgroundSmall", kSaleSmallGlow},
                                          std::tuple{&vm->saleBackgroundMedium, "SaleBackgroundMedium", kSaleMediumGlow}}) {
    // The loop carries the address of the view model's field, so the object built here can be
    // stored through it. Being 16 smaller than the cell each way, the glow leaves an 8 unit edge
    // of the cell's own fill around it.
    SceneObject* glow = Rounded(name, row, {kCellWidth - 16.0f, kCellHeight - 16.0f}, colour);
    glow->GetComponent<platform::Image>()->SetRaycastTarget(false);
    // Index 0 puts the glow before its siblings, so it is drawn under the button, the tags and
    // whatever the cell builders add later.
    glow->SetSiblingIndex(0);
    glow->SetActive(false);
    *background = glow;
  }
  return vm;
}

// The tags stay in front of the pictures added after them.
void TagsToFront(CurrencyPackageVM* vm) {
  // 1 << 20 is 1048576, far beyond the number of children a cell gets, so it asks for the last
  // place. The sale tag is moved second and therefore ends in front of the best-value tag. A tag
  // the view model does not have is skipped.
  for (SceneObject* tag : {vm->tagBestValue, vm->tagSale}) {
    if (tag != nullptr) tag->SetSiblingIndex(1 << 20);
  }
}

// The Orlun magic cell: animated picture, quantity, and the sale layout with the crossed-out
// quantity before the sale.
SceneObject* BuildOrlunCell(SceneObject* parent) {
  // CellBase supplies the row, button and tags; this builder adds the left picture and the two
  // text layouts. The object name is the same as the template name it is registered under.
  auto* vm = CellBase<RAVazuruzud::OrlunCurrencyPackageVM>(parent, "ShopProductPrefab", kCellFill);
  SceneObject* row = vm->GetSceneObject();
  SceneObject* slot = ScreenArt::Box(RAVazuruzud::OrlunCurrencyPackageVM::kAnimationSlot, row, {140.0f, 140.0f}, kClear,
                                     {-310.0f, 0.0f});
  // BuildAnimation marks its root as insertable for this same slot name, which is what pairs a
  // coin picture with the cell.
  slot->AddComponent<Slot>(std::vector<std::string>{RAVazuruzud::OrlunCurrencyPackageVM::kAnimationSlot});
  vm->animationSlot = slot;
  // A pack picture for lists that show pictures instead of animations.
  SceneObject* pack = ScreenArt::Box("PackImage", row, {110.0f, 110.0f}, kDiamond, {-310.0f, 0.0f});
  vm->packImage = pack->GetComponent<platform::Image>();
  // It lies at the same place as the animation slot, so it starts hidden and the two do not cover
  // each other.
  pack->SetActive(false);
  SceneObject* plain = ScreenArt::Box("Default", row, {300.0f, kCellHeight}, kClear, {-60.0f, 0.0f});
  vm->quantityText = TextAt("TextQuantity", plain, {300.0f, 80.0f}, {0.0f, 18.0f}, "", 60, ScreenArt::kInk, true);
  Localized(TextAt("MagicText", plain, {300.0f, 44.0f}, {0.0f, -40.0f}, "", 32, ScreenArt::kInk), kMagicLabel, "magic");
  vm->defaultContainer = plain;
  // The sale layout takes exactly the place of the plain one. It is switched off below, so a fresh
  // cell shows the plain layout; whoever shows one of the two has to hide the other, or the texts
  // overlap.
  SceneObject* saleLayout = ScreenArt::Box("Sale", row, {300.0f, kCellHeight}, kClear, {-60.0f, 0.0f});
  vm->quantitySale = TextAt("QuantitySale", saleLayout, {170.0f, 80.0f}, {-55.0f, 18.0f}, "", 60, kSaleRed, true);
  vm->quantityBeforeSale = TextAt("QuantityBeforeSale", saleLayout, {110.0f, 60.0f}, {90.0f, 22.0f}, "", 40, kGrey);
  // The strike has the same offset as the old quantity and is added after it, so it runs through
  // the middle of the number and over it. Moving one means moving both.
  ScreenArt::Box("Strike", saleLayout, {80.0f, 4.0f}, kGrey, {90.0f, 22.0f});
  Localized(TextAt("SaleMagicText", saleLayout, {300.0f, 44.0f}, {0.0f, -40.0f}, "", 30, kSaleRed), kSaleMagicLabel,
            "magic on sale");
  vm->saleContainer = saleLayout;
  saleLayout->SetActive(false);
  TagsToFront(vm);
  return row;
}

// A plain paid cell: its pack picture, quantity and price.
SceneObject* BuildPlainCell(SceneObject* parent) {
  auto* vm = CellBase<CurrencyPackageVM>(parent, "DiamondShopProductPrefab", kCellFill);
  SceneObject* row = vm->GetSceneObject();
  // White, because the gem piles already bring their own colours and should not be tinted.
  SceneObject* pack = ScreenArt::Box("PackImage", row, {110.0f, 110.0f}, Color::White(), {-300.0f, 0.0f});
  vm->packImage = pack->GetComponent<platform::Image>();
  vm->quantityText = TextAt("TextQuantity", row, {300.0f, 80.0f}, {-60.0f, 18.0f}, "", 60, ScreenArt::kInk, true);
  Localized(TextAt("DiamondsText", row, {300.0f, 44.0f}, {-60.0f, -40.0f}, "", 32, ScreenArt::kInk), kDiamondsLabel,
            "diamonds");
  TagsToFront(vm);
  return row;
}

// A pink pig drawn from discs: ears, body, an eye and the snout with its nostrils.
SceneObject* Pig(SceneObject* parent, platform::Vector2 at) {
  const Color dark = Color::FromBytes(196, 86, 124);
  const Color snout = Color::FromBytes(246, 168, 196);
  // The parts ignore taps, so the drawing does not get in the way of the cell. Offsets are
  // relative to the parent given, which is the holder for the body and the body or the snout for
  // the rest.
  auto disc = [](const char* name, SceneObject* under, float size, Color color, platform::Vector2 place) {
    SceneObject* part = ScreenArt::Box(name, under, {size, size}, color, place);
    part->GetComponent<platform::Image>()->SetSprite(ShapeSprites::Disc("shop_pig_disc", 64));
    part->GetComponent<platform::Image>()->SetRaycastTarget(false);
    return part;
  };
  SceneObject* holder = ScreenArt::Box("PigHolder", parent, {120.0f, 120.0f}, kClear, at);
  // The ears are added before the body, so its disc covers their lower ends. The arrow shape
  // points down, hence the half turn to make it point up.
  for (float x : {-30.0f, 30.0f}) {
    SceneObject* ear = ScreenArt::Box("Ear", holder, {34.0f, 34.0f}, dark, {x, 44.0f});
    ear->GetComponent<platform::Image>()->SetSprite(ShapeSprites::DownArrow("shop_pig_ear", 34, 34));
    ear->GetTransform().SetLocalRotationZ(180.0f);
  }
  // The body is the pack's picture, so a package's own picture replaces the drawn pig.
  SceneObject* body = disc("PackImage", holder, 110.0f, kPink, {0.0f, -4.0f});
  disc("Eye", body, 12.0f, Color::FromBytes(60, 30, 40), {-22.0f, 18.0f});
  disc("Eye", body, 12.0f, Color::FromBytes(60, 30, 40), {22.0f, 18.0f});
  SceneObject* nose = disc("Snout", body, 46.0f, snout, {0.0f, -14.0f});
  disc("Nostril", nose, 10.0f, dark, {-8.0f, 0.0f});
  disc("Nostril", nose, 10.0f, dark, {8.0f, 0.0f});
  // The body comes back and not the holder, because the cell takes its Image as the pack picture.
  return body;
}

// The piggy-bank cell: the pig, what it holds, and its price.
SceneObject* BuildPiggyBankCell(SceneObject* parent) {
  auto* vm = CellBase<PiggyBankPackageVM>(parent, "PiggyBankProductPrefab", kPiggyFill);
  SceneObject* row = vm->GetSceneObject();
  SceneObject* pig = Pig(row, {-310.0f, 0.0f});
  vm->packImage = pig->GetComponent<platform::Image>();
  vm->quantityText = TextAt("TextQuantity", row, {300.0f, 80.0f}, {-60.0f, 18.0f}, "", 60, ScreenArt::kInk, true);
  // The currency's name needs the localization, which comes after the shops; the caption says it.
  Localized(TextAt("PiggyBankText", row, {300.0f, 44.0f}, {-60.0f, -40.0f}, "", 32, ScreenArt::kInk), kSavedDiamondsLabel,
            "saved diamonds");
  TagsToFront(vm);
  return row;
}

// The free gift's cell: claimed with its button instead of bought.
SceneObject* BuildFreeCell(SceneObject* parent, const char* name, LocalizationKey captionKey, const char* caption) {
  // Built without CellBase: this view model gets no price text, loading state or tags. Size,
  // separator place and button place are repeated from there so that the gift lines up with the
  // paid rows; a change to one belongs in the other too.
  SceneObject* row = Rounded(name, parent, {kCellWidth, kCellHeight}, kFreeFill);
  auto* layout = row->AddComponent<platform::LayoutElement>();
  layout->SetPreferredWidth(kCellWidth);
  layout->SetPreferredHeight(kCellHeight);
  auto* vm = row->AddComponent<DailyFreeViewModel>();
  Coin("Gift", row, 110.0f, ScreenArt::kGold, {-310.0f, 0.0f});
  Localized(TextAt("Free", row, {120.0f, 50.0f}, {-310.0f, 0.0f}, "", 28, ScreenArt::kInk, true), kFreeTag, "FREE");
  vm->quantity = TextAt("TextQuantity", row, {300.0f, 80.0f}, {-60.0f, 18.0f}, "", 60, ScreenArt::kInk, true);
  vm->currency_name = TextAt("CurrencyName", row, {300.0f, 44.0f}, {-60.0f, -40.0f}, "", 32, ScreenArt::kInk);
  vm->buyButton = ScreenArt::MakeButton("Button", row, {250.0f, 100.0f}, ScreenArt::kGold, caption, {262.0f, 0.0f});
  // The button is made with the English caption already on it. Its label is looked up by name only
  // to bind it to the localization key; if there is no such child, the English caption simply
  // stays.
  if (SceneObject* label = vm->buyButton->GetSceneObject()->Find("Label")) {
    Localized(label->GetComponent<platform::Text>(), captionKey, caption);
  }
  vm->packSeperator = ScreenArt::Box("PackSeparator", row, {kCellWidth - 60.0f, 3.0f}, Color::FromBytes(180, 210, 170),
                                     {0.0f, -kCellHeight / 2.0f - kCellGap / 2.0f});
  return row;
}

// A pile of coins that grows with the package's position; it bobs once started.
SceneObject* BuildAnimation(SceneObject* parent, int index) {
  SceneObject* root = platform::Stretched("ShopProductAnimation" + std::to_string(index), parent);
  // The slot name has to be the one the magic cell declares, or the coins have nowhere to go.
  root->AddComponent<Insertable>(std::vector<std::string>{RAVazuruzud::OrlunCurrencyPackageVM::kAnimationSlot});
  const int coins = index + 1;
  for (int i = 0; i < coins; ++i) {
    // Three coins to a row. The integer divisions are intended: i / 3 is the row, and (coins - 1)
    // / 3 * 15 lowers the pile by half its height to centre it. Odd coins sit 8 higher for a loose
    // look. With six coins, coin 4 lands at (0, 15) and coin 5 at (34, 23).
    const float x = (i % 3 - 1) * 34.0f;
    const float y = (i / 3) * 30.0f - (coins - 1) / 3 * 15.0f + (i % 2) * 8.0f;
    Coin("Coin" + std::to_string(i), root, 64.0f, ScreenArt::kGold, {x, y});
  }
  return root;
}

SceneObject* BuildList(SceneObject* parent, const char* name, bool orlun) {
  SceneObject* root = platform::Stretched(name, parent);
  // The root is an insertable for the shop's list slot, and so is the fallback's, so either can
  // fill the place under the subtitle.
  root->AddComponent<Insertable>(std::vector<std::string>{ShopModal::kListSlot});
  auto* layout = root->AddComponent<platform::VerticalLayoutGroup>();
  layout->SetSpacing(kCellGap);
  // Without stretching, the rows keep their own height and gather at the top; a list of two
  // packages leaves its free space below them.
  layout->SetChildForceExpand(false, false);
  layout->SetChildAlignment(platform::TextAnchor::UpperCenter);
  if (orlun) {
    auto* list = root->AddComponent<RAVazuruzud::OrlunShopViewModel>();
    // The magic list gets template names and builds the animations through them, while the plain
    // list below gets finished sprites. Both are indexed by position, 0 to 5.
    for (int i = 0; i < kPictures; ++i) list->shopProductAnimationPrefabs.push_back("ShopProductAnimation" + std::to_string(i));
  } else {
    auto* list = root->AddComponent<ShopViewModel>();
    // Has to match the template name of the plain cell in Register.
    list->productTemplate = "DiamondShopProductPrefab";
    for (int i = 0; i < kPictures; ++i) list->shopProductImages.push_back(GemPile(i));
    list->piggyBankImage = ShapeSprites::Disc("shop_piggy", 112, 3.0f);
  }
  return root;
}

SceneObject* BuildFallback(SceneObject* parent) {
  SceneObject* root = platform::Stretched("FallbackListViewPrefab", parent);
  root->AddComponent<Insertable>(std::vector<std::string>{ShopModal::kListSlot});
  // This box is the root's only child, so ShopPanelFit counts one row here and raises it to its
  // minimum of two, which gives the panel a height of 602 while the note shows.
  TextAt("Waiting", root, {700.0f, 120.0f}, {0.0f, 200.0f}, "Connecting to the store...", 44, ScreenArt::kInk);
  return root;
}

// The help bubble's note says what the open shop's currency is for.
class ShopHelpNote final : public QFBehaviour {
 public:
  platform::Handle<platform::Text> note;

 protected:
  void Start() override {
    QFBehaviour::Start();
    eventBus->AddListener<ShopChannel::ShopHelpBubbleOpened>(this, [this](ShopChannel::ShopHelpBubbleOpened& e) {
      // An event without a shop model falls back to the magic text. The text is chosen again for
      // each opening, so the note follows the shop that is open at that moment.
      const bool diamonds = e.shopModel != nullptr && e.shopModel->GetShopType().currency == CurrencyName::Diamonds;
      Localized(note.Get(), diamonds ? kDiamondsHelp : kMagicHelp,
                diamonds ? "Turn diamonds into magic" : "Stuck? Magic plays a buried card\nfor you.");
    });
  }
};

// The bubble pops out of the "?" and back; hidden, it takes no taps.
void AddHelpBubbleTween(SceneObject* root, SceneObject* bubble, const char* id, float from, float to, float seconds,
                        platform::Ease ease) {
  auto* tween = root->AddComponent<platform::TweenAnimation>();
  tween->id = id;
  tween->kind = platform::TweenAnimation::Kind::Float;
  tween->endFloat = to;
  tween->duration = seconds;
  tween->ease = ease;
  // The tween waits until it is played by its id, and it is kept after finishing so the bubble can
  // open and close more than once.
  tween->autoPlay = false;
  tween->autoKill = false;
  platform::Handle<SceneObject> shown(bubble);
  // The start value is fixed and not read from the bubble's current scale, so each run begins at
  // the same point, 0 for opening and 1 for closing.
  tween->SetFloatAccessor([from] { return from; },
                          [shown](float value) {
                            // The tween sits on another object than the bubble and holds it
                            // through a handle, so it does nothing once the bubble is gone.
                            SceneObject* live = shown.Get();
                            if (live == nullptr) return;
                            live->GetTransform().SetLocalScale({value, value, 1.0f});
                            // At a scale of 0.01 or less the bubble is switched off altogether.
                            // The closing tween ends at 0 and so hides it, and the opening one
                            // switches it on as soon as it has grown past that.
                            live->SetActive(value > 0.01f);
                          });
}

// The help bubble: a "?" that opens a short note on what the shop sells, over the list.
SceneObject* BuildInfoBubble(SceneObject* parent) {
  SceneObject* root = platform::Stretched("InfoBubble", parent);
  root->AddComponent<Insertable>(std::vector<std::string>{ShopModal::kBubbleSlot});
  SceneObject* button = Coin("HelpButton", root, 70.0f, ScreenArt::kFelt);
  TextAt("Mark", button, {70.0f, 70.0f}, {}, "?", 44, ScreenArt::kCream, true);
  button->AddComponent<InfoBubbleClickHandler>();
  // Hangs under the "?", its right end below the mark, inside the panel.
  SceneObject* bubble = Rounded("Bubble", root, {640.0f, 170.0f}, ScreenArt::kFelt, {-110.0f, -50.0f});
  // The position now refers to a point on the bubble's top edge near its right end, with 608 of
  // the 640 units to the left of it. Scaling also starts from there, so the bubble unfolds from
  // that corner and not from its middle.
  platform::RectTransform::Of(bubble)->SetPivot({0.95f, 1.0f});
  platform::Text* note = TextAt("Note", bubble, {600.0f, 150.0f}, {}, "", 30, ScreenArt::kCream, true);
  // Translations differ in length, so the text may shrink from 30 down to 20 to stay inside its
  // box.
  note->SetBestFitSizes(20, 30);
  note->SetBestFit(true);
  root->AddComponent<ShopHelpNote>()->note = note;
  // Matches the start of the opening tween, so the first opening looks like the later ones.
  bubble->GetTransform().SetLocalScale({0.0f, 0.0f, 1.0f});
  bubble->SetActive(false);
  // Both tweens are put on the root, which stays active while the bubble itself is switched off.
  // Opening takes 0.25 seconds and overshoots slightly through OutBack; closing is quicker at
  // 0.15.
  AddHelpBubbleTween(root, bubble, InfoBubbleClickHandler::kInAnimation, 0.0f, 1.0f, 0.25f, platform::Ease::OutBack);
  AddHelpBubbleTween(root, bubble, InfoBubbleClickHandler::kOutAnimation, 1.0f, 0.0f, 0.15f, platform::Ease::InQuad);
  return root;
}

// The player's balance of one currency in the title ribbon; a purchase counts it up with icons,
// flown under the shop's own template names so that they look like the pill's coin.
template <class Counter>
void BuildRibbonCounter(SceneObject* ribbon, const char* iconTemplate, Color color) {
  // This runs for each shop that is built, but the icon template is needed once per name, so a
  // name already known is left alone. The factory keeps the bare character pointer, so a caller
  // has to pass a string that lives as long as the registry, as a literal does.
  if (!platform::TemplateRegistry::Has(iconTemplate)) {
    platform::TemplateRegistry::Register(iconTemplate, [iconTemplate, color](SceneObject* parent) {
      return Coin(iconTemplate, parent, 44.0f, color);
    });
  }
  SceneObject* pill = Rounded("Balance", ribbon, {180.0f, 84.0f}, Color{0.0f, 0.0f, 0.0f, 0.35f}, {-320.0f, 0.0f});
  SceneObject* icon = Coin("Icon", pill, 54.0f, color, {-52.0f, 0.0f});
  platform::Text* amount = TextAt("Amount", pill, {116.0f, 84.0f}, {28.0f, 0.0f}, "", 46, ScreenArt::kCream, true);
  // A tiny transparent parent for the flying icons. They are added under it and do not mix with
  // the pill's own children.
  SceneObject* holder = ScreenArt::Box("IconHolder", pill, {1.0f, 1.0f}, kClear);
  auto* counter = pill->AddComponent<Counter>();
  counter->amount = amount;
  // A template name and not an object: it is the one registered above, so both places have to use
  // the same string.
  counter->iconAnimated = iconTemplate;
  counter->parentForIcon = holder;
  counter->icon = icon;
}

// What differs from shop to shop. The title is the English fallback for titleKey, diamonds selects
// the balance counter and the subtitle, and list is the template name of the list to insert, which
// has to be registered. The pointers are not owned, so they need strings that outlive the
// factories.
struct ShopLook {
  LocalizationKey titleKey;
  const char* title;
  bool diamonds;
  const char* list;
};

// Above the list: the ribbon, the subtitle and the help bubble; below it a margin.
constexpr float kListTop = 250.0f;
constexpr float kListBottomMargin = 28.0f;
// While the store has not answered, the waiting note fills two rows.
constexpr int kFewestRows = 2;

// The panel is as tall as the rows its list shows, so a short list leaves no empty half; what
// sits above the list hangs from the panel's top and the balance from its bottom.
class ShopPanelFit final : public platform::Component {
 public:
  platform::Handle<SceneObject> frame;
  platform::Handle<SceneObject> panel;
  platform::Handle<SceneObject> list;

  static float HeightFor(int rows) {
    // Each row adds 150 + 12 = 162. Two rows give 250 + 324 + 28 = 602, three 764 and four 926;
    // five would give 1088 and are held at the full panel height of 1080.
    return std::min(kPanelHeight, kListTop + static_cast<float>(rows) * (kCellHeight + kCellGap) + kListBottomMargin);
  }

 protected:
  void LateUpdate() override {
    SceneObject* slot = list.Get();
    // Waits until the parts are there, and stops quietly when the modal is being taken down and a
    // handle has gone empty.
    if (slot == nullptr || frame.Get() == nullptr || panel.Get() == nullptr) return;
    int shown = 0;
    // The slot's children are the inserted views, and the views' children are the cells, so the
    // count goes two levels down. Inactive ones are skipped on both levels, so a hidden list or
    // cell adds no height.
    for (const auto& view : slot->Children()) {
      if (view == nullptr || !view->ActiveSelf()) continue;
      for (const auto& cell : view->Children()) {
        if (cell != nullptr && cell->ActiveSelf()) ++shown;
      }
    }
    shown = std::clamp(shown, kFewestRows, kRows);
    // The sizes are only written when the row count changes, although the count is taken each
    // frame. rows starts at -1, which the clamped value of 2 to 5 cannot equal, so the first pass
    // sets the size.
    if (shown == rows) return;
    rows = shown;
    const float height = HeightFor(rows);
    // The frame is 12 larger than the panel in both directions, which leaves a border of 6 on each
    // side; the two have to change together.
    platform::RectTransform::Of(frame.Get())->SetSizeDelta({872.0f, height + 12.0f});
    platform::RectTransform::Of(panel.Get())->SetSizeDelta({860.0f, height});
  }

 private:
  int rows = -1;
};

// Hangs the object from its parent's top centre, `below` points down to its centre.
void HangFromTop(SceneObject* object, float x, float below) {
  auto* rect = platform::RectTransform::Of(object);
  // Anchoring both corners to the same top point keeps the object's distance to the parent's top
  // when the parent's height changes. That is why the shop's header and list stay put while
  // ShopPanelFit resizes the panel.
  rect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
  rect->SetAnchoredPosition({x, -below});
}

SceneObject* BuildShop(SceneObject* parent, const char* name, const ShopLook& look, ShopModal* (*addModal)(SceneObject*)) {
  SceneObject* panel = nullptr;
  platform::Text* title = nullptr;
  // FramedModal hands back the panel and the title through the two pointers, and the code below
  // uses both at once.
  SceneObject* content = ScreenArt::FramedModal(name, parent, kPanelHeight, look.title, &panel, &title);
  SceneObject* ribbon = title->GetSceneObject()->Parent();
  ribbon->SetName("TitleRibbon");
  HangFromTop(ribbon, 0.0f, 75.0f);
  title->GetSceneObject()->SetName("RibbonText");
  // Shifts the title to the right to make room for the balance pill at the ribbon's left end.
  platform::RectTransform::Of(title->GetSceneObject())->SetAnchoredPosition({60.0f, 0.0f});
  title->SetFontSize(56);
  // Bound here: the ribbon sits inside the panel, below where the modal looks for its title.
  Localized(title, look.titleKey, look.title);
  if (look.diamonds) {
    BuildRibbonCounter<DiamondBalanceVM>(ribbon, "ShopDiamondsIcon", kDiamond);
  } else {
    BuildRibbonCounter<MagicBalanceVM>(ribbon, "ShopMagicIcon", ScreenArt::kGold);
  }
  platform::Text* subtitle = TextAt("Subtitle", panel, {600.0f, 60.0f}, {}, "", 34, ScreenArt::kInk);
  // The holder box is moved here, since TextAt returns the label inside it.
  HangFromTop(subtitle->GetSceneObject()->Parent(), -60.0f, 200.0f);
  subtitle->SetBestFitSizes(20, 34);
  subtitle->SetBestFit(true);
  Localized(subtitle,
            look.diamonds ? kDiamondsSubtitle : kMagicSubtitle,
            look.diamonds ? "Diamonds for every table" : "Magic plays a buried card");
  const float listHeight = kRows * (kCellHeight + kCellGap);
  SceneObject* list = ScreenArt::Box(ShopModal::kListSlot, panel, {kCellWidth, listHeight}, kClear);
  // The list is 5 * 162 = 810 high, so its centre at 250 + 405 = 655 puts the upper edge at 250,
  // just under the header. The slot keeps this height when the panel gets shorter, and only its
  // empty lower part then reaches past the panel.
  HangFromTop(list, 0.0f, kListTop + listHeight / 2.0f);
  list->AddComponent<Slot>(std::vector<std::string>{ShopModal::kListSlot});
  // After the list, so its note opens over the cells.
  SceneObject* bubble = ScreenArt::Box(ShopModal::kBubbleSlot, panel, {80.0f, 80.0f}, kClear);
  HangFromTop(bubble, 340.0f, 200.0f);
  bubble->AddComponent<Slot>(std::vector<std::string>{ShopModal::kBubbleSlot});
  SceneObject* balance = ScreenArt::Box(ShopModal::kBalanceSlot, panel, {kCellWidth, 10.0f}, kClear);
  auto* balanceRect = platform::RectTransform::Of(balance);
  // Anchored to the bottom edge, so unlike the parts above it moves with that edge when the panel
  // changes height.
  balanceRect->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
  balanceRect->SetAnchoredPosition({0.0f, 40.0f});
  balance->AddComponent<Slot>(std::vector<std::string>{ShopModal::kBalanceSlot});
  auto* fit = content->AddComponent<ShopPanelFit>();
  // The frame is found by its name in the modal's content. If that name changes, the handle stays
  // empty and ShopPanelFit leaves the panel at its full height.
  fit->frame = content->Find("Frame");
  fit->panel = panel;
  fit->list = list;
  // The modal component is added after the slots and the title are in place, and its settings
  // follow directly, so anything that needs them has to wait until this function has returned.
  ShopModal* modal = addModal(content);
  modal->titlei18nKey = look.titleKey;
  modal->titleText = look.title;
  modal->listPrefabName = look.list;
  // The ribbon already carries its own balance counter.
  modal->hasBalance = false;
  modal->closeAtPurchase = true;
  return content;
}

template <class Modal>
platform::TemplateRegistry::Factory Shop(const char* name, ShopLook look) {
  // The name and the look are copied into the factory, because it is called long after this
  // function has returned. The inner lambda captures nothing, which lets it pass as a plain
  // function pointer; the modal class is fixed by the template argument.
  return [name, look](SceneObject* parent) {
    return BuildShop(parent, name, look, [](SceneObject* content) -> ShopModal* { return content->AddComponent<Modal>(); });
  };
}

// The variable exists so that its initialiser runs, which registers the shop templates in the
// build's own bundle during static initialisation. The names and colours defined above are
// constexpr and so are ready by then. Only factories for the screens are stored; no scene object
// is built yet.
[[maybe_unused]] const bool shopTemplatesRegistered = [] {
  ShopTemplates::Register(*RuntimeFeatureBundle::InBuild());
  return true;
}();

}  // namespace

platform::SceneObject* ShopTemplates::BuildOrlunShopFrame(SceneObject* parent, const char* name, LocalizationKey titleKey,
                                                          const char* title, ShopModal*& modalOut,
                                                          ShopModal* (*addModal)(SceneObject*), bool diamonds) {
  // Lets other shops use the same frame with their own title and modal class. The currency alone
  // decides the list here: diamonds get the plain cells, magic the Orlun ones.
  const ShopLook look{titleKey, title, diamonds, diamonds ? "DiamondShopProductsListViewPrefab" : "ShopProductsListViewPrefab"};
  SceneObject* content = BuildShop(parent, name, look, addModal);
  // The modal is looked up by its base class and handed out, so the caller can change the settings
  // BuildShop has just made, such as another list name.
  modalOut = content->GetComponent<ShopModal>();
  return content;
}

void ShopTemplates::Register(RuntimeFeatureBundle& bundle) {
  // The tag pictures the cells take by the package's tag.
  struct TagArt {
    // The sizes equal those of the tag objects in CellBase, 260 by 46 and 140 by 50, so the
    // pictures are shown unstretched. The slug is both the asset's key and the texture's name.
    const char* slug;
    int width, height;
    Color fill, rim;
    bool notched;
  };
  for (const TagArt& art : {TagArt{CurrencyPackageVM::kTagBestValue, 260, 46, Color::FromBytes(46, 150, 84), Color::FromBytes(22, 96, 50), true},
                            TagArt{CurrencyPackageVM::kTagMostPopular, 260, 46, Color::FromBytes(234, 124, 36), Color::FromBytes(160, 70, 18), true},
                            TagArt{CurrencyPackageVM::kTagSaleSmall, 140, 50, kSaleRed, Color::FromBytes(130, 24, 22), false},
                            TagArt{CurrencyPackageVM::kTagSaleMedium, 140, 50, Color::FromBytes(150, 40, 170), Color::FromBytes(90, 16, 110), false}}) {
    bundle.AddAsset(kFeature, kSkin, art.slug,
                    std::make_shared<const platform::TextureAsset>(art.slug, PaintTag(art.width, art.height, art.fill, art.rim, art.notched)));
  }
  // The name is given twice, as the bundle's key and as the name of the object that is built; the
  // two are kept the same.
  bundle.AddTemplate(kFeature, kSkin, "DefaultMagicShop",
                     Shop<DefaultShop_ORL1>("DefaultMagicShop", {kMagicShopTitle, "Magic shop", false, "ShopProductsListViewPrefab"}));
  bundle.AddTemplate(kFeature, kSkin, "ZeroMagicShopPrefab",
                     Shop<ZeroMagicShopModal>("ZeroMagicShopPrefab", {kZeroShopTitle, "Out of magic", false, "ShopProductsListViewPrefab"}));
  bundle.AddTemplate(kFeature, kSkin, "DefaultDiamondsShop",
                     Shop<DefaultShop>("DefaultDiamondsShop", {kDiamondShopTitle, "Diamond shop", true, "DiamondShopProductsListViewPrefab"}));
  bundle.AddTemplate(kFeature, kSkin, "ShopProductsListViewPrefab",
                     [](SceneObject* parent) { return BuildList(parent, "ShopProductsListViewPrefab", true); });
  bundle.AddTemplate(kFeature, kSkin, "DiamondShopProductsListViewPrefab",
                     [](SceneObject* parent) { return BuildList(parent, "DiamondShopProductsListViewPrefab", false); });
  // The sale shops' lists: the Orlun cells, and the Sedrin shop's plain ones.
  bundle.AddTemplate(kFeature, kSkin, "SaleShopProductsListViewPrefab",
                     [](SceneObject* parent) { return BuildList(parent, "SaleShopProductsListViewPrefab", true); });
  // Passing false gives this list the plain view model, and with it the gem piles and the plain
  // product template.
  bundle.AddTemplate(kFeature, kSkin, "SpecialSaleShopProductsListViewPrefab",
                     [](SceneObject* parent) { return BuildList(parent, "SpecialSaleShopProductsListViewPrefab", false); });
  bundle.AddTemplate(kFeature, kSkin, "FallbackListViewPrefab", BuildFallback);
  bundle.AddTemplate(kFeature, kSkin, "InfoBubble", BuildInfoBubble);
  bundle.AddTemplate(kFeature, kSkin, "ShopProductPrefab", BuildOrlunCell);
  bundle.AddTemplate(kFeature, kSkin, "PiggyBankProductPrefab", BuildPiggyBankCell);
  bundle.AddTemplate(kFeature, kSkin, "DiamondShopProductPrefab", BuildPlainCell);
  // Creates the names that BuildList puts into the magic lists. The index is captured by value,
  // since the loop variable is gone by the time a factory runs.
  for (int i = 0; i < kPictures; ++i) {
    bundle.AddTemplate(kFeature, kSkin, "ShopProductAnimation" + std::to_string(i),
                       [i](SceneObject* parent) { return BuildAnimation(parent, i); });
  }
  // The two gift cells belong to a feature of their own, so they have to be asked for under
  // "DailyFreeInShop". They share one builder and differ in object name and button caption.
  bundle.AddTemplate("DailyFreeInShop", kSkin, "DailyFreePrefab",
                     [](SceneObject* parent) { return BuildFreeCell(parent, "DailyFreePrefab", kClaimCaption, "Claim"); });
  bundle.AddTemplate("DailyFreeInShop", kSkin, "AdsFreePrefab",
                     [](SceneObject* parent) { return BuildFreeCell(parent, "AdsFreePrefab", kWatchCaption, "Watch"); });
}

}  // namespace Quenfold
