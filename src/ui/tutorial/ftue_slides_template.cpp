// The intro slides' template: four slides showing how to play, in the game's cards and colours.
#include <string>

#include "navigation/core/feature_inventory.h"
#include "navigation/core/modal_insertable.h"
#include "navigation/core/modal_options.h"
#include "navigation/screens/aid_glyphs.h"
#include "navigation/screens/screen_art.h"
#include "platform/animation/tween_animation.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "services/localization/localized_string.h"
#include "ui/tutorial/ftue_node.h"
#include "ui/tutorial/ftue_view_model.h"
#include "ui/widgets/horizontal_scroll_snap.h"
#include "ui/widgets/shape_sprites.h"
#include "ui/widgets/ui_text_extension.h"

namespace Quenfold {
namespace {

using platform::Color;
using platform::SceneObject;
using platform::Vector2;
using platform::Vector3;

// Card size shared by Card and Place, so a card and its outline stay in proportion when it
// changes.
constexpr Vector2 kCard{210.0f, 294.0f};
constexpr float kSlideHeight = 1240.0f;
constexpr int kSpade = 0;
constexpr int kDiamond = 1;
constexpr int kHeart = 2;

// The label is created empty and its text is then set from the localization key, so no fixed
// wording lives in this template.
platform::Text* LocalizedLabel(const std::string& name, SceneObject* parent, const char* key, int size, Color color,
                               bool bold) {
  platform::Text* text = ScreenArt::Label(name, parent, "", size, color, bold);
  UITextExtension::SetLocalizedText(text, LocalizedString::Get(key));
  return text;
}

// Rank 0 means a face-down card, in which case the suit is ignored; ranks from 1 up select a face.
// The position is measured within the slide's picture area.
SceneObject* Card(SceneObject* parent, int suit, int rank, Vector2 at) {
  SceneObject* card = platform::CreateUiObject("Card", parent);
  auto* rect = platform::RectTransform::Of(card);
  rect->SetSizeDelta(kCard);
  rect->SetAnchoredPosition(at);
  auto* image = card->AddComponent<platform::Image>();
  image->SetSprite(rank == 0 ? platform::Sprite::CardBack() : platform::Sprite::CardFace(suit, rank));
  // Cards are only pictures here, so they leave pointer input to the scroll area behind them.
  image->SetRaycastTarget(false);
  return card;
}

// An empty place on the table, a rounded outline.
void Place(SceneObject* parent, Vector2 at) {
  SceneObject* slot = platform::CreateUiObject("Place", parent);
  auto* rect = platform::RectTransform::Of(slot);
  // Twelve units more than the card in each direction, 222 by 306, so a card placed at the same
  // point leaves a rim of six units visible all round.
  rect->SetSizeDelta({kCard.x + 12.0f, kCard.y + 12.0f});
  rect->SetAnchoredPosition(at);
  auto* image = slot->AddComponent<platform::Image>();
  image->SetSprite(ShapeSprites::RoundedBox("ftue_place", static_cast<int>(kCard.x + 12.0f), static_cast<int>(kCard.y + 12.0f),
                                            18.0f, ScreenArt::kFeltDark, 6.0f, ScreenArt::kGold));
  image->SetRaycastTarget(false);
}

// Returns the holder, not the label, so that Animate can move the glyph together with its box.
SceneObject* Arrow(SceneObject* parent, Vector2 at, const char* glyph = AidGlyphs::kArrowRight) {
  SceneObject* holder = platform::CreateUiObject("Arrow", parent);
  auto* rect = platform::RectTransform::Of(holder);
  // Room for the glyph's whole line height, or the label has no line to show.
  rect->SetSizeDelta({160.0f, 160.0f});
  rect->SetAnchoredPosition(at);
  ScreenArt::Label("Text", holder, glyph, 110, ScreenArt::kGold, true);
  return holder;
}

// The slide's one animation, played while it is the current slide: `target` nudges along `by`
// and back. Only the last slide's carries the final id: every slide that starts takes over the
// final tweens there are, so the others loop on their own.
void Animate(SceneObject* slide, SceneObject* target, Vector3 by, platform::TweenAnimation::Kind kind, bool last = false) {
  auto* tween = target->AddComponent<platform::TweenAnimation>();
  if (last) tween->id = FTUEScreenAnimation::kFinalAnimation;
  tween->kind = kind;
  tween->endValue = by;
  // The same number is stored in both end values: a uniform scale such as 1.12 can be read as a
  // vector or as a single float, and for a move the vector carries the direction.
  tween->endFloat = by.x;
  // A move is an offset from where the arrow was placed, so {40, 0, 0} shifts it 40 units to the
  // right. A scale is absolute, so 1.12 means 112 percent of full size.
  tween->isRelative = kind == platform::TweenAnimation::Kind::LocalMove;
  tween->duration = 0.45f;
  tween->delay = 0.3f;
  // With Yoyo two loops are one trip out and one back, 0.9 seconds after the delay, so the last
  // slide's tween comes to an end. The value -1 repeats without end.
  tween->loops = last ? 2 : -1;
  tween->loopType = platform::LoopType::Yoyo;
  tween->autoGenerate = false;
  // The tween neither starts by itself nor is discarded when it completes, so it can be started
  // again each time its slide becomes current.
  tween->autoPlay = false;
  tween->autoKill = false;
  // This component goes on the slide while the tween sits on the target below it.
  slide->AddComponent<FTUEScreenAnimation>();
}

// A round aid button like the board's, with its name under it.
SceneObject* AidButton(SceneObject* parent, const char* key, const char* glyph, Color colour, Vector2 at) {
  SceneObject* disc = platform::CreateUiObject("Aid", parent);
  auto* rect = platform::RectTransform::Of(disc);
  rect->SetSizeDelta({230.0f, 230.0f});
  rect->SetAnchoredPosition(at);
  auto* image = disc->AddComponent<platform::Image>();
  image->SetSprite(ShapeSprites::Disc("ftue_aid", 230, 8.0f));
  image->SetColor(colour);
  image->SetRaycastTarget(false);
  ScreenArt::Label("Glyph", disc, glyph, 120, Color::White(), true);
  // The name hangs from the parent and not from the disc, so the pulse that AidsSlide gives the
  // disc leaves the text still. Its centre is 170 units below the disc's, which clears the disc's
  // radius of 115.
  SceneObject* name = platform::CreateUiObject("Name", parent);
  auto* nameRect = platform::RectTransform::Of(name);
  nameRect->SetSizeDelta({360.0f, 80.0f});
  nameRect->SetAnchoredPosition({at.x, at.y - 170.0f});
  LocalizedLabel("Text", name, key, 50, Color::White(), true);
  return disc;
}

// One slide: a felt table with the picture, and the line that explains it on a cream band.
SceneObject* Slide(SceneObject* screens, int index, const char* titleKey, const char* textKey, SceneObject** table) {
  // Returns the slide, which Animate needs, and hands back the picture holder through `table`,
  // which must not be null. The index only goes into the object's name; the order on screen
  // follows the order of creation under `screens`.
  SceneObject* slide = platform::CreateUiObject("Slide" + std::to_string(index), screens);
  platform::RectTransform::Of(slide)->Stretch();
  slide->AddComponent<FTUESlide>();
  SceneObject* panel = ScreenArt::Box("Table", slide, {900.0f, kSlideHeight}, ScreenArt::kGold);
  // Sixteen units smaller than the gold panel both ways, which leaves a gold border of eight units
  // on each side.
  SceneObject* felt = ScreenArt::Box("Felt", panel, {884.0f, kSlideHeight - 16.0f}, ScreenArt::kFelt);
  SceneObject* heading = platform::CreateUiObject("Heading", felt);
  platform::RectTransform::Of(heading)->SetSizeDelta({840.0f, 120.0f});
  // Works out to 520 above the centre, so the heading covers 460 to 580 and stays inside the felt,
  // whose top edge is at 612.
  platform::RectTransform::Of(heading)->SetAnchoredPosition({0.0f, kSlideHeight / 2.0f - 100.0f});
  platform::Text* title = LocalizedLabel("Text", heading, titleKey, 72, ScreenArt::kGold, true);
  // Longer translations shrink from 72 down to 40 to fit the heading box.
  title->SetBestFitSizes(40, 72);
  title->SetBestFit(true);
  // The centre lies at -447, so the band reaches from -612, the felt's bottom edge, up to -282. A
  // change to its height needs a matching change to the 173.
  SceneObject* band = ScreenArt::Box("Band", felt, {884.0f, 330.0f}, ScreenArt::kCream, {0.0f, -kSlideHeight / 2.0f + 173.0f});
  SceneObject* line = platform::CreateUiObject("Line", band);
  platform::RectTransform::Of(line)->SetSizeDelta({800.0f, 290.0f});
  platform::Text* text = LocalizedLabel("Text", line, textKey, 52, ScreenArt::kInk, false);
  text->SetBestFitSizes(30, 52);
  text->SetBestFit(true);
  *table = platform::CreateUiObject("Picture", felt);
  // Centred at 70 and 700 high, the picture covers -280 to 420 and so fits between the band's top
  // at -282 and the heading's bottom at 460.
  platform::RectTransform::Of(*table)->SetSizeDelta({884.0f, 700.0f});
  platform::RectTransform::Of(*table)->SetAnchoredPosition({0.0f, 70.0f});
  return slide;
}

void DrawSlide(SceneObject* screens) {
  SceneObject* t = nullptr;
  SceneObject* slide = Slide(screens, 0, "FTUE_DRAW_TITLE", "FTUE_DRAW_TEXT", &t);
  // Two face-down cards, six units apart both ways, read as a stack; the arrow leads from them to
  // the card turned up on the right.
  Card(t, 0, 0, {-250.0f, 0.0f});
  Card(t, 0, 0, {-244.0f, 6.0f});
  Animate(slide, Arrow(t, {-20.0f, 0.0f}), {40.0f, 0.0f, 0.0f}, platform::TweenAnimation::Kind::LocalMove);
  Card(t, kHeart, 7, {230.0f, 0.0f});
}

void BuildSlide(SceneObject* screens) {
  SceneObject* t = nullptr;
  SceneObject* slide = Slide(screens, 1, "FTUE_BUILD_TITLE", "FTUE_BUILD_TEXT", &t);
  // A descending run in alternating colours, each card 90 units lower than the one before. As
  // later children are drawn on top, the upper 90 units of the covered cards stay visible.
  Card(t, kHeart, 9, {-170.0f, 150.0f});
  Card(t, kSpade, 8, {-170.0f, 60.0f});
  Card(t, kDiamond, 7, {-170.0f, -30.0f});
  Animate(slide, Arrow(t, {70.0f, -30.0f}, AidGlyphs::kArrowLeft), {-40.0f, 0.0f, 0.0f},
          platform::TweenAnimation::Kind::LocalMove);
  // Suit 3 is the one without a constant above. Its six stands to the right of the red seven, and
  // the arrow between them points left to where it goes.
  Card(t, 3, 6, {270.0f, -30.0f});
}

void FoundationSlide(SceneObject* screens) {
  SceneObject* t = nullptr;
  SceneObject* slide = Slide(screens, 2, "FTUE_FOUNDATION_TITLE", "FTUE_FOUNDATION_TEXT", &t);
  // The outline is created before the ace at the same point, so the card is drawn over it; the
  // second outline stays empty.
  Place(t, {-250.0f, 120.0f});
  Card(t, kSpade, 1, {-250.0f, 120.0f});
  Place(t, {250.0f, 120.0f});
  Card(t, kSpade, 2, {-60.0f, -140.0f});
  // The arrow stands between the two at the lower right and the ace at the upper left, and nudges
  // upwards by 40.
  Animate(slide, Arrow(t, {-160.0f, -10.0f}, AidGlyphs::kArrowUp), {0.0f, 40.0f, 0.0f},
          platform::TweenAnimation::Kind::LocalMove);
}

void AidsSlide(SceneObject* screens) {
  SceneObject* t = nullptr;
  SceneObject* slide = Slide(screens, 3, "FTUE_AIDS_TITLE", "FTUE_AIDS_TEXT", &t);
  AidButton(t, "FTUE_UNDO_LABEL", AidGlyphs::kUndo, AidGlyphs::kUndoColour, {-200.0f, 80.0f});
  SceneObject* magic = AidButton(t, "FTUE_MAGIC", AidGlyphs::kMagic, AidGlyphs::kMagicColour, {200.0f, 80.0f});
  // Here the pulse acts on the aid button itself. This is the slide that passes `last`, so its
  // tween carries the final id; a slide added after it would have to take that over.
  Animate(slide, magic, {1.12f, 1.12f, 1.12f}, platform::TweenAnimation::Kind::Scale, true);
}

// Builds the whole modal: options on the root, then backdrop, title, slides, page dots, view model
// and buttons. Measured from the centre, the title covers 730 to 870, the scroll area -610 to 650,
// the dots -690 to -630 and the buttons -870 to -730, so a new height for one has to be checked
// against its neighbours.
SceneObject* BuildSlides(SceneObject* parent) {
  SceneObject* content = platform::Stretched(FTUENode::kResourceSlug, parent);
  auto* insertable = content->AddComponent<Modals::ModalInsertable>();
  insertable->labels = std::vector<std::string>{FTUENode::kResourceSlug};
  Modals::Options& options = insertable->modalOptions;
  options.overlayType = Modals::OverlayType::FullScreen;
  options.overlayColor = ScreenArt::kShade;
  options.inAnimation.type = Modals::AnimationType::FadeIn;
  options.inAnimation.duration = 0.2f;
  options.outAnimation.type = Modals::AnimationType::FadeOut;
  options.outAnimation.duration = 0.2f;
  SceneObject* close = platform::CreateUiObject("CloseCorner", content);
  // Anchored to the top right corner and moved in by 80, the square of 110 keeps 25 units clear of
  // both screen edges.
  platform::RectTransform::Of(close)->SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
  platform::RectTransform::Of(close)->SetSizeDelta({110.0f, 110.0f});
  platform::RectTransform::Of(close)->SetAnchoredPosition({-80.0f, -80.0f});
  options.customCloseButtonPosition = close;

  // The slides are a screen of their own over the game.
  SceneObject* backdrop = platform::Stretched("Backdrop", content);
  // An alpha of 0.94 lets the game show through only faintly.
  backdrop->AddComponent<platform::Image>()->SetColor(Color{ScreenArt::kFeltDark.r, ScreenArt::kFeltDark.g, ScreenArt::kFeltDark.b, 0.94f});
  SceneObject* title = platform::CreateUiObject("Title", content);
  platform::RectTransform::Of(title)->SetSizeDelta({900.0f, 140.0f});
  platform::RectTransform::Of(title)->SetAnchoredPosition({0.0f, 800.0f});
  LocalizedLabel("Text", title, "FTUE_TITLE", 84, ScreenArt::kCream, true);

  // The scroll area spans the screen: the slides lie one screen width apart.
  SceneObject* area = platform::CreateUiObject("Slides", content);
  auto* areaRect = platform::RectTransform::Of(area);
  // The anchors span the full width at mid height, so a width delta of 0 means exactly the
  // parent's width, while the height is a fixed 1260.
  areaRect->SetAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
  areaRect->SetSizeDelta({0.0f, kSlideHeight + 20.0f});
  areaRect->SetAnchoredPosition({0.0f, 20.0f});
  auto* hit = area->AddComponent<platform::Image>();
  // The image is fully transparent: it draws nothing and serves as the surface for swipes, also
  // between the pictures.
  hit->SetColor(Color::Clear());
  auto* scroll = area->AddComponent<platform::ScrollRect>();
  scroll->SetAxes(true, false);
  scroll->SetInertia(false);
  scroll->SetMovementType(platform::ScrollRect::MovementType::Unrestricted);
  SceneObject* screens = platform::CreateUiObject("Screens", area);
  platform::RectTransform::Of(screens)->Stretch();
  scroll->SetContent(platform::RectTransform::Of(screens));
  scroll->SetViewport(areaRect);
  // The order of these calls is the order of the pages. Adding or removing one also means changing
  // the count of dots below.
  DrawSlide(screens);
  BuildSlide(screens);
  FoundationSlide(screens);
  AidsSlide(screens);

  SceneObject* bullets = platform::CreateUiObject("Bullets", content);
  platform::RectTransform::Of(bullets)->SetSizeDelta({400.0f, 60.0f});
  platform::RectTransform::Of(bullets)->SetAnchoredPosition({0.0f, -660.0f});
  for (int i = 0; i < 4; ++i) {
    SceneObject* dot = platform::CreateUiObject("Bullet", bullets);
    platform::RectTransform::Of(dot)->SetSizeDelta({44.0f, 44.0f});
    // Centres the row: the four dots land at -120, -40, 40 and 120.
    platform::RectTransform::Of(dot)->SetAnchoredPosition({(static_cast<float>(i) - 1.5f) * 80.0f, 0.0f});
    auto* off = dot->AddComponent<platform::Image>();
    off->SetSprite(ShapeSprites::Disc("ftue_dot", 44));
    off->SetColor(Color{ScreenArt::kCream.r, ScreenArt::kCream.g, ScreenArt::kCream.b, 0.35f});
    // The gold disc lies over the faint one and is the toggle's check graphic, so the faint disc
    // remains when the page is not current.
    SceneObject* on = platform::CreateUiObject("On", dot);
    platform::RectTransform::Of(on)->SetSizeDelta({44.0f, 44.0f});
    auto* onImage = on->AddComponent<platform::Image>();
    onImage->SetSprite(ShapeSprites::Disc("ftue_dot", 44));
    onImage->SetColor(ScreenArt::kGold);
    onImage->SetRaycastTarget(false);
    auto* toggle = dot->AddComponent<platform::Toggle>();
    toggle->SetCheckGraphic(onImage);
    // The dots only show the page; a tap does not switch them.
    toggle->SetInteractable(false);
  }

  auto* snap = area->AddComponent<HorizontalScrollSnap>();
  snap->pagination = bullets;
  auto* viewModel = area->AddComponent<RAVazuruzud::FTUEViewModel>();
  viewModel->backAtLastScreenClosesModal = true;
  viewModel->markFtueCompletedAtFinish = true;
  // The click listener goes through a handle, so a tap after the view model is gone does nothing.
  platform::Handle<RAVazuruzud::FTUEViewModel> vm = viewModel;

  platform::Button* play = ScreenArt::MakeButton("PlayButton", content, {380.0f, 140.0f}, ScreenArt::kGo, "", {-220.0f, -800.0f});
  UITextExtension::SetLocalizedText(play->GetSceneObject()->GetComponentInChildren<platform::Text>(), LocalizedString::Get("FTUE_PLAY"));
  play->OnClick().AddListener([vm] {
    if (auto* model = vm.Get()) model->AtPlayBtnTouched();
  });
  platform::Button* next = ScreenArt::MakeButton("NextButton", content, {380.0f, 140.0f}, ScreenArt::kGold, "", {220.0f, -800.0f});
  UITextExtension::SetLocalizedText(next->GetSceneObject()->GetComponentInChildren<platform::Text>(), LocalizedString::Get("FTUE_NEXT"));
  // The next button gets no listener here; it is handed to the scroll snap, whereas the play
  // button calls the view model directly.
  snap->nextButton = next->GetSceneObject();
  return content;
}

[[maybe_unused]] const bool ftueSlidesTemplateRegistered = [] {
  FTUENode::RegisterTemplates(*RuntimeFeatureBundle::InBuild());
  return true;
}();

}  // namespace

// The node preloads "modal" and attaches "FTUE": both name these slides.
void FTUENode::RegisterTemplates(RuntimeFeatureBundle& bundle) {
  bundle.AddTemplate(kFeatureSlug, "default", kResourceSlug, BuildSlides);
  bundle.AddTemplate(kFeatureSlug, "default", kPreloadSlug, BuildSlides);
}

}  // namespace Quenfold
