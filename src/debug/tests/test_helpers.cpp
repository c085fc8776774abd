/*
 * Holds helpers for trying the game out: clickers that tap the UI, a listener that fakes round
 * scores, a scripted play-through, small logging samples and the data of the sprite-atlas export.
 * The clickers move their own object onto a target and start a routine that taps the UI at that
 * position. The score and play-through helpers wait for an event on the bus, so their Start must
 * run before that event is published.
 */
#include "debug/tests/test_helpers.h"

#include <fmt/format.h>

#include <typeinfo>

#include "board/model/board_channel_classic.h"
#include "classic_board/card.h"
#include "classic_board/card_pile_model.h"
#include "classic_board/foundation_pile_model.h"
#include "classic_board/solitaire_board_model.h"
#include "classic_board/views/card_view_model.h"
#include "classic_board/views/solitaire_board_view_model.h"
#include "core/bus/event_bus.h"
#include "core/util/debug_log.h"
#include "core/util/logger.h"
#include "core/util/type_name.h"
#include "navigation/core/modal_view_model.h"
#include "platform/input/event_handlers.h"
#include "platform/input/execute_events.h"
#include "platform/input/pointer_event_data.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/event_system.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "round/game_channel.h"
#include "round/iround_player.h"
#include "round/players/player.h"
#include "round/players/player_game_data.h"
#include "round/solitaire_channel.h"

