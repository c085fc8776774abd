#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/aids/input_blocker.h"
#include "board/base/solitaire_board_component.h"
#include "board/board_fixture.h"
#include "board/cards/light_card.h"
#include "board/cards/playing_card.h"
#include "board/cards/treasure_hunt_card.h"
#include "board/hints/hint.h"
#include "board/model/board_channel.h"
#include "board/model/board_component_interfaces.h"
#include "board/model/board_v2_channel.h"
#include "board/model/move_payload.h"
#include "board/model/solitaire_board_managers.h"
#include "board/rules/klondike_card_rules_qf_module.h"
#include "board/undo/klondike_move_history.h"
#include "board/undo/undo_manager.h"
#include "board/undo/undo_move_payload.h"
#include "board_view/views/board_animator.h"
#include "board_view/views/card_star_trail.h"
#include "board_view/views/events_solitaire_board_view.h"
#include "board_view/views/hint_animator.h"
#include "board_view/views/card_view_input.h"
#include "platform/display/canvas_presenter.h"
#include "platform/render/png.h"
#include "platform/scene/follow_transform.h"
#include "platform/scene/handle.h"
#include "platform/scene/object_pool.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "round/board_view/board_view_fixture.h"

namespace Quenfold::BoardViewTest {
namespace {

using BoardV2::MovePayload;
using BoardV2::PlayingCard;
using BoardV2::Animations::BoardAnimator;
using BoardV2::Animations::HintAnimator;
using Suit = PlayingCard::Suit;
using Value = PlayingCard::Value;

// The game time at which each payload's animation finished.
class FinishLog : public BoardV2::SolitaireBoardComponent, public BoardV2::IMoveCallbackListener {
 public:
  struct Entry {
    MovePayload::Type type;
    bool valid;
    float time;
  };
  using SolitaireBoardComponent::SolitaireBoardComponent;
  void CustomRelease() override {}
  void AttachListeners(MovePayload& payload) override {
    payload.animationFinished.Add(this, [this](MovePayload& p) {
      entries.push_back({p.moveCardType, p.isValid, platform::Engine::Current().GetTime().TimeSinceStart()});
    });
  }
  std::optional<float> FirstOf(MovePayload::Type type) const {
    for (const Entry& e : entries) {
      if (e.type == type) return e.time;
    }
    return std::nullopt;
  }
  std::vector<Entry> entries;
};

class BoardAnimatorTest : public BoardSceneTest {
 protected:
  void Open(std::int32_t deal) {
    BoardSceneTest::Open(deal);
    log = Board().managers->AddComponent<FinishLog>(&Board());
  }
  BoardAnimator& Animator() { return static_cast<BoardAnimator&>(*Board().boardAnimator); }
  float Now() { return engine().GetTime().TimeSinceStart(); }
  CardPtr Find(Suit suit, Value value) {
    PlayingCard probe(nullptr, suit, value);
    return State().GetCard(&probe);
  }
  // Puts the card face up on top of the pile by hand and lays the board out again.
  CardPtr OnTop(Suit suit, Value value, Pile& pile) {
    CardPtr card = Find(suit, value);
    if (PilePtr from = State().GetPileForCard(card.get())) from->RemoveCard(card.get());
    card->face = Card::Face::Up;
    pile.AddCard(card);
    Animator().ArrangeAllPiles();
    return card;
  }
  platform::SceneObject& Graphics(const CardPtr& card) { return *ViewOf(card).animationContainer.Get(); }
  bool FaceShown(const CardPtr& card) {
    return ViewOf(card).GetSceneObject()->GetComponent<PlayingCardView>()->background->GetSprite()->GetKind() ==
           platform::Sprite::Kind::CardFace;
  }
  PilePtr PtrOf(const Pile& pile) {
    for (const auto& [type, piles] : State().Piles()) {
      for (const PilePtr& p : piles) {
        if (p.get() == &pile) return p;
      }
    }
    return nullptr;
  }
  // A magic move of the card to the pile, filled in as the magic aid fills it.
  MovePayload* MagicMove(const CardPtr& card, Pile& to) {
    MovePayload* magic = MovePayload::Magic();
    magic->cards.assign(1, card);
    magic->source = State().GetPileForCard(card.get());
    magic->sourceCardIndex = magic->source->GetCardIndex(card.get());
    magic->destination = PtrOf(to);
    magic->destinationCardIndex = to.Count();
    return magic;
  }
  // The picture fills its card, also in flight.
  void ExpectPictureOfCardSize(const CardPtr& card) {
    const platform::Rect own = ViewOf(card).GetSceneObject()->GetComponent<platform::RectTransform>()->WorldRect();
    const platform::Rect picture = ViewOf(card).animationRectTransform()->WorldRect();
    const float scale = Graphics(card).GetTransform().LocalScale().x;
    EXPECT_NEAR(picture.width, own.width * scale, 0.5f) << card->ToString();
    EXPECT_NEAR(picture.height, own.height * scale, 0.5f) << card->ToString();
  }
  // Whether a tween of that id is running.
  static bool Running(const std::string& id) { return !platform::TweenSystem::Current().Find(id).empty(); }
  bool Tap(const CardPtr& card) { return Board().ProcessMovePayload(*MovePayload::CardTap(card)); }
  // Frames until the time has passed, calling `each` after every frame.
  template <class Each>
  void RunFor(float seconds, Each each) {
    const float end = Now() + seconds;
    while (Now() + kFrame / 2 < end) {
      Step();
      each();
    }
  }

