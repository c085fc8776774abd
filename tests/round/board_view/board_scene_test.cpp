#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "board/rules/card_rules.h"
#include "platform/display/canvas_presenter.h"
#include "platform/render/card_art.h"
#include "platform/render/png.h"
#include "round/board_view/board_view_fixture.h"

namespace Quenfold::BoardViewTest {
namespace {

TEST_F(BoardSceneTest, DealtBoardShowsEveryCardInItsPile) {
  Open(1);
  EXPECT_EQ(View().cardToCardView.size(), 52u);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(Tableau(i).Count(), i + 1);
  EXPECT_EQ(Draw().Count(), 24);
  ExpectWholeBoardLaidOut();
  // Tableau pile views grow with their fans, so a drop on the lowest card still lands on them.
  PileView* last = View().GetPileView(&Tableau(6));
  EXPECT_NEAR(last->rectTransform()->Size().y, View().defaultPileHeight + 0.6f * View().cardHeight, 0.01f);
}

// A registered card is found by its address, a copy (a board state kept with a move) by its suit
// and value; a second card of the same suit and value registered later keeps its own view.
TEST_F(BoardSceneTest, CardViewsAreFoundByAddressAndCopiesByValue) {
  Open(1);
  auto& registered = View().cardToCardView;
  ASSERT_EQ(registered.size(), 52u);
  // A copy asked for with the board's card it most likely copies: the right one, another one, or
  // a card registered nowhere; each way the copy's own view.
  auto expectCopyFound = [&](const Card& copy, const char* what) {
    CardView* expected = View().GetCardView(&copy);
    EXPECT_EQ(View().GetCardViewOfCopy(&copy, registered[3].first.get()), expected) << what << copy.ToString();
    EXPECT_EQ(View().GetCardViewOfCopy(&copy, registered[9].first.get()), expected) << what << copy.ToString();
    EXPECT_EQ(View().GetCardViewOfCopy(&copy, registered[3].first->Clone().get()), expected) << what << copy.ToString();
  };
  for (const auto& [card, view] : registered) {
    EXPECT_EQ(View().GetCardView(card.get()), view) << card->ToString();
    const CardPtr copy = card->Clone();
    EXPECT_EQ(View().GetCardView(copy.get()), view) << card->ToString();
    EXPECT_EQ(View().GetCardViewOfCopy(copy.get(), card.get()), view) << card->ToString();
    expectCopyFound(*copy, "copy ");
  }
  const auto [first, firstView] = registered[3];
  CardView* otherView = registered[7].second;
  const CardPtr twin = first->Clone();
  registered.emplace_back(twin, otherView);
  EXPECT_EQ(View().GetCardView(twin.get()), otherView);
  EXPECT_EQ(View().GetCardView(first.get()), firstView);
  EXPECT_EQ(View().GetCardView(twin->Clone().get()), firstView);
  // Registered itself, the twin keeps its own view though it is alike the first.
  EXPECT_EQ(View().GetCardViewOfCopy(twin.get(), first.get()), otherView);
  expectCopyFound(*twin, "twin ");
  expectCopyFound(*twin->Clone(), "twin's copy ");
  for (std::size_t i = 0; i + 1 < registered.size(); ++i) {
    EXPECT_EQ(View().GetCardView(registered[i].first.get()), registered[i].second) << i;
  }
  // The view is another card's: it goes back to the pool only once.
  registered.pop_back();
  EXPECT_EQ(View().GetCardView(twin.get()), firstView);
}

// Views looked up a pile at a time are the ones asked for card by card, as far as they go; how
// far is up to the hints.
TEST_F(BoardSceneTest, PileWalksFindTheViewsCardByCardLookupsFind) {
  Open(1);
  auto copies = [](const Pile& pile) {
    std::vector<CardPtr> list;
    for (const CardPtr& card : pile.cards) list.push_back(card->Clone());
    return list;
  };
  const std::vector<CardPtr> tableau = Tableau(6).cards.List();
  const std::vector<CardPtr> draw = Draw().cards.List();
  const std::vector<CardPtr> drawCopies = copies(Draw());
  std::vector<CardPtr> mixed = drawCopies;
  mixed[5] = Tableau(3).cards.front()->Clone();
  const std::vector<CardPtr> none;
  struct Walk {
    const char* what;
    const std::vector<CardPtr>& cards;
    const std::vector<CardPtr>& own;
    std::size_t room;
    std::size_t known;
  };
  auto check = [&](const Walk& walk) {
    std::vector<CardView*> out(walk.room, nullptr);
    const std::size_t known = View().KnownCardViews(walk.cards, walk.own, out);
    EXPECT_EQ(known, walk.known) << walk.what;
    for (std::size_t i = 0; i < known && i < walk.cards.size(); ++i) {
      CardView* expected = walk.own.empty() ? View().GetCardView(walk.cards[i].get())
                                            : View().GetCardViewOfCopy(walk.cards[i].get(), walk.own[i].get());
      EXPECT_EQ(out[i], expected) << walk.what << " " << i;
      EXPECT_EQ(out[i], View().GetCardView(walk.cards[i].get())) << walk.what << " " << i;
    }
  };
  const Walk walks[] = {
      {"own cards", tableau, none, 64, tableau.size()},
      {"own cards, little room", draw, none, 10, 10},
      {"copies by their own cards", drawCopies, draw, 64, draw.size()},
      {"copies by other cards", drawCopies, tableau, 64, 0},
      {"a stranger among the copies", mixed, draw, 64, 5},
      {"copies alone", drawCopies, none, 64, 0},
  };
  for (const Walk& walk : walks) check(walk);
  // A second card alike one of the board's: copies are no longer vouched for by their own cards,
  // the board's own cards still are.
  View().cardToCardView.emplace_back(Draw().cards.front()->Clone(), View().cardToCardView[7].second);
  View().GetCardView(Draw().cards.front()->Clone().get());
  check({"copies with a twin registered", drawCopies, draw, 64, 0});
  check({"own cards with a twin registered", draw, none, 64, draw.size()});
  View().cardToCardView.pop_back();
}

TEST_F(BoardSceneTest, TapsMoveCardsAndTheEmptyDrawPileTurnsTheDiscardOver) {
  Open(1);
  const CardPtr top = Draw().cards.back();
  Click(Grip(ViewOf(top)));
  ASSERT_EQ(Discard().GetLastCard(), top);
  ExpectLaidOut(Draw());
  ExpectLaidOut(Discard());

  while (!Draw().cards.empty()) Click(Grip(ViewOf(Draw().cards.back())));
  EXPECT_EQ(Discard().Count(), 24);
  // The click on the empty draw pile lands on its slot, under no card.
  const platform::Rect slot = View().GetPileView(&Draw())->rectTransform()->WorldRect();
  Click({slot.x + slot.width / 2.0f, slot.y + slot.height / 2.0f});
  EXPECT_EQ(Draw().Count(), 23);
  EXPECT_EQ(Discard().Count(), 1);
  ExpectWholeBoardLaidOut();
}

// Taps on every top card and on the draw pile, round after round, as an impatient player plays:
// whatever the board does with them, every card view stays where the layout puts its card.
TEST_F(BoardSceneTest, ManyTapsKeepEveryViewOnItsCard) {
  Open(5);
  for (int round = 0; round < 30; ++round) {
    for (int i = 0; i < 7; ++i) {
      if (!Tableau(i).cards.empty()) Click(Grip(ViewOf(Tableau(i).cards.back())));
    }
    if (!Discard().cards.empty()) Click(Grip(ViewOf(Discard().cards.back())));
    if (Draw().cards.empty()) {
      const platform::Rect slot = View().GetPileView(&Draw())->rectTransform()->WorldRect();
      Click({slot.x + slot.width / 2.0f, slot.y + slot.height / 2.0f});
    } else {
      Click(Grip(ViewOf(Draw().cards.back())));
    }
  }
  int foundationCards = 0;
  for (const PilePtr& pile : State().GetFoundations()) foundationCards += pile->Count();
  EXPECT_GT(foundationCards, 0);
  ExpectWholeBoardLaidOut();
}

// A tableau top card that another tableau pile takes: (from, to).
std::optional<std::pair<int, int>> FindTableauMove(BoardV2::BoardState& state, const BoardV2::ICardRules& rules) {
  const auto& piles = state.GetTableauPiles();
  for (int from = 0; from < 7; ++from) {
    for (int to = 0; to < 7; ++to) {
      if (from == to) continue;
      BoardV2::CardList run{piles[from]->cards.back()};
      if (rules.CanAddCards(run, *piles[from], *piles[to])) return std::make_pair(from, to);
    }
  }
  return std::nullopt;
}

constexpr std::int32_t kDealWithTableauMove = 1;

TEST_F(BoardSceneTest, DragsDropWhereTheRulesAllowAndGoBackElsewhere) {
  Open(kDealWithTableauMove);
  std::optional<std::pair<int, int>> move = FindTableauMove(State(), *Board().boardController->cardRules);
  ASSERT_TRUE(move) << "deal " << kDealWithTableauMove << " has no tableau move";
  auto [from, to] = *move;

  // A refused drop: onto a pile that does not take the card (its own column's neighbour that is
  // not `to`, or the empty space under the board).
  const CardPtr card = Tableau(from).cards.back();
  const int fromCount = Tableau(from).Count();
  const platform::Vector2 start = Grip(ViewOf(card));
  Drag(start, {start.x, 60.0f});
  EXPECT_EQ(Tableau(from).Count(), fromCount);
  ExpectLaidOut(Tableau(from));

  const platform::Vector2 target = Grip(ViewOf(Tableau(to).cards.back()));
  Drag(start, {target.x, target.y - 40.0f});
  EXPECT_EQ(Tableau(to).GetLastCard(), card);
  EXPECT_EQ(Tableau(from).Count(), fromCount - 1);
  ExpectLaidOut(Tableau(from));
  ExpectLaidOut(Tableau(to));
  if (!Tableau(from).cards.empty()) {
    EXPECT_EQ(Tableau(from).cards.back()->face, Card::Face::Up);
  }
}

// However the pointer leaves the press, by small steps, by one sudden jump or by a first movement
// too small for the toolkit to call a drag, the card keeps the offset at which it was grabbed from
// the motion that starts the drag on. Before it, the gesture may still be a tap and the card stays.
TEST_F(BoardSceneTest, ADraggedCardKeepsTheOffsetAtWhichItWasGrabbed) {
  struct Case {
    const char* name;
    std::vector<platform::Vector2> moves;  // pointer movements, one frame apart
    std::size_t dragStartsAt;              // the movement that starts the drag
    float pauseBeforeSecond = 0.0f;        // seconds between the first movement and the second
  };
  auto steps = [](float dx, float dy, int n) { return std::vector<platform::Vector2>(n, platform::Vector2{dx, dy}); };
  const std::vector<Case> cases = {
      {"steps of 10", steps(-10.0f, -6.0f, 6), 3},
      {"steps of 20", steps(-20.0f, -12.0f, 5), 1},
      {"steps of 50", steps(-50.0f, -30.0f, 4), 0},
      {"a sudden 95 first", {{-95.0f, -57.0f}, {-10.0f, -6.0f}, {-3.0f, 1.0f}, {-40.0f, 0.0f}}, 0},
      {"5 the toolkit does not report, then 40", {{-5.0f, 0.0f}, {-40.0f, -3.0f}, {-20.0f, -20.0f}}, 1},
      {"10, then 10 more after the wait", {{-10.0f, 0.0f}, {-10.0f, -4.0f}, {-30.0f, -30.0f}}, 1, 0.25f},
  };
  Open(1);
  const CardPtr card = Tableau(6).cards.back();
  CardView& view = ViewOf(card);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectLaidOut(Tableau(6));
    const platform::Vector2 placed = Centre(view.GetRect());
    const platform::Vector2 press{Grip(view).x + 7.0f, Grip(view).y - 3.0f};
    const platform::Vector2 grab{placed.x - press.x, placed.y - press.y};
    events.PointerDown(0, press);
    Step();
    platform::Vector2 at = press;
    for (std::size_t i = 0; i < c.moves.size(); ++i) {
      if (i == 1) Step(static_cast<int>(c.pauseBeforeSecond / kFrame));
      at = {at.x + c.moves[i].x, at.y + c.moves[i].y};
      events.PointerMove(0, at);
      Step();
      const platform::Vector2 now = Centre(view.GetRect());
      const platform::Vector2 expected = i < c.dragStartsAt ? placed : platform::Vector2{at.x + grab.x, at.y + grab.y};
      EXPECT_NEAR(now.x, expected.x, 0.01f) << "after movement " << i;
      EXPECT_NEAR(now.y, expected.y, 0.01f) << "after movement " << i;
    }
    // Let go where no pile takes it: it goes back.
    events.PointerUp(0, at);
    Step();
    Settle();
  }
  ExpectLaidOut(Tableau(6));
}

// The card follows the pointer point for point, whatever scales the board: the canvas on a
// smaller screen, and the board's own when a screen scales it to fit.
TEST_F(BoardSceneTest, ADraggedCardStaysUnderThePointerAtEveryScale) {
  struct Case {
    int width;
    int height;
    float boardScale;
  };
  for (const Case& c : {Case{1080, 1920, 1.0f}, Case{540, 960, 1.0f}, Case{540, 960, 1.4f}}) {
    SCOPED_TRACE(std::to_string(c.width) + " board x" + std::to_string(c.boardScale));
    platform::Screen::SetSize(c.width, c.height);
    Open(kDealWithTableauMove);
    game->GetSceneObject()->GetTransform().SetLocalScale({c.boardScale, c.boardScale, 1.0f});
    Step();
    const CardPtr card = Tableau(3).cards.back();
    const platform::Vector2 start = Grip(ViewOf(card));
    const platform::Vector3 before = ViewOf(card).GetTransform().Position();
    const platform::Vector2 end{start.x + 0.1f * static_cast<float>(c.width), start.y - 0.2f * static_cast<float>(c.height)};
    events.PointerDown(0, start);
    Step();
    for (int i = 1; i <= 8; ++i) {
      const float t = static_cast<float>(i) / 8.0f;
      events.PointerMove(0, {start.x + (end.x - start.x) * t, start.y + (end.y - start.y) * t});
      Step();
    }
    // The card itself, not its picture, which swells while it is held.
    const platform::Vector3 after = ViewOf(card).GetTransform().Position();
    EXPECT_NEAR(after.x - before.x, end.x - start.x, 1.0f);
    EXPECT_NEAR(after.y - before.y, end.y - start.y, 1.0f);
    events.PointerUp(0, end);
    Settle();
    platform::SceneObject::DestroyImmediate(game->GetSceneObject()->Parent());
    Step(2);
  }
}

// A screen that shrinks or grows under a dealt board: the piles' limit follows the tableau's new
// height at once and every card is laid out again for it, the long piles squeezed on a low screen.
TEST_F(BoardSceneTest, TheTableauIsLaidOutAgainWhenTheScreenChangesHeight) {
  Open(1);
  // Long fans, so a low screen has to squeeze them.
  for (int i = 0; i < 7; ++i) {
    for (const CardPtr& card : Tableau(i).cards) card->face = Card::Face::Up;
    Tableau(i).MarkDirty();
  }
  View().DistributeCardsToPiles();
  Step();
  for (const auto& [width, height] : {std::pair{1080, 1100}, std::pair{1080, 2400}, std::pair{1080, 1920}}) {
    SCOPED_TRACE(height);
    platform::Screen::SetSize(width, height);
    Step(2);
    EXPECT_NEAR(View().pileViewHeightCalculator()->maxPileHeight, View().tableauContainer->Size().y, 0.5f);
    ExpectWholeBoardLaidOut();
    const platform::Rect tableau = View().tableauContainer->WorldRect();
    const platform::Rect lowest = ViewOf(Tableau(6).cards.back()).GetSceneObject()->GetComponent<platform::RectTransform>()->WorldRect();
    EXPECT_GE(lowest.YMax(), tableau.y - 0.5f) << "the last card's top lies below the tableau";
  }
}

TEST_F(BoardSceneTest, DropCandidatesFollowTheCardsRectangle) {
  Open(1);
  CardView& card = ViewOf(Draw().cards.back());
  // Puts the card's picture centred over the top card place of the pile, `dx` to the right.
  auto over = [&](PileView* pile, float dx) {
    const platform::Rect r = pile->rectTransform()->WorldRect();
    const platform::Vector2 now = Centre(card.GetRect());
    platform::Vector3 at = card.GetTransform().Position();
    at.x += r.x + r.width / 2.0f + dx - now.x;
    at.y += r.y + r.height - BoardLayout::kCardHeight / 2.0f - now.y;
    card.GetTransform().SetPosition(at);
  };
  auto candidates = [&] {
    std::vector<PileView*> piles;
    const bool any = View().ValidateDragAndDrop(card, piles);
    EXPECT_EQ(any, !piles.empty());
    return piles;
  };
  auto& foundations = View().foundationPiles;
  auto& tableau = View().tableauPiles;

  over(tableau[3], 0.0f);
  EXPECT_EQ(candidates(), (std::vector<PileView*>{tableau[3]}));
  // Half way between two tableau piles: both, left first.
  over(tableau[3], 75.0f);
  EXPECT_EQ(candidates(), (std::vector<PileView*>{tableau[3], tableau[4]}));
  // Over one foundation: that one first, then the other three in order.
  over(foundations[1], 0.0f);
  EXPECT_EQ(candidates(), (std::vector<PileView*>{foundations[1], foundations[0], foundations[2], foundations[3]}));
  over(View().discardPile, 0.0f);
  EXPECT_EQ(candidates(), (std::vector<PileView*>{View().discardPile}));
  // Far below the board.
  card.GetTransform().SetPosition({540.0f, -800.0f, 0.0f});
  EXPECT_TRUE(candidates().empty());
}

// The picture of the dealt board: face-up cards on every tableau pile, a card back on the draw
// pile, each where the layout put its view.
TEST_F(BoardSceneTest, ScreenshotShowsTheDealtBoard) {
  Open(3);
  Step(platform::Image::kCardSettleFrames + 2);
  const std::filesystem::path file = DataDir() / "board.png";
  std::string error;
  ASSERT_TRUE(platform::SaveCanvasesAsPng(file, &error)) << error;
  std::optional<platform::PixelBuffer> picture = platform::LoadPng(file);
  ASSERT_TRUE(picture);
  ASSERT_EQ(picture->height, kScreenHeight);

  // The mean colour of a box of the card's picture, `fy` of its height below its top.
  auto mean = [&](const CardView& view, float fy) {
    const BoardViewRect r = view.GetRect();
    const int cx = static_cast<int>(r.x + r.width / 2.0f);
    const int cy = kScreenHeight - static_cast<int>(r.y + r.height - fy * r.height);
    float red = 0, green = 0, blue = 0;
    int n = 0;
    for (int y = cy - 4; y <= cy + 4; ++y) {
      for (int x = cx - 8; x <= cx + 8; ++x) {
        platform::Color c = picture->At(x, y);
        red += c.r, green += c.g, blue += c.b, ++n;
      }
    }
    return platform::Color{red / n, green / n, blue / n, 1.0f};
  };
  for (int i = 0; i < 7; ++i) {
    const CardView& top = ViewOf(Tableau(i).cards.back());
    const platform::Color face = mean(top, 0.05f);  // between the corner indices: paper or a figure's frame
    EXPECT_GT(face.r + face.g + face.b, 2.0f) << "tableau " << i << " top card";
    EXPECT_LT(face.b, face.r + 0.05f) << "tableau " << i << " top card shows its back";
  }
  const platform::Color back = mean(ViewOf(Draw().cards.back()), 0.3f);
  EXPECT_GT(back.b, back.r + 0.1f) << "draw pile";
  // And the felt between the piles.
  const platform::Color felt = picture->At(kScreenWidth / 2, kScreenHeight - 40);
  EXPECT_GT(felt.g, felt.r);
}

}  // namespace
}  // namespace Quenfold::BoardViewTest
