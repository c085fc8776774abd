/*
 * Builds the object trees of three modals in code and registers a builder for each: the bracket,
 * the invisible start screen and the win screen. Shared helpers place columns, slots, connecting
 * lines and the cup from a few layout constants, so the lines meet only while those constants
 * agree with each other. Object names are a contract, because the view model finds slots, cup and
 * resting place by path. Registration happens during static initialisation, while the builders run
 * later, when a parent is given. The tweens wait to be started, and their end callbacks hold
 * handles so that they skip an object that has gone.
 */
#include "tournaments/tree/tree_templates.h"

#include <cmath>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/util/logger.h"
#include "economy/views/balance_holder.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/core/insertable.h"
#include "navigation/core/modal_insertable.h"
#include "navigation/core/node_transition_common_element.h"
#include "navigation/nodes/feature_nodes.h"
#include "navigation/screens/screen_art.h"
#include "platform/animation/tween_animation.h"
#include "platform/scene/handle.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "services/localization/localized_string.h"
#include "tournaments/tree/tree_bracket.h"
#include "tournaments/tree/tree_modal.h"
#include "tournaments/top_bar/game_top_holder_manager.h"
#include "tournaments/tree/tournament_transitions.h"
#include "tournaments/tree/tree_view_model.h"
#include "tournaments/tree/tree_view_model_piggy_bank.h"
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
// Half the distance between the centres of two neighbouring columns: the lefts are 270 apart, so
// lines from both sides meet 135 from each centre. Changing kColumnLeft means changing this too.
constexpr float kHalfGap = 135.0f;
constexpr float kSlot = 150.0f;
// Slightly less than half of kSlot (75), so that the lines run a little way in under the slot's
// frame and leave no gap at its edge.
constexpr float kAvatarHalf = 67.0f;
constexpr float kLineWidth = 8.0f;
constexpr float kFirstY = 560.0f;
constexpr float kRowStep = 180.0f;

// Height of player p of round r: round 1 evenly down the screen, later rounds between the pair
// that feeds them.
float SlotY(int round, int player) {
  // Round 1 goes down from 560 in steps of 180: 560, 380, 200 and so on to -700 for player 7.
  if (round == 1) return kFirstY - kRowStep * static_cast<float>(player);
  // Players 2p and 2p+1 of the round before feed player p. For round 2, player 1 that is players 2
  // and 3, at 200 and 20, giving 110. The recursion ends at round 1, so a round below 1 must not
  // be passed.
  return (SlotY(round - 1, 2 * player) + SlotY(round - 1, 2 * player + 1)) / 2.0f;
}

// Makes a strip of fixed width and full parent height. Both anchors lie on the parent's left edge,
// so OffsetMin().x is exactly `left`; VerticalScrollAuto in the view model reads it back to know
// how far to shift the tree.
SceneObject* Column(const std::string& name, SceneObject* parent, float left) {
  SceneObject* column = platform::CreateUiObject(name, parent);
  auto* rect = platform::RectTransform::Of(column);
  rect->SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
  rect->SetPivot({0.0f, 0.5f});
  rect->SetOffsetMin({left, 0.0f});
  rect->SetOffsetMax({left + kColumnWidth, 0.0f});
  return column;
}

// Adds one piece of bracket line in the unlit colour and gives its component both colours, so that
// highlighting can swap them later. The centre is relative to the holder, whose own centre is the
// middle of the slot.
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

// The name must end in "_tree_slot" under a holder of the same prefix, as TreeViewModel::SlotPath
// spells it. The handler component is required as well: PopulateMatchTree throws on a slot without
// one.
SceneObject* Slot(const std::string& holderName, SceneObject* holder) {
  SceneObject* slot = Art::Box(holderName + "_tree_slot", holder, {kSlot, kSlot}, Color::FromBytes(28, 50, 76));
  slot->AddComponent<TreeAvatarSlotHandler>();
  return slot;
}