  FinishLog* log = nullptr;
};

constexpr float kTolerance = 2.5f / 60.0f;

// When every tween is stopped at once: before the animation sets off, or on its way.
struct Cut {
  const char* name;
  int framesBeforeKill;
};
constexpr Cut kCuts[] = {{"before it sets off", 0}, {"on its way", 12}};

TEST_F(BoardAnimatorTest, ATapToAFoundationGrowsTheCardOnItsWayAndADropOnItDoesNot) {
  Open(1);
  struct Case {
    const char* name;
    bool drag;
    float finishedAfter;
    float largest;
  };
  const Case cases[] = {
      {"tap", false, 0.1f + 0.6f, 1.25f},
      {"drop", true, 0.1f + 0.05f, 1.0f},
  };
  int i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CardPtr ace = OnTop(static_cast<Suit>(i), Value::Ace, Tableau(i));
    ++i;
    Settle();
    log->entries.clear();
    float largest = 1.0f;
    float start = 0.0f;
    if (c.drag) {
      // Dragged by hand onto the first empty foundation.
      const platform::Vector2 from = Grip(ViewOf(ace));
      PileView* target = View().GetPileView(&State().GetFoundation(static_cast<Suit>(i - 1)));
      const platform::Rect r = target->rectTransform()->WorldRect();
      // Slowly enough for the dragged card to keep up with the finger.
      DragWithoutSettling(from, {r.x + r.width / 2.0f, r.y + r.height - 20.0f}, 30);
      start = Now() - kFrame;
    } else {
      start = Now();
      ASSERT_TRUE(Tap(ace));
    }
    EXPECT_TRUE(Running(c.drag ? "card_move_" + ace->ToString() + "_Tableau_Foundation"
                               : "card_move_and_grow_" + ace->ToString()));
    RunFor(1.0f, [&] { largest = std::max(largest, Graphics(ace).GetTransform().LocalScale().x); });
    EXPECT_EQ(State().GetFoundation(ace->AsPlayingCard()->suit).GetLastCard(), ace);
    EXPECT_NEAR(largest, c.largest, 0.02f);
    const auto finished = log->FirstOf(c.drag ? MovePayload::Type::DragEnd : MovePayload::Type::CardTap);
    ASSERT_TRUE(finished);
    EXPECT_NEAR(*finished - start, c.finishedAfter, kTolerance);
    // Landed: the picture is back in its card, at rest, where an untouched card's picture lies.
    EXPECT_EQ(Graphics(ace).Parent(), ViewOf(ace).GetSceneObject());
    const platform::Vector3 rest = Graphics(Tableau(6).cards.back()).GetTransform().LocalPosition();
    EXPECT_NEAR(Graphics(ace).GetTransform().LocalPosition().y, rest.y, 0.01f);
    EXPECT_FLOAT_EQ(Graphics(ace).GetTransform().LocalScale().x, 1.0f);
    EXPECT_TRUE(ViewOf(ace).cardViewInput->inputEnabled);
  }
}

TEST_F(BoardAnimatorTest, AThreeCardMoveHoldsItsPilesUntilItsLastCardHasLanded) {
  Open(1);
  OnTop(Suit::Heart, Value::Queen, Tableau(0));
  OnTop(Suit::Spade, Value::Jack, Tableau(0));
  OnTop(Suit::Heart, Value::Ten, Tableau(0));
  OnTop(Suit::Club, Value::King, Tableau(1));
  Settle();
  log->entries.clear();
  const CardPtr queen = Find(Suit::Heart, Value::Queen);
  const int before = Tableau(1).Count();
  const float start = Now();
  ASSERT_TRUE(Tap(queen));
  ASSERT_EQ(Tableau(1).Count(), before + 3);
  Step();
  EXPECT_TRUE(Running("card_move_HeartQueen_Tableau_Tableau"));
  // One tween per card, named by the card and its place in the run.
  for (const char* id : {"InternalTween_HeartQueen_0", "InternalTween_SpadeJack_1", "InternalTween_HeartTen_2"}) {
    EXPECT_TRUE(Running(id)) << id;
  }
  RunFor(0.35f, [&] {
    // While the run flies it is not finished and its cards take no taps.
    EXPECT_TRUE(log->entries.empty() || log->entries.back().type != MovePayload::Type::CardTap);
    EXPECT_FALSE(ViewOf(queen).cardViewInput->inputEnabled);
    ExpectPictureOfCardSize(queen);
  });
  RunFor(0.3f, [] {});
  ASSERT_TRUE(log->FirstOf(MovePayload::Type::CardTap));
  EXPECT_NEAR(*log->FirstOf(MovePayload::Type::CardTap) - start, 0.1f + 0.3f, kTolerance);
  EXPECT_FALSE(Animator().IsPileLocked(&Tableau(1)));
  EXPECT_FALSE(Animator().IsPileLocked(&Tableau(0)));
  for (Value v : {Value::Queen, Value::Jack, Value::Ten}) {
    const CardPtr card = Find(v == Value::Jack ? Suit::Spade : Suit::Heart, v);
    EXPECT_EQ(Graphics(card).Parent(), ViewOf(card).GetSceneObject());
    EXPECT_NEAR(Graphics(card).GetTransform().LocalPosition().y,
                Graphics(Tableau(6).cards.back()).GetTransform().LocalPosition().y, 0.01f);
    EXPECT_TRUE(ViewOf(card).cardViewInput->inputEnabled);
    ExpectPictureOfCardSize(card);
  }
  ExpectLaidOut(Tableau(1));
  EXPECT_TRUE(Animator().runningInternalAnimations.empty() ||
              Animator().runningInternalAnimations.front().second == 0);
}

// A flying card rides a container named after its move and the card, which keeps to the card view;
// once the card has landed the container waits in its pool, and the next flight takes it anew.
TEST_F(BoardAnimatorTest, AFlyingCardsContainerFollowsItsCardAndGoesBackToThePoolOnceItLands) {
  Open(1);
  const CardPtr queen = OnTop(Suit::Heart, Value::Queen, Tableau(0));
  OnTop(Suit::Club, Value::King, Tableau(1));
  const CardPtr jack = OnTop(Suit::Spade, Value::Jack, Tableau(2));
  Settle();
  platform::Handle<platform::SceneObject> first;
  struct Case {
    CardPtr card;
    const char* name;
  };
  const Case cases[] = {{queen, "card_move_HeartQueen_Tableau_Tableau_HeartQueen"},
                        {jack, "card_move_SpadeJack_Tableau_Tableau_SpadeJack"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Tap(c.card));
    RunFor(0.2f, [] {});
    platform::SceneObject* dummy = Graphics(c.card).Parent();
    ASSERT_NE(dummy, nullptr);
    EXPECT_EQ(dummy->Name(), c.name);
    EXPECT_EQ(dummy->Parent(), View().animationContainer.Get());
    EXPECT_TRUE(dummy->ActiveSelf());
    auto* follow = dummy->GetComponent<platform::FollowTransform>();
    ASSERT_NE(follow, nullptr);
    EXPECT_EQ(follow->target.Get(), ViewOf(c.card).GetSceneObject());
    EXPECT_TRUE(follow->Enabled());
    const platform::Vector3 at = ViewOf(c.card).GetTransform().Position();
    EXPECT_NEAR(dummy->GetTransform().Position().x, at.x, 0.01f);
    EXPECT_NEAR(dummy->GetTransform().Position().y, at.y, 0.01f);
    // The second flight takes the container the first gave back.
    if (first) {
      EXPECT_EQ(dummy, first.Get());
    } else {
      first = platform::Handle<platform::SceneObject>(dummy);
    }
    platform::Handle<platform::SceneObject> held(dummy);
    RunFor(0.5f, [] {});
    EXPECT_EQ(Graphics(c.card).Parent(), ViewOf(c.card).GetSceneObject());
    ASSERT_TRUE(held);
    EXPECT_TRUE(platform::ObjectPool::Instance().IsIdle(held.Get()));
  }
}

// Whatever stops a move's tweens, the move finishes once, its cards stand in their slots, its piles
// unlock and its payload goes back to its pool.
TEST_F(BoardAnimatorTest, AMoveWhoseTweensAreKilledStillFinishesAndGoesBackToItsPool) {
  Open(1);
  OnTop(Suit::Club, Value::King, Tableau(1));
  OnTop(Suit::Spade, Value::King, Tableau(2));
  OnTop(Suit::Heart, Value::Queen, Tableau(0));
  OnTop(Suit::Spade, Value::Jack, Tableau(0));
  OnTop(Suit::Heart, Value::Ten, Tableau(0));
  Settle();
  const CardPtr queen = Find(Suit::Heart, Value::Queen);
  for (const Cut& c : kCuts) {
    SCOPED_TRACE(c.name);
    log->entries.clear();
    const int inUse = MovePayload::ObjectPool::ActiveCount<MovePayload>();
    Pile& from = *State().GetPileForCard(queen.get());
    ASSERT_TRUE(Tap(queen));
    Pile& to = *State().GetPileForCard(queen.get());
    ASSERT_NE(&from, &to);
    Step(c.framesBeforeKill);
    platform::TweenSystem::Current().KillAll();
    ASSERT_EQ(log->entries.size(), 1u);
    EXPECT_EQ(log->entries[0].type, MovePayload::Type::CardTap);
    EXPECT_FALSE(Animator().IsPileLocked(&from));
    EXPECT_FALSE(Animator().IsPileLocked(&to));
    ExpectLaidOut(from);
    ExpectLaidOut(to);
    for (const CardPtr& card : {queen, Find(Suit::Spade, Value::Jack), Find(Suit::Heart, Value::Ten)}) {
      EXPECT_EQ(Graphics(card).Parent(), ViewOf(card).GetSceneObject()) << card->ToString();
      EXPECT_TRUE(ViewOf(card).cardViewInput->inputEnabled) << card->ToString();
    }
    Step(2);
    EXPECT_EQ(MovePayload::ObjectPool::ActiveCount<MovePayload>(), inUse);
  }
}

// The picture of a released card view goes back into it where its anchors put it, whatever moved it:
// off onto the animation layer, or only out of place within its own card.
TEST_F(BoardAnimatorTest, AReleasedCardViewTakesItsPictureBackToItsAnchoredPlace) {
  Open(1);
  Settle();
  struct Case {
    const char* name;
    bool offTheCard;
    int tableau;
  };
  const Case cases[] = {{"on the animation layer", true, 6}, {"at home, out of place", false, 4}};
  CardView& untouched = ViewOf(Tableau(5).cards.back());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CardView& released = ViewOf(Tableau(c.tableau).cards.back());
    platform::SceneObject& picture = *released.animationContainer.Get();
    if (c.offTheCard) {
      picture.SetParent(View().animationContainer.Get(), true);
    } else {
      // Behind what else the card carries.
      picture.SetAsLastSibling();
    }
    picture.GetTransform().SetLocalPosition({120.0f, -80.0f, 0.0f});
    picture.GetTransform().SetLocalScale({1.25f, 1.25f, 1.0f});
    picture.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 15.0f});
    released.animationRectTransform()->SetSizeDelta({-40.0f, -60.0f});
    released.ReleaseObject();
    EXPECT_EQ(picture.Parent(), released.GetSceneObject());
    EXPECT_EQ(picture.SiblingIndex(), 0);
    const platform::Vector2 anchored = released.animationRectTransform()->AnchoredPosition();
    EXPECT_FLOAT_EQ(anchored.x, 0.0f);
    EXPECT_FLOAT_EQ(anchored.y, 0.0f);
    const platform::Vector3 rest = untouched.animationContainer.Get()->GetTransform().LocalPosition();
    EXPECT_NEAR(picture.GetTransform().LocalPosition().x, rest.x, 0.01f);
    EXPECT_NEAR(picture.GetTransform().LocalPosition().y, rest.y, 0.01f);
    EXPECT_FLOAT_EQ(picture.GetTransform().LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(picture.GetTransform().LocalEulerAngles().z, 0.0f);
    EXPECT_FLOAT_EQ(released.animationRectTransform()->Size().x, untouched.animationRectTransform()->Size().x);
    EXPECT_FLOAT_EQ(released.animationRectTransform()->Size().y, untouched.animationRectTransform()->Size().y);
  }
}

