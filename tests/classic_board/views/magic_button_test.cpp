/*
 * Exercises the plain magic button and its small icon animation against a dealt board. Clicks go
 * straight to the button's pointer handler, and the fixture counts the resulting uses, card moves
 * and callbacks. State messages and card requests arrive on the board's bus, while balance
 * changes, shop modals and the end of the round arrive on the global bus. Frames are stepped by
 * hand at 60 a second, so the throttle, the 15-second glow and the flight of the star are checked
 * just before and just after they fall due.
 */
#include "classic_board/views/magic_button.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/model/board_channel_classic.h"
#include "classic_board/card.h"
#include "classic_board/model/card_rules_klondike.h"
#include "classic_board/model/solitaire_board_model_klondike.h"
#include "classic_board/views/card_view_model.h"
#include "classic_board/views/solitaire_board_view_model.h"
#include "core/bus/event_bus.h"
#include "economy/shop_channel.h"
#include "platform/animation/tween_animation.h"
#include "platform/scene/object_pool.h"
#include "platform/input/pointer_event_data.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "round/game_channel.h"
#include "round/players/player.h"
#include "round/solitaire_channel.h"
#include "support/core_fixture.h"

namespace Quenfold {
namespace {

using MagicPowerUp::MagicButton;
using MagicPowerUp::MagicState;
using QuantityUpdate = CurrenciesChannel::CurrencyQuantityHasBeenUpdated<Currency::Magic>;

// A magic button connected to a dealt user board that has no pile views.
class MagicButtonTest : public CoreTest {
 protected:
  MagicButtonTest() {
    SolitaireBoardViewPrefabs::RegisterTemplates();
    player.isLocalPlayer = true;
    // The star is moved under this object while it flies and goes back under the button
    // afterwards.
    layer = platform::CreateUiObject("AnimationLayer");
    model = std::make_unique<RAVazuruzud::SolitaireBoardModelKlondike>(
        3, &player, nullptr, std::make_shared<RAVazuruzud::CardRulesKlondike>(false), 8);
    platform::SceneObject* board = platform::CreateUiObject("Board");
    view = board->AddComponent<SolitaireBoardViewModel>();
    view->Init();
    view->AttachModel(model.get());
    model->StartDeal();
    root = platform::CreateUiObject("UseMagic");
    root->AddComponent<platform::Button>();
    button = root->AddComponent<MagicButton>();
    platform::SceneObject* quantity = platform::CreateUiObject("Quantity", root);
    button->magicQuantityText = quantity->AddComponent<platform::Text>();
    star = platform::CreateUiObject("MovingStar", root);
    // Hidden at the start, so an active star means that a flight is running.
    star->SetActive(false);
    button->movingStar = star;
    glow = platform::CreateUiObject("Icon", root)->AddComponent<platform::TweenAnimation>();
    glow->id = "MAGIC_SPIN_GLOW";
    glow->kind = platform::TweenAnimation::Kind::Scale;
    glow->endFloat = 1.2f;
    // The tween must not start by itself, or the glow tests could not tell who started it. With
    // automatic killing off it survives its own end and can be rewound.
    glow->autoPlay = false;
    glow->autoKill = false;
    Step();  // the button starts
    SolitaireChannel::ConnectPowerUpToBoardBus<GameBoardInsertable::UseMagic> connect;
    connect.prefabInstance = root;
    // Connecting comes after the button has started. It is what gives the button its board view,
    // which the first test checks.
    model->myBus->Publish(connect);
    model->myBus->AddListener<BoardChannel::MagicActionEvent>(this, [this](auto&) { ++uses; });
    model->myBus->AddListener<BoardChannel::MoveCardWithMagic>(this, [this](auto&) { ++moves; });
    button->onMagicQuantityUpdated.AddListener([this] { ++bought; });
    button->onMagicQuantityAnimationFinished.AddListener([this] { ++animationsFinished; });
  }
  // Before the engine, and the views with it, go.
  void TearDown() override {
    model->myBus->RemoveAllListeners(this);
    view->ReleaseObjectsToPools();
    CoreTest::TearDown();
  }
  // Sends the click without stepping any frames, so each test decides how far apart its clicks
  // are.
  void Click() {
    platform::PointerEventData e;
    button->OnPointerClick(e);
  }
  std::string Text() const { return button->magicQuantityText.Get()->GetText(); }
  // The tween handle can still be empty before the first play, so it is tested before it is asked.
  bool Glowing() const { return glow->GetTween() && glow->GetTween().IsPlaying(); }