// Builds a player's place with its share of the bracket: a line in from the left, a line out to
// the right and half of the vertical joint. The pair's two halves together make the full joint.
void PlayerHolder(SceneObject* column, int round, int player, int rounds) {
  const std::string name = "round" + std::to_string(round) + "_player" + std::to_string(player);
  const float y = SlotY(round, player);
  SceneObject* holder = Holder(name, column, y);
  // With the present constants this is 135 - 67 = 68, the stretch from the slot to the midpoint
  // between columns.
  const float lineLength = kHalfGap - kAvatarHalf;
  // Round 1 has nothing before it, so it gets no incoming line. For later rounds the line runs
  // from -135 to -67, starting where the previous column's joint stands.
  if (round > 1) Line(name + "_bracket_in", holder, {lineLength, kLineWidth}, {-kAvatarHalf - lineLength / 2.0f, 0.0f}, false);
  if (round <= rounds) {
    // Longer by half a line width, so that it overlaps the vertical joint and the corner has no
    // notch: 72 long and centred at 101, it covers 65 to 137, while the joint covers 131 to 139.
    Line(name + "_bracket_out", holder, {lineLength + kLineWidth / 2.0f, kLineWidth}, {kAvatarHalf + lineLength / 2.0f, 0.0f}, false);
    // Half the joint to the pair's meeting point: down for the upper player, up for the lower.
    const float meet = (SlotY(round, player - player % 2) + SlotY(round, player - player % 2 + 1)) / 2.0f - y;
    // For round 1, player 0 the meeting point is 470 - 560 = -90, so the piece is 94 high and
    // centred 45 below the slot. Player 1 gets +90 and the mirrored piece. The extra half width
    // makes the two halves overlap at the middle.
    Line(name + "_bracket_vertical", holder, {kLineWidth, std::abs(meet) + kLineWidth / 2.0f},
         {kHalfGap, meet / 2.0f}, true);
  }
  Slot(name, holder);
}

// Both the bracket and the win screen use this drawing, so a change shows in both. `y` is the
// offset from the parent's centre.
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
  // FadeOutTreeAndClose looks for this animator when it carries the cup to the middle along with
  // the winner; without it the cup would stay behind.
  cup->AddComponent<TweenPositionAnimator>();
  return cup;
}