TEST_F(BoardAnimatorTest, ARefusalShakesAFaceUpCardButNotAFaceDownOneNorOneOnOneWayFoundations) {
  BoardTest::TestModuleManager modules;
  KlondikeCardRulesQFModule rules;
  modules.Add(&rules);
  Open(1);
  // Deal 1's Nine of Spades lies face up on tableau 1 with nowhere to go; the card under it is face down.
  const CardPtr nine = Tableau(1).cards.back();
  const CardPtr hidden = Tableau(1).cards.front();
  ASSERT_EQ(hidden->face, Card::Face::Down);
  // Two cards drawn: the one under the discard pile's top may not be picked up.
  ASSERT_TRUE(Tap(Draw().cards.back()));
  ASSERT_TRUE(Tap(Draw().cards.back()));
  Settle();
  const CardPtr covered = Discard().cards.front();
  // An ace on its foundation that no showing two of the other colour takes.
  CardPtr ace;
  for (Suit suit : {Suit::Club, Suit::Diamond, Suit::Heart, Suit::Spade}) {
    const CardPtr candidate = Find(suit, Value::Ace);
    if (State().GetPileForCard(candidate.get())->type != Pile::Type::Tableau) continue;
    const bool taken = std::any_of(State().GetTableauPiles().begin(), State().GetTableauPiles().end(), [&](const PilePtr& t) {
      const PlayingCard* top = t->cards.empty() ? nullptr : t->cards.back()->AsPlayingCard();
      return top && top->value == Value::Two && PlayingCard::IsRed(top->suit) != PlayingCard::IsRed(suit);
    });
    if (!taken && candidate != hidden) ace = candidate;
  }
  ASSERT_TRUE(ace);
  OnTop(ace->AsPlayingCard()->suit, Value::Ace, State().GetFoundation(ace->AsPlayingCard()->suit));
  Settle();
  const float width = ViewOf(nine).animationRectTransform()->GetRect().width;
  struct Case {
    const char* name;
    CardPtr card;
    bool drag;
    bool oneWayFoundations;
    float furthest;
  };
  const Case cases[] = {
      {"tap on a face-up card", nine, false, false, 0.05f * width},
      {"tap on a face-down card", hidden, false, false, 0.0f},
      {"drag start under the discard pile's top", covered, true, false, 0.05f * width},
      {"tap on a foundation", ace, false, false, 0.05f * width},
      {"tap on a one-way foundation", ace, false, true, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rules.one_way_foundations.OverwriteValue(c.oneWayFoundations ? "true" : "false");
    log->entries.clear();
    const float start = Now();
    EXPECT_FALSE(c.drag ? Board().ProcessMovePayload(*MovePayload::BeginDrag(c.card)) : Tap(c.card));
    EXPECT_EQ(Running("wrong_move_" + c.card->ToString()), c.furthest > 0.0f);
    float furthest = 0.0f;
    RunFor(0.5f, [&] { furthest = std::max(furthest, std::abs(Graphics(c.card).GetTransform().LocalPosition().x)); });
    EXPECT_NEAR(furthest, c.furthest, 0.05f * width * 0.2f);
    EXPECT_FLOAT_EQ(Graphics(c.card).GetTransform().LocalPosition().x, 0.0f);
    EXPECT_NEAR(Graphics(c.card).GetTransform().LocalPosition().y,
                Graphics(Tableau(6).cards.back()).GetTransform().LocalPosition().y, 0.01f);
    ASSERT_EQ(log->entries.size(), 1u);
    // Two loops of 0.04 s each way and the way back: 0.18 s.
    EXPECT_NEAR(log->entries[0].time - start, c.furthest > 0 ? 0.18f : 0.0f, kTolerance);
    EXPECT_TRUE(ViewOf(c.card).cardViewInput->inputEnabled);
    // Nothing stays locked after a refusal.
    EXPECT_FALSE(Animator().IsPileLocked(State().GetPileForCard(c.card.get()).get()));
  }
}

// The exposed card turns edge-on, shows its face there and turns back: 0.1 s pause, then 0.09 s and
// 0.11 s.
TEST_F(BoardAnimatorTest, TheCardAMoveUncoversTurnsOverItsFaceShownHalfWay) {
  Open(1);
  OnTop(Suit::Diamond, Value::Ten, Tableau(0));
  Settle();
  const CardPtr nine = Tableau(1).cards.back();
  const CardPtr hidden = Tableau(1).cards.front();
  auto faceShown = [&] {
    return ViewOf(hidden).GetSceneObject()->GetComponent<PlayingCardView>()->background->GetSprite()->GetKind() ==
           platform::Sprite::Kind::CardFace;
  };
  const float start = Now();
  ASSERT_TRUE(Tap(nine));
  ASSERT_EQ(hidden->face, Card::Face::Up);
  EXPECT_TRUE(Running("flip_card_" + hidden->ToString()));
  float mostTurned = 0.0f;
  std::optional<float> faceAt;
  RunFor(0.5f, [&] {
    mostTurned = std::min(mostTurned, Graphics(hidden).GetTransform().LocalEulerAngles().y);
    if (!faceAt && faceShown()) faceAt = Now() - start;
  });
  EXPECT_NEAR(mostTurned, -90.0f, 12.0f);
  ASSERT_TRUE(faceAt);
  EXPECT_NEAR(*faceAt, 0.1f + 0.09f, kTolerance);
  EXPECT_NEAR(*log->FirstOf(MovePayload::Type::FaceUp) - start, 0.1f + 0.2f, kTolerance);
  EXPECT_FLOAT_EQ(Graphics(hidden).GetTransform().LocalEulerAngles().y, 0.0f);
}

// The picture of a card half way through its turn: narrower than the cards beside it.
TEST_F(BoardAnimatorTest, ScreenshotShowsACardHalfTurned) {
  Open(1);
  OnTop(Suit::Diamond, Value::Ten, Tableau(0));
  Step(platform::Image::kCardSettleFrames + 2);
  const CardPtr hidden = Tableau(1).cards.front();
  ASSERT_TRUE(Tap(Tableau(1).cards.back()));
  RunFor(0.4f, [] {});
  // Turn the same card back to see it mid-turn: a face-down turn of it, frozen at 45 degrees.
  while (std::abs(Graphics(hidden).GetTransform().LocalEulerAngles().y) > 0.0f) Step();
  ASSERT_TRUE(Board().ProcessMovePayload(*MovePayload::TurnFaceDown(hidden, State().GetPileForCard(hidden.get()))));
  while (Graphics(hidden).GetTransform().LocalEulerAngles().y > -50.0f) Step();
  const std::filesystem::path file = DataDir() / "flip.png";
  std::string error;
  ASSERT_TRUE(platform::SaveCanvasesAsPng(file, &error)) << error;
  if (const char* keep = std::getenv("QF_KEEP_SCREENSHOTS")) {
    std::filesystem::copy_file(file, std::filesystem::path(keep) / "flip.png",
                               std::filesystem::copy_options::overwrite_existing);
  }
  std::optional<platform::PixelBuffer> picture = platform::LoadPng(file);
  ASSERT_TRUE(picture);
  // A row through the middle of the card: the turned card covers fewer pixels than a flat card does.
  const BoardViewRect flat = ViewOf(Tableau(2).cards.back()).GetRect();
  auto coveredWidth = [&](float left, float right, float y) {
    int covered = 0;
    const int row = kScreenHeight - static_cast<int>(y);
    for (int x = static_cast<int>(left); x < static_cast<int>(right); ++x) {
      platform::Color c = picture->At(x, row);
      if (!(c.g > c.r + 0.05f && c.g > c.b)) ++covered;  // not the green felt
    }
    return covered;
  };
  const BoardViewRect turning = ViewOf(hidden).GetRect();
  const float y = turning.y + turning.height * 0.4f;
  const int flatWidth = coveredWidth(flat.x - 4, flat.x + flat.width + 4, flat.y + flat.height * 0.4f);
  const int turnedWidth = coveredWidth(turning.x - 4, turning.x + turning.width + 4, y);
  EXPECT_GT(flatWidth, 0);
  EXPECT_LT(turnedWidth, flatWidth * 0.85f);
  EXPECT_GT(turnedWidth, flatWidth * 0.3f);
}

TEST_F(BoardAnimatorTest, TheBoardFadesInGroupByGroupAndOutInTheOtherOrder) {
  Open(1);
  Settle();
  const auto groups = Animator().GetFadeAnimationOrder();
  // The shown cards of the decks (the covered ones are hidden), then one group per tableau row.
  ASSERT_EQ(groups.size(), 8u);
  std::size_t shownOnDecks = 0;
  for (const CardPtr& card : Draw().cards) shownOnDecks += ViewOf(card).GetSceneObject()->ActiveSelf() ? 1 : 0;
  EXPECT_GT(shownOnDecks, 0u);
  EXPECT_EQ(groups[0].size(), shownOnDecks);
  EXPECT_EQ(groups[7].size(), 1u);
  Animator().HideAllCards();
  CardView& deepest = ViewOf(Tableau(6).cards.back());
  auto alpha = [](CardView& v) { return v.animationContainer.Get()->GetComponent<platform::CanvasGroup>()->Alpha(); };
  EXPECT_EQ(alpha(deepest), 0.0f);
  const float start = Now();
  CardView& shallowest = *groups[0].front();
  std::optional<float> started, finished, deepestFrom, shallowestFrom;
  Animator().FadeInAllCards([&] { started = Now() - start; }, [&] { finished = Now() - start; });
  RunFor(2.0f, [&] {
    if (!deepestFrom && alpha(deepest) > 0.0f) deepestFrom = Now() - start - kFrame;
    if (!shallowestFrom && alpha(shallowest) > 0.0f) shallowestFrom = Now() - start - kFrame;
  });
  ASSERT_TRUE(started && finished && deepestFrom && shallowestFrom);
  EXPECT_NEAR(*started, 1.0f, kTolerance);
  EXPECT_NEAR(*shallowestFrom, 1.0f, kTolerance);
  EXPECT_NEAR(*deepestFrom, 1.0f + 7 * 0.046875f, kTolerance);
  EXPECT_NEAR(*finished, 1.0f + 7 * 0.046875f + 0.375f, kTolerance);
  EXPECT_FLOAT_EQ(alpha(deepest), 1.0f);

  std::optional<float> done, deepestGone, shallowestGone;
  const float outStart = Now();
  Animator().FadeOutAllCards([&] { done = Now() - outStart; });
  RunFor(1.0f, [&] {
    if (!deepestGone && alpha(deepest) == 0.0f) deepestGone = Now() - outStart;
    if (!shallowestGone && alpha(shallowest) == 0.0f) shallowestGone = Now() - outStart;
  });
  ASSERT_TRUE(done && deepestGone && shallowestGone);
  EXPECT_NEAR(*done, 0.70f, kTolerance);
  EXPECT_LT(*deepestGone, *shallowestGone);
}

TEST_F(BoardAnimatorTest, ADrawDuringADeckResetWaitsForItAndASecondResetEndsTheFirst) {
  Open(1);
  auto* blocker = Board().managers->AddComponent<InputBlocker>(&Board());
  while (!Draw().cards.empty()) ASSERT_TRUE(Tap(Draw().cards.back()));
  Settle();
  log->entries.clear();

  // The empty draw pile's click: the discard pile goes back, and the first card is drawn at once.
  float start = Now();
  ASSERT_TRUE(Board().ProcessMovePayload(*MovePayload::ResetDrawDeck()));
  EXPECT_TRUE(Animator().deckDrawAnimationRunning);
  EXPECT_FALSE(blocker->CanClick(InputBlocker::BlockedComponent::DeckDraw));
  EXPECT_FALSE(blocker->CanClick(InputBlocker::BlockedComponent::Undo));
  const CardPtr drawn = Draw().cards.back();
  ASSERT_TRUE(Tap(drawn));
  // The drawn card is shown on the draw pile first, as the reset left it.
  Step(2);
  const platform::Vector3 onDrawPile = Graphics(drawn).GetTransform().Position();
  std::optional<float> leaves, faceAt;
  RunFor(1.0f, [&] {
    if (!leaves && Graphics(drawn).GetTransform().Position().x != onDrawPile.x) leaves = Now() - start - kFrame;
    if (!faceAt && FaceShown(drawn)) faceAt = Now() - start;
  });
  const auto reset = log->FirstOf(MovePayload::Type::DrawDeckReset);
  const auto draw = log->FirstOf(MovePayload::Type::CardTap);
  ASSERT_TRUE(reset) << "reset";
  ASSERT_TRUE(draw) << "draw";
  ASSERT_TRUE(leaves) << "leaves";
  EXPECT_NEAR(*reset - start, 0.1f + 0.3f, kTolerance);
  // The draw sets off once the reset has ended: one frame's pause, then 0.3 s of flight.
  EXPECT_GT(*leaves, *reset - start);
  EXPECT_NEAR(*draw - start, 0.4f + 0.1f + 0.3f, kTolerance);
  // Its turn travels with it: the pause, then half a turn before the face shows.
  ASSERT_TRUE(faceAt) << "face";
  EXPECT_NEAR(*faceAt, 0.4f + kFrame + 0.1f + 0.09f, kTolerance);
  EXPECT_TRUE(blocker->CanClick(InputBlocker::BlockedComponent::DeckDraw));
  EXPECT_FALSE(Animator().deckDrawAnimationRunning);

  // Everything drawn again, then a reset while a reset still slides.
  while (!Draw().cards.empty()) ASSERT_TRUE(Tap(Draw().cards.back()));
  Settle();
  ASSERT_TRUE(Board().ProcessMovePayload(*MovePayload::ResetDrawDeck()));
  while (!Draw().cards.empty()) ASSERT_TRUE(Tap(Draw().cards.back()));
  Step(3);
  log->entries.clear();
  start = Now();
  ASSERT_TRUE(Board().ProcessMovePayload(*MovePayload::ResetDrawDeck()));
  // The first reset has finished at once.
  ASSERT_FALSE(log->entries.empty());
  EXPECT_EQ(log->entries.front().type, MovePayload::Type::DrawDeckReset);
  EXPECT_TRUE(Animator().deckDrawAnimationRunning);
  Settle();
  EXPECT_FALSE(Animator().deckDrawAnimationRunning);
  EXPECT_TRUE(blocker->CanClick(InputBlocker::BlockedComponent::DeckDraw));
  EXPECT_EQ(Draw().Count(), 24);
  ExpectWholeBoardLaidOut();
}

TEST_F(BoardAnimatorTest, AnUndoneDeckResetTurnsItsTravellingCardUpOnItsWayBackAndHoldsUndoUntilThen) {
  Open(1);
  auto* blocker = Board().managers->AddComponent<InputBlocker>(&Board());
  Board().managers->AddComponent<KlondikeMoveHistory>(&Board());
  Board().managers->AddComponent<BoardV2::Undo::UndoManager>(&Board());
  while (!Draw().cards.empty()) ASSERT_TRUE(Tap(Draw().cards.back()));
  Settle();
  const std::vector<CardPtr> discarded = Discard().cards;
  ASSERT_TRUE(Board().ProcessMovePayload(*MovePayload::ResetDrawDeck()));
  Settle();
  ASSERT_EQ(Discard().Count(), 0);
  log->entries.clear();

  const float start = Now();
  ASSERT_TRUE(Board().ProcessMovePayload(*UndoMovePayload::Undo()));
  EXPECT_TRUE(Animator().undoDeckDrawAnimationRunning);
  EXPECT_FALSE(blocker->CanClick(InputBlocker::BlockedComponent::Undo));
  EXPECT_EQ(Discard().cards, discarded) << "the model is back at once";
  // The replayed reset's first card names its animation; the turns of the draw pile's cards are
  // dropped, finished at once, since the undo's own turn shows the travelling card's face.
  EXPECT_TRUE(Running("queued_undo_deck_reset_" + discarded.front()->ToString()));
  int dropped = 0;
  for (const auto& e : log->entries) {
    if (e.type != MovePayload::Type::FaceUp) continue;
    ++dropped;
    EXPECT_FLOAT_EQ(e.time, start);
  }
  EXPECT_EQ(dropped, static_cast<int>(discarded.size()));
  // While the discard pile's top card travels back, the others wait there unseen.
  Step(6);
  for (const CardPtr& card : Discard().cards) {
    EXPECT_EQ(ViewOf(card).GetSceneObject()->ActiveSelf(), card == discarded.back()) << card->ToString();
  }
  float mostTurned = 0.0f;
  RunFor(1.0f, [&] {
    for (const CardPtr& card : Discard().cards) {
      mostTurned = std::min(mostTurned, Graphics(card).GetTransform().LocalEulerAngles().y);
    }
  });
  EXPECT_NEAR(mostTurned, -90.0f, 12.0f);
  const auto reset = log->FirstOf(MovePayload::Type::DrawDeckReset);
  ASSERT_TRUE(reset);
  EXPECT_LT(*reset - start, 1.0f);
  EXPECT_FALSE(Animator().undoDeckDrawAnimationRunning);
  EXPECT_TRUE(blocker->CanClick(InputBlocker::BlockedComponent::Undo));
  EXPECT_TRUE(blocker->CanClick(InputBlocker::BlockedComponent::DeckDraw));
  for (const CardPtr& card : Discard().cards) {
    EXPECT_EQ(card->face, Card::Face::Up);
    EXPECT_FLOAT_EQ(Graphics(card).GetTransform().LocalEulerAngles().y, 0.0f);
  }
  ExpectWholeBoardLaidOut();

  // The draw before the reset, undone, flies under the undo's name.
  const CardPtr drawn = Discard().cards.back();
  ASSERT_TRUE(Board().ProcessMovePayload(*UndoMovePayload::Undo()));
  Step();
  EXPECT_TRUE(Running("undo_card_move_" + drawn->ToString() + "_DeckDiscard_DeckDraw"));
  Settle();
  EXPECT_EQ(Draw().cards.back(), drawn);
  ExpectWholeBoardLaidOut();
}

// A drag end finds the drag start of its own first card: one without any still moves its card, onto
// a foundation in 0.05 s without growing, and lets no other drag go; a drop on no pile lets its own
// start go and flies the run back in 0.05 s.
TEST_F(BoardAnimatorTest, ADragEndLetsOnlyItsOwnStartGoAndARefusedDropFliesBack) {
  Open(1);
  const CardPtr ace = OnTop(Suit::Spade, Value::Ace, Tableau(2));
  Settle();
  const CardPtr held = Tableau(6).cards.back();
  const platform::Vector2 from = Grip(ViewOf(held));
  events.PointerDown(0, from);
  Step();
  for (int i = 1; i <= 4; ++i) {
    events.PointerMove(0, {from.x, from.y - 10.0f * static_cast<float>(i)});
    Step();
  }
  ASSERT_EQ(Animator().currentDraggingPayloads.size(), 1u);
  ASSERT_TRUE(Animator().IsPileLocked(&Tableau(6)));
  log->entries.clear();

  // The ace's view put over its foundation as a finger would leave it.
  PileView* foundation = View().GetPileView(&State().GetFoundation(Suit::Spade));
  ViewOf(ace).GetTransform().SetPosition(foundation->GetTransform().Position());
  float start = Now();
  // The drop comes with the piles the view finds under the card, as the card's input sends it.
  MovePayload* drop = MovePayload::EndDrag(ace);
  drop->dropPiles = View().DropPiles(ViewOf(ace));
  ASSERT_TRUE(Board().ProcessMovePayload(*drop));
  EXPECT_TRUE(Running("card_move_" + ace->ToString() + "_Tableau_Foundation"));
  float largest = 1.0f;
  RunFor(0.5f, [&] { largest = std::max(largest, Graphics(ace).GetTransform().LocalScale().x); });
  EXPECT_EQ(State().GetFoundation(Suit::Spade).GetLastCard(), ace);
  EXPECT_FLOAT_EQ(largest, 1.0f);
  ASSERT_TRUE(log->FirstOf(MovePayload::Type::DragEnd));
  EXPECT_NEAR(*log->FirstOf(MovePayload::Type::DragEnd) - start, 0.1f + 0.05f, kTolerance);
  EXPECT_FALSE(log->FirstOf(MovePayload::Type::DragStart)) << "the held drag is not let go";
  EXPECT_EQ(Animator().currentDraggingPayloads.size(), 1u);
  EXPECT_TRUE(Animator().IsPileLocked(&Tableau(6)));

  // Dropped on the felt below the piles.
  log->entries.clear();
  const platform::Vector2 felt{static_cast<float>(kScreenWidth) / 2.0f, 120.0f};
  events.PointerMove(0, felt);
  Step();
  events.PointerUp(0, felt);
  start = Now();
  Step();
  ASSERT_EQ(log->entries.size(), 1u);
  EXPECT_EQ(log->entries[0].type, MovePayload::Type::DragStart);
  EXPECT_TRUE(Running("card_move_" + held->ToString() + "_Tableau_Tableau"));
  RunFor(0.5f, [] {});
  ASSERT_EQ(log->entries.size(), 2u);
  EXPECT_EQ(log->entries[1].type, MovePayload::Type::DragEnd);
  EXPECT_FALSE(log->entries[1].valid);
  EXPECT_NEAR(log->entries[1].time - start, 0.1f + 0.05f, kTolerance);
  EXPECT_TRUE(Animator().currentDraggingPayloads.empty());
  EXPECT_FALSE(Animator().IsPileLocked(&Tableau(6)));
  EXPECT_EQ(Tableau(6).cards.back(), held);
  ExpectLaidOut(Tableau(6));
  EXPECT_EQ(Graphics(held).Parent(), ViewOf(held).GetSceneObject());
  EXPECT_NEAR(Graphics(held).GetTransform().LocalPosition().y,
              Graphics(Tableau(5).cards.back()).GetTransform().LocalPosition().y, 0.01f);
  EXPECT_TRUE(ViewOf(held).cardViewInput->inputEnabled);
}

// Magic with the reveal lifts the card by its height for 0.5 s, waits 0.4 s and flies for 0.7 s,
// growing in neither case; a turn built meanwhile waits 0.5 s longer. Without the reveal the card
// flies at once in 0.7 s, growing on its way to a foundation. A turn built as a reveal to a tableau
// finishes still waits; one built as a reveal to a foundation finishes does not.
TEST_F(BoardAnimatorTest, MagicLiftsTheCardFirstOnlyWithTheRevealAndTurnsBuiltMeanwhileWait) {
  Open(1);
  OnTop(Suit::Club, Value::King, Tableau(4));
  Settle();
  struct Case {
    const char* name;
    bool reveal;
    bool toFoundation;
    float finishedAfter;
    float largest;
    float turnMeanwhileAt;
    float turnAtFinishAt;
  };
  const Case cases[] = {
      {"reveal to a tableau", true, false, 0.1f + 1.6f, 1.0f, 0.1f + 0.5f + 0.09f, 0.1f + 0.5f + 0.09f},
      {"reveal to a foundation", true, true, 0.1f + 1.6f, 1.0f, 0.1f + 0.5f + 0.09f, 0.1f + 0.09f},
      {"no reveal to a tableau", false, false, 0.1f + 0.7f, 1.0f, 0.1f + 0.09f, 0.1f + 0.09f},
      {"no reveal to a foundation", false, true, 0.1f + 0.7f, 1.25f, 0.1f + 0.09f, 0.1f + 0.09f},
  };
  const CardPtr meanwhile = Tableau(2).cards.back();
  const CardPtr atFinish = Tableau(3).cards.back();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CardPtr card = c.toFoundation ? OnTop(Suit::Spade, Value::Ace, Tableau(0)) : OnTop(Suit::Heart, Value::Queen, Tableau(0));
    for (const CardPtr& shown : {meanwhile, atFinish}) shown->face = Card::Face::Up;
    Animator().ArrangeAllPiles();
    Settle();
    Animator().revealMagicCardAnimation = c.reveal;
    log->entries.clear();
    const float height = ViewOf(card).GetRect().height;
    const platform::Vector3 shownAt = Graphics(card).GetTransform().Position();
    Pile& to = c.toFoundation ? static_cast<Pile&>(State().GetFoundation(Suit::Spade)) : Tableau(4);
    MovePayload* magic = MagicMove(card, to);
    std::optional<float> atFinishTurnedFrom;
    magic->animationFinished.Add(this, [&](MovePayload&) {
      atFinishTurnedFrom = Now();
      Board().ProcessMovePayload(*MovePayload::TurnFaceDown(atFinish, State().GetPileForCard(atFinish.get())));
    });
    const float start = Now();
    ASSERT_TRUE(Board().ProcessMovePayload(*magic));
    ASSERT_TRUE(Board().ProcessMovePayload(*MovePayload::TurnFaceDown(meanwhile, State().GetPileForCard(meanwhile.get()))));
    EXPECT_EQ(Animator().revealMagicAnimationRunning, c.reveal);
    if (c.reveal) {
      EXPECT_TRUE(Running("card_reveal_" + card->ToString() + "_Tableau_" + (c.toFoundation ? "Foundation" : "Tableau")));
    }
    float largest = 1.0f;
    float risen = 0.0f;
    bool leftBeforeWaitEnded = false;
    std::optional<float> meanwhileTurned, atFinishTurned;
    bool idChecked = false;
    RunFor(2.5f, [&] {
      if (c.reveal && !idChecked) {
        // A reveal's per-card tween is named by the card's object.
        idChecked = true;
        EXPECT_TRUE(Running("InternalTween_" + ViewOf(card).GetSceneObject()->Name() + "_0"));
      }
      const platform::Vector3 at = Graphics(card).GetTransform().Position();
      largest = std::max(largest, Graphics(card).GetTransform().LocalScale().x);
      if (Now() - start < 0.1f + 0.9f - kFrame / 2) {
        risen = std::max(risen, at.y - shownAt.y);
        if (c.reveal && std::abs(at.x - shownAt.x) > 0.5f) leftBeforeWaitEnded = true;
      }
      if (!meanwhileTurned && !FaceShown(meanwhile)) meanwhileTurned = Now() - start;
      if (atFinishTurnedFrom && !atFinishTurned && !FaceShown(atFinish)) atFinishTurned = Now() - *atFinishTurnedFrom;
    });
    EXPECT_EQ(State().GetPileForCard(card.get()).get(), &to);
    ASSERT_TRUE(log->FirstOf(MovePayload::Type::Magic));
    EXPECT_NEAR(*log->FirstOf(MovePayload::Type::Magic) - start, c.finishedAfter, kTolerance);
    EXPECT_NEAR(largest, c.largest, 0.02f);
    if (c.reveal) {
      EXPECT_NEAR(risen, height, 1.0f);
      EXPECT_FALSE(leftBeforeWaitEnded);
    }
    EXPECT_FALSE(Animator().revealMagicAnimationRunning);
    ASSERT_TRUE(meanwhileTurned && atFinishTurned);
    EXPECT_NEAR(*meanwhileTurned, c.turnMeanwhileAt, kTolerance);
    EXPECT_NEAR(*atFinishTurned, c.turnAtFinishAt, kTolerance);
    EXPECT_EQ(Graphics(card).Parent(), ViewOf(card).GetSceneObject());
    EXPECT_TRUE(ViewOf(card).cardViewInput->inputEnabled);
  }

  // A reveal cut short before it set off holds back no later turn.
  const CardPtr queen = OnTop(Suit::Heart, Value::Queen, Tableau(0));
  Settle();
  Animator().revealMagicCardAnimation = true;
  ASSERT_TRUE(Board().ProcessMovePayload(*MagicMove(queen, Tableau(4))));
  platform::TweenSystem::Current().KillAll();
  EXPECT_FALSE(Animator().revealMagicAnimationRunning);
  ExpectLaidOut(Tableau(4));
}

