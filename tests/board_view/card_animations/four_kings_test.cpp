/*
 * Tests the four kings celebration from the modal's choice of an animation down to the triangles
 * the 3D camera draws. The modal tests use fake players and follow the static list of player and
 * animation pairs, which outlives each modal and so is reset around every test. The 2D and 3D
 * player tests run on a classic board with 52 cards home and measure moments on the engine's
 * clock, stepping frame by frame until the finish callback has stored its time. The remaining
 * tests check the mesh builder, the JSON readers, the shipped content and the camera's projection.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "board_view/card_animations/card_2d_animation_player.h"
#include "board_view/card_animations/card_3d.h"
#include "board_view/card_animations/card_3d_animation_player.h"
#include "board_view/card_animations/card_3d_assets.h"
#include "board_view/card_animations/four_kings_animation_modal.h"
#include "board_view/card_animations/four_kings_templates.h"
#include "board_view/card_animations/path_template.h"
#include "classic_board/card_debug.h"
#include "classic_board/views/card_pile_view_model.h"
#include "classic_board/views/card_view_model.h"
#include "classic_board/views/solitaire_board_view_model.h"
#include "navigation/core/modal_channel.h"
#include "platform/render/recording_renderer.h"
#include "platform/scene/camera3d.h"
#include "platform/scene/object_pool.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "support/engine_fixture.h"

namespace Quenfold::CardAnimations {
namespace {

using platform::SceneObject;
using platform::Vector2;
using platform::Vector3;
using RAVazuruzud::CardSuit;
using RAVazuruzud::CardValue;

// A player that only records what the modal asks of it and ends when told.
class FakePlayer : public CardAnimationPlayer {
 public:
  // The number of animations the modal believes this player has. MakeModal sets it once the
  // component exists, so it must be in place before Show.
  int count = 0;
  std::vector<int> played;
  // Stores the index and leaves one 5 s tween with an empty callback. The tween gives the modal
  // something to speed up; it does not report an end, which only End does.
  void Play(int index) override {
    played.push_back(index);
    animationTweens.emplace();
    animationTweens->push_back(platform::DelayedCall(5.0f, [] {}));
  }
  int AnimationCount() override { return count; }
  // Raises the finish notice by hand, so a test decides at which moment the showing is over.
  void End() { Finished(); }
};

// A modal that counts its finishes and opens two inherited members to the tests.
class CountingModal : public FourKingsAnimationModal {
 public:
  int finishes = 0;
  using FourKingsAnimationModal::GetRandomIndex;
  using FourKingsAnimationModal::InitRandomIndices;

 protected:
  // The base version is not called, so the modal stays in the scene and can still be inspected
  // after it has finished.
  void FinishModal() override { ++finishes; }
};

// The pair list belongs to the class and not to a modal object, so a draw in one test would change
// what the next one finds. Both ends of the fixture clear it.
class FourKingsModalTest : public EngineTest {
 protected:
  FourKingsModalTest() { FourKingsAnimationModal::ResetForTests(); }
  ~FourKingsModalTest() override { FourKingsAnimationModal::ResetForTests(); }

  // A modal object with players of these animation counts under it.
  CountingModal* MakeModal(std::vector<int> counts, std::vector<FakePlayer*>* players = nullptr) {
    SceneObject* root = SceneObject::Create("Modal");
    auto* modal = root->AddComponent<CountingModal>();
    for (std::size_t i = 0; i < counts.size(); ++i) {
      // The children are made in the order of the counts, and that order gives the player number
      // used in the pairs. Counts {3, 2} mean pairs (0,0), (0,1), (0,2), (1,0) and (1,1).
      auto* p = SceneObject::Create("Player" + std::to_string(i), root)->AddComponent<FakePlayer>();
      p->count = counts[i];
      if (players != nullptr) players->push_back(p);
    }
    return modal;
  }
  // Calls the modal's handler directly, so no navigation or channel is needed to start a showing.
  void Show(CountingModal* modal) {
    Events::ModalChannel::AtModalShow show;
    modal->AtModalShow(show);
  }
};

// Five draws must go through all five pairs before one can come again, even though each showing
// uses a new modal object.
TEST_F(FourKingsModalTest, FivePairsShowOnceEachAndTheSixthShowingRefills) {
  std::vector<std::pair<int, int>> shown;
  for (int showing = 0; showing < 6; ++showing) {
    std::vector<FakePlayer*> players;
    CountingModal* modal = MakeModal({3, 2}, &players);
    Show(modal);
    ASSERT_NE(modal->currentAnimationPlayer, nullptr);
    // The player number is found by comparing pointers, and the animation is the last index that
    // player recorded.
    const int who = modal->currentAnimationPlayer == players[0] ? 0 : 1;
    shown.emplace_back(who, modal->currentAnimationPlayer == players[0] ? players[0]->played.back() : players[1]->played.back());
    // The list shrinks from 4 pairs to 0 over the first five showings. The sixth is left out
    // because 4 - 5 is negative and the cast would turn it into a huge number; the check after the
    // loop covers it.
    if (showing < 5) {
      EXPECT_EQ(FourKingsAnimationModal::randomIndexList()->size(), static_cast<std::size_t>(4 - showing));
    }
    // The player's end must reach the modal exactly once.
    static_cast<FakePlayer*>(modal->currentAnimationPlayer)->End();
    EXPECT_EQ(modal->finishes, 1);
    // The modal is removed before the next one is built, so what carries over between showings is
    // the static list.
    SceneObject::DestroyImmediate(modal->GetSceneObject());
  }
  // The draw is random, so the five pairs are sorted and compared as a set. A repeated pair would
  // push another one out and fail the comparison.
  std::vector<std::pair<int, int>> firstFive(shown.begin(), shown.begin() + 5);
  std::sort(firstFive.begin(), firstFive.end());
  EXPECT_EQ(firstFive, (std::vector<std::pair<int, int>>{{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}}));
  // The sixth showing drew from a new list of all five: four are left.
  EXPECT_EQ(FourKingsAnimationModal::randomIndexList()->size(), 4u);
}

// Covers two special states of the list: an animation id forced on a player, and pairs that no
// longer fit the players present.
TEST_F(FourKingsModalTest, ForcedAnimationIdAndLeftOverPairs) {
  std::vector<FakePlayer*> players;
  CountingModal* modal = MakeModal({3}, &players);
  // The forced id 4 lies outside the player's three animations, numbered 0 to 2, so the recorded 4
  // can only come from the forced id.
  players[0]->forcedAnimationId = 4;
  Show(modal);
  EXPECT_EQ(players[0]->played, std::vector<int>{4});
  // In a pair, x is the player's number and y the animation. Whatever pairs remain must carry the
  // forced id too.
  for (const Vector2& pair : *FourKingsAnimationModal::randomIndexList()) EXPECT_EQ(pair, (Vector2{0.0f, 4.0f}));

  // A pair of a third player left by an earlier modal: the list is made again for two players.
  FourKingsAnimationModal::randomIndexList() = std::vector<Vector2>{{2.0f, 0.0f}};
  // Only players 0 and 1 exist now, while the leftover pair names player 2. The new list holds
  // (0,0) and (1,0); one is drawn, so one is left and exactly one player has played.
  std::vector<FakePlayer*> two;
  CountingModal* other = MakeModal({1, 1}, &two);
  Show(other);
  EXPECT_EQ(two[0]->played.size() + two[1]->played.size(), 1u);
  EXPECT_EQ(FourKingsAnimationModal::randomIndexList()->size(), 1u);
  // Making the list again must not be taken for the end of a showing.
  EXPECT_EQ(other->finishes, 0);
}

// A tap doubles the speed of the running tweens once per showing, and a close request does not cut
// the showing short.
TEST_F(FourKingsModalTest, OneSpeedUpPerShowingAndCloseRequestsIgnored) {
  std::vector<FakePlayer*> players;
  CountingModal* modal = MakeModal({1}, &players);
  Events::ModalChannel::AtModalClickOverlay tap;
  modal->AtModalClickOverlay(tap);  // nothing plays yet
  EXPECT_FALSE(modal->animationIsSetToFast);
  Show(modal);
  modal->AtModalClickOverlay(tap);
  EXPECT_FLOAT_EQ(players[0]->animationTweens->front().TimeScale(), 2.0f);
  // The scale is put back to 1 by hand, so a second speed-up would show as 2 in the check below.
  // Left at 2, a tap that merely set it again would go unnoticed.
  players[0]->animationTweens->front().SetTimeScale(1.0f);
  modal->AtModalClickOverlay(tap);  // the second tap changes nothing
  EXPECT_FLOAT_EQ(players[0]->animationTweens->front().TimeScale(), 1.0f);
  Events::ModalChannel::AtModalTouchClose close(true);
  modal->AtModalClickClose(close);
  // After the close request the count is still 0. It rises to 1 only when the player itself
  // reports its end.
  EXPECT_EQ(modal->finishes, 0);
  players[0]->End();
  EXPECT_EQ(modal->finishes, 1);
  // The fast flag is cleared with the finish, so a later showing starts at normal speed and can be
  // sped up again.
  EXPECT_FALSE(modal->animationIsSetToFast);
}

// With no enabled player there is nothing to wait for, so the modal has to finish within the show
// call itself; otherwise the queue behind it would stall.
TEST_F(FourKingsModalTest, AllPlayersDisabledFinishesAtOnce) {
  std::vector<FakePlayer*> players;
  CountingModal* modal = MakeModal({3, 2}, &players);
  for (FakePlayer* p : players) p->SetEnabled(false);
  Show(modal);
  // At least one finish is required, and more than one is accepted. The other checks make sure
  // that no player was chosen or asked to play.
  EXPECT_GE(modal->finishes, 1);
  EXPECT_EQ(modal->currentAnimationPlayer, nullptr);
  EXPECT_TRUE(players[0]->played.empty());
}

// A classic user board whose four foundations hold every card face up.
class FoundationsTest : public EngineTest {
 protected:
  // The names matter: tests look up "SolitaireBoardUser" and "AnimationLayer" by name, and "Pile_"
  // is the prefix by which a returned card's parent is recognised.
  FoundationsTest() {
    SceneObject* board = SceneObject::Create("SolitaireBoardUser");
    auto* view = board->AddComponent<SolitaireBoardViewModel>();
    SceneObject::Create("AnimationLayer");
    for (CardSuit suit : RAVazuruzud::kCardSuits) {
      SceneObject* pileObject = SceneObject::Create(std::string("Pile_") + RAVazuruzud::CardSuitName(suit), board);
      // Suit number 0 stands at (100, 1500), the others 200 apart up to x 700. The
      // stop-on-waypoint test starts its path at exactly that first position.
      pileObject->GetTransform().SetPosition({100.0f + 200.0f * static_cast<float>(suit), 1500.0f, 0.0f});
      auto* pile = pileObject->AddComponent<CardPileViewModel>();
      view->pileFoundationsView[suit] = pile;
      // The cards go in from value 0, the ace, to 12, the king, so the king is the last in each
      // pile.
      for (int v = 0; v < 13; ++v) {
        SceneObject* card = SceneObject::Create(std::string(CardValueName(static_cast<CardValue>(v))) + " " +
                                                    RAVazuruzud::CardSuitName(suit),
                                                pileObject);
        pile->GetCardViews().push_back(card->AddComponent<CardViewModel>());
      }
    }
  }
};

using Card2DTest = FoundationsTest;

std::vector<std::string> Names(const std::vector<SceneObject*>& cards) {
  std::vector<std::string> out;
  for (SceneObject* c : cards) out.push_back(c->Name());
  return out;
}

// Checks the order in which the 2D player collects the cards, which is also the order in which
// they set off.
TEST_F(Card2DTest, CardOrdersOnTheClassicBoard) {
  struct Case {
    CardAnimationOptions::CardOrder order;
    const char* first[5];
    const char* last;
  };
  // Value goes across the four piles rank by rank, so the fifth card is the first queen. Suite
  // empties one pile after another, beginning with the last, and so ends on the ace of the first.
  const Case cases[] = {
      {CardAnimationOptions::CardOrder::Value, {"KING HEART", "KING CLUB", "KING DIAMOND", "KING SPADE", "QUEEN HEART"}, "ACE SPADE"},
      {CardAnimationOptions::CardOrder::Suite, {"KING SPADE", "QUEEN SPADE", "JACK SPADE", "TEN SPADE", "NINE SPADE"}, "ACE HEART"},
  };
  for (const Case& c : cases) {
    SceneObject* host = SceneObject::Create("Player2D");
    auto* player = host->AddComponent<Card2DAnimationPlayer>();
    SceneObject* options = SceneObject::Create("Options", host);
    player->animationOptions = options->AddComponent<CardAnimationOptions>();
    player->animationOptions->cardOrder = c.order;
    player->cardContainer = engine().FindObject("AnimationLayer");
    Step();
    player->GetCards();
    const std::vector<std::string> names = Names(player->cards);
    // The names are indexed up to 4 and read at the back, so a short list has to stop the test
    // here.
    ASSERT_EQ(names.size(), 52u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(names[static_cast<std::size_t>(i)], c.first[i]);
    EXPECT_EQ(names.back(), c.last);
    // Collecting also moves the cards out of their piles into the container.
    EXPECT_EQ(player->cards.front()->Parent()->Name(), "AnimationLayer");
    // Both cases use the same board, so the cards are released before this player is destroyed and
    // the next one collects them.
    player->Release();
    SceneObject::DestroyImmediate(host);
  }
}

// Plays the path template built from `data` and answers the time from play to the end.
class Card2DPlayTest : public FoundationsTest {
 protected:
  // Builds the template under the player's own object for a canvas of 1080 by 1920, so the
  // waypoints, given as fractions, become points on it. The callback stores the moment of the end.
  Card2DAnimationPlayer* Make(const PathTemplateData& data) {
    SceneObject* host = SceneObject::Create("Player2D");
    player = host->AddComponent<Card2DAnimationPlayer>();
    player->fourKings2DAnimations.emplace_back(BuildPathTemplate(data, host, 1080.0f, 1920.0f));
    player->AddAnimationFinished(this, [this] { finishedAt = engine().GetTime().TimeSinceStartPrecise(); });
    return player;
  }
  Card2DAnimationPlayer* player = nullptr;
  // A negative value means not finished yet. The waiting loops stop on it, and a run that never
  // ends is left with -1 and fails its check.
  double finishedAt = -1.0;
};

// The common settings of the play tests; each test changes the fields it needs before Make reads
// them. Waypoints are fractions of the canvas, so 0.5, 0.5 is its centre.
PathTemplateData Template(CardAnimationOptions::FadeMode fade, float duration) {
  PathTemplateData d;
  d.name = "Test";
  d.waypoints = {{0.5f, 0.5f, 0.0f}, {0.2f, 0.2f, 0.0f}, {0.8f, 0.2f, 0.0f}};
  d.pathType = platform::PathType::Linear;
  d.duration = duration;
  d.fadeMode = fade;
  d.fadeDelay = 1.0f;
  d.fadeDuration = 0.2f;
  d.delayBetweenCards = 0.1f;
  return d;
}

// The celebration can end through the last fade or through the last path, and the expected times
// tell which of the two ended it.
TEST_F(Card2DPlayTest, FadeModesDecideWhichCallbackEnds) {
  struct Case {
    CardAnimationOptions::FadeMode fade;
    int cardCount;
    float fadeDelay;
    float duration;
    double end;  // seconds after the first card sets off
  };
  // The last card sets off (cardCount - 1) * 0.1 s after the first: 51 * 0.1 = 5.1 s for 52 cards,
  // 9 * 0.1 = 0.9 s for ten. Its path adds the 2 s duration, which gives 7.1 s and 2.9 s.
  const Case cases[] = {
      // Single: the last card sets off at 5.1 s and starts fading at 1 + 5.1 s; its fade ends at
      // 6.3 s, before its path (7.1 s), and so ends the celebration.
      {CardAnimationOptions::FadeMode::Single, 52, 1.0f, 2.0f, 6.3},
      // A later fade (3 + 5.1 + 0.2 = 8.3 s) ends after the path: the end is 0.5 s after the path.
      {CardAnimationOptions::FadeMode::Single, 52, 3.0f, 2.0f, 7.1 + 0.5},
      // All: every card fades after the last path; the end comes 0.5 s after the last path.
      {CardAnimationOptions::FadeMode::All, 52, 1.0f, 2.0f, 7.1 + 0.5},
      // Ten cards fly, the last setting off at 0.9 s.
      {CardAnimationOptions::FadeMode::None, 10, 1.0f, 2.0f, 2.9 + 0.5},
  };
  for (const Case& c : cases) {
    PathTemplateData d = Template(c.fade, c.duration);
    d.cardCount = c.cardCount;
    d.fadeDelay = c.fadeDelay;
    Make(d);
    // Cleared before each play. The time stored by the case before would otherwise end the waiting
    // loop at once and be compared with the new start.
    finishedAt = -1.0;
    player->Play(0);
    Step();  // the routine's first frame
    const double start = engine().GetTime().TimeSinceStartPrecise();
    // All 52 cards are collected in every case, also where only ten of them fly.
    ASSERT_EQ(player->cards.size(), 52u);
    // At most 1200 frames, 20 s at 60 a second, well beyond the longest expected end of 7.6 s.
    for (int i = 0; i < 1200 && finishedAt < 0.0; ++i) Step();
    // The tolerance of 0.05 s is three frames, as the end can only be noticed on a frame.
    EXPECT_NEAR(finishedAt - start, c.end, 0.05) << static_cast<int>(c.fade) << " " << c.duration;
    // Back, hidden, under their piles.
    SceneObject* board = engine().FindObject("SolitaireBoardUser");
    int hidden = 0;
    // The argument true takes in inactive objects; the cards looked for here are hidden and would
    // be missed without it.
    for (CardViewModel* view : board->GetComponentsInChildren<CardViewModel>(true)) {
      // rfind with position 0 matches only at the start of the name, so this asks whether the
      // parent is one of the piles. A card left in the animation layer is not counted.
      if (!view->GetSceneObject()->ActiveSelf() && view->GetSceneObject()->Parent()->Name().rfind("Pile_", 0) == 0) ++hidden;
    }
    EXPECT_EQ(hidden, 52);
    // The player leaves the cards hidden, so they are shown again for the next case, which uses
    // the same board.
    for (CardViewModel* view : board->GetComponentsInChildren<CardViewModel>(true)) view->GetSceneObject()->SetActive(true);
    SceneObject::DestroyImmediate(player->GetSceneObject());
  }
}

// With stopCardsOnPath the cards halt at different places along the path, and a card that goes
// less far also flies for less time.
TEST_F(Card2DPlayTest, StopOnWaypointFractionsAndDurations) {
  PathTemplateData d = Template(CardAnimationOptions::FadeMode::None, 2.0f);
  d.stopCardsOnPath = true;
  d.cardCount = 4;
  // The path starts where the first card stands, so r = 0.
  d.waypoints = {{100.0f / 1080.0f, 1500.0f / 1920.0f, 0.0f}, {0.1f, 0.1f, 0.0f}};
  Make(d);
  player->Play(0);
  Step();
  const double start = engine().GetTime().TimeSinceStartPrecise();
  // The tweens are optional and are dereferenced below, so their absence has to stop the test
  // first.
  ASSERT_NE(player->animationTweens, std::nullopt);
  // One path tween per card, 2, 1.5, 1 and 0 s long, 0.1 s apart.
  std::vector<float> durations;
  // FullDuration includes the wait before the card sets off. Taking the delay away leaves the
  // flight itself: the whole 2 s, then 0.75, 0.5 and 0 of it.
  for (const platform::Tween& t : *player->animationTweens) durations.push_back(t.FullDuration() - t.Delay());
  EXPECT_EQ(durations, (std::vector<float>{2.0f, 1.5f, 1.0f, 0.0f}));
  // The end hangs on the card that sets off last and not on the longest flight: 0.3 + 0 + 0.5 =
  // 0.8 s, while the first card's path alone lasts 2 s.
  for (int i = 0; i < 400 && finishedAt < 0.0; ++i) Step();
  // The last card (no time of its own) sets off at 0.3 s; the end is 0.5 s later.
  EXPECT_NEAR(finishedAt - start, 0.8, 0.05);
}

// Asks for more stops than the path has points. The test demands only that the run gets through to
// its end, within 900 frames or 15 s.
TEST_F(Card2DPlayTest, MoreCardsThanSampledPointsStayInTheList) {
  PathTemplateData d = Template(CardAnimationOptions::FadeMode::None, 1.0f);
  d.stopCardsOnPath = true;
  d.cardCount = 52;
  // A sample at the origin is dropped, so fewer points than cards: each range is cut to them.
  d.waypoints = {{0.0f, 0.0f, 0.0f}, {0.5f, 0.5f, 0.0f}};
  Make(d);
  player->Play(0);
  for (int i = 0; i < 900 && finishedAt < 0.0; ++i) Step();
  EXPECT_GE(finishedAt, 0.0);
}

// Mesh builder and figures.
TEST(Card3DMeshBuilderTest, QuadNamesAndReaders) {
  // The arguments after the name are a corner in the texture, a width and a height. The quad is
  // centred on the origin, 1 high and 0.2 / 0.4 = 0.5 wide, hence x from -0.25 to 0.25.
  const platform::Mesh quad = Card3DMeshBuilder::GenerateQuadMesh("q", {0.25f, 0.5f}, 0.2f, 0.4f);
  EXPECT_EQ(quad.vertices, (std::vector<Vector3>{{-0.25f, 0.5f, 0.0f}, {0.25f, 0.5f, 0.0f}, {-0.25f, -0.5f, 0.0f}, {0.25f, -0.5f, 0.0f}}));
  // The corners come as top-left, top-right, bottom-left, bottom-right. In the texture u runs from
  // 0.25 to 0.25 + 0.2 = 0.45 and v from 0.5 to 0.5 + 0.4 = 0.9, with the larger v at the top.
  EXPECT_EQ(quad.uv, (std::vector<Vector2>{{0.25f, 0.9f}, {0.45f, 0.9f}, {0.25f, 0.5f}, {0.45f, 0.5f}}));
  // Both triangles share the edge from 1 to 2 and turn the same way round, so the whole quad faces
  // one side. The projection test below depends on that facing.
  EXPECT_EQ(quad.triangles, (std::vector<int>{0, 1, 2, 1, 3, 2}));
  // A ten uses the plain suit mesh, while a jack adds its letter. The ExceptKing variant keeps the
  // letter for the king alone, so a queen falls back to the plain suit.
  EXPECT_EQ(Card3DMeshBuilder::GetMeshNameForCard(CardSuit::CLUB, CardValue::TEN), "club");
  EXPECT_EQ(Card3DMeshBuilder::GetMeshNameForCard(CardSuit::DIAMOND, CardValue::JACK), "diamondJ");
  EXPECT_EQ(Card3DMeshBuilder::GetMeshNameForCardExceptKing(CardSuit::HEART, CardValue::QUEEN), "heart");
  EXPECT_EQ(Card3DMeshBuilder::GetMeshNameForCardExceptKing(CardSuit::HEART, CardValue::KING), "heartK");

  struct Case {
    const char* json;
    const char* damage;
  };
  // Each text is damaged in one place, and the error must begin with the path to it. Suits run
  // from 0 to 3 and values from 0 to 12, so 4 and 13 are the first numbers out of range.
  const Case figures[] = {
      {R"({"name":"x","cards":[{"position":[0,0,0],"rotation":[0,0,0],"scale":[1,1,1],"backFace":false,"suit":4,"value":0}]})", "$.cards[0].suit"},
      {R"({"name":"x","cards":[{"position":[0,0,0],"rotation":[0,0,0],"scale":[1,1,1],"backFace":false,"suit":0,"value":13}]})", "$.cards[0].value"},
      {R"({"name":"x","cards":[{"position":[0,0,0],"rotation":[0,0,0],"backFace":false,"suit":0,"value":0}]})", "$.cards[0].scale"},
      {R"({"cards":[]})", "$.name"},
  };
  for (const Case& c : figures) {
    try {
      ReadCard3DAnimationObject(c.json);
      // Reached only when the reader accepted the damaged text; without it a missing exception
      // would pass unnoticed.
      ADD_FAILURE() << c.json;
    } catch (const KingsContentError& e) {
      EXPECT_EQ(std::string(e.what()).rfind(c.damage, 0), 0u) << e.what();
    }
  }
  try {
    // Two meshes share the name "A". The error has to point to the second one, index 1, since the
    // first was still valid when it was read.
    ReadCard3DMeshBuilder(R"({"cardScale":[1,1,1],"cardNumberRelativeSize":[1,1,1],"meshDataRaw":[{"name":"A","values":[0,0,0.1,0.1]},{"name":"A","values":[0,0,0.1,0.1]}]})");
    ADD_FAILURE();
  } catch (const KingsContentError& e) {
    EXPECT_EQ(std::string(e.what()).rfind("$.meshDataRaw[1].name", 0), 0u) << e.what();
  }
}

TEST(Card3DContentTest, ShippedContentIsCompleteWithPairs) {
  // Reads the content the game ships with, so a figure with a card too few or a mesh missing from
  // the builder fails here and not during a celebration.
  const FourKingsContent& c = FourKingsContent::Shipped();
  ASSERT_TRUE(c.meshBuilder);
  EXPECT_TRUE(MissingMeshNames(*c.meshBuilder).empty());
  EXPECT_GE(c.figures.size(), 3u);
  EXPECT_GE(c.paths.size(), 2u);
  for (const auto& f : c.figures) EXPECT_EQ(f->cards.size(), 52u) << f->name;
}

// Puts a 3D player with its camera and container beside the classic board and uses the shipped
// meshes. The figures are made by the tests, so the timing does not depend on shipped poses.
class Card3DTest : public FoundationsTest {
 protected:
  Card3DTest() {
    // The same key is used below to ask the object pool how many cards are idle or spawned.
    platform::TemplateRegistry::Register("4kingsAnimation/default/3DCard", Card3D::Build);
    SceneObject* host = SceneObject::Create("Player3D");
    player = host->AddComponent<Card3DAnimationPlayer>();
    SceneObject* cameraObject = SceneObject::Create("Camera3D", host);
    cameraObject->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    camera = cameraObject->AddComponent<platform::Camera3D>();
    // The camera starts switched off, so finding it enabled during play shows that the player
    // turned it on.
    camera->SetEnabled(false);
    player->cameraToUse = camera;
    player->scaleContainer = SceneObject::Create("ScaleContainer", host);
    player->card3DMeshBuilder = FourKingsContent::Shipped().meshBuilder;
    FitThreeDPlayer(*player, 1080.0f, 1920.0f);
    player->AddAnimationFinished(this, [this] { finishedAt = Now(); });
  }
  double Now() { return engine().GetTime().TimeSinceStartPrecise(); }
  // Plays asset 0 and steps to the frame whose flights have been set going; answers that time.
  double PlayUntilFlights(std::shared_ptr<Card3DAnimationObject> asset) {
    player->fourKings3DAnimations = {asset};
    player->Play(0);
    for (int i = 0; i < 10 && (player->cards.empty() || player->animationTweens->empty()); ++i) Step();
    return Now() - kFrame;
  }
  // Makes a figure of 52 cards, or of the four kings alone, which shortens the row of departures
  // from 5.1 s to 0.3 s. Positions spread values along x and suits along y.
  static std::shared_ptr<Card3DAnimationObject> Asset(bool kingsOnly) {
    auto asset = std::make_shared<Card3DAnimationObject>();
    for (CardSuit suit : RAVazuruzud::kCardSuits) {
      for (int v = 0; v < 13; ++v) {
        if (kingsOnly && v != 12) continue;
        asset->cards.emplace_back(Vector3{static_cast<float>(v), static_cast<float>(suit), 0.0f}, Vector3{0, 30, 0},
                                  Vector3{1, 1, 1}, static_cast<int>(suit), v);
      }
    }
    return asset;
  }
  // The container's turn about y. The tests compare it with finishedObjectRotation.y, its resting
  // value, to tell whether the spin has begun.
  float ContainerTurn() { return player->scaleContainer->GetTransform().LocalEulerAngles().y; }
  void StepTo(double t) {
    while (Now() < t) Step();
  }

  Card3DAnimationPlayer* player = nullptr;
  platform::Camera3D* camera = nullptr;
  double finishedAt = -1.0;
};

// Follows one whole run. The last card sets off at 5.1 s, the spin begins 1.6 s later at 6.7 s and
// lasts 3 s, and the shrinking from 9.7 s takes 0.3 s, so the end comes at 10.0 s.
TEST_F(Card3DTest, FullAssetTimeline) {
  const double t0 = PlayUntilFlights(Asset(false));
  ASSERT_EQ(player->cards.size(), 52u);
  EXPECT_TRUE(camera->Enabled());
  // Every real foundation card is hidden.
  for (CardViewModel* v : engine().FindObject("SolitaireBoardUser")->GetComponentsInChildren<CardViewModel>(true)) {
    EXPECT_FALSE(v->GetSceneObject()->ActiveSelf());
  }
  // Three tweens a card; the last card sets off at 5.1 s.
  ASSERT_EQ(player->animationTweens->size(), 156u);
  EXPECT_NEAR(player->animationTweens->back().Delay(), 5.1f, 1e-4);
  // The two looks at 6.65 and 6.8 s lie on either side of the spin's start at 6.7 s: still at
  // rest, then more than one degree away.
  StepTo(t0 + 6.65);
  EXPECT_NEAR(ContainerTurn(), 340.0f * 0.0f + player->finishedObjectRotation.y, 0.01f);
  StepTo(t0 + 6.8);
  EXPECT_GT(std::fabs(ContainerTurn() - player->finishedObjectRotation.y), 1.0f);
  // 9.68 s is just before the shrinking starts, 9.85 s is halfway through it, and the finish must
  // not have been reported by then.
  StepTo(t0 + 9.68);
  EXPECT_GT(player->scaleContainer->GetTransform().LocalScale().x, 70.0f);
  StepTo(t0 + 9.85);
  EXPECT_LT(player->scaleContainer->GetTransform().LocalScale().x, 144.0f);
  EXPECT_LT(finishedAt, 0.0);
  StepTo(t0 + 10.05);
  EXPECT_NEAR(finishedAt - t0, 10.0, 0.03);
  // Released: the cards are back in the pool, the meshes gone, the camera off under the player.
  EXPECT_TRUE(player->cards.empty());
  EXPECT_TRUE(player->meshes.empty());
  // All 52 cards went back to the pool idle and were not destroyed, so a later celebration can
  // take them again.
  EXPECT_EQ(platform::ObjectPool::Instance().IdleCount("4kingsAnimation/default/3DCard"), 52);
  EXPECT_FALSE(camera->Enabled());
  // The camera is under the player again with its first scale, so a second play starts from the
  // same state as the first.
  EXPECT_EQ(camera->GetSceneObject()->Parent(), player->GetSceneObject());
  EXPECT_EQ(camera->GetTransform().LocalScale(), (Vector3{1.0f, 1.0f, 1.0f}));
}

// The spin waits for the last card and not for a fixed time: with four kings it begins at 0.3 +
// 1.6 = 1.9 s.
TEST_F(Card3DTest, KingsOnlySpinAt1Point9AndCardLooks) {
  const double t0 = PlayUntilFlights(Asset(true));
  // Four cards with three tweens each. The fourth card's tweens therefore begin at index 3 * 3 =
  // 9, which is the one read next.
  ASSERT_EQ(player->animationTweens->size(), 12u);
  // The kings set off at 0, 0.1, 0.2 and 0.3 s, SPADE first.
  EXPECT_NEAR((*player->animationTweens)[9].Delay(), 0.3f, 1e-4);
  EXPECT_EQ(player->cards.front()->GetSceneObject()->Name(), "KING SPADE");
  StepTo(t0 + 1.85);
  EXPECT_NEAR(ContainerTurn(), player->finishedObjectRotation.y, 0.01f);
  StepTo(t0 + 2.0);
  EXPECT_GT(std::fabs(ContainerTurn() - player->finishedObjectRotation.y), 1.0f);
  // A heart shows its number in red; a spade in black.
  for (Card3D* card : player->cards) {
    // Each card has a number object for both colours, and exactly one of them may be active. The
    // mesh on the active one has to carry the text of the card's value.
    const bool red = card->suit == CardSuit::HEART || card->suit == CardSuit::DIAMOND;
    EXPECT_EQ(card->numberValueRed->ActiveSelf(), red);
    EXPECT_EQ(card->numberValueBlack->ActiveSelf(), !red);
    auto* shown = (red ? card->numberValueRed : card->numberValueBlack)->GetComponent<platform::MeshRenderer>();
    ASSERT_TRUE(shown->mesh);
    EXPECT_EQ(shown->mesh->name, RAVazuruzud::CardDebug::CardValueText(card->value));
  }
  // Spin 3 s and shrink 0.3 s after 1.9 s.
  StepTo(t0 + 5.25);
  // 1.9 + 3 + 0.3 = 5.2 s, with about two frames of tolerance.
  EXPECT_NEAR(finishedAt - t0, 5.2, 0.03);
}

// Without the board there are no cards to replace. The player must still report its end, or
// whoever waits for the celebration would wait forever.
TEST_F(Card3DTest, NoFoundationFinishesAtOnce) {
  SceneObject::DestroyImmediate(engine().FindObject("SolitaireBoardUser"));
  // No cards appear, so this runs through its ten frames. The returned time means nothing here and
  // is dropped.
  PlayUntilFlights(Asset(false));
  Step(3);
  EXPECT_GE(finishedAt, 0.0);
  EXPECT_TRUE(player->cards.empty());
  // Nothing may be left spawned, since no later release would give it back.
  EXPECT_EQ(platform::ObjectPool::Instance().SpawnedCount("4kingsAnimation/default/3DCard"), 0);
}

TEST_F(Card3DTest, ProjectionOfAKnownPose) {
  // Camera at (540, 960, -1000), focal length 1000: a point 1000 behind the screen plane halves
  // its distance to the centre.
  camera->GetSceneObject()->SetParent(nullptr);
  camera->GetTransform().SetPosition({540.0f, 960.0f, -1000.0f});
  camera->focalLength = 1000.0f;
  camera->SetEnabled(true);
  SceneObject* quad = SceneObject::Create("Quad");
  auto* r = quad->AddComponent<platform::MeshRenderer>();
  // A square cut makes a quad of 1 by 1, so the scale of 400 below gives 400 by 400 around (740,
  // 960).
  r->mesh = std::make_shared<platform::Mesh>(Card3DMeshBuilder::GenerateQuadMesh("q", {0.0f, 0.0f}, 1.0f, 1.0f));
  quad->GetTransform().SetPosition({740.0f, 960.0f, 1000.0f});
  quad->GetTransform().SetLocalScale({400.0f, 400.0f, 400.0f});
  platform::RecordingRenderer renderer(1080, 1920);
  renderer.BeginFrame(platform::Color::Black());
  platform::Camera3D::DrawAll(renderer);
  renderer.EndFrame();
  // Corners x 540..940, y 760..1160 at depth 2000 come half as far from the camera's (540, 960):
  // x 540..740, y 860..1060; pixels run down.
  const auto& v = renderer.KeptVertices();
  // The vertices are written out triangle by triangle in the order 0, 1, 2, 1, 3, 2, which makes
  // six. The first three are therefore top-left, top-right and bottom-left.
  ASSERT_EQ(v.size(), 6u);
  EXPECT_FLOAT_EQ(v[0].position.x, 540.0f);  // top-left
  EXPECT_FLOAT_EQ(v[0].position.y, 1920.0f - 1060.0f);
  EXPECT_FLOAT_EQ(v[1].position.x, 740.0f);  // top-right
  EXPECT_FLOAT_EQ(v[2].position.y, 1920.0f - 860.0f);  // bottom-left
  // The mesh has v = 1 at its top edge and the renderer receives 0, so v is flipped on the way, as
  // y is.
  EXPECT_FLOAT_EQ(v[0].uv.y, 0.0f);  // the texture's top row
  // Turned half about y it shows its back, which has no mesh: nothing is drawn.
  quad->GetTransform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
  // The second frame replaces the vertices of the first, so an empty list means that this frame
  // drew nothing.
  renderer.BeginFrame(platform::Color::Black());
  platform::Camera3D::DrawAll(renderer);
  renderer.EndFrame();
  EXPECT_TRUE(renderer.KeptVertices().empty());
  camera->SetEnabled(false);
  // The point at z -2000 lies 1000 behind the camera at z -1000. It has no place on the screen, so
  // Project answers false and the Vector2 only fills the parameter.
  EXPECT_FALSE(camera->Project({0.0f, 0.0f, -2000.0f}, *std::make_unique<Vector2>()));
}

}  // namespace
}  // namespace Quenfold::CardAnimations