// Builds the bracket modal with everything on one root object: the view, the bracket manager, the
// top bar manager and the modal behaviour. They have to share it, because the view model looks up
// its partners with GetComponent on its own object.
SceneObject* BuildTree(SceneObject* parent, bool piggyBank) {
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
  // The corner object is only a position mark, placed in from the top right; the modal options
  // receive it as the place for the close button.
  options.customCloseButtonPosition = close;

  SceneObject* tree = platform::Stretched(TreeViewModel::kTree, content);
  tree->AddComponent<TweenPositionAnimator>();
  constexpr int kRounds = 3;
  for (int round = 1; round <= kRounds; ++round) {
    SceneObject* column = Column("Round" + std::to_string(round), tree, kColumnLeft[round - 1]);
    // Three rounds give 8, 4 and 2 players, twice the number of matches that the view model
    // expects for each round.
    const int players = 1 << (kRounds - round + 1);
    for (int player = 0; player < players; ++player) PlayerHolder(column, round, player, kRounds);
  }
  SceneObject* winner = Column("Winner", tree, kColumnLeft[3]);
  const float winnerY = SlotY(kRounds + 1, 0);
  // The winner's place is built by hand because it has an incoming line but nothing after it. Its
  // height is the middle of the two finalists: (290 - 430) / 2 = -70.
  SceneObject* holder = Holder("round4_player0", winner, winnerY);
  const float lineLength = kHalfGap - kAvatarHalf;
  Line("round4_player0_bracket_in", holder, {lineLength, kLineWidth}, {-kAvatarHalf - lineLength / 2.0f, 0.0f}, false);
  SceneObject* cupSlot = Slot("round4_player0", holder);
  // The whole slot travels to the resting place once the tree fades, so the animator sits on the
  // slot and not on the avatar inside it.
  cupSlot->AddComponent<TweenPositionAnimator>();
  BuildCup(holder, 190.0f);
  // Hidden until the tournament is won; StartTheDo switches it on or off at each run.
  winner->SetActive(false);
  // An empty column serving as a scroll mark: for a finished tournament VerticalScrollAuto takes
  // its left edge, here that of round 3, so the final and the winner stay in view.
  Column("WinnerLeftPosition", tree, kColumnLeft[2]);
  SceneObject* animations = platform::Stretched("Animations", tree);
  // The flying avatar copies are parented here, outside the round columns, so fading a column does
  // not touch them.
  platform::Stretched("slot", animations);

  // Where the winner comes to rest after the bracket fades: a little below the middle.
  SceneObject* rest = platform::CreateUiObject(TreeViewModel::kWinnerFinalPosition, content);
  platform::RectTransform::Of(rest)->SetAnchoredPosition({0.0f, -120.0f});

  // The top bar: the tournament score, the multiplier and the round, above the bracket.
  SceneObject* bar = platform::CreateUiObject("TopBar", content);
  auto* barRect = platform::RectTransform::Of(bar);
  barRect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
  barRect->SetSizeDelta({900.0f, 110.0f});
  barRect->SetAnchoredPosition({-60.0f, -70.0f});
  const std::pair<const char*, float> barSlots[] = {{GameTopHolderManager::kScoreSlot, -250.0f},
                                                    {GameTopHolderManager::kMultiplierSlot, 20.0f},
                                                    {GameTopHolderManager::kRoundSlot, 200.0f}};
  for (const auto& [name, x] : barSlots) {
    // The label is made from the Tree modal type, and the manager below is given the same type.
    // The two have to match for the top bar's pieces to be addressed to these slots.
    const std::string label = GameTopHolderManager::SlotName(GameTopHolderManager::ParentModal::Tree, name);
    SceneObject* slot = platform::CreateUiObject(label, bar);
    platform::RectTransform::Of(slot)->SetAnchoredPosition({x, 0.0f});
    slot->AddComponent<Quenfold::Slot>(std::vector<std::string>{label});
  }
  // Where the won score flies: the leaderboard's corner.
  SceneObject* leaderboard = platform::CreateUiObject("ScoreDestination", content);
  platform::RectTransform::Of(leaderboard)->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
  platform::RectTransform::Of(leaderboard)->SetAnchoredPosition({160.0f, -60.0f});
  // Needed on the root itself: when the winner reaches the cup, the view model fetches this
  // component from its own object to start the score flight.
  auto* topBar = content->AddComponent<GameTopHolderManager>();
  topBar->parentModalType = GameTopHolderManager::ParentModal::Tree;
  topBar->holder = bar;
  topBar->scoreTransitionAnimationDestination = leaderboard;

  content->AddComponent<TreeBracketManager>();
  TreeViewModel* view = nullptr;
  if (piggyBank) {
    // The variants with the piggy bank show the balances under the bracket and the quest panel.
    SceneObject* balance = platform::CreateUiObject(TreeViewModelPiggyBank::kBalanceSlot, content);
    platform::RectTransform::Of(balance)->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    platform::RectTransform::Of(balance)->SetSizeDelta({900.0f, 120.0f});
    platform::RectTransform::Of(balance)->SetAnchoredPosition({0.0f, 110.0f});
    balance->AddComponent<Quenfold::Slot>(std::vector<std::string>{TreeViewModelPiggyBank::kBalanceSlot});
    SceneObject* quests = platform::Stretched("QuestsHolder", content);
    SceneObject* questSlot = platform::Stretched(TreeViewModelPiggyBankAndQuests::kQuestsSlot, quests);
    questSlot->AddComponent<Quenfold::Slot>(std::vector<std::string>{TreeViewModelPiggyBankAndQuests::kQuestsSlot});
    // Stands in for the plain view, since it is a TreeViewModel too. Only one of the two is added,
    // so the root has a single view.
    auto* withQuests = content->AddComponent<TreeViewModelPiggyBankAndQuests>();
    withQuests->hasBalanceHolder = true;
    withQuests->questsHolder = quests;
    view = withQuests;
  } else {
    view = content->AddComponent<TreeViewModel>();
  }
  // The whole bracket fits a portrait screen, so it never scrolls.
  view->shouldScroll = false;
  auto* modal = content->AddComponent<TreeModal>();

  platform::Handle<platform::CanvasGroup> group(content->AddComponent<platform::CanvasGroup>());
  auto* out = content->AddComponent<platform::TweenAnimation>();
  out->id = TreeModal::kOutAnimation;
  out->kind = platform::TweenAnimation::Kind::Float;
  out->duration = 0.3f;
  // With both automatic flags off the tween neither builds nor plays by itself, so the bracket
  // does not fade out as soon as it appears.
  out->autoGenerate = false;
  out->autoPlay = false;
  out->endFloat = 0.0f;
  // The accessors hold a handle, not a pointer, because the tween may still be asked for a value
  // when the group has gone. Reading then gives full opacity and writing does nothing.
  out->SetFloatAccessor([group] { return group ? group->Alpha() : 1.0f; },
                        [group](float alpha) {
                          if (platform::CanvasGroup* g = group.Get()) g->SetAlpha(alpha);
                        });
  platform::Handle<TreeModal> live(modal);
  // The modal is told only when the fade has ended, and only if it still exists.
  out->onComplete.push_back([live] {
    if (TreeModal* m = live.Get()) m->OutAnimationsFinished();
  });
  return content;
}

