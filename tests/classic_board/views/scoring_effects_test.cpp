/*
 * Publishes score changes on a Klondike board's bus and checks the numbers that float up in
 * answer, then tests highlight clearing, card tilt and particle pull without a board. In the score
 * tests the path runs from the event through the attached generator to a pooled number, which the
 * generator keeps in lastFloatingScoreInstance and allFloatingScores. The tests read those two
 * fields between frame steps. Timings are counted in frames, 60 to a second, so a wait is checked
 * by stepping to just before and just after its end.
 */
#include "classic_board/views/scoring_effects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "board/model/board_channel.h"
#include "board/model/board_channel_classic.h"
#include "classic_board/card.h"
#include "classic_board/model/card_rules_klondike.h"
#include "classic_board/model/solitaire_board_model_klondike.h"
#include "classic_board/views/card_pile_view_model.h"
#include "classic_board/views/card_view_model.h"
#include "classic_board/views/solitaire_board_view_model.h"
#include "core/bus/event_bus.h"
#include "platform/animation/particle_system.h"
#include "platform/scene/object_pool.h"
#include "platform/input/pointer_event_data.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "round/game_channel.h"
#include "round/players/player.h"
#include "round/score/scoring_animations_vm.h"
#include "round/solitaire_channel.h"
#include "support/core_fixture.h"

namespace Quenfold {
namespace {

using RAVazuruzud::Card;
using RAVazuruzud::CardHighlight;

// Holds one dealt board with a single card view at a known place and a generator at another. Every
// number should start near the first and end at the second.
class FloatingScoresTest : public CoreTest {
 protected:
  FloatingScoresTest() {
    // Both template registrations come before the first Spawn, which looks templates up by name.
    SolitaireBoardViewPrefabs::RegisterTemplates();
    BoardV2::Score::RegisterFloatingScoreTemplate();
    player.isLocalPlayer = true;
    platform::CreateUiObject("AnimationLayer");
    model = std::make_unique<RAVazuruzud::SolitaireBoardModelKlondike>(
        3, &player, nullptr, std::make_shared<RAVazuruzud::CardRulesKlondike>(false), 8);
    view = platform::CreateUiObject("Board")->AddComponent<SolitaireBoardViewModel>();
    view->Init();
    // The view is attached before the attach event at the end of this constructor goes out,
    // because that event travels on the model's bus and is how the view learns of the generator.
    view->AttachModel(model.get());
    model->StartDeal();
    card = model->pilesTableau[0]->cards.front();
    cardObject = platform::ObjectPool::Instance().Spawn(SolitaireBoardViewPrefabs::kCardTemplate);
    cardObject->GetComponent<CardViewModel>()->AttachModel(card);
    cardObject->GetTransform().SetPosition({100.0f, -300.0f, 0.0f});
    // Nothing in this fixture asks the board to generate its card views, so the one for this card
    // is entered by hand.
    view->cardModelToViewModel[card] = cardObject->GetComponent<CardViewModel>();
    generator = platform::CreateUiObject("ScoreAnimationGenerator");
    // The flight runs from the card at (100, -300) to this point at (0, 800).
    generator->GetTransform().SetPosition({0.0f, 800.0f, 0.0f});
    numbers = generator->AddComponent<ScoringAnimationsViewModel>();
    SolitaireChannel::AttachedScoreAnimations attached;
    attached.prefabInstance = generator;
    model->myBus->Publish(attached);
  }
  // Before the engine, and the views with it, go.
  void TearDown() override {
    // The map entry goes first, so the board never holds a view that is already back in the pool.
    view->cardModelToViewModel.erase(card);
    cardObject->GetComponent<CardViewModel>()->ReleaseObject();
    CoreTest::TearDown();
  }
  // The event takes the new score before the old one, the reverse of this helper's order.
  // Score(10, 25) is a rise of 15.
  void Score(std::int64_t from, std::int64_t to, bool bonus = false) {
    model->myBus->Publish(BoardChannel::ScoreUpdateEvent(to, from, &player, {card}, bonus));
  }
  // Null after a reset means that no number has been spawned since.
  platform::SceneObject* Last() const { return numbers->lastFloatingScoreInstance.Get(); }