namespace Quenfold::Debug {
namespace {

// Whether the object or one above it carries a component of that class name.
bool CarriesComponentNamed(platform::SceneObject* object, const std::string& className) {
  for (platform::SceneObject* o = object; o != nullptr; o = o->Parent()) {
    for (const auto& component : o->Components()) {
      // typeid gives the component's real class, so only an exact name matches:
      // "AutoClickerObject" does not match an AutoClickerFaceUp.
      if (component && ShortTypeName(typeid(*component)) == className) return true;
    }
  }
  return false;
}

// Out of the routines: a braced list inside a coroutine trips the compiler.
void WriteAutoClickerLine(const std::string& text) { DebugLog::Write("ACO", {text}); }
void WriteFoundLine(const std::string& name, std::size_t hits) {
  DebugLog::Write("ACO", {"Found object (first) to click", name, std::to_string(hits)});
}
void WriteAutoPlayLine(const std::string& text) { DebugLog::Write("AUTO PLAY", {text}); }

}  // namespace

void AutoClickerObject::Update() {
  if (!isEnabled) return;
  UpdateMyPosition();
  // A new routine starts each frame without waiting for the earlier ones, so several can run at
  // once, and all of them draw on the same click budget.
  StartRoutine(Clicks());
}

void AutoClickerObject::UpdateMyPosition() {
  // A live handle wins over the name. With neither set, the object stays where it is and the taps
  // land there.
  if (platform::SceneObject* target = followObjectByInstance.Get()) {
    GetSceneObject()->GetTransform().SetPosition(target->GetTransform().Position());
    return;
  }
  if (followObjectByName.empty()) return;
  platform::SceneObject* named = platform::Engine::Current().FindObject(followObjectByName);
  if (named == nullptr) {
    Logger::Info("Clicker cannot find object by name" + followObjectByName);
    return;
  }
  GetSceneObject()->GetTransform().SetPosition(named->GetTransform().Position());
}

platform::Routine AutoClickerObject::Clicks() {
  for (int i = 0; i < clicksPerFrame; ++i) {
    // The budget drops before the tap: with 3, the first two rounds tap at 2 and 1, and the third
    // reaches 0 and switches the clicker off. A tap that hits nothing costs a round too. Once at
    // 0, setting isEnabled again is not enough: without a new budget the first round ends it at
    // once.
    if (autoDisabledAfterClicks > 0) --autoDisabledAfterClicks;
    if (autoDisabledAfterClicks == 0) {
      WriteAutoClickerLine("auto disable after clicks");
      isEnabled = false;
      co_return;
    }
    co_await Click();
  }
}

platform::Routine AutoClickerObject::Click() {
  if (platform::EventSystem::Current() == nullptr) co_return;
  const platform::Vector3 at = GetSceneObject()->GetTransform().Position();
  // The position is used as the point of the raycast without conversion, so it must already be in
  // the coordinates the UI is hit in.
  const platform::Vector2 point{at.x, at.y};
  std::vector<platform::SceneObject*> hits;
  platform::UiSystem::RaycastAll(point, hits);
  if (hits.empty()) {
    WriteAutoClickerLine("No object found to click");
    co_return;
  }
  platform::SceneObject* hit = hits.front();
  WriteFoundLine(hit->Name(), hits.size());
  // Only the front element is tested; one behind it that carries the component is not tapped.
  if (!onlyWithThisComponent.empty() && !CarriesComponentNamed(hit, onlyWithThisComponent)) co_return;
  platform::PointerEventData pointer;
  pointer.position = point;
  pointer.pressPosition = point;
  // Down and click each look for their own handler, from the hit element upwards, so the two can
  // end at different objects.
  platform::ExecuteEvents::ExecuteHierarchy<platform::IPointerDownHandler>(
      hit, [&pointer](platform::IPointerDownHandler& handler) { handler.OnPointerDown(pointer); });
  platform::ExecuteEvents::ExecuteHierarchy<platform::IPointerClickHandler>(
      hit, [&pointer](platform::IPointerClickHandler& handler) { handler.OnPointerClick(pointer); });
  // The early returns above skip this pause, so after a miss the next round of Clicks follows
  // without a delay.
  co_await platform::Seconds(delayBetweenClicks);
}

void AutoClickerFaceUp::Update() {
  if (!isEnabled) return;
  // The view model is searched for until it is found and then kept; before that there is nothing
  // to tap.
  if (boardVM == nullptr) {
    if (platform::SceneObject* user = platform::Engine::Current().FindObject("SolitaireBoardUser")) {
      boardVM = user->GetComponent<SolitaireBoardViewModel>();
    }
  }
  if (boardVM == nullptr) return;
  for (const auto& [card, view] : boardVM->cardModelToViewModel) {
    if (view == nullptr) continue;
    // Setting the handle sends UpdateMyPosition to this view, ahead of any name. Each view gets
    // its own routine on the shared budget: 20 views at 3 clicks each can use up 60 rounds for one
    // frame's Update.
    followObjectByInstance = view->GetSceneObject();
    UpdateMyPosition();
    StartRoutine(Clicks());
  }
}

void AutoFakeScores::Start() {
  QFBehaviour::Start();
  eventBus->AddListener<GameChannel::StartGame>(this, [this](GameChannel::StartGame& e) {
    for (IRoundPlayer* roundPlayer : e.players) {
      // Players of another class, or without game data, keep their score.
      auto* player = dynamic_cast<Player*>(roundPlayer);
      if (player == nullptr || !player->gameData) continue;
      player->gameData->SetPlayerScore(player->IsLocalPlayer() ? myScoreAtStart : oppScoreAtStart);
    }
  });
}

void TestSolitaireBoardPlayModel::Start() {
  QFBehaviour::Start();
  eventBus->AddListener<SolitaireChannel::BoardReadyTest>(this, [this](SolitaireChannel::BoardReadyTest& e) {
    board = e.board;
    StartRoutine(MyStart());
  });
}

platform::Routine TestSolitaireBoardPlayModel::MyStart() {
  // The card is picked before the wait, from the end of the second tableau pile. With fewer than
  // two piles, or an empty one, top is null and the log reads "Moving nothing to foundation".
  CardPileModel* second = board != nullptr && board->pilesTableau.size() > 1 ? board->pilesTableau[1] : nullptr;
  RAVazuruzud::Card* top = second != nullptr && !second->cards.empty() ? second->cards.back() : nullptr;
  co_await platform::Seconds(4.0f);
  WriteAutoPlayLine("Moving " + (top != nullptr ? top->ToString() : std::string("nothing")) + " to foundation");
  CardPileModel* spades = nullptr;
  if (board != nullptr) {
    const auto at = board->pileFoundations.find(RAVazuruzud::CardSuit::SPADE);
    if (at != board->pileFoundations.end()) spades = at->second;
  }
  std::vector<RAVazuruzud::Card*> moved(1, top);
  co_await MoveCardTroughMovingPile(moved, second, spades);
  for (int pass = 0; pass < 3; ++pass) {
    co_await platform::Seconds(2.0f);
    WriteAutoPlayLine("Deck");
    co_await GoTroughDeck();
  }
}

platform::Routine TestSolitaireBoardPlayModel::GoTroughDeck() {
  if (board == nullptr || board->pileDraw == nullptr) co_return;
  // For an empty draw pile a deck reset is published on the board's own bus, but only if the
  // discard pile has cards to give back. The 4 seconds leave the board time to react; the pile is
  // then read again and may still be empty, which makes top null.
  if (board->pileDraw->cards.empty()) {
    if (board->pileDiscard == nullptr || board->pileDiscard->cards.empty()) co_return;
    board->myBus->Publish(BoardChannel::DeckReset(BoardChannel::MoveCardSource::PLAYER_INPUT, false));
    co_await platform::Seconds(4.0f);
  }
  RAVazuruzud::Card* top = board->pileDraw->cards.empty() ? nullptr : board->pileDraw->cards.back();
  std::vector<RAVazuruzud::Card*> moved(1, top);
  co_await MoveCardTroughMovingPile(moved, board->pileDraw, nullptr);
}

platform::Routine TestSolitaireBoardPlayModel::MoveCardTroughMovingPile(std::vector<RAVazuruzud::Card*>,
                                                                        CardPileModel*, CardPileModel*) {
  co_return;  // moves nothing: the script shows its steps only
}

void TestModalExample::Say(const std::string& text) const {
  DebugLog::Write("TestModalExample", {GetSceneObject()->Name(), text});
}

void TestModalExample::AtModalAttach(Events::ModalChannel::AtModalAttach& e) {
  // Kept for AtModalClickOverlay, which closes the modal through it; a click that comes before any
  // attach is only logged.
  myModalView = e.modalViewModel;
  Say("I know I entered the scene");
}

void TestModalExample::AtModalShow(Events::ModalChannel::AtModalShow&) { Say("I know the modal is visible now"); }

void TestModalExample::AtModalClickOverlay(Events::ModalChannel::AtModalClickOverlay&) {
  Say("I know click on my overlay");
  if (myModalView != nullptr) myModalView->Finish();
}

void TestModalExample::AtModalHide(Events::ModalChannel::AtModalHide&) { Say("I know the modal is hidden now"); }

void TestModalExample::AtModalDetach(Events::ModalChannel::AtModalDetach&) { Say("I know I exit the scene"); }

void TestQFBehaviour::Start() {
  QFBehaviour::Start();
  DebugLog::Write("text1", {"two", "three"});
  DebugLog::Write("text1", {GetSceneObject()->Name()});
  DebugLog::Write("text1", {std::to_string(3), std::to_string(5)});
}

void TestUnicodeUI::Start() {
  if (auto* text = GetSceneObject()->GetComponent<platform::Text>()) text->SetText(kSample);
}

void ExampleStateMachineBehaviour::OnStateEnter() const { Logger::Info("OnStateEnter"); }
void ExampleStateMachineBehaviour::OnStateExit() const { Logger::Info("OnStateExit"); }
void ExampleStateMachineBehaviour::OnStateIK() const { Logger::Info("OnStateIK"); }
void ExampleStateMachineBehaviour::OnStateMachineEnter() const { Logger::Info("OnStateMachineEnter"); }
void ExampleStateMachineBehaviour::OnStateMachineExit() const { Logger::Info("OnStateMachineExit"); }
void ExampleStateMachineBehaviour::OnStateMove() const { Logger::Info("OnStateMove"); }
void ExampleStateMachineBehaviour::OnStateUpdate() const { Logger::Info("OnStateUpdate"); }

}  // namespace Quenfold::Debug

