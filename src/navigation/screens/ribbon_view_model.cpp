/*
 * Builds a title ribbon with one hidden background per kind, then shows one and resizes the whole
 * to its title. The three steps find their parts by child name, so the names given in Build are a
 * contract with Init and FitWidthToTitle. FitWidthToTitle measures the text the label holds at
 * that moment, so it belongs after Init.
 */
#include "navigation/screens/ribbon_view_model.h"

#include <algorithm>

#include "core/util/exceptions.h"
#include "navigation/screens/screen_art.h"
#include "platform/render/fonts.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace Quenfold {

// The result is the suffix of the background's object name, as in BackgroundCrossPromo, so
// changing a string here changes both what Build creates and what the lookups search for.
const char* RibbonViewModel::ToString(Backgrounds background) {
  switch (background) {
    case Backgrounds::TournamentRed: return "TournamentRed";
    case Backgrounds::GameResultWin: return "GameResultWin";
    case Backgrounds::GameResultLose: return "GameResultLose";
    case Backgrounds::GameResultDraw: return "GameResultDraw";
    case Backgrounds::CrossPromo: return "CrossPromo";
  }
  return "";
}

RibbonViewModel* RibbonViewModel::Build(platform::SceneObject* parent, float width) {
  using platform::Color;
  struct Look {
    Backgrounds kind;
    Color rim;
    Color face;
  };
  // Each kind needs a row here: a kind without one gets no background, and Init raises for it.
  const Look looks[] = {
      {Backgrounds::TournamentRed, Color::FromBytes(120, 20, 26), Color::FromBytes(186, 40, 44)},
      {Backgrounds::GameResultWin, ScreenArt::kFeltDark, ScreenArt::kGo},
      {Backgrounds::GameResultLose, Color::FromBytes(90, 30, 30), Color::FromBytes(150, 64, 60)},
      {Backgrounds::GameResultDraw, Color::FromBytes(110, 92, 40), Color::FromBytes(150, 132, 90)},
      {Backgrounds::CrossPromo, Color::FromBytes(60, 30, 90), Color::FromBytes(116, 62, 160)},
  };
  platform::SceneObject* ribbon = platform::CreateUiObject("Ribbon", parent);
  platform::RectTransform::Of(ribbon)->SetSizeDelta({width, 130.0f});
  for (const Look& look : looks) {
    platform::SceneObject* background = platform::Stretched(std::string("Background") + ToString(look.kind), ribbon);
    // The tails behind the band.
    ScreenArt::Box("TailLeft", background, {120.0f, 100.0f}, look.rim, {-width / 2.0f + 40.0f, -22.0f});
    // At width 600 this tail is centred at 260 and covers 200 to 320, while the band's face ends
    // at 280 and its rim at 285, so the tail's outer part shows. FitWidthToTitle repeats the 40
    // unit inset and must change with it.
    ScreenArt::Box("TailRight", background, {120.0f, 100.0f}, look.rim, {width / 2.0f - 40.0f, -22.0f});
    ScreenArt::Framed("Band", background, {width - 2 * kTailReach, 110.0f}, ScreenArt::kGold, look.face, {}, 5.0f);
    auto* title = platform::Stretched("TitleText", background)->AddComponent<platform::Text>();
    title->SetFontSize(56);
    title->SetColor(Color::FromBytes(255, 255, 255));
    title->SetFontStyle(platform::FontStyle::Bold);
    title->SetAlignment(platform::TextAnchor::MiddleCenter);
    title->SetRaycastTarget(false);
    background->SetActive(false);
  }
  return ribbon->AddComponent<RibbonViewModel>();
}

void RibbonViewModel::Init(const std::string& text, Backgrounds backgroundName) {
  const std::string kind = ToString(backgroundName);
  platform::SceneObject* background = GetSceneObject()->Find("Background" + kind);
  if (background == nullptr) throw Exception("Ribbon view malformed, cannot find Background" + kind);
  // Returns before the title lookup, so a background without a title is accepted when there is no
  // text to set.
  if (text.empty()) {
    background->SetActive(true);
    return;
  }
  platform::SceneObject* title = background->Find("TitleText");
  auto* label = title != nullptr ? title->GetComponent<platform::Text>() : nullptr;
  // Raised before the background is touched, so a malformed one is not left half set up and
  // visible.
  if (label == nullptr) throw Exception("Ribbon view malformed, cannot find text in " + kind);
  label->SetText(text);
  background->SetActive(true);
}

void RibbonViewModel::FitWidthToTitle(Backgrounds backgroundName) {
  platform::SceneObject* background = GetSceneObject()->Find(std::string("Background") + ToString(backgroundName));
  platform::SceneObject* title = background != nullptr ? background->Find("TitleText") : nullptr;
  auto* label = title != nullptr ? title->GetComponent<platform::Text>() : nullptr;
  if (label == nullptr) return;
  const float textWidth =
      platform::MeasureTextRuns(label->Font(), label->GetFontStyle(), label->FontSize(), label->GetText()).x;
  // Text 400 wide gives 400 + 2 * (60 + 20) = 560. Text 100 wide gives 260, which is raised to
  // 320.
  const float width = std::max(kMinWidth, textWidth + 2 * (kTitlePadding + kTailReach));
  platform::RectTransform::Of(GetSceneObject())->SetSizeDelta({width, 130.0f});
  // Every background, so one shown later fits too.
  for (const auto& child : GetSceneObject()->Children()) {
    // Moves a tail sideways only and keeps its height; a child without that tail is skipped.
    const auto place = [&](const char* name, float x) {
      if (platform::SceneObject* tail = child->Find(name)) {
        platform::RectTransform* rect = platform::RectTransform::Of(tail);
        rect->SetAnchoredPosition({x, rect->AnchoredPosition().y});
      }
    };
    place("TailLeft", -width / 2.0f + 40.0f);
    place("TailRight", width / 2.0f - 40.0f);
    platform::SceneObject* band = child->Find("Band");
    platform::SceneObject* face = band != nullptr ? band->Find("Face") : nullptr;
    // A child without a framed band has nothing more to resize.
    if (face == nullptr) continue;
    platform::RectTransform* bandRect = platform::RectTransform::Of(band);
    platform::RectTransform* faceRect = platform::RectTransform::Of(face);
    // The frame keeps its rim around the face.
    const float rim = bandRect->SizeDelta().x - faceRect->SizeDelta().x;
    faceRect->SetSizeDelta({width - 2 * kTailReach, faceRect->SizeDelta().y});
    bandRect->SetSizeDelta({width - 2 * kTailReach + rim, bandRect->SizeDelta().y});
  }
}

}  // namespace Quenfold