  Player player{"You"};
  std::unique_ptr<RAVazuruzud::SolitaireBoardModelKlondike> model;
  SolitaireBoardViewModel* view = nullptr;
  Card* card = nullptr;
  platform::SceneObject* cardObject = nullptr;
  platform::SceneObject* generator = nullptr;
  ScoringAnimationsViewModel* numbers = nullptr;
};

TEST_F(FloatingScoresTest, ARiseShowsItsDifferenceAndFliesFromTheCardToTheScore) {
  EXPECT_EQ(view->scoreAnimationsGO.Get(), generator);
  struct Case {
    const char* name;
    std::int64_t from, to;
    bool shown;
  };
  for (const Case& c : {Case{"10 to 25", 10, 25, true}, Case{"25 to 10", 25, 10, false}, Case{"25 to 25", 25, 25, false}}) {
    SCOPED_TRACE(c.name);
    // Without this reset the number from the first case would still be found in the two cases that
    // must show none.
    numbers->lastFloatingScoreInstance = nullptr;
    Score(c.from, c.to);
    ASSERT_EQ(Last() != nullptr, c.shown);
    if (!c.shown) continue;
    EXPECT_EQ(Last()->GetComponent<platform::Text>()->GetText(), "+15");
    EXPECT_EQ(Last()->Name(), "ScoreAnimationNumber(on)");
    // Scattered around the card by at most 0.3 of its 220 width.
    const platform::Vector3 start = Last()->GetTransform().Position();
    // 0.3 of 220 is 66, and the extra 0.01 absorbs float rounding. The card's y is -300, so adding
    // 300 leaves just the scatter.
    EXPECT_LE(std::abs(start.x - 100.0f), 66.0f + 0.01f);
    EXPECT_LE(std::abs(start.y + 300.0f), 66.0f + 0.01f);
    // 121 frames is slightly over two seconds, enough for the whole flight.
    Step(121);
    const platform::Vector3 end = Last()->GetTransform().Position();
    EXPECT_NEAR(end.x, 0.0f, 0.5f);
    EXPECT_NEAR(end.y, 800.0f, 0.5f);
  }
  // The fall and the unchanged score added no entry, and the number that has landed is still
  // listed.
  EXPECT_EQ(numbers->allFloatingScores.size(), 1u);
}

TEST_F(FloatingScoresTest, ABonusWaitsHalfASecondWhereItStarts) {
  for (bool bonus : {false, true}) {
    SCOPED_TRACE(bonus ? "bonus" : "regular");
    Score(0, 5, bonus);
    platform::SceneObject* number = Last();
    const platform::Vector3 start = number->GetTransform().Position();
    // 27 frames is 0.45 s, just short of the half second. The 6 frames further down bring it to
    // 33, or 0.55 s, so the end of the wait is caught between the two checks.
    Step(27);
    EXPECT_EQ(number->ActiveSelf(), !bonus);
    // The comparison is exact: a waiting bonus has not moved at all, while a regular number has
    // already left its start.
    EXPECT_EQ(number->GetTransform().Position() == start, bonus);
    Step(6);
    EXPECT_TRUE(number->ActiveSelf());
    // Lets the regular number finish its flight before the bonus round scores.
    Step(150);
  }
}

TEST_F(FloatingScoresTest, TheScatterStaysWithinThreeTenthsOfTheWidth) {
  platform::SceneObject* probe = platform::CreateUiObject("Probe");
  platform::RectTransform::Of(probe)->SetSizeDelta({100.0f, 40.0f});
  // The scatter is protected: a generator of the test's own kind shows it.
  struct Probe : ScoringAnimationsViewModel {
    using ScoringAnimationsViewModel::RandomOffset;
  };
  auto* scatter = platform::CreateUiObject("Scatter")->AddComponent<Probe>();
  // Zeroed first, so the 30 found at the end can only have been worked out by RandomOffset from
  // the probe's width: 0.3 of 100.
  scatter->maxRandomOffset = 0.0f;
  // The offset is random, so one draw would prove little. The bound is checked on 200 of them.
  for (int i = 0; i < 200; ++i) {
    const float offset = scatter->RandomOffset(*probe);
    EXPECT_LE(std::abs(offset), 30.0f);
  }
  EXPECT_FLOAT_EQ(scatter->maxRandomOffset, 30.0f);
}

TEST_F(FloatingScoresTest, ReleasingReturnsTheNumbersToThePool) {
  Score(0, 3);
  // Two frames in, the number is still flying, so the release has to deal with an unfinished
  // animation.
  Step(2);
  // Taken before the release. The object can still be read afterwards because the pool keeps it
  // instead of destroying it.
  platform::SceneObject* number = Last();
  view->ReleaseObjectsToPools();
  EXPECT_FALSE(platform::ObjectPool::Instance().IsSpawned(number));
  EXPECT_EQ(number->Name(), "ScoreAnimationNumber(outoforder)");
  EXPECT_TRUE(numbers->allFloatingScores.empty());
  EXPECT_EQ(view->scoreAnimationsGO.Get(), nullptr);
}

TEST_F(FloatingScoresTest, TheSinglePlayerNumberRisesAtOnceAboveTheFoundationEvenForABonus) {
  auto* single = platform::CreateUiObject("Single")->AddComponent<RAVazuruzud::SinglePlayerScoringAnimationsVM>();
  single->addRandomXOffset = false;
  numbers->ReleaseObject();  // only the single-player numbers now
  single->AttachToBoardBus(view);
  // The foundation of the card's suit, placed where the number can be told from the card.
  platform::SceneObject* foundation = platform::ObjectPool::Instance().Spawn(SolitaireBoardViewPrefabs::kPileTemplate);
  auto* foundationView = foundation->GetComponent<CardPileViewModel>();
  foundationView->AttachModel(model->pileFoundations.at(card->Suit()));
  foundation->GetTransform().SetPosition({-200.0f, 500.0f, 0.0f});
  // The pile gets a second entry at the end of the list, this time with the hand-placed view. The
  // pop_back at the end of the test relies on it still being last.
  view->pileModelToViewModel.emplace_back(model->pileFoundations.at(card->Suit()), foundationView);
  Score(0, 7, true);
  platform::SceneObject* number = single->lastFloatingScoreInstance.Get();
  ASSERT_NE(number, nullptr);
  // No frame has been stepped yet, so the bonus flag caused no wait here, unlike with the numbers
  // in the tests above.
  EXPECT_TRUE(number->ActiveSelf());
  EXPECT_EQ(number->GetComponent<platform::Text>()->GetText(), "+7");
  const float startY = number->GetTransform().LocalPosition().y;
  Step(125);
  // The rise is measured against the number's own start, in local coordinates: 100 units up.
  EXPECT_NEAR(number->GetTransform().LocalPosition().y, startY + 100.0f, 1.0f);
  view->pileModelToViewModel.pop_back();
  foundationView->ReleaseObject();
}

class CardEffectsTest : public CoreTest {};

TEST_F(CardEffectsTest, HighlightsAreClearedAfterMovesOnceTheRoundStarted) {
  auto bus = EventBus::BusFactory();
  CardHighlightManager manager(bus);
  RAVazuruzud::Card cards[2];
  CardPileModel pile(CardPileType::Pile);
  // Setting the highlight changes the card, and the event then tells the manager which card to
  // remember.
  auto lit = [&](RAVazuruzud::Card& c) {
    c.SetHighlight(CardHighlight::HIGHLIGHTED);
    BoardChannel::AfterCardHighlightChanged changed;
    changed.card = &c;
    bus->Publish(changed);
  };
  lit(cards[0]);
  lit(cards[1]);
  pile.SetHighlight(PileHighlight::HIGHLIGHTED);
  BoardChannel::AfterPileHighlightChanged pileChanged;
  pileChanged.pile = &pile;
  bus->Publish(pileChanged);
  // The lit pile is not counted among the cards.
  EXPECT_EQ(manager.highlightedCards.size(), 2u);
  bus->Publish(BoardChannel::DeckReset(BoardChannel::MoveCardSource::PLAYER_INPUT));
  EXPECT_TRUE(cards[0].IsHighlighted());  // before the start nothing is cleared
  // The start is announced on the global bus and carries the board's bus, while the moves go out
  // on the board's bus.
  EventBus::Instance().Publish(GameChannel::StartGame({}, bus, nullptr));
  // Only the first card is named as moved, yet both cards and the pile must go dark: clearing
  // covers everything lit.
  bus->Publish(BoardChannel::AfterCardsReachedDestination({&cards[0]}, &pile, &pile, nullptr,
                                                          BoardChannel::MoveCardSource::PLAYER_INPUT));
  EXPECT_FALSE(cards[0].IsHighlighted());
  EXPECT_FALSE(cards[1].IsHighlighted());
  EXPECT_FALSE(pile.IsHighlighted());
}

TEST_F(CardEffectsTest, TheTiltIsClampedAndTheFrontLayerTiltsHalfAsMuch) {
  platform::SceneObject* card = platform::CreateUiObject("Card");
  auto* tilt = card->AddComponent<CardParallax>();
  tilt->backLayer = platform::CreateUiObject("Back", card);
  tilt->frontLayer = platform::CreateUiObject("Front", card);
  // The z angle of 5 shows that a tilt changes x and y only.
  tilt->backLayer.Get()->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 5.0f});
  // Both offsets are beyond the limit and differ in size, yet both angles come out at 18 degrees.
  // The front layer gets 9.
  tilt->SetOffsets(2.0f, -3.0f);
  const platform::Vector3 back = tilt->backLayer.Get()->GetTransform().LocalEulerAngles();
  EXPECT_FLOAT_EQ(back.x, -18.0f);
  EXPECT_FLOAT_EQ(back.y, 18.0f);
  EXPECT_FLOAT_EQ(back.z, 5.0f);
  const platform::Vector3 front = tilt->frontLayer.Get()->GetTransform().LocalEulerAngles();
  EXPECT_FLOAT_EQ(front.x, -9.0f);
  EXPECT_FLOAT_EQ(front.y, 9.0f);
  tilt->Reset();
  EXPECT_FLOAT_EQ(tilt->backLayer.Get()->GetTransform().LocalEulerAngles().x, 0.0f);
}