  Player player{"You"};
  std::unique_ptr<RAVazuruzud::SolitaireBoardModelKlondike> model;
  SolitaireBoardViewModel* view = nullptr;
  platform::SceneObject* layer = nullptr;
  platform::SceneObject* root = nullptr;
  platform::SceneObject* star = nullptr;
  platform::TweenAnimation* glow = nullptr;
  MagicButton* button = nullptr;
  int uses = 0, moves = 0, bought = 0, animationsFinished = 0;
};

TEST_F(MagicButtonTest, AClickUsesMagicOnceASecondAndOnlyWhilePressable) {
  EXPECT_EQ(button->boardViewModel, view);
  EXPECT_TRUE(button->canPressButton());
  Click();
  Click();
  EXPECT_EQ(uses, 1);
  EXPECT_FALSE(button->canPressButton());  // back with the next Enabled state
  // 70 frames are about 1.2 seconds, past the throttle. The next click is thus refused just
  // because the button has not been enabled again.
  Step(70);
  Click();
  EXPECT_EQ(uses, 1);
  model->myBus->Publish(BoardChannel::MagicStateEvent(MagicState::Enabled));
  Step(70);
  Click();
  EXPECT_EQ(uses, 2);

  struct Blocked {
    const char* name;
    int powerupBlockers;
    bool autoWin;
  };
  // The count stays at 2 in both cases. Unlike an accepted click, a refused one leaves the button
  // pressable.
  for (const Blocked& b : {Blocked{"power-ups blocked", 1, false}, Blocked{"auto-win running", 0, true}}) {
    SCOPED_TRACE(b.name);
    // Waits out the throttle first, so that it cannot be the reason for the refusal.
    Step(70);
    model->myBus->Publish(BoardChannel::MagicStateEvent(MagicState::Enabled));
    model->powerupBlockers = b.powerupBlockers;
    model->autoWinRunning = b.autoWin;
    Click();
    EXPECT_EQ(uses, 2);
    EXPECT_TRUE(button->canPressButton());
  }
}

TEST_F(MagicButtonTest, TheBalanceAndTheShopsDriveTheButton) {
  struct Case {
    const char* name;
    CurrencyUpdateSource source;
    // How often the bought callback must fire: once for a shop purchase, not at all for a reward,
    // although the text changes in both cases.
    int raised;
  };
  for (const Case& c : {Case{"bought in the shop", CurrencyUpdateSource::Shop, 1},
                        Case{"a reward", CurrencyUpdateSource::Reward, 0}}) {
    SCOPED_TRACE(c.name);
    bought = 0;
    // Switched off beforehand, so the check below proves that a positive balance makes the button
    // pressable again.
    button->canPressButton(false);
    QuantityUpdate update(0, 3, c.source);
    EventBus::Instance().Publish(update);
    EXPECT_EQ(Text(), "3");
    EXPECT_TRUE(button->canPressButton());
    EXPECT_EQ(bought, c.raised);
  }
  button->SetMagicQuantityText(3);
  // This message carries any currency by name, so the button has to filter it: 40 diamonds leave
  // the text at 3, while 7 magic change it.
  EventBus::Instance().Publish(
      CurrenciesChannel::SetAvailableCurrencyByName(CurrencyName::Diamonds, 40, 0, CurrencyUpdateSource::Debug));
  EXPECT_EQ(Text(), "3");
  EventBus::Instance().Publish(
      CurrenciesChannel::SetAvailableCurrencyByName(CurrencyName::Magic, 7, 0, CurrencyUpdateSource::Debug));
  EXPECT_EQ(Text(), "7");

  // Opening the shop blocks the button and closing it frees it again. Both also report the
  // quantity animation as finished, hence the count of 1 and then 2.
  EventBus::Instance().Publish(ShopChannel::ShopModalOpened(nullptr));
  EXPECT_FALSE(button->canPressButton());
  EXPECT_EQ(animationsFinished, 1);
  EventBus::Instance().Publish(ShopChannel::ShopModalFinished(nullptr));
  EXPECT_TRUE(button->canPressButton());
  EXPECT_EQ(animationsFinished, 2);
}

TEST_F(MagicButtonTest, SpinAndGlowEvery15SecondsUntilTheFirstStateMessage) {
  // 890 frames are about 14.8 seconds, just short of the glow. The 12 that follow reach 902, just
  // over 15 seconds.
  Step(60 * 15 - 10);
  EXPECT_FALSE(Glowing());
  Step(12);
  EXPECT_TRUE(Glowing());
  // Stops the running tween, so a later glow could come only from a new start.
  glow->GetTween().Rewind();
  // Enabled still switches it off for good.
  model->myBus->Publish(BoardChannel::MagicStateEvent(MagicState::Enabled));
  EXPECT_TRUE(button->disabledMagicBtn);
  // 16 seconds are longer than one full interval, so a loop that was still alive would have fired
  // again.
  Step(60 * 16);
  EXPECT_FALSE(Glowing());
}

TEST_F(MagicButtonTest, TheStarFliesToTheCardThenAsksForTheMove) {
  // The board has no pile views, so the test makes a view for this card itself, places it and
  // enters it in the board view's map, where the flight can find its target.
  RAVazuruzud::Card* card = model->pilesTableau[6]->cards.front();
  platform::SceneObject* cardObject = platform::ObjectPool::Instance().Spawn(SolitaireBoardViewPrefabs::kCardTemplate);
  CardViewModel* cardView = cardObject->GetComponent<CardViewModel>();
  cardView->AttachModel(card);
  cardObject->GetTransform().SetPosition({300.0f, -200.0f, 0.0f});
  view->cardModelToViewModel[card] = cardView;

  struct Case {
    const char* name;
    bool stopMidFlight;
  };
  // The stopped flight has to come last, because the end of the round also makes the button let go
  // of its board view.
  for (const Case& c : {Case{"a whole flight", false}, Case{"the round stops mid-flight", true}}) {
    SCOPED_TRACE(c.name);
    moves = 0;
    model->myBus->Publish(
        BoardChannel::WhichCardWillMoveWithMagic(card, model->pilesTableau[6], static_cast<Quenfold::CardSuit>(card->Suit()), BoardChannel::MoveCardSource::MAGIC));
    EXPECT_TRUE(star->ActiveSelf());
    EXPECT_EQ(star->Parent(), layer);
    // After 12 frames, 0.2 seconds, the star is still on its way. After 14 more, about 0.43
    // seconds in all, it has landed and asked for the move.
    Step(12);
    EXPECT_EQ(moves, 0);
    if (c.stopMidFlight) {
      // The end of the round cancels the flight: the star is hidden and back under the button at
      // once, without a move request.
      EventBus::Instance().Publish(GameChannel::BeforeStopGame());
    } else {
      Step(14);
      EXPECT_EQ(moves, 1);
    }
    EXPECT_FALSE(star->ActiveSelf());
    EXPECT_EQ(star->Parent(), root);
  }
  EXPECT_EQ(moves, 0);  // the stopped flight asked for nothing
  EXPECT_EQ(button->boardViewModel, nullptr);
  // Takes the hand-made entry out before the view goes back to the pool, so the map does not keep
  // a pointer to a released view.
  view->cardModelToViewModel.erase(card);
  cardView->ReleaseObject();
}

TEST_F(MagicButtonTest, TheIconSpinsAndGlowsOnceAfter15Seconds) {
  platform::SceneObject* icon = platform::CreateUiObject("MagicIcon");
  // This component sits on an icon of its own, away from the fixture's button, and needs neither a
  // board nor a bus message to run.
  auto* once = icon->AddComponent<MagicPowerUp::MagicButtonIconSpinAndGlow>();
  auto* spin = icon->AddComponent<platform::TweenAnimation>();
  spin->id = "MAGIC_SPIN_GLOW";
  spin->kind = platform::TweenAnimation::Kind::Scale;
  spin->endFloat = 1.2f;
  spin->duration = 0.5f;
  spin->autoPlay = false;
  spin->autoKill = false;
  // 895 frames stay just under 15 seconds, and the next 8 pass it.
  Step(60 * 15 - 5);
  EXPECT_FALSE(spin->GetTween() && spin->GetTween().IsPlaying());
  Step(8);
  EXPECT_TRUE(spin->GetTween().IsPlaying());
  Step(60);
  spin->GetTween().Rewind();
  // 31 seconds cover two more spans of 15, so a repeating timer would have shown itself. This one
  // plays a single time, and its loop is no longer active.
  Step(60 * 31);
  EXPECT_FALSE(spin->GetTween().IsPlaying());
  EXPECT_FALSE(once->loop.IsActive());
}

}  // namespace
}  // namespace Quenfold
