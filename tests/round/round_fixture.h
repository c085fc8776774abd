/*
 * Shared setup for the round tests: a core whose stored settings start empty, and a recorder for
 * the messages a round sends on the master bus. Tests derive from the fixture and create a
 * recorder before the round acts, because it hears only what is published while it lives.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "board/board_fixture.h"
#include "core/bus/event_bus.h"
#include "core/storage/key_value_settings.h"
#include "core/storage/qf_player_prefs.h"
#include "round/game_channel.h"
#include "round/players/player_game_data_board_v2.h"
#include "support/core_fixture.h"
#include "support/test_game.h"
#include "tournaments/opponents/auto_opponent_qf_module.h"

namespace Quenfold::RoundTest {

using BoardTest::TestModuleManager;
using BoardV2::SolitaireBoardModel;

// A fresh core with a module manager holding the AI opponents' settings, and fresh stored settings.
class RoundTest : public CoreTest {
 protected:
  // The settings are global, so they are reset before the test and again after it; neither an
  // earlier nor a later test shares values with this one.
  RoundTest() {
    QFPlayerPrefs::ResetForTests();
    KeyValueSettings::ResetForTests();
    modules.Add(&autoOpponent);
  }
  ~RoundTest() override {
    QFPlayerPrefs::ResetForTests();
    KeyValueSettings::ResetForTests();
  }

  TestModuleManager modules;
  AutoOpponentQFModule autoOpponent;
};

// Records the round lifecycle messages of the master bus by name, in the order they come.
class LifecycleLog {
 public:
  // The listeners capture this object's address. That is why the destructor removes them and
  // copying is deleted.
  LifecycleLog() {
    IEventBus& bus = EventBus::Instance();
    bus.AddListener<GameChannel::StartGame>(this, [this](auto&) { names.push_back("StartGame"); });
    bus.AddListener<GameChannel::PauseGame>(this, [this](auto&) { names.push_back("PauseGame"); });
    bus.AddListener<GameChannel::ResumeGame>(this, [this](auto&) { names.push_back("ResumeGame"); });
    bus.AddListener<GameChannel::BeforeStopGame>(this, [this](auto& e) {
      names.push_back("BeforeStopGame");
      lastResult = e.gameResult;
    });
    bus.AddListener<GameChannel::StopGame>(this, [this](auto&) { names.push_back("StopGame"); });
    bus.AddListener<GameChannel::TheGameHasFinished>(this, [this](auto& e) {
      names.push_back("TheGameHasFinished");
      lastResult = e.gameResult;
    });
  }
  ~LifecycleLog() { EventBus::Instance().RemoveAllListeners(static_cast<const void*>(this)); }
  LifecycleLog(const LifecycleLog&) = delete;
  LifecycleLog& operator=(const LifecycleLog&) = delete;

  std::vector<std::string> names;
  // Null until a message brings a result; TheGameHasFinished overwrites what BeforeStopGame left.
  std::shared_ptr<IEndGameResult> lastResult;
};

}  // namespace Quenfold::RoundTest
