#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "navigation/core/modal_view_model.h"
#include "navigation/core/slot_manager.h"
#include "navigation/navigation_fixture.h"
#include "platform/display/canvas_presenter.h"
#include "platform/render/pixel_buffer.h"
#include "platform/render/png.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite.h"
#include "qf_build_paths.h"

namespace Quenfold::Testing {
namespace {

using platform::Color;
using platform::Vector2;

constexpr Color kFelt = Color::FromBytes(18, 110, 50);
constexpr Color kPanel = Color::FromBytes(235, 225, 200);

// How far apart two colours are, channel by channel, in bytes.
int Distance(Color a, Color b) {
  auto byte = [](float v) { return static_cast<int>(v * 255.0f + 0.5f); };
  return std::abs(byte(a.r) - byte(b.r)) + std::abs(byte(a.g) - byte(b.g)) + std::abs(byte(a.b) - byte(b.b));
}

class ModalScreenshotTest : public ModalTest {
 public:
  ModalScreenshotTest() {
    // The scene the modal opens over: felt and a few cards on the Screen layer.
    SceneObject* screenLayer = root->Find("CanvasScaledHolder/CanvasScreen");
    SceneObject* felt = platform::CreateUiObject("Felt", screenLayer);
    platform::RectTransform::Of(felt)->Stretch();
    felt->AddComponent<platform::Image>()->SetColor(kFelt);
    for (int i = 0; i < 4; ++i) {
      SceneObject* card = platform::CreateUiObject("Card", screenLayer);
      platform::RectTransform::Of(card)->SetSizeDelta({platform::Sprite::kCardSize.x * 1.4f, platform::Sprite::kCardSize.y * 1.4f});
      platform::RectTransform::Of(card)->SetAnchoredPosition({-390.0f + 260.0f * i, 700.0f});
      card->AddComponent<platform::Image>()->SetSprite(platform::Sprite::CardFace(i, 1 + i));
    }
  }

  Vector2 CentreOf(SceneObject* object) const { return platform::RectTransform::Of(object)->WorldRect().Center(); }

  // The suite runs this test alone and inside its shuffled program at once: each process writes and
  // reads back its own file, then moves it to the name that is looked at.
  static std::filesystem::path Shot(const char* name) {
    std::filesystem::path dir = QF_TEST_OUTPUT_DIR;
    std::filesystem::create_directories(dir);
    return dir / (std::string(name) + "." + std::to_string(::getpid()));
  }
  static void Keep(const std::filesystem::path& shot) {
    std::filesystem::path kept = shot;
    std::filesystem::rename(shot, kept.replace_extension());
  }
};

TEST_F(ModalScreenshotTest, AModalOpensOverTheSceneAndItsCloseButtonTakesItOffOnce) {
  Modals::Options options;
  options.overlayType = Modals::OverlayType::FullScreen;
  options.overlayColor = Color{0.0f, 0.0f, 0.0f, 0.6f};
  options.closeButtonAtShow = true;
  options.inAnimation = {Modals::AnimationType::Grow, 0.3f, platform::Ease::OutQuad};
  options.outAnimation = {Modals::AnimationType::FadeOut, 0.3f, platform::Ease::Linear};
  Show("Quenfold", options, true);
  Modals::ModalViewModel* view = View();
  ASSERT_NE(view, nullptr);
  // The content decides what closing means: here it finishes the modal.
  auto* content = view->myContentGO->Child(0)->GetComponent<ListeningContent>();
  platform::Handle<Modals::ModalViewModel> live(view);
  content->onClose = [live] {
    if (live) live->Finish();
  };
  Step(30);
  ASSERT_EQ(JournalOf({"AtModalInAnimationFinished"}).size(), 1u);

  const std::filesystem::path shot = Shot("modal_over_scene.png");
  std::string error;
  ASSERT_TRUE(platform::SaveCanvasesAsPng(shot, &error)) << error;
  std::optional<platform::PixelBuffer> image = platform::LoadPng(shot, &error);
  ASSERT_TRUE(image) << error;
  Keep(shot);
  ASSERT_EQ(image->width, kScreenWidth);
  // Outside the panel the felt is dimmed by the overlay; inside, the panel shows as it is.
  const Color dimmed = image->At(40, 1880);
  EXPECT_LT(Distance(dimmed, Color{kFelt.r * 0.4f, kFelt.g * 0.4f, kFelt.b * 0.4f, 1.0f}), 12);
  EXPECT_LT(Distance(image->At(kScreenWidth / 2, kScreenHeight / 2), kPanel), 6);
  SceneObject* button = view->myCloseButton.Get();
  ASSERT_TRUE(button->ActiveInHierarchy());
  const Vector2 press = CentreOf(button);
  EXPECT_GT(Distance(image->At(static_cast<int>(press.x), kScreenHeight - 1 - static_cast<int>(press.y)), dimmed), 30);

  events.PointerDown(platform::PointerEventData::kMousePointerId, press);
  events.PointerUp(platform::PointerEventData::kMousePointerId, press);
  EXPECT_EQ(JournalOf({"AtModalTouchClose"}).size(), 1u);
  EXPECT_EQ(closes, 0);  // the out animation runs first
  Step(10);
  EXPECT_GT(view->myContentGO->GetComponent<platform::CanvasGroup>()->Alpha(), 0.0f);
  EXPECT_LT(view->myContentGO->GetComponent<platform::CanvasGroup>()->Alpha(), 1.0f);
  Step(30);
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(JournalOf({"Deattach", "AtModalDetach"}), (std::vector<std::string>{"Deattach:node", "AtModalDetach:Quenfold"}));
  EXPECT_FALSE(live);  // the frame is gone with the end of the frame
  EXPECT_EQ(root->Find("CanvasScaledHolder/CanvasModal/slot_Quenfold")->ChildCount(), 0u);
  EXPECT_EQ(manager->GetNavStack().Count(), 0);
  const std::filesystem::path closed = Shot("modal_closed.png");
  ASSERT_TRUE(platform::SaveCanvasesAsPng(closed, &error)) << error;
  Keep(closed);
}

}  // namespace
}  // namespace Quenfold::Testing