// A magnet move from the discard pile to a foundation made while a deck reset slides waits behind
// it, as a draw does, and flies there without growing.
// The stars magic leaves behind: they ride on the moved card's picture only for a move the
// player asked for, shed sparkles under the card on the layer it flies on, and are gone once it
// has landed and its last sparkles have faded.
TEST_F(BoardAnimatorTest, AMagicMoveThePlayerAskedForLeavesAStarTrailThatFadesAfterItLands) {
  Open(1);
  Settle();
  platform::SceneObject* layer = View().animationContainer.Get();
  ASSERT_NE(layer, nullptr);
  auto trailOn = [&](const CardPtr& card) {
    return Graphics(card).Find("CardStarTrail");
  };
  auto sparkles = [&] {
    int count = 0;
    for (const auto& child : layer->Children()) count += child->Name() == CardStarTrail::kSparkleName ? 1 : 0;
    return count;
  };
  struct Case {
    const char* name;
    MovePayload::Source source;
    bool trail;
  };
  const Case cases[] = {
      {"asked for by the player", MovePayload::Source::PlayerInput, true},
      {"played by the player helper", MovePayload::Source::PlayerHelper, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CardPtr card = OnTop(Suit::Heart, Value::Queen, Tableau(0));
    Settle();
    Animator().revealMagicCardAnimation = false;
    MovePayload* magic = MagicMove(card, Tableau(4));
    magic->moveCardSource = c.source;
    ASSERT_TRUE(Board().ProcessMovePayload(*magic));
    RunFor(0.45f, [] {});
    EXPECT_EQ(trailOn(card) != nullptr, c.trail);
    EXPECT_EQ(sparkles() > 0, c.trail);
    if (c.trail) {
      // Under the flying card: every sparkle comes before the card's container on the layer.
      platform::SceneObject* container = Graphics(card).Parent();
      ASSERT_EQ(container->Parent(), layer);
      for (const auto& child : layer->Children()) {
        if (child->Name() == CardStarTrail::kSparkleName) {
          EXPECT_LT(child->SiblingIndex(), container->SiblingIndex());
        }
      }
    }
    RunFor(0.5f, [] {});
    EXPECT_EQ(State().GetPileForCard(card.get()).get(), &Tableau(4));
    EXPECT_EQ(trailOn(card), nullptr);
    RunFor(1.0f, [] {});
    EXPECT_EQ(sparkles(), 0);
    // Back for the next case.
    OnTop(Suit::Heart, Value::Queen, Tableau(0));
    Settle();
  }
}

// Trails and sparkles come from the pool and go back to it: a second flight of the same move
// takes the first one's trail and sparkles again and sheds exactly what a new trail would, with
// nothing left over from their first life.
TEST_F(BoardAnimatorTest, APooledStarTrailAndItsSparklesComeBackAsNew) {
  Open(1);
  Settle();
  platform::SceneObject* layer = View().animationContainer.Get();
  ASSERT_NE(layer, nullptr);
  struct Flight {
    platform::SceneObject* trail = nullptr;
    std::vector<float> sizes;
    std::vector<platform::SceneObject*> sparkles;
  };
  auto fly = [&] {
    Flight flight;
    const CardPtr card = OnTop(Suit::Heart, Value::Queen, Tableau(0));
    Settle();
    Animator().revealMagicCardAnimation = false;
    MovePayload* magic = MagicMove(card, Tableau(4));
    magic->moveCardSource = MovePayload::Source::PlayerInput;
    EXPECT_TRUE(Board().ProcessMovePayload(*magic));
    RunFor(0.2f, [] {});
    flight.trail = Graphics(card).Find("CardStarTrail");
    for (const auto& child : layer->Children()) {
      if (child->Name() != CardStarTrail::kSparkleName) continue;
      flight.sparkles.push_back(child.get());
      flight.sizes.push_back(child->GetComponent<platform::RectTransform>()->SizeDelta().x);
      // Growing in or fading out, never a leftover of a finished life.
      EXPECT_GT(child->GetComponent<platform::Image>()->GetColor().a, 0.0f);
      EXPECT_LE(child->GetTransform().LocalScale().x, 1.0f);
    }
    RunFor(2.0f, [] {});
    EXPECT_EQ(Graphics(card).Find("CardStarTrail"), nullptr);
    return flight;
  };
  const Flight first = fly();
  ASSERT_NE(first.trail, nullptr);
  ASSERT_FALSE(first.sparkles.empty());
  EXPECT_TRUE(platform::ObjectPool::Instance().IsIdle(first.trail));
  // Every sparkle of the first flight has faded and waits in the pool.
  std::vector<platform::SceneObject*> waiting;
  for (const auto& child : platform::ObjectPool::Instance().Root()->Children()) {
    if (child->Name() == CardStarTrail::kSparkleName) waiting.push_back(child.get());
  }
  for (platform::SceneObject* sparkle : first.sparkles) {
    EXPECT_NE(std::find(waiting.begin(), waiting.end(), sparkle), waiting.end());
  }
  const Flight second = fly();
  EXPECT_EQ(second.trail, first.trail);
  EXPECT_EQ(second.sizes, first.sizes);
  for (platform::SceneObject* sparkle : second.sparkles) {
    EXPECT_NE(std::find(waiting.begin(), waiting.end(), sparkle), waiting.end());
  }
}

// A magic move mid-flight with its stars, for a person to look at.
TEST_F(BoardAnimatorTest, ScreenshotShowsTheStarTrailOfAMagicMove) {
  Open(1);
  const CardPtr card = OnTop(Suit::Heart, Value::Queen, Tableau(0));
  Step(platform::Image::kCardSettleFrames + 2);
  Settle();
  Animator().revealMagicCardAnimation = false;
  ASSERT_TRUE(Board().ProcessMovePayload(*MagicMove(card, Tableau(4))));
  RunFor(0.5f, [] {});
  const std::filesystem::path file = DataDir() / "star_trail.png";
  std::string error;
  ASSERT_TRUE(platform::SaveCanvasesAsPng(file, &error)) << error;
  if (const char* keep = std::getenv("QF_KEEP_SCREENSHOTS")) {
    std::filesystem::copy_file(file, std::filesystem::path(keep) / "star_trail.png",
                               std::filesystem::copy_options::overwrite_existing);
  }
  std::optional<platform::PixelBuffer> picture = platform::LoadPng(file);
  ASSERT_TRUE(picture);
  // Gold sparkles on the felt round the flying card: some pixel there is far more red than blue.
  const BoardViewRect flying = ViewOf(card).GetRect();
  int gold = 0;
  for (int y = static_cast<int>(flying.y) - 60; y < static_cast<int>(flying.y + flying.height) + 60; ++y) {
    for (int x = static_cast<int>(flying.x) - 60; x < static_cast<int>(flying.x + flying.width) + 60; ++x) {
      const platform::Color px = picture->At(x, kScreenHeight - y);
      if (px.r > 0.85f && px.g > 0.6f && px.b < 0.5f) ++gold;
    }
  }
  EXPECT_GT(gold, 40);
}

TEST_F(BoardAnimatorTest, AMagnetMoveFromTheDiscardPileWaitsForTheDeckResetLikeADraw) {
  Open(1);
  while (!Draw().cards.empty()) ASSERT_TRUE(Tap(Draw().cards.back()));
  // An ace at the bottom of the discard pile comes back on top of the draw pile.
  const CardPtr ace = Find(Suit::Club, Value::Ace);
  State().GetPileForCard(ace.get())->RemoveCard(ace.get());
  ace->face = Card::Face::Up;
  Discard().AddCardAtIndex(ace, 0);
  Animator().ArrangeAllPiles();
  Settle();
  log->entries.clear();
  ASSERT_TRUE(Board().ProcessMovePayload(*MovePayload::ResetDrawDeck()));
  ASSERT_EQ(Draw().cards.back(), ace);
  ASSERT_TRUE(Tap(ace));
  ASSERT_TRUE(Board().ProcessMovePayload(*MovePayload::Magnet(ace)));
  ASSERT_EQ(State().GetFoundation(Suit::Club).GetLastCard(), ace);
  float largest = 1.0f;
  RunFor(2.0f, [&] { largest = std::max(largest, Graphics(ace).GetTransform().LocalScale().x); });
  std::vector<float> moves;
  std::optional<float> reset;
  for (const auto& e : log->entries) {
    if (e.type == MovePayload::Type::CardTap) moves.push_back(e.time);
    if (e.type == MovePayload::Type::DrawDeckReset) reset = e.time;
  }
  ASSERT_TRUE(reset);
  ASSERT_EQ(moves.size(), 2u);
  EXPECT_GT(moves[0], *reset) << "the draw";
  EXPECT_GT(moves[1], moves[0]) << "the magnet";
  EXPECT_FLOAT_EQ(largest, 1.0f);
  ExpectLaidOut(State().GetFoundation(Suit::Club));
  EXPECT_FALSE(Animator().deckDrawAnimationRunning);
}

// Whatever stops a deck reset, it finishes once, its cards stand on the draw pile and the inputs
// come back.
TEST_F(BoardAnimatorTest, ADeckResetCutShortStillLaysItsCardsOut) {
  Open(1);
  auto* blocker = Board().managers->AddComponent<InputBlocker>(&Board());
  for (const Cut& c : kCuts) {
    SCOPED_TRACE(c.name);
    while (!Draw().cards.empty()) ASSERT_TRUE(Tap(Draw().cards.back()));
    Settle();
    log->entries.clear();
    ASSERT_TRUE(Board().ProcessMovePayload(*MovePayload::ResetDrawDeck()));
    Step(c.framesBeforeKill);
    platform::TweenSystem::Current().KillAll();
    int resets = 0;
    for (const auto& e : log->entries) resets += e.type == MovePayload::Type::DrawDeckReset ? 1 : 0;
    EXPECT_EQ(resets, 1);
    EXPECT_FALSE(Animator().deckDrawAnimationRunning);
    EXPECT_TRUE(blocker->CanClick(InputBlocker::BlockedComponent::DeckDraw));
    EXPECT_TRUE(blocker->CanClick(InputBlocker::BlockedComponent::Undo));
    Settle();
    ExpectLaidOut(Draw());
    ExpectLaidOut(Discard());
    EXPECT_TRUE(ViewOf(Draw().cards.back()).GetSceneObject()->ActiveSelf());
  }
}

// The reset's first card, the discard pile's top, slides from where it was shown to the bottom of
// the draw pile and turns over on its way; the others take their backs at once without a turn.
TEST_F(BoardAnimatorTest, DuringADeckResetOnlyTheSlidingCardTurnsOver) {
  Open(1);
  while (!Draw().cards.empty()) ASSERT_TRUE(Tap(Draw().cards.back()));
  Settle();
  log->entries.clear();
  const float shownAt = Graphics(Discard().cards.back()).GetTransform().Position().x;
  const float start = Now();
  ASSERT_TRUE(Board().ProcessMovePayload(*MovePayload::ResetDrawDeck()));
  const CardPtr sliding = Draw().cards.front();
  // The queue names its wrapper after the animation it holds.
  EXPECT_TRUE(Running("queued_deck_reset_" + sliding->ToString()));
  EXPECT_TRUE(Running("flip_card_" + sliding->ToString()));
  // Every other card has finished its turn already, showing its back.
  int turnedAtOnce = 0;
  for (const auto& e : log->entries) turnedAtOnce += e.type == MovePayload::Type::FaceDown ? 1 : 0;
  EXPECT_EQ(turnedAtOnce, Draw().Count() - 1);
  for (std::size_t i = 1; i < Draw().cards.size(); ++i) EXPECT_FALSE(FaceShown(Draw().cards[i])) << i;
  // While it slides, the others wait unseen on the draw pile.
  Step(6);
  for (const CardPtr& card : Draw().cards) {
    EXPECT_EQ(ViewOf(card).GetSceneObject()->ActiveSelf(), card == sliding) << card->ToString();
  }
  const float setOffAt = Graphics(sliding).GetTransform().Position().x;
  std::vector<float> mostTurned(Draw().cards.size(), 0.0f);
  std::optional<float> halfWay;
  RunFor(1.0f, [&] {
    for (std::size_t i = 0; i < Draw().cards.size(); ++i) {
      mostTurned[i] = std::min(mostTurned[i], Graphics(Draw().cards[i]).GetTransform().LocalEulerAngles().y);
    }
    if (!halfWay && Now() - start >= 0.1f + 0.15f) halfWay = Graphics(sliding).GetTransform().Position().x;
  });
  const float landedAt = Graphics(sliding).GetTransform().Position().x;
  EXPECT_NE(landedAt, shownAt);
  EXPECT_NEAR(setOffAt, shownAt, 0.1f * std::abs(landedAt - shownAt));
  ASSERT_TRUE(halfWay);
  EXPECT_NEAR(*halfWay, (shownAt + landedAt) / 2.0f, 0.15f * std::abs(landedAt - shownAt));
  EXPECT_NEAR(mostTurned[0], -90.0f, 12.0f);
  for (std::size_t i = 1; i < mostTurned.size(); ++i) EXPECT_FLOAT_EQ(mostTurned[i], 0.0f) << i;
  EXPECT_FALSE(FaceShown(sliding));
  EXPECT_TRUE(ViewOf(Draw().cards.back()).GetSceneObject()->ActiveSelf()) << "the pile shows its top once the card is there";
  ExpectWholeBoardLaidOut();
}

// Event cards played together go to their deck one after another through their queue, 0.2 s apart
// at the least, and an event card turns without the playing cards' 0.1 s pause.
TEST_F(BoardAnimatorTest, EventCardsGoOneAfterAnotherAndTurnWithoutThePause) {
  Open(1);
  struct Case {
    const char* name;
    std::function<CardPtr(int id)> make;
    const char* viewTemplate;
    MovePayload::Type play;
    const char* animation;
  };
  const Case cases[] = {
      {"light cards",
       [&](int id) {
         auto card = std::make_shared<BoardV2::LightCard>(&Board(), id);
         card->InitCard(BoardV2::LightCard::LightType::Lamp, 3);
         return card;
       },
       EventsSolitaireBoardView::kLightCardTemplate, MovePayload::Type::LightCardGrow, "light_card_move_and_grow_"},
      {"treasure-hunt cards",
       [&](int id) {
         auto card = std::make_shared<BoardV2::TreasureHuntCard>(&Board(), id);
         card->huntCardType = BoardV2::TreasureHuntCard::HuntCardType::Key;
         card->value = 12;
         card->initialized = true;
         return card;
       },
       EventsSolitaireBoardView::kTreasureHuntCardTemplate, MovePayload::Type::TreasureHuntCardGrow,
       "hunt_card_move_and_grow_"},
  };
  int id = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<CardPtr> played;
    for (int i = 0; i < 2; ++i) {
      CardPtr card = c.make(id++);
      card->face = Card::Face::Up;
      Tableau(i).AddCard(card);
      platform::SceneObject* object = platform::ObjectPool::Instance().Spawn(c.viewTemplate, View().GetSceneObject());
      auto* cardView = object->GetComponent<CardView>();
      cardView->AttachCard(card);
      View().cardToCardView.emplace_back(card, cardView);
      played.push_back(card);
    }
    Animator().ArrangeAllPiles();
    Settle();

    // The turn sets off with the queue's next frame: edge-on after its first half, 0.09 s.
    float start = Now();
    ASSERT_TRUE(Board().ProcessMovePayload(*MovePayload::TurnFaceDown(played[0], PtrOf(Tableau(0)))));
    float mostTurned = 0.0f;
    float mostTurnedAt = 0.0f;
    RunFor(0.5f, [&] {
      const float angle = Graphics(played[0]).GetTransform().LocalEulerAngles().y;
      if (angle < mostTurned) mostTurned = angle, mostTurnedAt = Now() - start;
    });
    EXPECT_NEAR(mostTurned, -90.0f, 12.0f);
    EXPECT_NEAR(mostTurnedAt, kFrame + 0.09f, kTolerance);
    Settle();
    // Face up again by hand, so that playing it turns nothing over.
    played[0]->face = Card::Face::Up;
    Animator().ArrangeAllPiles();

    log->entries.clear();
    start = Now();
    for (const CardPtr& card : played) {
      Pile& from = *State().GetPileForCard(card.get());
      MovePayload* play = MovePayload::EventCardGrowUpAndMove(card, PtrOf(from), PtrOf(Tableau(5)), c.play);
      play->sourceCardIndex = from.GetCardIndex(card.get());
      play->destinationCardIndex = Tableau(5).Count();
      ASSERT_TRUE(Board().ProcessMovePayload(*play));
    }
    Step();
    // The queue names its wrapper after the animation it holds.
    EXPECT_TRUE(Running(std::string("queued_") + c.animation + played[0]->ToString()));
    RunFor(1.0f, [] {});
    std::vector<float> finished;
    for (const auto& e : log->entries) {
      if (e.type == c.play) finished.push_back(e.time - start);
    }
    ASSERT_EQ(finished.size(), 2u);
    EXPECT_NEAR(finished[0], kFrame + 0.2f, kTolerance);
    EXPECT_GE(finished[1] - finished[0], 0.2f - 0.001f);
    EXPECT_NEAR(finished[1] - finished[0], 0.2f + kFrame, kTolerance);
    EXPECT_FALSE(Animator().IsPileLocked(&Tableau(5)));
  }
}