// The start screen's modal: nothing to see, it goes as it shows.
SceneObject* BuildDummyStart(SceneObject* parent) {
  SceneObject* content = platform::Stretched(Navigation::TournamentStartScreenNode::kModalResource, parent);
  content->AddComponent<Modals::ModalInsertable>()->labels =
      std::vector<std::string>{Navigation::TournamentStartScreenNode::kModalResource};
  content->AddComponent<DummyTournamentStartModal>();
  return content;
}

// One named animation group of the win screen: a tween on `object` whose end calls `done`.
platform::TweenAnimation* Group(SceneObject* object, const char* id, platform::TweenAnimation::Kind kind, float duration,
                                float endFloat, bool isFrom, std::function<void(TournamentWinTransitionModal&)> done,
                                platform::Handle<TournamentWinTransitionModal> modal) {
  // Several groups can sit on one object, such as the cup's entrance and exit, so the id is what
  // tells them apart. They stay idle until started by that id. With isFrom set, the end value is
  // where the motion begins: a scale of 0 then means growing from nothing.
  auto* tween = object->AddComponent<platform::TweenAnimation>();
  tween->id = id;
  tween->kind = kind;
  tween->duration = duration;
  tween->endFloat = endFloat;
  tween->isFrom = isFrom;
  tween->autoGenerate = false;
  tween->autoPlay = false;
  tween->ease = platform::Ease::OutBack;
  // An empty callback is allowed, for groups whose end nobody waits for.
  if (done) {
    tween->onComplete.push_back([modal, done] {
      if (TournamentWinTransitionModal* m = modal.Get()) done(*m);
    });
  }
  return tween;
}

// Turns a group's tween into an opacity fade. It replaces the OutBack ease set by Group, because
// that curve overshoots its end value, which suits a scale but would push opacity past its range.
void Fade(platform::TweenAnimation* tween, platform::Handle<platform::CanvasGroup> group) {
  tween->ease = platform::Ease::Linear;
  tween->SetFloatAccessor([group] { return group ? group->Alpha() : 1.0f; },
                          [group](float alpha) {
                            if (platform::CanvasGroup* g = group.Get()) g->SetAlpha(alpha);
                          });
}

