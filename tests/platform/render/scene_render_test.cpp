/*
 * Builds small UI scenes from canvases, images, text and effects, draws them through UiSystem and
 * checks the result as pixels or as draw counts. Objects are placed from the canvas centre with y
 * upwards, and PixelAt turns such a point into a pixel, which holds only while screen and renderer
 * share the fixture's size. Scenes are laid out with ForceUpdateCanvases before they are drawn.
 * Other tests take PNG files through saving, loading, damage and concurrent writers, and draw a
 * card picture as a free quad.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/render/card_textures.h"
#include "platform/render/null_renderer.h"
#include "platform/render/pixel_buffer.h"
#include "platform/render/png.h"
#include "platform/render/sdl_renderer.h"
#include "platform/render/texture.h"
#include "platform/scene/scene_object.h"
#include "platform/system/file_write.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/outline_effect.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/shadow.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "support/ui_fixture.h"

namespace {

using platform::Color;
using platform::PixelBuffer;
using platform::SceneObject;
using platform::Sprite;
using platform::Vector2;

// Felt is dark in every channel, its red only about 0.07, so cards, white letters and effects all
// stand out against it.
constexpr Color kFelt = Color::FromBytes(18, 72, 40);
constexpr Color kRed = Color::FromBytes(220, 30, 30);
constexpr Color kGold = Color::FromBytes(240, 190, 50);

// Extends the UI fixture with helpers for labels, cards and a whole table.
class SceneRenderTest : public UiTest {
 public:
  static constexpr int kWidth = 360;
  static constexpr int kHeight = 640;

  // The screen must have the size the renderers are created with, or the points given to PixelAt
  // would fall on other pixels.
  SceneRenderTest() { platform::Screen::SetSize(kWidth, kHeight); }

  // Position and box are in the parent's terms, and the text is centred in its box. The label is
  // returned so that the caller can style it further, as the bold title does.
  platform::Text* Label(SceneObject* parent, const std::string& text, Vector2 at, Vector2 box, int size, Color color) {
    SceneObject* o = platform::CreateUiObject("label", parent);
    Rt(o)->SetSizeDelta(box);
    Rt(o)->SetAnchoredPosition(at);
    auto* label = o->AddComponent<platform::Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor(color);
    label->SetAlignment(platform::TextAnchor::MiddleCenter);
    return label;
  }

  // The box of 90 by 126 has the same 5 to 7 shape as the 70 by 98 card pictures, so a face is not
  // stretched. Positive degrees turn the card counter-clockwise.
  SceneObject* Card(SceneObject* parent, platform::SpriteRef sprite, Vector2 at, float degrees) {
    SceneObject* card = MakeBox("card", parent, at, {90, 126});
    card->GetComponent<platform::Image>()->SetSprite(std::move(sprite));
    card->GetTransform().SetLocalRotationZ(degrees);
    return card;
  }

  // Text, images, three cards and a button on a felt background.
  void BuildScene() {
    SceneObject* canvas = MakeCanvas();
    SceneObject* felt = MakeBox("felt", canvas, {0, 0}, {0, 0}, kFelt);
    // Its own size is zero, so the felt owes its whole extent to being stretched over the canvas.
    // It is made first and lies beneath everything added after it.
    Rt(felt)->Stretch();
    Label(canvas, "Quenfold", {0, 250}, {300, 60}, 40, Color::White())->SetFontStyle(platform::FontStyle::Bold);
    MakeBox("red", canvas, {-120, 170}, {80, 40}, kRed);
    auto* timer = MakeBox("timer", canvas, {120, 170}, {50, 50}, Color::FromBytes(80, 160, 255))
                      ->GetComponent<platform::Image>();
    timer->SetType(platform::Image::Type::Filled);
    timer->SetFillAmount(0.7f);
    Card(canvas, Sprite::CardFace(2, 1), {-110, 40}, 0.0f);   // ace of hearts
    Card(canvas, Sprite::CardBack(), {0, 40}, 0.0f);
    Card(canvas, Sprite::CardFace(0, 13), {110, 40}, 12.0f);  // king of spades, turned
    SceneObject* button = MakeBox("button", canvas, {0, -150}, {200, 60}, kGold);
    button->AddComponent<platform::Button>();
    Label(button, "Play", {0, 0}, {200, 60}, 28, Color::Black());
    Label(canvas, "Tap a card to move it, drag it to a pile", {0, -240}, {300, 60}, 18, Color::White());
    // No frame loop runs in a test, so the pending canvas work is done here, before anything is
    // drawn.
    platform::Canvas::ForceUpdateCanvases();
  }

  // Screen pixel of a canvas point given from the centre.
  static Color PixelAt(const PixelBuffer& image, float x, float y) {
    return image.At(static_cast<int>(kWidth / 2.0f + x), static_cast<int>(kHeight / 2.0f - y));
  }
};

// Four steps of 255 are allowed in each channel, and alpha is not compared.
void ExpectColorNear(Color got, Color want, const std::string& where) {
  constexpr float kTolerance = 4.0f / 255.0f;
  EXPECT_NEAR(got.r, want.r, kTolerance) << where;
  EXPECT_NEAR(got.g, want.g, kTolerance) << where;
  EXPECT_NEAR(got.b, want.b, kTolerance) << where;
}

// The pixels are checked on the picture loaded back from disk, so drawing, reading back, saving
// and loading are all covered by one pass.
TEST_F(SceneRenderTest, RendersTheTestSceneToAPngOffScreen) {
  BuildScene();
  std::string error;
  auto renderer = platform::SdlRenderer::CreateOffscreen(kWidth, kHeight, &error);
  ASSERT_NE(renderer, nullptr) << error;
  // Black differs from the felt, so a background that fails to draw cannot pass for one that did.
  renderer->BeginFrame(Color::Black());
  platform::UiSystem::Draw(*renderer);
  renderer->EndFrame();
  PixelBuffer frame;
  ASSERT_TRUE(renderer->ReadPixels(frame));
  const auto path = DataDir() / "scene.png";
  ASSERT_TRUE(platform::SavePng(path, frame, &error)) << error;

  const auto image = platform::LoadPng(path, &error);
  ASSERT_TRUE(image.has_value()) << error;
  EXPECT_EQ(image->width, kWidth);
  EXPECT_EQ(image->height, kHeight);
  ExpectColorNear(image->At(3, 3), kFelt, "background");
  ExpectColorNear(PixelAt(*image, -120, 170), kRed, "red box");
  ExpectColorNear(PixelAt(*image, -80, -150), kGold, "button, beside its label");
  // The ace is centred on (-110, 40), which puts its lower left corner at (-155, -23). This point
  // lies 7 pixels in and 8 up, on the plain face away from the marks.
  ExpectColorNear(PixelAt(*image, -148, -15), Color::FromBytes(252, 252, 248), "face of the ace, bottom-left");
  const Color pip = PixelAt(*image, -110, 40);
  EXPECT_GT(pip.r, 0.6f) << "the ace's heart is red";
  EXPECT_LT(pip.g, 0.3f);
  const Color back = PixelAt(*image, 0, 40);
  EXPECT_GT(back.b, back.r + 0.2f) << "the card back is blue";
  // The title's letters are white somewhere in its box; the felt is not.
  float brightest = 0.0f;
  // Scans 201 pixels along the title's middle line, since the place of the letters' strokes
  // depends on the font.
  for (int x = -100; x <= 100; ++x) brightest = std::max(brightest, PixelAt(*image, static_cast<float>(x), 250).g);
  EXPECT_GT(brightest, 0.9f);
  // Turned 12 degrees, the king reaches past its upright outline on the left.
  const Color turned = PixelAt(*image, 110 - 50, 40 + 30);
  EXPECT_GT(turned.r, 0.15f) << "card, not felt";
}

// The inactive box and the one with a group alpha of zero must cost no draw call. The boxes a, b
// and clipped remain, and the label is wide enough to keep its two words on one line.
TEST_F(SceneRenderTest, NullRendererCountsOnlyWhatIsVisible) {
  SceneObject* canvas = MakeCanvas();
  MakeBox("a", canvas, {0, 0}, {10, 10});
  MakeBox("b", canvas, {20, 0}, {10, 10});
  MakeBox("off", canvas, {40, 0}, {10, 10})->SetActive(false);
  MakeBox("faded", canvas, {60, 0}, {10, 10})->AddComponent<platform::CanvasGroup>()->SetAlpha(0.0f);
  SceneObject* clip = platform::CreateUiObject("clip", canvas);
  clip->AddComponent<platform::RectMask2D>();
  MakeBox("clipped", clip, {0, 0}, {10, 10});
  Label(canvas, "two words", {0, 100}, {400, 40}, 20, Color::White());
  platform::Canvas::ForceUpdateCanvases();

  platform::NullRenderer renderer(kWidth, kHeight);
  renderer.BeginFrame(Color::Black());
  platform::UiSystem::Draw(renderer);
  renderer.EndFrame();
  EXPECT_EQ(renderer.FrameStats().drawCalls, 4);  // three boxes and one line of text
  EXPECT_EQ(renderer.FrameStats().texts, 1);
  EXPECT_EQ(renderer.ClipChanges(), 2);            // set for the clipped box, lifted at the end
}

TEST_F(SceneRenderTest, PngRoundTripsAndRefusesBrokenFiles) {
  PixelBuffer picture(3, 2, Color::FromBytes(10, 20, 30, 255));
  // One pixel differs in colour and has half alpha, so swapped rows, swapped channels or lost
  // alpha would show in the exact comparison.
  picture.Set(2, 1, Color::FromBytes(200, 100, 50, 128));
  const auto path = DataDir() / "small.png";
  ASSERT_TRUE(platform::SavePng(path, picture));
  const auto back = platform::LoadPng(path);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->rgba, picture.rgba);

  const std::vector<std::uint8_t> good(picture.rgba.begin(), picture.rgba.end());
  std::vector<std::uint8_t> file;
  {
    std::ifstream in(path, std::ios::binary);
    file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Three ways to be unreadable: no bytes at all, eight bytes that are not the PNG signature, and
  // a real file cut in half, which begins correctly and fails only later.
  const std::vector<std::vector<std::uint8_t>> broken = {
      {},
      {1, 2, 3, 4, 5, 6, 7, 8},
      std::vector<std::uint8_t>(file.begin(), file.begin() + static_cast<long>(file.size() / 2)),
  };
  for (const auto& bytes : broken) {
    // Declared anew for each input, so a text found in it must come from this call.
    std::string error;
    EXPECT_FALSE(platform::DecodePng(bytes, &error).has_value()) << bytes.size();
    EXPECT_FALSE(error.empty());
  }
  // Saving into a missing directory must fail without creating that directory.
  EXPECT_FALSE(platform::SavePng(DataDir() / "missing-dir" / "x.png", picture));
  EXPECT_FALSE(std::filesystem::exists(DataDir() / "missing-dir"));
}

// Four threads save the same path 20 times each. Each of the 80 saves must report success, the
// file must be one whole picture at the end, and no temporary file may stay behind.
TEST_F(SceneRenderTest, SavesOfOneFileAtOnceEachSucceedAndLeaveAWholePicture) {
  const PixelBuffer picture(64, 64, Color::FromBytes(10, 20, 30, 255));
  const auto path = DataDir() / "shared.png";
  std::vector<std::thread> savers;
  // Failures are counted atomically and checked after the threads end, which leaves the assertions
  // to the main thread.
  std::atomic<int> failed{0};
  for (int i = 0; i < 4; ++i) {
    savers.emplace_back([&] {
      for (int n = 0; n < 20; ++n) {
        if (!platform::SavePng(path, picture)) ++failed;
      }
    });
  }
  // Joined before the count and the file are read, and before the locals that the threads hold by
  // reference go out of scope.
  for (auto& saver : savers) saver.join();
  EXPECT_EQ(failed, 0);
  const auto back = platform::LoadPng(path);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->rgba, picture.rgba);
  for (const auto& entry : std::filesystem::directory_iterator(DataDir())) {
    EXPECT_FALSE(platform::FileWrite::IsTemporaryName(entry.path().filename().string())) << entry.path();
  }
}

// Rank 0 asks for the back, whose middle is clearly bluer than red. That colour then tells the
// picture from the black target.
TEST_F(SceneRenderTest, CardPicturesDrawAsFreeQuadsWithoutShearing) {
  const auto back = platform::CardTextures::Exact(0, 0, 70, 98);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->Width(), 70);
  EXPECT_EQ(back->Height(), 98);
  const Color middle = back->Pixels().At(35, 49);
  EXPECT_GT(middle.b, middle.r + 0.2f);

  // Drawn as a quad narrowed at the top, as a card turning away would look; the quad is split
  // into cells, so the middle of the picture stays in the middle of the quad.
  auto renderer = platform::SdlRenderer::CreateOffscreen(100, 100);
  ASSERT_NE(renderer, nullptr);
  renderer->BeginFrame(Color::Black());
  // The top is 40 wide and the bottom 80. At y = 15 the left edge runs at about x = 29, so (15,
  // 15) lies outside the quad although it is within the quad's bounding box.
  const Vector2 corners[4] = {{30, 10}, {70, 10}, {90, 90}, {10, 90}};
  renderer->FillQuad(corners, Color::White(), back.get());
  renderer->EndFrame();
  PixelBuffer frame;
  ASSERT_TRUE(renderer->ReadPixels(frame));
  EXPECT_GT(frame.At(50, 50).b, 0.3f);           // inside the quad
  EXPECT_EQ(frame.At(15, 15), Color::Black());   // outside it, beside the narrow top
  EXPECT_GT(renderer->FrameStats().triangles, 2);
}

// An outline rings an image on every side, fades with the image and goes when switched off; a
// shadow lies on one side only.
TEST_F(SceneRenderTest, OutlinesRingImagesAndShadowsFallToOneSide) {
  SceneObject* canvas = MakeCanvas();
  MakeBox("felt", canvas, {0, 0}, {kWidth, kHeight}, kFelt);
  SceneObject* ringed = MakeBox("ringed", canvas, {-80, 0}, {60, 60}, kRed);
  auto* outline = ringed->AddComponent<platform::OutlineEffect>();
  outline->SetEffectColor(kGold);
  outline->SetEffectDistance({6, 6});
  SceneObject* shaded = MakeBox("shaded", canvas, {80, 0}, {60, 60}, kRed);
  auto* shadow = shaded->AddComponent<platform::Shadow>();
  shadow->SetEffectColor(kGold);
  // Negative y points down, so the shadow shows in a strip along the right and lower edges, from
  // 110 to 116 across. The image's left side stays bare.
  shadow->SetEffectDistance({6, -6});
  platform::Canvas::ForceUpdateCanvases();
  auto renderer = platform::SdlRenderer::CreateOffscreen(kWidth, kHeight);
  ASSERT_NE(renderer, nullptr);
  // Draws the whole scene into a fresh frame and returns its pixels, so pictures before and after
  // a change can be compared.
  auto draw = [&] {
    renderer->BeginFrame(Color::Black());
    platform::UiSystem::Draw(*renderer);
    renderer->EndFrame();
    PixelBuffer frame;
    EXPECT_TRUE(renderer->ReadPixels(frame));
    return frame;
  };

  PixelBuffer frame = draw();
  ExpectColorNear(PixelAt(frame, -80, 0), kRed, "the outlined image itself");
  for (const auto& [dx, dy] : std::vector<std::pair<float, float>>{{-33, 0}, {33, 0}, {0, 33}, {0, -33}}) {
    ExpectColorNear(PixelAt(frame, -80 + dx, dy), kGold, "outline beside the image");
  }
  ExpectColorNear(PixelAt(frame, -80 - 40, 0), kFelt, "past the outline");
  ExpectColorNear(PixelAt(frame, 80 + 33, -3), kGold, "shadow to the lower right");
  ExpectColorNear(PixelAt(frame, 80 - 33, 3), kFelt, "no shadow to the upper left");

  // The box goes invisible along with its outline, so plain felt is expected where the ring was.
  // The shadow stays enabled and has to vanish through its image's alpha alone.
  ringed->GetComponent<platform::Image>()->SetDrawAlpha(0.0f);
  outline->SetEnabled(false);
  shaded->GetComponent<platform::Image>()->SetDrawAlpha(0.0f);
  // There is no second ForceUpdateCanvases here: changes to draw alpha and to an effect's enabled
  // state must show in the next draw without it.
  frame = draw();
  ExpectColorNear(PixelAt(frame, -80 - 33, 0), kFelt, "outline switched off");
  ExpectColorNear(PixelAt(frame, 80 + 33, -3), kFelt, "shadow of an invisible image");
}

}  // namespace