TEST_F(CardEffectsTest, PulledParticlesLandOnTheTargetBoxAsTheirLifeEnds) {
  platform::SceneObject* emitter = platform::SceneObject::Create("Sparks");
  auto* sparks = emitter->AddComponent<platform::ParticleSystem>();
  sparks->startLifetime = 2.0f;
  // One burst with no steady emission and no loop gives exactly three particles of the same age,
  // so the first can stand for all.
  sparks->burstCount = 3;
  sparks->emissionRate = 0.0f;
  sparks->loop = false;
  sparks->duration = 5.0f;
  platform::SceneObject* box = platform::SceneObject::Create("Target");
  box->GetTransform().SetPosition({400.0f, 300.0f, 0.0f});
  auto* pull = emitter->AddComponent<ParticleAttractor>();
  pull->delay = 0.5f;
  pull->target = box;
  pull->targetExtents = {20.0f, 10.0f, 0.0f};
  // With an even pull, half the time means half the way, which the midpoint check needs.
  pull->ease = platform::Ease::Linear;
  Step();  // the attractor starts
  sparks->Play();
  std::vector<platform::Particle> live;
  // 20 frames is 0.33 s, still inside the 0.5 s delay.
  Step(20);  // free flight: the pull has not begun
  sparks->GetParticles(live);
  EXPECT_EQ(live[0].position, (platform::Vector3{0.0f, 0.0f, 0.0f}));
  // 10 frames use up the delay and 45 are half of the remaining 90.
  Step(10 + 45);  // half way through the 1.5 s pull
  sparks->GetParticles(live);
  // The aim is the corner (400 - 20, 300 - 10) = (380, 290), and half of that is (190, 145). The
  // pull covers about 4 units of x per frame, so the tolerance is roughly two frames.
  EXPECT_NEAR(live[0].position.x, 190.0f, 8.0f);
  EXPECT_NEAR(live[0].position.y, 145.0f, 8.0f);
  // This makes 119 frames of a 120 frame life, the last moment at which the particles can be
  // looked at.
  Step(44);
  ASSERT_EQ(sparks->GetParticles(live), 3);
  EXPECT_NEAR(live[0].position.x, 380.0f, 6.0f);  // the box's nearest corner
  EXPECT_NEAR(live[0].position.y, 290.0f, 6.0f);
  Step(3);
  EXPECT_EQ(sparks->ParticleCount(), 0);
}

}  // namespace
}  // namespace Quenfold
