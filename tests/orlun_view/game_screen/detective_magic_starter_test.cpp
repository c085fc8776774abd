/*
 * Checks that the starter fills its two slots with the magic and undo buttons and ties them to the
 * board that opens later. The fixture records the slot name of every attachment asked for,
 * MakeStarter builds the slots and the starter, and LoadModules sends the message the starter
 * waits for. A test must make the starter before loading modules, or the message passes before
 * anyone listens.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/aids/magic_button_with_quantity_and_events_board_v2.h"
#include "board/undo/undo_button_board_v2.h"
#include "core/bus/event_bus.h"
#include "core/bus/listener_owner.h"
#include "core/modules/qf_module_channel.h"
#include "navigation/core/insertable.h"
#include "navigation/core/slot_channel.h"
#include "orlun_view/game_screen/game_screen_modal_fixture.h"
#include "orlun_view/game_screen/orlun_detective_magic_starter.h"
#include "platform/ui/rect_transform.h"

namespace Quenfold::GameScreenTest {
namespace {

using Orlun::OrlunDetectiveMagicStarter;
using Strings = std::vector<std::string>;

// The detective-magic starter on an object holding the two button slots, with the attachments
// it asks for recorded.
class DetectiveMagicStarterTest : public GameScreen {
 protected:
  DetectiveMagicStarterTest() {
    EventBus::Instance().AddListener<SlotChannel::AttachPrefab>(&owner, [this](SlotChannel::AttachPrefab& e) {
      attached.push_back(e.slotName);
    });
  }
  OrlunDetectiveMagicStarter* MakeStarter() {
    platform::SceneObject* bar = platform::CreateUiObject("DetectiveMagicButtons", canvas);
    // The slots are created before the starter is added, so they are there when it asks for its
    // attachments.
    for (const char* name : {OrlunDetectiveMagicStarter::kUndoSlot, OrlunDetectiveMagicStarter::kMagicSlot}) {
      platform::CreateUiObject(name, bar)->AddComponent<Slot>(std::vector<std::string>{name});
    }
    return bar->AddComponent<OrlunDetectiveMagicStarter>();
  }
  void LoadModules() {
    // A frame passes first so the starter has begun, which makes the empty list proof that it
    // waits and not that it has yet to run.
    Step();
    EXPECT_TRUE(attached.empty()) << "the starter waits for the modules";
    EventBus::Instance().Publish(QFModuleChannel::ModulesLoadFinished());
    Step();
  }

  ListenerOwner owner;
  Strings attached;
};

TEST_F(DetectiveMagicStarterTest, AttachesBothButtonsIntoItsSlotsAndTiesThemToEachBoard) {
  OrlunDetectiveMagicStarter* starter = MakeStarter();
  LoadModules();
  EXPECT_NE(starter->GetManager(), nullptr);
  // Magic is asked for before undo, although the slots were created the other way round.
  EXPECT_EQ(attached, (Strings{"board_magic_button", "board_powerup_undo"}));
  platform::SceneObject* magic = starter->magicButton.Get();
  platform::SceneObject* undo = starter->undoButton.Get();
  ASSERT_NE(magic, nullptr);
  ASSERT_NE(undo, nullptr);
  EXPECT_EQ(magic->Parent()->Name(), "board_magic_button");
  EXPECT_EQ(undo->Parent()->Name(), "board_powerup_undo");

  // The board opens after both buttons are in place, so the starter has to pass it on to buttons
  // that already exist.
  Open();
  StepUntilStarted();
  BoardV2::SolitaireBoardModel* board = driver->GetUserBoard();
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(starter->boardV2, board);
  EXPECT_EQ(undo->GetComponentInChildren<BoardV2::Undo::UndoButtonBoardV2>()->myBoard, board);
  EXPECT_EQ(magic->GetComponentInChildren<BoardV2::MagicButtonWithQuantityAndEventsBoardV2>()->myBoard, board);
}

TEST_F(DetectiveMagicStarterTest, AButtonSetInTheSceneIsUsedAsItIs) {
  OrlunDetectiveMagicStarter* starter = MakeStarter();
  platform::SceneObject* preset = platform::CreateUiObject("PresetMagicButton", canvas);
  // Set before the modules load, so the starter finds the magic button taken and asks for undo
  // alone.
  starter->magicButton = preset;
  LoadModules();
  EXPECT_EQ(attached, (Strings{"board_powerup_undo"}));
  EXPECT_EQ(starter->magicButton.Get(), preset);
  EXPECT_NE(starter->undoButton.Get(), nullptr);
}

}  // namespace
}  // namespace Quenfold::GameScreenTest
