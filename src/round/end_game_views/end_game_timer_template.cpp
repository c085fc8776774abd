// The classic board's end-of-round countdown as the board view places it: a dark plate with the
// time left and its unit word, hidden until a countdown starts.
#include <string>
#include <vector>

#include "navigation/core/insertable.h"
#include "platform/maths/color.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/templates.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "round/end_game_views/end_game_timer_manager.h"
#include "ui/widgets/shape_sprites.h"

namespace Quenfold::RAVazuruzud {
namespace {

// The box is 16 units taller than the font size: the 64 and 28 lines below get heights of 80 and
// 44, together within the plate's 150. It is no raycast target, so the text does not catch input
// meant for what lies behind it.
platform::Text* Line(platform::SceneObject* parent, const char* name, int size, float y, platform::Color colour) {
  platform::SceneObject* object = platform::CreateUiObject(name, parent);
  auto* rect = platform::RectTransform::Of(object);
  rect->SetSizeDelta({300.0f, static_cast<float>(size) + 16.0f});
  rect->SetAnchoredPosition({0.0f, y});
  auto* text = object->AddComponent<platform::Text>();
  text->SetFontSize(size);
  text->SetFontStyle(platform::FontStyle::Bold);
  text->SetAlignment(platform::TextAnchor::MiddleCenter);
  text->SetColor(colour);
  text->SetRaycastTarget(false);
  return text;
}

// Builds the parts under the given parent and returns the root; both texts are children of that
// root, so the timer's plain pointers to them stay within one object tree.
platform::SceneObject* MakeCountdown(platform::SceneObject* parent) {
  platform::SceneObject* root = platform::CreateUiObject("EndGameTimer", parent);
  platform::RectTransform::Of(root)->SetSizeDelta({300.0f, 150.0f});
  root->AddComponent<Insertable>()->labels = std::vector<std::string>{"slot_end_game_timer"};
  auto* plate = root->AddComponent<platform::Image>();
  plate->SetSprite(ShapeSprites::RoundedBox("end_game_timer_plate", 300, 150, 26.0f, platform::Color::White(), 4.0f,
                                            platform::Color::FromBytes(255, 120, 90)));
  plate->SetColor(platform::Color::FromBytes(40, 24, 30, 230));
  plate->SetRaycastTarget(false);
  auto* timer = root->AddComponent<EndGameTimerManager>();
  timer->endGameTimerText = Line(root, "Time", 64, 14.0f, platform::Color::FromBytes(255, 236, 200));
  timer->timeUnitText = Line(root, "Unit", 28, -46.0f, platform::Color::FromBytes(255, 160, 130));
  // Hidden last, when the parts are in place; StartTimer switches this same object on, and expiry
  // or FinishTimer switches it off.
  root->SetActive(false);
  return root;
}

// The comma expression yields true after the call, so initializing this constant registers the
// factory during static initialization, with no explicit call needed.
const bool endGameTimerTemplateRegistered = (platform::TemplateRegistry::Register(IEndGameTimer::kTemplate, MakeCountdown), true);

}  // namespace
}  // namespace Quenfold::RAVazuruzud
