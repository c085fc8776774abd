#pragma once

#include <memory>

#include "core/base/qf_model.h"

namespace Quenfold {
class IEventBus;
}

namespace Quenfold::HintPowerUp {

class HintStrategy;

// The user's free hint: keeps the hint button's light state in step with the board and turns a
// tap into an animation request for what the hint engine proposes now.
class HintManager : public QFModel {
 public:
  static constexpr const char* kNoHintMessage = "AtHintAction No hint available";

  HintManager(std::shared_ptr<IEventBus> bus, HintStrategy* requestedStrategy);
  ~HintManager() override;
  HintManager(const HintManager&) = delete;
  HintManager& operator=(const HintManager&) = delete;

  void Init();
  void CheckHintState();
  void AtHintAction();

  std::shared_ptr<IEventBus> solitaireBoardBus;
  HintStrategy* hintStrategy = nullptr;
  bool gameStarted = false;
  bool shouldIgnoreHintState = false;

 private:
  void AtEndGame();
  void RemoveListeners();
};

}  // namespace Quenfold::HintPowerUp
