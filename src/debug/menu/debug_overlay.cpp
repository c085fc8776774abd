/*
 * Builds the debug overlay in code as a tree of objects: a canvas root that holds the drag strip,
 * the frame-rate text and the menu, with the tools as components on the root. The launch variants
 * registered at the end are given Build to run, which first puts the button templates in the
 * registry and only then creates the objects. The order in which children are created is their
 * index under the parent, as the numbered notes show, so a new child belongs after the last one.
 */
#include "debug/menu/debug_overlay.h"

#include <string>

#include "core/app/launch.h"
#include "debug/tools/debug_fps_meter.h"
#include "debug/menu/debug_menu_functionality.h"
#include "debug/menu/debug_menu_openers.h"
#include "debug/menu/debug_modal_vm.h"
#include "debug/tools/debug_tools.h"
#include "platform/maths/color.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/templates.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"

namespace Quenfold::Debug {
namespace {

using platform::Color;
using platform::SceneObject;
using platform::Vector2;

constexpr Color kShadeColor{0.04f, 0.06f, 0.10f, 0.96f};
constexpr Color kPanelColor{0.10f, 0.14f, 0.22f, 0.95f};
constexpr Color kButtonColor = Color::FromBytes(46, 96, 160);
constexpr Color kParamButtonColor = Color::FromBytes(120, 72, 150);
constexpr Color kFieldColor = Color::FromBytes(240, 236, 226);
constexpr Color kInkColor = Color::FromBytes(30, 30, 36);
constexpr Color kHintColor{1.0f, 1.0f, 1.0f, 0.6f};
// The menu's texts and body start 20 units to the right of this, at 64, so the strip keeps a
// column to itself.
constexpr float kStripWidth = 44.0f;
constexpr Vector2 kCell{500.0f, 92.0f};
constexpr Vector2 kCellSpacing{20.0f, 14.0f};

// A child placed by anchors (fractions of the parent) and offsets in canvas units.
SceneObject* Placed(const std::string& name, SceneObject* parent, Vector2 anchorMin, Vector2 anchorMax,
                    Vector2 offsetMin = {}, Vector2 offsetMax = {}) {
  // Offsets count from the anchors, so equal anchors on an axis fix the size there and different
  // ones stretch it. The FPS box has both anchors at {1, 0} and offsets {-240, 6} and {-12, 44},
  // which makes it 228 by 38 units in the lower right corner.
  SceneObject* object = platform::CreateUiObject(name, parent);
  auto* rect = platform::RectTransform::Of(object);
  rect->SetAnchors(anchorMin, anchorMax);
  rect->SetOffsetMin(offsetMin);
  rect->SetOffsetMax(offsetMax);
  return object;
}

platform::Text* AddOverlayText(SceneObject* object, const std::string& text, int size, Color color,
                               platform::TextAnchor alignment) {
  auto* label = object->AddComponent<platform::Text>();
  label->SetText(text);
  label->SetFontSize(size);
  label->SetColor(color);
  label->SetAlignment(alignment);
  // Texts lie over images that take the taps; a label that took them would stand between the
  // finger and its button.
  label->SetRaycastTarget(false);
  return label;
}

// A button whose last child is its label.
platform::Button* AddButtonParts(SceneObject* object, Color color, int fontSize) {
  object->AddComponent<platform::Image>()->SetColor(color);
  auto* button = object->AddComponent<platform::Button>();
  SceneObject* label = Placed("Label", object, {0, 0}, {1, 1}, {10, 4}, {-10, -4});
  platform::Text* text = AddOverlayText(label, "", fontSize, Color::White(), platform::TextAnchor::MiddleCenter);
  // A long command name shrinks to fit, from fontSize down to 16, so fontSize must not be below
  // 16.
  text->SetBestFit(true);
  text->SetBestFitSizes(16, fontSize);
  return button;
}

SceneObject* MakeCommandButton(SceneObject* parent) {
  SceneObject* object = platform::CreateUiObject(DebugMenuFunctionality::kDebugButton, parent);
  platform::RectTransform::Of(object)->SetSizeDelta(kCell);
  AddButtonParts(object, kButtonColor, 30);
  return object;
}

SceneObject* MakeCommandButtonWithParam(SceneObject* parent) {
  SceneObject* object = platform::CreateUiObject(DebugMenuFunctionality::kDebugButtonWithParam, parent);
  platform::RectTransform::Of(object)->SetSizeDelta(kCell);
  // The input takes the left 38 percent of the cell and the button the rest: of 500 units, 190 for
  // the input, less a gap of 6, and 310 for the button. The 0.38 here and the one at the button
  // must change together.
  SceneObject* input = Placed("Input", object, {0, 0}, {0.38f, 1}, {0, 6}, {-6, -6});
  input->AddComponent<platform::Image>()->SetColor(kFieldColor);
  SceneObject* typed = Placed("Text", input, {0, 0}, {1, 1}, {8, 0}, {-8, 0});
  platform::Text* text = AddOverlayText(typed, "", 28, kInkColor, platform::TextAnchor::MiddleLeft);
  auto* field = input->AddComponent<platform::InputField>();
  field->textComponent = text;
  SceneObject* press = Placed("Button", object, {0.38f, 0}, {1, 1});
  AddButtonParts(press, kParamButtonColor, 28);
  return object;
}

SceneObject* MakeModalButton(SceneObject* parent) {
  SceneObject* object = platform::CreateUiObject("Button", parent);
  platform::RectTransform::Of(object)->SetSizeDelta({640.0f, 96.0f});
  // The height is given twice, as size and as preferred height, so that a layout group which reads
  // the latter arrives at the same 96.
  object->AddComponent<platform::LayoutElement>()->SetPreferredHeight(96.0f);
  AddButtonParts(object, kButtonColor, 32);
  return object;
}

// Both components are added before any child exists, so neither may look for a child while it is
// being added.
void BuildMenu(SceneObject* menu) {
  menu->AddComponent<DebugMenuFunctionality>();
  menu->AddComponent<DebugMenuRefresher>();
  // 0: the shade, which also keeps taps off the game while the menu is up.
  Placed("Background", menu, {0, 0}, {1, 1})->AddComponent<platform::Image>()->SetColor(kShadeColor);
  // 1: the title.
  AddOverlayText(Placed("Title", menu, {0, 1}, {1, 1}, {kStripWidth + 20, -110}, {-20, -30}), "Debug menu", 48,
                 Color::White(), platform::TextAnchor::MiddleLeft)
      ->SetFontStyle(platform::FontStyle::Bold);
  // 2: the body, whose first child holds the info panel and the command list.
  SceneObject* body = Placed("Body", menu, {0, 0}, {1, 1}, {kStripWidth + 20, 110}, {-20, -120});
  SceneObject* content = Placed("Content", body, {0, 0}, {1, 1});
  // The info panel has the upper 38 percent and the command list the lower 62. Each gives up 10
  // units at the border, which leaves a gap of 20; the 0.62 is used for both and must match.
  SceneObject* info = Placed("InfoPanel", content, {0, 0.62f}, {1, 1}, {0, 10}, {0, 0});
  info->AddComponent<platform::Image>()->SetColor(kPanelColor);
  AddOverlayText(Placed("InfoText", info, {0, 0}, {1, 1}, {18, 10}, {-18, -10}), "", 26, Color::White(),
                 platform::TextAnchor::UpperLeft)
      ->SetVerticalOverflow(platform::Text::VerticalOverflow::Truncate);
  SceneObject* functions = Placed("Functions", content, {0, 0}, {1, 0.62f}, {0, 0}, {0, -10});
  functions->AddComponent<platform::Image>()->SetColor(Color{1, 1, 1, 0.04f});
  SceneObject* viewport = Placed("Viewport", functions, {0, 0}, {1, 1});
  viewport->AddComponent<platform::RectMask2D>();
  SceneObject* list = Placed("List", viewport, {0, 1}, {1, 1});
  auto* listRect = platform::RectTransform::Of(list);
  // With its pivot on the top edge the list stays at the top of the viewport, and a height it is
  // given later extends it downwards; it starts with none.
  listRect->SetPivot({0.5f, 1.0f});
  listRect->SetSizeDelta({0.0f, 0.0f});
  auto* grid = list->AddComponent<platform::GridLayoutGroup>();
  grid->SetCellSize(kCell);
  grid->SetSpacing(kCellSpacing);
  grid->SetConstraint(platform::GridLayoutGroup::Constraint::FixedColumnCount);
  // With two columns, n commands fill half of n rows, rounded up: 5 commands take 3 rows, 3 * 92 +
  // 2 * 14 = 304 units before padding.
  grid->SetConstraintCount(2);
  grid->SetPadding({0.0f, 0.0f, 10.0f, 10.0f});
  grid->SetChildAlignment(platform::TextAnchor::UpperCenter);
  auto* scroll = functions->AddComponent<platform::ScrollRect>();
  scroll->SetViewport(platform::RectTransform::Of(viewport));
  scroll->SetContent(listRect);
  scroll->SetAxes(false, true);
  scroll->SetMovementType(platform::ScrollRect::MovementType::Clamped);
  // 3 to 5: how to close it, the build, a rule under the title.
  AddOverlayText(Placed("Hint", menu, {0, 0}, {1, 0}, {kStripWidth + 20, 30}, {-20, 100}),
                 "Drag along the left edge to close", 28, kHintColor, platform::TextAnchor::MiddleCenter);
  AddOverlayText(Placed("Build", menu, {0, 1}, {1, 1}, {kStripWidth + 20, -110}, {-20, -30}), "development build", 26,
                 kHintColor, platform::TextAnchor::MiddleRight);
  Placed("Rule", menu, {0, 1}, {1, 1}, {kStripWidth + 20, -116}, {-20, -112})
      ->AddComponent<platform::Image>()
      ->SetColor(kHintColor);
  // 6: the name of the modal in front.
  AddOverlayText(Placed("CurrentModal", menu, {0, 0}, {1, 0}, {kStripWidth + 20, 90}, {-20, 130}), "", 24, kHintColor,
                 platform::TextAnchor::MiddleLeft);
}

}  // namespace

void DebugOverlay::RegisterTemplates() {
  // Each name is checked on its own: a template already registered stays, and the missing ones are
  // still added.
  if (!platform::TemplateRegistry::Has(DebugMenuFunctionality::kDebugButton)) {
    platform::TemplateRegistry::Register(DebugMenuFunctionality::kDebugButton, MakeCommandButton);
  }
  if (!platform::TemplateRegistry::Has(DebugMenuFunctionality::kDebugButtonWithParam)) {
    platform::TemplateRegistry::Register(DebugMenuFunctionality::kDebugButtonWithParam, MakeCommandButtonWithParam);
  }
  if (!platform::TemplateRegistry::Has(DebugModalVM::kButtonTemplate)) {
    platform::TemplateRegistry::Register(DebugModalVM::kButtonTemplate, MakeModalButton);
  }
}

SceneObject* DebugOverlay::Build() {
  RegisterTemplates();
  SceneObject* overlay = platform::CreateUiObject(kName);
  auto* canvas = overlay->AddComponent<platform::Canvas>();
  canvas->SetOverrideSorting(true);
  canvas->SetSortingOrder(kSortingOrder);
  auto* scaler = overlay->AddComponent<platform::CanvasScaler>();
  scaler->SetUiScaleMode(platform::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({1080.0f, 1920.0f});
  // Width and height count equally. A 2160 by 3840 screen doubles both, so the strip of 44 units
  // covers 88 pixels.
  scaler->SetMatchWidthOrHeight(0.5f);
  // Both inputs sit on the root and not on the menu, which is inactive while closed: there they
  // would stop with it and could not open it again.
  overlay->AddComponent<DebugMenuTouchInput>();
  overlay->AddComponent<DebugMenuKeyInput>();
  // 0: the strip a drag starts on, unseen: the game's own edge shows as it is.
  SceneObject* strip = Placed("DragArea", overlay, {0, 0}, {0, 1}, {0, 0}, {kStripWidth, 0});
  strip->AddComponent<platform::Image>()->SetColor(Color::Clear());
  strip->AddComponent<DebugOverlayPassThrough>();
  // 1: the frame-rate meter.
  SceneObject* fps = Placed("FPS", overlay, {1, 0}, {1, 0}, {-240, 6}, {-12, 44});
  // The text goes on before the meter, whose Start looks for it on the same object and switches
  // the meter off when there is none.
  AddOverlayText(fps, "", 26, Color::White(), platform::TextAnchor::MiddleRight);
  fps->AddComponent<DebugFPSMeter>();
  // 2: the menu, awake from the start so it hears every registration, then hidden.
  SceneObject* menu = Placed(kMenuName, overlay, {0, 0}, {1, 1});
  BuildMenu(menu);
  menu->SetActive(false);
  // The tools that sit beside the menu.
  overlay->AddComponent<DebugBackButton>();
  overlay->AddComponent<DebugApplicationPause>();
  overlay->AddComponent<DebugVarious>();
  // No frame-rate alert here: the frames of a sped-up run (--time-scale) would read as a slow
  // device's. A scene that measures a device places one.
  return overlay;
}

namespace {
void InstallDebugOverlay(Launch&) { DebugOverlay::Build(); }
// These constants register themselves when the program's statics are initialised, with no call
// from elsewhere; the overlay itself is built only when InstallDebugOverlay is called. A variant
// without a line here gets no overlay from this code.
const VariantAdditionRegistration orlunOverlay{"orlun", InstallDebugOverlay};
const VariantAdditionRegistration cravelOverlay{"cravel", InstallDebugOverlay};
const VariantAdditionRegistration sedrinOverlay{"sedrin", InstallDebugOverlay};
const VariantAdditionRegistration tournamentOverlay{"tournament", InstallDebugOverlay};
}  // namespace

}  // namespace Quenfold::Debug
