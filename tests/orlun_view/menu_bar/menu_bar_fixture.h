/*
 * Gives the menu bar tests a navigation scene, fakes for the tournament manager and the tutorial
 * storage, and a journal that turns bus messages into strings. A test announces the fakes it
 * needs, makes a bar with MakeBar, publishes messages or calls the bar, lets frames run with
 * Settle and compares Heard() with the expected order. The fakes reach the bar through provider
 * messages on the bus, so a test that skips the Announce call runs without them.
 */
#pragma once

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "basement/board/basement_inventory_templates.h"
#include "board/board_fixture.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/util/type_name.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/core/resource_loader.h"
#include "navigation/navigation_fixture.h"
#include "orlun/orlun_channel.h"
#include "orlun_view/menu_bar/menu_bar_orlun.h"
#include "orlun_view/menu_bar/menu_bar_templates.h"
#include "round/iend_game_result.h"
#include "tournaments/base_tournament_manager.h"
#include "support/fake_ftue_storage.h"
#include "ui/ftue_storage.h"

namespace Quenfold::MenuBarTest {

using platform::SceneObject;

// Carries nothing but its ResultType. The win and loss flags are worked out from it, so a Draw
// answers false to both, and the scores stay at zero.
class FakeResult : public IEndGameResult {
 public:
  explicit FakeResult(ResultType type) : type_(type) {}
  ResultType GetResult() const override { return type_; }
  std::int64_t GetLocalUserScore() const override { return 0; }
  std::int32_t GetLocalUserCardsSent() const override { return 0; }
  std::int32_t GetLocalUserCardsSentFirst() const override { return 0; }
  bool IsAnyWin() const override { return IsWin(type_); }
  bool IsAnyLose() const override { return IsLose(type_); }

 private:
  ResultType type_;
};

// The result is read at the moment of the call, so a test can swap it while a bar is alive. It
// starts null, which means a manager without a finished game.
class FakeTournaments : public BaseTournamentManager {
 public:
  std::shared_ptr<IEndGameResult> GetGameResult() override { return result; }
  std::shared_ptr<IEndGameResult> result;
};

class FakeFtue : public FakeFtueStorage {
 public:
  // An unknown flow gives 0, the same answer as a flow stored at step 0.
  int GetStepFor(std::string_view flow) const override {
    for (const auto& [name, step] : steps) {
      if (name == flow) return step;
    }
    return 0;
  }
  // Without overwrite a step can only rise: stored 2 with value 1 stays 2, while overwrite makes
  // it 1. An unknown flow is added with its value whatever overwrite says.
  void SetStepFor(int value, std::string_view flow, bool overwrite) override {
    for (auto& [name, step] : steps) {
      if (name == flow) {
        if (overwrite || value > step) step = value;
        return;
      }
    }
    steps.emplace_back(std::string(flow), value);
  }
  void SetFinished(bool, std::string_view flow) override { finished.emplace_back(flow); }
  std::vector<std::pair<std::string, int>> steps;
  std::vector<std::string> finished;
};

// The navigation scene with the menu bar's templates, a module manager and a journal of what the
// Orlun flow hears: "BuildLastFloor", "Curtain" (+ " hof" for a hall-of-fame reset),
// "StartElevatorUp", "Open:<screen>", "Close", "ResetStack".
class MenuBarFixture : public Testing::NavigationTest {
 protected:
  MenuBarFixture() {
    BuildNavigationScene();
    MenuBarTemplates::Register(*bundle);
    BasementInventoryTemplates::Register(*bundle);
    IEventBus& b = bus();
    b.AddListener<OrlunChannel::BuildLastFloor>(&heard, [this](auto&) { heardList.push_back("BuildLastFloor"); });
    b.AddListener<OrlunChannel::OrlunCourtainEndGameAnimationFinished>(
        &heard, [this](OrlunChannel::OrlunCourtainEndGameAnimationFinished& e) {
          heardList.push_back(e.isHOFReset ? "Curtain hof" : "Curtain");
        });
    b.AddListener<OrlunChannel::StartElevatorUp>(&heard, [this](auto&) { heardList.push_back("StartElevatorUp"); });
    // typeid on the dereferenced screen gives its run-time type, so the entry names the concrete
    // screen class.
    b.AddListener<NavigationChannel::Open>(&heard, [this](NavigationChannel::Open& e) {
      heardList.push_back("Open:" + ShortTypeName(typeid(*e.screen)));
    });
    b.AddListener<NavigationChannel::Close>(&heard, [this](auto&) { heardList.push_back("Close"); });
    b.AddListener<NavigationChannel::ResetStack>(&heard, [this](auto&) { heardList.push_back("ResetStack"); });
  }

  void AnnounceTournaments() {
    bus().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<BaseTournamentManager>>(&tournaments));
  }
  void AnnounceFtue() { bus().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<IFtueStorage>>(&ftue)); }

  // A menu bar on the screen layer, started and with its panel back at its default size; the
  // journal starts empty.
  MenuBarOrlun* MakeBar() {
    SceneObject* layer = root->Find("CanvasScreen");
    if (layer == nullptr) layer = scaler->GetScaledHolder()->Find("CanvasScreen");
    SceneObject* made = ResourceLoader::LoadPrefab("MenuBar", "MenuBar")->Instantiate(layer);
    Step();
    Settle();
    // The opening itself publishes an Open for the round's screen; left in, it would head the
    // first list a test compares.
    heardList.clear();
    return made->GetComponent<MenuBarOrlun>();
  }
  // Long enough for any panel animation and the unloading after it.
  void Settle(float seconds = 2.5f) { Step(static_cast<int>(seconds / kFrame)); }
  // Hands over the journal and empties it, so an expectation covers just the messages since the
  // previous call. A bare call throws them away.
  std::vector<std::string> Heard() {
    std::vector<std::string> out = heardList;
    heardList.clear();
    return out;
  }

  BoardTest::TestModuleManager modules;
  FakeTournaments tournaments;
  FakeFtue ftue;
  ListenerOwner heard;
  std::vector<std::string> heardList;
};

}  // namespace Quenfold::MenuBarTest
