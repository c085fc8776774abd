/*
 * Checks filled images by their geometry instead of their pixels: one box is drawn through a
 * renderer that sums triangle areas, and the total is compared with the share that the fill amount
 * asks for. The sums build up during the draw and are read once the frame has ended. Area cannot
 * tell a left half from a right one, so the centre of the drawn area is checked too.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/render/null_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_system.h"
#include "support/ui_fixture.h"

namespace {

using platform::Image;
using platform::Vector2;

// Adds up the area of the triangles drawn, and where their area lies, in screen pixels.
class AreaRenderer : public platform::NullRenderer {
 public:
  using NullRenderer::NullRenderer;
  double area = 0.0;
  double momentX = 0.0;

 protected:
  // Half the cross product of two edges is a triangle's area, and the absolute value makes either
  // winding count. Corners (0, 0), (100, 0) and (0, 100) give 10000 / 2 = 5000. Overlapping
  // triangles count twice.
  void DoDrawTriangles(std::span<const platform::Vertex> v, std::span<const int> idx, const platform::Texture*) override {
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
      const Vector2 a = v[static_cast<std::size_t>(idx[i])].position;
      const Vector2 b = v[static_cast<std::size_t>(idx[i + 1])].position;
      const Vector2 c = v[static_cast<std::size_t>(idx[i + 2])].position;
      const double t = std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2.0;
      area += t;
      // A triangle's centroid is the mean of its corners; weighted by area, the sum divided by the
      // total area is the centre of the whole shape.
      momentX += t * (a.x + b.x + c.x) / 3.0;
    }
  }
};

struct FillCase {
  Image::FillMethod method;
  float amount;
  bool clockwise;
  double expectedArea;  // of a 100 x 100 box
  int side;             // where the filled part lies across: -1 left, 0 centred, 1 right
};

class ImageFillTest : public UiTest, public ::testing::WithParamInterface<FillCase> {};

// The box sits at the screen centre; radial fills start at the bottom.
TEST_P(ImageFillTest, FilledImagesCoverTheirShareOfTheBox) {
  const FillCase& c = GetParam();
  auto* image = MakeBox("fill", MakeCanvas(), {0, 0}, {100, 100})->GetComponent<Image>();
  image->SetType(Image::Type::Filled);
  image->SetFillMethod(c.method);
  image->SetFillAmount(c.amount);
  image->SetFillClockwise(c.clockwise);
  AreaRenderer renderer(kScreenWidth, kScreenHeight);
  renderer.BeginFrame(platform::Color::Black());
  platform::UiSystem::Draw(renderer);
  renderer.EndFrame();
  EXPECT_NEAR(renderer.area, c.expectedArea, 0.5);
  // With nothing drawn, 0 / 0 would be NaN and fail the centred check, so the centre is then taken
  // as 0.
  const double centreX = renderer.area > 0 ? renderer.momentX / renderer.area - kScreenWidth / 2.0 : 0.0;
  if (c.side == 0) {
    EXPECT_NEAR(centreX, 0.0, 0.5);
  } else {
    // The factor folds both sides into one check: a horizontal 0.3 spans -50 to -20 about the
    // centre, so -35 * -1 = 35 passes.
    EXPECT_GT(centreX * c.side, 1.0);
  }
}

using Method = Image::FillMethod;
// Clockwise from the bottom, a radial fill sweeps the left half first: an eighth is a triangle of
// 50 * 50 / 2 = 1250. At 0.75 the bottom right quarter is missing, which keeps the centre on the
// left.
INSTANTIATE_TEST_SUITE_P(Cases, ImageFillTest,
                         ::testing::Values(FillCase{Method::Radial360, 0.125f, true, 1250, -1},
                                           FillCase{Method::Radial360, 0.25f, true, 2500, -1},
                                           FillCase{Method::Radial360, 0.5f, true, 5000, -1},
                                           FillCase{Method::Radial360, 0.5f, false, 5000, 1},
                                           FillCase{Method::Radial360, 0.75f, true, 7500, -1},
                                           FillCase{Method::Radial360, 1.0f, true, 10000, 0},
                                           FillCase{Method::Radial360, 0.0f, true, 0, 0},
                                           FillCase{Method::Horizontal, 0.3f, true, 3000, -1},
                                           FillCase{Method::Vertical, 0.3f, true, 3000, 0}),
                         [](const ::testing::TestParamInfo<FillCase>& info) {
                           const FillCase& c = info.param;
                           const char* method = c.method == Method::Radial360    ? "Radial"
                                                : c.method == Method::Horizontal ? "Horizontal"
                                                                                 : "Vertical";
                           // Test names may not hold a dot, so 0.125 becomes 125; the suffix keeps
                           // the two half fills apart.
                           return std::string(method) + std::to_string(static_cast<int>(c.amount * 1000)) +
                                  (c.clockwise ? "" : "Counterclockwise");
                         });

}  // namespace
