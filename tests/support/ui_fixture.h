#pragma once

#include <string>

#include "platform/input/input.h"
#include "platform/maths/color.h"
#include "platform/render/card_textures.h"
#include "platform/render/screen.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite.h"
#include "support/engine_fixture.h"

// An engine test with a screen of 1080 x 1920 pixels, clean input and an event system. Boxes are
// placed by their centre in canvas units.
class UiTest : public EngineTest {
 public:
  static constexpr int kScreenWidth = 1080;
  static constexpr int kScreenHeight = 1920;

  UiTest() {
    platform::Screen::SetSize(kScreenWidth, kScreenHeight);
    platform::Input::ResetForTests();
    platform::SpriteRegistry::ResetForTests();
    platform::CardTextures::ResetForTests();
  }
  ~UiTest() override {
    platform::Screen::ResetForTests();
    platform::Input::ResetForTests();
    platform::SpriteRegistry::ResetForTests();
    platform::CardTextures::ResetForTests();
  }

  platform::SceneObject* MakeCanvas(const std::string& name = "Canvas") {
    platform::SceneObject* canvas = platform::CreateUiObject(name);
    canvas->AddComponent<platform::Canvas>();
    return canvas;
  }

  // A box whose centre sits `center` from the parent's centre, with an image of `color`.
  platform::SceneObject* MakeBox(const std::string& name, platform::SceneObject* parent, platform::Vector2 center,
                                 platform::Vector2 size, platform::Color color = platform::Color::White()) {
    platform::SceneObject* box = platform::CreateUiObject(name, parent);
    auto* rt = box->GetComponent<platform::RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(center);
    box->AddComponent<platform::Image>()->SetColor(color);
    return box;
  }

  static platform::RectTransform* Rt(platform::SceneObject* o) { return o->GetComponent<platform::RectTransform>(); }

  // Screen point of a canvas point given from the screen centre (canvas scale 1).
  static platform::Vector2 At(float x, float y) { return {kScreenWidth / 2.0f + x, kScreenHeight / 2.0f + y}; }

  platform::EventSystem events;
};