// A hint shows a move without making it: the board animator leaves it to the hint animator,
// moving nothing and finishing nothing.
TEST_F(BoardAnimatorTest, AHintIsNeitherMovedNorFinishedByTheBoardAnimator) {
  Open(1);
  Settle();
  log->entries.clear();
  const CardPtr top = Draw().cards.back();
  ASSERT_TRUE(Board().ProcessMovePayload(
      *BoardV2::Hint::Hint::CardHint(top, State().GetPileForCard(top.get()), State().GetTableauPiles()[0])));
  Step(12);
  EXPECT_EQ(Draw().cards.back(), top);
  EXPECT_TRUE(log->entries.empty());
  EXPECT_FALSE(Running("card_move_" + top->ToString() + "_DeckDraw_Tableau"));
  EXPECT_TRUE(Animator().runningInternalAnimations.empty());
  EXPECT_EQ(Animator().hintAnimator->runningHintAnimations.size(), 1u);
  ExpectLaidOut(Draw());
}

class HintAnimatorTest : public BoardAnimatorTest {
 protected:
  void Open(std::int32_t deal) {
    BoardAnimatorTest::Open(deal);
    auto& bus = *Board().myBus;
    bus.AddListener<BoardChannel::HintAnimationStart>(this, [this](auto&) { messages.push_back("start"); });
    bus.AddListener<BoardChannel::HintAnimationFinish>(this, [this](BoardChannel::HintAnimationFinish& e) {
      messages.push_back("finish");
      finishedWith.push_back(e.animatedObject);
    });
    bus.AddListener<BoardChannel::HintAnimationCancelled>(this, [this](auto&) { messages.push_back("cancelled"); });
    bus.AddListener<BoardV2Channel::AnimateMagicButtonHint>(this, [this](auto&) { messages.push_back("magic"); });
    bus.AddListener<BoardV2Channel::CancelMagicButtonHint>(this, [this](BoardV2Channel::CancelMagicButtonHint& e) {
      messages.push_back("cancel magic");
      e.callback(magicGlowing);
    });
  }
  // The draw pile's top card proposed for the first tableau pile.
  BoardV2::Hint::Hint* MoveHint() {
    const CardPtr top = Draw().cards.back();
    return BoardV2::Hint::Hint::CardHint(top, State().GetPileForCard(top.get()), State().GetTableauPiles()[0]);
  }
  HintAnimator& Hints() { return *Animator().hintAnimator; }
  int CopiesOut() { return platform::ObjectPool::Instance().SpawnedCount(HintAnimator::kCopyTemplate) - 52; }