// After the won final: a night sky with a ring of light, the cup with the winner in front of it
// and the congratulations under them.
SceneObject* BuildWinTransition(SceneObject* parent, bool withQuests) {
  using Node = Navigation::TournamentWinTransitionNode;
  using Kind = platform::TweenAnimation::Kind;
  using Win = TournamentWinTransitionModal;
  SceneObject* content = platform::Stretched(Node::kModalResource, parent);
  auto* insertable = content->AddComponent<Modals::ModalInsertable>();
  insertable->labels = std::vector<std::string>{Node::kModalResource};
  Modals::Options& options = insertable->modalOptions;
  options.overlayType = Modals::OverlayType::FullScreen;
  options.overlayColor = kNight;
  // With quests the close button comes once the quest panel is in.
  options.closeButtonAtShow = !withQuests;
  // Exactly one modal component is added, the plain one or the one with quests. `quests` keeps the
  // wider type for the quest wiring below and is null in the plain case, while `modal` serves the
  // shared animations for both.
  TournamentWinTransitionModalWithQuests* quests = withQuests ? content->AddComponent<TournamentWinTransitionModalWithQuests>() : nullptr;
  platform::Handle<Win> modal(quests != nullptr ? quests : content->AddComponent<Win>());
  platform::Handle<platform::CanvasGroup> group(content->AddComponent<platform::CanvasGroup>());

  SceneObject* stage = platform::CreateUiObject("Stage", content);
  platform::RectTransform::Of(stage)->SetSizeDelta({900.0f, 1200.0f});
  Art::Box("Halo", stage, {760.0f, 760.0f}, Color::FromBytes(40, 70, 110), {0.0f, 140.0f});
  Art::Box("HaloInner", stage, {560.0f, 560.0f}, Color::FromBytes(64, 100, 140), {0.0f, 140.0f});
  SceneObject* cupHolder = platform::CreateUiObject("CupHolder", stage);
  platform::RectTransform::Of(cupHolder)->SetAnchoredPosition({0.0f, 260.0f});
  SceneObject* cup = BuildCup(cupHolder, 0.0f);
  platform::RectTransform::Of(cup)->SetSizeDelta({180.0f, 200.0f});
  // Enlarges the shared drawing for this screen: the 180 by 200 cup appears as 324 by 360.
  cup->GetTransform().SetLocalScale({1.8f, 1.8f, 1.0f});
  // Where the bracket's winner lands; the flying avatar takes this place.
  SceneObject* winner = Art::Box("WinnerAvatar", stage, {kSlot, kSlot}, Color::FromBytes(28, 50, 76), {0.0f, -40.0f});
  // The same id is put on the bracket's winner avatar when it reaches the cup. That shared id
  // pairs the two objects for the transition, so both places have to keep using kUserAvatarId.
  winner->AddComponent<Navigation::NodeTransitionCommonElement>(TreeViewModel::kUserAvatarId);
  SceneObject* congrats = Art::Box("Congrats", stage, {820.0f, 150.0f}, Color::FromBytes(176, 36, 44), {0.0f, -260.0f});
  // A failed lookup is logged and leaves the text empty, so the screen is still built, with a bare
  // ribbon.
  std::string text;
  try {
    text = LocalizedString::Get("TOURNAMENT_WIN_CONGRATS").ToString();
  } catch (const std::exception& error) {
    Logger::Exception(error);
  }
  Art::Label("Text", congrats, text, 64, Art::kCream, true);

  Fade(Group(content, Win::kAnimationIn, Kind::Float, 0.4f, 0.0f, true, [](Win& w) { w.OnAnimationInFinished(); }, modal),
       group);
  Group(cup, Win::kCupIn, Kind::Scale, 0.5f, 0.0f, true, [](Win& w) { w.OnCupAnimationInFinished(); }, modal);
  // No callback here: the modal hears about the cup and the whole screen coming in, but not about
  // the ribbon.
  Group(congrats, Win::kCongratsIn, Kind::Scale, 0.4f, 0.0f, true, nullptr, modal);
  // InBack replaces the default ease, so the cup swells a little before it shrinks away.
  Group(cup, Win::kCupOut, Kind::Scale, 0.3f, 0.0f, false, [](Win& w) { w.OnCupAnimationOutFinished(); }, modal)->ease =
      platform::Ease::InBack;
  Fade(Group(content, Win::kAnimationOut, Kind::Float, 0.3f, 0.0f, false, [](Win& w) { w.OnAnimationOutFinished(); }, modal),
       group);
  if (quests != nullptr) {
    using Quests = TournamentWinTransitionModalWithQuests;
    // The balances at the bottom, a blocker over the screen while a balance bubble is open, and
    // the quest panel's holder, whose animations tell the modal when they end.
    SceneObject* balance = platform::CreateUiObject("slot_balance", content);
    platform::RectTransform::Of(balance)->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    platform::RectTransform::Of(balance)->SetSizeDelta({900.0f, 120.0f});
    platform::RectTransform::Of(balance)->SetAnchoredPosition({0.0f, 150.0f});
    balance->AddComponent<Quenfold::Slot>(std::vector<std::string>{"slot_balance"});
    SceneObject* blocker = platform::Stretched("BalanceBlocker", content);
    // A fully transparent image gives the blocker an area that can be clicked without hiding what
    // is behind it.
    blocker->AddComponent<platform::Image>()->SetColor(Color::Clear());
    platform::Handle<Quests> self(quests);
    blocker->AddComponent<platform::Button>()->OnClick().AddListener([self] {
      if (Quests* q = self.Get()) q->OnBlockerClick();
    });
    // Starts switched off, otherwise it would take clicks meant for the rest of the screen. The
    // modal gets the pointer to switch it.
    blocker->SetActive(false);
    quests->balanceBlocker = blocker;
    SceneObject* holder = platform::Stretched("QuestsHolder", content);
    SceneObject* questSlot = platform::Stretched("slot_quests_v2_prefab", holder);
    questSlot->AddComponent<Quenfold::Slot>(std::vector<std::string>{"slot_quests_v2_prefab"});
    quests->questsHolder = holder;
    // Group expects a callback taking the base modal, while these steps belong to the derived one.
    // This wraps a member function and casts back at call time; `step` is copied into the inner
    // function because the outer call has returned by then.
    auto done = [](void (Quests::*step)()) {
      return [step](Win& w) {
        if (auto* q = dynamic_cast<Quests*>(&w)) (q->*step)();
      };
    };
    Group(holder, Quests::kQuestsIn, Kind::Scale, 0.4f, 0.0f, true, done(&Quests::AtFinishedQuestsInAnimation), modal);
    Group(holder, Quests::kQuestsOut, Kind::Scale, 0.3f, 0.0f, false, done(&Quests::AtFinishedQuestsOutAnimation), modal);
  }
  return content;
}

