/*
 * Plays an event card from the first tableau into its deck on a fully built events board and
 * checks what the player sees and which bus messages come when. Open builds the canvas, view,
 * model and deal; a test then registers its listeners with Log, calls PlayCard, and lets frames
 * pass with Step or RunFor. Log stores message times relative to PlayCard in a shared list that
 * When reads, so listeners must be in place before the card is played. Positions and flags that
 * last only a moment are sampled inside the listeners, the rest between frames.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "basement/basement_channel.h"
#include "basement/basement_tutorial_manager.h"
#include "board/board_fixture.h"
#include "board/cards/board_state.h"
#include "board/cards/light_card.h"
#include "board/cards/pile.h"
#include "board/cards/shuffler.h"
#include "board/cards/treasure_hunt_card.h"
#include "board/model/board_controller.h"
#include "board/model/deck_dealer.h"
#include "board/model/move_payload.h"
#include "board/model/solitaire_board_managers.h"
#include "board/model/solitaire_board_model.h"
#include "board/rules/klondike_card_rules.h"
#include "board_view/animations/blocker_animator.h"
#include "board_view/i_event_card_slots.h"
#include "board_view/views/board_animator.h"
#include "board_view/views/board_templates.h"
#include "board_view/views/events_solitaire_board_view.h"
#include "board_view/views/light_card_animator.h"
#include "board_view/views/light_card_view.h"
#include "board_view/views/pile_view.h"
#include "board_view/views/pile_view_holders.h"
#include "board_view/views/the_treasure_hunt_card_animator.h"
#include "board_view/views/treasure_hunt_card_view.h"
#include "core/bus/event_bus.h"
#include "events/dashboard_events_channel.h"
#include "events/manager/dashboard_events_manager_qf_module.h"
#include "platform/display/canvas_presenter.h"
#include "platform/render/png.h"
#include "platform/scene/object_pool.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/canvas_scaler.h"
#include "support/test_game.h"
#include "support/ui_fixture.h"
#include "support/case_name.h"

namespace Quenfold::BoardViewTest {
namespace {

using BoardV2::Card;
using BoardV2::CardPtr;
using BoardV2::LightCard;
using BoardV2::MovePayload;
using BoardV2::Pile;
using BoardV2::TreasureHuntCard;
using BoardV2::Animations::BoardAnimator;

// A round driver whose screen has the two slots the objects fly to.
class SlotsGame : public TestGame, public IEventCardSlots {
 public:
  SlotsGame() { IEventCardSlots::SetCurrent(this); }
  ~SlotsGame() override {
    // Clears the registration only while it is still this object's own, so that destroying an old
    // game cannot unset a newer one.
    if (IEventCardSlots::Current() == this) IEventCardSlots::SetCurrent(nullptr);
  }
  platform::SceneObject* basementBatterySlot() const override { return battery; }
  platform::SceneObject* basementBannerSlot() const override { return banner; }
  platform::SceneObject* battery = nullptr;
  platform::SceneObject* banner = nullptr;
};

// A tutorial with a screen due for every light card, its tutorial screen or else its reward screen;
// the screen stays open until the test closes it.
class PendingTutorial : public BasementTutorialManager {
 public:
  enum class Screen { Tutorial, Reward };
  explicit PendingTutorial(Screen due = Screen::Tutorial) : due_(due) {}
  void BeforeConsumeCard(LightCard&) override {}
  bool ShouldShowTutorialModal(const LightCard&) const override { return due_ == Screen::Tutorial; }
  bool ShouldShowRewardModal(const LightCard&) const override { return due_ == Screen::Reward; }
  void ShowTutorialModal(std::function<void()> callback) override { Open(Screen::Tutorial, std::move(callback)); }
  void ShowRewardModal(std::function<void()> callback) override { Open(Screen::Reward, std::move(callback)); }
  // Holds the callback of the opened screen and is empty until one opens, so a test must check it
  // before calling it.
  std::function<void()> close;
  std::optional<Screen> shown;

 private:
  // Keeps the callback instead of running it, which leaves the show waiting until the test calls
  // close.
  void Open(Screen screen, std::function<void()> callback) {
    shown = screen;
    close = std::move(callback);
  }
  Screen due_;
};

// The events board of the Orlun screen, dealt, with one event card face up on the first tableau.
class EventCardTest : public UiTest {
 protected:
  // Selects the deck template, board model, card class and deck pile together in Open, which keeps
  // the four in step.
  enum class Kind { Light, TreasureHunt };

  EventCardTest() {
    platform::ObjectPool::ResetForTests();
    RegisterBoardViewTemplates();
  }
  // The order matters. Listeners go first because Release can publish a finish message for a
  // running show, and the lambdas given to Log refer to locals of a test body that has already
  // ended. The view's raw pointer is cleared before the board is destroyed. The null checks cover
  // a test that ended before Open had made the board or view.
  void TearDown() override {
    EventBus::Instance().RemoveAllListeners(static_cast<const void*>(this));
    BasementTutorialManager::SetInstance(nullptr);
    if (board) board->Release();
    if (view) view->board = nullptr;
    board.reset();
    UiTest::TearDown();
    platform::ObjectPool::ResetForTests();
  }

  float Now() { return engine().GetTime().TimeSinceStart(); }

  platform::SceneObject* Layer(const std::string& name, platform::SceneObject* parent, bool active) {
    platform::SceneObject* object = platform::CreateUiObject(name, parent);
    Rt(object)->Stretch();
    object->SetActive(active);
    return object;
  }

  // Builds the scene in the order its parts depend on each other: view and blocker, model, cards,
  // pile views, card views, then the deal. The init callback runs before the card enters the board
  // state and before its view is made, so the view is created from a card that already has its
  // type.
  void Open(Kind kind, std::function<void(Card&)> init) {
    platform::SceneObject* canvas = MakeCanvas();
    auto* scaler = canvas->AddComponent<platform::CanvasScaler>();
    scaler->SetUiScaleMode(platform::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({BoardLayout::kReferenceWidth, BoardLayout::kReferenceHeight});
    scaler->SetMatchWidthOrHeight(0.0f);
    root = platform::TemplateRegistry::Instantiate(kEventsBoardTemplate, canvas);
    view = root->GetComponent<EventsSolitaireBoardView>();
    catcher = Layer("Catcher", root, false);
    catcher->AddComponent<platform::Image>()->SetColor(platform::Color::Clear());
    overlay = Layer("Overlay", root, false);
    overlay->AddComponent<platform::Image>()->SetColor(platform::Color{0.0f, 0.0f, 0.0f, 0.6f});
    // Between the board and the animation layer, as the game screen stacks them.
    const int layerIndex = root->Find("AnimationLayer")->SiblingIndex();
    // With the layer at index 3, the catcher takes 3 and pushes the layer to 4, then the overlay
    // takes 4 and pushes it to 5. The index is read once beforehand because both moves shift the
    // layer.
    catcher->SetSiblingIndex(layerIndex);
    overlay->SetSiblingIndex(layerIndex + 1);
    blocker = root->AddComponent<BoardV2::BlockerAnimator>();
    blocker->emptyGFXBlocker = catcher;
    blocker->imageBlocker = overlay;
    blocker->blockerGroup = overlay->AddComponent<platform::CanvasGroup>();
    view->animationBlocker = blocker;
    platform::SceneObject* deck =
        platform::TemplateRegistry::Instantiate(kind == Kind::Light ? kLightDeckTemplate : kTreasureHuntDeckTemplate, root);
    game = canvas->AddComponent<SlotsGame>();
    // The two slots lie on opposite sides, at x -420 and 380, so an object sent to the wrong one
    // misses by far more than the 1 unit the tests allow.
    game->battery = MakeBox("BatterySlot", canvas, {-420.0f, 860.0f}, {60.0f, 60.0f});
    game->banner = MakeBox("BannerSlot", canvas, {380.0f, 860.0f}, {60.0f, 60.0f});

    using Model = BoardV2::SolitaireBoardModel;
    if (kind == Kind::Light) {
      board = Model::Create<BoardV2::BasementSolitaireBoardModel>(Model::AnimatorType::Animated);
    } else {
      board = Model::Create<BoardV2::DashboardEventsSolitaireBoardModel>(Model::AnimatorType::Animated);
    }
    board->boardController->cardRules = std::make_unique<BoardV2::KlondikeCardRules>();
    board->managers = std::make_unique<BoardV2::SolitaireBoardManagers>();
    game->SetUserBoard(board.get());
    game->views[board.get()] = view;
    Step();

    Shuffler<CardPtr> shuffler(1);
    State().AddCards(board->CreateCards(), Pile::Type::Initial, &shuffler);
    if (kind == Kind::Light) {
      card = std::make_shared<LightCard>(board.get(), 7);
    } else {
      card = std::make_shared<TreasureHuntCard>(board.get(), 7);
    }
    init(*card);
    deckType = kind == Kind::Light ? Pile::Type::LightDeck : Pile::Type::TreasureHuntDeck;
    // The event card enters its own deck here, unshuffled, so that CreateCardViews below makes a
    // view for it too.
    State().AddCards({card}, deckType, nullptr);

    view->board = board.get();
    auto attach = [&](auto* holder) {
      holder->Init(board.get());
      return holder;
    };
    auto* foundations = attach(root->GetComponentInChildren<PlayerFoundationView>());
    foundations->CopyGridLayoutValuesFromParent();
    view->AttachFoundationPileViews(foundations->GetPiles());
    auto* tableau = attach(root->GetComponentInChildren<PlayerTableauView>());
    tableau->CopyGridLayoutValuesFromParent();
    view->AttachTableauPileViews(tableau->GetPiles());
    view->AttachDiscard(attach(root->GetComponentInChildren<PlayerDiscardView>())->GetPile());
    view->AttachDraw(attach(root->GetComponentInChildren<PlayerDrawView>())->GetPile());
    if (kind == Kind::Light) {
      view->AttachLightDeck(attach(deck->GetComponent<PlayerLightCardPileView>())->GetPile());
    } else {
      view->AttachHuntDeck(attach(deck->GetComponent<TheTreasureHuntCardPileView>())->GetPile());
    }
    view->CreateCardViews();
    Step();
    view->CachePileViews();
    Step(3);
    // The deal goes first: the views are then distributed by the piles the cards have reached in
    // the model.
    board->managers->AddComponent<BoardV2::DeckDealer>(board.get())->DealCards();
    view->DistributeCardsToPiles();
    game->SetPhase(RoundPhase::Started);

    // The card turned up on top of the first tableau, as a reveal leaves it.
    Deck().RemoveCard(card.get());
    card->face = Card::Face::Up;
    Tableau0().AddCard(card);
    // The card was moved directly in the model, without a move payload, so its view has to be
    // arranged explicitly.
    Animator().ArrangeAllPiles();
    Step(2);
  }

  BoardV2::BoardState& State() { return *board->boardController->boardState; }
  Pile& Tableau0() { return *State().GetTableauPiles().front(); }
  Pile& Deck() { return *State().GetPile(deckType, 0); }
  // The cast holds because Open creates both board models with the Animated animator type.
  BoardAnimator& Animator() { return static_cast<BoardAnimator&>(*board->boardAnimator); }
  // Dereferences the cast unchecked, so the card must have an event card view, as both kinds made
  // by Open do.
  EventCardView& CardViewOf() { return *dynamic_cast<EventCardView*>(view->GetCardView(card.get())); }

  // Plays the card into its deck as the event's board manager does.
  void PlayCard(MovePayload::Type type) {
    MovePayload* payload = MovePayload::EventCardGrowUpAndMove(card, State().GetPileForCard(card.get()),
                                                               State().GetPile(deckType, 0), type);
    // The source index is read while the card still lies on the tableau. The destination is the
    // end of the deck, index 0 here, since Open took its only card out.
    payload->sourceCardIndex = Tableau0().GetCardIndex(card.get());
    payload->destinationCardIndex = Deck().Count();
    // This is absolute engine time, unlike the logged times, so a test must subtract start before
    // comparing them.
    payload->animationFinished.Add(this, [this](MovePayload&) { moveFinishedAt = Now(); });
    // Taken before the move is processed, so that a message sent during processing gets a time of
    // zero and not a stale offset.
    start = Now();
    ASSERT_TRUE(board->ProcessMovePayload(*payload));
  }

  // Each message of type T is logged with its time since the card was played.
  template <class T>
  void Log(const std::string& name, std::function<void(T&)> also = {}) {
    // Registered under this fixture's address, the key TearDown removes them by. The name and
    // callback are copied into the listener because it outlives this call; locals the callback
    // captures by reference must live until the test body ends.
    EventBus::Instance().AddListener<T>(static_cast<const void*>(this), [this, name, also](T& e) {
      said.push_back({name, Now() - start});
      if (also) also(e);
    });
  }
  // Returns the first time a message came; repeats stay unnoticed here, which is why a test that
  // cares counts them itself.
  std::optional<float> When(const std::string& name) const {
    for (const auto& [what, at] : said) {
      if (what == name) return at;
    }
    return std::nullopt;
  }
  // The half frame of slack absorbs rounding in the summed frame times: if ten frames add up to a
  // hair less than the end, no eleventh is run.
  void RunFor(float seconds) {
    const float end = Now() + seconds;
    while (Now() + kFrame / 2 < end) Step();
  }

  // The board is owned here, while the raw pointers below refer to objects that belong to the
  // scene and stay null until Open.
  std::unique_ptr<BoardV2::SolitaireBoardModel> board;
  platform::SceneObject* root = nullptr;
  platform::SceneObject* catcher = nullptr;
  platform::SceneObject* overlay = nullptr;
  EventsSolitaireBoardView* view = nullptr;
  BoardV2::BlockerAnimator* blocker = nullptr;
  SlotsGame* game = nullptr;
  CardPtr card;
  Pile::Type deckType = Pile::Type::LightDeck;
  float start = 0.0f;
  std::optional<float> moveFinishedAt;
  std::vector<std::pair<std::string, float>> said;
};

// Two and a half frames at 60 per second, about 0.042 s, so an expected 0.7 s accepts roughly
// 0.658 to 0.742.
constexpr float kTolerance = 2.5f / 60.0f;

void InitLight(Card& card, LightCard::LightType type) { card.AsLightCard()->InitCard(type, 3); }

struct LightCase {
  LightCard::LightType type;
  bool toBattery;
};

// GoogleTest finds this overload by the argument's type and prints the case with it instead of as
// raw bytes.
void PrintTo(const LightCase& c, std::ostream* os) { *os << LightCard::LightTypeName(c.type); }

class LightCardFlightTest : public EventCardTest, public testing::WithParamInterface<LightCase> {};

// Covers the undisturbed show: measured from the start message, the object starts at 0.7 s,
// arrives by 2.1 s and the show finishes at 3.5 s. Other light card tests below expect times made
// up of the same phases.
TEST_P(LightCardFlightTest, TheCardRisesItsObjectFliesToItsSlotAndTheFaceFadesWithTheBoardBlockedMeanwhile) {
  const LightCase c = GetParam();
  Open(Kind::Light, [&](Card& lightCard) { InitLight(lightCard, c.type); });
  // A Handle turns false once its object is destroyed, which the last checks rely on and a raw
  // pointer could not report.
  platform::Handle<platform::SceneObject> face = CardViewOf().GetCardFaceGO();
  ASSERT_TRUE(face);
  const platform::Vector3 slot = (c.toBattery ? game->battery : game->banner)->GetTransform().Position();
  std::optional<platform::Vector3> objectAtEnd;
  std::optional<float> alphaAtEnd;
  bool faceGoneAtFinish = false;
  bool blockerOffAtFinish = false;
  Log<BasementChannel::LightCardAnimationStart>("start");
  Log<BasementChannel::LightCardObjectAnimationStart>("object start", [&](auto& e) { EXPECT_EQ(e.card, card.get()); });
  Log<BasementChannel::LightCardObjectAnimationEnd>("object end", [&](auto& e) {
    EXPECT_EQ(e.card, card.get());
    // The copy that flew is the last child of its kind on the face.
    platform::SceneObject* copy = nullptr;
    // There is no break, so a later match replaces an earlier one and the face's own object of the
    // same name is passed over.
    for (std::size_t i = 0; face && i < face->ChildCount(); ++i) {
      if (face->Child(i)->Name() == LightCard::LightTypeName(c.type)) copy = face->Child(i);
    }
    if (copy) objectAtEnd = copy->GetTransform().Position();
    if (auto* group = copy ? copy->GetComponent<platform::CanvasGroup>() : nullptr) alphaAtEnd = group->Alpha();
  });
  Log<BasementChannel::LightCardAnimationFinished>("finish", [&](auto&) {
    // Either state counts as gone, because the face may be switched off now and destroyed only
    // with the next frame, which the check after Step requires.
    faceGoneAtFinish = !face || !face->ActiveSelf();
    blockerOffAtFinish = !catcher->ActiveSelf() && !overlay->ActiveSelf();
  });
  PlayCard(MovePayload::Type::LightCardGrow);
  Step(2);
  EXPECT_TRUE(catcher->ActiveSelf()) << "touches are swallowed from the start";
  EXPECT_FALSE(overlay->ActiveSelf());
  // Together with the two frames above this lands shortly after the 0.7 s rise, when the face
  // stands at its full height.
  RunFor(0.75f);
  EXPECT_TRUE(overlay->ActiveSelf()) << "the overlay fades in once the face has risen";
  EXPECT_NEAR(face->GetTransform().LocalPosition().y, 118.0f, 0.5f);
  EXPECT_NEAR(face->GetTransform().LocalScale().x, 0.96f, 0.001f);
  RunFor(3.2f);

  // The queue hands the card over one frame after the move; the move itself ends 0.2 s later.
  ASSERT_TRUE(When("start") && When("object start") && When("object end") && When("finish"));
  // Later times are compared against this one and not against PlayCard, which keeps the queue's
  // one-frame delay out of the tolerance.
  const float begin = *When("start");
  EXPECT_NEAR(begin, kFrame, kTolerance);
  ASSERT_TRUE(moveFinishedAt);
  EXPECT_NEAR(*moveFinishedAt - start - begin, 0.2f, kTolerance);
  EXPECT_NEAR(*When("object start") - begin, 0.7f, kTolerance);
  EXPECT_NEAR(*When("object end") - begin, 0.7f + 1.4f, kTolerance);
  EXPECT_NEAR(*When("finish") - begin, 3.5f, kTolerance);
  ASSERT_TRUE(objectAtEnd);
  EXPECT_NEAR(objectAtEnd->x, slot.x, 1.0f);
  EXPECT_NEAR(objectAtEnd->y, slot.y, 1.0f);
  // The end is told while the object is still fading: 0.4 s into its 1 s fade.
  ASSERT_TRUE(alphaAtEnd);
  // The wide band leaves the easing curve open and rules out just a fade that has not begun or is
  // already over.
  EXPECT_GT(*alphaAtEnd, 0.05f);
  EXPECT_LT(*alphaAtEnd, 0.95f);
  EXPECT_TRUE(faceGoneAtFinish);
  EXPECT_TRUE(blockerOffAtFinish);
  Step();
  EXPECT_FALSE(face) << "the face is destroyed";
  EXPECT_TRUE(Animator().lightAnimator->runningCardAnimations.empty());
  EXPECT_EQ(State().GetPileForCard(card.get()).get(), &Deck());
}

INSTANTIATE_TEST_SUITE_P(EveryLightType, LightCardFlightTest,
                         testing::Values(LightCase{LightCard::LightType::Battery, true},
                                         LightCase{LightCard::LightType::Lamp, false},
                                         LightCase{LightCard::LightType::Charger, false},
                                         LightCase{LightCard::LightType::Generator, false}),
                         PrintedCaseName());

struct HuntCase {
  TreasureHuntCard::HuntCardType type;
  const char* position;  // none: the build lacks the module
  // The local y expected for the risen face, in the same units as the setting string.
  float height;
};

void PrintTo(const HuntCase& c, std::ostream* os) {
  *os << (c.type == TreasureHuntCard::HuntCardType::Chest ? "Chest" : "Key") << " at " << (c.position ? c.position : "default");
}

class TreasureHuntFlightTest : public EventCardTest, public testing::WithParamInterface<HuntCase> {
 protected:
  BoardTest::TestModuleManager modules;
  DashboardEventsManagerQFModule events;
};

TEST_P(TreasureHuntFlightTest, TheFaceRisesAsHighAsTheEventsSettingSaysAndTheStepsAreAnnouncedInOrder) {
  const HuntCase c = GetParam();
  // Without a position the module is never registered, and the face is expected at 118, the height
  // the light cards rise to.
  if (c.position) {
    events.the_treasure_hunt_card_position.OverwriteValue(c.position);
    modules.Add(&events);
  }
  Open(Kind::TreasureHunt, [&](Card& hunt) {
    hunt.AsTreasureHuntCard()->huntCardType = c.type;
    hunt.AsTreasureHuntCard()->value = 12;
    hunt.AsTreasureHuntCard()->initialized = true;
  });
  platform::Handle<platform::SceneObject> face = CardViewOf().GetCardFaceGO();
  ASSERT_TRUE(face);
  const TreasureHuntCard* finished = nullptr;
  std::optional<platform::Vector3> objectAtEnd;
  Log<DashboardEventsChannel::TreasureHuntCardAnimationStart>("start");
  Log<DashboardEventsChannel::TreasureHuntCardObjectAnimationStart>("object start");
  Log<DashboardEventsChannel::TreasureHuntCardObjectAnimationFinished>("object end", [&](auto&) {
    if (face && face->ChildCount() > 0) objectAtEnd = face->Child(face->ChildCount() - 1)->GetTransform().Position();
  });
  Log<DashboardEventsChannel::TreasureHuntCardAnimationFinished>("finish", [&](auto& e) { finished = e.card; });
  PlayCard(MovePayload::Type::TreasureHuntCardGrow);
  RunFor(0.8f);
  EXPECT_NEAR(face->GetTransform().LocalPosition().y, c.height, 0.5f);
  RunFor(3.0f);
  const std::vector<std::string> order{"start", "object start", "object end", "finish"};
  // The size check keeps the indexing below in range and also rejects a step announced twice.
  ASSERT_EQ(said.size(), order.size());
  for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(said[i].first, order[i]);
  EXPECT_EQ(finished, card.get());
  ASSERT_TRUE(objectAtEnd);
  EXPECT_NEAR(objectAtEnd->x, game->banner->GetTransform().Position().x, 1.0f);
  Step();
  EXPECT_FALSE(face);
}

INSTANTIATE_TEST_SUITE_P(ChestAndKey, TreasureHuntFlightTest,
                         testing::Values(HuntCase{TreasureHuntCard::HuntCardType::Chest, "200", 200.0f},
                                         HuntCase{TreasureHuntCard::HuntCardType::Key, nullptr, 118.0f}),
                         PrintedCaseName());

void PrintTo(PendingTutorial::Screen screen, std::ostream* os) {
  *os << (screen == PendingTutorial::Screen::Tutorial ? "tutorial" : "reward");
}

class ScreenDueTest : public EventCardTest, public testing::WithParamInterface<PendingTutorial::Screen> {};

TEST_P(ScreenDueTest, AScreenDueStopsTheLightCardAfterItsRiseUntilTheScreenCallsBack) {
  PendingTutorial tutorial(GetParam());
  BasementTutorialManager::SetInstance(&tutorial);
  Open(Kind::Light, [](Card& lightCard) { InitLight(lightCard, LightCard::LightType::Lamp); });
  Log<BasementChannel::LightCardObjectAnimationStart>("object start");
  Log<BasementChannel::LightCardObjectAnimationEnd>("object end");
  Log<BasementChannel::LightCardAnimationFinished>("finish");
  PlayCard(MovePayload::Type::LightCardGrow);
  // Five seconds exceed the whole undisturbed 3.5 s show, so a missing end message means a real
  // stop and not a slow run.
  RunFor(5.0f);
  EXPECT_TRUE(When("object start"));
  EXPECT_FALSE(When("object end"));
  EXPECT_TRUE(catcher->ActiveSelf());
  EXPECT_TRUE(overlay->ActiveSelf()) << "the overlay stays while the screen is up";
  // A click on the draw pile meanwhile reaches the blocker, not the board.
  Pile& draw = *State().GetPile(Pile::Type::DeckDraw, 0);
  const int drawn = draw.Count();
  const BoardViewRect top = view->GetCardView(draw.cards.back().get())->GetRect();
  const platform::Vector2 at{top.x + top.width / 2.0f, top.y + top.height / 2.0f};
  events.PointerDown(0, at);
  Step();
  events.PointerUp(0, at);
  Step(3);
  EXPECT_EQ(draw.Count(), drawn);
  ASSERT_TRUE(tutorial.close);
  EXPECT_EQ(tutorial.shown, GetParam());

  const float closed = Now() - start;
  tutorial.close();
  RunFor(3.0f);
  ASSERT_TRUE(When("object end") && When("finish"));
  // The same click at the same point now draws one card, which also proves that the earlier one
  // was well aimed and was held back by the blocker.
  events.PointerDown(0, at);
  Step();
  events.PointerUp(0, at);
  Step(3);
  EXPECT_EQ(draw.Count(), drawn - 1) << "the board takes clicks again";
  EXPECT_NEAR(*When("object end") - closed, 1.4f, kTolerance);
  // The sum is 2.8 s, equal to the 3.5 - 0.7 s left after the object start in the undisturbed
  // show, so the pause adds nothing beyond the wait itself.
  EXPECT_NEAR(*When("finish") - closed, 2.0f + 0.1f + 0.6f + 0.1f, kTolerance);
  EXPECT_FALSE(catcher->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(TutorialAndReward, ScreenDueTest,
                         testing::Values(PendingTutorial::Screen::Tutorial, PendingTutorial::Screen::Reward),
                         [](const testing::TestParamInfo<PendingTutorial::Screen>& info) {
                           // This becomes part of the test's name, so it must stay unique and free
                           // of spaces.
                           return info.param == PendingTutorial::Screen::Tutorial ? "Tutorial" : "Reward";
                         });

// A card's view is found from the card itself, from a copy of it (as a board state kept with a
// move holds), and, once the views were made anew, it is the new one.
TEST_F(EventCardTest, ACardViewIsFoundByTheCardByACopyAndAfterTheViewsAreMadeAgain) {
  Open(Kind::Light, [](Card&) {});
  const CardPtr dealt = Tableau0().cards.front();
  ASSERT_TRUE(dealt->IsPlayingCard());
  CardView* shown = view->GetCardView(dealt.get());
  ASSERT_NE(shown, nullptr);
  // The clone has another address and lives only for this statement, so the lookup must go by what
  // the card is and not by its pointer.
  EXPECT_EQ(view->GetCardView(dealt->Clone().get()), shown);
  view->CreateCardViews();
  CardView* made = view->GetCardView(dealt.get());
  ASSERT_NE(made, nullptr);
  EXPECT_NE(made, shown);
  EXPECT_EQ(made->myCard, dealt);
  EXPECT_EQ(view->GetCardView(dealt->Clone().get()), made);
}

// A face whose object cannot be shown skips the flight; the overlay still comes and goes and the face
// still fades.
TEST_F(EventCardTest, AFaceWithoutItsObjectStillRisesAndFadesWithTheOverlayShownMeanwhile) {
  // Without InitCard the face has no object to show, which triggers the path without a flight.
  Open(Kind::Light, [](Card&) {});
  platform::Handle<platform::SceneObject> face = CardViewOf().GetCardFaceGO();
  bool overlayAtObjectStart = false;
  Log<BasementChannel::LightCardAnimationStart>("start");
  Log<BasementChannel::LightCardObjectAnimationStart>("object start", [&](auto&) { overlayAtObjectStart = true; });
  Log<BasementChannel::LightCardObjectAnimationEnd>("object end");
  Log<BasementChannel::LightCardAnimationFinished>("finish");
  PlayCard(MovePayload::Type::LightCardGrow);
  RunFor(1.0f);
  EXPECT_TRUE(overlayAtObjectStart);
  EXPECT_TRUE(overlay->ActiveSelf());
  RunFor(1.5f);
  ASSERT_TRUE(When("start") && When("finish"));
  EXPECT_FALSE(When("object end"));
  // The sum is 1.5 s: the undisturbed 3.5 s less the 2.0 s term that ScreenDueTest counts after
  // its screen closes.
  EXPECT_NEAR(*When("finish") - *When("start"), 0.1f + 0.6f + 0.1f + 0.6f + 0.1f, kTolerance);
  EXPECT_TRUE(logs.Contains("Card object not initalized in card view!"));
  EXPECT_FALSE(catcher->ActiveSelf());
  EXPECT_FALSE(overlay->ActiveSelf());
  Step();
  EXPECT_FALSE(face);
}

struct UnknownTypeCase {
  bool light;
  const char* log;
};

void PrintTo(const UnknownTypeCase& c, std::ostream* os) { *os << (c.light ? "light" : "treasure hunt"); }

class UnknownTypeTest : public EventCardTest, public testing::WithParamInterface<UnknownTypeCase> {};

// A card whose type has no slot is logged and its object flies to the zero point.
TEST_P(UnknownTypeTest, AnObjectOfATypeWithoutASlotIsLoggedAndFliesToTheZeroPoint) {
  const UnknownTypeCase c = GetParam();
  Open(c.light ? Kind::Light : Kind::TreasureHunt, [&](Card& eventCard) {
    if (c.light) {
      InitLight(eventCard, LightCard::LightType::Lamp);
    } else {
      eventCard.AsTreasureHuntCard()->initialized = true;
    }
  });
  platform::Handle<platform::SceneObject> face = CardViewOf().GetCardFaceGO();
  std::optional<platform::Vector3> objectAtEnd;
  auto atEnd = [&](auto&) {
    if (face && face->ChildCount() > 0) objectAtEnd = face->Child(face->ChildCount() - 1)->GetTransform().Position();
  };
  if (c.light) {
    Log<BasementChannel::LightCardObjectAnimationEnd>("object end", atEnd);
  } else {
    Log<DashboardEventsChannel::TreasureHuntCardObjectAnimationFinished>("object end", atEnd);
  }
  PlayCard(c.light ? MovePayload::Type::LightCardGrow : MovePayload::Type::TreasureHuntCardGrow);
  // The face shows its object; only the card's type, read when the show starts, has no place. (No
  // card of the game gets such a type; the card's own text cannot name one.)
  if (c.light) {
    // This comes in time because PlayCard only queues the show, which starts a frame later. The
    // face was built earlier from a valid type. An enum class has a fixed underlying type, so
    // holding 9 is well defined although no enumerator has it.
    card->AsLightCard()->lightType = static_cast<LightCard::LightType>(9);
  } else {
    card->AsTreasureHuntCard()->huntCardType = static_cast<TreasureHuntCard::HuntCardType>(9);
  }
  RunFor(3.0f);
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, c.log));
  ASSERT_TRUE(objectAtEnd);
  EXPECT_NEAR(objectAtEnd->x, 0.0f, 1.0f);
  EXPECT_NEAR(objectAtEnd->y, 0.0f, 1.0f);
  RunFor(1.0f);
  EXPECT_FALSE(face);
  if (c.light) {
    card->AsLightCard()->lightType = LightCard::LightType::Lamp;
  } else {
    card->AsTreasureHuntCard()->huntCardType = TreasureHuntCard::HuntCardType::Chest;
  }
}

INSTANTIATE_TEST_SUITE_P(LightAndTreasureHunt, UnknownTypeTest,
                         testing::Values(UnknownTypeCase{true, "LightCard.LightType unknown: 9"},
                                         UnknownTypeCase{false, "TreasureHuntCard.HuntCardType unknown: 9"}),
                         PrintedCaseName());

TEST_F(EventCardTest, ARoundReleasedMidShowDestroysTheFaceFreesTheBoardAndSaysSoOnce) {
  Open(Kind::Light, [](Card& lightCard) { InitLight(lightCard, LightCard::LightType::Battery); });
  platform::Handle<platform::SceneObject> face = CardViewOf().GetCardFaceGO();
  int finishes = 0;
  Log<BasementChannel::LightCardAnimationFinished>("finish", [&](auto&) { ++finishes; });
  PlayCard(MovePayload::Type::LightCardGrow);
  // At 1.2 s the object is in flight, between its start at 0.7 s and its end at 2.1 s.
  RunFor(1.2f);
  ASSERT_TRUE(catcher->ActiveSelf());
  board->Release();
  // No frame runs between Release and this check, so the finish message has to be published inside
  // Release itself.
  EXPECT_EQ(finishes, 1);
  EXPECT_FALSE(catcher->ActiveSelf());
  EXPECT_FALSE(overlay->ActiveSelf());
  // Runs past the regular finish at 3.5 s, where a show that was not cancelled would announce
  // itself a second time.
  RunFor(3.0f);
  EXPECT_EQ(finishes, 1);
  EXPECT_FALSE(face);
}

TEST_F(EventCardTest, TheEventDecksHaveTheirViewsAndThePlayedCardLiesInItsDeck) {
  Open(Kind::TreasureHunt, [](Card& hunt) { hunt.AsTreasureHuntCard()->initialized = true; });
  auto* holder = root->GetComponentInChildren<TheTreasureHuntCardPileView>(true);
  ASSERT_NE(holder, nullptr);
  EXPECT_FALSE(holder->GetSceneObject()->ActiveSelf()) << "the hunt deck stays out of sight";
  ASSERT_NE(holder->GetPile(), nullptr);
  EXPECT_EQ(holder->GetPile()->GetSceneObject()->Parent()->Name(), TheTreasureHuntCardPileView::kSlotName);
  EXPECT_EQ(view->GetPileView(&Deck()), holder->GetPile());
  EXPECT_NE(CardViewOf().AsTreasureHuntCardView(), nullptr);
  EXPECT_EQ(CardViewOf().AsLightCardView(), nullptr);

  PlayCard(MovePayload::Type::TreasureHuntCardGrow);
  RunFor(0.5f);
  // Half a second in, the card's view already lies in the deck while its face is still on its way.
  EXPECT_EQ(CardViewOf().GetSceneObject()->Parent(), holder->GetPile()->GetContainer());
  // The face left the card for the animation layer.
  ASSERT_NE(CardViewOf().GetCardFaceGO(), nullptr);
  // Searching backwards from position 0 can match only at the start, so this tests the prefix and
  // ignores what follows it.
  EXPECT_EQ(CardViewOf().GetCardFaceGO()->Parent()->Name().rfind("hunt_card_move_and_grow_", 0), 0u);
}

TEST_F(EventCardTest, TheLightDeckHasItsViewOutOfSight) {
  Open(Kind::Light, [](Card& lightCard) { InitLight(lightCard, LightCard::LightType::Battery); });
  auto* holder = root->GetComponentInChildren<PlayerLightCardPileView>(true);
  ASSERT_NE(holder, nullptr);
  EXPECT_FALSE(holder->GetSceneObject()->ActiveSelf()) << "the light deck stays out of sight";
  ASSERT_NE(holder->GetPile(), nullptr);
  EXPECT_EQ(view->GetPileView(&Deck()), holder->GetPile());
}

// The face over the board while its object flies, for a person to look at.
TEST_F(EventCardTest, ScreenshotShowsACardFaceMidFlight) {
  Open(Kind::Light, [](Card& lightCard) { InitLight(lightCard, LightCard::LightType::Battery); });
  Step(platform::Image::kCardSettleFrames + 2);
  PlayCard(MovePayload::Type::LightCardGrow);
  RunFor(1.5f);
  const std::filesystem::path file = DataDir() / "event_card.png";
  std::string error;
  ASSERT_TRUE(platform::SaveCanvasesAsPng(file, &error)) << error;
  // The copy is made on request; the target directory must exist, as copy_file creates none and
  // throws on failure. Overwriting lets repeated runs succeed.
  if (const char* keep = std::getenv("QF_KEEP_SCREENSHOTS")) {
    std::filesystem::copy_file(file, std::filesystem::path(keep) / "event_card.png",
                               std::filesystem::copy_options::overwrite_existing);
  }
  std::optional<platform::PixelBuffer> picture = platform::LoadPng(file);
  ASSERT_TRUE(picture);
  // The face's light frame shows over the dimmed board, left of its object, 118 units above the middle.
  const platform::Color middle = picture->At(kScreenWidth / 2 - 200, kScreenHeight / 2 - 118);
  // The overlay is 0.6 black, so at full strength even a white pixel below it drops to 0.4. A
  // value above 0.5 can therefore come only from something drawn over the overlay.
  EXPECT_GT(middle.r, 0.5f);
  EXPECT_GT(middle.b, 0.5f);
}

}  // namespace
}  // namespace Quenfold::BoardViewTest
