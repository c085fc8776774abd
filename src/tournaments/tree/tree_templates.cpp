#include "tournaments/tree/tree_templates.h"

#include <cmath>
#include <string>
#include <vector>

#include "navigation/core/feature_inventory.h"
#include "navigation/core/modal_insertable.h"
#include "navigation/screens/screen_art.h"
#include "platform/animation/tween_animation.h"
#include "platform/scene/handle.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "tournaments/tree/tree_bracket.h"
#include "tournaments/tree/tree_modal.h"
#include "tournaments/tree/tree_view_model.h"
#include "ui/widgets/tween_position_animator.h"

namespace Quenfold {
namespace {

using platform::Color;
using platform::SceneObject;
using platform::Vector2;
namespace Art = ScreenArt;

constexpr const char* kSkin = "default";
constexpr Color kNight = Color::FromBytes(14, 30, 50);
constexpr Color kLine = Color::FromBytes(64, 92, 120);
constexpr Color kLit = Color::FromBytes(250, 204, 72);
// Columns of the rounds and the winner, left to right, all on one portrait screen.
constexpr float kColumnLeft[] = {20.0f, 290.0f, 560.0f, 830.0f};
constexpr float kColumnWidth = 230.0f;
constexpr float kHalfGap = 135.0f;
constexpr float kSlot = 150.0f;
constexpr float kAvatarHalf = 67.0f;
constexpr float kLineWidth = 8.0f;
constexpr float kFirstY = 560.0f;
constexpr float kRowStep = 180.0f;

// Height of player p of round r: round 1 evenly down the screen, later rounds between the pair
// that feeds them.
float SlotY(int round, int player) {
  if (round == 1) return kFirstY - kRowStep * static_cast<float>(player);
  return (SlotY(round - 1, 2 * player) + SlotY(round - 1, 2 * player + 1)) / 2.0f;
}

SceneObject* Column(const std::string& name, SceneObject* parent, float left) {
  SceneObject* column = platform::CreateUiObject(name, parent);
  auto* rect = platform::RectTransform::Of(column);
  rect->SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
  rect->SetPivot({0.0f, 0.5f});
  rect->SetOffsetMin({left, 0.0f});
  rect->SetOffsetMax({left + kColumnWidth, 0.0f});
  return column;
}

void Line(const std::string& name, SceneObject* holder, Vector2 size, Vector2 centre, bool vertical) {
  SceneObject* line = Art::Box(name, holder, size, kLine, centre);
  auto* view = line->AddComponent<TreeBracketViewModel>();
  view->defaultImage = kLine;
  view->highlightImage = kLit;
  view->highlightVerticalImage = kLit;
  view->isVertical = vertical;
}

SceneObject* Holder(const std::string& name, SceneObject* column, float y) {
  SceneObject* holder = platform::CreateUiObject(name, column);
  auto* rect = platform::RectTransform::Of(holder);
  rect->SetSizeDelta({kColumnWidth, kSlot});
  rect->SetAnchoredPosition({0.0f, y});
  return holder;
}

SceneObject* Slot(const std::string& holderName, SceneObject* holder) {
  SceneObject* slot = Art::Box(holderName + "_tree_slot", holder, {kSlot, kSlot}, Color::FromBytes(28, 50, 76));
  slot->AddComponent<TreeAvatarSlotHandler>();
  return slot;
}

void PlayerHolder(SceneObject* column, int round, int player, int rounds) {
  const std::string name = "round" + std::to_string(round) + "_player" + std::to_string(player);
  const float y = SlotY(round, player);
  SceneObject* holder = Holder(name, column, y);
  const float lineLength = kHalfGap - kAvatarHalf;
  if (round > 1) Line(name + "_bracket_in", holder, {lineLength, kLineWidth}, {-kAvatarHalf - lineLength / 2.0f, 0.0f}, false);
  if (round <= rounds) {
    Line(name + "_bracket_out", holder, {lineLength + kLineWidth / 2.0f, kLineWidth}, {kAvatarHalf + lineLength / 2.0f, 0.0f}, false);
    // Half the joint to the pair's meeting point: down for the upper player, up for the lower.
    const float meet = (SlotY(round, player - player % 2) + SlotY(round, player - player % 2 + 1)) / 2.0f - y;
    Line(name + "_bracket_vertical", holder, {kLineWidth, std::abs(meet) + kLineWidth / 2.0f},
         {kHalfGap, meet / 2.0f}, true);
  }
  Slot(name, holder);
}

SceneObject* BuildCup(SceneObject* parent, float y) {
  SceneObject* cup = platform::CreateUiObject("Cup", parent);
  auto* rect = platform::RectTransform::Of(cup);
  rect->SetSizeDelta({180.0f, 200.0f});
  rect->SetAnchoredPosition({0.0f, y});
  Art::Box("Handles", cup, {170.0f, 26.0f}, Color::FromBytes(206, 150, 40), {0.0f, 52.0f});
  Art::Box("Bowl", cup, {124.0f, 100.0f}, Art::kGold, {0.0f, 40.0f});
  Art::Box("Shine", cup, {22.0f, 70.0f}, Color::FromBytes(255, 236, 160), {-34.0f, 46.0f});
  Art::Box("Stem", cup, {30.0f, 46.0f}, Color::FromBytes(206, 150, 40), {0.0f, -32.0f});
  Art::Box("Base", cup, {110.0f, 26.0f}, Art::kGold, {0.0f, -66.0f});
  Art::Label("Star", Art::Box("Badge", cup, {50.0f, 50.0f}, Color::Clear(), {0.0f, 40.0f}), "\u2605", 40,
             Color::FromBytes(170, 110, 20), true);
  cup->AddComponent<TweenPositionAnimator>();
  return cup;
}

SceneObject* BuildTree(SceneObject* parent) {
  SceneObject* content = platform::Stretched(TreeModal::kResourceSlug, parent);
  auto* insertable = content->AddComponent<Modals::ModalInsertable>();
  insertable->labels = std::vector<std::string>{TreeModal::kResourceSlug};
  Modals::Options& options = insertable->modalOptions;
  options.overlayType = Modals::OverlayType::FullScreen;
  options.overlayColor = kNight;
  options.closeButtonAtShow = true;
  options.inAnimation.type = Modals::AnimationType::FadeIn;
  options.inAnimation.duration = 0.25f;
  SceneObject* close = platform::CreateUiObject("CloseCorner", content);
  platform::RectTransform::Of(close)->SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
  platform::RectTransform::Of(close)->SetSizeDelta({110.0f, 110.0f});
  platform::RectTransform::Of(close)->SetAnchoredPosition({-80.0f, -60.0f});
  options.customCloseButtonPosition = close;

  SceneObject* tree = platform::Stretched(TreeViewModel::kTree, content);
  tree->AddComponent<TweenPositionAnimator>();
  constexpr int kRounds = 3;
  for (int round = 1; round <= kRounds; ++round) {
    SceneObject* column = Column("Round" + std::to_string(round), tree, kColumnLeft[round - 1]);
    const int players = 1 << (kRounds - round + 1);
    for (int player = 0; player < players; ++player) PlayerHolder(column, round, player, kRounds);
  }
  SceneObject* winner = Column("Winner", tree, kColumnLeft[3]);
  const float winnerY = SlotY(kRounds + 1, 0);
  SceneObject* holder = Holder("round4_player0", winner, winnerY);
  const float lineLength = kHalfGap - kAvatarHalf;
  Line("round4_player0_bracket_in", holder, {lineLength, kLineWidth}, {-kAvatarHalf - lineLength / 2.0f, 0.0f}, false);
  SceneObject* cupSlot = Slot("round4_player0", holder);
  cupSlot->AddComponent<TweenPositionAnimator>();
  BuildCup(holder, 190.0f);
  winner->SetActive(false);
  Column("WinnerLeftPosition", tree, kColumnLeft[2]);
  SceneObject* animations = platform::Stretched("Animations", tree);
  platform::Stretched("slot", animations);

  // Where the winner comes to rest after the bracket fades: a little below the middle.
  SceneObject* rest = platform::CreateUiObject(TreeViewModel::kWinnerFinalPosition, content);
  platform::RectTransform::Of(rest)->SetAnchoredPosition({0.0f, -120.0f});

  content->AddComponent<TreeBracketManager>();
  auto* view = content->AddComponent<TreeViewModel>();
  // The whole bracket fits a portrait screen, so it never scrolls.
  view->shouldScroll = false;
  auto* modal = content->AddComponent<TreeModal>();

  platform::Handle<platform::CanvasGroup> group(content->AddComponent<platform::CanvasGroup>());
  auto* out = content->AddComponent<platform::TweenAnimation>();
  out->id = TreeModal::kOutAnimation;
  out->kind = platform::TweenAnimation::Kind::Float;
  out->duration = 0.3f;
  out->autoGenerate = false;
  out->autoPlay = false;
  out->endFloat = 0.0f;
  out->SetFloatAccessor([group] { return group ? group->Alpha() : 1.0f; },
                        [group](float alpha) {
                          if (platform::CanvasGroup* g = group.Get()) g->SetAlpha(alpha);
                        });
  platform::Handle<TreeModal> live(modal);
  out->onComplete.push_back([live] {
    if (TreeModal* m = live.Get()) m->OutAnimationsFinished();
  });
  return content;
}

[[maybe_unused]] const bool registered = [] {
  TreeTemplates::Register(*RuntimeFeatureBundle::InBuild());
  return true;
}();

}  // namespace

void TreeTemplates::Register(RuntimeFeatureBundle& bundle) {
  bundle.AddTemplate(TreeModal::kFeatureSlug, kSkin, TreeModal::kResourceSlug, BuildTree);
}

}  // namespace Quenfold