  std::vector<std::string> messages;
  std::vector<platform::SceneObject*> finishedWith;
  bool magicGlowing = false;
};

TEST_F(HintAnimatorTest, OneCancelCompletesEveryRunningHintBeforeItSaysSo) {
  Open(1);
  Settle();
  ASSERT_TRUE(Board().ProcessMovePayload(*MoveHint()));
  ASSERT_TRUE(Board().ProcessMovePayload(*MoveHint()));
  Step();
  EXPECT_EQ(Hints().runningHintAnimations.size(), 2u);
  EXPECT_EQ(CopiesOut(), 2);
  // Cancelled while still shaking: the copies never showed.
  Hints().CancelHintAnimation();
  EXPECT_EQ(messages, (std::vector<std::string>{"start", "start", "finish", "finish", "cancel magic", "cancelled"}));
  for (platform::SceneObject* copy : finishedWith) EXPECT_FALSE(copy->ActiveSelf());
  EXPECT_EQ(CopiesOut(), 0);
  EXPECT_FALSE(ViewOf(Draw().cards.back()).highlightContainer.Get()->ActiveSelf());
}

TEST_F(HintAnimatorTest, AHintThatEndedLeavesItsHighlightForTheNextCancel) {
  Open(1);
  Settle();
  const float start = Now();
  ASSERT_TRUE(Board().ProcessMovePayload(*MoveHint()));
  std::optional<float> finishedAt;
  RunFor(3.0f, [&] {
    if (!finishedAt && !finishedWith.empty()) finishedAt = Now() - start;
  });
  ASSERT_TRUE(finishedAt);
  // The shake (0.96 s) and the flight (1.5 s), with the fade ending 0.04 s after it.
  EXPECT_NEAR(*finishedAt, 2.5f, kTolerance);
  EXPECT_TRUE(ViewOf(Draw().cards.back()).highlightContainer.Get()->ActiveSelf());
  messages.clear();
  Hints().CancelHintAnimation();
  EXPECT_EQ(messages, (std::vector<std::string>{"cancel magic", "cancelled"}));
  messages.clear();
  Hints().CancelHintAnimation();
  EXPECT_EQ(messages, (std::vector<std::string>{"cancel magic"}));
}

