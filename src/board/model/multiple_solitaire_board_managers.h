#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "board/model/multiple_solitaire_boards_component.h"
#include "board/model/board_component_interfaces.h"

namespace Quenfold::BoardV2 {

// The components a multi-board round shares between its boards. Each board points at it as its
// sharedManagers; the round driver owns it and releases it once for all boards.
class MultipleSolitaireBoardManagers : public ISolitaireBoardManagers, public IMultipleSolitaireBoardManagers {
 public:
  MultipleSolitaireBoardManagers() = default;
  ~MultipleSolitaireBoardManagers() override;
  MultipleSolitaireBoardManagers(const MultipleSolitaireBoardManagers&) = delete;
  MultipleSolitaireBoardManagers& operator=(const MultipleSolitaireBoardManagers&) = delete;

  // Made over the round's boards; the registry owns it.
  template <class T>
  T* AddComponent(std::vector<SolitaireBoardModel*> boards) {
    auto made = std::make_unique<T>(std::move(boards));
    T* raw = made.get();
    components_.push_back(std::move(made));
    return raw;
  }

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }

  // The shared components that hear or may refuse the boards' payloads.
  void GetMoveListeners(std::vector<IMoveCallbackListener*>& out) const override;
  void GetMoveValidators(std::vector<IMoveValidator*>& out) const override;
  // CustomRelease of each component in order; the objects live on with the registry.
  void Release() override;

 private:
  std::vector<std::unique_ptr<MultipleSolitaireBoardsComponent>> components_;
  bool released_ = false;
};

}  // namespace Quenfold::BoardV2
