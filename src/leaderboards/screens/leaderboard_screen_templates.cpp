/*
 * Builds the leaderboard modals as trees of scene objects in code and registers the builders under
 * a feature slug and resource name. A builder makes the frame, adds the modal's component to the
 * content and hands it pointers to parts it has fields for; LeaderboardLoseModal instead finds its
 * parts by path, so object names are part of its contract. Slots are made empty and filled later
 * by their labels, which must match those the modals publish. Buttons and animations reach the
 * modal through handles. Registration runs during static initialisation.
 */
#include "leaderboards/screens/leaderboard_screen_templates.h"

#include <string>
#include <vector>

#include "leaderboards/nodes/leaderboard_nodes.h"
#include "leaderboards/screens/leaderboard_lose_modal.h"
#include "leaderboards/screens/leaderboard_lose_modal_with_quests.h"
#include "leaderboards/nodes/leaderboard_tournament_reward_node.h"
#include "leaderboards/screens/leaderboard_tournament_modal.h"
#include "leaderboards/screens/leaderboard_tournament_reward_modal.h"
#include "leaderboards/screens/leaderboard_win_modal.h"
#include "leaderboards/screens/orlun_leaderboard_modal.h"
#include "leaderboards/views/leaderboard_timer_view.h"
#include "leaderboards/views/leaderboard_view_templates.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/core/insertable.h"
#include "navigation/core/modal_insertable.h"
#include "navigation/core/node_transition_common_element.h"
#include "navigation/screens/screen_art.h"
#include "economy/views/balance_holder.h"
#include "platform/animation/tween_animation.h"
#include "platform/tween/ease.h"
#include "core/time/throttle_callback.h"
#include "tournaments/buttons/tournament_cooldown_start_button.h"
#include "tournaments/top_bar/game_top_holder_manager.h"
#include "tournaments/tree/tree_view_model.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "services/localization/localized_string.h"
#include "tournaments/buttons/tournament_cooldown_start_button.h"
#include "ui/widgets/shape_sprites.h"

