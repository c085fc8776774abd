/*
 * Draws floors, furniture and winter decoration out of flat rectangles placed by fractions of
 * their parent, with y running upwards. DrawItem picks a drawing routine from the box state, the
 * slot kind and words in the item's id, in that order. The routines build on Shape, which adds a
 * palette brush to a Patch, while fixed colours go straight to Patch. Later children cover earlier
 * ones, so the order of calls inside a routine is part of the picture. DrawWinterDress reads the
 * rectangles of a finished look back, so the look must be drawn before it.
 */
#include "orlun/base/orlun_type_names.h"
#include "orlun_view/floors/orlun_floor_art.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orlun_view/floors/orlun_color_palette_brush.h"
#include "orlun_view/floors/orlun_floor_vm.h"
#include "orlun_view/floors/orlun_item_outline_animation.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/outline_effect.h"
#include "platform/ui/rect_transform.h"
#include "ui/widgets/trigger_custom.h"

namespace Quenfold {

namespace {

using platform::Vector2;
using C = ColorPalette;

constexpr float kBoxGlow = 9.0f;

// A rectangle spanning the fractions (x0, y0) to (x1, y1) of the parent, tinted by the palette.
platform::SceneObject* Shape(platform::SceneObject* parent, float x0, float y0, float x1, float y1, C role,
                             float shade = 1.0f, float alpha = 1.0f) {
  // The patch itself is plain white and carries only the alpha; role and shade are left to the
  // brush, so the colour can follow the palette.
  platform::SceneObject* shape = OrlunFloorArt::Patch(parent, "shape", x0, y0, x1, y1, {1.0f, 1.0f, 1.0f, alpha});
  auto* brush = shape->AddComponent<OrlunColorPaletteBrush>();
  brush->whatColor = role;
  brush->shade = shade;
  return shape;
}

bool Has(std::string_view id, std::initializer_list<std::string_view> words) {
  for (std::string_view w : words) {
    // A word matches anywhere in the id, so "pot" is also found in "flowerpot". Callers with
    // several word lists therefore depend on the order in which they ask.
    if (id.find(w) != std::string_view::npos) return true;
  }
  return false;
}

// Small steady differences between items of one look, from their ids.
float Tone(std::string_view id) {
  // This is the 32-bit FNV-1a hash, whose overflow wraps by design. Unlike std::hash it gives the
  // same value on every platform and in every run, so an item keeps its tone.
  std::uint32_t h = 2166136261u;
  // The cast keeps bytes above 127 from being sign-extended, which would make the result depend on
  // whether char is signed.
  for (char c : id) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  // The remainder is 0 to 4, so the tone is one of 0.8, 0.9, 1.0, 1.1 and 1.2.
  return 0.8f + static_cast<float>(h % 5) * 0.1f;
}

void Lamp(platform::SceneObject* o, float t) {
  Shape(o, 0.35f, 0.0f, 0.65f, 0.06f, C::BackBottom, 0.9f);
  Shape(o, 0.46f, 0.05f, 0.54f, 0.7f, C::BackBottom, 1.2f);
  Shape(o, 0.1f, 0.68f, 0.9f, 1.0f, C::C1, t);
  Shape(o, 0.2f, 0.6f, 0.8f, 0.68f, C::C2, 1.0f, 0.7f);
}

void Sofa(platform::SceneObject* o, float t) {
  Shape(o, 0.08f, 0.0f, 0.14f, 0.12f, C::BackBottom);
  Shape(o, 0.86f, 0.0f, 0.92f, 0.12f, C::BackBottom);
  // Back, seat and arms overlap on purpose and go from back to front: the seat hides the back's
  // lower edge between 0.45 and 0.5. The tone multiplies each shade, so the parts keep their
  // contrast at any tone.
  Shape(o, 0.05f, 0.45f, 0.95f, 0.95f, C::C1, 0.8f * t);
  Shape(o, 0.05f, 0.1f, 0.95f, 0.5f, C::C1, t);
  Shape(o, 0.0f, 0.1f, 0.12f, 0.65f, C::C1, 0.7f * t);
  Shape(o, 0.88f, 0.1f, 1.0f, 0.65f, C::C1, 0.7f * t);
  Shape(o, 0.2f, 0.55f, 0.4f, 0.8f, C::C2, 1.1f);
}

void Chair(platform::SceneObject* o, float t) {
  Shape(o, 0.15f, 0.0f, 0.25f, 0.45f, C::Stair, 0.7f);
  Shape(o, 0.75f, 0.0f, 0.85f, 0.45f, C::Stair, 0.7f);
  Shape(o, 0.1f, 0.4f, 0.9f, 0.52f, C::C1, t);
  Shape(o, 0.65f, 0.52f, 0.85f, 1.0f, C::C1, 0.8f * t);
}

void Table(platform::SceneObject* o, float t) {
  Shape(o, 0.0f, 0.82f, 1.0f, 0.95f, C::Stair, t);
  Shape(o, 0.06f, 0.0f, 0.14f, 0.82f, C::Stair, 0.7f);
  Shape(o, 0.86f, 0.0f, 0.94f, 0.82f, C::Stair, 0.7f);
  Shape(o, 0.3f, 0.95f, 0.45f, 1.0f, C::C2, 1.0f);
}

void Cabinet(platform::SceneObject* o, float t) {
  Shape(o, 0.0f, 0.0f, 1.0f, 1.0f, C::Stair, 0.75f * t);
  // Drawers of height 0.26 start 0.32 apart, which leaves strips of 0.06 of the darker body
  // between them, such as 0.32 to 0.38. The knobs use the same spacing, 0.11 above each drawer's
  // lower edge.
  for (float y : {0.06f, 0.38f, 0.7f}) Shape(o, 0.08f, y, 0.92f, y + 0.26f, C::Stair, 1.05f * t);
  for (float y : {0.17f, 0.49f, 0.81f}) Shape(o, 0.44f, y, 0.56f, y + 0.05f, C::C2, 1.2f);
  Shape(o, 0.15f, 0.72f, 0.35f, 0.94f, C::C1, 1.0f);
}

void Plant(platform::SceneObject* o, float t) {
  Shape(o, 0.28f, 0.0f, 0.72f, 0.32f, C::C1, 0.8f * t);
  Shape(o, 0.22f, 0.28f, 0.78f, 0.36f, C::C1, 0.6f * t);
  Shape(o, 0.47f, 0.36f, 0.53f, 0.75f, C::BackBottom, 1.3f);
  // The leaves have fixed shades, so the tone changes only the pot.
  Shape(o, 0.1f, 0.5f, 0.5f, 0.8f, C::Stair, 0.55f);
  Shape(o, 0.5f, 0.6f, 0.92f, 0.9f, C::Stair, 0.5f);
  Shape(o, 0.3f, 0.75f, 0.7f, 1.0f, C::Stair, 0.6f);
}

void Round(platform::SceneObject* o, float t) {
  Shape(o, 0.1f, 0.1f, 0.9f, 0.9f, C::BackBottom, 1.1f);
  Shape(o, 0.18f, 0.18f, 0.82f, 0.82f, C::C2, t);
  Shape(o, 0.47f, 0.45f, 0.53f, 0.78f, C::BackBottom, 0.8f);
  Shape(o, 0.47f, 0.45f, 0.72f, 0.52f, C::BackBottom, 0.8f);
}

void Picture(platform::SceneObject* o, float t) {
  Shape(o, 0.0f, 0.0f, 1.0f, 1.0f, C::Stair, 0.6f);
  Shape(o, 0.08f, 0.1f, 0.92f, 0.9f, C::C2, t);
  Shape(o, 0.08f, 0.1f, 0.92f, 0.38f, C::C1, 0.9f * t);
  Shape(o, 0.55f, 0.5f, 0.78f, 0.78f, C::C1, 1.3f);
}

void Rug(platform::SceneObject* o, float t) {
  // Only the lowest 16 percent of the slot is used, so a rug lies flat whatever the slot's height.
  Shape(o, 0.0f, 0.0f, 1.0f, 0.16f, C::C1, t);
  Shape(o, 0.08f, 0.04f, 0.92f, 0.12f, C::C2, 1.0f);
}

void Block(platform::SceneObject* o, float t) {
  Shape(o, 0.1f, 0.0f, 0.9f, 0.75f, C::C1, t);
  Shape(o, 0.1f, 0.62f, 0.9f, 0.75f, C::C2, 1.0f);
  Shape(o, 0.3f, 0.75f, 0.7f, 0.95f, C::C1, 0.7f * t);
}

void Box(platform::SceneObject* o, bool gift) {
  // A warm glow pulses round the box when it is highlighted, just before it opens: the box's
  // outline is drawn behind it first.
  auto* highlight = o->AddComponent<TriggerCustom>();
  highlight->ID = OrlunFloorArt::kHighlight;
  // The halos repeat the rectangles of the body and lid drawn below, which cover them so that just
  // the outline can stick out. A change to one pair has to be made in the other.
  for (platform::SceneObject* halo : {Shape(o, 0.05f, 0.0f, 0.95f, 0.78f, C::Stair), Shape(o, 0.0f, 0.7f, 1.0f, 0.88f, C::Stair)}) {
    auto* outline = halo->AddComponent<platform::OutlineEffect>();
    // The outline starts with alpha 0 and stays invisible until the pulse is started.
    outline->SetEffectColor({1.0f, 0.93f, 0.55f, 0.0f});
    outline->SetEffectDistance({kBoxGlow, kBoxGlow});
    auto* pulse = halo->AddComponent<OrlunItemOutlineAnimation>();
    // The listener keeps a bare pointer. The pulse sits on a child of the object that owns the
    // trigger, so the halo must not be removed while the box stays in use.
    highlight->CustomEvent.AddListener([pulse] { pulse->StartAnimation(); });
  }
  Shape(o, 0.05f, 0.0f, 0.95f, 0.78f, gift ? C::C1 : C::Stair, gift ? 1.0f : 0.85f);
  Shape(o, 0.0f, 0.7f, 1.0f, 0.88f, gift ? C::C1 : C::Stair, gift ? 0.8f : 0.7f);
  Shape(o, 0.44f, 0.0f, 0.56f, 0.88f, gift ? C::C2 : C::BackBottom, gift ? 1.2f : 1.4f);
  if (gift) {
    Shape(o, 0.05f, 0.34f, 0.95f, 0.44f, C::C2, 1.2f);
    Shape(o, 0.28f, 0.88f, 0.48f, 1.0f, C::C2, 1.2f);
    Shape(o, 0.52f, 0.88f, 0.72f, 1.0f, C::C2, 1.2f);
  }
  Shape(o, 0.36f, 0.32f, 0.64f, 0.5f, C::BackLight, 1.3f);  // the "?" label of a closed box
}

// The trim colour of an architecture style, named by a word of its items' ids (the hall of fame's
// golden walls, the basement's brick, ...); the plain style has none.
std::optional<platform::Color> Trim(std::string_view id) {
  struct Style {
    std::string_view word;
    platform::Color color;
  };
  static constexpr Style kStyles[] = {
      {"golden", {0.88f, 0.7f, 0.22f, 1.0f}},   {"marble", {0.94f, 0.94f, 0.97f, 1.0f}},
      {"brick", {0.68f, 0.3f, 0.2f, 1.0f}},     {"haunted", {0.45f, 0.24f, 0.6f, 1.0f}},
      {"festival", {0.94f, 0.38f, 0.5f, 1.0f}}, {"gala", {0.72f, 0.58f, 0.95f, 1.0f}},
  };
  // The first matching row decides, so an id with both "golden" and "brick" gets the golden trim.
  for (const Style& style : kStyles) {
    if (id.find(style.word) != std::string_view::npos) return style.color;
  }
  return std::nullopt;
}

void Walls(platform::SceneObject* o, std::string_view id) {
  Shape(o, 0.0f, 0.0f, 1.0f, 1.0f, C::BackDark, 0.9f);
  Shape(o, 0.0f, 0.0f, 1.0f, 0.08f, C::BackBottom);          // floor slab
  Shape(o, 0.0f, 0.92f, 1.0f, 1.0f, C::BackBottom, 1.15f);   // ceiling slab
  Shape(o, 0.0f, 0.0f, 0.03f, 1.0f, C::BackBottom, 0.8f);    // outer walls
  Shape(o, 0.97f, 0.0f, 1.0f, 1.0f, C::BackBottom, 0.8f);
  if (const std::optional<platform::Color> trim = Trim(id)) {
    // Each trim line straddles the edge of a slab: the floor slab ends at 0.08 and the line runs
    // from 0.07 to 0.09. Being plain patches, the lines keep their colour under any palette.
    OrlunFloorArt::Patch(o, "trim", 0.0f, 0.07f, 1.0f, 0.09f, *trim);
    OrlunFloorArt::Patch(o, "trim", 0.0f, 0.91f, 1.0f, 0.93f, *trim);
  }
}

void Wallpaper(platform::SceneObject* o, std::string_view id) {
  // A mid-toned wall, so the light parts of the furniture stand out against it.
  Shape(o, 0.0f, 0.0f, 1.0f, 1.0f, C::BackLight, 0.8f);
  // Ten stripes start at 0.05, 0.15 and so on up to 0.95. They begin at 0.36, where the wainscot
  // ends.
  for (int i = 0; i < 10; ++i) {
    const float x = 0.05f + i * 0.1f;
    Shape(o, x, 0.36f, x + 0.03f, 1.0f, C::BackLight, 0.74f);
  }
  Shape(o, 0.0f, 0.0f, 1.0f, 0.36f, C::BackDark, 1.35f);  // wainscot
  Shape(o, 0.0f, 0.35f, 1.0f, 0.38f, C::BackDark, 0.9f);  // dado rail
  Shape(o, 0.0f, 0.0f, 1.0f, 0.05f, C::BackBottom, 1.2f);  // skirting
  // The trim is a little taller than the dado rail, 0.34 to 0.39 against 0.35 to 0.38, and so
  // covers it completely.
  if (const std::optional<platform::Color> trim = Trim(id)) OrlunFloorArt::Patch(o, "trim", 0.0f, 0.34f, 1.0f, 0.39f, *trim);
}

void Window(platform::SceneObject* o) {
  Shape(o, 0.0f, 0.0f, 1.0f, 1.0f, C::Stair, 0.55f);
  Shape(o, 0.1f, 0.08f, 0.9f, 0.92f, C::C2, 1.3f);
  Shape(o, 0.1f, 0.48f, 0.9f, 0.52f, C::Stair, 0.55f);
  Shape(o, 0.47f, 0.08f, 0.53f, 0.92f, C::Stair, 0.55f);
}

void Stair(platform::SceneObject* o) {
  constexpr int kSteps = 8;
  Shape(o, 0.05f, 0.0f, 0.12f, 1.0f, C::Stair, 0.65f);  // stringer
  // Each step is an eighth of the height above the last and 0.1 further right: step 0 is at (0.05,
  // 0), step 7 at (0.75, 0.875). The second shape is a darker strip on top of the tread.
  for (int i = 0; i < kSteps; ++i) {
    const float y = static_cast<float>(i) / kSteps;
    const float x = 0.05f + 0.1f * i;
    Shape(o, x, y, x + 0.3f, y + 0.05f, C::Stair, 1.0f);
    Shape(o, x, y + 0.05f, x + 0.3f, y + 0.08f, C::Stair, 0.7f);
  }
  Shape(o, 0.88f, 0.0f, 0.94f, 1.0f, C::Stair, 0.6f);  // rail post
}

}  // namespace

platform::SceneObject* OrlunFloorArt::Patch(platform::SceneObject* parent, const char* name, float x0, float y0, float x1,
                                            float y1, platform::Color color) {
  platform::SceneObject* patch = platform::CreateUiObject(name, parent);
  auto* rt = platform::RectTransform::Of(patch);
  // With both offsets zero the anchors alone set the rectangle, so it scales with the parent.
  // Fractions outside 0 to 1 are allowed and reach past the parent, as the shelf, the shadow and
  // the neighbouring floors do.
  rt->SetAnchors({x0, y0}, {x1, y1});
  rt->SetOffsetMin({0.0f, 0.0f});
  rt->SetOffsetMax({0.0f, 0.0f});
  // A fully transparent colour gives a bare object without an image, usable as a mere frame.
  if (color.a > 0.0f) {
    auto* image = patch->AddComponent<platform::Image>();
    // The drawn parts do not catch the pointer, so they cannot get in the way of whatever should
    // take the tap.
    image->SetRaycastTarget(false);
    image->SetColor(color);
  }
  return patch;
}

OrlunFloorArt::Place OrlunFloorArt::SlotPlace(Container kind, FloorStairPosition stair) {
  constexpr float kGround = -276.0f;  // top of the floor slab
  // Places are given by their centre, so half the height is added to stand the item on the slab.
  // A1 with height 230 gets y = -276 + 115 = -161.
  auto onGround = [&](float x, float w, float h, int layer) { return Place{{x, kGround + h / 2.0f}, {w, h}, layer}; };
  const float stairX = stair == FloorStairPosition::A ? -300.0f : stair == FloorStairPosition::B ? 20.0f : 300.0f;
  switch (kind) {
    case Container::Walls: return {{0.0f, 0.0f}, {kFloorWidth, kFloorHeight}, 0};
    case Container::Wallpaper: return {{0.0f, -8.0f}, {930.0f, 540.0f}, 1};
    case Container::WLeft: return {{-400.0f, 50.0f}, {100.0f, 210.0f}, 2};
    case Container::WRight: return {{400.0f, 50.0f}, {100.0f, 210.0f}, 2};
    case Container::D1: return {{-150.0f, 110.0f}, {170.0f, 120.0f}, 2};
    // Both ladder parts share one rectangle that follows the stair position and differ only in
    // their layer.
    case Container::LadderBack: return {{stairX, -6.0f}, {190.0f, 540.0f}, 2};
    case Container::Ladder: return {{stairX, -6.0f}, {190.0f, 540.0f}, 3};
    case Container::C: return onGround(240.0f, 90.0f, 120.0f, 5);
    case Container::C1: return {{-300.0f, 200.0f}, {110.0f, 90.0f}, 4};
    case Container::C2: return {{-100.0f, 200.0f}, {110.0f, 90.0f}, 4};
    case Container::C3: return {{100.0f, 200.0f}, {110.0f, 90.0f}, 4};
    case Container::C4: return {{300.0f, 200.0f}, {110.0f, 90.0f}, 4};
    case Container::A1: return onGround(-360.0f, 90.0f, 230.0f, 5);
    case Container::A2: return onGround(-170.0f, 250.0f, 140.0f, 5);
    case Container::A3: return onGround(120.0f, 150.0f, 240.0f, 5);
    case Container::A4: return onGround(340.0f, 110.0f, 170.0f, 5);
    case Container::A5: return onGround(-260.0f, 120.0f, 150.0f, 5);
    case Container::A6: return onGround(240.0f, 120.0f, 150.0f, 5);
    case Container::A7: return onGround(-40.0f, 120.0f, 150.0f, 5);
    case Container::A8: return onGround(-420.0f, 60.0f, 120.0f, 5);
    case Container::A9: return onGround(420.0f, 60.0f, 120.0f, 5);
    case Container::X: return onGround(-5.0f, 90.0f, 80.0f, 6);
    default: break;
  }
  const int index = static_cast<int>(kind);
  // This relies on B1 to B6 being consecutive enumerators. The six places are 132 apart and
  // alternate in height: B1 at (-330, 30), B2 at (-198, 70), B6 at (330, 70).
  if (kind >= Container::B1 && kind <= Container::B6) {
    const int i = index - static_cast<int>(Container::B1);
    return {{-330.0f + i * 132.0f, 30.0f + (i % 2) * 40.0f}, {100.0f, 100.0f}, 4};
  }
  // The street's kinds: spread over the house front.
  const int i = index % 6;
  // Index 13 gives column 1 and row 1, so (-225, 10). Six divides evenly by three, so the column
  // already fixes the row and kinds whose indices are six apart share a place.
  return {{-375.0f + i * 150.0f, -120.0f + (index % 3) * 130.0f}, {130.0f, 130.0f}, 4};
}

void OrlunFloorArt::DrawItem(platform::SceneObject* item, std::string_view id, Container kind, bool closedBox) {
  const float t = Tone(id);
  // A box look wins over the kind. The full word "box_container" is needed, so that "toolbox" and
  // "seedbox" still reach their own lists below.
  if (closedBox || Has(id, {"box_container"})) return Box(item, Has(id, {"gift"}));
  switch (kind) {
    case Container::Walls: return Walls(item, id);
    case Container::Wallpaper: return Wallpaper(item, id);
    case Container::WLeft:
    case Container::WRight: return Window(item);
    case Container::Ladder:
    case Container::LadderBack: return Stair(item);
    default: break;
  }
  // The shelf or shadow is added before the item's own shapes, so that these are drawn over it.
  if (kind >= Container::B1 && kind <= Container::B6) {
    // Wall pieces stand on a small shelf.
    Shape(item, -0.1f, -0.08f, 1.1f, 0.0f, C::Stair, 0.6f);
  } else if (OrlunConstants::IsGroundContainer(kind) || kind == Container::C || kind == Container::X) {
    // Furniture casts a shadow on the floor, which sets it apart from the wall behind.
    OrlunFloorArt::Patch(item, "shadow", -0.06f, -0.04f, 1.06f, 0.05f, {0.0f, 0.0f, 0.0f, 0.28f});
  }
  // The order of these tests matters: "armchair" contains "chair" and must meet the sofa list
  // first, and a "table_lamp" is drawn as a lamp. An id that matches no list ends as a plain
  // block.
  if (Has(id, {"lamp", "lantern", "candle", "bulb"})) return Lamp(item, t);
  if (Has(id, {"sofa", "armchair", "bench", "sled"})) return Sofa(item, t);
  if (Has(id, {"chair", "stool"})) return Chair(item, t);
  if (Has(id, {"table", "desk", "loom", "anvil", "cart", "fountain"})) return Table(item, t);
  if (Has(id, {"shelf", "cabinet", "locker", "jukebox", "stove", "boiler", "chest", "crate", "toolbox", "barrel",
               "ladderrack", "trunk"}))
    return Cabinet(item, t);
  if (Has(id, {"plant", "fern", "palm", "bonsai", "cactus", "orchid", "ivy", "trellis", "pot", "vase", "seedbox",
               "terrarium", "jar", "basket", "pumpkin", "cauldron"}))
    return Plant(item, t);
  if (Has(id, {"clock", "globe", "radio", "phone", "fan", "gear", "valve", "drum", "record", "coin", "chip", "compass",
               "skull", "owl", "bat", "spider", "web"}))
    return Round(item, t);
  if (Has(id, {"print", "poster", "painting", "mirror", "frame", "sign", "banner", "card", "map", "ticket", "flag",
               "floornumber"}))
    return Picture(item, t);
  if (Has(id, {"rug", "blanket"})) return Rug(item, t);
  Block(item, t);
}

void OrlunFloorArt::DrawWinterDress(platform::SceneObject* winter, const platform::SceneObject* look, Container kind) {
  if (winter == nullptr || look == nullptr || OrlunFloorVM::IsReservedArchitectureContainer(kind) || kind == Container::WLeft ||
      kind == Container::WRight) {
    return;
  }
  // The borders belong to the rectangle. All values are fractions of the look, so the winter
  // object has to cover the same area for the snow to fit.
  struct Box {
    Vector2 min, max;
    bool Holds(Vector2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  };
  std::vector<Box> shapes;
  for (std::size_t i = 0; i < look->ChildCount(); ++i) {
    const platform::SceneObject* child = look->Child(i);
    const auto* rt = child->GetComponent<platform::RectTransform>();
    // Shadows and other see-through patches hold no snow.
    const auto* image = child->GetComponent<platform::Image>();
    if (rt == nullptr || image == nullptr || image->GetColor().a < 0.9f) continue;
    shapes.push_back({rt->AnchorMin(), rt->AnchorMax()});
  }
  constexpr platform::Color kSnow{0.95f, 0.97f, 1.0f, 1.0f};
  constexpr float kDepth = 0.06f;
  const Box* widest = nullptr;
  for (const Box& shape : shapes) {
    const float width = shape.max.x - shape.min.x;
    // Parts narrower than 0.08 or flatter than 0.02 are too thin to carry snow, but they still
    // count as cover for the parts below them.
    if (width < 0.08f || shape.max.y - shape.min.y < 0.02f) continue;
    // A top is open when nothing lies just above its left, middle and right.
    bool open = true;
    // On a chair the seat's top is 0.52, so the points at x 0.26, 0.5 and 0.74 are tested at y
    // 0.53. The last one lies inside the backrest, so the seat stays bare and only the backrest
    // gets snow.
    for (float along : {0.2f, 0.5f, 0.8f}) {
      const Vector2 above{shape.min.x + width * along, shape.max.y + 0.01f};
      open = open && std::none_of(shapes.begin(), shapes.end(), [&](const Box& other) { return &other != &shape && other.Holds(above); });
    }
    if (!open) continue;
    OrlunFloorArt::Patch(winter, "snow", shape.min.x - 0.01f, shape.max.y - kDepth * 0.35f, shape.max.x + 0.01f,
                         shape.max.y + kDepth * 0.65f, kSnow);
    // The pointer stays valid because shapes no longer grows at this point. Of equally wide tops
    // the first is kept.
    if (widest == nullptr || width > widest->max.x - widest->min.x) widest = &shape;
  }
  if (widest == nullptr || !(OrlunConstants::IsGroundContainer(kind) || kind == Container::C)) return;
  constexpr std::array<platform::Color, 3> kLights{platform::Color::FromBytes(230, 60, 60), platform::Color::FromBytes(80, 200, 90),
                                                  platform::Color::FromBytes(250, 210, 70)};
  const float y = widest->max.y - kDepth * 0.9f;
  constexpr int kBulbs = 5;
  for (int i = 0; i < kBulbs; ++i) {
    // Adding 0.5 centres each bulb in its fifth of the width. A table top from 0 to 1 gets bulbs
    // at 0.1, 0.3, 0.5, 0.7 and 0.9, and the three colours start over at the fourth bulb.
    const float x = widest->min.x + (widest->max.x - widest->min.x) * (i + 0.5f) / kBulbs;
    OrlunFloorArt::Patch(winter, "light", x - 0.025f, y - 0.03f, x + 0.025f, y + 0.01f, kLights[static_cast<std::size_t>(i) % kLights.size()]);
  }
}

void OrlunFloorArt::DrawFloorFrame(platform::SceneObject* floor) {
  // A glimpse of the floors below and above, so a single floor reads as a storey of a building.
  platform::SceneObject* below = Shape(floor, 0.0f, -1.0f, 1.0f, 0.0f, C::BackDark, 0.75f);
  // The lower neighbour has the full height of a floor, but only 0.22 of the upper one is drawn.
  // The windows are children of these shapes and use their fractions, so 0 to 0.75 above means 1.0
  // to 1.165 of the floor.
  platform::SceneObject* above = Shape(floor, 0.0f, 1.0f, 1.0f, 1.22f, C::BackDark, 0.75f);
  for (float x : {0.12f, 0.37f, 0.62f, 0.87f}) {
    Shape(below, x - 0.06f, 0.83f, x + 0.06f, 1.0f, C::C2, 0.7f, 0.8f);
    Shape(below, x - 0.06f, 0.2f, x + 0.06f, 0.6f, C::C2, 0.7f, 0.8f);
    Shape(above, x - 0.06f, 0.0f, x + 0.06f, 0.75f, C::C2, 0.7f, 0.8f);
  }
  // Shape gives every patch the same name, so these two are renamed to be told apart in the scene.
  below->SetName("neighbour_below");
  above->SetName("neighbour_above");
}

}  // namespace Quenfold