namespace QuenfoldEditor::ExportAtlases {

// Several atlases share a target: orlun_items_0 and orlun_items_crv1_0 both give orlun/items_0, so
// the mapping cannot be read backwards.
ExportSpriteOptionsRuntime::ExportSpriteOptionsRuntime()
    : atlasNameMapping{{"orlun_items_0", "orlun/items_0"},
                       {"orlun_items_1", "orlun/items_1"},
                       {"orlun_items_2", "orlun/items_2"},
                       {"orlun_architecture", "orlun/architecture"},
                       {"orlun_items_crv1", "orlun/items"},
                       {"orlun_items_crv1_0", "orlun/items_0"},
                       {"orlun_items_crv1_1", "orlun/items_1"},
                       {"orlun_items_crv1_classic", "orlun/items_classic"},
                       {"orlun_items_crv1_classic_0", "orlun/items_classic_0"},
                       {"orlun_items_crv1_classic_1", "orlun/items_classic_1"},
                       {"orlun_architecture_crv1", "orlun/architecture"}} {}

namespace {
std::string RectText(const platform::Rect& r) {
  // A rect at 0, 0 of 12.5 by 8 gives "(x:0.00, y:0.00, width:12.50, height:8.00)".
  return fmt::format("(x:{:.2f}, y:{:.2f}, width:{:.2f}, height:{:.2f})", r.x, r.y, r.width, r.height);
}
}  // namespace

std::string SpriteExportData::ToString() const {
  // One line per field, the last ended by a line break too, so several records can be joined
  // without a separator.
  return "name : " + name + "\n" + "frame : " + RectText(frame) + "\n" + "rotated : " + (rotated ? "True" : "False") +
         "\n" + "trimmed : " + (trimmed ? "True" : "False") + "\n" + "spriteSourceSize : " + RectText(spriteSourceSize) +
         "\n" + "sourceSize : " + fmt::format("({:.2f}, {:.2f})", sourceSize.x, sourceSize.y) + "\n";
}

}  // namespace QuenfoldEditor::ExportAtlases