namespace Quenfold {

namespace {

using platform::SceneObject;

// The close corner comes only when the modal allows it.
void LateCloseButton(SceneObject* content) {
  // LeaderboardLoseModal and LeaderboardLoseModalWithQuests bring the corner in with
  // ShowCloseButton once their slides are ready. Content without a ModalInsertable is left as it
  // is.
  if (auto* insertable = content->GetComponent<Modals::ModalInsertable>()) insertable->modalOptions.closeButtonAtShow = false;
}

constexpr float kOrlunHeight = 1480.0f;

SceneObject* OrlunModal(SceneObject* parent) {
  SceneObject* panel = nullptr;
  platform::Text* title = nullptr;
  SceneObject* content = ScreenArt::FramedModal("OrlunLeaderboardModal", parent, kOrlunHeight, "Leaderboard", &panel, &title);
  LateCloseButton(content);
  auto* modal = content->AddComponent<OrlunLeaderboardModal>();
  modal->leaderboardTitle = title;
  ScreenArt::NamedSlot(OrlunLeaderboardModal::kRanksSlot, panel, {800.0f, 1000.0f}, {0.0f, -20.0f});
  SceneObject* timer = BuildLeaderboardTimer("Timer", panel);
  // Placed from the frame's height, 200 below its top edge: 1480 / 2 - 200 = 540 above the centre.
  // A change of kOrlunHeight moves the timer along.
  platform::RectTransform::Of(timer)->SetAnchoredPosition({0.0f, kOrlunHeight / 2.0f - 200.0f});
  timer->SetActive(false);
  modal->timer = timer->GetComponent<LeaderboardTimerView>();
  return content;
}

SceneObject* NewLeaderboardMenu(SceneObject* parent) {
  SceneObject* panel = nullptr;
  SceneObject* content = ScreenArt::FramedModal(NewLeaderboardMenuNode::kModalResource, parent, 820.0f,
                                                LocalizedString::Get("LDB_TITLE_HOF").ToString(), &panel);
  // The modal and its view model share the content object; the modal's pointer isn't needed here,
  // as just the view takes parts from this builder.
  auto* modal = content->AddComponent<NewLeaderboardMenuModal>();
  (void)modal;
  auto* view = content->AddComponent<NewLeaderboardMenuViewModel>();
  SceneObject* body = ScreenArt::Box("Body", panel, {760.0f, 300.0f}, ScreenArt::kCream, {0.0f, 40.0f});
  view->rewardText = ScreenArt::Label("RewardText", body, "", 40, ScreenArt::kInk);
  view->rewardText->SetLineSpacing(1.2f);
  view->playButton = ScreenArt::MakeFocusButton("PlayButton", panel, {360.0f, 110.0f}, ScreenArt::kGo, LocalizedString::Get("FTUE_PLAY").ToString(), {0.0f, -260.0f});
  return content;
}

SceneObject* WinModal(SceneObject* parent) {
  SceneObject* panel = nullptr;
  SceneObject* content = ScreenArt::FramedModal(LeaderboardWinNode::kModalResource, parent, 1400.0f, LocalizedString::Get("LDB_TITLE_WEEKLY").ToString(), &panel);
  LateCloseButton(content);
  auto* modal = content->AddComponent<LeaderboardWinModal>();
  // The list stays under the reset timer.
  ScreenArt::NamedSlot("leaderboard_ranks_win", panel, {800.0f, 760.0f}, {0.0f, 0.0f});
  SceneObject* dummy = platform::CreateUiObject("DummyAvatar", content);
  platform::RectTransform::Of(dummy)->SetSizeDelta({134.0f, 134.0f});
  SceneObject* swipe = platform::CreateUiObject("SwipeContainer", content);
  platform::RectTransform::Of(swipe)->Stretch();
  platform::CreateUiObject("ParentForRows", swipe);
  swipe->SetActive(false);
  SceneObject* reset = platform::CreateUiObject("Reset", content);
  platform::RectTransform::Of(reset)->Stretch();
  SceneObject* slideOne = ScreenArt::Box("Slide_1", reset, {760.0f, 130.0f}, ScreenArt::kFeltDark, {0.0f, -420.0f});
  modal->lastWeekText = ScreenArt::Label("Text", slideOne, "", 34, ScreenArt::kCream);
  slideOne->SetActive(false);
  // The list reaches 380 above its parent's centre and this slot covers 385 to 455, which leaves 5
  // units between them.
  SceneObject* timerSlot = ScreenArt::NamedSlot("TimerSlot", reset, {520.0f, 70.0f}, {0.0f, 420.0f});
  // Replaces the slot's labels: the object is still named TimerSlot, but it answers to
  // leaderboard_timer_win.
  timerSlot->GetComponent<Slot>()->labels = std::vector<std::string>{"leaderboard_timer_win"};
  timerSlot->SetActive(false);
  modal->playButton = ScreenArt::MakeFocusButton("PlayButton", panel, {360.0f, 110.0f}, ScreenArt::kGo, LocalizedString::Get("FTUE_PLAY").ToString(), {0.0f, -580.0f});
  modal->playButton->SetInteractable(false);
  return content;
}

SceneObject* TournamentModal(SceneObject* parent) {
  SceneObject* panel = nullptr;
  SceneObject* content =
      ScreenArt::FramedModal(LeaderboardTournamentNode::kModalResource, parent, 1500.0f, LocalizedString::Get("LDB_TITLE_WEEKLY_TOURNAMENTS").ToString(), &panel);
  LateCloseButton(content);
  auto* modal = content->AddComponent<LeaderboardTournamentModal>();
  ScreenArt::NamedSlot("leaderboard_ranks_win", panel, {800.0f, 760.0f}, {0.0f, 120.0f});
  SceneObject* timer = BuildLeaderboardTimer("Timer", panel);
  platform::RectTransform::Of(timer)->SetAnchoredPosition({0.0f, 560.0f});
  timer->SetActive(false);
  modal->timer = timer->GetComponent<LeaderboardTimerView>();
  // Both names begin with Dummy, so the letter at index 5 tells them apart: A for the avatar, T
  // for the score. A third name would be taken for the score unless it too had an A there.
  for (const char* name : {"DummyAvatar", "DummyTournamentScore"}) {
    SceneObject* dummy = platform::CreateUiObject(name, content);
    platform::RectTransform::Of(dummy)->SetSizeDelta({120.0f, 120.0f});
    (name[5] == 'A' ? modal->DummyAvatar : modal->DummyTournamentScore) = dummy;
    // The win screen's avatar and the round's score are handed over onto these.
    dummy->AddComponent<Navigation::NodeTransitionCommonElement>(name[5] == 'A' ? TreeViewModel::kUserAvatarId
                                                                                : GameTopHolderManager::kScoreCommonId);
  }
  SceneObject* slide = platform::CreateUiObject("StartTournamentSlide", panel);
  platform::RectTransform::Of(slide)->Stretch();
  SceneObject* start = ScreenArt::Box("StartTournament", slide, {800.0f, 300.0f}, ScreenArt::kFeltDark, {0.0f, -520.0f});
  ScreenArt::Label("Caption", ScreenArt::Box("CaptionBox", start, {760.0f, 90.0f}, platform::Color::Clear(), {0.0f, 80.0f}),
                   LocalizedString::Get("LDB_WIN_TOURNAMENTS_TO_CLIMB").ToString(), 34, ScreenArt::kCream);
  modal->leaderboardButton =
      ScreenArt::MakeFocusButton("StartButton", start, {420.0f, 110.0f}, ScreenArt::kGo, LocalizedString::Get("FTUE_PLAY").ToString(), {0.0f, -50.0f});
  modal->slide2StartTournament = slide;
  // Fully clear and 1080 by 1920, it covers the frame unseen and takes the presses while it is on.
  // It starts off so that the buttons under it stay usable.
  SceneObject* blocker = ScreenArt::Box("InputBlocker", content, {1080.0f, 1920.0f}, platform::Color::Clear());
  blocker->AddComponent<platform::Button>()->OnClick().AddListener([handle = platform::Handle<LeaderboardTournamentModal>(modal)] {
    if (auto* me = handle.Get()) me->OnBlockerClick();
  });
  blocker->SetActive(false);
  modal->inputBlocker = blocker;
  return content;
}

// CostLine compares the coin's colour with this constant to choose the mark, so a caller has to
// pass the constant itself; a different colour gets the diamonds' mark.
constexpr platform::Color kMagicGold = ScreenArt::kGold;
constexpr platform::Color kDiamondBlue = platform::Color::FromBytes(72, 158, 232);

// The price of starting now, a coin of the currency beside it; the button writes the quantity.
platform::Text* CostLine(SceneObject* slide, platform::Color coin, float y) {
  // The name is looked up by LeaderboardLoseModal under Slide2, to hide the whole line when the
  // cooldown ends.
  SceneObject* line = ScreenArt::Box("CostText", slide, {760.0f, 60.0f}, platform::Color::Clear(), {0.0f, y});
  // The label ends up two levels below the line, inside this box. LoseModalWithQuests climbs two
  // parents from the returned text to reach the line, so a further level here would break that.
  SceneObject* textBox = ScreenArt::Box("CostLabelBox", line, {200.0f, 60.0f}, platform::Color::Clear(), {-30.0f, 0.0f});
  platform::Text* text = ScreenArt::Label("CostLabel", textBox, "", 32, ScreenArt::kInk, true);
  SceneObject* icon = ScreenArt::Box("CurrencyIcon", line, {44.0f, 44.0f}, coin, {86.0f, 0.0f});
  icon->GetComponent<platform::Image>()->SetSprite(ShapeSprites::Disc("lose_modal_currency_disc", 44, 3.0f));
  // The coin is decoration, so it lets presses through to what lies under it.
  icon->GetComponent<platform::Image>()->SetRaycastTarget(false);
  // The coin's mark names the currency: a star for magic, a gem for diamonds.
  const bool magic = coin == kMagicGold;
  ScreenArt::Label("Mark", icon, magic ? "\u2605" : "\u25c6", 26,
                   magic ? platform::Color::FromBytes(140, 92, 16) : ScreenArt::kCream, true);
  return text;
}

// The start-now button of a slide: it ends the cooldown for a ticket, else for the currency.
template <class StartButton>
StartButton* StartNowButton(SceneObject* slide, const std::string& caption, float y) {
  SceneObject* box = ScreenArt::Box("StartNowButton", slide, {520.0f, 110.0f}, ScreenArt::kGo, {0.0f, y});
  // The sprite is made at the box's own 520 by 110; a new size has to be given in both places.
  box->GetComponent<platform::Image>()->SetSprite(ShapeSprites::RoundedBox("lose_modal_start_now", 520, 110, 24.0f));
  ScreenArt::Label("Label", box, caption, 40, ScreenArt::kCream, true);
  return box->AddComponent<StartButton>();
}

// The lost tournament's board; StartButton pays for starting at once in the variant's currency.
template <class StartButton>
SceneObject* LoseModal(SceneObject* parent, platform::Color coin) {
  SceneObject* panel = nullptr;
  SceneObject* content = ScreenArt::FramedModal(LeaderboardLoseNode::kModalResource, parent, 1450.0f, LocalizedString::Get("LDB_TOURNAMENT_LOST").ToString(), &panel);
  LateCloseButton(content);
  // AfterAttach of this modal looks its parts up by path from the content: RanksSlot,
  // Reset/TimerSlot, Reset/Slide1, Reset/Slide2 and Reset/Slide2TWNCD with their children. A
  // renamed or moved object isn't found, and its text or panel then stays out of use.
  auto* modal = content->AddComponent<LeaderboardLoseModal>();
  // The timer sits between the title and the list, over neither.
  SceneObject* ranks = ScreenArt::NamedSlot("RanksSlot", content, {800.0f, 700.0f}, {0.0f, 100.0f});
  // This label has to match the one AttachRanksAndTimer publishes, while the object's name serves
  // the path lookup.
  ranks->GetComponent<Slot>()->labels = std::vector<std::string>{"leaderboard_ranks_lose"};
  SceneObject* reset = platform::CreateUiObject("Reset", content);
  platform::RectTransform::Of(reset)->Stretch();
  // The list covers 450 down to -250 and the timer 530 to 460, so 10 units part them. When the
  // board shows no wins, ShowModal lifts the timer by 170 more.
  SceneObject* timerSlot = ScreenArt::NamedSlot("TimerSlot", reset, {520.0f, 70.0f}, {0.0f, 495.0f});
  timerSlot->GetComponent<Slot>()->labels = std::vector<std::string>{"leaderboard_timer_lose"};
  const std::string playNow = LocalizedString::Get("FTUE_PLAY").ToString();

  SceneObject* slideOne = platform::CreateUiObject("Slide1", reset);
  platform::RectTransform::Of(slideOne)->Stretch();
  SceneObject* resetPanel = ScreenArt::Box("ResetPanel", slideOne, {760.0f, 170.0f}, ScreenArt::kFeltDark, {0.0f, -420.0f});
  ScreenArt::Label("Text", resetPanel, "", 34, ScreenArt::kCream);
  platform::Button* next = ScreenArt::MakeFocusButton("NextButton", slideOne, {300.0f, 96.0f}, ScreenArt::kGo, ">", {0.0f, -580.0f});
  // This slide gets no out animation here, so the press also calls the hook for the animation's
  // end itself and the change to the second slide comes at once.
  next->OnClick().AddListener([handle = platform::Handle<LeaderboardLoseModal>(modal)] {
    if (auto* me = handle.Get()) {
      me->AtNextButtonClick();
      me->Slide1FinishedOutAnimation();
    }
  });
  // ShowModal switches it on when there is a result from last week to tell.
  slideOne->SetActive(false);

  // Left active here; AfterAttach looks up its children and then hides it until ShowSlide2.
  SceneObject* slideTwo = platform::CreateUiObject("Slide2", reset);
  platform::RectTransform::Of(slideTwo)->Stretch();
  SceneObject* waitBox = ScreenArt::Box("TimeToNext", slideTwo, {760.0f, 180.0f}, ScreenArt::kFeltDark, {0.0f, -345.0f});
  ScreenArt::Label("Caption", ScreenArt::Box("CaptionBox", waitBox, {740.0f, 60.0f}, platform::Color::Clear(), {0.0f, 45.0f}),
                   LocalizedString::Get("LDB_NEXT_TOURNAMENT_IN").ToString(), 34, ScreenArt::kCream);
  // AfterAttach asks the object named CooldownText itself for its Text, so the component is added
  // to it directly rather than through a label child.
  SceneObject* clock = platform::CreateUiObject("CooldownText", waitBox);
  platform::RectTransform::Of(clock)->SetSizeDelta({400.0f, 80.0f});
  platform::RectTransform::Of(clock)->SetAnchoredPosition({0.0f, -35.0f});
  clock->AddComponent<platform::Text>()->SetFontSize(54);
  clock->GetComponent<platform::Text>()->SetColor(ScreenArt::kGold);
  clock->GetComponent<platform::Text>()->SetAlignment(platform::TextAnchor::MiddleCenter);
  auto* startNow = StartNowButton<StartButton>(slideTwo, playNow, -530.0f);
  startNow->costText = CostLine(slideTwo, coin, -630.0f);

  SceneObject* tickets = platform::CreateUiObject("Slide2TWNCD", reset);
  platform::RectTransform::Of(tickets)->Stretch();
  // AfterAttach needs both balance_twncd and CostText; when one is missing it logs an error and
  // sets up neither the ticket count nor the hiding at the end.
  SceneObject* balance = ScreenArt::Box("balance_twncd", tickets, {300.0f, 90.0f}, ScreenArt::kFeltDark, {0.0f, -380.0f});
  // The label's object is named so that Find("Balance") under balance_twncd reaches the text that
  // gets the ticket count.
  ScreenArt::Label("Balance", balance, "", 44, ScreenArt::kGold, true)->GetSceneObject()->SetName("Balance");
  ScreenArt::Label("CostLabel", ScreenArt::Box("CostText", tickets, {760.0f, 60.0f}, platform::Color::Clear(), {0.0f, -470.0f}),
                   LocalizedString::Get("LDB_FREE_TOURNAMENT_TICKETS").ToString(), 30, ScreenArt::kInk);
  // With a ticket the button spends the ticket, so it shows no price.
  StartNowButton<StartButton>(tickets, playNow, -590.0f);
  return content;
}

// A panel of the quests' lose modal: its root stands where it shows, and its named animations
// move it up from below the screen and back down; each end goes to the modal.
SceneObject* SlidingPanel(const char* name, SceneObject* parent, const char* in, const char* out,
                          platform::Handle<LeaderboardLoseModalWithQuests> modal,
                          void (LeaderboardLoseModalWithQuests::*inDone)(),
                          void (LeaderboardLoseModalWithQuests::*outDone)()) {
  SceneObject* panel = platform::CreateUiObject(name, parent);
  platform::RectTransform::Of(panel)->Stretch();
  // Adds one move to the panel, to be started by its id. The panel and the handle are captured by
  // copy, and the end callback asks the handle first, so a late end after the modal is gone calls
  // nothing.
  const auto tween = [panel, modal](const char* id, float y, platform::Ease ease, void (LeaderboardLoseModalWithQuests::*done)()) {
    auto* move = panel->AddComponent<platform::TweenAnimation>();
    move->id = id;
    move->kind = platform::TweenAnimation::Kind::LocalMove;
    move->endValue = {0.0f, y, 0.0f};
    move->duration = 0.45f;
    move->ease = ease;
    // Both moves sit on the same panel and would pull it two ways if they ran by themselves, so
    // they wait until one is started by id.
    move->autoGenerate = false;
    move->autoPlay = false;
    if (done != nullptr) {
      move->onComplete.push_back([modal, done] {
        if (LeaderboardLoseModalWithQuests* m = modal.Get()) (m->*done)();
      });
    }
  };
  // The way in ends at the panel's resting place and the way out at -2000, where AtModalAttach of
  // the modal also parks the panel, so it can be brought in again.
  tween(in, 0.0f, platform::Ease::OutCubic, inDone);
  tween(out, LeaderboardLoseModalWithQuests::kOutY, platform::Ease::InCubic, outDone);
  panel->SetActive(false);
  return panel;
}

// The lose modal of builds with the balances: the balances over the frame, the board and its
// timer, and below them the quests, last week's result or the start-tournament panel.
SceneObject* LoseModalWithQuests(SceneObject* parent) {
  using Modal = LeaderboardLoseModalWithQuests;
  SceneObject* panel = nullptr;
  SceneObject* content = ScreenArt::FramedModal(LeaderboardLoseNode::kModalResource, parent, 1450.0f, LocalizedString::Get("LDB_TOURNAMENT_LOST").ToString(), &panel);
  LateCloseButton(content);
  auto* modal = content->AddComponent<Modal>();
  // The buttons and animations below copy this handle instead of the bare pointer, as they may
  // fire after the modal is destroyed.
  platform::Handle<Modal> live(modal);
  SceneObject* ranks = ScreenArt::NamedSlot("RanksSlot", content, {800.0f, 820.0f}, {0.0f, 120.0f});
  ranks->GetComponent<Slot>()->labels = std::vector<std::string>{"leaderboard_ranks_lose"};
  // The list covers 530 down to -290 and the timer 605 to 535, which leaves 5 units between them.
  SceneObject* timerSlot = ScreenArt::NamedSlot("TimerSlot", content, {520.0f, 70.0f}, {0.0f, 570.0f});
  timerSlot->GetComponent<Slot>()->labels = std::vector<std::string>{"leaderboard_timer_lose"};

  // No end callbacks: the balances come and go beside the other panels and no step waits for them.
  modal->balanceHolder = SlidingPanel("BalanceHolder", content, "BALANCE_IN", "BALANCE_OUT", live, nullptr, nullptr);
  ScreenArt::NamedSlot("slot_balance", modal->balanceHolder, {900.0f, 110.0f}, {0.0f, 800.0f});

  // Last week's result and its next button.
  modal->lastWeekResultSlide = SlidingPanel("LastWeekResultSlide", content, "LAST_WEEK_IN", "LAST_WEEK_OUT", live,
                                            &Modal::LastWeekSlideInAnimationFinished, &Modal::LastWeekSlideOutAnimationFinished);
  SceneObject* result = ScreenArt::Box("ResetPanel", modal->lastWeekResultSlide, {760.0f, 170.0f}, ScreenArt::kFeltDark, {0.0f, -420.0f});
  modal->lastWeekText = ScreenArt::Label("Text", result, "", 34, ScreenArt::kCream);
  ScreenArt::MakeFocusButton("NextButton", modal->lastWeekResultSlide, {300.0f, 96.0f}, ScreenArt::kGo, ">", {0.0f, -580.0f})
      ->OnClick()
      .AddListener([live] {
        // Just starts LAST_WEEK_OUT; the end of that animation opens the start-tournament panel,
        // so the two panels don't overlap.
        if (Modal* m = live.Get()) m->LastWeekSlideClosed();
      });

  // The wait for the next tournament, and the start button that skips it for diamonds.
  modal->startTournamentSlide =
      SlidingPanel("StartTournamentSlide", content, "START_TOURNAMENT_IN", "START_TOURNAMENT_OUT", live, nullptr, nullptr);
  SceneObject* wait = ScreenArt::Box("CooldownHolder", modal->startTournamentSlide, {760.0f, 170.0f}, ScreenArt::kFeltDark, {0.0f, -385.0f});
  ScreenArt::Label("Caption", ScreenArt::Box("CaptionBox", wait, {740.0f, 60.0f}, platform::Color::Clear(), {0.0f, 45.0f}),
                   LocalizedString::Get("LDB_NEXT_TOURNAMENT_IN").ToString(), 34, ScreenArt::kCream);
  // The modal hides this box as a whole, at once when the cooldown is off and otherwise when the
  // countdown ends.
  modal->cooldownHolder = wait;
  SceneObject* clock = ScreenArt::Box("CooldownText", wait, {400.0f, 80.0f}, platform::Color::Clear(), {0.0f, -35.0f});
  modal->cooldownText = ScreenArt::Label("Clock", clock, "", 54, ScreenArt::kGold, true);
  SceneObject* start = ScreenArt::Box("StartButton", modal->startTournamentSlide, {420.0f, 110.0f}, ScreenArt::kGo, {0.0f, -555.0f});
  ScreenArt::Label("Label", start, LocalizedString::Get("FTUE_PLAY").ToString(), 44, ScreenArt::kCream, true);
  auto* starter = start->AddComponent<TournamentCooldownStartButtonDiamonds>();
  starter->tournamentCooldownAfterLoss = true;
  starter->costText = CostLine(modal->startTournamentSlide, kDiamondBlue, -650.0f);
  // The modal hides this object, so it has to be the line and not the number alone, or the coin
  // would stay on screen. The climb goes from the label to its box and then to the line.
  modal->costText = starter->costText->GetSceneObject()->Parent()->Parent();  // the whole line

  // The quests, over the board.
  modal->questsSlide = SlidingPanel("QuestsSlide", content, "QUESTS_IN", "QUESTS_OUT", live, &Modal::QuestInAnimationFinished,
                                    &Modal::QuestOutAnimationFinished);
  // The backdrop leaves 20 units around the slot: 840 by 1180 against 800 by 1140. Its parent's
  // QUESTS_OUT end has to reach QuestOutAnimationFinished, since that call clears questPopupIsOpen
  // and opens the next panel.
  ScreenArt::NamedSlot(Modal::kQuestsSlot, ScreenArt::Box("QuestsBackdrop", modal->questsSlide, {840.0f, 1180.0f}, ScreenArt::kCream, {0.0f, -40.0f}),
         {800.0f, 1140.0f}, {});

  // While a balance's bubble is open a press anywhere closes it.
  modal->balanceBlocker = ScreenArt::Box("BalanceBlocker", content, {1080.0f, 1920.0f}, platform::Color::Clear());
  modal->balanceBlocker->AddComponent<platform::Button>()->OnClick().AddListener([live] {
    if (Modal* m = live.Get()) m->OnBlockerClick();
  });
  modal->balanceBlocker->SetActive(false);
  return content;
}

// The result, its amount and the claim button on one slide.
template <class Modal>
Modal* RewardSlide(SceneObject* content, SceneObject* slide, Modal* modal) {
  (void)content;
  // The offsets count from the slide's own centre: the body covers 170 to -50, the amount -55 to
  // -165 and the claim button -205 to -315. They move together when the slide is placed elsewhere,
  // as RewardSlides does.
  SceneObject* body = ScreenArt::Box("Body", slide, {760.0f, 220.0f}, ScreenArt::kCream, {0.0f, 60.0f});
  modal->rewardText = ScreenArt::Label("RewardText", body, "", 38, ScreenArt::kInk);
  modal->rewardText->SetLineSpacing(1.2f);
  SceneObject* amount = ScreenArt::Box("Amount", slide, {500.0f, 110.0f}, ScreenArt::kFeltDark, {0.0f, -110.0f});
  modal->rewardQuantityText = ScreenArt::Label("Quantity", amount, "", 52, ScreenArt::kGold, true);
  modal->currencyAnimationStartPosition = amount;
  modal->claimButton = ScreenArt::MakeFocusButton("ClaimButton", slide, {380.0f, 110.0f}, ScreenArt::kGo, LocalizedString::Get("SHOP_CLAIM").ToString(), {0.0f, -260.0f});
  // Hands back the modal it was given, so that the caller can make the component and fill it in
  // one statement.
  return modal;
}

SceneObject* RewardBlocker(SceneObject* content, LeaderboardTournamentRewardModalFirstPlace* modal) {
  SceneObject* blocker = ScreenArt::Box("Blocker", content, {1080.0f, 1920.0f}, platform::Color::Clear());
  blocker->AddComponent<platform::Button>()->OnClick().AddListener(
      [handle = platform::Handle<LeaderboardTournamentRewardModalFirstPlace>(modal)] {
        if (auto* me = handle.Get()) me->OnBlockerClicked();
      });
  // Off at first, as a clear box of this size would otherwise swallow the presses meant for the
  // claim button.
  blocker->SetActive(false);
  return blocker;
}

SceneObject* RewardFirstPlace(SceneObject* parent) {
  SceneObject* panel = nullptr;
  SceneObject* content = ScreenArt::FramedModal(LeaderboardTournamentRewardNode::kFirstPlaceResource, parent, 900.0f,
                                                LocalizedString::Get("LDB_REWARD_TITLE").ToString(), &panel);
  LateCloseButton(content);
  auto* modal = RewardSlide(content, panel, content->AddComponent<LeaderboardTournamentRewardModalFirstPlace>());
  // The slot carries two labels, so content published under either kBalanceSlot or slot_balance
  // finds it.
  ScreenArt::NamedSlot(LeaderboardTournamentRewardModalFirstPlace::kBalanceSlot, panel, {760.0f, 120.0f}, {0.0f, 225.0f})
      ->GetComponent<Slot>()
      ->labels = std::vector<std::string>{LeaderboardTournamentRewardModalFirstPlace::kBalanceSlot, "slot_balance"};
  modal->blocker = RewardBlocker(content, modal);
  return content;
}

SceneObject* RewardSlides(SceneObject* parent) {
  SceneObject* panel = nullptr;
  SceneObject* content = ScreenArt::FramedModal(LeaderboardTournamentRewardNode::kResource, parent, 900.0f,
                                                LocalizedString::Get("LDB_REWARD_TITLE").ToString(), &panel);
  LateCloseButton(content);
  auto* modal = content->AddComponent<LeaderboardTournamentRewardModal>();
  SceneObject* slides = platform::CreateUiObject("Slides", panel);
  platform::RectTransform::Of(slides)->SetSizeDelta({840.0f, 700.0f});
  // The window sits 100 below the panel's centre, so the claim button, at -260 in its slide, ends
  // up at -360 in the panel.
  platform::RectTransform::Of(slides)->SetAnchoredPosition({0.0f, -100.0f});
  // Cuts off what lies outside the 840 by 700 window, which is how the slides waiting below it
  // stay unseen.
  slides->AddComponent<platform::RectMask2D>();
  auto slide = [slides](const char* name) {
    SceneObject* s = platform::CreateUiObject(name, slides);
    platform::RectTransform::Of(s)->SetSizeDelta({840.0f, 700.0f});
    return s;
  };
  modal->slide1Container = slide("Slide1");
  // The cast makes RewardSlide fill the fields that this modal inherits from the first-place one.
  RewardSlide(content, modal->slide1Container, static_cast<LeaderboardTournamentRewardModalFirstPlace*>(modal));
  modal->slide2Container = slide("Slide2");
  SceneObject* offer = ScreenArt::Box("OfferCaption", modal->slide2Container, {760.0f, 120.0f}, platform::Color::Clear(), {0.0f, 110.0f});
  ScreenArt::Label("Text", offer, LocalizedString::Get("LDB_PIGGY_OFFER").ToString(), 38, ScreenArt::kInk)->SetLineSpacing(1.2f);
  modal->packageContainer = platform::CreateUiObject("Package", modal->slide2Container);
  platform::RectTransform::Of(modal->packageContainer)->SetSizeDelta({400.0f, 400.0f});
  platform::RectTransform::Of(modal->packageContainer)->SetAnchoredPosition({0.0f, -70.0f});
  modal->slide3Container = slide("Slide3");
  ScreenArt::NamedSlot("slot_convert_slider", modal->slide3Container, {760.0f, 300.0f}, {});
  // Parked 1000 below: a slide 700 high then reaches from -650 to -1350, clear of the window's
  // lower edge at -350. The first slide stays at the centre and shows.
  for (SceneObject* later : {modal->slide2Container, modal->slide3Container})
    platform::RectTransform::Of(later)->SetAnchoredPosition({0.0f, -1000.0f});
  // The balances hang on the panel and not in the window, so the mask and the slides' moves leave
  // them alone.
  ScreenArt::NamedSlot(LeaderboardTournamentRewardModalFirstPlace::kBalanceSlot, panel, {760.0f, 120.0f}, {0.0f, 225.0f})
      ->GetComponent<Slot>()
      ->labels = std::vector<std::string>{LeaderboardTournamentRewardModalFirstPlace::kBalanceSlot, "slot_balance"};
  modal->blocker = RewardBlocker(content, modal);
  return content;
}

}  // namespace

void RegisterLeaderboardScreenTemplates(RuntimeFeatureBundle& bundle, std::optional<bool> loseWithQuests) {
  bundle.AddTemplate("OrlunLeaderboard", "default", "Modal", OrlunModal);
  bundle.AddTemplate(NewLeaderboardMenuNode::kFeatureSlug, "default", NewLeaderboardMenuNode::kModalResource,
                     NewLeaderboardMenu);
  bundle.AddTemplate(LeaderboardTournamentNode::kFeatureSlug, "default", LeaderboardTournamentNode::kModalResource,
                     TournamentModal);
  // Builds with the piggy bank show the balances, and with them the quests' lose modal, whose start
  // button asks diamonds; elsewhere starting at once costs magic.
  bundle.AddTemplate(LeaderboardLoseNode::kFeatureSlug, "default", LeaderboardLoseNode::kModalResource, [loseWithQuests](SceneObject* parent) {
    // Chosen when the template is built, not when it is registered, and under one resource name,
    // so whoever opens it needn't know the variant. value_or evaluates its argument first, so
    // PiggyBankWanted() is asked even when loseWithQuests is set.
    return loseWithQuests.value_or(BalanceHolder::PiggyBankWanted()) ? LoseModalWithQuests(parent)
                                                                    : LoseModal<TournamentCooldownStartButton>(parent, kMagicGold);
  });
  bundle.AddTemplate(LeaderboardTournamentRewardNode::kFeatureSlug, "default", LeaderboardTournamentRewardNode::kFirstPlaceResource,
                     RewardFirstPlace);
  bundle.AddTemplate(LeaderboardTournamentRewardNode::kFeatureSlug, "default", LeaderboardTournamentRewardNode::kResource,
                     RewardSlides);
  bundle.AddTemplate(LeaderboardWinNode::kFeatureSlug, "default", LeaderboardWinNode::kModalResource, WinModal);
}

namespace {
// Runs when the program's globals are initialised, so the templates are there without a call from
// elsewhere. The value itself isn't read; it gives the initialiser something to fill.
[[maybe_unused]] const bool leaderboardScreenTemplatesRegistered = [] {
  RegisterLeaderboardScreenTemplates(*RuntimeFeatureBundle::InBuild());
  return true;
}();

}  // namespace

}  // namespace Quenfold