// The variable exists only for its initialiser, which registers the three templates with the
// built-in bundle while static objects are set up.
[[maybe_unused]] const bool treeTemplatesRegistered = [] {
  TreeTemplates::Register(*RuntimeFeatureBundle::InBuild());
  return true;
}();

}  // namespace

// Can also be called for another bundle. The choice of `piggyBank` is copied into the builders,
// and the start screen ignores it because it has no variants.
void TreeTemplates::Register(RuntimeFeatureBundle& bundle, std::optional<bool> piggyBank) {
  bundle.AddTemplate(TreeModal::kFeatureSlug, kSkin, TreeModal::kResourceSlug, [piggyBank](SceneObject* parent) {
    // The build's setting is asked for each time a bracket is built, not at registration, which
    // runs too early to rely on it. An explicit true or false given to Register wins.
    return BuildTree(parent, piggyBank.value_or(BalanceHolder::PiggyBankWanted()));
  });
  bundle.AddTemplate(Navigation::TournamentStartScreenNode::kFeatureSlug, kSkin,
                     Navigation::TournamentStartScreenNode::kModalResource, BuildDummyStart);
  bundle.AddTemplate(Navigation::TournamentWinTransitionNode::kFeatureSlug, kSkin,
                     Navigation::TournamentWinTransitionNode::kModalResource, [piggyBank](SceneObject* parent) {
                       return BuildWinTransition(parent, piggyBank.value_or(BalanceHolder::PiggyBankWanted()));
                     });
}

}  // namespace Quenfold