TEST_F(HintAnimatorTest, AMagicHintAsksTheButtonToGlowAndIsReleasedAtOnce) {
  Open(1);
  Settle();
  BoardV2::Hint::Hint* magic = BoardV2::Hint::Hint::MagicHint();
  const int inUse = MovePayload::ObjectPool::ActiveCount<BoardV2::Hint::Hint>();
  ASSERT_TRUE(Board().ProcessMovePayload(*magic));
  Step(2);
  EXPECT_EQ(MovePayload::ObjectPool::ActiveCount<BoardV2::Hint::Hint>(), inUse - 1);
  EXPECT_EQ(messages, (std::vector<std::string>{"magic"}));
  magicGlowing = true;
  Hints().CancelHintAnimation();
  EXPECT_EQ(messages, (std::vector<std::string>{"magic", "cancel magic", "cancelled"}));
}

// A hint still showing when the board is released ends without its messages; the hint and its
// flying copy go back to their pools.
TEST_F(HintAnimatorTest, AHintCutShortByTheReleaseGoesBackToItsPoolWithItsCopy) {
  Open(1);
  Settle();
  const int inUse = MovePayload::ObjectPool::ActiveCount<BoardV2::Hint::Hint>();
  ASSERT_TRUE(Board().ProcessMovePayload(*MoveHint()));
  Step(3);
  EXPECT_EQ(CopiesOut(), 1);
  Hints().CustomRelease();
  Step(2);
  EXPECT_EQ(MovePayload::ObjectPool::ActiveCount<BoardV2::Hint::Hint>(), inUse);
  EXPECT_EQ(CopiesOut(), 0);
  EXPECT_EQ(messages, (std::vector<std::string>{"start"}));
}

}  // namespace
}  // namespace Quenfold::BoardViewTest
